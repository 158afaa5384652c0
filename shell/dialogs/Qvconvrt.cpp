/*
 * Builds the converter form and turns what the user types into its two result boxes. Events of the
 * two input boxes pass through eventFilter first, which converts on Enter, drops characters that
 * cannot belong to the box's text, and converts again when the box loses the focus. ConvertNow
 * hands both texts and the current rounding method to Qvconvrt::ConvertNumber and copies the
 * results out. The first show converts a preset number and chooses the focus by its kind, so
 * presets have to be in the boxes before the form is shown.
 */
#include "Qvconvrt.h"

#include "HelpContext.h"
#include "HelpSystem.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "TitleBar.h"
#include "WhatsThis.h"
#include "qvGloPrc_locale.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "LocaleInfo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLineEdit *Box(QWidget *parent, const char *name, const QString &hint, bool readOnly)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    box->setToolTip(hint);
    box->setReadOnly(readOnly);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    return box;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a box that
    // does not handle the key itself could press one of them.
    button->setAutoDefault(false);
    return button;
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The room a line edit of the width gives its text: inside its frame and
// text margins, two pixels from each side.
int TextRoom(const QLineEdit &box, int width)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect(0, 0, width, box.sizeHint().height());
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QMargins margins = box.textMargins();
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width() - margins.left() -
           margins.right() - 4;
}

// A result box no narrower than it needs to show each of the texts whole,
// whatever digits they hold.
void MakeRoomFor(QLineEdit &box, const QStringList &texts)
{
    const QFontMetrics metrics(box.font());
    // Digits may differ in width in a proportional font, so the widest one is looked for and
    // stands in for all of them below.
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    // A pixel more than the text and what a glyph may reach beyond its
    // advance, or the box scrolls it.
    const int beyond = 1 + std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    int needed = 0;
    // The loop works on a copy of each text, so its digits can be overwritten. If 8 is the widest
    // digit, "-12:05" is measured as "-88:88".
    for (QString text : texts) {
        for (QChar &c : text)
            if (c >= u'0' && c <= u'9')
                c = widestDigit;
        needed = std::max(needed, qCeil(QFontMetricsF(box.font()).horizontalAdvance(text)) + beyond);
    }
    const int width = box.sizeHint().width();
    // The width minus TextRoom is what frame and margins take, and it is added to the need of the
    // text. With a hint of 150, 140 of it free for text, and 200 needed, the minimum is 150 + 200
    // - 140 = 210; a need of 100 keeps 150.
    box.setMinimumWidth(std::max(width, width + needed - TextRoom(box, width)));
}

// Tab and Shift+Tab move the focus as in any dialog; they type nothing.
bool MovesFocus(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

} // namespace

