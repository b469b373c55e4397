/*
 * Turns a solve that has ended into what the convergence window shows: points for a logarithmic
 * plot, figures as Russian sentences, a list of bounds and a trend told in words.
 * ConvergenceReport assembles them in a fixed order from the history and the accuracy record, and
 * leaves the wording of the ending, the dominance test and the trend to helpers. Which figures
 * appear depends on what the accuracy record holds: the observed rate, the residual and the
 * guaranteed bound may each be absent. MarkSuperseded works on a finished report, since its line
 * goes in front of whatever figures are already there.
 */
#include "window/ConvergenceReport.hpp"

#include <string>
#include <utility>

#include "platform/BoundText.hpp"
#include "platform/Convert.hpp"
#include "platform/LargestChangeText.hpp"
#include "platform/RateText.hpp"
#include "solver/LogScale.hpp"
#include "system/SolveSteps.hpp"

std::string SolveEndText(TSolveEnd end) {
    switch (end) {
        case TSolveEnd::Reached:
            return "Заданная точность достигнута.";
        case TSolveEnd::SweepLimit:
            return "Заданная точность не достигнута: выполнено наибольшее допустимое число "
                   "итераций.";
        case TSolveEnd::Cancelled:
            return "Решение прервано пользователем.";
        case TSolveEnd::Cycle:  // as the message says it
            return StopReason(end);
        case TSolveEnd::ArithmeticError:
            return "Решение прервано ошибкой вычислений.";
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler can
    // warn when an ending is added without a sentence.
    return {};
}

std::string DominanceText(const std::vector<int>& equalColumns, std::optional<long double> q1,
                          TSolveEnd end, char separator) {
    // Equality in a column takes precedence: q1 and the ending are then ignored, because
    // convergence is not promised at all. Columns 2 and 5 give "в столбцах 2, 5", a single one the
    // singular form.
    if (!equalColumns.empty()) {
        std::string columns;
        for (const int j : equalColumns) columns += (columns.empty() ? "" : ", ") + IntToText(j);
        return std::string("Условие сходимости выполняется, но в ") +
               (equalColumns.size() == 1 ? "столбце " : "столбцах ") + columns +
               " только с равенством: сходимость метода оно не гарантирует.";
    }
    std::string text = "Условие сходимости выполняется во всех столбцах строго: метод сходится.";
    // Only the sweep limit needs explaining next to a promise of convergence; the other endings
    // leave the sentence as it is. The parenthesis with q₁ is dropped when the value is absent.
    if (end == TSolveEnd::SweepLimit)
        text += std::string(" Но медленно") + (q1 ? " (q₁=" + RateText(*q1, separator) + ")" : "") +
                ": за наибольшее допустимое число итераций заданная точность не достигнута.";
    return text;
}

// Each call inserts the line once more, so call it once per report.
void MarkSuperseded(TConvergenceReport& report) {
    report.Figures.insert(report.Figures.begin(), SupersededText);
}

namespace {

// Compares only the first and the last point: changes of 5, 8 and 2 read as "убывает", whatever
// happened between them. The empty case must return first, because front() and back() need an
// element.
std::string TrendText(const std::vector<TChangePoint>& points, char separator) {
    if (points.empty()) return "Итерации не выполнялись.";
    const TChangePoint first = points.front();
    const TChangePoint last = points.back();
    const std::string from =
        LargestChangeText(first.Change, separator) + " на итерации " + IntToText(first.Sweep);
    const std::string to =
        LargestChangeText(last.Change, separator) + " на итерации " + IntToText(last.Sweep);
    if (points.size() == 1) return "Наибольшее изменение " + from + ".";
    const char* course = last.Change < first.Change   ? "убывает"
                         : last.Change > first.Change ? "растёт"
                                                      : "не меняется";
    return std::string("Наибольшее изменение ") + course + ": от " + from + " до " + to + ".";
}

}  // namespace

TConvergenceReport ConvergenceReport(const TConvergenceHistory& history, TSolveEnd end,
                                     long double eps, const TAccuracy& accuracy, char separator) {
    const std::vector<TChangePoint> points = history.Points();
    const TChangePoint last = history.Last();
    TConvergenceReport report;
    report.Plot.Sweeps = last.Sweep;
    // Only the points are moved out of the scale, so its precision can still be read on the line
    // after.
    TLogScale scale = LogScale(history, eps);
    report.Plot.Points = std::move(scale.Points);
    report.Plot.Log10Precision = scale.Precision;

    const auto number = [separator](long double value) {
        return LargestChangeText(value, separator);
    };
    report.Figures.push_back(SolveEndText(end));
    report.Figures.push_back(IterationCountText(last.Sweep));
    report.Figures.push_back("Точность=" + number(eps));
    // A last sweep of 0 means that none ran, so there is no last change to tell.
    if (last.Sweep > 0)
        report.Figures.push_back("Наибольшее изменение на последней итерации=" +
                                 number(last.Change));
    report.Figures.push_back(DominanceText(accuracy.EqualColumns, accuracy.Q1, end, separator));

    const std::optional<TObservedRate>& rate = accuracy.Rate;
    // Without a rate this one line speaks for the error estimate too, which is why the estimate
    // further down is skipped silently in that case.
    if (rate)
        report.Figures.push_back(
            "Скорость сходимости q (изменение за итерацию умножается на q, итерации " +
            IntToText(rate->FromSweep) + "–" + IntToText(rate->ToSweep) +
            ")=" + RateText(rate->Rate, separator));
    else
        report.Figures.push_back("Скорость сходимости и оценка погрешности: нужны две итерации.");

    // The bounds, the estimate and both warnings hang on the residual; without it this line
    // replaces them all. The branch below relies on the accuracy record holding ImpliedError
    // whenever it holds Residual, and Q1 whenever it holds GuaranteedBound.
    if (!accuracy.Residual) {
        report.Figures.push_back(
            "Оценка погрешности и невязка не вычисляются: последняя итерация не завершена.");
    } else {
        const std::optional<long double>& guaranteed = accuracy.GuaranteedBound;
        for (const long double bound : accuracy.Bounds)
            report.Bounds.push_back(BoundText(bound, BoundSide::Upper, separator));
        if (guaranteed)
            report.Figures.push_back(
                "Гарантированная граница погрешности (строгое преобладание по "
                "столбцам, q₁=" +
                RateText(*accuracy.Q1, separator) + "): |xj − xj*| ≤ " +
                BoundText(*guaranteed, BoundSide::Upper, separator));
        const std::optional<long double>& estimate = accuracy.Estimate;
        // A rate without an estimate means the changes do not shrink. By the formula in the text,
        // q = 0.9 and a last change of 0.01 give 0.09.
        if (rate)
            report.Figures.push_back(
                estimate ? "Оценка погрешности по наблюдаемой скорости (не гарантирована, "
                           "q/(1−q)·изменение)=" +
                               number(*estimate)
                         : "Оценка погрешности: нет, изменения не убывают.");
        report.Figures.push_back("Невязка max|A·x−B| (в 80 битах)=" + number(*accuracy.Residual));
        const long double implied = *accuracy.ImpliedError;
        // The implied error is told as a lower limit, hence BoundSide::Lower, so a smaller
        // estimate is contradicted by it: an estimate of 0.001 against an implied 0.004 is
        // reported as too low.
        if (estimate && *estimate < implied)
            report.Figures.push_back("Невязка показывает погрешность не меньше " +
                                     BoundText(implied, BoundSide::Lower, separator) +
                                     ": оценка по наблюдаемой скорости занижена.");
        // At most one warning is given, the stronger first: here the residual already shows an
        // error above eps, while the other branch says only that the guaranteed bound does not
        // exclude one.
        if (implied > eps)
            report.Figures.push_back(
                "Внимание: по невязке решение отстоит от точного больше, чем "
                "на заданную точность, и может быть далеко от него.");
        else if (accuracy.BoundAbove(eps))
            report.Figures.push_back(
                "Внимание: решение может быть далеко от точного: гарантированная граница "
                "погрешности больше заданной точности.");
        if (end != TSolveEnd::Reached)
            report.Figures.push_back(
                "Здесь x — приближение последней итерации, в таблицу решения "
                "оно не записано.");
    }
    report.Trend = TrendText(points, separator);
    if (rate)
        report.Trend += " В среднем за итерацию изменение умножается на " +
                        RateText(rate->Rate, separator) + ".";
    return report;
}
