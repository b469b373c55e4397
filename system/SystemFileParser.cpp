// Reading a system file. Memory and time follow the system, not the file: lines and fields are
// walked as views, and strings are made only of the n + 1 fields of at most MaxOrder equations.
#include <optional>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SystemFileFormat.hpp"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string AtLine(int line) {
    return "Строка " + IntToText(line) + ": ";
}

// The length of the UTF-8 character of more than one byte at text[at], 0 when there is none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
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

// NUL is valid UTF-8, but no cell holds it, so a file with one is no system.
void CheckText(std::string_view content) {
    int line = 1;
    for (std::size_t at = 0; at < content.size();) {
        const auto c = static_cast<unsigned char>(content[at]);
        if (c == 0)
            throw ESystemFile(AtLine(line) + "символ с кодом 0, а в тексте системы его нет.");
        if (c == '\n') ++line;
        if (c < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = CharacterLength(content, at);
        if (length == 0)
            throw ESystemFile(AtLine(line) + "файл не является текстом в кодировке UTF-8.");
        at += length;
    }
}

struct TLine {
    int number;
    std::string_view text;
};

// A line break is "\n" or "\r\n".
class TLines {
  public:
    explicit TLines(std::string_view content) : rest_(content) {}
    bool Next(TLine& line) {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        line = {number_++, text};
        return true;
    }

  private:
    std::string_view rest_;
    int number_ = 1;
};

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

// Where a field lies in its line; a quoted one still holds its doubled quotes.
struct TField {
    std::string_view raw;
    bool quoted = false;

    bool Empty() const { return raw.empty(); }
    std::string Text() const {
        if (!quoted) return std::string(raw);
        std::string text;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            text += raw[k];
            if (raw[k] == '"') ++k;
        }
        return text;
    }
};

// With quotes, a field that starts with one runs to the closing quote, "" inside standing for
// one; any other field is taken as it stands, quotes and all.
class TFields {
  public:
    TFields(const TLine& line, char separator, bool quotes)
        : rest_(line.text), number_(line.number), separator_(separator), quotes_(quotes) {}

    bool Next(TField& field) {
        if (done_) return false;
        if (quotes_ && rest_.starts_with('"')) {
            std::size_t at = 1;
            while (true) {
                at = rest_.find('"', at);
                if (at == std::string_view::npos)
                    throw ESystemFile(AtLine(number_) + "не закрыта кавычка.");
                if (at + 1 < rest_.size() && rest_[at + 1] == '"') {
                    at += 2;
                    continue;
                }
                break;
            }
            field = {rest_.substr(1, at - 1), true};
            rest_.remove_prefix(at + 1);
            if (!rest_.empty() && rest_.front() != separator_)
                throw ESystemFile(AtLine(number_) +
                                  "после закрывающей кавычки должен стоять разделитель.");
        } else {
            const std::size_t end = rest_.find(separator_);
            field = {rest_.substr(0, end), false};
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        }
        done_ = rest_.empty();
        if (!done_) rest_.remove_prefix(1);
        return true;
    }

  private:
    std::string_view rest_;
    int number_;
    char separator_;
    bool quotes_;
    bool done_ = false;
};

bool IsPrecisionLine(std::string_view text) {
    return text.starts_with(PrecisionPrefix) || text.starts_with('"' + PrecisionPrefix);
}

// A spreadsheet that saves in an encoding without Cyrillic (Latin-1, say) writes a question mark
// for each letter it cannot encode: the file is ASCII, and only its first line tells.
void CheckPrecisionWordKept(std::string_view firstLine) {
    if (firstLine.starts_with('"')) firstLine.remove_prefix(1);
    const std::size_t marks = firstLine.find_first_not_of('?');
    if (marks == 0 || marks == std::string_view::npos || firstLine[marks] != '=') return;
    throw ESystemFile(AtLine(1) + "вместо слова «Точность» стоят знаки «" +
                      std::string(firstLine.substr(0, marks)) +
                      "»: файл сохранён не в кодировке UTF-8, и русские буквы в нём потеряны. "
                      "Сохраните его в кодировке UTF-8.");
}

// A row a spreadsheet adds below the table: separators only.
bool IsBlank(std::string_view text, char separator) {
    return text.find_first_not_of(separator) == std::string_view::npos;
}

std::size_t FieldCount(const TLine& line, char separator, std::size_t limit) {
    TFields fields(line, separator, separator != '\t');
    std::size_t count = 0;
    for (TField field; count < limit && fields.Next(field);) ++count;
    return count;
}

// A spreadsheet may quote the line, pad it with empty fields to the width of the equations, and
// hold the value in a cell of its own after "Точность=".
std::string PrecisionOf(const TLine& line, char separator) {
    TFields fields(line, separator, true);
    TField field;
    fields.Next(field);
    std::string text = field.Text().substr(PrecisionPrefix.size());
    if (text.empty() && fields.Next(field)) text = field.Text();
    while (fields.Next(field))
        if (!field.Empty())
            throw ESystemFile(AtLine(line.number) +
                              "после точности в строке не должно быть других значений.");
    return text;
}

ESystemFile Ragged(const TLine& line, std::size_t count, int n) {
    return ESystemFile(AtLine(line.number) + "число значений " + IntToText(int(count)) +
                       ", а при порядке системы " + IntToText(n) + " их должно быть " +
                       IntToText(n + 1) + ": коэффициенты и правая часть.");
}

