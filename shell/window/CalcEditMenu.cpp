/*
 * Drives the Edit menu from tables that tie form items to command words, confirmation questions
 * and enabling answers. Connect builds one handler per item; most of them send a word through the
 * window's command pattern to a single edit event. Handlers are also kept in a map, so that
 * duplicate menu items and toolbar buttons run the very handler of the item they repeat.
 * ApplyOpeningRules asks for a decision record in one request and sets enabled states and check
 * marks from it. Commands on selected text go by the control that has the focus.
 */
#include "CalcEditMenu.h"

#include "CalcCommandPattern.h"
#include "CalcForm.h"
#include "CalcInsertMenu.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "Calculat.h"
#include "ShowMessageBox.h"
#include "qvMsgSto.h"
#include "qxGloTyp.h"
#include "tExtGridView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

using F = TCalcForm;
using R = TMedFileMgr_EditTapeMenuDecisionInfo;
using Q = TCalcCommandPattern::TQuestion;

// One event carries all the edit commands of this menu; the word sent with it tells them apart.
const QString EditTapeEvent = QStringLiteral("FileMgr_PerformEditTapeAction");

// The items that send a word, with the question asked first.
struct TWordItem {
    // A member pointer, not an action: the table is fixed before any form exists and is applied to
    // the window's form later, as form.*item.Item.
    QAction *F::*Item;
    const char *Word;
    // Stays null in rows that give no question.
    Q Question = nullptr;
};

// The words are sent exactly as written, so the receiver has to know each spelling. A word or a
// question may serve several items: both reset-decimals items send the same word, and
// ConfirmDeleteSeries also asks for embedded series, group totals and grand totals.
const TWordItem WordItems[] = {
    {&F::mniEditClearEntry, "ClearEntry"},
    {&F::mniEditDeleteLine, "DeleteLine", &TCalcPrompts::ConfirmDeleteLine},
    {&F::mniEditDeleteSeries, "DeleteSeries", &TCalcPrompts::ConfirmDeleteSeries},
    {&F::mniEditEraseTape, "EraseTape", &TCalcPrompts::ConfirmEraseTape},
    {&F::mniEditInsertLine, "InsertLine"},
    {&F::mniEditInsertSeries, "InsertNewSeries"},
    {&F::mniEditSortEntriesDescending, "SortLargeToSmall"},
    {&F::mniEditSortEntriesAscending, "SortSmallToLarge"},
    {&F::mniEditZeroTotal, "ZeroTotal"},
    {&F::mniEditCutLine, "LineCut", &TCalcPrompts::ConfirmCutLine},
    {&F::mniEditCutSeries, "SeriesCut"},
    {&F::mniEditCutTape, "TapeCut"},
    {&F::mniEditCopyLine, "LineCopy"},
    {&F::mniEditCopySeries, "SeriesCopy"},
    {&F::mniEditCopyTape, "TapeCopy"},
    {&F::mniEditCopySeriesEntriesData, "SeriesCopyEntriesData"},
    {&F::mniEditCopySeriesEntriesText, "SeriesCopyEntriesText"},
    {&F::mniEditCopyTapeEntriesText, "TapeCopyEntriesText"},
    {&F::mniEditPasteLine, "LinePaste"},
    {&F::mniEditPasteSeries, "SeriesPaste"},
    {&F::mniEditPasteTape, "TapePaste"},
    {&F::mniEditPasteDataAsSeries, "SeriesPasteDataAsSeries"},
    {&F::mniCopyLineAsLinkSource, "CopyAsLinkSource"},
    {&F::mniPasteLineAsLinkDest, "PasteAsLinkDest"},
    {&F::mniUnlink, "Unlink"},
    {&F::mniEmbeddedInsertNew, "InsertNewEmbeddedSeries"},
    {&F::mniEmbeddedDelete, "DeleteEmbeddedSeries", &TCalcPrompts::ConfirmDeleteSeries},
    {&F::mniEmbeddedEmpty, "EmptyEmbeddedSeries", &TCalcPrompts::ConfirmEmptyEmbeddedSeries},
    {&F::mniEmbeddedCut, "EmbeddedSeriesCut", &TCalcPrompts::ConfirmCutEmbeddedSeries},
    {&F::mniEmbeddedCopy, "EmbeddedSeriesCopy"},
    {&F::mniEmbeddedPaste, "EmbeddedSeriesPaste"},
    {&F::mniGroupTotalInsert, "InsertGroupTotal"},
    {&F::mniGroupTotalDelete, "DeleteGroupTotal", &TCalcPrompts::ConfirmDeleteSeries},
    {&F::mniGroupTotalCut, "GroupTotalRangeCut"},
    {&F::mniGroupTotalCopy, "GroupTotalRangeCopy"},
    {&F::mniGroupTotalPaste, "GroupTotalRangePaste"},
    {&F::mniGroupTotalResetVariableDecimals, "TotalSeriesDecStatusToVar"},
    {&F::mniGrandTotalInsert, "InsertGrandTotal"},
    {&F::mniGrandTotalDelete, "DeleteGrandTotal", &TCalcPrompts::ConfirmDeleteSeries},
    {&F::mniGrandTotalCut, "GrandTotalRangeCut"},
    {&F::mniGrandTotalCopy, "GrandTotalRangeCopy"},
    {&F::mniGrandTotalPaste, "GrandTotalRangePaste"},
    {&F::mniGrandTotalResetVariableDecimals, "TotalSeriesDecStatusToVar"},
};

