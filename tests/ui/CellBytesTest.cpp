// Whatever road a text takes into a cell, the cell keeps exactly its bytes, and opening the cell's
// editor and leaving it with Escape changes none of them.
#include <gtest/gtest.h>

#include <QClipboard>
#include <string>

#include "tests/support/DialogRecorder.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/ui/GridFixture.hpp"

namespace {

struct Piece {
    const char* name;
    QString text;
    std::string bytes;  // as UTF-8, what the cell must hold
};

class CellBytes : public GridTest, public testing::WithParamInterface<Piece> {
  protected:
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        Press(Qt::Key_Insert, Qt::ShiftModifier);
    }
    void OpenAndEscape() {
        Press(Qt::Key_F2);
        ASSERT_TRUE(grid_.EditorMode());
        Press(Qt::Key_Escape);
        ASSERT_FALSE(grid_.EditorMode());
    }

    DialogRecorder dialogs_;
};

TEST_P(CellBytes, AreKeptOnEveryRoadInAndThroughTheEditor) {
    const Piece& piece = GetParam();
    const struct {
        const char* name;
        std::function<void()> paste;
    } roads[] = {
        {"block", [&] { Paste(piece.text + QStringLiteral("\t1\n")); }},
        {"single value, no editor", [&] { Paste(piece.text); }},
        {"into an open editor",
         [&] {
             Press(Qt::Key_F2);
             Paste(piece.text);
             Press(Qt::Key_Tab);  // on to the next cell, still editing
             Press(Qt::Key_Escape);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        grid_.SetCells(1, 1, "");
        grid_.SetCells(2, 1, "");
        Click(1, 1);
        road.paste();
        EXPECT_EQ(grid_.Cells(1, 1), piece.bytes);
        Click(1, 1);
        OpenAndEscape();
        EXPECT_EQ(grid_.Cells(1, 1), piece.bytes);
    }
    // Written by the program, the bytes survive an editor opened and left too.
    grid_.SetCells(1, 1, piece.bytes);
    Click(1, 1);
    OpenAndEscape();
    EXPECT_EQ(grid_.Cells(1, 1), piece.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, CellBytes,
    testing::Values(
        Piece{"ByteOrderMark", QStringLiteral(u"\uFEFF2"),
              "\xEF\xBB\xBF"
              "2"},
        Piece{"NoBreakSpace", QStringLiteral(u"6\u00A0666,67"),
              "6\xC2\xA0"
              "666,67"},
        Piece{"UnicodeMinus", QStringLiteral(u"\u22122"),
              "\xE2\x88\x92"
              "2"},
        Piece{"Nul", QString(QChar(0)) + QStringLiteral("2"),
              std::string("\0"
                          "2",
                          2)},
        // Qt's text can hold half a surrogate pair, UTF-8 cannot: Qt writes a question mark.
        Piece{"LoneSurrogate", QString(QChar(0xD800)) + QStringLiteral("2"), "?2"}),
    CaseName<Piece>);

}  // namespace
