// The memory tape: values stored by memory plus and memory minus from
// entries and totals, and every edit the memory tape refuses.
#include "DocumentFixture.h"

#include "qvLnkMgr.h"
#include "qvEntFun.h"
#include "qvMemObj.h"

namespace {

class TMemoryTape : public TDocumentTest {
protected:
    void SetUp() override
    {
        Doc = NewDocument();
        Doc->PageSet().EnableMemory(true);
        Memory = Doc->MemoryCalculator();
        ASSERT_NE(Memory, nullptr);
    }

    bool Plus(const QString &value, const QString &seriesType = QString(), int decimals = 2,
              const QString &totalType = QStringLiteral("DE"), const QString &annotation = QString())
    {
        return Memory->MemoryPlus(value, decimals, u'D', totalType, seriesType, annotation);
    }
    bool Minus(const QString &value, int decimals = 2)
    {
        return Memory->MemoryMinus(value, decimals, u'D', QStringLiteral("DE"), QString(), QString());
    }
    std::vector<std::string> Lines() const { return TGridKeys::Lines(*Memory); }

    std::unique_ptr<TQvFile> Doc;
    TCalculatorMemory *Memory = nullptr;
};

// A full recalculation of the memory tape gives the same lines.
#define EXPECT_RECALC_KEEPS_LINES()                                                                                    \
    do {                                                                                                               \
        const auto before = Lines();                                                                                   \
        Memory->Recalc().RecalculateAllSeries();                                                                                \
        EXPECT_EQ(Lines(), before) << "after a full recalculation";                                                    \
    } while (false)

TEST_F(TMemoryTape, PlusAndMinusOfEntriesStoreValueLinesInOneSeries)
{
    Manager.Record({QStringLiteral("FileMgr_ShowMemoryTotal")});
    EXPECT_EQ(Memory->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
    EXPECT_TRUE(Plus(QStringLiteral("12")));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+12.00", "=|==========", "T|12.00", "Z|0.00", " |"}));
    EXPECT_RECALC_KEEPS_LINES();

    struct TCase {
        const char *name;
        bool minus;
        const char *value;
        const char *stored;
        const char *total;
        int decimals = 2;
    };
    const TCase cases[] = {
        {"a multiplicative operator is dropped", false, "X3", "+3.00", "15.00"},
        {"minus turns a minus sign into plus", true, "-5", "+5.00", "20.00"},
        {"minus puts a minus before a plain number", true, "7", "-7.00", "13.00"},
        {"minus turns a plus sign into minus", true, "+1.5", "-1.50", "11.50"},
        {"more decimals raise the series' places", false, "0.125", "+0.125", "11.625", 3},
    };
    std::vector<std::string> expected{" |+12.00"};
    for (const TCase &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_TRUE(c.minus ? Minus(value, c.decimals) : Plus(value, QString(), c.decimals)) << c.name;
        expected.push_back(std::string(" |") + c.stored);
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), expected.size() + 4) << c.name;
        EXPECT_EQ(lines[expected.size() - 1], expected.back()) << c.name;
        EXPECT_EQ(lines[expected.size() + 1], std::string("T|") + c.total) << c.name;
        EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemoryTotal")).back(), QString::fromLatin1(c.total))
            << c.name;
        EXPECT_RECALC_KEEPS_LINES();
    }
    EXPECT_TRUE(Memory->IsModified());
    EXPECT_EQ(Lines().back(), " |");
}

TEST_F(TMemoryTape, TotalsOfEveryKindLandInTheStandardSeries)
{
    Doc->PageSet().EnableAnnots(true);
    const QString decimal = QStringLiteral("DE");
    EXPECT_TRUE(Plus(QStringLiteral("19.00"), QString(), 2, decimal, QStringLiteral("series")));
    EXPECT_TRUE(Plus(QStringLiteral("40.00"), QStringLiteral("gro"), 2, decimal, QStringLiteral("group")));
    EXPECT_TRUE(Plus(QStringLiteral("100.00"), QStringLiteral("gra"), 2, decimal, QStringLiteral("grand")));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+19.00", " |+40.00", " |+100.00", "=|==========", "T|159.00",
                                                 "Z|0.00", " |"}));
    const int annotations = Memory->Layout().AnnotationsColumn();
    EXPECT_EQ(Memory->Grid().Cells(annotations, 1), QStringLiteral("series"));
    EXPECT_EQ(Memory->Grid().Cells(annotations, 2), QStringLiteral("group"));
    EXPECT_EQ(Memory->Grid().Cells(annotations, 3), QStringLiteral("grand"));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Memory->Structure().GetEffectiveSeriesType(row), QString()) << row;
    EXPECT_RECALC_KEEPS_LINES();
}

