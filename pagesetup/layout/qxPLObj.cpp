/*
 * Maintains the columns the document's main tape shows and the user's printed selection from them,
 * and hands either out one at a time. The tape's columns come through the mediator; the selection
 * is then matched against them, so a refresh must run in that order. Each first/next pair shares a
 * cursor stored in the object, so callers cannot run two walks of the same sort at once. A print
 * walk reads the selection, or the tape's columns when nothing is selected.
 */
#include "qxPLObj.h"

#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_params.h"

namespace {

const QString GetMainTapeEvent = QStringLiteral("FileObj_GetMainTapeCalcObject");

} // namespace

TTapePageLayout::TTapePageLayout(TStMediator *mediator) : m_mediator(mediator)
{
    SetDefaults();
}

void TTapePageLayout::SetDefaults()
{
    // The cast assigns just the colouring base; the object as a whole cannot be assigned because
    // its copy operator is deleted.
    static_cast<TTapePrintColoring &>(*this) = TTapePrintColoring{};
    m_v = TValues{};
    ClearPrintFields();
}

void TTapePageLayout::ClearPrintFields()
{
    m_printFields.Clear();
    m_printWalk = TWalk{};
}

void TTapePageLayout::AddPrintField(quint8 columnKind, qint32 printOrder)
{
    // Searches the columns as last fetched without asking the document again, so RefreshTapeFields
    // has to have run for a kind to be found.
    const TTapeFieldsListItem *tapeField = m_tapeFields.FindByKind(columnKind);
    if (!tapeField)
        return;
    TPrintFieldsListItem item;
    item.ColumnKind = columnKind;
    item.GridPosition = tapeField->GridPosition;
    item.Heading = tapeField->Heading;
    item.PrintOrder = printOrder;
    item.Alignment = tapeField->Alignment;
    item.WrapFlag = tapeField->WrapFlag;
    item.LinksFlag = tapeField->LinksFlag;
    m_printFields.Add(std::move(item));
}

void TTapePageLayout::RefreshTapeFields()
{
    if (!m_mediator || !m_mediator->IsHandled(GetMainTapeEvent))
        return;
    TMedObjectReference tape;
    m_mediator->Handle(GetMainTapeEvent, nullptr, &tape);
    m_tapeFields.Clear();
    // This also ends a tape walk under way, so a GetFirstPrintField call in the middle of one cuts
    // it short when the document answers.
    m_tapeWalk = TWalk{};
    // An answer that holds no calculator leaves the list empty, and ReconcilePrintFields then
    // drops the whole selection.
    if (const TCalculator *mainTape = tape.Get<TCalculator>())
        mainTape->InfoLists().BuildTapeFieldsList(m_tapeFields);
}

void TTapePageLayout::ReconcilePrintFields()
{
    bool removed = false;
    // With kinds 7, 3, 7 and kind 7 gone from the tape, index 2 removes the first 7, index 1 meets
    // the remaining 7 and removes it, and index 0 keeps the 3.
    for (int i = m_printFields.Count() - 1; i >= 0; --i) {
        // Removing the first field of a kind moves a later one of that kind
        // down to the next index, where it is met again.
        TPrintFieldsListItem *field = m_printFields.Items(i);
        if (const TTapeFieldsListItem *tapeField = m_tapeFields.FindByKind(field->ColumnKind)) {
            field->GridPosition = tapeField->GridPosition;
        } else {
            m_printFields.RemoveKind(field->ColumnKind);
            removed = true;
        }
    }
    // When nothing was dropped, the print orders stay as they stand.
    if (removed)
        m_printFields.Renumber();
}

void TTapePageLayout::RefreshPrintFields()
{
    RefreshTapeFields();
    ReconcilePrintFields();
}

bool TTapePageLayout::GetFirstPrintField(TPrintFieldsListItem &item)
{
    RefreshPrintFields();
    // Decided after the refresh, because reconciling can empty the selection; the choice then
    // holds for the whole walk.
    m_walkingSelection = !m_printFields.IsEmpty();
    m_printWalk = TWalk{-1, true};
    return YieldPrintField(item);
}

bool TTapePageLayout::GetNextPrintField(TPrintFieldsListItem &item)
{
    return YieldPrintField(item);
}

bool TTapePageLayout::YieldPrintField(TPrintFieldsListItem &item)
{
    if (!m_printWalk.Active)
        return false;
    // The cursor names the last field given, so a start at -1 yields index 0 first. It moves on
    // only once a field is found there.
    const int next = m_printWalk.Index + 1;
    if (m_walkingSelection) {
        if (const TPrintFieldsListItem *field = m_printFields.Items(next)) {
            m_printWalk.Index = next;
            item.Assign(*field);
            return true;
        }
    } else if (const TTapeFieldsListItem *field = m_tapeFields.Items(next)) {
        m_printWalk.Index = next;
        item.ColumnKind = field->ColumnKind;
        item.GridPosition = field->GridPosition;
        item.Heading = field->Heading;
        item.PrintOrder = next;
        item.Alignment = field->Alignment;
        item.WrapFlag = field->WrapFlag;
        item.LinksFlag = field->LinksFlag;
        return true;
    }
    // Deactivating the walk, rather than testing the index again, keeps the answer false even if
    // the list grows later.
    m_printWalk.Active = false;
    return false;
}

bool TTapePageLayout::GetFirstTapeField(quint8 &columnKind)
{
    RefreshTapeFields();
    m_tapeWalk = TWalk{-1, true};
    return YieldTapeField(columnKind);
}

bool TTapePageLayout::GetNextTapeField(quint8 &columnKind)
{
    return YieldTapeField(columnKind);
}

bool TTapePageLayout::YieldTapeField(quint8 &columnKind)
{
    if (!m_tapeWalk.Active)
        return false;
    if (const TTapeFieldsListItem *field = m_tapeFields.Items(m_tapeWalk.Index + 1)) {
        ++m_tapeWalk.Index;
        columnKind = field->ColumnKind;
        return true;
    }
    m_tapeWalk.Active = false;
    return false;
}

QString TTapePageLayout::GetTapeFieldCaption(quint8 columnKind) const
{
    const TTapeFieldsListItem *field = m_tapeFields.FindByKind(columnKind);
    return field ? field->Heading : QString();
}

bool TTapePageLayout::GetTapeFieldType(int gridPosition, quint8 &columnKind) const
{
    const TTapeFieldsListItem *field = m_tapeFields.FindByPosition(gridPosition);
    if (!field)
        return false;
    columnKind = field->ColumnKind;
    return true;
}
