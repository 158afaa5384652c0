// The text form of the clipboard records: writers, checked readers, the
// values written on one line and the probes.
#include "KeyedTapeFixture.h"
#include "QtLocaleScope.h"

#include "qvCalObj_cliprecord.h"

#include <gtest/gtest.h>

namespace {

using namespace qvCalObj;

// Checks that clipboard records survive the trip into text and back, and that damaged text is
// refused with its exact reason. SampleLine and SampleBlock build the reference records; tests
// write them, swap single lines by index and pass the list to a reader, together with a callback
// that judges entries. The reader fills the record and returns true, or returns false with a
// message. Edits by index rely on the layout: ten lines in a line record, five head lines in a
// series record, then the tape lines, and four separator lines at the end of both. Further tests
// cover locales, probes and the clipboard write.
const QString Session = QStringLiteral("1234567890123456");

// Gives a record the line reader accepts as a whole, so a test that damages one line gets the
// reason for that line alone. The values depend on the reader's rules: a session id of 16 digits,
// copy or cut as operation, a link id it recognises, and a table column id and number that go
// together.
TTapeLineRecord SampleLine()
{
    TTapeLineRecord r;
    r.SessionId = Session;
    r.Operation = QStringLiteral("copy");
    r.Entry = QStringLiteral("X-12.50");
    r.LinkId = QStringLiteral("AD+1111111111111111");
    r.TableColumnId = QStringLiteral("C7");
    r.TableColumnNumber = QStringLiteral("3");
    // Letters outside ASCII, a long dash and ideographs show that ordinary text passes through
    // writer and reader unchanged; only control characters and line separators are turned into
    // blanks.
    r.Annotation = QStringLiteral("Müller & Søn – 東京");
    r.SeriesType = QString();
    r.TrigUnits = QLatin1Char('R');
    return r;
}

// Gives the smallest kind of series the reader accepts: an entry, its "=" rule, the total under
// the rule and the zero total that closes it. Dropping or reordering one of the last three would
// make the record invalid, because a "T" needs a "=" before it and a "Z" needs a total before it.
TBlockRecord SampleBlock()
{
    TBlockRecord r;
    // The header decides which kind of record is written. A test can turn this series into a range
    // record by replacing the header alone.
    r.Header = QString(qvGloCon::CalcSeriesHeader);
    r.SessionId = Session;
    r.Operation = QStringLiteral("cut");
    r.SeriesType = QString();
    // The values stand in the order Entry, Symbol, Params, Annotation, HasAnnotation. The flag is
    // set on all four lines although just the first has annotation text, so a round trip has to
    // keep "has an empty annotation" apart from "has none".
    r.Lines = {{QStringLiteral("+5.00"), QStringLiteral(" "), QString(), QStringLiteral("rent"), true},
               {QStringLiteral("=========="), QStringLiteral("="), QString(), QString(), true},
               {QStringLiteral("5.00"), QStringLiteral("T"), QStringLiteral("LID=AS+1111111111111111"), QString(), true},
               {QStringLiteral("0.00"), QStringLiteral("Z"), QStringLiteral("SDP=2,TT=DE,TU=D"), QString(), true}};
    return r;
}

// Compares field by field with EXPECT, so that one difference does not hide the ones after it.
void ExpectSameLine(const TTapeLineRecord &a, const TTapeLineRecord &b)
{
    EXPECT_EQ(a.SessionId, b.SessionId);
    EXPECT_EQ(a.Operation, b.Operation);
    EXPECT_EQ(a.Entry, b.Entry);
    EXPECT_EQ(a.LinkId, b.LinkId);
    EXPECT_EQ(a.TableColumnId, b.TableColumnId);
    EXPECT_EQ(a.TableColumnNumber, b.TableColumnNumber);
    EXPECT_EQ(a.Annotation, b.Annotation);
    // The sample's series type is a null string. Qt treats null and empty strings as equal, so the
    // comparison holds whether the reader leaves the field null or sets it to empty text.
    EXPECT_EQ(a.SeriesType, b.SeriesType);
    EXPECT_EQ(a.TrigUnits, b.TrigUnits);
}

} // namespace

