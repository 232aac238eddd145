#include "spreadsheet/OvSpreadsheetHtmlTables.h"

#include <gtest/gtest.h>

namespace SpreadsheetHtmlTest {

struct TableCase
{
    const char *name;
    const char *html;
    int rows;
    int columns;
    bool tooLarge;
    const char *reduced; // the table's HTML between <table> and </table>
};

const TableCase tableCases[] = {
    {"plain", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>", 2, 2, false,
     "<tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>"},
    {"merged block with an empty row under it",
     "<table><tr><td colspan=2 rowspan=2 height=\"40\"><font color=\"#000000\">r1c1</font></td></tr><tr></tr>"
     "<tr><td>x</td><td>y</td></tr></table>",
     3, 2, false, "<tr><td rowspan=\"2\" colspan=\"2\">r1c1</td></tr><tr></tr><tr><td>x</td><td>y</td></tr>"},
    {"a span from above pushes the next row's cells right",
     "<table><tr><td rowspan='2'>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>", 2, 3, false,
     "<tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>"},
    {"texts lose styles, keep entities and lines",
     "<table><tr><td><b style='x'>&lt;b&gt;&amp;amp; &#20013;&#x6587;</b></td><td><br></td><td>one<br>two</td>"
     "</tr></table>",
     1, 3, false, "<tr><td>&lt;b&gt;&amp;amp; 中文</td><td></td><td>one<br>two</td></tr>"},
    {"scripts, styles and comments are dropped",
     "<table><tr><td><script>alert(1)</script><style>td{}</style><!-- <td>no</td> -->t</td></tr></table>", 1, 1,
     false, "<tr><td>t</td></tr>"},
    {"a nested table is text of its cell", "<table><tr><td>a<table><tr><td>in</td></tr></table></td></tr></table>",
     1, 1, false, "<tr><td>ain</td></tr>"},
    {"white space stays one space across tags", "<table><tr><td> a <b> b </b> <i>c</i></td></tr></table>", 1, 1,
     false, "<tr><td>a b c</td></tr>"},
    {"cells without a row start one", "<table><td>a</td><td>b</td></table>", 1, 2, false, "<tr><td>a</td><td>b</td></tr>"},
    {"50 x 40 is within the limit", nullptr, 50, 40, false, nullptr},
    {"51 x 40 is past it", nullptr, 51, 40, true, nullptr},
    {"a huge span stops counting at once", "<table><tr><td colspan=999999999>a</td></tr></table>", 1, 2000,
     false, "<tr><td colspan=\"2000\">a</td></tr>"},
    {"a span past the limit with a second row", "<table><tr><td rowspan=3 colspan=2000>a</td></tr></table>", 3, 2000,
     true, nullptr},
};

QString gridHtml(int rows, int columns)
{
    QString html = QStringLiteral("<table>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c)
            html += QStringLiteral("<td>%1</td>").arg(r * columns + c);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace SpreadsheetHtmlTest

TEST(OvSpreadsheetHtmlTables, EachTableIsReducedToItsTextsAndSpans)
{
    using namespace SpreadsheetHtmlTest;
    for (const TableCase &c : tableCases) {
        const QString html = c.html ? QString::fromUtf8(c.html) : gridHtml(c.rows, c.columns);
        const QVector<OvSpreadsheetTable> tables = OvSpreadsheetHtmlTables::read(html, 2000);
        ASSERT_EQ(tables.size(), 1) << c.name;
        EXPECT_EQ(tables[0].rows, c.rows) << c.name;
        EXPECT_EQ(tables[0].columns, c.columns) << c.name;
        EXPECT_EQ(tables[0].tooLarge, c.tooLarge) << c.name;
        EXPECT_EQ(tables[0].html.isEmpty(), c.tooLarge) << c.name;
        if (c.reduced) {
            EXPECT_EQ(tables[0].html, QStringLiteral("<html><body><table>") + QString::fromUtf8(c.reduced) +
                                          QStringLiteral("</table></body></html>"))
                << c.name;
        }
    }
}

TEST(OvSpreadsheetHtmlTables, SheetsComeInOrderAndTextOutsideTablesIsIgnored)
{
    const QString html = QStringLiteral("<h1>Sheet 1</h1><table><tr><td>one</td></tr></table>x<p>between</p>"
                                        "<table><tr><td>two</td><td>2</td></tr></table><table>");
    const QVector<OvSpreadsheetTable> tables = OvSpreadsheetHtmlTables::read(html, 2000);
    ASSERT_EQ(tables.size(), 3) << "an unclosed table at the end still counts";
    EXPECT_TRUE(tables[0].html.contains(QStringLiteral("<td>one</td>")));
    EXPECT_EQ(tables[1].columns, 2);
    EXPECT_EQ(tables[2].rows, 0);
}

TEST(OvSpreadsheetHtmlTables, EntitiesThatAreNotCharactersStayAsWritten)
{
    const struct
    {
        const char *raw;
        const char *text;
    } cases[] = {
        {"a&nbsp;b", "a\xc2\xa0" "b"}, {"&#0;", "&#0;"}, {"&#xD800;", "&#xD800;"}, {"&#x110000;", "&#x110000;"},
        {"&unknown;", "&unknown;"}, {"&amp", "&amp"}, {"  a \n\t b  ", " a b "}, {"&#128512;", "\xf0\x9f\x98\x80"},
        {"a&#13;&#32; b", "a b"},
    };
    for (const auto &c : cases) {
        const QString raw = QString::fromUtf8(c.raw);
        EXPECT_EQ(OvSpreadsheetHtmlTables::decodeText(QStringRef(&raw)), QString::fromUtf8(c.text)) << c.raw;
    }
}
