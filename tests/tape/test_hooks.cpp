// The tape's event hooks: fallbacks when unset, arguments when set.
#include "TapeFixture.h"

TEST(TapeHooks, UnsetHooksAreSkippedAndQueriesFallBack)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {"<", "", "STYP=lgst"}, {">", "", "STYP=lgst"}, {" ", ""}});
    TCalculator &c = *tape;
    EXPECT_EQ(c.GetPendingLinkCount(), 0);
    EXPECT_EQ(c.GetMaxTableDataColumns(), 20);
    EXPECT_FALSE(c.IsAuxiliaryTapeIdUsed(u'a'));
    c.NotifyEntryCompleted();
    c.NotifyDataEntryOptionChanged();
    c.NotifyDecimalPlacesChanged();
    c.NotifyLineGroupsPending();
    c.NotifyLinkSourcesChanged();
    c.NotifyTotalsChanged();
    c.NotifyLinkDestinationChanged(1);
    c.NotifyLinkSourceAnnotationEdited(1);
    c.QueueLinkSourceChange(1);
    c.NotifyAnnotationsColumnShown();
    c.NotifyLineNumbersColumnShown();
    c.NotifyLinksColumnShown();
    c.NotifyRunningTotalColumnShown();
    c.NotifyTableColumnsColumnShown();
    c.NotifyThousandthSeparatorsChanged();
    c.NotifyThousandSeparatorsChanged();
    c.NotifyAnnotationEdited(1);
    c.NotifyTableColumnCellEdited(1);
    c.NotifyTapeCleared();
    c.NotifyLineCountChanged();
    c.NotifyLineNumberChanged(1);
    c.NotifyTotalTypeChanged();
    c.NotifyTrigUnitsChanged();
    c.NotifyLinkAnnotationsChanged();
    c.RefreshLinkDestinationsOfSeries(1);

    // The line-group mark is written even without a hook.
    c.MarkLineGroupForRecalc(2);
    EXPECT_EQ(c.Rows().GetLineGroupStatus(2), QStringLiteral("R"));
    EXPECT_EQ(c.Rows().GetSeriesTypeCode(2), QStringLiteral("lgst"));
    c.MarkLineGroupForRecalc(9); // outside the tape: nothing
}

TEST(TapeHooks, QueriesAnswerFromTheirHandlers)
{
    TTestTape tape;
    TCalculator &c = *tape;
    c.OnGetPendingLinkCount = [] { return 3; };
    c.OnGetMaxTableDataColumns = [] { return 7; };
    QList<QChar> asked;
    c.OnIsAuxTapeIdUsed = [&](QChar letter) {
        asked.append(letter);
        return letter == u'b';
    };
    EXPECT_EQ(c.GetPendingLinkCount(), 3);
    EXPECT_EQ(c.GetMaxTableDataColumns(), 7);
    EXPECT_TRUE(c.IsAuxiliaryTapeIdUsed(u'b'));
    EXPECT_FALSE(c.IsAuxiliaryTapeIdUsed(u'c'));
    EXPECT_EQ(asked, (QList<QChar>{u'b', u'c'}));
}