TfrmConvertFractionsDecimals::TfrmConvertFractionsDecimals(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConvertFractionsDecimals"));
    setWindowTitle(QStringLiteral("Tallivorne - Convert Fractions - Decimals - Time"));

    edtOriginalNumber = Box(this, "edtOriginalNumber",
                            QStringLiteral("The number to be converted to a decimal number, fraction, or time value."),
                            false);
    edtDenominator = Box(this, "edtDenominator",
                         QStringLiteral("The denominator to use when displaying the fractional equivalent of the "
                                        "original number"),
                         false);
    // Digits only, also for pasted text.
    edtDenominator->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDenominator));
    edtEquivalent = Box(this, "edtEquivalent",
                        QStringLiteral("The decimal or fraction equivalent of the original number"), true);
    edtEquivalentTime =
        Box(this, "edtEquivalentTime", QStringLiteral("The time value equivalent of the original number"), true);
    // The boxes must already have their bold font here, since the room is measured with it.
    MakeRoomFor(*edtEquivalent, Qvconvrt::LongestEquivalents());
    MakeRoomFor(*edtEquivalentTime, {Qvconvrt::LongestTime()});
    btnConvert = Button(this, "btnConvert", QStringLiteral("Con&vert"));
    btnConvert->setToolTip(QStringLiteral("Click to convert the original number to its equivalent value(s)."));
    btnConvert->setContextMenuPolicy(Qt::CustomContextMenu);
    btnClose = Button(this, "btnClose", QStringLiteral("C&lose"));
    btnHelp = Button(this, "btnHelp", QStringLiteral("&Help"));

    auto *grid = new QGridLayout;
    const auto row = [this, grid](int at, const QString &label, QLineEdit *box, const QString &note) {
        auto *caption = new QLabel(label, this);
        // The buddy makes the letter after & in the label a key that moves the focus to the box.
        caption->setBuddy(box);
        grid->addWidget(caption, at, 0);
        grid->addWidget(box, at, 1);
        grid->addWidget(new QLabel(note, this), at, 2);
    };
    row(0, QStringLiteral("&Original Number:"), edtOriginalNumber,
        QStringLiteral("(Decimal number, fraction, or time value)"));
    row(1, QStringLiteral("&Denominator:"), edtDenominator, QStringLiteral("(Optional)"));
    row(2, QStringLiteral("&Equivalent:"), edtEquivalent, QStringLiteral("(Decimal or Fraction)"));
    row(3, QStringLiteral("&Equivalent:"), edtEquivalentTime,
        QStringLiteral("(Time Value -  hours:minutes:seconds)"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnConvert, btnClose, btnHelp})
        buttons->addWidget(button);

    mnuConvert = new QMenuBar(this);
    mnuConvert->setObjectName(QStringLiteral("mnuConvert"));
    mniCopy = mnuConvert->addAction(QStringLiteral("&Copy"));
    mniCopy->setObjectName(QStringLiteral("mniCopy"));
    mniPaste = mnuConvert->addAction(QStringLiteral("&Paste"));
    mniPaste->setObjectName(QStringLiteral("mniPaste"));
    pmnuWhatsThis = new QMenu(this);
    pmnuWhatsThis->setObjectName(QStringLiteral("pmnuWhatsThis"));
    pmniWhatsThis = pmnuWhatsThis->addAction(QStringLiteral("What's This"));
    pmniWhatsThis->setObjectName(QStringLiteral("pmniWhatsThis"));

    auto *column = new QVBoxLayout(this);
    column->setMenuBar(mnuConvert);
    column->addLayout(grid);
    column->addLayout(buttons);
    TitleBar::KeepCaptionWhole(*this);

    // The result boxes need no filter: they are read-only and start no conversion.
    for (QLineEdit *box : {edtOriginalNumber, edtDenominator})
        box->installEventFilter(this);
    for (QWidget *control : std::initializer_list<QWidget *>{edtOriginalNumber, edtDenominator, edtEquivalent,
                                                             edtEquivalentTime, btnConvert})
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint &at) {
            // One menu serves five controls, so the one it was opened for is kept for the
            // triggered handler; the QPointer turns null should that control be deleted.
            m_popupComponent = control;
            pmnuWhatsThis->popup(control->mapToGlobal(at));
        });
    connect(pmniWhatsThis, &QAction::triggered, this, [this] {
        if (m_popupComponent)
            WhatsThis::ShowLongHint(*m_popupComponent);
    });
    connect(btnConvert, &QPushButton::clicked, this, &TfrmConvertFractionsDecimals::ConvertNow);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpSystem::ShowContext(HelpContext); });
    SetHelpKey(*this, *btnHelp);
    connect(mniCopy, &QAction::triggered, this, &TfrmConvertFractionsDecimals::CopySelection);
    connect(mniPaste, &QAction::triggered, this, &TfrmConvertFractionsDecimals::PasteText);
}

Qvconvrt::TConvertRounding TfrmConvertFractionsDecimals::CurrentRounding()
{
    TStMediator *mediator = qxGloObj::ApplicationMediator();
    const QString event = QStringLiteral("FileMgr_GetCurrentRoundingMethod");
    // Asked before the call, so that a missing document gives Unknown and is not mistaken for one
    // that rounds half up.
    if (!mediator || !mediator->IsHandled(event))
        return Qvconvrt::TConvertRounding::Unknown;
    TMedInteger method;
    mediator->Handle(event, nullptr, &method);
    // 1 is half-even; any other number counts as half-up.
    return method.Value == 1 ? Qvconvrt::TConvertRounding::HalfEven : Qvconvrt::TConvertRounding::HalfUp;
}