TEST(ClipboardRecord, ALineRecordIsTenLinesInTheirOrderAndTheSeparators)
{
    // The ten fixed lines are spelled out, but the separator lines are fetched from
    // RecordSeparatorLines(), since their values follow the locale in force and would differ
    // between machines.
    const QStringList lines = WriteTapeLineRecord(SampleLine());
    EXPECT_EQ(lines, (QStringList{"[Tape Line]", "SessionId=1234567890123456", "Operation=copy", "Entry=X-12.50",
                                  "LinkId=AD+1111111111111111", "TableColId=C7", "TableColNum=3",
                                  QStringLiteral("Annot=Müller & Søn – 東京"), "SeriesType=", "TrigUnits=R"}
                      + RecordSeparatorLines()));
    TTapeLineRecord back;
    QString msg;
    // ASSERT ends the test when the reader refuses, because the comparison below would then only
    // report an unfilled record. The message is streamed so that the failure shows the reader's
    // reason.
    ASSERT_TRUE(ReadTapeLineRecord(lines, EveryEntryReads, back, msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    ExpectSameLine(back, SampleLine());
}

TEST(ClipboardRecord, ABlockRecordAnnouncesItsLinesAndLeavesOutEmptyParts)
{
    TBlockRecord block = SampleBlock();
    // Clears the flag on the rule line only, so the text must hold no "Annot=" line for it while
    // the lines with an empty but present annotation must still come back with the flag set.
    block.Lines[1].HasAnnotation = false;
    const QStringList lines = WriteBlockRecord(block);
    // A series record has five head lines. LineCount gives tape lines, not text lines: 4 here,
    // although each of them takes two to four lines of text.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"[Calc Series]", "SessionId=1234567890123456", "Operation=cut",
                                            "LineCount=4", "SeriesType="}));
    // The first tape line has no parameters, so "Annot=" follows "Symbol=" directly. The second
    // has neither part, so it takes two lines. In "Entry===========" the first "=" ends the key
    // and the other ten are the rule itself, so a reader has to split at the first "=" only.
    EXPECT_EQ(lines.mid(5, 5), (QStringList{"Entry=+5.00", "Symbol= ", "Annot=rent", "Entry===========", "Symbol=="}));
    TBlockRecord back;
    QString msg;
    ASSERT_TRUE(ReadBlockRecord(lines, EveryEntryReads, back, msg)) << msg.toStdString();
    // Must be an ASSERT: the loop runs over the lines read back and indexes block.Lines with the
    // same number.
    ASSERT_EQ(back.Lines.size(), 4u);
    for (size_t i = 0; i < back.Lines.size(); ++i) {
        EXPECT_EQ(back.Lines[i].Entry, block.Lines[i].Entry) << i;
        EXPECT_EQ(back.Lines[i].Symbol, block.Lines[i].Symbol) << i;
        EXPECT_EQ(back.Lines[i].Params, block.Lines[i].Params) << i;
        EXPECT_EQ(back.Lines[i].HasAnnotation, block.Lines[i].HasAnnotation) << i;
        EXPECT_EQ(back.Lines[i].Annotation, block.Lines[i].Annotation) << i;
    }
    EXPECT_EQ(back.Operation, QStringLiteral("cut"));

    // Range and tape records carry no series type.
    block.Header = QString(qvGloCon::GroupTotalRangeHeader);
    // Without "SeriesType=" the head shrinks to four lines, so the first entry moves from index 5
    // to index 4.
    const QStringList range = WriteBlockRecord(block);
    EXPECT_EQ(range.at(4), QStringLiteral("Entry=+5.00"));
    EXPECT_TRUE(ReadBlockRecord(range, EveryEntryReads, back, msg)) << msg.toStdString();
}

// An annotation holding a line break would split the record: values are
// written with control characters as blanks, and the text survives.
TEST(ClipboardRecord, ValuesAreWrittenOnOneLine)
{
    // Each control character becomes one blank of its own, so "\r\n" gives two blanks and the
    // length stays the same. The literal is split before "d" because "\x01d" would be read as a
    // single hex escape.
    EXPECT_EQ(RecordValue(QStringLiteral("a\r\nb\tc\x01" "d")), QStringLiteral("a  b c d"));
    // U+2028 is a line separator rather than a control character, yet it has to go as well, since
    // it also breaks a line.
    EXPECT_EQ(RecordValue(QStringLiteral("x\u2028y")), QStringLiteral("x y"));
    TTapeLineRecord line = SampleLine();
    line.Annotation = QStringLiteral("first\r\nsecond");
    TTapeLineRecord back;
    QString msg;
    ASSERT_TRUE(ReadTapeLineRecord(WriteTapeLineRecord(line), EveryEntryReads, back, msg)) << msg.toStdString();
    // The break does not come back: its two characters return as two blanks. What matters is that
    // the word after the break is still part of the annotation and the record keeps its number of
    // lines.
    EXPECT_EQ(back.Annotation, QStringLiteral("first  second"));

    TBlockRecord block = SampleBlock();
    block.Lines[0].Annotation = QStringLiteral("one\ntwo");
    TBlockRecord blockBack;
    ASSERT_TRUE(ReadBlockRecord(WriteBlockRecord(block), EveryEntryReads, blockBack, msg)) << msg.toStdString();
    EXPECT_EQ(blockBack.Lines[0].Annotation, QStringLiteral("one two"));
}

// A record from elsewhere is outside input: the control characters of an
// annotation (a tab, C1 characters) are read as blanks, as a record writes
// them.
TEST(ClipboardRecord, AnnotationsAreReadWithoutControlCharacters)
{
    // Holds a tab, two C1 characters and U+FFFD. The first three are expected back as blanks,
    // while U+FFFD is no control character and has to stay.
    const QString written = QString::fromUtf16(u"a\tb\u0091c\u009F\uFFFD");
    const QString read = QString::fromUtf16(u"a b c \uFFFD");
    QStringList lines = WriteTapeLineRecord(SampleLine());
    // The line is replaced after writing, because the writer would already have turned the control
    // characters into blanks and the reader's own handling would go untested.
    lines[7] = QStringLiteral("Annot=") + written;
    TTapeLineRecord line;
    QString msg;
    ASSERT_TRUE(ReadTapeLineRecord(lines, EveryEntryReads, line, msg)) << msg.toStdString();
    EXPECT_EQ(line.Annotation, read);

    lines = WriteBlockRecord(SampleBlock());
    // Makes sure that index 7 really is the annotation before it is overwritten: five head lines,
    // then "Entry=" and "Symbol=", with no "CalcParams=" line because the first tape line has no
    // parameters.
    ASSERT_EQ(lines.at(7), QStringLiteral("Annot=rent"));
    lines[7] = QStringLiteral("Annot=") + written;
    TBlockRecord block;
    ASSERT_TRUE(ReadBlockRecord(lines, EveryEntryReads, block, msg)) << msg.toStdString();
    EXPECT_EQ(block.Lines[0].Annotation, read);
}

