// What the main window shows of the visible document: the "UI_" events the
// open-documents manager sends, the status panels and check marks, the
// decimal-key mode, the caption and the warning sign.
#pragma once

#include <QObject>
#include <QString>

class TfrmCalc;

class TCalcDisplay : public QObject {
    Q_OBJECT
public:
    explicit TCalcDisplay(TfrmCalc &window);
    ~TCalcDisplay() override;

    // The 26 "UI_" events on the application mediator, added and removed
    // in the same order.
    void RegisterUIEvents();
    void UnregisterUIEvents();

    // The status controls, each written without its change handler.
    void ShowDecimalPlaces(int places);
    void ShowDataEntryOption(int option);
    void ShowTotalTypePanel(const QString &code);
    void CheckTotalTypeMenuItem(const QString &code);
    void ShowTrigUnitsPanel(QChar letter);
    void CheckTrigUnitsMenuItem(QChar letter);
    void ShowTapeLineNumberText(const QString &text);
    void ShowTapeLineCountText(const QString &text);
    void ShowRoundingMethod(int method);
    // The column-total decimals of the results table.
    void ShowTableColTotalControls(bool show);
    void ShowTableDecimalPlacesValue(int places, bool setByUser);

    // Check marks of the configuration menus; the two separator items also
    // store the setting.
    void CheckAnnotationsMenuItem(bool on);
    void CheckLineNumbersMenuItem(bool on);
    void CheckLinksMenuItem(bool on);
    void CheckRunningTotalMenuItem(bool on);
    void CheckTableColumnsMenuItem(bool on);
    void CheckTableAnnotationsMenuItem(bool on);
    void CheckTableLineNumbersMenuItem(bool on);
    void CheckThousandthSepsMenuItem(bool on);
    void CheckThousandSepsMenuItem(bool on);

    // 0 normal, 1 fraction leader, 2 time separator; the same mode again
    // does nothing.
    void SetDecimalKeyMode(int mode);
    void CycleDecimalKeyMode();

    // The caption; the application title is the file name part of a text
    // with " - ".
    void SetCaption(const QString &text);

    // Warning sign: shown while a last beep message exists; a click explains.
    void ShowWarningSign(bool show);
    bool WarningSignShown() const;
    void ExplainLastBeep();

    // The visible document's page takes the focus; its selected cell is
    // scrolled into view.
    void FocusVisibleDocument();
    void EnsureSelectedTapeCellVisible();
    void EnsureSelectedTableCellVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The status panels keep room for their widest texts.
    void ReserveStatusPanelWidths();

    TfrmCalc &m_window;
};