struct TFieldCount {
    std::size_t count = 0;
    std::size_t lastFilled = 0;  // from 1; 0 when every field is empty
    bool restEmpty = true;       // every field after the first
};

TFieldCount CountFields(const TLine& line, char separator) {
    TFields fields(line, separator, separator != '\t');
    TFieldCount counted;
    for (TField field; fields.Next(field);) {
        ++counted.count;
        if (field.Empty()) continue;
        counted.lastFilled = counted.count;
        if (counted.count > 1) counted.restEmpty = false;
    }
    return counted;
}

// n + 1 fields, then only empty ones, which a spreadsheet pads the row with.
bool FitsOrder(const TFieldCount& counted, int n) {
    return counted.count >= std::size_t(n) + 1 && counted.lastFilled <= std::size_t(n) + 1;
}

// A line like the precision's that fits no equation is one, in the wrong place; a first cell
// starting like it in a row that fits stays a cell.
void CheckNoOtherPrecisionLine(const TLine& line, char separator, int n) {
    if (!IsPrecisionLine(line.text)) return;
    const TFieldCount counted = CountFields(line, separator);
    if (counted.restEmpty && !FitsOrder(counted, n))
        throw ESystemFile(AtLine(line.number) +
                          "строка «Точность=» может быть только первой в файле.");
}

std::vector<std::string> EquationOf(const TLine& line, char separator, int n) {
    const TFieldCount counted = CountFields(line, separator);
    if (!FitsOrder(counted, n))
        throw Ragged(line, counted.count < std::size_t(n) + 1 ? counted.count : counted.lastFilled,
                     n);
    TFields fields(line, separator, separator != '\t');
    std::vector<std::string> texts;
    for (TField field; int(texts.size()) <= n && fields.Next(field);) texts.push_back(field.Text());
    return texts;
}

ESystemFile TooManyEquations(int line) {
    return ESystemFile(AtLine(line) + "уравнение номер " + IntToText(MaxOrder + 1) +
                       ", а порядок матрицы не может быть больше " + IntToText(MaxOrder) + ".");
}

// The equations' lines: every line up to the last that holds text, with the blank ones between;
// blank rows after it are the system's own only where a file saved by the program has them,
// every row as wide as the system of them all needs.
class TEquationLines {
  public:
    void Add(const TLine& line, char separator) {
        if (line.text.empty()) {
            ++emptyRun_;
            return;
        }
        for (; emptyRun_ > 0 && !overflow_; --emptyRun_) Hold({line.number - emptyRun_, {}});
        emptyRun_ = 0;
        if (IsBlank(line.text, separator)) {
            Hold(line);
            return;
        }
        const std::size_t count = rows_.size() + blanks_.size();
        if (count >= MaxOrder)
            throw TooManyEquations(count > MaxOrder ? blanks_[MaxOrder - rows_.size()].number
                                                    : line.number);
        rows_.insert(rows_.end(), blanks_.begin(), blanks_.end());
        blanks_.clear();
        rows_.push_back(line);
    }

    std::vector<TLine> Finish(char separator) {
        if (overflow_ || blanks_.empty()) return rows_;
        const std::size_t width = rows_.size() + blanks_.size() + 1;
        for (const TLine& blank : blanks_)
            if (blank.text.empty()) return rows_;
        for (const std::vector<TLine>* lines : {&rows_, &blanks_})
            for (const TLine& line : *lines)
                if (FieldCount(line, separator, width + 1) != width) return rows_;
        rows_.insert(rows_.end(), blanks_.begin(), blanks_.end());
        return rows_;
    }

  private:
    void Hold(const TLine& line) {
        if (rows_.size() + blanks_.size() <= MaxOrder)
            blanks_.push_back(line);
        else
            overflow_ = true;
    }

    std::vector<TLine> rows_, blanks_;
    int emptyRun_ = 0;
    bool overflow_ = false;
};

}  // namespace

TSystemTexts ParseSystem(std::string_view content) {
    CheckText(content);
    if (content.starts_with(ByteOrderMark)) content.remove_prefix(ByteOrderMark.size());
    TLines lines(content);
    TLine line;
    std::optional<TLine> precisionLine;
    if (lines.Next(line)) {
        if (IsPrecisionLine(line.text)) {
            precisionLine = line;
        } else {
            CheckPrecisionWordKept(line.text);
            lines = TLines(content);
        }
    }
    TEquationLines equations;
    std::optional<char> separator;
    while (lines.Next(line)) {
        if (!separator && !line.text.empty()) separator = SeparatorOf(line.text);
        equations.Add(line, separator.value_or('\t'));
    }
    const std::vector<TLine> rows = equations.Finish(separator.value_or('\t'));
    if (rows.empty()) throw ESystemFile("В файле нет ни одного уравнения.");
    const int n = int(rows.size());

    TSystemTexts texts;
    if (precisionLine) texts.Precision = PrecisionOf(*precisionLine, *separator);
    for (const TLine& row : rows) CheckNoOtherPrecisionLine(row, *separator, n);
    for (const TLine& row : rows) texts.Rows.push_back(EquationOf(row, *separator, n));
    return texts;
}