TEST_F(TMemoryTape, ValuesThatCannotBeStored)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    const auto before = Lines();
    Keys.Beeps = 0;
    EXPECT_FALSE(Plus(QStringLiteral("abc")));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("\"abc\" is not a valid function name or abbreviation."));
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Lines(), before);

    // An unknown source series type is ignored without a message.
    qvMsgSto::SetLastBeepMessage(QString());
    EXPECT_FALSE(Plus(QStringLiteral("5"), QStringLiteral("xyz")));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Lines(), before);
}

TEST_F(TMemoryTape, ATimeSeriesTakesThreePartTimesAndRefusesAnOverflow)
{
    ASSERT_TRUE(Plus(QStringLiteral("1:02"), QString(), 2, QStringLiteral("T2")));
    EXPECT_EQ(Memory->CurrentSeriesTotalType(), QStringLiteral("T2"));
    ASSERT_TRUE(Plus(QStringLiteral("1:02:03"), QString(), 2, QStringLiteral("T3")));
    EXPECT_EQ(Memory->CurrentSeriesTotalType(), QStringLiteral("T3"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+01:02:00", " |+01:02:03", "=|==========", "T|02:04:03", "Z|0.00",
                                                 " |"}));
    EXPECT_RECALC_KEEPS_LINES();

    const auto before = Lines();
    Keys.Beeps = 0;
    EXPECT_FALSE(Plus(QStringLiteral("596523:00:00"), QString(), 2, QStringLiteral("T3")));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("Storing this entry number or total number in memory would produce a memory total too "
                             "big for a time value.  The memory total type is set to one of the time total types."));
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Lines(), before);
}

// Every edit the memory tape refuses: the message, a beep, the tape as it
// was.
TEST_F(TMemoryTape, RefusedCommands)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    ASSERT_TRUE(Plus(QStringLiteral("3")));
    struct TCase {
        const char *message;
        int row;
        std::function<void(TCalculatorMemory &)> command;
    };
    const QString id = Doc->LinkManager().GetCurrentSessionId();
    const TCase cases[] = {
        {"Cannot clear the contents of an entry cell on the memory tape.", 1, [](auto &m) { m.ClearEntry(); }},
        {"Cannot insert an embedded calculation series into the memory tape.", 1,
         [](auto &m) { EXPECT_FALSE(m.InsertEmbeddedSeries()); }},
        {"Cannot insert a calculation series into the memory tape.", 1,
         [](auto &m) { EXPECT_FALSE(m.InsertNewSeries()); }},
        {"Cannot paste a calculation series to the memory tape.", 1,
         [&](auto &m) { EXPECT_FALSE(m.PasteSeries(id)); }},
        {"Cannot paste a tape line to the memory tape.", 1, [&](auto &m) { EXPECT_FALSE(m.PasteTapeLine(id)); }},
        {"Cannot paste a tape to the memory tape.", 1, [&](auto &m) { EXPECT_FALSE(m.PasteTape(id)); }},
        {"Cannot zero the memory tape total", 7, [](auto &m) { EXPECT_FALSE(m.InsertZeroTotalLine()); }},
        {"Cannot delete the zero total line from the memory tape.", 5, [](auto &m) { m.DeleteLine(); }},
        {"Cannot delete the total line from the memory tape.", 4, [](auto &m) { m.DeleteLine(); }},
        {"Cannot delete the total line from the memory tape.", 3, [](auto &m) { m.DeleteLine(); }},
    };
    const auto before = Lines();
    for (const TCase &c : cases) {
        Memory->Grid().SetCurrent(Memory->Layout().EntriesColumn(), c.row);
        Keys.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        c.command(*Memory);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString::fromUtf8(c.message)) << c.message;
        EXPECT_EQ(Keys.Beeps, 1) << c.message;
        EXPECT_EQ(Lines(), before) << c.message;
    }
}

