// The Configure Tape and Configure Table menus: the columns shown on every
// tape of the document or in its results table, the annotations questions,
// fitting and restoring the tape's column widths and line heights, the
// column total and its type, and both menus' opening rules.
#pragma once

#include <QObject>

class TRadioItemClicks;
class TfrmCalc;

class TCalcConfigureMenus : public QObject {
    Q_OBJECT
public:
    explicit TCalcConfigureMenus(TfrmCalc &window);
    ~TCalcConfigureMenus() override;

    // Show Table Columns only with a table in the document.
    void ApplyConfigTapeOpeningRules();
    // From the table's record; see the marks and enabling below.
    void ApplyConfigTableOpeningRules();

    // Enable Annotations: disabling asks first when an annotation of the
    // tapes (or the table) holds text.
    void TapeAnnotationsClicked();
    void TableAnnotationsClicked();

private:
    void Connect();

    TfrmCalc &m_window;
    TRadioItemClicks *m_colTotalTypeClicks = nullptr;
};