// Both boxes are overwritten at each call, so an input that cannot be converted clears the old
// results and does not leave them beside a changed number.
void TfrmConvertFractionsDecimals::ConvertNow()
{
    const Qvconvrt::TConversion result =
        Qvconvrt::ConvertNumber(edtOriginalNumber->text(), edtDenominator->text(), CurrentRounding());
    edtEquivalent->setText(result.Equivalent);
    edtEquivalentTime->setText(result.Time);
}

void TfrmConvertFractionsDecimals::FocusOnShow()
{
    using Qvconvrt::TOriginalKind;
    QLineEdit *focus = edtOriginalNumber;
    switch (Qvconvrt::ClassifyOriginal(edtOriginalNumber->text())) {
    case TOriginalKind::Decimal:
        ConvertNow();
        // 0.75 without a denominator stays a decimal, and the focus waits in the denominator box
        // for, say, a 4; with a 4 already there the result is complete and gets the focus.
        focus = edtDenominator->text().isEmpty() ? edtDenominator : edtEquivalent;
        break;
    case TOriginalKind::Fraction:
    case TOriginalKind::Time:
        ConvertNow();
        focus = edtEquivalent;
        break;
    case TOriginalKind::None: break;
    }
    focus->setFocus(Qt::OtherFocusReason);
}

void TfrmConvertFractionsDecimals::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, and a later show must not move the focus away from
    // where the user left it.
    if (!m_shown) {
        m_shown = true;
        FocusOnShow();
    }
}

void TfrmConvertFractionsDecimals::CopySelection()
{
    // Copying works from the read-only result boxes as well. When the focus is not in a line edit
    // the cast gives null and nothing happens.
    if (auto *box = qobject_cast<QLineEdit *>(focusWidget()))
        box->copy();
}

void TfrmConvertFractionsDecimals::PasteText()
{
    // A read-only box ignores the paste. Pasted text does not pass AcceptsKey; an original that is
    // no number, fraction or time simply gives empty results.
    if (auto *box = qobject_cast<QLineEdit *>(focusWidget()))
        box->paste();
}

bool TfrmConvertFractionsDecimals::AcceptsKey(QLineEdit *box, const QKeyEvent &key) const
{
    // These keys are let through before the text is looked at, because some carry a control
    // character as their text, as Backspace and Tab do, which the loop below would refuse.
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) || key.key() == Qt::Key_Backspace
        || key.key() == Qt::Key_Delete || MovesFocus(key))
        return true;
    const QString text = key.text();
    if (text.isEmpty())
        return true; // arrows, Home, End and the like type nothing
    const bool original = box == edtOriginalNumber;
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    // A key event can carry several characters; one that is refused drops the whole event.
    for (const QChar c : text) {
        // isDigit also takes the digits of other scripts, so the limit of 128 narrows it to 0 to
        // 9.
        bool accepted = c.isDigit() && c.unicode() < 128;
        // Signs, separators and the fraction leader belong to the original number only. They are
        // asked for at each key, and a locale without a thousand separator has a null character
        // there, which must not count as a match.
        if (original && !accepted)
            accepted = c == u'+' || c == u'-' || c == u'/' || c == u' ' || c == locale.DecimalSeparator
                       || (!locale.ThousandSeparator.isNull() && c == locale.ThousandSeparator)
                       || c == locale.TimeSeparator || c == qvGloPrc::FractionLeader();
        if (!accepted)
            return false;
    }
    return true;
}

// Returning true ends the event here, so the box does not see Enter or a refused key. FocusOut is
// passed on after the conversion, because the box needs it for its own handling.
bool TfrmConvertFractionsDecimals::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == edtOriginalNumber || box == edtDenominator)) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (IsEnter(key->key())) {
                ConvertNow();
                // With the text selected, the next number typed replaces it.
                box->selectAll();
                return true;
            }
            if (!AcceptsKey(box, *key)) {
                MessageBeep();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            ConvertNow();
        }
    }
    return QDialog::eventFilter(watched, event);
}