TEST(TapeHooks, NotificationsPassTheirArguments)
{
    TTestTape tape;
    const QString command = LinkCmd(u'S', QStringLiteral("1234123412341234"));
    tape.Build({{" ", "5", "LID=" + command}, {"<", "", "STYP=lgfi"}, {">", "", "STYP=lgfi"}, {" ", ""}});
    TCalculator &c = *tape;
    c.SetTapeLetter(u'a');
    QStringList log;
    auto tapeOnly = [&](const char *name) {
        return [&log, &c, name](TCalculator &sender) {
            EXPECT_EQ(&sender, &c);
            log.append(QString::fromLatin1(name));
        };
    };
    auto tapeAndNumber = [&](const char *name) {
        return [&log, &c, name](TCalculator &sender, int n) {
            EXPECT_EQ(&sender, &c);
            log.append(QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(n));
        };
    };
    auto command_ = [&](const char *name) {
        return [&log, name](const QString &text) { log.append(QString::fromLatin1(name) + u' ' + text); };
    };
    c.OnEntryCompleted = tapeOnly("EntryCompleted");
    c.OnDataEntryOptionChanged = tapeOnly("DataEntryOption");
    c.OnDecimalPlacesChanged = tapeOnly("DecimalPlaces");
    c.OnLineGroupsPending = tapeOnly("LineGroupsPending");
    c.OnLinkSourcesChanged = tapeOnly("LinkSources");
    c.OnTotalsChanged = tapeOnly("Totals");
    c.OnLineGroupRecalcNeeded = [&](QChar letter, int row) {
        log.append(QStringLiteral("LineGroupRecalc %1 %2").arg(letter).arg(row));
    };
    c.OnLinkDestinationChanged = tapeAndNumber("LinkDestination");
    c.OnLinkSourceAnnotationEdited = command_("SourceAnnotation");
    c.OnLinkSourceChangeQueued = command_("SourceQueued");
    c.OnAnnotationsColumnShown = tapeOnly("AnnotationsShown");
    c.OnLineNumbersColumnShown = tapeOnly("LineNumbersShown");
    c.OnLinksColumnShown = tapeOnly("LinksShown");
    c.OnRunningTotalColumnShown = tapeOnly("RunningTotalShown");
    c.OnTableColumnsColumnShown = tapeOnly("TableColumnsShown");
    c.OnThousandthSeparatorsChanged = tapeOnly("Thousandths");
    c.OnThousandSeparatorsChanged = tapeOnly("Thousands");
    c.OnAnnotationEdited = tapeAndNumber("AnnotationEdited");
    c.OnTableColumnCellEdited = tapeAndNumber("TableColumnCell");
    c.OnTapeCleared = tapeOnly("Cleared");
    c.OnLineCountChanged = tapeOnly("LineCount");
    c.OnLineNumberChanged = tapeAndNumber("LineNumber");
    c.OnTotalTypeChanged = tapeOnly("TotalType");
    c.OnTrigUnitsChanged = tapeOnly("TrigUnits");
    c.OnLinkAnnotationsChanged = tapeOnly("LinkAnnotations");
    c.OnRefreshLinkDestinations = tapeAndNumber("RefreshLinkDestinations");

    c.NotifyEntryCompleted();
    c.NotifyDataEntryOptionChanged();
    c.NotifyDecimalPlacesChanged();
    c.NotifyLineGroupsPending();
    c.NotifyLinkSourcesChanged();
    c.NotifyTotalsChanged();
    c.MarkLineGroupForRecalc(2);
    c.NotifyLinkDestinationChanged(4);
    c.NotifyLinkSourceAnnotationEdited(1);
    c.QueueLinkSourceChange(1);
    c.NotifyAnnotationsColumnShown();
    c.NotifyLineNumbersColumnShown();
    c.NotifyLinksColumnShown();
    c.NotifyRunningTotalColumnShown();
    c.NotifyTableColumnsColumnShown();
    c.NotifyThousandthSeparatorsChanged();
    c.NotifyThousandSeparatorsChanged();
    c.NotifyAnnotationEdited(3);
    c.NotifyTableColumnCellEdited(2);
    c.NotifyTapeCleared();
    c.NotifyLineCountChanged();
    c.NotifyLineNumberChanged(17);
    c.NotifyTotalTypeChanged();
    c.NotifyTrigUnitsChanged();
    c.NotifyLinkAnnotationsChanged();
    c.RefreshLinkDestinationsOfSeries(1);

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
    EXPECT_EQ(log, expected);
    EXPECT_EQ(c.Rows().GetLineGroupStatus(2), QStringLiteral("R"));
}

TEST(TapeHooks, LinkSourcesLetPendingMessagesRunFirst)
{
    TTestTape tape;
    TCalculator &c = *tape;
    QStringList order;
    qvCalObj::SetProcessMessagesHandler([&] { order.append(QStringLiteral("messages")); });
    c.OnLinkSourcesChanged = [&](TCalculator &) { order.append(QStringLiteral("hook")); };
    c.NotifyLinkSourcesChanged();
    qvCalObj::SetProcessMessagesHandler(nullptr);
    EXPECT_EQ(order, (QStringList{"messages", "hook"}));
}
