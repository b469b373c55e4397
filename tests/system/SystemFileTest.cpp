#include "system/SystemFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string ReadRefusal(const std::string& path) {
    try {
        ReadSystemFile(path);
    } catch (const ESystemFile& error) {
        return error.what();
    }
    return "read";
}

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
        for (int j = 1; j <= n + 1; ++j)
            texts.Rows.back().push_back(std::to_string(i * 100 + j) + "," + std::to_string(j));
    }
    return texts;
}

struct RoundTrip {
    std::string name;
    TSystemTexts texts;
};

class ASavedSystem : public testing::TestWithParam<RoundTrip> {};

TEST_P(ASavedSystem, OpensWithEveryTextByteForByte) {
    const TSystemTexts& texts = GetParam().texts;
    TemporaryFolder folder;
    WriteSystemFile(folder / "system.tsv", texts);
    const TSystemTexts read = ReadSystemFile(folder / "system.tsv");
    EXPECT_EQ(read.Precision, texts.Precision);
    EXPECT_EQ(read.Rows, texts.Rows);
    // Saving what was opened gives the same file again.
    WriteSystemFile(folder / "again.tsv", read);
    EXPECT_EQ(Bytes(folder / "again.tsv"), Bytes(folder / "system.tsv"));
}

INSTANTIATE_TEST_SUITE_P(
    SystemFile, ASavedSystem,
    testing::Values(
        RoundTrip{"WholeNumbers", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}},
        RoundTrip{"FullStopDecimals", {"1e-5", {{"2.5", "-0.25", "1.E3"}, {".5", "4.", "-8"}}}},
        RoundTrip{"CommaDecimals", {"0,0001", {{"2,5", "-0,25", ","}, {"1,5E-3", "4,", "8"}}}},
        // Whatever a paste left in a cell: blanks, quotes, separators, other scripts, a text
        // that looks like the precision line.
        RoundTrip{
            "TextsThatAreNoNumbers",
            {"  abc ", {{"Точность=5", "\"quoted\"", "a;b,c"}, {" 1 ", "√2 ≈ 1,41", "\"\"\"\""}}}},
        RoundTrip{"EmptyCellsAndPrecision", {"", {{"", "1", ""}, {"", "", ""}}}},
        RoundTrip{"OrderOne", {"0,5", {{"7", "14"}}}},
        RoundTrip{"OrderOneAllEmpty", {"", {{"", ""}}}},
        RoundTrip{"OrderFifty", Numbered(50, "1E-10")}),
    CaseName<RoundTrip>);

TEST(SystemFile, IsOneEquationALineAfterThePrecisionLine) {
    TemporaryFolder folder;
    WriteSystemFile(folder / "s.tsv", {"0,001", {{"2", "3", "8"}, {"", "4,5", "x"}}});
    EXPECT_EQ(Bytes(folder / "s.tsv"), "Точность=0,001\n2\t3\t8\n\t4,5\tx\n");
}

struct Refusal {
    std::string name;
    std::string content;
    std::string reason;
};

class AFileThatHoldsNoSystem : public testing::TestWithParam<Refusal> {};

TEST_P(AFileThatHoldsNoSystem, IsRefusedSayingWhatAndWhere) {
    TemporaryFolder folder;
    const std::string path = folder / "bad.tsv";
    Put(path, GetParam().content);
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
        Refusal{"BinaryJunk", std::string("Точность=1\n1\t2\n\x89PNG\r\n\x1A\n\0\0\0", 29),
                "Строка 3: файл не является текстом в кодировке UTF-8."},
        Refusal{"NulByte", std::string("1\t\0\n", 4),
                "Строка 1: файл не является текстом в кодировке UTF-8."},
        Refusal{"Empty", "", "В файле нет ни одного уравнения."},
        Refusal{"PrecisionOnly", "Точность=0,1\n\n\n", "В файле нет ни одного уравнения."},
        Refusal{"ValuesAfterThePrecision", "Точность=0,1\t5\n1\t2\n",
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

struct Spreadsheet {
    std::string name;
    std::string content;
    TSystemTexts texts;
};

class ASpreadsheetsFile : public testing::TestWithParam<Spreadsheet> {};

TEST_P(ASpreadsheetsFile, OpensWithItsSeparatorFoundFromTheFile) {
    const TSystemTexts texts = ParseSystem(GetParam().content);
    EXPECT_EQ(texts.Precision, GetParam().texts.Precision);
    EXPECT_EQ(texts.Rows, GetParam().texts.Rows);
}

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
                    Spreadsheet{"TabsTakeQuotesAsText",
                                "\xEF\xBB\xBF\"1\"\t\"2;3\"\n",
                                {"", {{"\"1\"", "\"2;3\""}}}}),
    CaseName<Spreadsheet>);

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
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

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
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteSystemFile(path, {"1", {{"1", "2"}}});
    EXPECT_EQ(Bytes(path), "Точность=1\n1\t2\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
