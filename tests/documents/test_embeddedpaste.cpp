// An embedded series copied or cut and pasted in a document with its link
// manager: the external total line takes the text the paste gives it (the
// record's text, without a leading multiplicative operator at a series'
// first entry, merged with a lone receiving operator) and keeps it when the
// focus leaves, when a line inside the pasted series changes and changes
// back, and through a save and a reopen; its link's sign agrees with it.
#include "FocusLineFixture.h"

#include "qvCalObj_linkcmd.h"

#include <QTemporaryDir>

namespace {

// The embedded series the source series holds: its container's operator
// and what is typed inside it.
struct TRecordKind {
    const char *Name;
    const char *Operator;
    const char *Inside;
};
const TRecordKind Records[] = {
    {"adds", "+", "3+4="},
    {"subtracts", "-", "3+4="},
    {"multiplies", "*", "3+4="},
    {"divides", "/", "3+4="},
    {"totals a negative number", "+", "3-5="},
};
constexpr size_t RecordCount = std::size(Records);

// Where the embedded series is pasted: the keys that follow the source
// series, the receiving line counted from the last line, and the external
// total line's text for each record.
struct TReceiving {
    const char *Name;
    const char *Keys;
    int FromLast;
    std::array<const char *, RecordCount> Expected;
};
const TReceiving Receivings[] = {
    {"an entry line", "1+2+3=", 3, {"+7.00", "-7.00", "X7.00", "\u00f77.00", "-2.00"}},
    {"a lone plus", "200+", 0, {"+7.00", "-7.00", "+7.00", "+7.00", "-2.00"}},
    {"a lone minus", "200-", 0, {"-7.00", "+7.00", "-7.00", "-7.00", "+2.00"}},
    {"a lone times", "200*", 0, {"X7.00", "X-7.00", "X7.00", "X7.00", "X-2.00"}},
    {"the blank last line", "200+1\r", 0, {"+7.00", "-7.00", "X7.00", "\u00f77.00", "-2.00"}},
    {"after a series end", "1+2=Z8+9=", 4, {"+7.00", "-7.00", "+7.00", "+7.00", "-2.00"}},
};

class EmbeddedPasteTest : public TFocusLineTest {
protected:
    int LastLine() const { return Main->Rows().LineNumberOfRow(Main->Rows().LastRow()); }
    std::string Entry(int line) const
    {
        return Main->Rows().GetEntryText(Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    // The source: 5, the operator, the embedded series, its total, closed
    // by a zero total; then the receiving lines.
    void Build(const TRecordKind &record, const TReceiving &receiving)
    {
        Keys.Type(*Main, QStringLiteral("5") + QLatin1StringView(record.Operator));
        Command(*Main, "InsertNewEmbeddedSeries");
        Keys.Type(*Main, QString::fromLatin1(record.Inside));
        Command(*Main, "ZeroTotal");
        TypeParts(receiving.Keys);
    }
    // Keys as typed, "\r" at the end as Enter; a "Z" closes the series by
    // the zero total command.
    void TypeParts(const char *keys)
    {
        const QStringList parts = QString::fromLatin1(keys).split(u'Z');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                Command(*Main, "ZeroTotal");
            if (parts[i].endsWith(u'\r'))
                Keys.Type(*Main, parts[i].chopped(1), true);
            else
                Keys.Type(*Main, parts[i]);
        }
    }
    // The external total line's link sign agrees with its text: negative
    // exactly when the text and the embedded total differ in sign.
    void ExpectLinkAgrees(int line, const std::string &when)
    {
        const int row = Main->Rows().RowOfLineNumber(line);
        const QString link = Main->Rows().GetLinkId(row);
        ASSERT_EQ(qvCalObj::GetLinkCommandKind(link), u'D') << when << ": " << link.toStdString();
        const TFoundRow total = Main->Structure().FindPreviousRowOutsideLineGroup(row - 1);
        ASSERT_TRUE(total) << when;
        const bool negativeTotal = Main->Rows().GetEntryText(*total).startsWith(u'-');
        const bool negativeText = Main->EntryViews().GetNumberSignAt(row) == u'-';
        EXPECT_EQ(qvCalObj::GetLinkCommandSign(link), negativeTotal != negativeText ? u'-' : u'+') << when;
    }
};

// Records that add, subtract, multiply, divide and total a negative number,
// copied and cut, pasted on every kind of receiving line.
TEST_F(EmbeddedPasteTest, TheExternalTotalLineKeepsThePastedTextAndItsLinkAgrees)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TReceiving &receiving : Receivings) {
        for (size_t r = 0; r < RecordCount; ++r) {
            for (const char *command : {"EmbeddedSeriesCopy", "EmbeddedSeriesCut"}) {
                const TRecordKind &record = Records[r];
                SCOPED_TRACE(std::string(record.Name) + " on " + receiving.Name + ", " + command);
                Doc = NewDocument();
                Main = &Doc->MainTape();
                Doc->PageSet().ShowLinks(true);
                ClearMessage();
                Build(record, receiving);
                Focus(*Main, 3);
                Command(*Main, command);
                ASSERT_EQ(Message(), "");
                Focus(*Main, LastLine() - receiving.FromLast);
                Command(*Main, "EmbeddedSeriesPaste");
                ASSERT_EQ(Message(), "");
                const int external = Main->CurrentLineNumber();
                const std::string expected = receiving.Expected[r];
                EXPECT_EQ(Entry(external), expected) << "right after the paste";
                ExpectLinkAgrees(external, "right after the paste");
                // On the last line the entry waits to be completed.
                if (external != LastLine())
                    ExpectRecalculationKeepsTapes(*Doc, "right after the paste");

                // The focus leaves: to the first line inside the pasted
                // series, whose entry is +3.00.
                const int inside = external - 5;
                Focus(*Main, inside);
                ASSERT_EQ(Entry(inside), "+3.00");
                EXPECT_EQ(Entry(external), expected) << "after the focus left";
                ExpectLinkAgrees(external, "after the focus left");

                // A line inside changes, and changes back.
                TypeOver(*Main, inside, QStringLiteral("9"));
                EXPECT_NE(Entry(external), expected) << "the change reaches the external total line";
                ExpectLinkAgrees(external, "after a change inside");
                TypeOver(*Main, inside, QStringLiteral("3"));
                EXPECT_EQ(Entry(external), expected) << "after a change inside and back";
                ExpectLinkAgrees(external, "after a change inside and back");
                ExpectRecalculationKeepsTapes(*Doc, "after a change inside and back");

                // Saved and reopened.
                const auto lines = Lines(*Main);
                const QString file = dir.filePath(QStringLiteral("pasted.tlv"));
                ASSERT_TRUE(Doc->FileIO().SaveToFile(file).Done);
                auto reopened = NewDocument(2, QStringLiteral("Untitled(2)"));
                ASSERT_TRUE(reopened->FileIO().LoadFromFile(file).Done);
                EXPECT_EQ(Lines(reopened->MainTape()), lines) << "after a save and a reopen";
                Doc = std::move(reopened);
                Main = &Doc->MainTape();
                ExpectLinkAgrees(external, "after a save and a reopen");
            }
        }
    }
}

} // namespace