// Damaged line records: each refused with its reason.
TEST(ClipboardRecord, DamagedLineRecordsAreRefused)
{
    const QStringList good = WriteTapeLineRecord(SampleLine());
    const auto with = [&good](int index, const QString &line) {
        QStringList l = good;
        l[index] = line;
        return l;
    };
    struct TCase {
        const char *name;
        QStringList lines;
        const char *reason;
    };
    const std::vector<TCase> cases = {
        {"empty", {}, "its first line is not \"[Tape Line]\""},
        {"wrong header", with(0, "[Tape line]"), "its first line is not \"[Tape Line]\""},
        {"cut off", good.mid(0, 6), "it ends before its \"TableColNum=\" line"},
        {"missing key", with(4, "Entry=5"), "line 5 does not begin with \"LinkId=\""},
        {"too long", good + QStringList{"Extra=1"}, "it has 15 lines instead of 10"},
        {"session id", with(1, "SessionId=12ab"), "its session id \"12ab\" is not 16 digits"},
        {"operation", with(2, "Operation=move"), "its operation \"move\" is neither copy nor cut"},
        {"empty entry", with(3, "Entry=  "), "its entry is empty"},
        {"link id", with(4, "LinkId=AX+12"), "its link id \"AX+12\" is no link"},
        {"table column", with(6, "TableColNum=x"), "its table column id and number do not go together"},
        {"series type", with(8, "SeriesType=zz"), "its series type \"zz\" is unknown"},
        {"angle units", with(9, "TrigUnits=G"), "its angle units \"G\" are neither D nor R"},
        {"binary", QStringList{QStringLiteral("[Tape Line]\x01\x02\xff")}, "its first line is not \"[Tape Line]\""},
    };
    for (const TCase &c : cases) {
        TTapeLineRecord record;
        // A marker value: the reader may write to the record only once everything has passed, so a
        // refused record must leave the caller's old content in place.
        record.Entry = QStringLiteral("untouched");
        QString msg;
        EXPECT_FALSE(ReadTapeLineRecord(c.lines, EveryEntryReads, record, msg)) << c.name;
        // The whole message is compared, including the statement that nothing was pasted, so a
        // change of wording in the reader has to be made here too.
        EXPECT_EQ(msg.toStdString(),
                  std::string("The clipboard does not hold a valid tape line: ") + c.reason + ". Nothing was pasted.")
            << c.name;
        EXPECT_EQ(record.Entry, QStringLiteral("untouched")) << c.name;
    }
    // A text editor's last line break is no part of the record.
    TTapeLineRecord record;
    QString msg;
    // Splitting text that ends with line breaks leaves empty strings at the end. Two of them are
    // added after the separator lines, and they must not count as extra lines.
    EXPECT_TRUE(ReadTapeLineRecord(good + QStringList{QString(), QString()}, EveryEntryReads, record, msg))
        << msg.toStdString();
}

TEST(ClipboardRecord, DamagedBlockRecordsAreRefused)
{
    const QStringList good = WriteBlockRecord(SampleBlock());
    const auto with = [&good](int index, const QString &line) {
        QStringList l = good;
        l[index] = line;
        return l;
    };
    struct TCase {
        const char *name;
        QStringList lines;
        const char *reason;
    };
    // The count is checked in itself before it is compared with the lines: a billion and 0 are
    // refused as numbers, while 7 and 2 are plausible but do not match the 4 lines present. With 7
    // announced the reader still reports 4 lines, so the separator lines at the end are not taken
    // for tape lines. "cut off in the middle" ends at index 8, the second "Entry=" line, so its
    // "Symbol=" is missed.
    const std::vector<TCase> cases = {
        {"empty", {}, "its first line is no record header"},
        {"wrong header", with(0, "[Calc series]"), "its first line is no record header"},
        {"missing count", with(3, "Lines=4"), "line 4 does not begin with \"LineCount=\""},
        {"count of a billion", with(3, "LineCount=1000000000"),
         "its line count \"1000000000\" is not a number of lines a tape can hold"},
        {"count of zero", with(3, "LineCount=0"), "its line count \"0\" is not a number of lines a tape can hold"},
        {"count larger than the lines", with(3, "LineCount=7"), "it holds 4 lines, not the 7 its line count announces"},
        {"count smaller than the lines", with(3, "LineCount=2"), "it holds more lines than its line count 2"},
        {"cut off in the middle", good.mid(0, 9), "it ends before its \"Symbol=\" line"},
        {"missing symbol", with(6, "CalcParams=SDP=2"), "line 7 does not begin with \"Symbol=\""},
        {"unknown line code", with(6, "Symbol=Q"), "line 7 holds no line code"},
        {"stray line", good + QStringList{"Junk=1"}, "it holds more lines than its line count 4"},
        {"operation", with(2, "Operation=copytoside2"), "its operation \"copytoside2\" is unknown"},
        {"series type", with(4, "SeriesType=lgaf"), "its series type \"lgaf\" is unknown"},
        {"binary", QStringList{QStringLiteral("\x01\x02\x03"), QStringLiteral("\xff")}, "its first line is no record header"},
    };
    for (const TCase &c : cases) {
        TBlockRecord record;
        QString msg;
        EXPECT_FALSE(ReadBlockRecord(c.lines, EveryEntryReads, record, msg)) << c.name;
        // Compares only the end of the message, so the words that name the kind of record are not
        // checked in this test.
        EXPECT_TRUE(msg.endsWith(QString::fromUtf8(c.reason) + QStringLiteral(". Nothing was pasted.")))
            << c.name << ": " << msg.toStdString();
        // A refused block must not hand over the tape lines that were read before the fault was
        // found.
        EXPECT_TRUE(record.Lines.empty()) << c.name;
    }
}