// The Show As items: a word each, checked by the display mode.
struct TShowAsItem {
    QAction *F::*Item;
    const char *Word;
    // The field of the record that holds the current mode, and below it the value for which this
    // item is checked. With \"ST\" in GroupTotalDisplayMode the itemized item is checked and the
    // single-line item is not.
    QString R::*Mode;
    const char *Checked;
};

const TShowAsItem ShowAsItems[] = {
    {&F::mniGroupTotalSingleLineTotal, "GroupTotalAsSingleLine", &R::GroupTotalDisplayMode, "SL"},
    {&F::mniGroupTotalItemizedSeriesTotals, "GroupTotalItemizedBySeries", &R::GroupTotalDisplayMode, "ST"},
    {&F::mniGrandTotalSingleLineTotal, "GrandTotalAsSingleLine", &R::GrandTotalDisplayMode, "SL"},
    {&F::mniGrandTotalItemizedGroupTotals, "GrandTotalItemizedByGroup", &R::GrandTotalDisplayMode, "GT"},
    {&F::mniGrandTotalItemizedSeriesTotals, "GrandTotalItemizedBySeries", &R::GrandTotalDisplayMode, "ST"},
};

// The submenu items that repeat an item of the Embedded Series, Group
// Total and Grand Total submenus.
struct TTwin {
    QAction *F::*Duplicate;
    QAction *F::*Twin;
};

// The right-hand item needs a row in WordItems, which gives it the handler to run, and one in
// AnswerRules, which gives it the enabled state to copy. Without the first the duplicate would do
// nothing when clicked.
const TTwin Twins[] = {
    {&F::mniEditDeleteEmbeddedSeries, &F::mniEmbeddedDelete},
    {&F::mniEditDeleteGroupTotal, &F::mniGroupTotalDelete},
    {&F::mniEditDeleteGrandTotal, &F::mniGrandTotalDelete},
    {&F::mniEditInsertEmbeddedSeries, &F::mniEmbeddedInsertNew},
    {&F::mniEditInsertGroupTotal, &F::mniGroupTotalInsert},
    {&F::mniEditInsertGrandTotal, &F::mniGrandTotalInsert},
    {&F::mniEditCutEmbeddedSeries, &F::mniEmbeddedCut},
    {&F::mniEditCutGroupTotal, &F::mniGroupTotalCut},
    {&F::mniEditCutGrandTotal, &F::mniGrandTotalCut},
    {&F::mniEditCopyEmbeddedSeries, &F::mniEmbeddedCopy},
    {&F::mniEditCopyGroupTotal, &F::mniGroupTotalCopy},
    {&F::mniEditCopyGrandTotal, &F::mniGrandTotalCopy},
    {&F::mniEditPasteEmbeddedSeries, &F::mniEmbeddedPaste},
    {&F::mniEditPasteGroupTotal, &F::mniGroupTotalPaste},
    {&F::mniEditPasteGrandTotal, &F::mniGrandTotalPaste},
};

