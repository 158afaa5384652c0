/*
 * Packs each message box call into a request and gives it to the installed handler, or to a modal
 * QMessageBox when there is none; beeps choose in the same way. The two handlers are the shared
 * state, held in function-local statics and swapped by the setters. The platform path turns the
 * request into Qt's buttons and icon, runs the box and turns the clicked button back into a
 * result.
 */
#include "ShowMessageBox.h"

#include "TitleBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>

namespace {

// Returned by reference so that the setter can replace it; it starts empty, which selects the
// platform's box.
TMessageBoxHandler &BoxHandler()
{
    static TMessageBoxHandler handler;
    return handler;
}

TBeepHandler &Beeper()
{
    static TBeepHandler handler;
    return handler;
}

struct TButtonSet {
    TMsgButtons Buttons;
    QMessageBox::StandardButton Qt[3];
};

constexpr QMessageBox::StandardButton None = QMessageBox::NoButton;
// The order within a row is the one DefaultButton counts in, and None only fills the end: the
// default is picked by index among the first count entries.
constexpr TButtonSet ButtonSets[] = {
    {TMsgButtons::Ok, {QMessageBox::Ok, None, None}},
    {TMsgButtons::OkCancel, {QMessageBox::Ok, QMessageBox::Cancel, None}},
    {TMsgButtons::AbortRetryIgnore, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {TMsgButtons::YesNoCancel, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {TMsgButtons::YesNo, {QMessageBox::Yes, QMessageBox::No, None}},
    {TMsgButtons::RetryCancel, {QMessageBox::Retry, QMessageBox::Cancel, None}},
};

// Anything not listed, Cancel itself included, comes out as Cancel.
TMsgResult ResultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return TMsgResult::Ok;
    case QMessageBox::Abort: return TMsgResult::Abort;
    case QMessageBox::Retry: return TMsgResult::Retry;
    case QMessageBox::Ignore: return TMsgResult::Ignore;
    case QMessageBox::Yes: return TMsgResult::Yes;
    case QMessageBox::No: return TMsgResult::No;
    default: return TMsgResult::Cancel;
    }
}

QMessageBox::Icon IconOf(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A button's underlined letter, with Alt or without, presses it at once,
// as Enter and Esc do: the keys typed right after it reach the window
// behind the box, not the box a delayed press would still keep open.
class TPlatformBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Shift and Alt are let through, while Ctrl or Meta leaves the key to QMessageBox. The
        // mnemonic of "&Yes" is Alt+Y, and only its key is compared, so a plain Y matches too.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            for (QAbstractButton *button : buttons())
                if (const QKeySequence letter = QKeySequence::mnemonic(button->text());
                    !letter.isEmpty() && letter[0].key() == event->key()) {
                    button->click();
                    return;
                }
        QMessageBox::keyPressEvent(event);
    }
    // Done at show time, when the buttons have been added. Clearing the shortcut leaves the
    // button's text alone, so keyPressEvent still finds the letter there.
    void showEvent(QShowEvent *event) override
    {
        // Alt and the letter come as a key press, not as a shortcut that
        // presses the button later.
        for (QAbstractButton *button : buttons())
            button->setShortcut(QKeySequence());
        QMessageBox::showEvent(event);
    }
};

TMsgResult ShowPlatformBox(const TMessageBoxRequest &request)
{
    QString text = request.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TPlatformBox box(IconOf(request.Icon), request.Caption, text, QMessageBox::NoButton,
                     QApplication::activeWindow());
    // The Ok row stands in when no row matches the request.
    const TButtonSet *set = &ButtonSets[0];
    for (const TButtonSet &s : ButtonSets)
        if (s.Buttons == request.Buttons)
            set = &s;
    int count = 0;
    for (QMessageBox::StandardButton b : set->Qt)
        if (b != None) {
            box.addButton(b);
            ++count;
        }
    // Turns the 1-based number into an index, and one outside the set into the first button: for
    // YesNo, 2 gives index 1 (No), while 3 exceeds the count of 2 and gives index 0 (Yes).
    const int defaultIndex = request.DefaultButton >= 1 && request.DefaultButton <= count ? request.DefaultButton - 1 : 0;
    box.setDefaultButton(set->Qt[defaultIndex]);
    // Escape and the close button: Cancel where there is one, else the only
    // button.
    if (count == 1)
        box.setEscapeButton(set->Qt[0]);
    TitleBar::KeepCaptionWhole(box);
    box.exec();
    // With no clicked button recorded this is NoButton, which must be caught before ResultOf, as
    // that would answer Cancel even for a box with a single button.
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked == QMessageBox::NoButton)
        return count == 1 ? ResultOf(set->Qt[0]) : TMsgResult::Cancel;
    return ResultOf(clicked);
}

} // namespace

TMsgResult ShowMessageBox(const QString &text, const QString &caption, TMsgButtons buttons, TMsgIcon icon,
                          int defaultButton)
{
    const TMessageBoxRequest request{text, caption, buttons, icon, defaultButton};
    // A handler gets the text with its "\r\n" line ends intact; only the platform box converts
    // them.
    return BoxHandler() ? BoxHandler()(request) : ShowPlatformBox(request);
}

void MessageBeep()
{
    if (Beeper())
        Beeper()();
    else
        QApplication::beep();
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
    // The old handler is moved out before the new one takes its place, so a caller can pass the
    // returned value back in later to restore it, even when it was empty.
    TMessageBoxHandler previous = std::move(BoxHandler());
    BoxHandler() = std::move(handler);
    return previous;
}

TBeepHandler SetMessageBeepHandler(TBeepHandler handler)
{
    TBeepHandler previous = std::move(Beeper());
    Beeper() = std::move(handler);
    return previous;
}
