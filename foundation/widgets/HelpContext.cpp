/*
 * Sends help requests to one program-wide handler, and lets F1 reach it through a form's Help
 * button.
 */
#include "HelpContext.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {

THelpContextHandler &Handler()
{
    static THelpContextHandler handler;
    return handler;
}

} // namespace

void ShowHelpContext(int context)
{
    if (Handler())
        Handler()(context);
}

THelpContextHandler SetHelpContextHandler(THelpContextHandler handler)
{
    THelpContextHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void SetHelpKey(QWidget &window, QAbstractButton &helpButton)
{
    // The window owns the shortcut and deletes it; click() does nothing on a disabled button, so
    // F1 is then silent too.
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    QObject::connect(key, &QShortcut::activated, &helpButton, &QAbstractButton::click);
}
