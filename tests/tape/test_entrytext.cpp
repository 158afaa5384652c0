// Entry-text views of tape rows and sortable segments.
#include "TapeFixture.h"
#include "SqrtFake.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

namespace {

// A two-argument function whose last argument may be a link.
class THyp : public TFunctionBase {
public:
    // Rows 15 and 16 of the standard-series test depend on both settings below: "Hyp 3 l4" is
    // complete with a link in last place, while "Hyp 3" is one argument short and counts as
    // numberless.
    THyp() : TFunctionBase(QStringLiteral("Hyp"))
    {
        ArgumentCount = 2;
        LastArgMayBeLink = true;
    }
};

// Standard separators and entry characters, and a tape whose document gives
// it a function list of sqrt, Hyp and Round.
class TapeEntryTextTest : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so m_chars already exists when the entry
    // characters are set. These settings are global, so each test starts from the same characters
    // and with the pick list closed.
    TapeEntryTextTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        Add(std::make_unique<TSqrt>());
        Add(std::make_unique<THyp>());
        Add(std::make_unique<TDPOneArgFunctionBase>(QStringLiteral("Round")));
        // The handler is registered before the calculator is built with this mediator, so the
        // function list can be answered whenever the calculator asks for it. The handler hands out
        // the address of Typed, which must therefore outlive the tape.
        Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
        // Replaces whatever calculator the test tape held. The new one is fully constructed before
        // the old one is destroyed, and both work on the same grid.
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
    }

    // The pointer and the name are read before the move, because the unique_ptr is empty
    // afterwards. Master takes over the object and Typed gets only the raw pointer to it.
    void Add(std::unique_ptr<TFunctionBase> function)
    {
        TFunctionBase *raw = function.get();
        const QString name = raw->FunctionName;
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }

    // Members are destroyed in reverse order: Tape goes first, then Typed with its raw pointers,
    // then Master, and the locale and character scopes last.
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TEntryFunctionMasterList Master;
    TEntryFunctionList Typed;
    TTestTape Tape;
};

} // namespace

TEST_F(TapeEntryTextTest, TheTapeKeepsTheDocumentsFunctionList)
{
    // Compares addresses, so a copy of the list with equal contents would fail.
    EXPECT_EQ(Tape->FunctionList(), &Typed);
}

