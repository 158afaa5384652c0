/*
 * Carries out changes of decimal places, total type, angle units, rounding and table column totals
 * by sending named events to the document. Where a change of places or total type would round
 * entered values, the affected lines are asked for first and a pop-up puts the question; its
 * answer comes back as a posted message to one of the UM methods. A change that waits for a timer,
 * a box or an answer keeps a snapshot of the series visible when it began. The snapshot is
 * compared with the visible series before the change is sent, and on a mismatch the document's own
 * values are shown instead.
 */
#include "CalcDecimals.h"

#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "CalcTableColTotalBox.h"
#include "Calculat.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvMsgSto.h"
#include "qvNewDec.h"
#include "qvNewTot.h"
#include "qxGloTyp_params.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QTimer>

#include <algorithm>

namespace {

const QString SpecifyDecimalsEvent = QStringLiteral("FileMgr_SpecifyTapeDecimalPlaces");
const QString DecimalLinesEvent = QStringLiteral("FileMgr_GetLinesWithDecimalAccuracyReduced");
const QString WholeDigitLinesEvent = QStringLiteral("FileMgr_GetLinesWithWholeNumberDigitsReduced");
const QString SpecifyTotalTypeEvent = QStringLiteral("FileMgr_SpecifyTapeTotalType");
const QString TimeLinesEvent = QStringLiteral("FileMgr_GetLinesWithTimeAccuracyReduced");
const QString TooBigLinesEvent = QStringLiteral("FileMgr_GetLinesWithDecimalTotalTooBig");

constexpr int FloatingPlaces = 99;
constexpr int MaxPlaces = 15;

// Places the document takes: 99, or 0 to 15.
int ValidPlaces(int places)
{
    // 99 is tested before the clamp, which would turn it into 15. Other values are limited: 20
    // becomes 15 and -3 becomes 0.
    return places == FloatingPlaces ? places : std::clamp(places, 0, MaxPlaces);
}

bool IsTimeType(const QString &code)
{
    return code == QLatin1String("T2") || code == QLatin1String("T3");
}

} // namespace

TCalcDecimals::TCalcDecimals(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    connect(form.tmrDecimalExit, &QTimer::timeout, this, [this] { DecimalExitTimerFired(); });
}

TCalcDecimals::~TCalcDecimals()
{
    // The window is going: the answers are posted to nobody.
    ClosePopups();
}

// --- The visible series ----------------------------------------------------------------------

std::optional<TVisibleSeries> TCalcDecimals::VisibleSeries() const
{
    const TFileManager *files = m_window.Files();
    const TQvFile *document = files ? files->CurrentDocument() : nullptr;
    if (!document)
        return std::nullopt;
    const TCalculator &tape = document->CurrentTape();
    TVisibleSeries series;
    series.Document = document;
    series.DocumentNumber = document->DocumentNumber();
    series.Tape = &tape;
    series.Rules = tape.CurrentSeries();
    const TTapeStructure &structure = tape.Structure();
    // The focus row decides the series. A row in an embedded series takes that series' start, so
    // that moving between it and the series around it gives a different snapshot.
    const int focus = tape.FocusRow();
    const TFoundRow start = structure.IsEmbeddedSeriesRow(focus) ? structure.FindEmbeddedSeriesStart(focus)
                                                                 : structure.FindSeriesStart(focus);
    // -1 stands for no start found and keeps the field comparable: two such snapshots are equal
    // when their other fields match.
    series.SeriesStart = start.value_or(-1);
    return series;
}

// All five fields are compared, so moving to another series of the same tape is enough to fail. A
// noted series also fails when no document is left, because a filled optional never equals an
// empty one.
bool TCalcDecimals::IsStillVisible(const std::optional<TVisibleSeries> &series) const
{
    // A change begun before the documents existed has no series to check.
    return !series || series == VisibleSeries();
}

