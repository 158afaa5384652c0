#include "SimKeysInjector.h"

#include "QtKeyMap.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

namespace {

const QEvent::Type DeliverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

TKeyInjector::TKeyInjector(QObject *parent) : QObject(parent)
{
    SimKeys::SetDelivery(this);
    qApp->installEventFilter(this);
}

TKeyInjector::~TKeyInjector()
{
    qApp->removeEventFilter(this);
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

bool TKeyInjector::AnythingWaits() const
{
    return SimKeys::ProgramKeyCount() > 0 || !m_waiting.empty();
}

int TKeyInjector::UserKeysWaiting() const
{
    return static_cast<int>(
        std::count_if(m_waiting.begin(), m_waiting.end(), [](const TWaiting &w) { return w.Key != nullptr; }));
}

void TKeyInjector::CollectUserKeys(QString &text)
{
    // Key releases and modifier keys type nothing and go with the keys
    // around them; a key that types no character, or one held with Ctrl or
    // Alt, stops the collection.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (!it->Key) {
            ++it;
            continue;
        }
        const QKeyEvent &key = *it->Key;
        if (key.type() == QEvent::KeyPress && !IsModifierKey(key.key())) {
            const auto held = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
            if (key.text().isEmpty() || (key.modifiers() & held))
                return;
            text += key.text();
        }
        it = m_waiting.erase(it);
    }
}

void TKeyInjector::FlushUserKeys()
{
    const auto isKey = [](const TWaiting &w) { return w.Key != nullptr; };
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), isKey), m_waiting.end());
}

void TKeyInjector::QueueCommand(std::function<void()> command)
{
    if (!AnythingWaits() && m_holds == 0 && !(m_workWaiting && m_workWaiting())) {
        command();
        return;
    }
    m_waiting.push_back({nullptr, SimKeys::KeysQueuedSoFar(), std::move(command)});
    Post();
}

bool TKeyInjector::HasQueuedCommands() const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(), [](const TWaiting &w) { return !w.Key; });
}

bool TKeyInjector::RunDueCommand()
{
    if (m_waiting.empty() || m_waiting.front().Key || m_waiting.front().AfterKeys > SimKeys::KeysTakenSoFar())
        return false;
    // Taken out first: the command may let events run.
    const std::function<void()> command = std::move(m_waiting.front().Run);
    m_waiting.pop_front();
    command();
    // The keys it typed go before the commands queued after it.
    for (TWaiting &w : m_waiting)
        if (!w.Key)
            w.AfterKeys = std::max(w.AfterKeys, SimKeys::KeysQueuedSoFar());
    return true;
}

void TKeyInjector::Hold()
{
    ++m_holds;
}

void TKeyInjector::Release()
{
    if (m_holds > 0 && --m_holds == 0 && AnythingWaits())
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
    // before the next. The program's keys go before the user's.
    if (!RunDueCommand()) {
        if (SimKeys::ProgramKeyCount() > 0)
            DeliverProgramKey();
        else
            DeliverUserKey();
    }
    if (AnythingWaits())
        Post();
    return true;
}

bool TKeyInjector::KeyMustWait(const QObject &receiver) const
{
    if (m_holds > 0) {
        // An operation runs; a modal window it shows takes its keys at
        // once (a progress window's Esc).
        const QWidget *modal = QApplication::activeModalWidget();
        const auto *widget = qobject_cast<const QWidget *>(&receiver);
        return !modal || !widget || widget->window() != modal;
    }
    return AnythingWaits() || (m_workWaiting && m_workWaiting());
}

bool TKeyInjector::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        NoteActivated(*static_cast<QWidget *>(watched));
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // The keys the user types come from the platform. The program's keys
    // do not wait, nor does the shortcut check that goes before a key it
    // delivers.
    const bool fromProgram = type == QEvent::ShortcutOverride ? !event->spontaneous() && m_delivering > 0
                                                              : !event->spontaneous();
    if (fromProgram)
        return QObject::eventFilter(watched, event);
    if (!KeyMustWait(*watched))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // No shortcut acts now: the key's press follows and waits.
        event->accept();
        return true;
    }
    m_waiting.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event->clone())), 0, {}});
    Post();
    return true;
}

void TKeyInjector::NoteActivated(QWidget &window)
{
    constexpr std::size_t Kept = 8;
    const auto gone = [&window](const QPointer<QWidget> &w) { return w.isNull() || w == &window; };
    m_activated.erase(std::remove_if(m_activated.begin(), m_activated.end(), gone), m_activated.end());
    m_activated.insert(m_activated.begin(), &window);
    if (m_activated.size() > Kept)
        m_activated.resize(Kept);
}

QWidget *TKeyInjector::KeyboardReceiver() const
{
    if (QWidget *grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    // A modal window that has just opened takes the keys before the
    // platform has activated it.
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    for (auto it = m_activated.begin(); !window && it != m_activated.end(); ++it)
        if (*it && (*it)->isVisible())
            window = *it;
    if (!window)
        return QApplication::focusWidget();
    QWidget *focus = window->focusWidget();
    return focus ? focus : window;
}

void TKeyInjector::DeliverUserKey()
{
    if (m_waiting.empty() || !m_waiting.front().Key)
        return;
    const std::unique_ptr<QKeyEvent> key = std::move(m_waiting.front().Key);
    m_waiting.pop_front();
    QWidget *target = KeyboardReceiver();
    if (!target)
        return; // nobody takes keyboard input: the key is lost, as typed keys would be
    // Sent by the program: the application matches it against the
    // shortcuts before the control gets it.
    Send(*target, *key);
}

void TKeyInjector::Send(QWidget &target, QKeyEvent &key)
{
    ++m_delivering;
    const auto delivered = qScopeGuard([this] { --m_delivering; });
    QCoreApplication::sendEvent(&target, &key);
}

void TKeyInjector::DeliverProgramKey()
{
    SimKeys::TKeyMessage m;
    if (!SimKeys::TakeNextMessage(m))
        return;
    QWidget *target = KeyboardReceiver();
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
    Send(*target, key);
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
