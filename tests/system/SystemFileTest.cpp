/*
 * Writes systems of equations to files in temporary folders and reads them back, then compares
 * texts, whole file contents and whole refusal messages. The two refusal helpers turn an
 * ESystemFile into its message, so a refusal is checked like a returned value. The decimal
 * separator is shared by the whole process and decides how a CSV file is written, so tests that
 * depend on it hold a SeparatorInForce, set before the first write. Parameterised cases carry
 * their input beside the expected result. The tests near the size limit read in a child process,
 * so that its memory can be capped without touching the test program.
 */
#include "system/SystemFile.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/DecimalSeparator.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The message of the refusal, or "read" when the file opens. A test that expects a refusal then
// fails showing "read" beside the message it wanted. An exception of another type isn't caught
// here and fails the test by itself.
std::string ReadRefusal(const std::string& path) {
    try {
        ReadSystemFile(path);
    } catch (const ESystemFile& error) {
        return error.what();
    }
    return "read";
}

// The decimal separator in force for one test.
class SeparatorInForce {
  public:
    // The initialiser list runs before the body, so before_ holds the separator that was in force
    // until now. Reading it after SetDecimalSeparator would restore the wrong one.
    explicit SeparatorInForce(char separator) : before_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    // Runs also when an ASSERT returns early or an exception leaves the test, so the next test
    // doesn't inherit this separator.
    ~SeparatorInForce() { SetDecimalSeparator(before_); }

  private:
    char before_;
};

// The counterpart of ReadRefusal for saving: the message of the refusal, or "written" when the
// file was saved.
std::string WriteRefusal(const std::string& path, const TSystemTexts& texts) {
    try {
        WriteSystemFile(path, texts);
    } catch (const ESystemFile& error) {
        return error.what();
    }
    return "written";
}

// Order n, every text different, built from the cell's place.
TSystemTexts Numbered(int n, const std::string& precision) {
    TSystemTexts texts{precision, {}};
    for (int i = 1; i <= n; ++i) {
        texts.Rows.emplace_back();
        // A row is n coefficients and the right-hand side, hence n + 1 texts. With n = 50, j ends
        // at 51, below 100, so i * 100 + j never repeats: row 2, column 3 gives "203,3". The comma
        // is fixed, so the case that uses this needs the comma as its separator.
        for (int j = 1; j <= n + 1; ++j)
            texts.Rows.back().push_back(std::to_string(i * 100 + j) + "," + std::to_string(j));
    }
    return texts;
}

// One system to save and open again. The name becomes part of the test's name, so it may hold only
// letters and digits.
struct RoundTrip {
    std::string name;
    TSystemTexts texts;
    char separator;  // the user's decimal separator, which the numbers are written with
};

// Saved as tab-separated text and as CSV, whose field separator follows the decimal separator.
class ASavedSystem : public testing::TestWithParam<std::tuple<RoundTrip, std::string>> {};

TEST_P(ASavedSystem, OpensWithEveryTextByteForByte) {
    const auto& [trip, name] = GetParam();
    // Must come before the first write, and stays in force for the reading and for the second
    // write, so that both files are made under the same separator.
    const SeparatorInForce separator(trip.separator);
    TemporaryFolder folder;
    WriteSystemFile(folder / name, trip.texts);
    const TSystemTexts read = ReadSystemFile(folder / name);
    // Compared as text, not as numbers: "1.E3" or " 1 " must come back as typed, not as an equal
    // value written another way.
    EXPECT_EQ(read.Precision, trip.texts.Precision);
    EXPECT_EQ(read.Rows, trip.texts.Rows);
    // Saving what was opened gives the same file again.
    WriteSystemFile(folder / ("again-" + name), read);
    EXPECT_EQ(Bytes(folder / ("again-" + name)), Bytes(folder / name));
}

