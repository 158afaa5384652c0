#include "SimKeysInjector.h"

#include "QtKeyMap.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

const QEvent::Type DeliverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

TKeyInjector::TKeyInjector(QObject *parent) : QObject(parent)
{
    SimKeys::SetDelivery(this);
}

TKeyInjector::~TKeyInjector()
{
    SimKeys::SetDelivery(nullptr);
}

void TKeyInjector::KeysQueued()
{
    Post();
}

void TKeyInjector::Post()
{
    if (m_posted)
        return;
    m_posted = true;
    // Low priority: deferred work posted by the key before runs first.
    QCoreApplication::postEvent(this, new QEvent(DeliverEvent), Qt::LowEventPriority);
}

void TKeyInjector::QueueCommand(std::function<void()> command)
{
    if (!SimKeys::HasQueuedKeys() && m_commands.empty() && m_holds == 0) {
        command();
        return;
    }
    m_commands.push_back({SimKeys::KeysQueuedSoFar(), std::move(command)});
    Post();
}

bool TKeyInjector::RunDueCommand()
{
    if (m_commands.empty() || m_commands.front().AfterKeys > SimKeys::KeysTakenSoFar())
        return false;
    // Taken out first: the command may let events run.
    const std::function<void()> command = std::move(m_commands.front().Run);
    m_commands.pop_front();
    command();
    return true;
}

void TKeyInjector::Hold()
{
    ++m_holds;
}

void TKeyInjector::Release()
{
    if (m_holds > 0 && --m_holds == 0 && (SimKeys::HasQueuedKeys() || !m_commands.empty()))
        Post();
}

bool TKeyInjector::event(QEvent *event)
{
    if (event->type() != DeliverEvent)
        return QObject::event(event);
    m_posted = false;
    if (m_holds > 0)
        return true; // the release asks again
    // One key or one command per event, so that what each posts runs
    // before the next.
    if (!RunDueCommand())
        DeliverOne();
    if (SimKeys::HasQueuedKeys() || !m_commands.empty())
        Post();
    return true;
}

void TKeyInjector::DeliverOne()
{
    SimKeys::TKeyMessage m;
    if (!SimKeys::TakeNextMessage(m))
        return;
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return; // nobody takes keyboard input: the key is lost, as typed keys would be
    bool keypad = false;
    int qtKey = QtKeyMap::ToQtKey(m.VirtualKey, keypad);
    if (m.VirtualKey == VK_PACKET && !m.Text.isEmpty())
        qtKey = m.Text.at(0).toUpper().unicode(); // as the platform names a key of that character
    Qt::KeyboardModifiers modifiers = QtKeyMap::ModifiersOf(m.Shift);
    if (!m.Up && (m.Shift & (ssCtrl | ssAlt)) && TriggerShortcut(target, qtKey, modifiers))
        return;
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    QKeyEvent key(m.Up ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, modifiers,
                  QtKeyMap::SyntheticScanCode, static_cast<quint32>(m.VirtualKey), 0, m.Text);
    QCoreApplication::sendEvent(target, &key);
}

bool TKeyInjector::TriggerShortcut(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers)
{
    QWidget *window = target->window();
    if (!window)
        return false;
    const QKeySequence typed(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
    if (m_shortcutGate && !m_shortcutGate(typed))
        return true;
    QList<QAction *> actions = window->actions();
    actions += window->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (!action->isEnabled())
            continue;
        for (const QKeySequence &s : action->shortcuts()) {
            if (s.matches(typed) == QKeySequence::ExactMatch) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}
