// The tape's event hooks: fallbacks when unset, arguments when set.
#include "TapeFixture.h"

// Exercises the hook object of a tape from both sides: with nothing attached, and with handlers
// that record what reaches them. Queries return a value to the caller, while notifications hand
// their handler the tape, a number or a link command. Marking a line group also writes to the row
// itself, so its result is checked in the rows as well as in the log. The last test fixes an
// order: pending messages are processed before the link-source hook runs.
TEST(TapeHooks, UnsetHooksAreSkippedAndQueriesFallBack)
{
    TTestTape tape;
    // Rows count from 1, so row 2 is the "<" line that opens the group. It starts with a series
    // type but no line-group status, which lets the mark below be seen arriving.
    tape.Build({{" ", "5"}, {"<", "", "STYP=lgst"}, {">", "", "STYP=lgst"}, {" ", ""}});
    TCalculator &c = *tape;
    EXPECT_EQ(c.Hooks().GetPendingLinkCount(), 0);
    EXPECT_EQ(c.Hooks().GetLinkSourceCount(), 0);
    // The column limit falls back to 20, unlike the two counts, which fall back to 0.
    EXPECT_EQ(c.Hooks().GetMaxTableDataColumns(), 20);
    EXPECT_FALSE(c.Hooks().IsAuxiliaryTapeIdUsed(u'a'));
    // No expectation follows these calls. They pass by returning normally with no handler
    // attached.
    c.Hooks().NotifyEntryCompleted();
    c.Hooks().NotifyDataEntryOptionChanged();
    c.Hooks().NotifyDecimalPlacesChanged();
    c.Hooks().NotifyLineGroupsPending();
    c.Hooks().NotifyLinkSourcesChanged();
    c.Hooks().NotifyTotalsChanged();
    c.Hooks().NotifyLinkDestinationChanged(1);
    // Row 1 carries no LID here, so this call and the next also cover a row without a link
    // command.
    c.Hooks().NotifyLinkSourceAnnotationEdited(1);
    c.Hooks().QueueLinkSourceChange(1);
    c.Hooks().NotifyAnnotationsColumnShown();
    c.Hooks().NotifyLineNumbersColumnShown();
    c.Hooks().NotifyLinksColumnShown();
    c.Hooks().NotifyRunningTotalColumnShown();
    c.Hooks().NotifyTableColumnsColumnShown();
    c.Hooks().NotifyThousandthSeparatorsChanged();
    c.Hooks().NotifyThousandSeparatorsChanged();
    c.Hooks().NotifyAnnotationEdited(1);
    c.Hooks().NotifyTableColumnCellEdited(1);
    c.Hooks().NotifyTapeCleared();
    c.Hooks().NotifyLineCountChanged();
    c.Hooks().NotifyLineNumberChanged(1);
    c.Hooks().NotifyTotalTypeChanged();
    c.Hooks().NotifyTrigUnitsChanged();
    c.Hooks().NotifyLinkAnnotationsChanged();
    c.Hooks().RefreshLinkDestinationsOfSeries(1);

    // The line-group mark is written even without a hook.
    c.Hooks().MarkLineGroupForRecalc(2);
    EXPECT_EQ(c.Rows().GetLineGroupStatus(2), QStringLiteral("R"));
    // Writing the status must leave the series type stored on the same row intact.
    EXPECT_EQ(c.Rows().GetSeriesTypeCode(2), QStringLiteral("lgst"));
    c.Hooks().MarkLineGroupForRecalc(9); // outside the tape: nothing
}

TEST(TapeHooks, QueriesAnswerFromTheirHandlers)
{
    TTestTape tape;
    TCalculator &c = *tape;
    // The answers 3, 5 and 7 differ from the fallbacks 0, 0 and 20, so a query that ignored its
    // handler would fail.
    c.Hooks().OnGetPendingLinkCount = [] { return 3; };
    c.Hooks().OnGetLinkSourceCount = [] { return 5; };
    c.Hooks().OnGetMaxTableDataColumns = [] { return 7; };
    QList<QChar> asked;
    c.Hooks().OnIsAuxTapeIdUsed = [&](QChar letter) {
        asked.append(letter);
        return letter == u'b';
    };
    EXPECT_EQ(c.Hooks().GetPendingLinkCount(), 3);
    EXPECT_EQ(c.Hooks().GetLinkSourceCount(), 5);
    EXPECT_EQ(c.Hooks().GetMaxTableDataColumns(), 7);
    EXPECT_TRUE(c.Hooks().IsAuxiliaryTapeIdUsed(u'b'));
    EXPECT_FALSE(c.Hooks().IsAuxiliaryTapeIdUsed(u'c'));
    // The false for 'c' equals the fallback, so only this record proves the handler was asked. It
    // also shows one call per query, in order.
    EXPECT_EQ(asked, (QList<QChar>{u'b', u'c'}));
}