// Every system is saved under every file name: nine systems by three names make 27 tests. The
// third name differs from the second only in the case of its extension.
INSTANTIATE_TEST_SUITE_P(
    SystemFile, ASavedSystem,
    testing::Combine(
        testing::Values(
            RoundTrip{"WholeNumbers", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}, ','},
            RoundTrip{
                "FullStopDecimals", {"1e-5", {{"2.5", "-0.25", "1.E3"}, {".5", "4.", "-8"}}}, '.'},
            RoundTrip{
                "CommaDecimals", {"0,0001", {{"2,5", "-0,25", ","}, {"1,5E-3", "4,", "8"}}}, ','},
            // Whatever a paste left in a cell: blanks, quotes, separators, other scripts, a
            // text that looks like the precision line, numbers with the other separator that
            // are no numbers under either.
            RoundTrip{"TextsThatAreNoNumbers",
                      {"  abc ",
                       {{"Точность=5", "\"quoted\"", "a;b,c", "1.2,5"},
                        {" 1 ", "√2 ≈ 1,41", "\"\"\"\"", "1,2.5"},
                        {"1,,2", "", "x", "-"}}},
                      '.'},
            RoundTrip{"PrecisionLikeCellInAnOrderOneRow", {"1", {{"Точность=5", ""}}}, ','},
            RoundTrip{"EmptyCellsAndPrecision", {"", {{"", "1", ""}, {"", "", ""}}}, ','},
            RoundTrip{"OrderOne", {"0,5", {{"7", "14"}}}, ','},
            RoundTrip{"OrderOneAllEmpty", {"", {{"", ""}}}, '.'},
            RoundTrip{"OrderFifty", Numbered(50, "1E-10"), ','}),
        testing::Values("system.tsv", "system.csv", "system.CSV")),
    [](const testing::TestParamInfo<std::tuple<RoundTrip, std::string>>& info) {
        // Test names may not hold a full stop, so the one at index 6 is cut out: "system.csv"
        // gives "WholeNumbers_systemcsv". A new file name here needs exactly six characters before
        // its full stop. The case of the extension is kept, which keeps the names for csv and CSV
        // apart.
        const std::string& name = std::get<1>(info.param);
        return std::get<0>(info.param).name + "_" + name.substr(0, 6) + name.substr(7);
    });

// A system and the exact bytes its CSV file must have, line ends and quotes included.
struct Csv {
    std::string name;
    char separator;  // the user's decimal separator
    TSystemTexts texts;
    std::string content;
};

class ACsvName : public testing::TestWithParam<Csv> {};

// Where the decimal separator is the comma, the fields are separated by the semicolon, and every
// field a spreadsheet could split at a comma is quoted, the precision line always.
TEST_P(ACsvName, GetsTheFieldSeparatorTheUsersSpreadsheetReads) {
    const SeparatorInForce separator(GetParam().separator);
    TemporaryFolder folder;
    WriteSystemFile(folder / "s.csv", GetParam().texts);
    EXPECT_EQ(Bytes(folder / "s.csv"), GetParam().content);
}

// With the comma, 2 and 1E-3 stay bare, while "4,5" is quoted although the semicolon is the
// separator; the precision line is quoted even for 1E-3, which has no comma. With the full stop,
// the precision line and 2.5 go out bare. In both, a text with a quote is quoted and its quotes
// doubled, and an empty last text leaves the line ending in a separator.
INSTANTIATE_TEST_SUITE_P(
    SystemFile, ACsvName,
    testing::Values(Csv{"DecimalComma",
                        ',',
                        {"0,001", {{"4,5", "1,25", "-0,5"}, {"2", "-3,75", "1E-3"}}},
                        "\"Точность=0,001\"\n\"4,5\";\"1,25\";\"-0,5\"\n2;\"-3,75\";1E-3\n"},
                    Csv{"DecimalCommaTexts",
                        ',',
                        {"1E-3", {{"a;b", "a,b", "say \"hi\""}, {"0", "4", ""}}},
                        "\"Точность=1E-3\"\n\"a;b\";\"a,b\";\"say \"\"hi\"\"\"\n0;4;\n"},
                    Csv{"DecimalFullStop",
                        '.',
                        {"0.001", {{"2.5", "a;b", "say \"hi\""}, {"0", "-4.75", ""}}},
                        "Точность=0.001\n2.5,\"a;b\",\"say \"\"hi\"\"\"\n0,-4.75,\n"}),
    CaseName<Csv>);

