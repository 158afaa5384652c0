// The results table's export to word-processor documents, in its pieces:
// rows and blank rows, the pieces a heading is measured by, trimmed
// headings and the narrowing of the annotation column.
#include "WordExportShared.h"
#include "qvTbWd00.h"

#include <gtest/gtest.h>

namespace {

// Runs the calculations behind the table export on plain values, without writing a document. The
// number of rows in the Word table is worked out in advance by WordRowCount, while BlankRowBefore
// decides row by row during filling; the first test adds up the second function's answers and
// demands the same total. The other tests cover how a heading is split for measuring, how headings
// are trimmed together, and how far the annotation column may shrink.
TEST(WordTablePieces, BlankRowsStandBetweenGroupsOfRows)
{
    struct TCase {
        int dataRows;
        bool headings, blankLines;
        int perGroup;
        int wordRows;
    };
    // Blank rows stand between groups and not after the last one: 10 rows by 5 need one blank and
    // give 11, while 11 rows need two and give 13. With no data the heading row alone remains.
    const TCase cases[] = {
        {10, false, true, 5, 11}, {11, false, true, 5, 13}, {5, false, true, 5, 5}, {6, true, true, 5, 8},
        {11, true, false, 5, 12}, {1, true, true, 1, 2},    {3, false, true, 1, 5}, {0, true, true, 5, 1},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(qvTbWd00::WordRowCount(c.dataRows, c.headings, c.blankLines, c.perGroup), c.wordRows)
            << c.dataRows << " rows by " << c.perGroup;
        // The rows filled and the rows left blank are all the rows.
        int rows = c.headings ? 1 : 0;
        // The index counts data rows from 0, and a row with a blank before it takes up two rows of
        // the table.
        for (int i = 0; i < c.dataRows; ++i)
            rows += qvTbWd00::BlankRowBefore(i, c.blankLines, c.perGroup) ? 2 : 1;
        EXPECT_EQ(rows, c.wordRows) << c.dataRows << " rows by " << c.perGroup;
    }
}

TEST(WordTablePieces, HeadingsAreMeasuredByWordsOrByLines)
{
    struct TCase {
        const char *heading;
        QStringList pieces;
    };
    // A break inside the heading makes its lines the pieces; otherwise its words are. Breaks at
    // the start don't count, so "  \r\n  Net  Amount " is split into words.
    const TCase cases[] = {
        {"Net Amount", {QStringLiteral("Net"), QStringLiteral("Amount")}},
        {"Net Amount\r\nin EUR", {QStringLiteral("Net Amount"), QStringLiteral("in EUR")}},
        {"  \r\n  Net  Amount ", {QStringLiteral("Net"), QStringLiteral("Amount")}},
        {"\r\nNet Amount\r\nin EUR", {QStringLiteral("Net Amount"), QStringLiteral("in EUR")}},
        {"", {}},
        {"   ", {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(qvTbWd00::HeadingPieces(QString::fromUtf8(c.heading)), c.pieces) << c.heading;
}

TEST(WordTablePieces, HeadingsAreTrimmedAndStartOnTheFirstLine)
{
    struct TCase {
        const char *name;
        QStringList before, after;
    };
    // A leading break is dropped only if all headings begin with one, and then just one from each,
    // so "\r\n\r\nB" keeps its second. A heading that is empty counts as one that doesn't begin
    // with a break, and the others then keep theirs.
    const TCase cases[] = {
        {"all begin with one empty line",
         {QStringLiteral("\r\nA"), QStringLiteral("\r\n\r\nB"), QStringLiteral("\r\nC  ")},
         {QStringLiteral("A"), QStringLiteral("\r\nB"), QStringLiteral("C")}},
        {"one begins on the first line",
         {QStringLiteral("\r\nA"), QStringLiteral("B\r\n")},
         {QStringLiteral("\r\nA"), QStringLiteral("B")}},
        {"trailing blanks and breaks", {QStringLiteral("Total \r\n ")}, {QStringLiteral("Total")}},
        {"an empty heading", {QStringLiteral("\r\nA"), QString()}, {QStringLiteral("\r\nA"), QString()}},
    };
    for (const TCase &c : cases) {
        TPrintColPropList columns;
        for (int i = 0; i < c.before.size(); ++i) {
            TPrintColPropListItem item;
            item.PrintOrder = i;
            item.Heading = c.before[i];
            columns.Add(std::move(item));
        }
        qvTbWd00::TrimHeadings(columns);
        QStringList after;
        for (int i = 0; i < columns.Count(); ++i)
            after << columns.Items(i)->Heading;
        EXPECT_EQ(after, c.after) << c.name;
    }
}

TEST(WordTablePieces, TheAnnotationColumnGivesUpTheExcessDownToTheLeastWidth)
{
    struct TCase {
        const char *name;
        double width, table, text, least, result;
    };
    // The excess is the table's width less the text width: 500 - 468 = 32, and 200 - 32 = 168. The
    // least width stops the narrowing but doesn't widen a column, so 80 stays 80.
    const TCase cases[] = {
        {"the table fits", 200, 400, 468, 100, 200},
        {"narrowed by the excess", 200, 500, 468, 100, 168},
        {"stopped at the least width", 200, 800, 468, 100, 100},
        {"the other columns alone are wider", 200, 2000, 468, 100, 100},
        {"already narrower than the least width", 80, 800, 468, 100, 80},
    };
    for (const TCase &c : cases)
        EXPECT_DOUBLE_EQ(WordExport::NarrowedWidth(c.width, c.table, c.text, c.least), c.result) << c.name;
}

} // namespace