// The items enabled by one answer of the record.
struct TAnswerRule {
    QAction *F::*Item;
    bool R::*Answer;
};

// For items that depend on a single answer. Those that combine answers, such as Clear Entry or
// Insert Line, are set one by one in ApplyOpeningRules. A row here just enables an item; what it
// does is decided in Connect.
const TAnswerRule AnswerRules[] = {
    {&F::mniEditCutSelection, &R::CanCutSelectedText},
    {&F::mniEditCopySelection, &R::CanCopySelectedText},
    {&F::mniEditDeleteSelectedText, &R::CanEditFocusCell},
    {&F::mniEditInsertSeries, &R::CanInsertNewSeries},
    {&F::mniEditSortTapeSegment, &R::FocusInSortableSegment},
    {&F::mniEmbeddedInsertNew, &R::CanInsertEmbeddedSeries},
    {&F::mniEmbeddedDelete, &R::CanDeleteEmbeddedSeries},
    {&F::mniEmbeddedEmpty, &R::CanEmptyEmbeddedSeries},
    {&F::mniEmbeddedCut, &R::CanCutEmbeddedSeries},
    {&F::mniEmbeddedCopy, &R::CanCopyEmbeddedSeries},
    {&F::mniEmbeddedPaste, &R::CanPasteEmbeddedSeries},
    {&F::mniGroupTotalInsert, &R::CanInsertGroupTotal},
    {&F::mniGroupTotalDelete, &R::CanDeleteGroupTotal},
    {&F::mniGroupTotalShowAs, &R::CanShowGroupTotalAs},
    {&F::mniGroupTotalCut, &R::CanCutGroupTotalRange},
    {&F::mniGroupTotalCopy, &R::CanCopyGroupTotalRange},
    {&F::mniGroupTotalPaste, &R::CanPasteGroupTotalRange},
    {&F::mniGroupTotalResetVariableDecimals, &R::CanResetGroupTotalDecimals},
    {&F::mniGrandTotalInsert, &R::CanInsertGrandTotal},
    {&F::mniGrandTotalDelete, &R::CanDeleteGrandTotal},
    {&F::mniGrandTotalShowAs, &R::CanShowGrandTotalAs},
    {&F::mniGrandTotalCut, &R::CanCutGrandTotalRange},
    {&F::mniGrandTotalCopy, &R::CanCopyGrandTotalRange},
    {&F::mniGrandTotalPaste, &R::CanPasteGrandTotalRange},
    {&F::mniGrandTotalResetVariableDecimals, &R::CanResetGrandTotalDecimals},
    {&F::mniEditCutLine, &R::CanCutLine},
    {&F::mniEditCutSeries, &R::CanCutSeries},
    {&F::mniEditCutTape, &R::CanCutTape},
    {&F::mniEditCopyLine, &R::CanCopyLine},
    {&F::mniEditCopySeries, &R::CanCopySeries},
    {&F::mniEditCopyTape, &R::CanCopyTape},
    {&F::mniEditCopySeriesEntriesData, &R::CanCopySeriesEntriesAsData},
    {&F::mniEditCopySeriesEntriesText, &R::CanCopySeriesEntriesAsText},
    {&F::mniEditCopyTapeEntriesText, &R::CanCopyTapeEntriesAsText},
    {&F::mniEditPasteLine, &R::CanPasteLine},
    {&F::mniEditPasteSeries, &R::CanPasteSeries},
    {&F::mniEditPasteTape, &R::CanPasteTape},
    {&F::mniEditPasteDataAsSeries, &R::CanPasteDataAsNewSeries},
    {&F::mniEditDeleteEnclosedFunction, &R::FocusInLineGroup},
};

} // namespace

