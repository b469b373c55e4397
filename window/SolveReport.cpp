#include "window/SolveReport.hpp"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "solver/ColumnDominance.hpp"
#include "solver/ConvergenceFigures.hpp"
#include "window/ConvergenceReport.hpp"

namespace {

// Columns of A in one block: beyond them A is printed in blocks of columns, to fit the page.
constexpr int SystemColumns = 10;
// Unknowns of the table of iterations in one block.
constexpr int TableColumns = 6;

const std::string TableStart =
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"font-size: 8pt\">";

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string Cells(const std::vector<std::string>& texts, const char* tag) {
    std::string row = "<tr>";
    for (const std::string& text : texts)
        row += std::string("<") + tag + " align=\"right\">" + Escaped(text) + "</" + tag + ">";
    return row + "</tr>";
}

// A table whose header row is printed again on every page it runs onto.
std::string Table(const std::vector<std::string>& header, const std::vector<std::string>& rows) {
    std::string html = TableStart + "<thead>" + Cells(header, "th") + "</thead><tbody>";
    for (const std::string& row : rows) html += row;
    return html + "</tbody></table>";
}

std::string Paragraph(const std::string& text) {
    return "<p>" + Escaped(text) + "</p>";
}

const std::string HeadingStyle = "font-size: 11pt; font-weight: bold";

std::string Heading(const std::string& text) {
    return "<p style=\"" + HeadingStyle + "; margin-top: 12px\">" + Escaped(text) + "</p>";
}

// Column blocks [first, last] of at most `size` columns out of n.
std::vector<std::pair<int, int>> Blocks(int n, int size) {
    std::vector<std::pair<int, int>> blocks;
    for (int first = 1; first <= n; first += size)
        blocks.emplace_back(first, std::min(n, first + size - 1));
    return blocks;
}

std::string BlockTitle(const char* what, std::pair<int, int> block, int n) {
    if (block.first == 1 && block.second == n) return {};
    return Paragraph(std::string(what) + IntToText(block.first) + "–" + IntToText(block.second));
}

std::string SystemSection(const TSystemTexts& texts) {
    const int n = texts.Order();
    std::string html =
        Heading("1. Система A·x = B") +
        Paragraph("Порядок n = " + IntToText(n) + ", точность ε = " + texts.Precision +
                  ". Строка i — уравнение i, столбец j — коэффициент при xⱼ.");
    for (const auto& block : Blocks(n, SystemColumns)) {
        const bool withB = block.second == n;
        html += BlockTitle("Столбцы A ", block, n);
        std::vector<std::string> header{"i"};
        for (int j = block.first; j <= block.second; ++j) header.push_back("j=" + IntToText(j));
        if (withB) header.push_back("B");
        std::vector<std::string> rows;
        for (int i = 1; i <= n; ++i) {
            std::vector<std::string> row{IntToText(i)};
            for (int j = block.first; j <= block.second; ++j)
                row.push_back(texts.Rows[std::size_t(i - 1)][std::size_t(j - 1)]);
            if (withB) row.push_back(texts.Rows[std::size_t(i - 1)].back());
            rows.push_back(Cells(row, "td"));
        }
        html += Table(header, rows);
    }
    return html;
}

std::string DominanceSection(const TMatrix& A, int n, TSolveEnd end, char separator) {
    std::string html = Heading("2. Условие сходимости: преобладание диагонали по столбцам") +
                       Paragraph(
                           "В каждом столбце j модуль диагонального коэффициента не "
                           "меньше суммы модулей остальных: |aⱼⱼ| ≥ Σᵢ≠ⱼ |aᵢⱼ|.");
    std::vector<std::string> rows;
    bool all = true;
    const std::vector<int> equal = NotStrictlyDominantColumns(A, n);
    for (int j = 1; j <= n; ++j) {
        const TColumnFigures column = ColumnFigures(A, n, j);
        const bool holds = column.Passes();
        const bool strict = std::find(equal.begin(), equal.end(), j) == equal.end();
        all = all && holds;
        rows.push_back(Cells({IntToText(j), RealToShortestText(column.Diagonal, separator),
                              !holds   ? "<"
                              : strict ? ">"
                                       : "=",
                              RealToShortestText(column.Others, separator),
                              !holds   ? "не выполняется"
                              : strict ? "выполняется"
                                       : "выполняется с равенством"},
                             "td"));
    }
    html += Table({"j", "|aⱼⱼ|", "", "Σᵢ≠ⱼ |aᵢⱼ|", "Условие"}, rows);
    return html + Paragraph(all ? DominanceText(equal, ColumnContraction(A, n), end, separator)
                                : "Условие выполняется не во всех столбцах.");
}

std::string WorkedSection(const TWorkedSweepSheet& worked) {
    std::string html = Heading("3. Первая итерация, k = 1") +
                       Paragraph(
                           "xᵢ⁽ᵏ⁾ = (bᵢ − Σⱼ≠ᵢ aᵢⱼ·xⱼ⁽ᵏ⁻¹⁾) / aᵢᵢ, начальное приближение "
                           "x⁽⁰⁾ = (1, …, 1).");
    if (worked.Sweeps.empty()) return html + Paragraph("Итерации не выполнялись.");
    html += "<div style=\"white-space: pre-wrap\">";
    const std::vector<std::string> lines = worked.Lines(worked.Sweeps.front(), false, false);
    // The first line names the sweep, which the heading has done.
    for (std::size_t l = 1; l < lines.size(); ++l) html += Escaped(lines[l]) + "<br>";
    return html + "</div>";
}

std::string IterationsSection(const TIterationSheet& sheet, int n) {
    std::string html = Heading("4. Таблица итераций") + Paragraph(sheet.Caption);
    const int changeColumn = n + 1;
    for (const auto& block : Blocks(n, TableColumns)) {
        const bool last = block.second == n;
        html += BlockTitle("Неизвестные x", block, n);
        std::vector<int> columns{0};
        for (int j = block.first; j <= block.second; ++j) columns.push_back(j);
        if (last) columns.push_back(changeColumn);
        std::vector<std::string> header;
        for (const int c : columns) header.push_back(sheet.Header[std::size_t(c)]);
        std::vector<std::string> rows;
        for (int row = 0; row < sheet.Rows; ++row) {
            if (row == sheet.GapRow) {
                rows.push_back("<tr><td>…</td><td colspan=\"" + IntToText(int(columns.size()) - 1) +
                               "\">" + Escaped(sheet.Cell(row, 1, false)) + "</td></tr>");
                continue;
            }
            std::vector<std::string> texts;
            for (const int c : columns) texts.push_back(sheet.Cell(row, c, false));
            rows.push_back(Cells(texts, "td"));
        }
        html += Table(header, rows);
    }
    return html;
}

// The plot opens a page, so that its heading never stays behind at the foot of the one before.
std::string PlotSection(const TConvergenceReport& report) {
    return "<p style=\"" + HeadingStyle + "; page-break-before: always\">5. График сходимости</p>" +
           "<p align=\"center\"><img src=\"" + std::string(ReportPlotImage) +
           "\" width=\"600\" height=\"330\"></p>" + Paragraph(report.Trend);
}

std::string EndSection(const TConvergenceReport& report) {
    std::string html = Heading("6. Окончание решения и оценки");
    for (const std::string& figure : report.Figures) html += Paragraph(figure);
    return html;
}

std::string AnswerSection(const TSolvedSystem& solved, const TConvergenceReport& report,
                          char separator) {
    const TIterationTable& table = *solved.Table;
    const int last = table.LastSweep();
    std::string answer;
    if (solved.End != TSolveEnd::Reached)
        answer += Escaped("Заданная точность не достигнута. Приближение последней итерации (k = " +
                          IntToText(last) + "):") +
                  "<br>";
    for (int i = 1; i <= table.Order(); ++i) {
        answer += "x" + IntToText(i) + " = " +
                  RealToFixedText(table.Approximation(last)[i - 1], separator);
        if (std::size_t(i) <= report.Bounds.size())
            answer += Escaped(" (|x" + IntToText(i) + " − x" + IntToText(i) + "*| ≤ " +
                              report.Bounds[std::size_t(i - 1)] + ")");
        answer += "<br>";
    }
    return Heading("7. Ответ") + "<p>" + answer + "</p>";
}

}  // namespace

std::string SolveReport(const TSolvedSystem& solved, const TConvergenceReport& report,
                        const std::string& fileName, const std::string& date, char separator) {
    const int n = solved.Texts.Order();
    std::string html =
        "<html><head><meta charset=\"utf-8\"></head><body style=\"font-size: 9pt\">"
        "<p style=\"font-size: 14pt; font-weight: bold\">Решение системы линейных уравнений "
        "методом простой итерации (Якоби)</p>" +
        Paragraph("Дата: " + date) +
        (fileName.empty() ? std::string() : Paragraph("Файл: " + fileName)) +
        (solved.Superseded ? Paragraph(SupersededText) : std::string());
    html += SystemSection(solved.Texts);
    html += DominanceSection(solved.A, n, solved.End, separator);
    html += WorkedSection(report.Worked);
    html += IterationsSection(report.Sheet, n);
    html += PlotSection(report);
    html += EndSection(report);
    html += AnswerSection(solved, report, separator);
    return html + "</body></html>";
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}
