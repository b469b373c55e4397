#include "system/SystemFileFormat.hpp"

#include <cctype>
#include <string>
#include <vector>

#include "platform/Convert.hpp"

const std::string PrecisionPrefix = "Точность=";

namespace {

// A field in quotes where a spreadsheet, or the reader, would otherwise split it or take a
// quote of it for its own; "" inside stands for one quote. LibreOffice Calc, as installed, splits
// at the tab, the comma and the semicolon alike whatever the file's own separator, so a decimal
// comma is quoted in a semicolon-separated file too.
std::string Field(const std::string& text, char separator, bool always = false) {
    if (separator == '\t' || (!always && text.find_first_of("\",;") == std::string::npos))
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// The cell names as the equations index them.
void CheckWritable(const std::string& text, const std::string& name) {
    if (text.find_first_of(std::string("\t\n\r\0", 4)) != std::string::npos)
        throw ESystemFile(name +
                          " содержит табуляцию, перевод строки или символ с кодом 0: такой "
                          "текст в файл системы записать нельзя.");
}

}  // namespace

std::string FormatSystem(const TSystemTexts& texts, char separator) {
    CheckWritable(texts.Precision, "Текст поля «Точность»");
    // The semicolon goes with the decimal comma, and so the quotes round the precision line do,
    // whatever the precision's text: every such file starts the same.
    std::string content =
        Field(PrecisionPrefix + texts.Precision, separator, separator == ';') + '\n';
    const int n = texts.Order();
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string>& row = texts.Rows[i - 1];
        for (int j = 1; j <= n + 1; ++j) {
            const std::string name = j <= n ? "A[" + IntToText(i) + ", " + IntToText(j) + "]"
                                            : "B[" + IntToText(i) + "]";
            CheckWritable(row[j - 1], "Текст ячейки " + name);
            content += Field(row[j - 1], separator);
            content += j <= n ? separator : '\n';
        }
    }
    return content;
}

char FieldSeparatorFor(std::string_view path, char decimalSeparator) {
    if (path.size() < 4) return '\t';
    std::string extension(path.substr(path.size() - 4));
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".csv") return '\t';
    return decimalSeparator == ',' ? ';' : ',';
}