// The cells LibreOffice Calc makes of a CSV file under the import settings it is installed with:
// the tab, the comma and the semicolon all separate fields, and a field that starts with a double
// quote runs to the closing one, "" inside standing for one quote.
Rows CalcCells(const std::string& content) {
    Rows rows;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        // A row starts with one empty cell, so there is a cell to add to and an empty line still
        // counts as a row of one cell. The quoted state starts anew with the line, so a quoted
        // field doesn't run across lines here.
        rows.emplace_back(1);
        bool quoted = false;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            // Taken anew for each character: the separator branch adds a cell, which may move the
            // row's strings and leave an older reference dangling.
            std::string& cell = rows.back().back();
            // The doubled quote is tested before the closing one, otherwise the first of the pair
            // would end the field. For "4,5";2 the first quote opens the field, the comma is taken
            // as text, the next quote closes it and the semicolon starts the cell that receives 2.
            if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                cell += '"';
                ++k;
            } else if (c == '"' && (quoted || cell.empty())) {
                // Reached by an opening quote only while the cell is still empty. A quote further
                // on in an unquoted field falls through to the last branch and stays as text.
                quoted = !quoted;
            } else if (!quoted && (c == '\t' || c == ',' || c == ';')) {
                rows.back().emplace_back();
            } else {
                cell += c;
            }
        }
    }
    return rows;
}

class ASpreadsheetOpeningTheProgramsCsv : public testing::TestWithParam<char> {};

// Calc splits at all three separators, whichever the file uses: every number of the system must
// still come to a cell of its own, whole, and the precision line to one cell.
TEST_P(ASpreadsheetOpeningTheProgramsCsv, GetsEveryNumberWholeInItsCell) {
    const char decimal = GetParam();
    const SeparatorInForce separator(decimal);
    // Writes a number with the separator under test: with the comma, "-3.75E-3" becomes
    // "-3,75E-3". Texts without a full stop needn't pass through it.
    const auto number = [&](std::string text) {
        for (char& c : text)
            if (c == '.') c = decimal;
        return text;
    };
    // Order three, with a decimal separator at the start, in the middle and at the end of a
    // number, and with exponents, since each form could be split in its own way.
    const TSystemTexts texts{number("0.001"),
                             {{number("4.5"), number("1.25"), number("-0.5"), "7"},
                              {"-2", number("-3.75E-3"), number("1.5e+2"), number(".5")},
                              {number("2."), "0", number("10.125"), number("-1.0")}}};
    TemporaryFolder folder;
    WriteSystemFile(folder / "s.csv", texts);
    // The precision line must arrive as a row of one cell. Were it written bare with 0,001,
    // CalcCells would split it at the comma into two cells and the comparison would fail.
    Rows expected{{PrecisionPrefix + texts.Precision}};
    expected.insert(expected.end(), texts.Rows.begin(), texts.Rows.end());
    EXPECT_EQ(CalcCells(Bytes(folder / "s.csv")), expected);
}

INSTANTIATE_TEST_SUITE_P(SystemFile, ASpreadsheetOpeningTheProgramsCsv, testing::Values(',', '.'),
                         [](const testing::TestParamInfo<char>& info) {
                             // The parameter is a punctuation mark, which a test name can't hold,
                             // so a word stands for it.
                             return std::string(info.param == ',' ? "DecimalComma"
                                                                  : "DecimalFullStop");
                         });