TEST(TapeHooks, NotificationsPassTheirArguments)
{
    TTestTape tape;
    // Kept in a variable because the same text is stored on row 1 and later expected in the log.
    const QString command = LinkCmd(u'S', QStringLiteral("1234123412341234"));
    tape.Build({{" ", "5", "LID=" + command}, {"<", "", "STYP=lgfi"}, {">", "", "STYP=lgfi"}, {" ", ""}});
    TCalculator &c = *tape;
    // The recalculation hook receives this letter instead of the tape, hence "a" in its log entry.
    c.SetTapeLetter(u'a');
    QStringList log;
    auto tapeOnly = [&](const char *name) {
        // The name is copied into the inner lambda because the outer parameter is gone when the
        // hook runs. The pointer stays valid since the callers pass string literals.
        return [&log, &c, name](TCalculator &sender) {
            // Comparing addresses proves the hook gets this very tape, not a copy.
            EXPECT_EQ(&sender, &c);
            log.append(QString::fromLatin1(name));
        };
    };
    auto tapeAndNumber = [&](const char *name) {
        return [&log, &c, name](TCalculator &sender, int n) {
            EXPECT_EQ(&sender, &c);
            // Name and number are joined by a space: NotifyLineNumberChanged(17) logs "LineNumber
            // 17".
            log.append(QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(n));
        };
    };
    // These hooks receive text, not a row number: a call with row 1 must arrive as the link
    // command stored on that row.
    auto command_ = [&](const char *name) {
        return [&log, name](const QString &text) { log.append(QString::fromLatin1(name) + u' ' + text); };
    };
    c.Hooks().OnEntryCompleted = tapeOnly("EntryCompleted");
    c.Hooks().OnDataEntryOptionChanged = tapeOnly("DataEntryOption");
    c.Hooks().OnDecimalPlacesChanged = tapeOnly("DecimalPlaces");
    c.Hooks().OnLineGroupsPending = tapeOnly("LineGroupsPending");
    c.Hooks().OnLinkSourcesChanged = tapeOnly("LinkSources");
    c.Hooks().OnTotalsChanged = tapeOnly("Totals");
    c.Hooks().OnLineGroupRecalcNeeded = [&](QChar letter, int row) {
        log.append(QStringLiteral("LineGroupRecalc %1 %2").arg(letter).arg(row));
    };
    c.Hooks().OnLinkDestinationChanged = tapeAndNumber("LinkDestination");
    c.Hooks().OnLinkSourceAnnotationEdited = command_("SourceAnnotation");
    c.Hooks().OnLinkSourceChangeQueued = command_("SourceQueued");
    c.Hooks().OnAnnotationsColumnShown = tapeOnly("AnnotationsShown");
    c.Hooks().OnLineNumbersColumnShown = tapeOnly("LineNumbersShown");
    c.Hooks().OnLinksColumnShown = tapeOnly("LinksShown");
    c.Hooks().OnRunningTotalColumnShown = tapeOnly("RunningTotalShown");
    c.Hooks().OnTableColumnsColumnShown = tapeOnly("TableColumnsShown");
    c.Hooks().OnThousandthSeparatorsChanged = tapeOnly("Thousandths");
    c.Hooks().OnThousandSeparatorsChanged = tapeOnly("Thousands");
    c.Hooks().OnAnnotationEdited = tapeAndNumber("AnnotationEdited");
    c.Hooks().OnTableColumnCellEdited = tapeAndNumber("TableColumnCell");
    c.Hooks().OnTapeCleared = tapeOnly("Cleared");
    c.Hooks().OnLineCountChanged = tapeOnly("LineCount");
    c.Hooks().OnLineNumberChanged = tapeAndNumber("LineNumber");
    c.Hooks().OnTotalTypeChanged = tapeOnly("TotalType");
    c.Hooks().OnTrigUnitsChanged = tapeOnly("TrigUnits");
    c.Hooks().OnLinkAnnotationsChanged = tapeOnly("LinkAnnotations");
    c.Hooks().OnRefreshLinkDestinations = tapeAndNumber("RefreshLinkDestinations");

    // The calls run in the same order as the expected list below, so a new call needs its entry at
    // the matching position.
    c.Hooks().NotifyEntryCompleted();
    c.Hooks().NotifyDataEntryOptionChanged();
    c.Hooks().NotifyDecimalPlacesChanged();
    c.Hooks().NotifyLineGroupsPending();
    c.Hooks().NotifyLinkSourcesChanged();
    c.Hooks().NotifyTotalsChanged();
    c.Hooks().MarkLineGroupForRecalc(2);
    c.Hooks().NotifyLinkDestinationChanged(4);
    c.Hooks().NotifyLinkSourceAnnotationEdited(1);
    c.Hooks().QueueLinkSourceChange(1);
    c.Hooks().NotifyAnnotationsColumnShown();
    c.Hooks().NotifyLineNumbersColumnShown();
    c.Hooks().NotifyLinksColumnShown();
    c.Hooks().NotifyRunningTotalColumnShown();
    c.Hooks().NotifyTableColumnsColumnShown();
    c.Hooks().NotifyThousandthSeparatorsChanged();
    c.Hooks().NotifyThousandSeparatorsChanged();
    c.Hooks().NotifyAnnotationEdited(3);
    c.Hooks().NotifyTableColumnCellEdited(2);
    c.Hooks().NotifyTapeCleared();
    c.Hooks().NotifyLineCountChanged();
    // 17 lies beyond the four rows, yet it must reach the handler unchanged.
    c.Hooks().NotifyLineNumberChanged(17);
    c.Hooks().NotifyTotalTypeChanged();
    c.Hooks().NotifyTrigUnitsChanged();
    c.Hooks().NotifyLinkAnnotationsChanged();
    c.Hooks().RefreshLinkDestinationsOfSeries(1);

    const QStringList expected = {
        "EntryCompleted",
        "DataEntryOption",
        "DecimalPlaces",
        "LineGroupsPending",
        "LinkSources",
        "Totals",
        "LineGroupRecalc a 2",
        "LinkDestination 4",
        "SourceAnnotation " + command,
        "SourceQueued " + command,
        "AnnotationsShown",
        "LineNumbersShown",
        "LinksShown",
        "RunningTotalShown",
        "TableColumnsShown",
        "Thousandths",
        "Thousands",
        "AnnotationEdited 3",
        "TableColumnCell 2",
        "Cleared",
        "LineCount",
        "LineNumber 17",
        "TotalType",
        "TrigUnits",
        "LinkAnnotations",
        "RefreshLinkDestinations 1",
    };
    // Comparing whole lists catches a missing, repeated or misplaced notification, and also a hook
    // that sets off another.
    EXPECT_EQ(log, expected);
    // An attached hook adds to the mark on the row and does not replace it.
    EXPECT_EQ(c.Rows().GetLineGroupStatus(2), QStringLiteral("R"));
}

TEST(TapeHooks, LinkSourcesLetPendingMessagesRunFirst)
{
    TTestTape tape;
    TCalculator &c = *tape;
    QStringList order;
    // This handler is set on the class, not on the tape, so it outlives the tape unless it is
    // removed.
    qvCalObj::SetProcessMessagesHandler([&] { order.append(QStringLiteral("messages")); });
    c.Hooks().OnLinkSourcesChanged = [&](TCalculator &) { order.append(QStringLiteral("hook")); };
    c.Hooks().NotifyLinkSourcesChanged();
    // The handler refers to the local list, so it must be cleared before the test ends; otherwise
    // later message processing would touch a destroyed object.
    qvCalObj::SetProcessMessagesHandler(nullptr);
    EXPECT_EQ(order, (QStringList{"messages", "hook"}));
}