TCalcEditMenu::TCalcEditMenu(TfrmCalc &window) : m_window(window)
{
    // Connect already uses the window's form and command pattern, and the next line its menu
    // shortcuts, so all three have to exist before this object is made. The messages and the
    // insert menu are first needed when the opening rules run.
    Connect();
    window.MenuShortcuts().AddMenu(*window.Form().mnuEdit, [this] { ApplyOpeningRules(); });
}

TCalcEditMenu::~TCalcEditMenu() = default;

void TCalcEditMenu::Handle(QAction *item, std::function<void()> handler)
{
    // The map gets its copy before the handler is moved into the connection; the other way round
    // it would store an emptied function. Each item should come here once: a second call would
    // replace the entry in the map but add another connection, and a click would run both.
    m_handlers.insert(item, handler);
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void TCalcEditMenu::Run(QAction *item)
{
    // The stored function is called directly instead of triggering the action. The item's enabled
    // state is therefore not consulted, and its triggered signal is not sent. A question belongs
    // to the handler, so it is asked for duplicates too. An item without a handler is ignored.
    const auto found = m_handlers.constFind(item);
    if (found != m_handlers.constEnd())
        (*found)();
}

void TCalcEditMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    // Word and question are copied into the handler, which does not refer to the table row. The
    // command pattern is held by reference and has to outlive the connections.
    for (const TWordItem &item : WordItems)
        Handle(form.*item.Item, [&pattern, word = QString::fromLatin1(item.Word), question = item.Question] {
            pattern.RunWord(EditTapeEvent, word, question);
        });
    // These items carry a check mark, so they are connected through ConnectCheckable instead of
    // Handle. The map entry is made by hand to keep Run working for them. The new checked state is
    // ignored: the word alone names the display mode.
    for (const TShowAsItem &item : ShowAsItems) {
        QAction *action = form.*item.Item;
        const auto handler = [&pattern, word = QString::fromLatin1(item.Word)] { pattern.RunWord(EditTapeEvent, word); };
        m_handlers.insert(action, handler);
        TCalcCommandPattern::ConnectCheckable(*action, *this, [handler](bool) { handler(); });
    }
    const std::pair<QAction *, std::pair<TSelection, const char *>> selections[] = {
        {form.mniEditCutSelection, {TSelection::Cut, "SelCut"}},
        {form.mniEditCopySelection, {TSelection::Copy, "SelCopy"}},
        {form.mniEditPasteSelection, {TSelection::Paste, "SelPaste"}},
        {form.mniEditDeleteSelectedText, {TSelection::Delete, "SelDelete"}},
    };
    // The parts of the pair are copied under new names, since a lambda could not capture
    // structured bindings before C++20.
    for (const auto &[item, selection] : selections)
        Handle(item, [this, which = selection.first, word = QString::fromLatin1(selection.second)] {
            SelectedText(which, word);
        });

    // The duplicates run the handler of the item they repeat.
    const auto runs = [this](QAction *duplicate, QAction *twin) { Handle(duplicate, [this, twin] { Run(twin); }); };
    // Run looks the twin up at the click, not now, so the order in which twins and duplicates are
    // connected does not matter.
    for (const TTwin &twin : Twins)
        runs(form.*twin.Duplicate, form.*twin.Twin);
    // Deleting an enclosed function is the same command as deleting a line, with the same
    // question, although the item has an enabling rule of its own.
    runs(form.mniEditDeleteEnclosedFunction, form.mniEditDeleteLine);
    // The toolbar buttons share the handlers of their menu items, so word and question are the
    // same from either place.
    runs(form.tbtnInsertLine, form.mniEditInsertLine);
    runs(form.tbtnDeleteLine, form.mniEditDeleteLine);
    runs(form.tbtnEraseTape, form.mniEditEraseTape);
    runs(form.tbtnInsertSeries, form.mniEditInsertSeries);
    runs(form.tbtnDeleteSeries, form.mniEditDeleteSeries);
}

