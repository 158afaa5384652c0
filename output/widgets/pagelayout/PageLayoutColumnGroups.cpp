/*
 * Lets the user choose between an automatic and a typed number of column groups, and checks the
 * typed one. The number last loaded or stored is kept apart from the text of the box, so it
 * survives while the box is empty and disabled. Keys are filtered as they are typed, but other
 * text can still get in, so the owner calls Validate before it takes Number.
 */
#include "PageLayoutColumnGroups.h"

#include "PageLayoutPage.h"
#include "PageLayoutValues.h"
#include "ShowMessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A typed character the box refuses: anything printable but a digit.
// Keys without a character (arrows, Delete), Backspace, Enter, Esc and
// the editing shortcuts pass.
bool IsRefusedKey(const QKeyEvent &event)
{
    // Shortcuts pass without a look at their text, so a paste with Ctrl+V can bring in letters;
    // Validate catches those later.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty() || event.key() == Qt::Key_Backspace)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        // Compares with the ASCII digits only: "7" passes, while "-", "." and a space are refused,
        // as are the digits of other scripts.
        if (c < u'0' || c > u'9')
            return true;
    }
    return false;
}

} // namespace

TPageLayoutColumnGroups::TPageLayoutColumnGroups(const QString &caption, bool table, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setObjectName(table ? QStringLiteral("grpTableNumberOfColumnGroups") : QStringLiteral("grpNumberOfColumnGroups"));
    setToolTip(QStringLiteral("A column group is the set of columns to print"));
    const QString prefix = table ? QStringLiteral("Table") : QString();
    rbtnAutoCalculate = new QRadioButton(QStringLiteral("A&uto Calculate"), this);
    rbtnAutoCalculate->setObjectName(QStringLiteral("rbtn%1AutoCalculate").arg(prefix));
    rbtnAutoCalculate->setToolTip(QStringLiteral("When selected, indicates that the number of column groups to print "
                                                 "across a page will be automatically calculated by Tallivorne "));
    rbtnSetManually = new QRadioButton(QStringLiteral("&Set Manually"), this);
    rbtnSetManually->setObjectName(QStringLiteral("rbtn%1SetManually").arg(prefix));
    rbtnSetManually->setToolTip(QStringLiteral("When selected, indicates that the number of column groups to print "
                                               "across a page will be set by the user in the box to the right."));
    edtNumberOfColumnGroups = new QLineEdit(this);
    edtNumberOfColumnGroups->setObjectName(QStringLiteral("edt%1NumberOfColumnGroups").arg(prefix));
    edtNumberOfColumnGroups->setToolTip(QStringLiteral("Enter the number of column groups to print across a page."));
    edtNumberOfColumnGroups->setMaximumWidth(80);
    // The filter sees the key before the box does, which is what allows a character to be dropped.
    edtNumberOfColumnGroups->installEventFilter(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(rbtnAutoCalculate, 0, 0);
    layout->addWidget(rbtnSetManually, 1, 0);
    layout->addWidget(edtNumberOfColumnGroups, 1, 1);
    layout->setColumnStretch(2, 1);

    connect(rbtnAutoCalculate, &QRadioButton::clicked, this, [this] { AutoCalculateClick(); });
    connect(rbtnSetManually, &QRadioButton::clicked, this, [this] { SetManuallyClick(); });
    // Puts the buttons, the box and m_stored in agreement before the page loads its own values.
    Load(true, 1);
}

void TPageLayoutColumnGroups::Load(bool autoCalc, qint32 number)
{
    // Kept in the automatic case too: after Load(true, 3) the box is empty, and a click on "&Set
    // Manually" fills it with 3.
    m_stored = number;
    if (autoCalc) {
        rbtnAutoCalculate->setChecked(true);
        edtNumberOfColumnGroups->clear();
        edtNumberOfColumnGroups->setEnabled(false);
    } else {
        rbtnSetManually->setChecked(true);
        edtNumberOfColumnGroups->setEnabled(true);
        edtNumberOfColumnGroups->setText(QString::number(number));
    }
}

bool TPageLayoutColumnGroups::AutoCalculate() const
{
    // Asks the manual button, so the state with neither button checked counts as automatic.
    return !rbtnSetManually->isChecked();
}

QWidget *TPageLayoutColumnGroups::Validate() const
{
    qint32 value = 0;
    // Uses the same conversion as Number, so once this passes in manual mode, Number returns the
    // typed value and not the stored one. In automatic mode the empty box is not checked.
    if (AutoCalculate() || PageLayoutValues::ColGroupValue(edtNumberOfColumnGroups->text(), value))
        return nullptr;
    return edtNumberOfColumnGroups;
}

qint32 TPageLayoutColumnGroups::Number() const
{
    qint32 value = 0;
    return PageLayoutValues::ColGroupValue(edtNumberOfColumnGroups->text(), value) ? value : m_stored;
}

// Drops the typed text without storing it. With 2 stored and 5 typed, a click here and then on
// "&Set Manually" shows 2 again.
void TPageLayoutColumnGroups::AutoCalculateClick()
{
    edtNumberOfColumnGroups->clear();
    edtNumberOfColumnGroups->setEnabled(false);
}

void TPageLayoutColumnGroups::SetManuallyClick()
{
    // The box must be enabled first, since a disabled widget does not take the focus.
    edtNumberOfColumnGroups->setEnabled(true);
    edtNumberOfColumnGroups->setText(QString::number(m_stored));
    edtNumberOfColumnGroups->setFocus(Qt::OtherFocusReason);
}

bool TPageLayoutColumnGroups::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumberOfColumnGroups && event->type() == QEvent::KeyPress
        && IsRefusedKey(*static_cast<QKeyEvent *>(event))) {
        MessageBeep();
        // Returning true ends the event here, so the character never reaches the box.
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void RejectPageBox(const TPageLayoutPageContext &context, QWidget *box)
{
    if (context.RejectBox) {
        context.RejectBox(box);
        return;
    }
    MessageBeep();
    // Only this fallback checks for a null box; RejectBox is handed the pointer as it is.
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}