// The empty text leaves its line starting with a tab, and "4,5" is not quoted, as the tab file
// needs no quotes around a comma.
TEST(SystemFile, IsOneEquationALineAfterThePrecisionLine) {
    TemporaryFolder folder;
    WriteSystemFile(folder / "s.tsv", {"0,001", {{"2", "3", "8"}, {"", "4,5", "x"}}});
    EXPECT_EQ(Bytes(folder / "s.tsv"), "Точность=0,001\n2\t3\t8\n\t4,5\tx\n");
}

// The bytes of a file and the reason expected for refusing it, without the part of the message
// that names the file.
struct Refusal {
    std::string name;
    std::string content;
    std::string reason;
};

class AFileThatHoldsNoSystem : public testing::TestWithParam<Refusal> {};

TEST_P(AFileThatHoldsNoSystem, IsRefusedSayingWhatAndWhere) {
    TemporaryFolder folder;
    // The file is named .tsv for all cases, also those whose fields are split by semicolons or
    // commas, so the separator has to be found in the content.
    const std::string path = folder / "bad.tsv";
    Put(path, GetParam().content);
    // The message is the file's name in a first sentence, a carriage return, then the reason. The
    // comparison is of the whole message, so a change of wording or of a line number shows here.
    EXPECT_EQ(ReadRefusal(path), "Не удалось открыть файл «" + path + "».\r" + GetParam().reason);
}

std::string Lines(int count, const std::string& line) {
    std::string content;
    for (int k = 0; k < count; ++k) content += line + "\n";
    return content;
}

std::string FiftyOneEquations() {
    std::string row;
    for (int j = 0; j < 51; ++j) row += "1\t";
    return "Точность=1\n" + Lines(51, row + "1");
}

// The order is the number of equations, and a row must hold one value more: two rows of four
// values are refused although they agree with each other. Line numbers count the precision line.
// Empty fields at the end of a row don't count, but in "2, 3, 8, empty, x" the last text makes it
// five values. The NulByte content is given its length, 7, because a string built from the literal
// alone would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    SystemFile, AFileThatHoldsNoSystem,
    testing::Values(
        Refusal{"RaggedRow", "Точность=1\n1\t2\t3\n4\t5\n",
                "Строка 3: число значений 2, а при порядке системы 2 их должно быть 3: "
                "коэффициенты и правая часть."},
        Refusal{"EqualRowsOfTheWrongWidth", "1\t2\t3\t4\n5\t6\t7\t8\n",
                "Строка 1: число значений 4, а при порядке системы 2 их должно быть 3: "
                "коэффициенты и правая часть."},
        Refusal{"OrderFiftyOne", FiftyOneEquations(),
                "Строка 52: уравнение номер 51, а порядок матрицы не может быть больше 50."},
        // A spreadsheet's export in an encoding without Cyrillic: Windows-1251, and Latin-1,
        // which writes a question mark for each letter it cannot encode.
        Refusal{"Windows1251", "\"\xD2\xEE\xF7\xED\xEE\xF1\xF2\xFC=0,001\",,\n\"4,5\",2\n",
                "Строка 1: файл не является текстом в кодировке UTF-8."},
        Refusal{"Latin1",
                "\"????????"
                "=0,001\",,\n\"4,5\",\"1,25\",\"-0,5\"\n2,\"-3,75\",1\n",
                "Строка 1: вместо слова «Точность» стоят знаки «????????»: файл сохранён не в "
                "кодировке UTF-8, и русские буквы в нём потеряны. Сохраните его в кодировке "
                "UTF-8."},
        Refusal{"BinaryJunk", std::string("Точность=1\n1\t2\n\x89PNG\r\n\x1A\n\0\0\0", 29),
                "Строка 3: файл не является текстом в кодировке UTF-8."},
        Refusal{"NulByte", std::string("1\t2\n3\t\0\n", 7),
                "Строка 2: символ с кодом 0, а в тексте системы его нет."},
        Refusal{"DuplicatedPrecisionLine", "Точность=1\nТочность=2\n2\t8\n",
                "Строка 2: строка «Точность=» может быть только первой в файле."},
        Refusal{"PaddedDuplicatedPrecisionLine", "Точность=1;;\n2;3;8\n\"Точность=1\";;\n0;4;8\n",
                "Строка 3: строка «Точность=» может быть только первой в файле."},
        Refusal{"TextBeyondTheEmptyFields", "2\t3\t8\t\tx\n0\t4\t8\n",
                "Строка 1: число значений 5, а при порядке системы 2 их должно быть 3: "
                "коэффициенты и правая часть."},
        Refusal{"Empty", "", "В файле нет ни одного уравнения."},
        Refusal{"PrecisionOnly", "Точность=0,1\n\n\n", "В файле нет ни одного уравнения."},
        Refusal{"ValuesAfterThePrecision", "Точность=0,1\t5\n1\t2\n",
                "Строка 1: после точности в строке не должно быть других значений."},
        Refusal{"ValuesAfterThePrecisionInItsOwnField", "Точность=;0,1;5\n1;2\n",
                "Строка 1: после точности в строке не должно быть других значений."},
        Refusal{"UnclosedQuote", "\"1;2\";\"3\n", "Строка 1: не закрыта кавычка."},
        Refusal{"TextAfterTheClosingQuote", "\"1\"x;2\n",
                "Строка 1: после закрывающей кавычки должен стоять разделитель."}),
    CaseName<Refusal>);