void TCalcDecimals::ShowCurrentDecimalPlaces()
{
    TMedInteger places;
    // The box is changed only when Send returns true; otherwise it keeps what it shows.
    if (m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentTapeDecimalPlaces"), nullptr, &places))
        m_window.Display().ShowDecimalPlaces(places.Value);
}

void TCalcDecimals::ShowCurrentTotalType()
{
    TMedString code;
    if (m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentTapeTotalType"), nullptr, &code)) {
        m_window.Display().ShowTotalTypePanel(code.Value);
        m_window.Display().CheckTotalTypeMenuItem(code.Value);
    }
}

// --- Decimal places --------------------------------------------------------------------------

void TCalcDecimals::SendDecimalPlaces(int places)
{
    // Sends without asking. Both callers have brought the places into range and settled any
    // warning before they come here.
    const TMedInteger in(places);
    m_window.Messages().Send(SpecifyDecimalsEvent, &in);
    m_window.Display().ShowDecimalPlaces(places);
}

QString TCalcDecimals::DecimalsWarning(int places)
{
    TCalcMessages &messages = m_window.Messages();
    // The whole-digit check uses the fixed limit of 15 whatever places are asked for, so it can
    // warn even when no decimals would be rounded.
    const TMedInteger digits(MaxPlaces);
    TMedString wholeLines;
    messages.Send(WholeDigitLinesEvent, &digits, &wholeLines);
    const TMedInteger in(places);
    TMedString decimalLines;
    messages.Send(DecimalLinesEvent, &in, &decimalLines);

    QStringList warnings;
    const QString count = QString::number(places);
    if (!decimalLines.Value.isEmpty())
        warnings << QStringLiteral("More than ") + count + QStringLiteral(" significant decimal places were entered at line(s): ")
                        + decimalLines.Value + QStringLiteral(".  The value(s) will be rounded to ") + count
                        + QStringLiteral(" decimal places if you continue.");
    if (!wholeLines.Value.isEmpty())
        warnings << QStringLiteral("More than ") + QStringLiteral("15")
                        + QStringLiteral(" whole number digits were entered at line(s): ") + wholeLines.Value
                        + QStringLiteral(".  The number(s) will be reduced to ") + QStringLiteral("15")
                        + QStringLiteral(" whole number digits if you continue.");
    // The joined text serves twice: the pop-up shows it, and UMSpecifyTapeDecimals compares it
    // with a fresh one to see whether the affected lines have changed.
    return warnings.join(QStringLiteral("\r\n\r\n"));
}

void TCalcDecimals::ApplyTapeDecimalPlaces(int places)
{
    // All three events need a handler before anything is sent. If one of the line queries had
    // none, its empty reply would look like "nothing to warn about" and values could be rounded
    // without a question.
    const TStMediator &mediator = m_window.Mediator();
    if (!mediator.IsHandled(DecimalLinesEvent) || !mediator.IsHandled(SpecifyDecimalsEvent)
        || !mediator.IsHandled(WholeDigitLinesEvent))
        return;
    places = ValidPlaces(places);
    // Floating places are sent at once; neither line query is made for them.
    if (places == FloatingPlaces) {
        SendDecimalPlaces(places);
        return;
    }
    const QString warning = DecimalsWarning(places);
    if (warning.isEmpty())
        SendDecimalPlaces(places);
    else
        AskDecimals(places, warning);
}

void TCalcDecimals::AskDecimals(int places, const QString &warning)
{
    TfrmConfirmNewDecimals *popup = qvNewDec::GetConfirmNewDecimalsForm(
        &m_window, [this](int message, int wParam, int lParam) { PostAnswer(message, wParam, lParam); });
    popup->SetNewDecimals(places);
    // The series and the text are stored before the pop-up is shown, so they are in place whenever
    // its answer arrives.
    m_decimalsQuestionSeries = VisibleSeries();
    m_decimalsQuestion = warning;
    ShowQuestion(*popup, warning);
}

void TCalcDecimals::ShowQuestion(TfrmConfirmPopup &popup, const QString &warning)
{
    popup.SetMessage(warning);
    const QRect frame = m_window.frameGeometry();
    popup.PlaceBeside(frame.left(), frame.width(), frame.height(), frame.top());
    popup.show();
    MessageBeep();
}

void TCalcDecimals::UMRefreshTapeDecimals()
{
    m_decimalsQuestionSeries.reset();
    m_decimalsQuestion.clear();
    ShowCurrentDecimalPlaces();
    // Messages already queued run before the focus goes to the document, so whatever they do to
    // the focus comes first.
    m_window.Messages().LetPendingMessagesRun();
    m_window.Display().FocusVisibleDocument();
}

void TCalcDecimals::UMSpecifyTapeDecimals(int places)
{
    // The question is copied and cleared before any work. Every early return then leaves no old
    // question behind, and AskDecimals below can store a new one.
    const std::optional<TVisibleSeries> asked = m_decimalsQuestionSeries;
    const QString confirmed = m_decimalsQuestion;
    m_decimalsQuestionSeries.reset();
    m_decimalsQuestion.clear();
    places = ValidPlaces(places);
    if (!IsStillVisible(asked)) {
        ShowCurrentDecimalPlaces();
        return;
    }
    if (!m_window.Mediator().IsHandled(SpecifyDecimalsEvent))
        return;
    // Lines entered since the question was asked were not confirmed.
    const QString warning = !asked || places == FloatingPlaces ? QString() : DecimalsWarning(places);
    if (warning.isEmpty() || warning == confirmed)
        SendDecimalPlaces(places);
    else
        AskDecimals(places, warning);
}

// Reading the value can change the box although the method is const: interpretText settles
// half-typed or empty text into a number before value() is read.
int TCalcDecimals::DecimalsBoxValue() const
{
    TzorSpinEdit &box = *m_window.Form().spnDecimals;
    // Taking the typed text is no change of the user's.
    WithoutEvents(box, [&] { box.interpretText(); });
    return std::clamp(box.value(), box.minimum(), box.maximum());
}

void TCalcDecimals::NoteDecimalsBoxEntered()
{
    // A timer started by an arrow click would otherwise fire while the user is typing and apply an
    // unfinished number.
    m_window.Form().tmrDecimalExit->stop();
    m_timerSeries.reset();
    m_boxSeries = VisibleSeries();
}

void TCalcDecimals::NoteDecimalsBoxTyped()
{
    m_boxSeries = VisibleSeries();
}

std::optional<int> TCalcDecimals::TakeDecimalsBox()
{
    TzorSpinEdit &box = *m_window.Form().spnDecimals;
    const int places = DecimalsBoxValue();
    // The value is written back so that the box shows the number that is applied. Events are held
    // back, since valueChanged would otherwise reach DecimalsChanged and could start the timer.
    WithoutEvents(box, [&] { box.setValue(places); });
    // The noted series is kept, not reset, so that Enter followed by leaving the box checks
    // against the same series both times.
    if (IsStillVisible(m_boxSeries))
        return places;
    ShowCurrentDecimalPlaces();
    return std::nullopt;
}

void TCalcDecimals::ApplyDecimalsBox()
{
    if (const std::optional<int> places = TakeDecimalsBox())
        ApplyTapeDecimalPlaces(*places);
}

void TCalcDecimals::UMApplyDecimalsSpin()
{
    // The box is taken even while Float is checked, because this step also restores the display
    // when the series has changed.
    const std::optional<int> places = TakeDecimalsBox();
    // If Float is checked by the time this posted message runs, sending the box's number would
    // undo the floating places.
    if (places && !m_window.Form().chkDecimalFloat->isChecked())
        ApplyTapeDecimalPlaces(*places);
}

void TCalcDecimals::StartDecimalExitTimer(int interval)
{
    QTimer &timer = *m_window.Form().tmrDecimalExit;
    // Stopping first starts the count again, so a run of arrow clicks is applied once, after the
    // last of them. The series is noted anew on each restart.
    timer.stop();
    timer.setInterval(interval);
    m_timerSeries = VisibleSeries();
    timer.start();
}

void TCalcDecimals::DecimalExitTimerFired()
{
    TCalcForm &form = m_window.Form();
    // ApplyWaitingPlaces calls this while the timer is still running, so it is stopped here to
    // keep the same change from being applied again.
    form.tmrDecimalExit->stop();
    // The series is copied and cleared first, so neither way out leaves it set for a timer that no
    // longer runs.
    const std::optional<TVisibleSeries> changed = m_timerSeries;
    m_timerSeries.reset();
    if (!IsStillVisible(changed)) {
        ShowCurrentDecimalPlaces();
        return;
    }
    // A series that floats keeps its floating places, as on leaving the box.
    if (!form.chkDecimalFloat->isChecked())
        ApplyTapeDecimalPlaces(DecimalsBoxValue());
}

void TCalcDecimals::ApplyWaitingPlaces()
{
    TCalcForm &form = m_window.Form();
    if (form.tmrDecimalExit->isActive()) {
        DecimalExitTimerFired();
    } else if (form.spnDecimals->hasFocus() && !form.chkDecimalFloat->isChecked()) {
        TMedInteger places;
        // Standing in the box is not a change by itself. With 2 places in the document and 2 in
        // the box nothing is sent and no question can appear; with 4 typed, the 4 is applied.
        if (m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentTapeDecimalPlaces"), nullptr, &places)
            && places.Value != DecimalsBoxValue())
            ApplyDecimalsBox();
    }
    m_window.TableColTotalBox().ApplyWaiting();
}

// --- Total type ------------------------------------------------------------------------------

QString TCalcDecimals::GetCheckedTotalTypeCode() const
{
    const TCalcForm &form = m_window.Form();
    if (form.mniOptionsTotalTypeDecimal->isChecked())
        return QStringLiteral("DE");
    if (form.mniOptionsTotalTypehhmm->isChecked())
        return QStringLiteral("T2");
    if (form.mniOptionsTotalTypehhmmss->isChecked())
        return QStringLiteral("T3");
    if (form.mniOptionsTotalTypeScientific->isChecked())
        return QStringLiteral("SC");
    return QStringLiteral("DE");
}

bool TCalcDecimals::RefuseTimeTotalForLargeDecimals()
{
    TMedString lines;
    // No reply and an empty list both mean that nothing stands against a time type.
    if (!m_window.Messages().Send(TooBigLinesEvent, nullptr, &lines) || lines.Value.isEmpty())
        return false;
    qvMsgSto::SetLastBeepMessage(
        QStringLiteral("Cannot change total type to hours:minutes or hours:minutes:seconds.  Line number(s): ")
        + lines.Value + QStringLiteral(" contain(s) decimal value(s) too big for time values."));
    qvMsgSto::ShowLastBeepMessage();
    MessageBeep();
    return true;
}

QString TCalcDecimals::TimeAccuracyWarning()
{
    // Two parts are hours and minutes. The reply lists the lines whose seconds would be lost,
    // which is why only "T2" needs this check and "T3" does not.
    const TMedInteger parts(2);
    TMedString lines;
    m_window.Messages().Send(TimeLinesEvent, &parts, &lines);
    if (lines.Value.isEmpty())
        return QString();
    return QStringLiteral("Hours:minutes:seconds Time Value(s) were entered at line(s): ") + lines.Value
           + QStringLiteral(".  The value(s) will be rounded to  hours:minutes if you continue.");
}

void TCalcDecimals::ApplyTapeTotalType(const QString &code)
{
    const TStMediator &mediator = m_window.Mediator();
    if (!mediator.IsHandled(SpecifyTotalTypeEvent) || !mediator.IsHandled(TimeLinesEvent))
        return;
    // A code other than the four known ones is ignored before anything is asked or sent.
    if (!IsTimeType(code) && code != QLatin1String("DE") && code != QLatin1String("SC"))
        return;
    TMedString current;
    m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentTapeTotalType"), nullptr, &current);
    // The size check matters only when leaving a decimal or scientific total; a change between
    // "T2" and "T3" skips it.
    const bool fromDecimal = current.Value == QLatin1String("DE") || current.Value == QLatin1String("SC");
    if (IsTimeType(code) && fromDecimal && RefuseTimeTotalForLargeDecimals()) {
        // The menu has already checked the new item, so a refusal must put both the panel and the
        // check mark back to the current type.
        m_window.Display().ShowTotalTypePanel(current.Value);
        m_window.Display().CheckTotalTypeMenuItem(current.Value);
        return;
    }
    const QString warning = code == QLatin1String("T2") ? TimeAccuracyWarning() : QString();
    if (!warning.isEmpty()) {
        AskTotalType(warning);
        return;
    }
    const TMedString in(code);
    m_window.Messages().Send(SpecifyTotalTypeEvent, &in);
}

void TCalcDecimals::AskTotalType(const QString &warning)
{
    TfrmConfirmNewTotalType *popup = qvNewTot::GetConfirmNewTotalTypeForm(
        &m_window, [this](int message, int wParam, int lParam) { PostAnswer(message, wParam, lParam); });
    // The wanted type is not stored, as only "T2" leads here; the answer reads the checked menu
    // item again.
    m_totalTypeQuestionSeries = VisibleSeries();
    m_totalTypeQuestion = warning;
    ShowQuestion(*popup, warning);
}

void TCalcDecimals::UMRefreshTotalType()
{
    m_totalTypeQuestionSeries.reset();
    m_totalTypeQuestion.clear();
    ShowCurrentTotalType();
}

void TCalcDecimals::UMSpecifyTapeTotalType()
{
    // Copied and cleared first, as for the decimals question, because AskTotalType below may store
    // a new question.
    const std::optional<TVisibleSeries> asked = m_totalTypeQuestionSeries;
    const QString confirmed = m_totalTypeQuestion;
    m_totalTypeQuestionSeries.reset();
    m_totalTypeQuestion.clear();
    if (!IsStillVisible(asked)) {
        ShowCurrentTotalType();
        return;
    }
    if (!m_window.Mediator().IsHandled(SpecifyTotalTypeEvent))
        return;
    // The answer message carries no code, so the type comes from the menu item that is checked
    // now. If that is no longer "T2", no seconds are rounded and no warning is built.
    const QString code = GetCheckedTotalTypeCode();
    const QString warning = asked && code == QLatin1String("T2") ? TimeAccuracyWarning() : QString();
    // The question is repeated only when the list of lines differs from the confirmed one, so an
    // unchanged document is not asked about twice.
    if (!warning.isEmpty() && warning != confirmed) {
        AskTotalType(warning);
        return;
    }
    const TMedString in(code);
    m_window.Messages().Send(SpecifyTotalTypeEvent, &in);
}

// --- Angle units, rounding, table column totals ----------------------------------------------

void TCalcDecimals::SpecifyTapeTrigUnits(QChar units)
{
    const TMedChar in(units);
    m_window.Messages().Send(QStringLiteral("FileMgr_SpecifyTapeTrigUnits"), &in);
}

void TCalcDecimals::SetRoundingMethod(int method)
{
    const TMedInteger in(method);
    // The method is shown only after Send returns true, so the display does not run ahead of the
    // document.
    if (m_window.Messages().Send(QStringLiteral("FileMgr_SetRoundingMethod"), &in))
        m_window.Display().ShowRoundingMethod(method);
}

void TCalcDecimals::SetTableColTotalType(const QString &code)
{
    // The table takes action words and not type codes: "T2" is sent as SetTableColTotalTypeHM and
    // "T3" as SetTableColTotalTypeHMS.
    QString word;
    if (code == QLatin1String("DE"))
        word = QStringLiteral("SetTableColTotalTypeDec");
    else if (code == QLatin1String("SC"))
        word = QStringLiteral("SetTableColTotalTypeSci");
    else if (code == QLatin1String("T2"))
        word = QStringLiteral("SetTableColTotalTypeHM");
    else if (code == QLatin1String("T3"))
        word = QStringLiteral("SetTableColTotalTypeHMS");
    const TMedString in(word);
    m_window.Messages().Send(QStringLiteral("FileMgr_PerformConfigureTableAction"), &in);
}

void TCalcDecimals::SpecifyTableColTotDecPlaces(int places)
{
    // A waiting timer is stopped because the places sent here take over from the change it was
    // started for.
    m_window.Form().tmrTableDecimalExit->stop();
    // A column total takes 0 to 18 places.
    const TMedInteger in(std::clamp(places, 0, 18));
    m_window.Messages().Send(QStringLiteral("FileMgr_SpecifyTableColTotDecPlaces"), &in);
}

void TCalcDecimals::StartTableDecimalExitTimer(int interval)
{
    // This timer is separate from the tape's, so a waiting column total and waiting tape places do
    // not cancel each other. No series is noted for it here.
    QTimer &timer = *m_window.Form().tmrTableDecimalExit;
    timer.stop();
    timer.setInterval(interval);
    timer.start();
}

// --- Pop-ups and the visible document --------------------------------------------------------

void TCalcDecimals::PostAnswer(int message, int wParam, int lParam)
{
    // Posting lets the pop-up finish its own handling before the answer runs, which matters
    // because the answer may open a pop-up again.
    m_window.Messages().PostMessage(message, wParam, lParam);
}

bool TCalcDecimals::ClosePopups()
{
    bool closed = false;
    if (TfrmConfirmNewDecimals *popup = qvNewDec::ConfirmNewDecimalsForm()) {
        popup->close();
        closed = true;
    }
    if (TfrmConfirmNewTotalType *popup = qvNewTot::ConfirmNewTotalTypeForm()) {
        popup->close();
        closed = true;
    }
    return closed;
}

void TCalcDecimals::VisibleDocumentChanged()
{
    // The change is dropped now and not at the timeout. Otherwise a return to the first series
    // within the interval would pass the visibility check and still apply it.
    if (m_timerSeries && !IsStillVisible(m_timerSeries)) {
        m_window.Form().tmrDecimalExit->stop();
        m_timerSeries.reset();
    }
    // The stored question is not cleared here: closing answers Cancel, and the cancel handler
    // clears it and shows the values of the series visible by then.
    if (m_decimalsQuestionSeries && !IsStillVisible(m_decimalsQuestionSeries))
        if (TfrmConfirmNewDecimals *popup = qvNewDec::ConfirmNewDecimalsForm())
            popup->close();
    if (m_totalTypeQuestionSeries && !IsStillVisible(m_totalTypeQuestionSeries))
        if (TfrmConfirmNewTotalType *popup = qvNewTot::ConfirmNewTotalTypeForm())
            popup->close();
}