void TCalcEditMenu::SelectedText(TSelection selection, const QString &word)
{
    QWidget *focused = QApplication::focusWidget();
    // The focus may be in another window of the application, such as a dialog. Its text is not
    // touched, and the command ends in the beep below.
    if (focused && focused->window() != &m_window)
        focused = nullptr;
    // In a grid the command goes out as a word, like the other edit commands. A plain text box is
    // edited directly further down, and no word is sent.
    if (qobject_cast<TZor_ExtStringGridView *>(focused)) {
        m_window.CommandPattern().RunWord(EditTapeEvent, word);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
        switch (selection) {
        case TSelection::Cut: edit->cut(); break;
        case TSelection::Copy: edit->copy(); break;
        case TSelection::Paste: edit->paste(); break;
        case TSelection::Delete:
            // Without a selection, del would remove the character to the right of the cursor.
            if (edit->hasSelectedText())
                edit->del();
            break;
        }
        return;
    }
    // No grid or text box has the focus. The stored message is cleared before the beep, so that
    // the explanation of an earlier beep is not taken for this one.
    qvMsgSto::SetLastBeepMessage(QString());
    MessageBeep();
}

bool TCalcEditMenu::PasteTextEnabled(const R &record)
{
    // A clipboard that holds one of the calculator's own ranges is refused here even if it also
    // offers text; those ranges have paste items of their own.
    if (!record.CanPasteText || record.ClipboardHoldsTapeLine || record.ClipboardHoldsCalcSeries
        || record.ClipboardHoldsEmbeddedSeries || record.ClipboardHoldsEntireTape
        || record.ClipboardHoldsGroupTotalRange || record.ClipboardHoldsGrandTotalRange)
        return false;
    // An entry cell takes just text that is a valid entry, an annotation cell any text. The word
    // \"rent\", if not a valid entry, can thus be pasted into an annotation but not into an entry.
    return (record.EntryCellFocused && record.ClipboardTextIsValidEntry) || record.AnnotationCellFocused;
}

void TCalcEditMenu::ApplyOpeningRules()
{
    R record;
    // One request fills the whole record, so all the items are judged by the same moment. If it
    // fails, the menu keeps the state of its last opening rather than taking the record's starting
    // values.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetEditTapeMenuDecisionInfo"), nullptr, &record))
        return;
    TCalcForm &form = m_window.Form();
    // Items whose state is not simply one answer: two answers combined, one negated, or no
    // condition at all.
    form.mniEditClearEntry->setEnabled(record.EntryCellFocused && record.CanEditFocusCell);
    form.mniEditInsertLine->setEnabled(!record.MemoryTapeVisible && record.CanInsertLine);
    form.mniEditEraseTape->setEnabled(true);
    form.mniEditZeroTotal->setEnabled(!record.MemoryTapeVisible);
    form.mniEditPasteSelection->setEnabled(PasteTextEnabled(record));
    // The insert functions inside the Edit menu follow the insert menu's own rules; they are
    // handed two answers from this record, so no second request is needed.
    m_window.InsertMenu().ApplyFunctionItemRules(TCalcInsertMenu::TFunctionItems::EditInsert,
                                                 record.CurrentEntryCanReceiveFunction,
                                                 record.CanInsertStatisticsFunction);
    for (const TAnswerRule &rule : AnswerRules)
        (form.*rule.Item)->setEnabled(record.*rule.Answer);
    // Has to come after the loop above, because it copies the states set there. If
    // CanCutGroupTotalRange is false, the Group Total item is disabled first and its duplicate
    // then follows; in the reverse order the duplicate would show the state of the last opening.
    for (const TTwin &twin : Twins)
        (form.*twin.Duplicate)->setEnabled((form.*twin.Twin)->isEnabled());
    // The marks are taken from the record at each run, so they follow the current total and not
    // the item clicked last.
    for (const TShowAsItem &item : ShowAsItems)
        (form.*item.Item)->setChecked(record.*item.Mode == QLatin1String(item.Checked));
}
