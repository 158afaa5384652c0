// The events a document answers on its own mediator, the relays it passes
// to the open-documents manager, and the notices its tapes' hooks send.
#include "DocumentFixture.h"

#include "qvEntFun.h"
#include "qvTblMgr.h"

namespace {

using TDocumentEvents = TDocumentTest;

// The later tests of this fixture take these names in three groups: eight questions, three lookups
// and four relays, with the synchronising event on its own. The list is written by hand, so an
// event the document gains must be added here before the first test looks for it.
const QStringList FileObjEvents = {
    QStringLiteral("FileObj_ConfirmDeleteTableCol"),     QStringLiteral("FileObj_GetCalcObjectByTapeId"),
    QStringLiteral("FileObj_GetDefaultTablePageHeader"), QStringLiteral("FileObj_GetDefaultTableTitle"),
    QStringLiteral("FileObj_GetDefaultTapePageHeader"),  QStringLiteral("FileObj_GetDefaultTapeTitle"),
    QStringLiteral("FileObj_GetDefaultTrigUnits"),       QStringLiteral("FileObj_GetFunctionLists"),
    QStringLiteral("FileObj_GetMainTapeCalcObject"),     QStringLiteral("FileObj_GetMaxTableDataCols"),
    QStringLiteral("FileObj_GetStartupDecimalPlaces"),   QStringLiteral("FileObj_PostMainFormWindowsMsg"),
    QStringLiteral("FileObj_SetMaxTableDataCols"),       QStringLiteral("FileObj_StoreCharsToResend"),
    QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"), QStringLiteral("FileObj_SyncAnnotColVisibilityStates"),
};

// NewDocument hands out a document that stays alive through the loop, so the question is put to a
// mediator in use. IsHandled is asked without sending the event; what comes back for an event is
// left to the tests below.
TEST_F(TDocumentEvents, AllSixteenAreAnsweredWhileTheDocumentLives)
{
    auto doc = NewDocument();
    TStMediator &mediator = doc->DocumentMediator();
    for (const QString &event : FileObjEvents)
        EXPECT_TRUE(mediator.IsHandled(event)) << event.toStdString();
}

// The questions: with the manager answering, and without (the fallback).
TEST_F(TDocumentEvents, QuestionsAnsweredWithAndWithoutTheManager)
{
    // One row per question. The function installs the manager's reply for it, and the two strings
    // are the reply in text form, with that reply installed and without it.
    struct TCase {
        const char *event;
        std::function<void(TFakeManager &)> answer;
        QString answered;
        QString unanswered;
    };
    // In each row the two texts differ, for instance "R" against "D" or 35 against 20. A document
    // that ignored the manager, or one that had lost its own fallback, therefore fails on one of
    // the two passes.
    const std::vector<TCase> cases = {
        {"FileObj_ConfirmDeleteTableCol",
         [](TFakeManager &m) { m.Answer<TMedBoolean>(QStringLiteral("FileMgr_ConfirmDeleteTableCol"), true); },
         "true", "false"},
        {"FileObj_GetDefaultTablePageHeader",
         [](TFakeManager &m) { m.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTablePageHeader"), "TH"); },
         "TH", ""},
        {"FileObj_GetDefaultTableTitle",
         [](TFakeManager &m) { m.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTableTitle"), "TT"); }, "TT",
         ""},
        {"FileObj_GetDefaultTapePageHeader",
         [](TFakeManager &m) { m.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapePageHeader"), "PH"); },
         "PH", ""},
        {"FileObj_GetDefaultTapeTitle",
         [](TFakeManager &m) { m.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapeTitle"), "PT"); }, "PT",
         ""},
        {"FileObj_GetDefaultTrigUnits",
         [](TFakeManager &m) { m.Answer<TMedChar>(QStringLiteral("FileMgr_GetDefaultTrigUnits"), QChar(u'R')); },
         "R", "D"},
        {"FileObj_GetMaxTableDataCols",
         [](TFakeManager &m) { m.Answer<TMedInteger>(QStringLiteral("FileMgr_GetMaxTableDataCols"), 35); }, "35",
         "20"},
        {"FileObj_GetStartupDecimalPlaces",
         [](TFakeManager &m) { m.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), 99); }, "99",
         "2"},
    };
    for (const TCase &c : cases) {
        for (const bool answered : {true, false}) {
            // A new manager for each pass, so the reply installed on the answered pass is gone on
            // the unanswered one. The document is given the address of this manager's mediator and
            // a reference to the host; both are declared before it and so outlive it.
            TFakeManager manager;
            if (answered)
                c.answer(manager);
            TFakePageHost host;
            TQvFile doc(host, &manager.Mediator, 1, QStringLiteral("Untitled(1)"));
            std::unique_ptr<TMedParam> out;
            const QString event = QString::fromLatin1(c.event);
            // The reply object must be of the type the event writes, and the type is picked by the
            // end of the event's name. "Cols" and "Places" take an integer and "TableCol" a
            // boolean; a name that matches nothing gets a string. A new question of another type
            // needs its own branch here.
            if (event.endsWith(u"TrigUnits"))
                out = std::make_unique<TMedChar>();
            else if (event.endsWith(u"Cols") || event.endsWith(u"Places"))
                out = std::make_unique<TMedInteger>();
            else if (event.endsWith(u"TableCol"))
                out = std::make_unique<TMedBoolean>();
            else
                out = std::make_unique<TMedString>();
            // The event counts as handled on the unanswered pass too: the document replies with
            // its fallback instead of leaving the question open.
            ASSERT_TRUE(doc.DocumentMediator().Handle(event, nullptr, out.get()));
            EXPECT_EQ(TFakeManager::ValueText(out.get()), answered ? c.answered : c.unanswered)
                << c.event << (answered ? " answered" : " unanswered");
        }
    }
}

TEST_F(TDocumentEvents, TheMaximumOfTableColumnsIsPresetBeforeTheRelay)
{
    // This handler exists but writes nothing, which is a different case from having no handler at
    // all. The relay finds someone to ask and still comes back without a number.
    Manager.Mediator.Add(QStringLiteral("FileMgr_GetMaxTableDataCols"), [](const TMedParam *, TMedParam *) {});
    const auto doc = NewDocument();
    // Starting from 7 tells the cases apart: 7 at the end would mean that nobody wrote the value,
    // while 20 shows that the document put it there before asking. The table manager and the main
    // tape's hook are then asked for the same limit and must agree.
    TMedInteger out(7);
    doc->DocumentMediator().Handle(QStringLiteral("FileObj_GetMaxTableDataCols"), nullptr, &out);
    EXPECT_EQ(out.Value, 20) << "a handler that answers nothing leaves 20";
    EXPECT_EQ(doc->TableManager().GetMaxTableDataCols(), 20);
    EXPECT_EQ(doc->MainTape().Hooks().GetMaxTableDataColumns(), 20);
}

TEST_F(TDocumentEvents, TapesAndTheMainTapeAreFound)
{
    const auto doc = NewDocument();
    TStMediator &mediator = doc->DocumentMediator();
    // A new document has its main tape under the letter t and no tape under m, s or b, so the last
    // three lookups must give null.
    for (const auto &[letter, expected] : std::vector<std::pair<QChar, TCalculator *>>{
             {u't', &doc->MainTape()}, {u'm', nullptr}, {u's', nullptr}, {u'b', nullptr}}) {
        const TMedChar in(letter);
        TMedFileObj_CalculatorObject_Out out;
        // The reply starts out pointing at the main tape. A lookup that fails must therefore write
        // null itself; leaving the reply untouched would show the wrong tape for m, s and b.
        out.Tape = &doc->MainTape();
        mediator.Handle(QStringLiteral("FileObj_GetCalcObjectByTapeId"), &in, &out);
        EXPECT_EQ(out.Tape, expected) << QString(letter).toStdString();
    }
    TMedObjectReference main;
    mediator.Handle(QStringLiteral("FileObj_GetMainTapeCalcObject"), nullptr, &main);
    EXPECT_EQ(main.Get<TCalculator>(), &doc->MainTape());
    TMedFunctionListGroup lists;
    mediator.Handle(QStringLiteral("FileObj_GetFunctionLists"), nullptr, &lists);
    EXPECT_EQ(lists.FunctionList, qvEntFun::TypedNameList());
    EXPECT_EQ(doc->MainTape().FunctionList(), qvEntFun::TypedNameList()) << "the tape asked at its creation";
}

// The relays pass the sender's object on; nothing reaches a manager that
// does not handle the event.
TEST_F(TDocumentEvents, RelaysPassTheSendersObjectOn)
{
    // Each pair is the event sent to the document and the event that must then arrive at the
    // manager. The names differ only in their prefix.
    const std::vector<std::pair<QString, QString>> relays = {
        {QStringLiteral("FileObj_PostMainFormWindowsMsg"), QStringLiteral("FileMgr_PostMainFormWindowsMsg")},
        {QStringLiteral("FileObj_SetMaxTableDataCols"), QStringLiteral("FileMgr_SetMaxTableDataCols")},
        {QStringLiteral("FileObj_StoreCharsToResend"), QStringLiteral("FileMgr_StoreCharsToResend")},
        {QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"), QStringLiteral("FileMgr_StoreNewEmbeddedSeriesChars")},
    };
    const auto doc = NewDocument();
    for (const auto &[fileObj, fileMgr] : relays) {
        const TMedParam *seen = nullptr;
        int calls = 0;
        const TMedString text(QStringLiteral("abc"));
        EXPECT_TRUE(doc->DocumentMediator().Handle(fileObj, &text, nullptr)) << "unanswered: dropped";
        // The handler is added after the first call, so the first call runs with nobody listening
        // and the second with one listener. It writes to the locals of this pass by reference,
        // which is why it is removed again before the pass ends.
        Manager.Mediator.Add(fileMgr, [&](const TMedParam *in, TMedParam *) {
            seen = in;
            ++calls;
        });
        doc->DocumentMediator().Handle(fileObj, &text, nullptr);
        EXPECT_EQ(calls, 1) << fileObj.toStdString();
        // Addresses are compared, not texts: the manager must receive the very object the sender
        // passed, and a copy holding "abc" as well would fail.
        EXPECT_EQ(seen, &text) << fileObj.toStdString();
        Manager.Mediator.Remove(fileMgr);
    }

    // A tape's posted message takes the whole way.
    Manager.Record({QStringLiteral("FileMgr_PostMainFormWindowsMsg")});
    // The expected text is the message number followed by the two parameters, so 1 and 2 must
    // arrive in the order they were given.
    doc->MainTape().PostMainFormMessage(nullptr, qvCalObj::UM_FitWidth, 1, 2);
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_PostMainFormWindowsMsg")),
              std::vector<QString>{QStringLiteral("%1 1 2").arg(qvCalObj::UM_FitWidth)});
}

TEST_F(TDocumentEvents, SyncingTheAnnotationsColumnShowsItOnEveryTape)
{
    Manager.Record({QStringLiteral("FileMgr_ShowAnnotationsState")});
    const auto doc = NewDocument();
    doc->CreateSidePage();
    // Showing and then hiding covers both directions, and the second pass starts from what the
    // first one left. Two tapes change on each pass, yet the record below holds one notice per
    // pass, "true" and then "false".
    for (const bool shown : {true, false}) {
        const TMedBoolean in(shown);
        doc->DocumentMediator().Handle(QStringLiteral("FileObj_SyncAnnotColVisibilityStates"), &in, nullptr);
        EXPECT_EQ(doc->MainTape().Layout().IsAnnotationsShown(), shown);
        EXPECT_EQ(doc->SideTape()->Layout().IsAnnotationsShown(), shown);
    }
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowAnnotationsState")),
              (std::vector<QString>{QStringLiteral("true"), QStringLiteral("false")}));
}

// Notices read the document's current tape; a few only from some tapes.
TEST_F(TDocumentEvents, HookNoticesReadTheCurrentTape)
{
    Manager.Record({QStringLiteral("FileMgr_ShowTrigUnits"), QStringLiteral("FileMgr_ShowTapeLineNum"),
                    QStringLiteral("FileMgr_ShowMemTapeLineNum"), QStringLiteral("FileMgr_ShowMemoryTotal"),
                    QStringLiteral("FileMgr_ShowSideTapeTotal"), QStringLiteral("FileMgr_ShowTapeDataEntryOptionValue"),
                    QStringLiteral("FileMgr_ShowTapeTotalType"), QStringLiteral("FileMgr_ShowTableColTotalState"),
                    QStringLiteral("FileMgr_ShowTableDecimalPlacesValue")});
    const auto doc = NewDocument();
    doc->CreateMemoryPage();
    doc->CreateSidePage();
    TCalculator &memory = *doc->MemoryTape();
    // Whatever the making of the two pages sent is thrown away, so the counts below start from
    // nothing. From here on the records add up through the whole test, and the later expectations
    // include the earlier notices.
    Manager.Notices.clear();

    doc->SideTape()->Hooks().NotifyTrigUnitsChanged();
    EXPECT_TRUE(Manager.Of(QStringLiteral("FileMgr_ShowTrigUnits")).empty()) << "not the current tape";
    doc->MainTape().Hooks().NotifyTrigUnitsChanged();
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTrigUnits")).size(), 1u);

    memory.Hooks().NotifyLineNumberChanged(3);
    EXPECT_TRUE(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")).empty()) << "memory is not current";
    doc->SideTape()->Hooks().NotifyLineNumberChanged(4);
    EXPECT_TRUE(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")).empty()) << "the side tape is not current";
    doc->MainTape().Hooks().NotifyLineNumberChanged(2);
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")), std::vector<QString>{QStringLiteral("2")});
    doc->SetCurrentTape(memory);
    memory.Hooks().NotifyLineNumberChanged(5);
    doc->MainTape().Hooks().NotifyLineNumberChanged(7);
    doc->SetMemoryRecallActive(true);
    memory.Hooks().NotifyLineNumberChanged(6);
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")),
              (std::vector<QString>{QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemTapeLineNum")), std::vector<QString>{QStringLiteral("6")});

    memory.Hooks().NotifyDataEntryOptionChanged();
    EXPECT_TRUE(Manager.Of(QStringLiteral("FileMgr_ShowTapeDataEntryOptionValue")).empty()) << "memory: unwired";
    // The main tape is made current and the side tape then speaks. Unlike the line number and
    // trigonometric unit notices, the data entry option and total type notices go out although
    // their sender is not the current tape.
    doc->SetCurrentTape(doc->MainTape());
    doc->SideTape()->Hooks().NotifyDataEntryOptionChanged();
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeDataEntryOptionValue")),
              std::vector<QString>{QStringLiteral("1")});
    doc->SideTape()->Hooks().NotifyTotalTypeChanged();
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeTotalType")).size(), 1u);

    // The hook is checked before it is called directly. Memory and side tape have a series result
    // hook each and report under different events, "12.00" and "3", while the main tape's hook
    // stays unset.
    ASSERT_TRUE(memory.Hooks().OnSeriesResult);
    memory.Hooks().OnSeriesResult(memory, QStringLiteral("12.00"));
    doc->SideTape()->Hooks().OnSeriesResult(*doc->SideTape(), QStringLiteral("3"));
    EXPECT_FALSE(doc->MainTape().Hooks().OnSeriesResult) << "the main tape reports no series result";
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowMemoryTotal")), std::vector<QString>{QStringLiteral("12.00")});
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowSideTapeTotal")), std::vector<QString>{QStringLiteral("3")});

    TTableManager &tables = doc->TableManager();
    tables.OnColumnTotalStateChanged(tables, true);
    // The notice carries both arguments in one text: 3 decimal places and the flag written as 1
    // give "3 1".
    tables.OnColumnDecimalsChanged(tables, 3, true);
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTableColTotalState")),
              std::vector<QString>{QStringLiteral("true")});
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTableDecimalPlacesValue")),
              std::vector<QString>{QStringLiteral("3 1")});
}

TEST_F(TDocumentEvents, MarkedLineGroupTapesAreListedOnce)
{
    const auto doc = NewDocument();
    // Two different lines of tape t and one line of tape m are marked. The list holds tapes, not
    // lines, so t stands in it once, and the order is that of the first mark.
    doc->MainTape().Hooks().OnLineGroupRecalcNeeded(u't', 3);
    doc->MainTape().Hooks().OnLineGroupRecalcNeeded(u't', 5);
    doc->MainTape().Hooks().OnLineGroupRecalcNeeded(u'm', 1);
    EXPECT_EQ(doc->LineGroupTapes(), (QStringList{QStringLiteral("t"), QStringLiteral("m")}));
}

// The tape reports its marked line groups; the document has them
// recomputed and the list of tapes is worked off.
TEST_F(TDocumentEvents, MarkedLineGroupsAreRecomputedWhenTheTapeAsks)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    const auto doc = NewDocument();
    TCalculator &tape = doc->MainTape();
    // Entry and code with the same index belong to one row, index 0 to row 1. The group runs from
    // "<" on row 2 to ">" on row 7, with its function name on row 4, the rule on row 5 and the
    // result on row 6. Row 8 is the open line, and row 0 is the heading, which makes nine grid
    // rows.
    const QStringList entries = {QStringLiteral("+5.50"), QString(), QString(), QStringLiteral("FeetAsFeetInches"),
                                 QStringLiteral("=========="), QString(), QString(), QString()};
    const QStringList codes = {QStringLiteral(" "), QStringLiteral("<"), QStringLiteral(" "), QStringLiteral(" "),
                               QStringLiteral("="), QStringLiteral(" "), QStringLiteral(">"), QStringLiteral(" ")};
    tape.Grid().SetRowCount(9);
    for (int i = 0; i < entries.size(); ++i) {
        const int row = i + 1;
        tape.Grid().SetCells(tape.Layout().EntriesColumn(), row, entries.at(i));
        tape.Rows().SetLineCode(codes.at(i), row);
        if (row >= 2 && row <= 7)
            tape.Rows().SetSeriesTypeCode(QStringLiteral("lgfafi"), row);
    }
    tape.Hooks().MarkLineGroupForRecalc(2);
    EXPECT_EQ(doc->LineGroupTapes(), QStringList{QStringLiteral("t")});
    // Marking alone computes nothing; this notice makes the document do the work. Row 3 takes the
    // 5.50 from row 1, and row 6 shows it in feet and inches: half a foot is 6 inches. Afterwards
    // the list of tapes and the status of the group are both empty.
    tape.Hooks().NotifyLineGroupsPending();
    EXPECT_TRUE(doc->LineGroupTapes().isEmpty());
    EXPECT_TRUE(tape.Rows().GetLineGroupStatus(2).isEmpty());
    EXPECT_EQ(tape.Rows().GetEntryText(3), QStringLiteral("5.50"));
    EXPECT_EQ(tape.Rows().GetEntryText(6), QStringLiteral("5 ft  6.000 in"));
}

} // namespace
