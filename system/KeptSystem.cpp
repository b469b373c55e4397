/*
 * Turns a system's cells and what belongs with them into text, one name=value entry to a line, and
 * back. FormatKeptSystem escapes the free text so that no value can break its line;
 * ParseKeptSystem reads through TLines, which splits the text, numbers the lines for its error
 * messages and undoes the escapes. The two directions share the heading, the entry names and the
 * escape pairs, so a change on one side needs its match on the other. Refused input leaves as
 * EKeptSystem, with nothing returned.
 */
#include "system/KeptSystem.hpp"

#include <charconv>
#include <sstream>

#include "platform/Convert.hpp"

namespace {

const std::string Heading = "Jacobi: система при закрытии, 1";

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            // The backslash is doubled so that a typed backslash followed by n comes back as those
            // two characters, not as a line feed.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

class TLines {
  public:
    explicit TLines(const std::string& text) : text_(text) {}

    bool Next() {
        if (at_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', at_);
        // FormatKeptSystem ends every line with a line feed, so a remainder without one means the
        // text was cut short.
        if (end == std::string::npos) Fail("файл оборван");
        line_ = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        return true;
    }
    const std::string& Line() const { return line_; }

    [[noreturn]] void Fail(const std::string& why) const {
        throw EKeptSystem("Строка " + IntToText(number_) + ": " + why + ".");
    }

    std::string Unescaped(const std::string& text) const {
        std::string out;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] != '\\') {
                out += text[k];
                continue;
            }
            // Steps onto the character after the backslash, so that the pair is consumed together:
            // after a doubled backslash, an n stays an n.
            if (++k == text.size()) Fail("обратная косая черта в конце строки");
            switch (text[k]) {
                case '\\':
                    out += '\\';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '0':
                    out += '\0';
                    break;
                default:
                    Fail("неизвестная последовательность после обратной косой черты");
            }
        }
        return out;
    }

    // A whole number from 1 (from 0 where zero is allowed) up to MaxOrder.
    int Index(const std::string& text, int least) const {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that is no digit, so 12x gives 12 with end short
        // of the text's end and is refused. Empty text and overflow come back as errors.
        if (error != std::errc() || end != text.data() + text.size() || value < least ||
            value > MaxOrder)
            Fail("номер «" + text + "» вне допустимых пределов");
        return value;
    }

  private:
    // A reference, not a copy: the text must outlive the reader.
    const std::string& text_;
    std::size_t at_ = 0;
    std::string line_;
    int number_ = 0;
};

}  // namespace

std::string FormatKeptSystem(const TKeptSystem& kept) {
    const TSystemCells& cells = kept.Cells;
    std::string out = Heading + '\n';
    out += "file=" + Escaped(kept.FileName) + '\n';
    out += std::string("changed=") + (kept.Changed ? "1" : "0") + '\n';
    out += "order=" + IntToText(cells.Order) + '\n';
    out += "order field=" + Escaped(cells.OrderField) + '\n';
    out += "precision=" + Escaped(cells.Precision) + '\n';
    // Runs to MaxOrder, not to cells.Order, so that text in cells beyond the present order is kept
    // too.
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j)
            if (!cells.At(i, j).empty())
                out +=
                    "A " + IntToText(i) + ' ' + IntToText(j) + '=' + Escaped(cells.At(i, j)) + '\n';
        if (!cells.B[i - 1].empty())
            out += "B " + IntToText(i) + '=' + Escaped(cells.B[i - 1]) + '\n';
    }
    return out;
}

// Every line must be one of those FormatKeptSystem writes: a file that does not parse is
// refused whole rather than half restored.
TKeptSystem ParseKeptSystem(const std::string& text) {
    TLines lines(text);
    if (!lines.Next() || lines.Line() != Heading)
        lines.Fail("это не система, сохранённая при закрытии");
    TKeptSystem kept;
    TSystemCells& cells = kept.Cells;
    // A flag of its own, because 0 is a valid order and could not mark a missing entry.
    bool ordered = false;
    while (lines.Next()) {
        const std::string& line = lines.Line();
        // The first equals sign ends the name, so a value may hold more: file=a=b gives a=b.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) lines.Fail("нет знака равенства");
        const std::string name = line.substr(0, equals);
        const std::string value = lines.Unescaped(line.substr(equals + 1));
        // Splits the name at blanks: A 2 3 fills word, first and second; a fourth word lands in
        // extra and gets the entry refused.
        std::istringstream words(name);
        std::string word, first, second, extra;
        words >> word >> first >> second >> extra;
        if (name == "file") {
            kept.FileName = value;
        } else if (name == "changed" && (value == "0" || value == "1")) {
            kept.Changed = value == "1";
        } else if (name == "order") {
            cells.Order = lines.Index(value, 0);
            ordered = true;
        } else if (name == "order field") {
            cells.OrderField = value;
        } else if (name == "precision") {
            cells.Precision = value;
        } else if (word == "A" && !second.empty() && extra.empty()) {
            cells.At(lines.Index(first, 1), lines.Index(second, 1)) = value;
        } else if (word == "B" && !first.empty() && second.empty()) {
            cells.B[lines.Index(first, 1) - 1] = value;
        } else {
            lines.Fail("неизвестная запись «" + name + "»");
        }
    }
    // The order is the one entry that must be present; the others, when absent, stay as a new
    // TKeptSystem has them.
    if (!ordered) throw EKeptSystem("В файле нет порядка системы.");
    return kept;
}
