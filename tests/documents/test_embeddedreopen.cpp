// A completed embedded series reopened (an operator typed on its rule line
// or its total line, Insert Line on its closing line, its total deleted) and
// closed again: its final total feeds the external total line through a
// permanent link, the container totals it, the focus leaves the line, and a
// save and an open keep it so.
#include "FocusLineFixture.h"

#include "qvCalObj_linkcmd.h"

#include <QTemporaryDir>

namespace {

using Lines_t = std::vector<std::string>;

// What reopens the series of 2 and 3 (5.00 T on line 6, ")" on line 7):
// keys typed on a line, or a command run there.
struct TReopenRoad {
    const char *Name;
    int Line;
    const char *Keys;
    const char *Command;
};
const TReopenRoad Roads[] = {
    {"an operator on its rule line", 5, "+", nullptr},
    {"an operator on its total line", 6, "+", nullptr},
    {"Insert Line on its closing line", 7, "", "InsertLine"},
    {"its total deleted", 6, "", "DeleteLine"},
};

// What closes it again; an entry of 4 makes the embedded total 9.
struct TClose {
    const char *Name;
    const char *Keys;
    bool AddsFour;
};
const TClose Closes[] = {
    {"Enter after an entry", "4\r", true},
    {"= after an entry", "4=", true},
    {"= after an operator", "4+=", true},
    {"Enter on an emptied line", "\b\b\r", false},
};

const struct {
    const char *Name;
    TDataEntryOption Option;
} Modes[] = {
    {"Manual start", TDataEntryOption::ManualStart},     {"Auto start", TDataEntryOption::AutoStart},
    {"Enter key start", TDataEntryOption::EnterKeyStart}, {"Auto embed", TDataEntryOption::AutoEmbed},
    {"Adding machine", TDataEntryOption::AddingMachine},
};

const std::string Rule = "=|==========";

class EmbeddedReopenTest : public TFocusLineTest {
protected:
    std::string LinkId(int line) const
    {
        return Main->Rows().GetLinkId(Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    std::string LinksText(int line) const
    {
        return Main->Grid().Cells(Main->Layout().LinksColumn(), Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    // The embedded total on `total` feeds the external total line two
    // lines below it through one permanent link, and the Links column says so.
    void ExpectLinked(int total, const std::string &when)
    {
        const QString source = QString::fromStdString(LinkId(total));
        const QString destination = QString::fromStdString(LinkId(total + 2));
        EXPECT_EQ(qvCalObj::GetLinkCommandKind(source), u'S') << when << ": " << source.toStdString();
        EXPECT_EQ(qvCalObj::GetLinkCommandKind(destination), u'D') << when << ": " << destination.toStdString();
        EXPECT_TRUE(qvCalObj::IsPermanentLink(source) && qvCalObj::IsPermanentLink(destination)) << when;
        EXPECT_EQ(qvCalObj::GetLinkCommandId(source), qvCalObj::GetLinkCommandId(destination)) << when;
        EXPECT_EQ(LinksText(total), "Used at line  " + std::to_string(total + 2)) << when;
        EXPECT_EQ(LinksText(total + 2), "From line  " + std::to_string(total)) << when;
        for (int line = 1; line < total; ++line)
            EXPECT_EQ(LinkId(line), "") << when << ": line " << line;
    }
};

// 5 plus an embedded series of 2 and 3 plus 1 (11.00 T), in every data
// entry mode, typed or opened from its file; the series reopened by each
// road and closed by each key.
TEST_F(EmbeddedReopenTest, ClosingAReopenedSeriesFeedsItsNewTotalToTheExternalTotalLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("reopened.tlv"));
    const Lines_t unchanged = {" |+5.00", "(|", " |+2.00", " |+3.00", Rule,         "T|5.00",
                               ")|",      " |+5.00", " |+1.00", Rule,     "T|11.00", " |"};
    for (const bool fromFile : {false, true}) {
        for (const TReopenRoad &road : Roads) {
            for (const TClose &close : Closes) {
                for (const auto &mode : Modes) {
                    SCOPED_TRACE(std::string(road.Name) + ", " + close.Name + ", " + mode.Name
                                 + (fromFile ? ", opened from its file" : ""));
                    Doc = NewDocument();
                    Main = &Doc->MainTape();
                    Doc->PageSet().ShowLinks(true);
                    Main->SetDataEntryOption(TDataEntryOption::ManualStart);
                    Keys.Type(*Main, QStringLiteral("5+"));
                    Command(*Main, "InsertNewEmbeddedSeries");
                    Keys.Type(*Main, QStringLiteral("2+3=+1="));
                    ASSERT_EQ(Lines(*Main), unchanged);
                    if (fromFile) {
                        ASSERT_TRUE(Doc->FileIO().SaveToFile(file).Done);
                        Doc = NewDocument(2, QStringLiteral("Untitled(2)"));
                        ASSERT_TRUE(Doc->FileIO().LoadFromFile(file).Done);
                        Main = &Doc->MainTape();
                        Doc->PageSet().ShowLinks(true);
                        ASSERT_EQ(Lines(*Main), unchanged);
                    }
                    Main->SetDataEntryOption(mode.Option);
                    ClearMessage();

                    Focus(*Main, road.Line);
                    if (road.Command)
                        Command(*Main, road.Command);
                    else
                        Keys.Type(*Main, QString::fromLatin1(road.Keys));
                    Keys.Type(*Main, QString::fromLatin1(close.Keys));

                    Lines_t expected = unchanged;
                    int total = 6;
                    if (close.AddsFour) {
                        const bool deleted = road.Command && std::string(road.Command) == "DeleteLine";
                        expected = deleted ? Lines_t{" |+5.00", "(|", " |+2.00", " |+3.00", " |+4.00", Rule,
                                                     "T|9.00", ")|", " |+9.00", " |+1.00", Rule, "T|15.00", " |"}
                                           : Lines_t{" |+5.00", "(|", " |+2.00", " |+3.00", Rule, "S|5.00",
                                                     " |+4.00", Rule, "T|9.00", ")|", " |+9.00", " |+1.00", Rule,
                                                     "T|15.00", " |"};
                        total = deleted ? 7 : 9;
                    }
                    EXPECT_EQ(Lines(*Main), expected);
                    EXPECT_EQ(Message(), "");
                    EXPECT_EQ(Keys.Beeps, 0);
                    EXPECT_EQ(Main->CurrentLineNumber(), total + 2) << "the external total line";
                    ExpectLinked(total, "after the close");
                    ExpectRecalculationKeepsTapes(*Doc, "after the close");

                    // The focus leaves the external total line as after any close.
                    Focus(*Main, 1);
                    EXPECT_EQ(Message(), "");
                    EXPECT_EQ(Lines(*Main), expected) << "after the focus left";

                    ASSERT_TRUE(Doc->FileIO().SaveToFile(file).Done);
                    Doc = NewDocument(3, QStringLiteral("Untitled(3)"));
                    ASSERT_TRUE(Doc->FileIO().LoadFromFile(file).Done);
                    Main = &Doc->MainTape();
                    Doc->PageSet().ShowLinks(true);
                    EXPECT_EQ(Lines(*Main), expected) << "after a save and an open";
                    ExpectLinked(total, "after a save and an open");
                }
            }
        }
    }
}

} // namespace
