// A table of texts as spreadsheets take it from the clipboard.
#include <gtest/gtest.h>

#include <QMimeData>

#include "platform/DecimalSeparator.hpp"
#include "ui/ClipboardTable.hpp"

namespace {

TEST(ClipboardTable, GivesTabSeparatedLinesAndAnHtmlTableWithNeutralValues) {
    SetDecimalSeparator(',');
    const auto data = TableMimeData({{"1,5", "-2E3", ""}, {"281.25", "a<b&c", "0,1"}});
    EXPECT_EQ(data->text(), "1,5\t-2E3\t\n281.25\ta<b&c\t0,1");
    const QString html = data->html();
    EXPECT_EQ(html.count("<tr>"), 2);
    EXPECT_EQ(html.count("<td"), 6);
    EXPECT_TRUE(html.contains(R"(<td sdval="1.5" sdnum="1033;0;General">1,5</td>)"))
        << html.toStdString();
    EXPECT_TRUE(html.contains(R"(<td sdval="-2000" sdnum="1033;0;General">-2E3</td>)"));
    EXPECT_TRUE(html.contains(R"(<td sdval="0.1" sdnum="1033;0;General">0,1</td>)"));
    // Not numbers here: the text goes as it is, escaped, with no value.
    EXPECT_TRUE(html.contains("<td>281.25</td>"));
    EXPECT_TRUE(html.contains("<td>a&lt;b&amp;c</td>"));
    EXPECT_TRUE(html.contains("<td></td>"));
}

}  // namespace
