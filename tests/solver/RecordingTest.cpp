#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/EndingSystems.hpp"
#include "tests/solver/HistoryCheck.hpp"
#include "tests/solver/RandomSystems.hpp"
#include "tests/solver/Systems.hpp"

// Recording changes nothing of a solve: with a history and a table of iterations, every end (the
// precision reached, each stop, an arithmetic error) comes at the same sweep with the same bits
// as without; and the history ends at the last complete sweep.
namespace {

// One row of the table: a named system of every end, or the random systems of one kind of
// coefficient at every order, each at a precision it meets and at one beyond the resolution.
// The systems are made when the case runs, not in every run of the test binary.
struct TRecordingCase {
    std::string Name;
    std::function<std::vector<TEndingSystem>()> Solves;
};

void PrintTo(const TRecordingCase& c, std::ostream* os) {
    *os << c.Name;
}

std::vector<TEndingSystem> AtEveryOrder(TCoefficients kind) {
    std::vector<TEndingSystem> solves;
    for (int n = 1; n <= MaxOrder; ++n) {
        const TSystem s = RandomSystem(n, kind);
        for (long double eps : {ReachablePrecision(), PrecisionBeyondResolution(kind)})
            solves.push_back({"", s.A, s.B, n, eps, TSolveEnd::Reached, 0});
    }
    return solves;
}

std::vector<TRecordingCase> Cases() {
    std::vector<TRecordingCase> cases;
    for (const TEndingSystem& system : EndingSystems())
        cases.push_back({system.Name, [system] { return std::vector<TEndingSystem>{system}; }});
    for (TCoefficients kind : EveryKind)
        cases.push_back(
            {std::string("Random") + NameOf(kind), [kind] { return AtEveryOrder(kind); }});
    return cases;
}

class Recording : public testing::TestWithParam<TRecordingCase> {};

TEST_P(Recording, ChangesNoSweepAndNoBitAndTheHistoryEndsAtTheLastSweep) {
    for (const TEndingSystem& c : GetParam().Solves()) {
        SCOPED_TRACE("order " + std::to_string(c.N) + ", precision " +
                     std::to_string(double(c.Eps)));
        TVector plain{}, recorded{};
        int plainK = -1, recordedK = -1;
        TConvergenceHistory history;
        TIterationTable table;
        const TSolveEnd end = SolveToItsEnd(c, plain, plainK);
        EXPECT_EQ(end, SolveToItsEnd(c, recorded, recordedK, &history, &table));
        EXPECT_EQ(plainK, recordedK);
        ExpectSameBits(plain, recorded);
        ExpectHistoryEndsAtSweep(history, c.A, c.B, c.N, recordedK);
    }
}

INSTANTIATE_TEST_SUITE_P(SimpleIteration, Recording, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TRecordingCase>& info) {
                             return info.param.Name;
                         });

}  // namespace
