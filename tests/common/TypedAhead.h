// Keys the user types faster than the program handles them: each is posted
// now and reaches the program later, through the platform's keyboard path
// (the shortcuts first, then the window that has the keyboard at that
// moment), as typed keys wait in the event queue. When no window has the
// keyboard because the active one closed, the next one gets it, as a
// window manager gives it. Clicks wait their turn among the keys.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

class TTypedAhead : public QObject {
public:
    // Each character pressed and released, with Shift where a US keyboard
    // needs it; "\r" is Return, "\x1b" Esc, "\b" Backspace.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            Qt::Key key = Qt::Key(c.toUpper().unicode());
            if (c == u'\r')
                key = Qt::Key_Return;
            else if (c == u'\x1b')
                key = Qt::Key_Escape;
            else if (c == u'\b')
                key = Qt::Key_Backspace;
            else if (c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c))
                modifiers = Qt::ShiftModifier;
            Post(key, modifiers, QString(c));
        }
    }
    // A key that types no character, or one held with Ctrl or Alt;
    // Qt::Key_Alt is Alt pressed alone. Alt comes with its own press and
    // release, as X11 sends them: the press carries the Alt modifier, the
    // release none. (The platform gives the modifiers held before the key,
    // and Qt turns the Alt key's own modifier over in its event.)
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const bool alt = key == Qt::Key_Alt || (modifiers & Qt::AltModifier);
        if (alt)
            PostOne(QEvent::KeyPress, Qt::Key_Alt, modifiers & ~Qt::AltModifier, QString());
        if (key != Qt::Key_Alt)
            Post(key, modifiers, QString());
        if (alt)
            PostOne(QEvent::KeyRelease, Qt::Key_Alt, modifiers | Qt::AltModifier, QString());
    }
    // A click of the left button on the widget that where() finds when the
    // click arrives, at the point that at() gives inside it (its middle
    // without one). A click on a window that a modal window or an open menu
    // blocks is lost, as the platform loses it.
    using TWhere = std::function<QWidget *()>;
    using TAt = std::function<QPoint(const QWidget &)>;
    void Click(TWhere where, TAt at = {})
    {
        QCoreApplication::postEvent(this, new TClick(std::move(where), std::move(at)));
        ++m_waiting;
    }
    // Presses, releases and clicks posted that have not reached the program
    // yet.
    int Waiting() const { return m_waiting; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == ClickType()) {
            --m_waiting;
            const auto &click = *static_cast<const TClick *>(event);
            QWidget *widget = click.Where();
            const QWidget *modal = QApplication::activeModalWidget();
            if (widget && widget->isVisible() && !QApplication::activePopupWidget()
                && (!modal || modal == widget->window()))
                QTest::mouseClick(widget, Qt::LeftButton, {}, click.At ? click.At(*widget) : QPoint());
            return true;
        }
        if (event->type() != KeyType())
            return QObject::event(event);
        const auto &key = *static_cast<const TKey *>(event);
        --m_waiting;
        QWindow *window = QGuiApplication::focusWindow();
        if (!window && QApplication::activeWindow())
            window = QApplication::activeWindow()->windowHandle();
        if (!window) {
            // The active window closed: as a window manager does, the
            // keyboard goes to the modal window, or else the main window.
            QWidget *next = QApplication::activeModalWidget();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!next && w->isVisible() && w->inherits("QMainWindow"))
                    next = w;
            if (next) {
                QApplication::setActiveWindow(next);
                window = next->windowHandle();
            }
        }
        if (window)
            qt_handleKeyEvent(window, key.Kind, key.Key, key.Modifiers, key.Text);
        return true;
    }

private:
    struct TKey : QEvent {
        TKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
            : QEvent(KeyType()), Kind(type), Key(key), Modifiers(modifiers), Text(text)
        {
        }
        QEvent::Type Kind; // press or release
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
    };
    static QEvent::Type KeyType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    struct TClick : QEvent {
        TClick(TWhere where, TAt at) : QEvent(ClickType()), Where(std::move(where)), At(std::move(at)) {}
        TWhere Where;
        TAt At;
    };
    static QEvent::Type ClickType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    void Post(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        PostOne(QEvent::KeyPress, key, modifiers, text);
        PostOne(QEvent::KeyRelease, key, modifiers, text);
    }
    void PostOne(QEvent::Type kind, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        QCoreApplication::postEvent(this, new TKey(kind, key, modifiers, text));
        ++m_waiting;
    }
    int m_waiting = 0;
};

// Key strokes to type ahead, joined with +: Chars("c4\r") + Ctrl(Qt::Key_D).
namespace TypedStrokes {

using TStroke = std::function<void(TTypedAhead &)>;
using TStrokes = std::vector<TStroke>;

inline TStrokes Chars(const QString &text)
{
    TStrokes strokes;
    for (const QChar c : text)
        strokes.push_back([c](TTypedAhead &keys) { keys.Type(QString(c)); });
    return strokes;
}

inline TStrokes Held(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return {[modifiers, key](TTypedAhead &keys) { keys.Press(key, modifiers); }};
}

inline TStrokes Ctrl(Qt::Key key)
{
    return Held(Qt::ControlModifier, key);
}

inline TStrokes Alt(Qt::Key key)
{
    return Held(Qt::AltModifier, key);
}

inline TStrokes Plain(Qt::Key key)
{
    return Held(Qt::NoModifier, key);
}

// A click on the widget found when the click arrives.
inline TStrokes ClickOn(TTypedAhead::TWhere where, TTypedAhead::TAt at = {})
{
    return {[where = std::move(where), at = std::move(at)](TTypedAhead &keys) { keys.Click(where, at); }};
}

inline TStrokes operator+(TStrokes a, const TStrokes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace TypedStrokes
