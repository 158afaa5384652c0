/*
 * Turns focus, key and arrow input on the decimals box, the Float box and the line-number box into
 * calls on the window's TCalcDecimals or into posted messages. An event filter sees the focus and
 * key events of both edit boxes before the boxes do. Leaving a box only posts a message, so its
 * value is handled after the focus change, while Enter in the decimals box applies it at once. The
 * line-number box notes the tape it was entered or typed for, and the message handler compares
 * that with the tape visible when it runs.
 */
#include "CalcDecimalBoxes.h"

#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "SimKeys.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// QChar::isDigit would also accept the digits of other scripts, so the range is compared directly.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Focus that moves between windows or into a menu neither enters nor
// leaves a box.
bool MovesInsideWindow(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

QValidator::State TTapeLineNumberValidator::validate(QString &text, int &) const
{
    if (text.size() > MaxLength)
        return Invalid;
    int digits = 0;
    for (const QChar c : text) {
        if (IsAsciiDigit(c))
            ++digits;
        else if (!IsAsciiLetter(c))
            return Invalid;
    }
    // Seven characters pass only with a letter among them: "A123456" has six digits and is
    // accepted, "1234567" has seven and is rejected. Empty text is Acceptable, so the box can be
    // cleared.
    return digits <= MaxDigits ? Acceptable : Invalid;
}

TCalcDecimalBoxes::TCalcDecimalBoxes(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    TzorSpinEdit &decimals = *form.spnDecimals;
    decimals.SetArrowsKeepFocus();
    if (auto *edit = decimals.findChild<QLineEdit *>()) {
        edit->setMaxLength(2);
        // textEdited is not emitted for text set by code, so showing another series' places does
        // not count as typing.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_window.Decimals().NoteDecimalsBoxTyped(); });
    }
    decimals.installEventFilter(this);
    connect(&decimals, &QSpinBox::valueChanged, this, [this] { DecimalsChanged(); });
    decimals.OnArrowClick = [this](TzorSpinEdit &) { DecimalsArrowClicked(); };
    connect(form.chkDecimalFloat, &QCheckBox::clicked, this, [this](bool checked) { FloatClicked(checked); });

    QLineEdit &line = *form.mmoTapeLineNum;
    // setValidator takes no ownership; the line edit as parent deletes the validator.
    line.setValidator(new TTapeLineNumberValidator(&line));
    // A line typed after another tape became visible is for that tape.
    connect(&line, &QLineEdit::textEdited, this, [this] { m_lineBoxTape = m_window.Decimals().VisibleSeries(); });
    line.installEventFilter(this);
}

TCalcDecimalBoxes::~TCalcDecimalBoxes()
{
    TCalcForm &form = m_window.Form();
    // The callback holds this object's pointer and, unlike the signal connections, is not removed
    // by QObject's destructor.
    form.spnDecimals->OnArrowClick = nullptr;
    form.spnDecimals->removeEventFilter(this);
    form.mmoTapeLineNum->removeEventFilter(this);
}

// --- The decimal places box ------------------------------------------------------------------

void TCalcDecimalBoxes::DecimalsChanged()
{
    TCalcForm &form = m_window.Form();
    // With the focus, the value waits for Enter or for the box to be left. While Float is checked
    // the box's number is not in force, so no timer is started.
    if (form.spnDecimals->hasFocus() || form.chkDecimalFloat->isChecked())
        return;
    m_window.Decimals().StartDecimalExitTimer(DecimalExitInterval);
}

void TCalcDecimalBoxes::DecimalsArrowClicked()
{
    TCalcForm &form = m_window.Form();
    // Giving the focus to the document makes the box lose it, and its FocusOut posts the message
    // that applies the places.
    if (form.spnDecimals->hasFocus())
        m_window.Display().FocusVisibleDocument();
    // click() emits clicked(false), so this runs FloatClicked and not just the change of the check
    // mark.
    if (form.chkDecimalFloat->isChecked())
        form.chkDecimalFloat->click();
}

void TCalcDecimalBoxes::FloatClicked(bool checked)
{
    TCalcForm &form = m_window.Form();
    TCalcDecimals &decimals = m_window.Decimals();
    if (checked) {
        m_window.Display().FocusVisibleDocument();
        decimals.ApplyTapeDecimalPlaces(99);
        return;
    }
    const QString event = QStringLiteral("FileMgr_GetCurrentSeriesMaxDecimalPlaces");
    // Without a handler there is no count from the document to work with, so the places stay as
    // they are.
    if (!m_window.Mediator().IsHandled(event))
        return;
    TMedInteger needed;
    m_window.Messages().Send(event, nullptr, &needed);
    if (form.chkDecimalFloat->hasFocus())
        m_window.Display().FocusVisibleDocument();
    int places = needed.Value;
    const int startup = qxGloObj::ApplControlData()->StartupDecimals();
    // The startup places are a lower limit unless they are 99 (floating). A needed count of 2 with
    // startup 4 gives 4, with startup 99 it stays 2, and 18 is cut to 15 below.
    if (places < startup && startup != 99)
        places = startup;
    decimals.ApplyTapeDecimalPlaces(std::min(places, 15));
}

bool TCalcDecimalBoxes::DecimalsBoxEvent(QEvent *event)
{
    TCalcForm &form = m_window.Form();
    TzorSpinEdit &box = *form.spnDecimals;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (MovesInsideWindow(event)) {
            m_window.Decimals().NoteDecimalsBoxEntered();
            // Unchecking Float by a click runs FloatClicked, which replaces the floating places
            // with a fixed count.
            if (form.chkDecimalFloat->isChecked())
                form.chkDecimalFloat->click();
            else
                box.selectAll();
        }
        return false;
    case QEvent::FocusOut:
        if (MovesInsideWindow(event)) {
            // The posted message applies the box's value, so a timer left running would apply it a
            // second time.
            form.tmrDecimalExit->stop();
            m_window.Messages().PostMessage(TCalcMessages::UM_ApplyDecimalsSpin);
        }
        return false;
    case QEvent::KeyPress: {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (IsEnter(key)) {
            m_window.Decimals().ApplyDecimalsBox();
            box.selectAll();
            return true;
        }
        // "=" is replaced by a typed carriage return, which then takes the Enter path above, and
        // the character itself never reaches the box.
        if (key.text() == QLatin1String("=")) {
            SimKeys::TypeText(QStringLiteral("\r"));
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// --- The line-number box ---------------------------------------------------------------------

void TCalcDecimalBoxes::UMGoToTapeLine()
{
    const std::optional<TVisibleSeries> visible = m_window.Decimals().VisibleSeries();
    // SameTape leaves the series out, so a focus line that moved to another series of the same
    // tape still lets the typed line through. With no tape noted, the text is sent unchecked.
    if (m_lineBoxTape && (!visible || !m_lineBoxTape->SameTape(*visible))) {
        // The box was typed for a tape that is no longer visible.
        if (const TFileManager *files = m_window.Files(); files && files->CurrentDocument())
            m_window.Display().ShowTapeLineNumberText(
                QString::number(files->CurrentDocument()->CurrentTape().CurrentLineNumber()));
        return;
    }
    const TMedString line(m_window.Form().mmoTapeLineNum->text());
    m_window.Messages().Send(QStringLiteral("FileMgr_GoToTapeLine"), &line);
}

bool TCalcDecimalBoxes::LineBoxEvent(QEvent *event)
{
    QLineEdit &box = *m_window.Form().mmoTapeLineNum;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (MovesInsideWindow(event)) {
            m_lineBoxTape = m_window.Decimals().VisibleSeries();
            box.selectAll();
        }
        return false;
    case QEvent::FocusOut:
        if (MovesInsideWindow(event))
            m_window.Messages().PostMessage(TCalcMessages::UM_GoToTapeLine);
        return false;
    case QEvent::KeyPress: {
        const auto &key = *static_cast<QKeyEvent *>(event);
        // Enter posts the same message as leaving the box, so both go through the tape check in
        // UMGoToTapeLine.
        if (IsEnter(key)) {
            m_window.Messages().PostMessage(TCalcMessages::UM_GoToTapeLine);
            box.selectAll();
            return true;
        }
        // No tab character and no move to another control.
        return key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier);
    }
    default:
        return false;
    }
}

bool TCalcDecimalBoxes::eventFilter(QObject *watched, QEvent *event)
{
    TCalcForm &form = m_window.Form();
    if (watched == form.spnDecimals)
        return DecimalsBoxEvent(event);
    if (watched == form.mmoTapeLineNum)
        return LineBoxEvent(event);
    return QObject::eventFilter(watched, event);
}