TEST(SystemFile, AMissingFileOrAFolderIsRefusedWithTheReason) {
    TemporaryFolder folder;
    EXPECT_EQ(ReadRefusal(folder / "none.tsv"), "Не удалось открыть файл «" + folder / "none.tsv" +
                                                    "».\rТакого файла или папки нет.");
    EXPECT_EQ(ReadRefusal(folder.Path().string()),
              "Не удалось открыть файл «" + folder.Path().string() + "».\rЭто папка, а не файл.");
}

TEST(SystemFile, AFileOverTheSizeLimitIsRefusedUnread) {
    TemporaryFolder folder;
    const std::string path = folder / "big.tsv";
    // The comma expression creates the empty file first, as resize_file needs one that exists.
    // Growing it to one byte over 16 MiB spares writing the content.
    std::filesystem::resize_file((Put(path, ""), path), 16 * 1024 * 1024 + 1);
    EXPECT_EQ(ReadRefusal(path),
              "Не удалось открыть файл «" + path + "».\rФайл слишком велик для системы уравнений.");
}

// The window opens regular files only, at once, whether a writer ever comes or not.
TEST(SystemFile, AFifoASocketAndADeviceAreRefusedWithoutWaiting) {
    TemporaryFolder folder;
    const std::string fifo = folder / "fifo.tsv";
    // No writer ever opens this pipe, so a reader that opened it in the ordinary blocking way
    // would wait here for good and hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder / "socket.tsv";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminating zero. The address was zeroed when it was declared and the last byte
    // is left out of the copy, so the path ends in a zero.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // It is bind that creates the socket's file in the folder; nothing needs to listen or connect
    // for the reading to meet it.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string opened = "Не удалось открыть файл «";
    EXPECT_EQ(ReadRefusal(fifo), opened + fifo + "».\rЭто именованный канал, а не обычный файл.");
    EXPECT_EQ(ReadRefusal(socketPath), opened + socketPath + "».\rЭто сокет, а не обычный файл.");
    EXPECT_EQ(ReadRefusal("/dev/null"), opened + "/dev/null».\rЭто устройство, а не обычный файл.");
    ::close(listening);
}

