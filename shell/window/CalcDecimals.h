// The decimal places, total type and angle units of the visible tape's
// current series, the rounding method of the visible document and the
// results table's column totals: what the main window sends for each
// change, the checks and warnings before it, the two confirmation pop-ups
// and how a refused or cancelled change shows the document's values again.
//
// A change that waits (the arrows' timer, a typed box, a pop-up) belongs to
// the series that was visible when it began. It is carried out only while
// that series is still the visible one; otherwise it is dropped and the
// visible series' values are shown.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class TCalculator;
class TQvFile;
class TSeriesBase;
class TfrmCalc;
class TfrmConfirmPopup;

// The series a pending change belongs to: the document, its tape and the
// series of the tape's focus line.
struct TVisibleSeries {
    const TQvFile *Document = nullptr;
    int DocumentNumber = 0;
    const TCalculator *Tape = nullptr;
    const TSeriesBase *Rules = nullptr;
    int SeriesStart = -1;
    bool operator==(const TVisibleSeries &) const = default;
    bool SameTape(const TVisibleSeries &other) const
    {
        return Document == other.Document && DocumentNumber == other.DocumentNumber && Tape == other.Tape;
    }
};

class TCalcDecimals : public QObject {
    Q_OBJECT
public:
    explicit TCalcDecimals(TfrmCalc &window);
    ~TCalcDecimals() override;

    // Places 0 to 15 or 99 (floating); any other value is brought into
    // 0 to 15 first. Fewer places that would round entered values, or
    // reduce whole-number digits past 15, ask first with the pop-up.
    void ApplyTapeDecimalPlaces(int places);
    // "DE", "SC", "T2" or "T3", after the menu checked its item. A time type
    // is refused while decimal values are too big for time; hh:mm asks
    // first when seconds would be rounded.
    void ApplyTapeTotalType(const QString &code);
    // "D" or "R".
    void SpecifyTapeTrigUnits(QChar units);
    // 0 up, 1 even.
    void SetRoundingMethod(int method);
    // The code of the checked Series Total Type item; "DE" when none is.
    QString GetCheckedTotalTypeCode() const;
    void SetTableColTotalType(const QString &code);
    void SpecifyTableColTotDecPlaces(int places);
    // Restart the timer from zero with the interval.
    void StartDecimalExitTimer(int interval);
    void StartTableDecimalExitTimer(int interval);
    // True, with the last beep message shown and a beep, when the document
    // lists decimal values too big for time values.
    bool RefuseTimeTotalForLargeDecimals();

    // Message 1129: the decimals box was left.
    void UMApplyDecimalsSpin();
    // Message 1130: the decimals question was cancelled.
    void UMRefreshTapeDecimals();
    // Message 1131: the decimals question was answered OK.
    void UMSpecifyTapeDecimals(int places);
    // Message 1137: the total-type question was cancelled.
    void UMRefreshTotalType();
    // Message 1138: the total-type question was answered OK.
    void UMSpecifyTapeTotalType();

    // The decimals box was entered: a value typed there belongs to the
    // series visible now. So does one typed after another series became
    // visible.
    void NoteDecimalsBoxEntered();
    void NoteDecimalsBoxTyped();
    // Enter (or "=") in the decimals box: the box's value, brought into its
    // range, for the series the box was entered for.
    void ApplyDecimalsBox();
    // The visible document or page changed: an open pop-up whose series is
    // no longer visible closes as Cancel, a waiting timer is dropped.
    void VisibleDocumentChanged();
    // Places that the decimals box or the column-total box still hold back
    // (an arrow click waiting for its timer, or places typed into a box that
    // has the keyboard and differ from the document's) are applied now, to
    // the series or column the box shows, as the timer or leaving the box
    // would apply them. A command that reads or writes the whole document,
    // or shows another page or document, runs this first, so that it works
    // on what the boxes show.
    void ApplyWaitingPlaces();
    // Closes both pop-ups when open (each answers Cancel); true when one was.
    bool ClosePopups();

    // The series of the visible tape's focus line; none before the
    // documents exist.
    std::optional<TVisibleSeries> VisibleSeries() const;
    // The box's value brought into 0 to 15.
    int DecimalsBoxValue() const;

private:
    void DecimalExitTimerFired();
    // The box's value brought into range and shown; none, with the visible
    // series' places shown instead, when the box was typed for another.
    std::optional<int> TakeDecimalsBox();
    // The document's places (or total type) on the controls again.
    void ShowCurrentDecimalPlaces();
    void ShowCurrentTotalType();
    bool IsStillVisible(const std::optional<TVisibleSeries> &series) const;
    // Sends the places and shows them.
    void SendDecimalPlaces(int places);
    // The warning fewer places would need; empty when none.
    QString DecimalsWarning(int places);
    // The seconds warning of hh:mm; empty when none.
    QString TimeAccuracyWarning();
    void AskDecimals(int places, const QString &warning);
    void AskTotalType(const QString &warning);
    // The pop-up with the warning beside the window, shown with a beep.
    void ShowQuestion(TfrmConfirmPopup &popup, const QString &warning);
    void PostAnswer(int message, int wParam, int lParam);

    TfrmCalc &m_window;
    std::optional<TVisibleSeries> m_timerSeries;
    std::optional<TVisibleSeries> m_boxSeries;
    // What each open question listed, and for which series.
    std::optional<TVisibleSeries> m_decimalsQuestionSeries;
    QString m_decimalsQuestion;
    std::optional<TVisibleSeries> m_totalTypeQuestionSeries;
    QString m_totalTypeQuestion;
};