TEST_F(TapeEntryTextTest, ViewsOfAStandardSeries)
{
    // Tape rows count from 1, as row 0 is the heading. The blank row 18 has no case of its own,
    // but it makes 19 the first row past the end.
    Tape.Build({
        {" ", "5"},                         // 1
        {" ", "X-3"},                       // 2
        {" ", "sqrt 16"},                   // 3
        {" ", "Xsqrt"},                     // 4 the argument is missing
        {" ", "+"},                         // 5
        {" ", "l12"},                       // 6 quick link
        {" ", "+ct3"},                      // 7 quick copy
        {"=", TapeRule},                    // 8
        {"T", "X12.50"},                    // 9
        {"Z", "0"},                         // 10
        {"<", "", "STYP=lgfi"},             // 11
        {" ", "5 ft 0 in", "STYP=lgfi"},    // 12
        {"=", TapeRule, "STYP=lgfi"},       // 13
        {">", "", "STYP=lgfi"},             // 14
        {" ", "Hyp 3 l4"},                  // 15 a link as the last argument
        {" ", "Hyp 3"},                     // 16 one argument missing
        {" ", "P5"},                        // 17
        {" ", ""},                          // 18
    });
    const TCalculator &c = *Tape;
    struct TCase {
        int row;
        const char *number;
        const char *function;
        const char *operand;
        const char *operatorText;
        char sign;
        bool numberless;
        bool link;
        bool copy;
    };
    // The minus in row 2 shows up twice: "X-3" gives the operator text "X-" and the number "-3".
    // Where no operand exists, the number view falls back to the function name or the operator, as
    // in rows 4 and 5. Row 7 keeps the plus of "+ct3" in its number, whereas row 9 drops the X of
    // "X12.50". Row 12, inside a line group, still gives its text as number but has no operand and
    // counts as numberless.
    const std::vector<TCase> cases = {
        {1, "5", "", "5", "", '+', false, false, false},
        {2, "-3", "", "-3", "X-", '-', false, false, false},
        {3, "16", "sqrt", "16", "", '+', false, false, false},
        {4, "sqrt", "sqrt", "", "X", '+', true, false, false},
        {5, "+", "", "+", "+", '+', true, false, false},
        {6, "l12", "", "l12", "", '+', false, true, false},
        {7, "+ct3", "", "+ct3", "+", '+', false, false, true},
        {8, "", "", "", "", '+', true, false, false},
        {9, "12.50", "", "12.50", "X", '+', false, false, false},
        {10, "", "", "", "", '+', true, false, false},
        {11, "", "", "", "", '+', true, false, false},
        {12, "5 ft 0 in", "", "", "", '+', true, false, false},
        {13, "", "", "", "", '+', true, false, false},
        {14, "", "", "", "", '+', true, false, false},
        {15, "l4", "Hyp", "l4", "", '+', false, true, false},
        {16, "Hyp", "Hyp", "", "", '+', true, false, false},
        {17, "5", "", "5", "P", '+', false, false, false},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(testing::Message() << "row " << t.row);
        EXPECT_EQ(c.EntryViews().GetNumberTextAt(t.row), QString::fromLatin1(t.number));
        EXPECT_EQ(c.EntryViews().GetFunctionNameAt(t.row), QString::fromLatin1(t.function));
        // An empty expected name starts with the terminating zero, so the name column also states
        // whether the row has a function.
        EXPECT_EQ(c.EntryViews().EntryHasFunctionAt(t.row), *t.function != 0);
        EXPECT_EQ(c.EntryViews().GetOperandTextAt(t.row), QString::fromLatin1(t.operand));
        EXPECT_EQ(c.EntryViews().GetEntryOperatorText(t.row), QString::fromLatin1(t.operatorText));
        EXPECT_EQ(c.EntryViews().GetNumberSignAt(t.row), QChar(QLatin1Char(t.sign)));
        EXPECT_EQ(c.EntryViews().IsNumberlessEntryAt(t.row), t.numberless);
        EXPECT_EQ(c.EntryViews().IsLinkCommandAt(t.row), t.link);
        EXPECT_EQ(c.EntryViews().IsCopyCommandAt(t.row), t.copy);
    }
    // One row below the grid, the heading row, and the first row after the 18 built ones.
    for (int row : {-1, 0, 19}) {
        EXPECT_EQ(c.EntryViews().GetNumberTextAt(row), QString());
        EXPECT_EQ(c.EntryViews().GetOperandTextAt(row), QString());
        EXPECT_FALSE(c.EntryViews().IsNumberlessEntryAt(row));
        EXPECT_FALSE(c.EntryViews().EntryHasFunctionAt(row));
        EXPECT_FALSE(c.EntryViews().IsCopyCommandAt(row));
    }

    // While the pick list is open "l" and "c" belong to the name typed.
    qvGloPrc::SetFunctionPickListOpen(true);
    // Rows 6 and 7 were a link and a copy in the table above; the global flag alone changes the
    // answer.
    EXPECT_FALSE(c.EntryViews().IsLinkCommandAt(6));
    EXPECT_FALSE(c.EntryViews().IsCopyCommandAt(7));
    // A failed EXPECT does not leave the test, so this reset is reached even when the checks above
    // fail.
    qvGloPrc::SetFunctionPickListOpen(false);
}

