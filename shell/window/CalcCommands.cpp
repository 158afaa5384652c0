#include "CalcCommands.h"

#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "Calculat.h"
#include "StMediator.h"
#include "tExtGridView.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

TCalcCommands::TCalcCommands(TfrmCalc &window) : m_window(window)
{
    Connect();
}

TCalcCommands::~TCalcCommands() = default;

void TCalcCommands::Connect()
{
    TCalcForm &form = m_window.Form();
    TCalcMessages &messages = m_window.Messages();
    const auto on = [this](QAction *item, std::function<void()> command) {
        connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
    };
    const auto send = [&messages](const char *event) {
        return [&messages, name = QString::fromLatin1(event)] { messages.Send(name); };
    };

    on(form.mniExplainLastBeep, [this] { m_window.Display().ExplainLastBeep(); });

    // The documents in turn, from wherever the focus is in the window.
    const auto key = [this](QKeySequence sequence, std::function<void()> command) {
        auto *shortcut = new QShortcut(sequence, &m_window);
        connect(shortcut, &QShortcut::activated, this, [command = std::move(command)] { command(); });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), send("FileMgr_ToggleOpenFiles"));
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), send("FileMgr_ToggleBackOpenFiles"));
    qApp->installEventFilter(this);
}

bool TCalcCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *view = qobject_cast<TZor_ExtStringGridView *>(watched);
    if (!view || view->window() != &m_window || key->key() != Qt::Key_End
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return QObject::eventFilter(watched, event);
    QKeyEvent lastLine(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &lastLine);
    return true;
}

bool TCalcCommands::PerformEditTapeAction(const QString &word)
{
    const TMedString in(word);
    TMedBoolean done;
    return m_window.Messages().Send(QStringLiteral("FileMgr_PerformEditTapeAction"), &in, &done) && done.Value;
}