// A script means the pipe it names, and waits for its writer.
TEST(SystemFile, AScriptReadsAPipe) {
    TemporaryFolder folder;
    const std::string fifo = folder / "fifo.tsv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits until it is opened for reading, so the writer needs a
    // thread of its own: on the test's thread, Put would never return and the reading would never
    // start.
    std::thread writer([&] { Put(fifo, "Точность=0,1\n3\t1\n"); });
    const TSystemTexts read = ReadSystemFileOrPipe(fifo);
    writer.join();
    EXPECT_EQ(read.Rows, (Rows{{"3", "1"}}));
}

// The content of a file as another program might save it, and the texts it must give. The
// precision is the empty text where the content has no precision line.
struct Spreadsheet {
    std::string name;
    std::string content;
    TSystemTexts texts;
};

class ASpreadsheetsFile : public testing::TestWithParam<Spreadsheet> {};

TEST_P(ASpreadsheetsFile, OpensWithItsSeparatorFoundFromTheFile) {
    // ParseSystem gets the bytes alone, with no file name, so no extension can hint at the
    // separator.
    const TSystemTexts texts = ParseSystem(GetParam().content);
    EXPECT_EQ(texts.Precision, GetParam().texts.Precision);
    EXPECT_EQ(texts.Rows, GetParam().texts.Rows);
}

// Under semicolons and commas, quotes around a field are taken off and doubled ones become one.
// Under tabs they belong to the text, so "8" keeps its quotes, yet the precision line loses them
// even there. Separators that only pad a line, and rows made of nothing else at the end, are
// dropped. The byte order mark in the last case doesn't reach the first cell. Numbers stay as
// spelled: 1,00E-03 is not shortened to 1E-3.
INSTANTIATE_TEST_SUITE_P(
    SystemFile, ASpreadsheetsFile,
    testing::Values(Spreadsheet{"SemicolonsWithCommaDecimals",
                                "Точность=0,001;;\r\n2,5;3;8\r\n0;4;-1,5\r\n",
                                {"0,001", {{"2,5", "3", "8"}, {"0", "4", "-1,5"}}}},
                    Spreadsheet{"CommasWithQuotedCommaDecimals",
                                "\"Точность=0,001\",,\n\"2,5\",3,8\n0,4,\"say \"\"hi\"\"\"\n",
                                {"0,001", {{"2,5", "3", "8"}, {"0", "4", "say \"hi\""}}}},
                    Spreadsheet{"CommasWithFullStops", "2.5,1\n", {"", {{"2.5", "1"}}}},
                    Spreadsheet{"QuotesInsideAFieldStay", "a\"b;1\n", {"", {{"a\"b", "1"}}}},
                    Spreadsheet{"EmptyFieldsAfterEveryRow",
                                "Точность=0,001\t\t\t\n2\t3\t8\t\n0\t4\t8\t\t\n",
                                {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}},
                    Spreadsheet{"RowsOfSeparatorsAtTheEnd",
                                "2;3;8\n0;4;8\n;;\n\n;;\n\n",
                                {"", {{"2", "3", "8"}, {"0", "4", "8"}}}},
                    Spreadsheet{"QuotedPrecisionLineWithTabs",
                                "\"Точность=0,001\"\t\t\n2\t3\t8\n0\t4\t\"8\"\n",
                                {"0,001", {{"2", "3", "8"}, {"0", "4", "\"8\""}}}},
                    Spreadsheet{"QuotedPrecisionLineWithSemicolons",
                                "\"Точность=\"\"0,1\"\"\";\n1;2\n",
                                {"\"0,1\"", {{"1", "2"}}}},
                    // As Calc saves a file whose precision it was given in a cell of its own.
                    Spreadsheet{"PrecisionInTheFieldAfterItsWord",
                                "Точность=;0,001;\n2,5;3;8\n0;4;-1,5\n",
                                {"0,001", {{"2,5", "3", "8"}, {"0", "4", "-1,5"}}}},
                    Spreadsheet{"PrecisionInTheFieldAfterItsWordWithTabs",
                                "Точность=\t1,5\t\n2\t3\t8\n0\t4\t8\n",
                                {"1,5", {{"2", "3", "8"}, {"0", "4", "8"}}}},
                    Spreadsheet{"QuotedPrecisionInTheFieldAfterItsWord",
                                "\"Точность=\",\"1e-3\",\n2,\"3\",8\n0,4,\"8\"\n",
                                {"1e-3", {{"2", "3", "8"}, {"0", "4", "8"}}}},
                    // The program's CSV under comma decimals as Calc saves it again by default:
                    // commas between fields, numbers as shown.
                    Spreadsheet{"CalcsExportOfTheProgramsCsv",
                                "\"Точность=0,001\",,\n\"4,5\",\"1,25\",\"-0,5\"\n2,\"-3,75\","
                                "\"1,00E-03\"\n",
                                {"0,001", {{"4,5", "1,25", "-0,5"}, {"2", "-3,75", "1,00E-03"}}}},
                    Spreadsheet{"TabsTakeQuotesAsText",
                                "\xEF\xBB\xBF\"1\"\t\"2;3\"\n",
                                {"", {{"\"1\"", "\"2;3\""}}}}),
    CaseName<Spreadsheet>);

