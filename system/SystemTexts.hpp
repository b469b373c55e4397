// A system as the user wrote it: the texts of its cells and of its precision, nothing converted.
#pragma once

#include <string>
#include <vector>

// Equation i (from 0) is Rows[i]: the n coefficients, then the right-hand side.
struct TSystemTexts {
    std::string Precision;
    std::vector<std::vector<std::string>> Rows;

    int Order() const { return int(Rows.size()); }
};

// Where the solve reads the texts from, one at a time and only when it needs each, indexed from
// 1 as in the equations.
class TSystemReader {
  public:
    virtual ~TSystemReader() = default;
    virtual std::string A(int i, int j) const = 0;
    virtual std::string B(int i) const = 0;
    virtual std::string Precision() const = 0;
};

class TTextsReader final : public TSystemReader {
  public:
    explicit TTextsReader(const TSystemTexts& texts) : texts_(texts) {}
    std::string A(int i, int j) const override { return texts_.Rows[i - 1][j - 1]; }
    std::string B(int i) const override { return texts_.Rows[i - 1].back(); }
    std::string Precision() const override { return texts_.Precision; }

  private:
    const TSystemTexts& texts_;
};