TEST_F(TapeEntryTextTest, ViewsOfTotalBlocks)
{
    Tape.Build({
        {"[", "", "STYP=gro"},            // 1
        {"T", "+8.5", "STYP=gro"},        // 2 a content line: an entry line of the block
        {"=", TapeRule, "STYP=gro"},      // 3
        {"g", "8.5", "STYP=gro"},         // 4 the block's total line
        {"]", "", "STYP=gro"},            // 5
        {"{", "", "STYP=gra"},            // 6
        {"g", "-8.5", "STYP=gra"},        // 7 a group total brought into a grand total
        {"G", "sqrt 4", "STYP=gra"},      // 8 no function list in a total block
        {"}", "", "STYP=gra"},            // 9
        {" ", ""},                        // 10
    });
    const TCalculator &c = *Tape;
    EXPECT_EQ(c.EntryViews().GetNumberTextAt(2), QStringLiteral("+8.5"));
    EXPECT_EQ(c.EntryViews().GetEntryOperatorText(2), QStringLiteral("+"));
    EXPECT_EQ(c.EntryViews().GetOperandTextAt(4), QStringLiteral("8.5"));
    EXPECT_EQ(c.EntryViews().GetNumberTextAt(3), QString());
    EXPECT_EQ(c.EntryViews().GetNumberTextAt(1), QString());
    EXPECT_EQ(c.EntryViews().GetNumberTextAt(7), QStringLiteral("-8.5"));
    EXPECT_EQ(c.EntryViews().GetNumberSignAt(7), QChar(u'-'));
    EXPECT_EQ(c.EntryViews().GetFunctionNameAt(7), QString());
    // Outside a total block "sqrt 16" gave the operand "16" and the function "sqrt"; here the same
    // kind of text gives neither.
    EXPECT_EQ(c.EntryViews().GetNumberTextAt(8), QString()) << "an unknown name has no number";
    EXPECT_EQ(c.EntryViews().GetFunctionNameAt(8), QString()) << "a total line is no entry line";
}

TEST_F(TapeEntryTextTest, SortableSegmentsHoldOnlyPlainNumbers)
{
    // A segment of three lines whose middle line varies.
    struct TCase {
        const char *entry;
        bool sortable;
    };
    const std::vector<TCase> cases = {
        {"-2", true},   {"+2", true},      {"2 1/2", true},  {"", false},   {"+", false},
        {"X-", false},  {"X2", false},     {"P5", false},    {"sqrt 16", false},
        {"(3+4)", false}, {"-(3+4)", false}, {"Round 2", false},
    };
    for (const TCase &t : cases) {
        // Only the middle line changes between cases. With "2 1/2" the segment is sortable, with
        // "X2" it is not, although the neighbours 5 and 10 are plain numbers each time.
        Tape.Build({{" ", "5"}, {" ", QString::fromLatin1(t.entry)}, {" ", "10"}, {"=", TapeRule}, {"T", "17"},
                    {"Z", "0"}, {" ", ""}});
        // Asked from the first and the last line, since one unsuitable entry rules out the whole
        // segment from whichever line it is queried.
        EXPECT_EQ(Tape->EntryViews().IsSortableSegmentAt(1), t.sortable) << t.entry;
        EXPECT_EQ(Tape->EntryViews().IsSortableSegmentAt(3), t.sortable) << t.entry;
    }
    EXPECT_FALSE(Tape->EntryViews().IsSortableSegmentAt(4)) << "no segment at a rule line";

    // The typing line belongs to the segment above it without being part
    // of it.
    Tape.Build({{" ", "5"}, {" ", "4"}, {" ", "X"}});
    // The "X" in row 3 would make the segment unsortable if it were counted; the answer comes from
    // rows 1 and 2 alone.
    EXPECT_TRUE(Tape->EntryViews().IsSortableSegmentAt(3));

    // Rows of a series type without rule object.
    Tape.Build({{" ", "5", "STYP=h"}, {" ", "4", "STYP=h"}, {" ", ""}});
    int first = 0;
    int last = 0;
    // The finder does return a range for these rows, so a found segment is not enough: the entry
    // view also refuses it because of the series type.
    EXPECT_TRUE(TakeRange(Tape->Structure().FindSortableSegment(1), first, last));
    EXPECT_FALSE(Tape->EntryViews().IsSortableSegmentAt(1));
}
