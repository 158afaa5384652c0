// The "Number of Column Groups" controls of the Tape Columns and Table
// Columns pages of the Page Layout window: the count of column groups
// across a page is worked out, or the user sets it in a box that takes
// digits only.
#pragma once

#include <QGroupBox>
#include <QString>

struct TPageLayoutPageContext;

class QLineEdit;
class QRadioButton;

class TPageLayoutColumnGroups : public QGroupBox {
    Q_OBJECT
public:
    // `table` names the controls for the table page ("rbtnTableAutoCalculate").
    TPageLayoutColumnGroups(const QString &caption, bool table, QWidget *parent = nullptr);

    // Shows the stored choice: automatic empties and disables the box,
    // manual fills it with the number.
    void Load(bool autoCalc, qint32 number);
    // The number "&Set Manually" fills the box with.
    void SetStoredNumber(qint32 number) { m_stored = number; }
    bool AutoCalculate() const;
    // The box when "&Set Manually" is chosen and its text does not convert;
    // nullptr when the choice can be stored.
    QWidget *Validate() const;
    // The number to store ("0" gives 1); the stored number when the box
    // does not convert.
    qint32 Number() const;

    QRadioButton *rbtnAutoCalculate = nullptr;
    QRadioButton *rbtnSetManually = nullptr;
    QLineEdit *edtNumberOfColumnGroups = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AutoCalculateClick();
    void SetManuallyClick();

    qint32 m_stored = 1;
};

// A box of a list page that failed its check: the window's answer when it
// gives one, else one beep and the focus in the box.
void RejectPageBox(const TPageLayoutPageContext &context, QWidget *box);