TEST_F(TMemoryTape, KeysTypedIntoTheEntriesAreRefused)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    const auto before = Lines();
    struct TCase {
        const char *name;
        std::function<void()> press;
        const char *message; // empty: dropped silently or passed
    };
    TZor_ExtStringGrid &grid = Memory->Grid();
    const TCase cases[] = {
        {"a digit", [&] { Keys.Type(*Memory, QStringLiteral("5")); }, "Cannot enter data into a memory tape entry."},
        {"an operator", [&] { Keys.Type(*Memory, QStringLiteral("+")); },
         "Cannot enter data into a memory tape entry."},
        {"Enter", [&] { Keys.Type(*Memory, QString(), true); }, "Cannot enter data into a memory tape entry."},
        {"Ctrl+V", [&] { QChar k(22); grid.KeyPress(k); }, "Cannot paste data to a memory tape entry."},
        {"Ctrl+X", [&] { QChar k(24); grid.KeyPress(k); }, "Cannot cut data from a memory tape entry."},
        {"Delete", [&] { grid.HandleKey(VK_DELETE, 0, QString()); },
         "Cannot delete entry characters from the memory tape."},
        {"Tab", [&] { QChar k(9); Memory->GridKeyPress(grid, k); EXPECT_TRUE(k.isNull()); }, ""},
        {"Ctrl+C", [&] { QChar k(3); Memory->GridKeyPress(grid, k); EXPECT_EQ(k, QChar(3)); }, ""},
    };
    for (const TCase &c : cases) {
        grid.SetCurrent(Memory->Layout().EntriesColumn(), 1);
        Keys.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        c.press();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(Keys.Beeps, *c.message ? 1 : 0) << c.name;
        EXPECT_EQ(Lines(), before) << c.name;
    }
}

TEST_F(TMemoryTape, AnnotationsAndTableColumnsStayEditable)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    Doc->PageSet().EnableAnnots(true);
    Doc->PageSet().ShowTableCols(true);
    TZor_ExtStringGrid &grid = Memory->Grid();
    const int annotations = Memory->Layout().AnnotationsColumn();
    EXPECT_TRUE(Memory->CanEditCell(1, annotations));
    EXPECT_FALSE(Memory->CanEditCell(1, Memory->Layout().EntriesColumn()));
    EXPECT_FALSE(Memory->CanCutEntryCell(1, Memory->Layout().EntriesColumn()));
    EXPECT_FALSE(Memory->CanPasteEntryCell(1, Memory->Layout().EntriesColumn()));

    Memory->SetModified(false);
    grid.SetCurrent(annotations, 1);
    QChar key(u'r');
    Memory->GridKeyPress(grid, key);
    EXPECT_EQ(key, QChar(u'r')) << "passes to the cell editor";
    EXPECT_TRUE(Memory->IsModified());
    EXPECT_TRUE(Memory->Typing().IsAnnotationEditPending());

    const int tableColumns = Memory->Layout().TableColumnsColumn();
    struct TCase {
        int row;
        QChar key;
        const char *message;
    };
    const TCase cases[] = {
        {1, u'x', "Only digits are permitted in the table columns column."},
        {2, u'1', "A total indicator line cannot be assigned to a table column."},
        {4, u'1', "A zero total line cannot be assigned to a table column."},
        {1, u'1', ""},
        {3, QChar(8), ""},
    };
    for (const TCase &c : cases) {
        grid.SetCurrent(tableColumns, c.row);
        qvMsgSto::SetLastBeepMessage(QString());
        QChar k = c.key;
        Memory->GridKeyPress(grid, k);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString::fromUtf8(c.message)) << c.row;
        EXPECT_EQ(k.isNull(), *c.message != 0) << c.row;
    }
}

