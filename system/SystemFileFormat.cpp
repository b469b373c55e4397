#include "system/SystemFileFormat.hpp"

#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "solver/SimpleIt.hpp"

const std::string PrecisionPrefix = "Точность=";

namespace {

const std::string ByteOrderMark = "\xEF\xBB\xBF";

std::string AtLine(int line) {
    return "Строка " + IntToText(line) + ": ";
}

// The cell names as the equations index them.
void CheckWritable(const std::string& text, const std::string& name) {
    if (text.find_first_of(std::string("\t\n\r\0", 4)) != std::string::npos)
        throw ESystemFile(name +
                          " содержит табуляцию, перевод строки или символ с кодом 0: такой "
                          "текст в файл системы записать нельзя.");
}

// The length of the UTF-8 character at text[at], 0 when there is none (NUL counts as none:
// no cell holds it, so a file with one is no system).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead == 0) return 0;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

void CheckText(std::string_view content) {
    int line = 1;
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t length = CharacterLength(content, at);
        if (length == 0)
            throw ESystemFile(AtLine(line) + "файл не является текстом в кодировке UTF-8.");
        if (content[at] == '\n') ++line;
        at += length;
    }
}

struct TLine {
    int number;
    std::string_view text;
};

// A line break is "\n" or "\r\n"; empty lines at the end are no equations.
std::vector<TLine> SplitLines(std::string_view content) {
    std::vector<TLine> lines;
    int number = 1;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view text = content.substr(0, end);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({number++, text});
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    return lines;
}

// Quotes count only around a whole field, where a spreadsheet puts them; either candidate
// separator may end a field.
bool HoldsOutsideQuotes(std::string_view text, char separator) {
    bool fieldStart = true;
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                ++k;
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == separator) return true;
        quoted = fieldStart && c == '"';
        fieldStart = c == ';' || c == ',';
    }
    return false;
}

char SeparatorOf(std::string_view firstEquation) {
    if (firstEquation.find('\t') != std::string_view::npos) return '\t';
    if (HoldsOutsideQuotes(firstEquation, ';')) return ';';
    if (HoldsOutsideQuotes(firstEquation, ',')) return ',';
    return '\t';
}

std::vector<std::string> SplitTabs(std::string_view text) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t end = text.find('\t');
        fields.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

// A field that starts with a quote runs to the closing quote, "" inside standing for one; any
// other field is taken as it stands, quotes and all.
std::vector<std::string> SplitQuoted(const TLine& line, char separator) {
    std::vector<std::string> fields;
    std::string_view text = line.text;
    while (true) {
        std::string field;
        if (!text.empty() && text.front() == '"') {
            std::size_t at = 1;
            while (true) {
                if (at >= text.size())
                    throw ESystemFile(AtLine(line.number) + "не закрыта кавычка.");
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
            text.remove_prefix(at);
            if (!text.empty() && text.front() != separator)
                throw ESystemFile(AtLine(line.number) +
                                  "после закрывающей кавычки должен стоять разделитель.");
        } else {
            const std::size_t end = text.find(separator);
            field = std::string(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        }
        fields.push_back(std::move(field));
        if (text.empty()) return fields;
        text.remove_prefix(1);
    }
}

std::vector<std::string> Fields(const TLine& line, char separator) {
    return separator == '\t' ? SplitTabs(line.text) : SplitQuoted(line, separator);
}

bool IsPrecisionLine(std::string_view text) {
    return text.starts_with(PrecisionPrefix) || text.starts_with('"' + PrecisionPrefix);
}

// A spreadsheet pads the line with empty fields to the width of the equations.
std::string PrecisionOf(const TLine& line, char separator) {
    const std::vector<std::string> fields = Fields(line, separator);
    for (std::size_t k = 1; k < fields.size(); ++k)
        if (!fields[k].empty())
            throw ESystemFile(AtLine(line.number) +
                              "после точности в строке не должно быть других значений.");
    return fields.front().substr(PrecisionPrefix.size());
}

}  // namespace

std::string FormatSystem(const TSystemTexts& texts) {
    CheckWritable(texts.Precision, "Текст поля «Точность»");
    std::string content = PrecisionPrefix + texts.Precision + '\n';
    const int n = texts.Order();
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string>& row = texts.Rows[i - 1];
        for (int j = 1; j <= n + 1; ++j) {
            const std::string name = j <= n ? "A[" + IntToText(i) + ", " + IntToText(j) + "]"
                                            : "B[" + IntToText(i) + "]";
            CheckWritable(row[j - 1], "Текст ячейки " + name);
            content += row[j - 1];
            content += j <= n ? '\t' : '\n';
        }
    }
    return content;
}

TSystemTexts ParseSystem(std::string_view content) {
    CheckText(content);
    if (content.starts_with(ByteOrderMark)) content.remove_prefix(ByteOrderMark.size());
    std::vector<TLine> lines = SplitLines(content);
    const bool precisionLine = !lines.empty() && IsPrecisionLine(lines.front().text);
    const std::size_t first = precisionLine ? 1 : 0;
    const int n = int(lines.size() - first);
    if (n <= 0) throw ESystemFile("В файле нет ни одного уравнения.");
    if (n > MaxOrder)
        throw ESystemFile(AtLine(lines[first + MaxOrder].number) + "уравнение номер " +
                          IntToText(MaxOrder + 1) + ", а порядок матрицы не может быть больше " +
                          IntToText(MaxOrder) + ".");
    const char separator = SeparatorOf(lines[first].text);

    TSystemTexts texts;
    if (precisionLine) texts.Precision = PrecisionOf(lines.front(), separator);
    for (std::size_t k = first; k < lines.size(); ++k) {
        std::vector<std::string> fields = Fields(lines[k], separator);
        if (int(fields.size()) != n + 1)
            throw ESystemFile(AtLine(lines[k].number) + "число значений " +
                              IntToText(int(fields.size())) + ", а при порядке системы " +
                              IntToText(n) + " их должно быть " + IntToText(n + 1) +
                              ": коэффициенты и правая часть.");
        texts.Rows.push_back(std::move(fields));
    }
    return texts;
}
