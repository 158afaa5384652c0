/*
 * Takes changes of the column-total places box from three sides and sends them on through Apply. A
 * change made without the focus goes through ValueChanged, which remembers the column and starts
 * the timer; a typed value is taken by the event filter on Enter or when the focus leaves;
 * ApplyWaiting brings either forward. The timer and m_timerColumn belong together: Apply and the
 * focus handlers stop the one and clear the other, so that a change already dealt with is not sent
 * again later.
 */
#include "CalcTableColTotalBox.h"

#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp.h"
#include "tExtGrid.h"
#include "zorspin.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// Switching to another window or opening a popup also sends focus events, but the user has not
// left the box then, so a half-typed value must stay as it is.
bool MovesInsideWindow(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TCalcTableColTotalBox::TCalcTableColTotalBox(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    TzorSpinEdit &box = *form.spnTableColTotDecimals;
    box.setRange(MinPlaces, MaxPlaces);
    box.SetArrowsKeepFocus();
    // Two characters are enough for the largest value, 18.
    if (auto *edit = box.findChild<QLineEdit *>())
        edit->setMaxLength(2);
    box.installEventFilter(this);
    connect(&box, &QSpinBox::valueChanged, this, [this] { ValueChanged(); });
    box.OnArrowClick = [this](TzorSpinEdit &) { ArrowClicked(); };
    connect(form.tmrTableDecimalExit, &QTimer::timeout, this, [this] { TimerFired(); });
}

TCalcTableColTotalBox::~TCalcTableColTotalBox()
{
    TCalcForm &form = m_window.Form();
    // The callback holds this object's pointer and is not a Qt connection, so it does not go away
    // by itself when this object is destroyed; the box would otherwise still call it.
    form.spnTableColTotDecimals->OnArrowClick = nullptr;
    form.spnTableColTotDecimals->removeEventFilter(this);
}

std::optional<TCalcTableColTotalBox::TColumn> TCalcTableColTotalBox::CurrentColumn() const
{
    const TFileManager *files = m_window.Files();
    const TQvFile *document = files ? files->CurrentDocument() : nullptr;
    if (!document || document->VisiblePageKind() != TVisiblePage::Table)
        return std::nullopt;
    const TResultsTable *table = document->TableManager().CurrentTable();
    if (!table)
        return std::nullopt;
    return TColumn{document, document->DocumentNumber(), table, table->Grid().Col()};
}

void TCalcTableColTotalBox::Apply(int places)
{
    // Stopped before anything is sent, so a waiting change does not follow this one with a second
    // command.
    m_window.Form().tmrTableDecimalExit->stop();
    m_timerColumn.reset();
    // Typed or passed values outside the range go to the nearer end: 25 becomes 18, -1 becomes 0.
    const int valid = std::clamp(places, MinPlaces, MaxPlaces);
    TzorSpinEdit &box = *m_window.Form().spnTableColTotDecimals;
    // A plain setValue would emit valueChanged and, without the focus, start the timer again for a
    // change that is being applied here.
    if (box.value() != valid)
        WithoutEvents(box, [&] { box.setValue(valid); });
    m_window.Decimals().SpecifyTableColTotDecPlaces(valid);
}

void TCalcTableColTotalBox::TimerFired()
{
    m_window.Form().tmrTableDecimalExit->stop();
    // Copied before the reset, since the comparison below still needs it. Its pointers are only
    // compared, never followed.
    const std::optional<TColumn> started = m_timerColumn;
    m_timerColumn.reset();
    // When the column differs, or no table is visible any more, the value is dropped and the box
    // shows the present column's places. Without a remembered column there is nothing to compare
    // and the value is applied.
    if (started && started != CurrentColumn()) {
        ShowCurrentPlaces();
        return;
    }
    Apply(m_window.Form().spnTableColTotDecimals->value());
}

void TCalcTableColTotalBox::ApplyWaiting()
{
    TzorSpinEdit &box = *m_window.Form().spnTableColTotDecimals;
    // A waiting arrow change takes the same way as when the time runs out, with the same check of
    // the column.
    if (m_window.Form().tmrTableDecimalExit->isActive()) {
        TimerFired();
        return;
    }
    if (!box.hasFocus())
        return;
    const auto state = m_window.Mediator().Ask<TMedFileMgr_TableState>(QStringLiteral("FileMgr_GetTableState"));
    if (!state || !state->TableVisible || !state->ColumnTotalShown)
        return;
    // Typed text may not have become the box's value yet; it must be read in before the
    // comparison.
    WithoutEvents(box, [&] { box.interpretText(); });
    if (box.value() != state->ColumnDecimalPlaces)
        Apply(box.value());
}

void TCalcTableColTotalBox::ShowCurrentPlaces()
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_TableState>(QStringLiteral("FileMgr_GetTableState"));
    if (state && state->TableVisible && state->ColumnTotalShown)
        m_window.Display().ShowTableDecimalPlacesValue(state->ColumnDecimalPlaces, state->ColumnHasOwnDecimals);
}

void TCalcTableColTotalBox::ValueChanged()
{
    // With the focus in the box the value waits for Enter or for leaving, so typing 12 does not
    // send 1 on the way.
    if (m_window.Form().spnTableColTotDecimals->hasFocus())
        return;
    // A second change on another column starts afresh for that column.
    m_timerColumn = CurrentColumn();
    QTimer &timer = *m_window.Form().tmrTableDecimalExit;
    // Started afresh on each change: clicks at 0 and 600 ms lead to one command at 1600 ms, with
    // the last value.
    timer.stop();
    timer.setInterval(ExitInterval);
    timer.start();
}

void TCalcTableColTotalBox::ArrowClicked()
{
    // When this takes the focus out of the box, the FocusOut branch of the event filter applies
    // the new value, without waiting for the timer.
    if (m_window.Form().spnTableColTotDecimals->hasFocus())
        m_window.Display().FocusVisibleDocument();
}

bool TCalcTableColTotalBox::eventFilter(QObject *watched, QEvent *event)
{
    TzorSpinEdit &box = *m_window.Form().spnTableColTotDecimals;
    if (watched != &box)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (MovesInsideWindow(event)) {
            // From here on the value is being edited, so a change still waiting from the arrows
            // must not fire in the middle of typing.
            m_window.Form().tmrTableDecimalExit->stop();
            m_timerColumn.reset();
            QPalette palette = box.palette();
            palette.setColor(QPalette::Text, box.style()->standardPalette().color(QPalette::Text));
            box.setPalette(palette);
            box.selectAll();
        }
        return false;
    case QEvent::FocusOut:
        if (MovesInsideWindow(event)) {
            m_window.Form().tmrTableDecimalExit->stop();
            m_timerColumn.reset();
            // The filter runs before the box's own focus handling, so the typed text is turned
            // into the value here first.
            box.interpretText();
            Apply(box.value());
        }
        return false;
    case QEvent::KeyPress: {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            box.interpretText();
            Apply(box.value());
            box.selectAll();
            // The key is used up here and does not reach the box or its parents.
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