TEST_F(TMemoryTape, QueriesThatAlwaysAnswerNo)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    Memory->Grid().SetCurrent(Memory->Layout().EntriesColumn(), 1);
    TCalculatorMemory &m = *Memory;
    const std::vector<std::pair<const char *, bool>> answers{
        {"CanCopyEmbeddedSeries", m.CanCopyEmbeddedSeries()},
        {"CanCopyGrandTotalRange", m.CanCopyGrandTotalRange()},
        {"CanCopyGroupTotalRange", m.CanCopyGroupTotalRange()},
        {"CanCutEmbeddedSeries", m.CanCutEmbeddedSeries()},
        {"CanCutGrandTotalRange", m.CanCutGrandTotalRange()},
        {"CanCutGroupTotalRange", m.CanCutGroupTotalRange()},
        {"CanCurrentEntryReceiveFunction", m.CanCurrentEntryReceiveFunction()},
        {"CanDeleteEmbeddedSeries", m.CanDeleteEmbeddedSeries()},
        {"CanDeleteGrandTotal", m.CanDeleteGrandTotal()},
        {"CanDeleteGroupTotal", m.CanDeleteGroupTotal()},
        {"CanEmptyEmbeddedSeries", m.CanEmptyEmbeddedSeries()},
        {"CanInsertGrandTotal", m.CanInsertGrandTotal()},
        {"CanInsertGroupTotal", m.CanInsertGroupTotal()},
        {"CanInsertEmbeddedSeries", m.CanInsertEmbeddedSeries()},
        {"CanInsertNewSeries", m.CanInsertNewSeries()},
        {"CanPasteDataAsNewSeries", m.CanPasteDataAsNewSeries()},
        {"CanPasteEmbeddedSeries", m.CanPasteEmbeddedSeries()},
        {"CanPasteGrandTotalRange", m.CanPasteGrandTotalRange()},
        {"CanPasteGroupTotalRange", m.CanPasteGroupTotalRange()},
        {"CanPasteLine", m.CanPasteLine()},
        {"CanPasteSeries", m.CanPasteSeries()},
        {"CanPasteTape", m.CanPasteTape()},
        {"CanPasteIntoEntryAt", m.CanPasteIntoEntryAt(1)},
        {"CanResetGrandTotalDecimals", m.CanResetGrandTotalDecimals()},
        {"CanResetGroupTotalDecimals", m.CanResetGroupTotalDecimals()},
        {"CanShowGrandTotalAs", m.CanShowGrandTotalAs()},
        {"CanShowGroupTotalAs", m.CanShowGroupTotalAs()},
        {"IsRecallKey m", m.IsRecallKey(u'm')},
        {"IsRecallKey e", m.IsRecallKey(u'e')},
        {"CanEditFocusCell", m.CanEditFocusCell()},
        {"CanInsertLineAt the last row", m.CanInsertLineAt(5)},
        {"CanInsertLineAt the zero total", m.CanInsertLineAt(4)},
        {"CanBeLinkDestination the last row", m.CanBeLinkDestination(5)},
    };
    for (const auto &[name, answer] : answers)
        EXPECT_FALSE(answer) << name;
    TEntryFunctionPickListInfo info;
    info.CanReceiveFunction = true;
    m.FillPickListPosition(info);
    EXPECT_FALSE(info.CanReceiveFunction);
}

TEST_F(TMemoryTape, TheDataEntryOptionStaysManualStart)
{
    Memory->SetDataEntryOption(TDataEntryOption::AddingMachine);
    EXPECT_EQ(Memory->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
}

// Delete Line on a value line: the line goes and the memory total follows.
TEST_F(TMemoryTape, DeleteLineTakesAValueLine)
{
    Manager.Record({QStringLiteral("FileMgr_ShowMemoryTotal")});
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    ASSERT_TRUE(Plus(QStringLiteral("3")));
    ASSERT_TRUE(Minus(QStringLiteral("5")));
    ASSERT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |+3.00", " |-5.00", "=|==========", "T|10.00", "Z|0.00",
                                                 " |"}));
    const auto focus = [this](int row) {
        Memory->Grid().SetCurrent(Memory->Layout().EntriesColumn(), row);
        Memory->SelectCurrentSeries(row);
    };
    focus(2);
    Keys.Beeps = 0;
    Memory->DeleteLine();
    EXPECT_EQ(Keys.Beeps, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |-5.00", "=|==========", "T|7.00", "Z|0.00", " |"}));
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemoryTotal")).back(), QStringLiteral("7.00"));
    EXPECT_TRUE(Memory->IsModified());
    EXPECT_RECALC_KEEPS_LINES();

    focus(1);
    Memory->DeleteLine();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |-5.00", "=|==========", "T|-5.00", "Z|0.00", " |"}));
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemoryTotal")).back(), QStringLiteral("-5.00"));
    EXPECT_RECALC_KEEPS_LINES();

    Manager.Record({QStringLiteral("FileMgr_PostMainFormWindowsMsg")});
    focus(1);
    Memory->DeleteLine();
    // The last value: the main window is asked to delete the series.
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_PostMainFormWindowsMsg")).back(),
              QStringLiteral("%1 0 0").arg(qvCalObj::UM_DeleteSeriesWithLine));
    Memory->DeleteSeries();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |"}));
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemoryTotal")).back(), QStringLiteral("0.00"));
}