// A line-group result row carries its group's label as line code ("div",
// "mod", a statistical function's abbreviation): the reader takes a label
// on a row of the group that writes it, and refuses it anywhere else.
TEST(ClipboardRecord, ALineGroupLabelIsReadOnTheRowsOfItsGroupOnly)
{
    // Writes a series of nine tape lines in which just the label and parameters of the seventh
    // vary. The rows around it always belong to a statistics group ("STYP=lgst"), so the outcome
    // depends on the parameters of the row itself, not on the group it stands in.
    const auto record = [](const QString &label, const QString &params) {
        TBlockRecord r;
        r.Header = QString(qvGloCon::CalcSeriesHeader);
        r.SessionId = Session;
        r.Operation = QStringLiteral("copy");
        const QString group = QStringLiteral("STYP=lgst");
        const auto line = [](const char *entry, const QString &symbol, const QString &lineParams = QString()) {
            return TRecordLine{QString::fromLatin1(entry), symbol, lineParams, QString(), false};
        };
        r.Lines = {line("+2.00", QStringLiteral(" ")),
                   line("+4.00", QStringLiteral(" ")),
                   line("==========", QStringLiteral("=")),
                   line("6.00", QStringLiteral("T")),
                   line("", QStringLiteral("<"), group),
                   line("3.000", QStringLiteral("mean"), group),
                   line("1.414", label, params),
                   line("", QStringLiteral(">"), group),
                   line("0.00", QStringLiteral("Z"), QStringLiteral("SDP=2,TT=DE,TU=D"))};
        return WriteBlockRecord(r);
    };
    struct TCase {
        const char *name;
        const char *label;
        const char *params;
        const char *reason; // none: read
    };
    // A label is valid only together with the group type that writes it: "div" and "mod" with
    // "lgdm", the statistical abbreviations with "lgst". Swapped pairs, an empty parameter text, a
    // conversion group and an unknown group type are all refused, and so is "sdevx", which merely
    // begins like a known label.
    const TCase cases[] = {
        {"an abbreviation in a statistics group", "sdev", "STYP=lgst", nullptr},
        {"an abbreviation in any letter case", "iqr", "STYP=lgst", nullptr},
        {"quotient in a DivMod group", "div", "STYP=lgdm", nullptr},
        {"quotient outside a line group", "div", "", "line 21 holds no line code"},
        {"remainder in a DivMod group", "mod", "STYP=lgdm", nullptr},
        {"an abbreviation outside a line group", "sdev", "", "line 21 holds no line code"},
        {"an abbreviation in a DivMod group", "sdev", "STYP=lgdm", "line 21 holds no line code"},
        {"remainder in a statistics group", "mod", "STYP=lgst", "line 21 holds no line code"},
        {"an abbreviation in a conversion group", "sdev", "STYP=lgfafi", "line 21 holds no line code"},
        {"an abbreviation in an unknown group", "sdev", "STYP=lgxx", "line 21 holds no line code"},
        {"no abbreviation", "sdevx", "STYP=lgst", "line 21 holds no line code"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = record(QString::fromLatin1(c.label), QString::fromLatin1(c.params));
        ASSERT_EQ(lines.at(20), QStringLiteral("Symbol=") + QString::fromLatin1(c.label));
        TBlockRecord back;
        QString msg;
        if (!c.reason) {
            ASSERT_TRUE(ReadBlockRecord(lines, EveryEntryReads, back, msg)) << msg.toStdString();
            ASSERT_EQ(back.Lines.size(), 9u);
            EXPECT_EQ(back.Lines[5].Symbol, QStringLiteral("mean"));
            EXPECT_EQ(back.Lines[6].Symbol, QString::fromLatin1(c.label));
            continue;
        }
        EXPECT_FALSE(ReadBlockRecord(lines, EveryEntryReads, back, msg));
        EXPECT_EQ(msg.toStdString(), std::string("The clipboard does not hold a valid calculation series: ") + c.reason
                                         + ". Nothing was pasted.");
    }
}

// The lines that frame an embedded series in a series or tape record: a
// "(" line that a ")" line closes, and after it the external total line,
// an entry line of the series around. A total's item count and a line
// group's rows keep their codes.
TEST(ClipboardRecord, AnEmbeddedSeriesIsFramedByItsOwnLines)
{
    // An embedded series of 3 times 2 in a series; %1 to %3 the codes of
    // the "(" line, the ")" line and the external total line, %4 the
    // external total line's properties, %5 a line the embedded series
    // ends with.
    const QString series = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                           + QStringLiteral("\r\nOperation=copy\r\nLineCount=%6\r\nSeriesType=\r\n"
                                            "Entry=+1\r\nSymbol= \r\n"
                                            "Entry=+\r\nSymbol=%1\r\nCalcParams=STYP=e\r\n"
                                            "Entry=+3\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                            "Entry=X2\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                            "Entry===========\r\nSymbol==\r\nCalcParams=STYP=e\r\n"
                                            "Entry=6\r\nSymbol=T(2)\r\nCalcParams=STYP=e\r\n"
                                            "Entry=\r\nSymbol=%2\r\nCalcParams=STYP=e\r\n"
                                            "Entry=+6\r\nSymbol=%3\r\n%4%5"
                                            "Entry===========\r\nSymbol==\r\n"
                                            "Entry=7\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    // The defaults describe a valid record of 11 tape lines. A caller who passes extra lines also
    // has to raise the count, or the record fails for its number of lines instead.
    const auto lines = [&](const char *open, const char *close, const char *external, const char *params = "",
                           const char *extra = "", int count = 11) {
        // Arguments go to the place markers by number, not by position in the text, so the count
        // comes last as %6 although it stands first in the record. The "\r\n" at the end leaves
        // one empty string after the split, which the reader ignores.
        return series.arg(QLatin1StringView(open), QLatin1StringView(close), QLatin1StringView(external),
                          QLatin1StringView(params), QLatin1StringView(extra), QString::number(count))
            .split(QStringLiteral("\r\n"));
    };
    struct TCase {
        const char *name;
        QStringList lines;
        const char *reason; // none: read
    };
    const std::vector<TCase> cases = {
        {"as copied", lines("(", ")", " "), nullptr},
        {"a ) outside an embedded series", lines(" ", ")", " "),
         "its tape line 7 holds the line code \")\" outside an embedded series"},
        {"an embedded series that does not close", lines("(", " ", " "),
         "its tape line 11 holds the line code \"Z\" inside an embedded series"},
        {"an external total line that is a total", lines("(", ")", "T"),
         "its tape line 8 holds the line code \"T\" on the external total line of an embedded series"},
        {"an external total line that is a rule", lines("(", ")", "="),
         "its tape line 8 holds the line code \"=\" on the external total line of an embedded series"},
        {"an external total line of a line group", lines("(", ")", "div", "CalcParams=STYP=lgdm\r\n"),
         "its tape line 8 holds the line code \"div\" on the external total line of an embedded series"},
        {"a line group after the ) line", lines("(", ")", "<", "CalcParams=STYP=lgdm\r\n"),
         "its tape line 8 holds the line code \"<\" on the external total line of an embedded series"},
        {"an item count on an entry line", lines("(", ")", " (2)"), "line 27 holds no line code"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TBlockRecord record;
        QString msg;
        if (!c.reason) {
            EXPECT_TRUE(ReadBlockRecord(c.lines, EveryEntryReads, record, msg)) << msg.toStdString();
            continue;
        }
        EXPECT_FALSE(ReadBlockRecord(c.lines, EveryEntryReads, record, msg));
        EXPECT_EQ(msg.toStdString(), std::string("The clipboard does not hold a valid calculation series: ") + c.reason
                                         + ". Nothing was pasted.");
    }
    // An embedded series that opens inside another, or that ends the
    // record with its ) line.
    QStringList nested = lines("(", ")", " ");
    nested[10] = QStringLiteral("Entry=+");
    nested[11] = QStringLiteral("Symbol=(");
    TBlockRecord record;
    QString msg;
    EXPECT_FALSE(ReadBlockRecord(nested, EveryEntryReads, record, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("its tape line 3 holds the line code \"(\" inside an embedded series")))
        << msg.toStdString();
    // Keeps 25 lines: 5 of head, 2 for the first entry and 3 for each of the six lines from "(" to
    // ")". That is 7 tape lines, so LineCount is lowered to match; otherwise the count would be
    // refused before the missing external total line is noticed.
    QStringList open = lines("(", ")", " ").mid(0, 25);
    open[3] = QStringLiteral("LineCount=7");
    EXPECT_FALSE(ReadBlockRecord(open, EveryEntryReads, record, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("the embedded series that closes at its tape line 7 has no external total "
                                            "line")))
        << msg.toStdString();
    // Keeps 19 lines, which is 5 of head, 2 for the first entry and 4 times 3, so the record stops
    // at the rule of the embedded series after 5 tape lines. The reason points to the opening
    // line, since there is no later line to blame.
    open = lines("(", ")", " ").mid(0, 19);
    open[3] = QStringLiteral("LineCount=5");
    EXPECT_FALSE(ReadBlockRecord(open, EveryEntryReads, record, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("the embedded series that opens at its tape line 2 does not close")))
        << msg.toStdString();
}

// The reader asks whether the tape reads each entry line of a record,
// in the angle units its series keeps (on its ")" line inside an embedded
// series, else on the line that ends it; none where nothing says), and
// refuses the record at the first entry it does not read. Totals, rule
// lines, line groups and lines without a number are not asked about.
TEST(ClipboardRecord, EveryEntryLineIsReadInTheAngleUnitsOfItsSeries)
{
    const auto line = [](const char *entry, const char *symbol, const char *params = "") {
        return TRecordLine{QString::fromUtf8(entry), QString::fromLatin1(symbol), QString::fromLatin1(params),
                           QString(), false};
    };
    TBlockRecord tape;
    tape.Header = QString(qvGloCon::EntireTapeHeader);
    tape.SessionId = Session;
    tape.Operation = QStringLiteral("copy");
    tape.Lines = {line("+1", " "),                                  // 1
                  line("+", "(", "STYP=e"),                         // 2
                  line("+ sin 30", " ", "STYP=e"),                  // 3
                  line("-", " ", "STYP=e"),                         // 4: an operator alone
                  line("==========", "=", "STYP=e"),                // 5
                  line("0.5", "T", "STYP=e"),                       // 6
                  line("", ")", "STYP=e,SDP=2,TT=DE,TU=D"),         // 7
                  line("+0.5", " "),                                // 8: the external total line
                  line(" ", " "),                                   // 9: blank
                  line("==========", "="),                          // 10
                  line("1.5", "T"),                                 // 11
                  line("", "<", "STYP=lgst"),                       // 12
                  line("0.75", "mean", "STYP=lgst"),                // 13
                  line("", ">", "STYP=lgst"),                       // 14
                  line("0.00", "Z", "SDP=2,TT=DE,TU=R"),            // 15
                  line("+2", " "),                                  // 16
                  line("==========", "="),                          // 17
                  line("2", "T"),                                   // 18
                  line("0", "Z", "SDP=0")};                         // 19: no angle units
    const QStringList text = WriteBlockRecord(tape);
    // Collects each question put to the callback, in order, so the test can also prove which lines
    // were not asked about.
    std::vector<std::pair<QString, QChar>> asked;
    const auto asking = [&](const QString &entry, QChar units) {
        asked.emplace_back(entry, units);
        return entry != u"+ sin 30";
    };
    TBlockRecord back;
    QString msg;
    EXPECT_FALSE(ReadBlockRecord(text, asking, back, msg));
    EXPECT_EQ(msg.toStdString(), "The clipboard does not hold a valid tape: its tape line 3 holds the entry \"+ sin 30\", "
                                 "which the tape cannot read. Nothing was pasted.");
    EXPECT_TRUE(back.Lines.empty());
    const std::vector<std::pair<QString, QChar>> all = {
        {"+1", u'R'}, {"+ sin 30", u'D'}, {"+0.5", u'R'}, {"+2", QChar()}};
    // Only the first two questions may have been asked: the reader stops at the refused entry and
    // does not go on to "+0.5".
    EXPECT_EQ(asked, (std::vector<std::pair<QString, QChar>>(all.begin(), all.begin() + 2)));

    asked.clear();
    const auto every = [&](const QString &entry, QChar units) {
        asked.emplace_back(entry, units);
        return true;
    };
    ASSERT_TRUE(ReadBlockRecord(text, every, back, msg)) << msg.toStdString();
    EXPECT_EQ(asked, all);

    // A line record is read in the angle units it names; an operator alone
    // is not asked about.
    const QStringList lineText = WriteTapeLineRecord(SampleLine());
    TTapeLineRecord lineBack;
    asked.clear();
    // Refuses every entry it is asked about. That makes it a test for the second record below as
    // well, which can only be accepted if the callback is not called to judge it.
    const auto refusing = [&](const QString &entry, QChar units) {
        asked.emplace_back(entry, units);
        return false;
    };
    EXPECT_FALSE(ReadTapeLineRecord(lineText, refusing, lineBack, msg));
    EXPECT_EQ(msg.toStdString(), "The clipboard does not hold a valid tape line: its entry \"X-12.50\" is one the tape "
                                 "cannot read. Nothing was pasted.");
    EXPECT_EQ(asked, (std::vector<std::pair<QString, QChar>>{{"X-12.50", u'R'}}));
    // An entry of just "X" carries no number for the tape to read, so the record passes even with
    // a callback that always refuses.
    QStringList operatorAlone = lineText;
    operatorAlone[3] = QStringLiteral("Entry=X");
    EXPECT_TRUE(ReadTapeLineRecord(operatorAlone, refusing, lineBack, msg)) << msg.toStdString();
}

// A series keeps its line codes where a series holds them: a total under
// its "=" line, a zero total under a total (line groups aside); a series
// record is one series that its zero total closes, with no line of a group
// or grand total block. Inside those blocks the totals stand alone.
TEST(ClipboardRecord, ALineCodeStandsOnlyWhereItsSeriesHoldsIt)
{
    // Builds the text by hand from pairs of entry and symbol, because the cases need sequences
    // chosen freely. Parameters follow the symbol after a "|": "T|STYP=e" becomes "Symbol=T" and
    // "CalcParams=STYP=e". The series type line is added only for a series header, as the other
    // kinds of record have none.
    const auto record = [](const char *header, const QStringList &lines) {
        QStringList text{QString::fromLatin1(header), QStringLiteral("SessionId=") + Session,
                         QStringLiteral("Operation=copy"),
                         QStringLiteral("LineCount=%1").arg(lines.size() / 2)};
        if (QLatin1StringView(header) == qvGloCon::CalcSeriesHeader)
            text.append(QStringLiteral("SeriesType="));
        // Takes the list two by two, which agrees with the halved size in LineCount; each case
        // therefore has to supply an even number of strings.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            text.append(QStringLiteral("Entry=") + lines[i]);
            const qsizetype params = lines[i + 1].indexOf(u'|');
            // Without a "|" the index is -1, and QString::left returns the whole string for a
            // negative length, so the symbol is taken in full.
            text.append(QStringLiteral("Symbol=") + lines[i + 1].left(params));
            if (params >= 0)
                text.append(QStringLiteral("CalcParams=") + lines[i + 1].mid(params + 1));
        }
        return text;
    };
    // The cases must use these two pointers rather than literals of their own, since the expected
    // message is chosen below by comparing c.Header with series as a pointer.
    const char *const series = "[Calc Series]";
    const char *const tape = "[Entire Tape]";
    const QStringList closed = {"+1", " ", "+2", " ", "==========", "=", "3", "T", "0", "Z"};
    // A complete group total block of five lines. Inside it the "T" stands without a rule before
    // it, and the rule belongs to the "g" line, so the sequence would be wrong in a series but is
    // right here.
    const QStringList group = {"", "[|STYP=gro", "3", "T|STYP=gro", "==========", "=|STYP=gro", "3", "g|STYP=gro",
                               "", "]|STYP=gro,TSD=ST"};
    struct TCase {
        const char *Name;
        const char *Header;
        QStringList Lines;
        const char *Reason; // none: read
    };
    const TCase cases[] = {
        {"a closed series", series, closed, nullptr},
        {"a subtotal and a total", series,
         {"+1", " ", "==========", "=", "1", "S", "+2", " ", "==========", "=", "3", "T", "0", "Z"}, nullptr},
        {"a statistics group between the total and the zero total", series,
         {"+1", " ", "==========", "=", "1", "T", "", "<|STYP=lgst", "1", "mean|STYP=lgst", "", ">|STYP=lgst", "0",
          "Z"},
         nullptr},
        {"a total of the kind \"H\" closed by its zero total", series,
         {"+1", "h", "==========", "=", "1", "H", "0", "Z"}, nullptr},
        {"a total of the kind \"D\" without its rule line", series, {"+1", "d", "1", "D", "0", "Z"},
         "its tape line 2 holds the line code \"D\" without a \"=\" line before it"},
        {"a zero total under an entry in the middle", series,
         {"+7", " ", "+1,234.50", "Z", "+2", " ", "==========", "=", "9", "T", "0", "Z"},
         "its tape line 2 holds the line code \"Z\" without a total line before it"},
        {"two closed series", series, closed + closed,
         "its tape line 5 holds the line code \"Z\" before the end of its calculation series"},
        {"a total without its rule line", series, {"+1", " ", "1", "T", "0", "Z"},
         "its tape line 2 holds the line code \"T\" without a \"=\" line before it"},
        {"a subtotal without its rule line", series,
         {"+1", " ", "1", "S", "+2", " ", "==========", "=", "3", "T", "0", "Z"},
         "its tape line 2 holds the line code \"S\" without a \"=\" line before it"},
        {"a total of an embedded series without its rule line", series,
         {"+", "(|STYP=e", "+2", " |STYP=e", "2", "T|STYP=e", "", ")|STYP=e", "+2", " ", "==========", "=", "2", "T",
          "0", "Z"},
         "its tape line 3 holds the line code \"T\" without a \"=\" line before it"},
        {"a rule line without its total", series, {"+1", " ", "==========", "=", "0", "Z"},
         "its tape line 3 holds the line code \"Z\" without a total line before it"},
        {"no zero total", series, {"+1", " ", "==========", "=", "1", "T"}, "it has no zero total"},
        {"a group total line", series, {"+1", " ", "==========", "=", "1", "g", "0", "Z"},
         "its tape line 3 holds the line code \"g\" in a calculation series"},
        {"a group total block", series, group + closed,
         "its tape line 1 holds the line code \"[\" in a calculation series"},
        {"a tape of two series and a group total", tape, closed + closed + group, nullptr},
        {"a tape with a zero total under an entry", tape, QStringList{"+1", " ", "0", "Z"} + closed,
         "its tape line 2 holds the line code \"Z\" without a total line before it"},
        {"a tape with a total after a group total block", tape, closed + group + QStringList{"3", "T", "0", "Z"},
         "its tape line 11 holds the line code \"T\" without a \"=\" line before it"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBlockRecord back;
        QString msg;
        if (!c.Reason) {
            EXPECT_TRUE(ReadBlockRecord(record(c.Header, c.Lines), EveryEntryReads, back, msg)) << msg.toStdString();
            continue;
        }
        EXPECT_FALSE(ReadBlockRecord(record(c.Header, c.Lines), EveryEntryReads, back, msg));
        EXPECT_EQ(msg.toStdString(), std::string("The clipboard does not hold a valid ")
                                         + (c.Header == series ? "calculation series" : "tape") + ": " + c.Reason
                                         + ". Nothing was pasted.");
    }
}

TEST(ClipboardRecord, ProbesCompareTheHeaderAtTheStartOnly)
{
    TMemoryClipboard clipboard;
    // The probe takes a header and no clipboard, so it reaches the one in memory through this
    // object. It is declared after the clipboard and so destroyed before it, and never refers to
    // one that is gone.
    ClpBdLib::TScopedClipboard scoped(clipboard);
    EXPECT_FALSE(ClipboardHoldsRecord(qvGloCon::TapeLineHeader));
    // Text after the header does not matter to the probe. It tells what the clipboard claims to
    // hold; whether the record is valid is for the reader to decide.
    clipboard.SetText(QStringLiteral("[Tape Line] anything\r\n"));
    EXPECT_TRUE(ClipboardHoldsRecord(qvGloCon::TapeLineHeader));
    EXPECT_FALSE(ClipboardHoldsRecord(qvGloCon::CalcSeriesHeader));
    clipboard.SetText(QStringLiteral("[tape line]"));
    EXPECT_FALSE(ClipboardHoldsRecord(qvGloCon::TapeLineHeader));
    // A blank before the header is enough for a no, as is a different letter case above: the
    // comparison is exact and starts at the first character.
    clipboard.SetText(QStringLiteral(" [Tape Line]"));
    EXPECT_FALSE(ClipboardHoldsRecord(qvGloCon::TapeLineHeader));
}


TEST(ClipboardRecord, ARecordCountsAsWrittenOnlyWhenItReadsBackTheSame)
{
    TMemoryClipboard memory;
    {
        // The inner block ends this replacement before the refusing clipboard takes its place
        // further down, so the two never overlap.
        ClpBdLib::TScopedClipboard scoped(memory);
        EXPECT_TRUE(PutRecordOnClipboard(WriteTapeLineRecord(SampleLine())));
        // Lines are joined with "\r\n", and the last one is ended with it too. The separator lines
        // come after "TrigUnits=R", the last of the ten fixed lines.
        EXPECT_TRUE(memory.Text()->endsWith(QStringLiteral("TrigUnits=R\r\n") + RecordSeparatorLines().join("\r\n")
                                            + QStringLiteral("\r\n")));
    }
    TRefusingClipboard refusing;
    // The clipboard already holds some other text, so finding text there is not enough: the call
    // has to report failure when the record itself did not arrive.
    refusing.m_text = QStringLiteral("older text");
    ClpBdLib::TScopedClipboard scoped(refusing);
    EXPECT_FALSE(PutRecordOnClipboard(WriteTapeLineRecord(SampleLine())));
}

// A record names the separators and fraction leader it was written under:
// read under others, its entries are rewritten to them as a document
// file's are. A record without them, as earlier versions wrote it, is read
// as it stands.
TEST(ClipboardRecord, EntriesAreReadInTheSeparatorsInForce)
{
    TTapeLineRecord line = SampleLine();
    line.Entry = QStringLiteral("+7_3/4");
    TBlockRecord block = SampleBlock();
    // Two plain blanks part the arguments of the function, while no-break spaces group the digits.
    // Reading has to change the grouping within the numbers and leave the blanks between them
    // alone.
    block.Lines[0].Entry = QStringLiteral("+ Hypotenuse 1\u00A0500,3  2\u00A0000,4");
    block.Lines[2].Entry = QStringLiteral("2\u00A0500,50");
    QStringList lineText;
    QStringList blockText;
    {
        // Both records are written inside this block, so the readers below work on text from sv_SE
        // whatever locale they run under.
        const TScopedQtLocale locale("sv_SE");
        lineText = WriteTapeLineRecord(line);
        blockText = WriteBlockRecord(block);
    }
    // Pins the four separator lines with their order and values for sv_SE. They start at index 10,
    // right behind the fixed lines of a line record.
    EXPECT_EQ(lineText.mid(10), (QStringList{"DecimalSeparator=,", QStringLiteral("ThousandSeparator=\u00A0"),
                                             "ListSeparator=;", "FractionLeader=_"}));
    // Under en_US the written "1 500,3" becomes "1,500.3": the grouping character turns into a
    // comma and the decimal comma into a point. The fraction leader changes apart from these:
    // "+7_3/4" becomes "+7 3/4" for en_US, de_DE and de_CH and keeps its "_" for fr_FR and sv_SE.
    // Reading under sv_SE itself must change nothing.
    const struct {
        const char *Reader;
        QString Line;
        QString Function;
        QString Total;
    } cases[] = {
        {"en_US", "+7 3/4", "+ Hypotenuse 1,500.3  2,000.4", "2,500.50"},
        {"de_DE", "+7 3/4", "+ Hypotenuse 1.500,3  2.000,4", "2.500,50"},
        {"fr_FR", "+7_3/4", "+ Hypotenuse 1\u202F500,3  2\u202F000,4", "2\u202F500,50"},
        {"de_CH", "+7 3/4", "+ Hypotenuse 1\u2019500.3  2\u2019000.4", "2\u2019500.50"},
        {"sv_SE", "+7_3/4", "+ Hypotenuse 1\u00A0500,3  2\u00A0000,4", "2\u00A0500,50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reader);
        // Has to stay alive for all four reads of the round, because the entries are rewritten to
        // the separators in force at the time of reading.
        const TScopedQtLocale locale(c.Reader);
        TTapeLineRecord lineBack;
        TBlockRecord blockBack;
        QString msg;
        ASSERT_TRUE(ReadTapeLineRecord(lineText, EveryEntryReads, lineBack, msg)) << msg.toStdString();
        EXPECT_EQ(lineBack.Entry, c.Line);
        ASSERT_TRUE(ReadBlockRecord(blockText, EveryEntryReads, blockBack, msg)) << msg.toStdString();
        ASSERT_EQ(blockBack.Lines.size(), 4u);
        EXPECT_EQ(blockBack.Lines[0].Entry, c.Function);
        EXPECT_EQ(blockBack.Lines[2].Entry, c.Total);
        // Only entries are rewritten. The parameters hold keys and ids, so they come back exactly
        // as written under each locale.
        EXPECT_EQ(blockBack.Lines[2].Params, block.Lines[2].Params);

        // Without its separators the record is read as it stands.
        ASSERT_TRUE(ReadTapeLineRecord(lineText.mid(0, 10), EveryEntryReads, lineBack, msg)) << msg.toStdString();
        EXPECT_EQ(lineBack.Entry, line.Entry);
        ASSERT_TRUE(ReadBlockRecord(blockText.mid(0, blockText.size() - 4), EveryEntryReads, blockBack, msg))
            << msg.toStdString();
        EXPECT_EQ(blockBack.Lines[0].Entry, block.Lines[0].Entry);
    }
}

TEST(ClipboardRecord, SeparatorsThatLeaveTheDecimalSeparatorUnclearAreRefused)
{
    const QStringList block = WriteBlockRecord(SampleBlock());
    // Cuts off the four separator lines so that each case can add its own. They need not all be
    // given: a single "DecimalSeparator=" line is enough to be checked.
    const QStringList body = block.mid(0, block.size() - 4);
    // The decimal separator must be one character that is no digit and must differ from each of
    // the other three. If it equalled the thousands separator, "1,500" could be read as either
    // 1500 or 1.5, so the record is refused rather than guessed at.
    const struct {
        const char *Name;
        QStringList Separators;
        const char *Reason;
    } cases[] = {
        {"two characters", {"DecimalSeparator=,", "ThousandSeparator=ab"},
         "its thousands separator \"ab\" is not one character other than a digit"},
        {"a digit", {"DecimalSeparator=5"}, "its decimal separator \"5\" is not one character other than a digit"},
        {"decimal and thousands alike", {"DecimalSeparator=,", "ThousandSeparator=,"},
         "its decimal separator and its thousands separator are the same"},
        {"decimal and list alike", {"DecimalSeparator=;", "ThousandSeparator=.", "ListSeparator=;"},
         "its decimal separator and its list separator are the same"},
        {"decimal and leader alike", {"DecimalSeparator=_", "FractionLeader=_"},
         "its decimal separator and its fraction leader are the same"},
    };
    for (const auto &c : cases) {
        TBlockRecord record;
        QString msg;
        EXPECT_FALSE(ReadBlockRecord(body + c.Separators, EveryEntryReads, record, msg)) << c.Name;
        EXPECT_EQ(msg.toStdString(), std::string("The clipboard does not hold a valid calculation series: ") + c.Reason
                                         + ". Nothing was pasted.")
            << c.Name;
        TTapeLineRecord line;
        // The line reader has to refuse the same separators. Only the refusal is checked here; the
        // reason is compared in full for the block record above.
        EXPECT_FALSE(ReadTapeLineRecord(WriteTapeLineRecord(SampleLine()).mid(0, 10) + c.Separators, EveryEntryReads,
                                        line, msg))
            << c.Name;
    }
    // A list separator the record does not name is the one in force, or,
    // where that is its decimal separator, the one beside it.
    TBlockRecord record;
    QString msg;
    EXPECT_TRUE(ReadBlockRecord(body + QStringList{"DecimalSeparator=,", "ThousandSeparator=."}, EveryEntryReads,
                                record, msg))
        << msg.toStdString();
}
