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

// What a line of the page holds at the tables' 8 pt, in widths of a digit (0.64 em of the report's
// face): a column costs its widest text and about two more for its padding and border. Columns
// are printed in blocks that fit it, so that no cell ever has to break a number.
constexpr int LineDigits = 88;
constexpr int ColumnFrame = 2;
// The table of iterations at most this many rows of all its blocks together, about four pages;
// a longer one is printed as its first and last rows with the rest told in a row between them.
constexpr int TableRows = 200;
constexpr int LeastBlockRows = 12;

const std::string TableStart =
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
    "style=\"font-size: 8pt; white-space: nowrap\">";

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

// Characters of a text as the page sets them: one for each UTF-8 sequence.
int Width(const std::string& text) {
    int width = 0;
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// Blocks [first, last] of the columns 1…widths.size(), each as many as fit on a line beside the
// column every block repeats (`kept` wide), given each column's widest text (widths[c - 1]).
std::vector<std::pair<int, int>> Blocks(const std::vector<int>& widths, int kept) {
    std::vector<std::pair<int, int>> blocks;
    int room = 0;
    for (int c = 1; c <= int(widths.size()); ++c) {
        const int width = widths[std::size_t(c - 1)] + ColumnFrame;
        if (blocks.empty() || width > room) {
            blocks.emplace_back(c, c);
            room = LineDigits - (kept + ColumnFrame) - width;
        } else {
            blocks.back().second = c;
            room -= width;
        }
    }
    return blocks;
}

std::string BlockTitle(const std::vector<std::string>& names, std::pair<int, int> block) {
    if (block.first == 1 && block.second == int(names.size())) return {};
    const std::string& first = names[std::size_t(block.first - 1)];
    if (block.first == block.second) return Paragraph("Столбец " + first);
    return Paragraph("Столбцы " + first + " … " + names[std::size_t(block.second - 1)]);
}

// A row that runs across the table and may wrap, unlike the numbers.
std::string SpanningRow(const std::string& text, int columns) {
    return "<tr><td>…</td><td colspan=\"" + IntToText(columns - 1) +
           "\" style=\"white-space: normal\">" + Escaped(text) + "</td></tr>";
}

std::string SystemSection(const TSystemTexts& texts) {
    const int n = texts.Order();
    std::string html =
        Heading("1. Система A·x = B") +
        Paragraph("Порядок n = " + IntToText(n) + ", точность ε = " + texts.Precision +
                  ". Строка j — уравнение j, столбец i — коэффициент при xᵢ.");
    // A's columns as the window heads them, and B after them.
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("i=" + IntToText(i));
    names.push_back("B");
    std::vector<int> widths;
    for (std::size_t c = 0; c < names.size(); ++c) {
        int width = Width(names[c]);
        for (const std::vector<std::string>& row : texts.Rows)
            width = std::max(width, Width(row[c]));
        widths.push_back(width);
    }
    for (const auto& block : Blocks(widths, Width(IntToText(n)))) {
        html += BlockTitle(names, block);
        std::vector<std::string> header{"j"};
        for (int c = block.first; c <= block.second; ++c)
            header.push_back(names[std::size_t(c - 1)]);
        std::vector<std::string> rows;
        for (int j = 1; j <= n; ++j) {
            std::vector<std::string> row{IntToText(j)};
            for (int c = block.first; c <= block.second; ++c)
                row.push_back(texts.Rows[std::size_t(j - 1)][std::size_t(c - 1)]);
            rows.push_back(Cells(row, "td"));
        }
        html += Table(header, rows);
    }
    return html;
}

std::string DominanceSection(const TMatrix& A, int n, TSolveEnd end, char separator) {
    std::string html = Heading("2. Условие сходимости: преобладание диагонали по столбцам") +
                       Paragraph(
                           "В каждом столбце i модуль диагонального коэффициента не "
                           "меньше суммы модулей остальных: |aᵢᵢ| ≥ Σⱼ≠ᵢ |aⱼᵢ|.");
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
    html += Table({"i", "|aᵢᵢ|", "", "Σⱼ≠ᵢ |aⱼᵢ|", "Условие"}, rows);
    return html + Paragraph(all ? DominanceText(equal, ColumnContraction(A, n), end, separator)
                                : "Условие выполняется не во всех столбцах.");
}

std::string WorkedSection(const TWorkedSweepSheet& worked) {
    std::string html = Heading("3. Первая итерация, k = 1") +
                       Paragraph(
                           "xⱼ⁽ᵏ⁾ = (bⱼ − Σᵢ≠ⱼ aⱼᵢ·xᵢ⁽ᵏ⁻¹⁾) / aⱼⱼ, начальное приближение "
                           "x⁽⁰⁾ = (1, …, 1).");
    if (worked.Sweeps.empty()) return html + Paragraph("Итерации не выполнялись.");
    html += "<div style=\"white-space: pre-wrap\">";
    const std::vector<std::string> lines = worked.Lines(worked.Sweeps.front(), false, false);
    // The first line names the sweep, which the heading has done.
    for (std::size_t l = 1; l < lines.size(); ++l) html += Escaped(lines[l]) + "<br>";
    return html + "</div>";
}

// The sheet's rows the report prints: all of them, or where each of `blocks` would take more
// than its share of TableRows, the first and the last with -1 for those left out between them.
std::vector<int> PrintedRows(const TIterationSheet& sheet, int blocks) {
    const int most = std::max(LeastBlockRows, TableRows / blocks);
    std::vector<int> rows;
    if (sheet.Rows <= most) {
        for (int row = 0; row < sheet.Rows; ++row) rows.push_back(row);
        return rows;
    }
    const int last = (most - 1) / 2;
    const int first = most - 1 - last;
    for (int row = 0; row < first; ++row) rows.push_back(row);
    rows.push_back(-1);
    for (int row = sheet.Rows - last; row < sheet.Rows; ++row) rows.push_back(row);
    return rows;
}

// The sweeps between the first rows printed and the last, which the sheet gives whole.
std::string LeftOutText(const TIterationSheet& sheet, const std::vector<int>& rows) {
    const auto gap = std::find(rows.begin(), rows.end(), -1);
    const std::string first = sheet.Cell(*(gap - 1) + 1, 0, false);
    const std::string last = sheet.Cell(*(gap + 1) - 1, 0, false);
    return "не напечатано итераций: " + IntToText(std::stoi(last) - std::stoi(first) + 1) + " (" +
           first + "–" + last + ")";
}

std::string IterationsSection(const TIterationSheet& sheet, int n) {
    std::string html = Heading("4. Таблица итераций") + Paragraph(sheet.Caption);
    // Columns 1…n + 1 of the sheet: the unknowns and the change, with k before every block.
    const std::vector<std::string> names(sheet.Header.begin() + 1, sheet.Header.end());
    const std::vector<int> mostRows = PrintedRows(sheet, 1);
    std::vector<int> widths;
    for (int c = 1; c <= n + 1; ++c) {
        int width = Width(names[std::size_t(c - 1)]);
        for (const int row : mostRows)
            if (row >= 0 && row != sheet.GapRow)
                width = std::max(width, Width(sheet.Cell(row, c, false)));
        widths.push_back(width);
    }
    const int kept = std::max(Width(sheet.Header[0]), Width(sheet.Cell(sheet.Rows - 1, 0, false)));
    const std::vector<std::pair<int, int>> blocks = Blocks(widths, kept);
    const std::vector<int> printed = PrintedRows(sheet, int(blocks.size()));
    if (printed.size() < std::size_t(sheet.Rows))
        html += Paragraph(
            "В отчёт вошли первые и последние строки таблицы; вся таблица — на вкладке "
            "«Итерации» окна «График сходимости» и в её копии.");
    for (const auto& block : blocks) {
        html += BlockTitle(names, block);
        std::vector<int> columns{0};
        for (int c = block.first; c <= block.second; ++c) columns.push_back(c);
        std::vector<std::string> header;
        for (const int c : columns) header.push_back(sheet.Header[std::size_t(c)]);
        std::vector<std::string> rows;
        for (const int row : printed) {
            if (row < 0 || row == sheet.GapRow) {
                rows.push_back(
                    SpanningRow(row < 0 ? LeftOutText(sheet, printed) : sheet.Cell(row, 1, false),
                                int(columns.size())));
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

std::string AuthorLines(const TReportAuthor& author) {
    std::string html;
    for (const auto& [caption, text] :
         {std::pair{"Студент: ", &author.Name}, std::pair{"Группа: ", &author.Group},
          std::pair{"Вариант: ", &author.Variant}})
        if (!text->empty()) html += Paragraph(caption + *text);
    return html;
}

}  // namespace

std::string SolveReport(const TSolvedSystem& solved, const TConvergenceReport& report,
                        const std::string& fileName, const std::string& date,
                        const TReportAuthor& author, char separator) {
    const int n = solved.Texts.Order();
    std::string html =
        "<html><head><meta charset=\"utf-8\"></head><body style=\"font-size: 9pt\">"
        "<p style=\"font-size: 14pt; font-weight: bold\">Решение системы линейных уравнений "
        "методом простой итерации (Якоби)</p>" +
        AuthorLines(author) + Paragraph("Дата: " + date) +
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