TEST_F(TMemoryTape, ARefreshClosesTheSeriesWithAZeroTotalLine)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    ASSERT_TRUE(Plus(QStringLiteral("3")));
    // As a file may leave it: no zero total line.
    Memory->DeleteRows(1, 5);
    ASSERT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |+3.00", "=|==========", "T|15.00", " |"}));
    Memory->RefreshTape();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |+3.00", "=|==========", "T|15.00", "Z|0.00", " |"}));
    EXPECT_EQ(Memory->FocusRow(), 1);
    Memory->RefreshTape();
    EXPECT_EQ(Lines().size(), 6u) << "one zero total line only";
}

TEST_F(TMemoryTape, AnEmptyMemoryTapeHasNoSeries)
{
    QString totalType;
    int row = -1;
    EXPECT_FALSE(Memory->FindSeriesOfType(QString(), totalType, row));
    Memory->RefreshTape();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |"}));
    ASSERT_TRUE(Plus(QStringLiteral("4"), QString(), 1));
    EXPECT_TRUE(Memory->FindSeriesOfType(QString(), totalType, row));
    EXPECT_EQ(totalType, QStringLiteral("DE"));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(Memory->FindSeriesOfType(QStringLiteral("gro"), totalType, row));
}

// A linked memory line: opened before the link arrives, completed after.
TEST_F(TMemoryTape, LinkedLinesAreOpenedAndCompleted)
{
    ASSERT_TRUE(Plus(QStringLiteral("12")));
    ASSERT_TRUE(Memory->PrepareLinkLine(QStringLiteral("gro"), QStringLiteral("DE"), true, 2));
    EXPECT_EQ(Memory->FocusRow(), 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |-", "=|==========", "T|12.00", "Z|0.00", " |"}));
    // The link manager puts the source's value after the sign.
    Memory->Rows().SetCellText(Memory->Layout().EntriesColumn(), 2, QStringLiteral("-5"));
    Memory->Editor().ResetInplaceEditor();
    qvMemObj::CompleteLinkDestination(*Memory, QString());
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+12.00", " |-5.00", "=|==========", "T|7.00", "Z|0.00", " |"}));
}

TEST_F(TMemoryTape, ALinkIntoAnEmptyMemoryStartsItsSeries)
{
    ASSERT_TRUE(Memory->PrepareLinkLine(QString(), QStringLiteral("DE"), false, 3));
    EXPECT_EQ(Memory->FocusRow(), 1);
    EXPECT_EQ(Memory->CurrentSeriesDecimalPlaces(), 3);
    Memory->Rows().SetCellText(Memory->Layout().EntriesColumn(), 1, QStringLiteral("8"));
    Memory->Editor().ResetInplaceEditor();
    qvMemObj::CompleteLinkDestination(*Memory, QString());
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), " |+8.000");
    EXPECT_EQ(lines[lines.size() - 2], "Z|0.000");
    EXPECT_EQ(lines.back(), " |");
}

// Values naming a function that lacks its argument or makes a line group
// are ignored without a message.
TEST_F(TDocumentTest, MemoryIgnoresFunctionsThatGiveNoValue)
{
    TFunctionRegistry registry(false);
    TScopedFunctionLists lists(registry);
    const auto doc = NewDocument();
    doc->PageSet().EnableMemory(true);
    TCalculatorMemory &memory = *doc->MemoryCalculator();
    ASSERT_NE(memory.FunctionList(), nullptr);
    ASSERT_TRUE(memory.MemoryPlus(QStringLiteral("12"), 2, u'D', QStringLiteral("DE"), QString(), QString()));
    const auto before = TGridKeys::Lines(memory);
    for (const char *value : {"sqrt", "SquareRoot", "AsFraction"}) {
        qvMsgSto::SetLastBeepMessage(QString());
        Keys.Beeps = 0;
        EXPECT_FALSE(memory.MemoryPlus(QString::fromLatin1(value), 2, u'D', QStringLiteral("DE"), QString(),
                                       QString()))
            << value;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << value;
        EXPECT_EQ(Keys.Beeps, 0) << value;
        EXPECT_EQ(TGridKeys::Lines(memory), before) << value;
    }
}

} // namespace