// What a function returns, run in a child whose address space may grow by `room` bytes only.
std::string InLittleMemory(std::size_t room, const std::function<std::string()>& run) {
    // The result comes back through a pipe, as the child's memory is its own after fork. The limit
    // is set in a child because it would otherwise stay on the test program for the tests that
    // follow.
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string result;
        // The first number in statm is the size of the address space in pages. RLIMIT_AS counts
        // all that is already mapped, so the limit has to be that size plus the room. With
        // 4096-byte pages, 10000 pages and 64 MiB of room give 40960000 + 67108864 bytes.
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * ::sysconf(_SC_PAGESIZE) + room;
        const rlimit memory{limit, limit};
        try {
            result = ::setrlimit(RLIMIT_AS, &memory) == 0 ? run() : "no limit";
        } catch (const std::bad_alloc&) {
            // Running out of memory becomes an ordinary result, which then differs from the
            // expected text and shows in the failure message.
            result = "out of memory";
        }
        // _exit ends the child here, without running exit handlers or flushing the buffers copied
        // from the parent. Returning instead would let the child go on with the remaining tests as
        // a second copy of the program.
        const bool sent = ::write(pipe[1], result.data(), result.size()) == ssize_t(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string result;
    char buffer[4096];
    // read gives 0 only when every write end is closed: the parent's own, just above, and the
    // child's, at its exit. Without the parent's close this loop would never end.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, got);
    ::close(pipe[0]);
    // The child is waited for after the pipe is drained, since a child blocked on a full pipe
    // would never exit. If it dies before writing, the result is empty, which no case expects.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

// Files near the size limit that once took seconds and half a gigabyte, a string made for every
// line and field: refused or read with strings only for the fields of the system, in the memory
// of the file and a little more.
TEST(SystemFile, AFileNearTheSizeLimitIsReadInProportionToItsSystem) {
    // One byte below 16 MiB, so the size check lets these files through and the reading itself is
    // put to the test.
    constexpr std::size_t Large = 16 * 1024 * 1024 - 1;
    const std::string noEquations = "В файле нет ни одного уравнения.";
    // Keeps the reason and drops the sentence with the path. Where there is no carriage return,
    // rfind gives npos, npos + 1 wraps to 0 and the whole text is kept.
    const auto lastLine = [](const std::string& text) { return text.substr(text.rfind('\r') + 1); };
    struct Case {
        std::string name;
        std::function<void(std::ofstream&)> write;
        std::string read;
    };
    const std::vector<Case> cases{
        {"OneLineOfTabs", [](std::ofstream& file) { file << std::string(Large, '\t'); },
         noEquations},
        {"SemicolonsOnly", [](std::ofstream& file) { file << std::string(Large, ';'); },
         noEquations},
        {"OneRowOfManyFields",
         [](std::ofstream& file) {
             // Large is odd, so Large / 2 = 8388607 pairs of two bytes and the last "1" make
             // exactly Large bytes, holding 8388608 values. That is the count the message must
             // name.
             for (std::size_t k = 0; k < Large / 2; ++k) file << "1\t";
             file << "1";
         },
         "Строка 1: число значений " + std::to_string(Large / 2 + 1) +
             ", а при порядке системы 1 их должно быть 2: коэффициенты и правая часть."},
        {"OneEquationThenNewlines",
         [](std::ofstream& file) { file << "3\t1" << std::string(Large - 4, '\n'); }, "3|1"}};
    TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder / (c.name + ".tsv");
        {
            // The block closes the file before the child is started, so the content is flushed to
            // disk and the reading sees all of it. The writing happens in the parent, outside the
            // memory limit.
            std::ofstream file(path, std::ios::binary);
            c.write(file);
        }
        // The room is 64 MiB, about four times the file. A string object for each of the millions
        // of fields or lines would not fit in it.
        EXPECT_EQ(InLittleMemory(64 * 1024 * 1024,
                                 [&] {
                                     try {
                                         const TSystemTexts texts = ReadSystemFile(path);
                                         // The first two texts stand for the system, which has
                                         // order one in the only case that is read: "3|1".
                                         return texts.Rows[0][0] + "|" + texts.Rows[0][1];
                                     } catch (const ESystemFile& error) {
                                         return lastLine(error.what());
                                     }
                                 }),
                  c.read)
            << c.name;
    }
}

// A system with one text that can't be saved, and the words the message must use for the place of
// that text.
struct Unwritable {
    std::string name;
    TSystemTexts texts;
    std::string reason;
};

class ATextThatNoFileHolds : public testing::TestWithParam<Unwritable> {};

TEST_P(ATextThatNoFileHolds, RefusesTheSystemNamingItsCell) {
    TemporaryFolder folder;
    const std::string path = folder / "s.tsv";
    EXPECT_EQ(WriteRefusal(path, GetParam().texts),
              "Не удалось сохранить файл «" + path + "».\r" + GetParam().reason +
                  " содержит табуляцию, перевод строки или символ с кодом 0: такой текст в файл "
                  "системы записать нельзя.");
    // The folder must be empty, so the refusal leaves neither the file itself nor a temporary one
    // beside it.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// Places are counted from 1 and named as in the window's matrices: the first text of the second
// row is A[2, 1]. The last text of a row is the right-hand side and has a row number only, B[2].
// The text with a zero byte is built with its length, 2, or it would end before that byte.
INSTANTIATE_TEST_SUITE_P(SystemFile, ATextThatNoFileHolds,
                         testing::Values(Unwritable{"TabInACoefficient",
                                                    {"1", {{"1", "2", "3"}, {"4\t", "5", "6"}}},
                                                    "Текст ячейки A[2, 1]"},
                                         Unwritable{"LineBreakInARightHandSide",
                                                    {"1", {{"1", "2", "3"}, {"4", "5", "6\n"}}},
                                                    "Текст ячейки B[2]"},
                                         Unwritable{"CarriageReturnInThePrecision",
                                                    {"0,1\r", {{"1", "2"}}},
                                                    "Текст поля «Точность»"},
                                         Unwritable{"NulInACoefficient",
                                                    {"1", {{std::string("1\0", 2), "2"}}},
                                                    "Текст ячейки A[1, 1]"}),
                         CaseName<Unwritable>);

TEST(SystemFile, ReplacesAFileKeepingItsPermissions) {
    TemporaryFolder folder;
    const std::string path = folder / "s.tsv";
    Put(path, "old");
    // Read and write for the owner, read for the group: 0640. A file created anew under the common
    // umask 022 would get 0644, so a replacement that didn't carry the permissions over would show
    // there.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteSystemFile(path, {"1", {{"1", "2"}}});
    EXPECT_EQ(Bytes(path), "Точность=1\n1\t2\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
