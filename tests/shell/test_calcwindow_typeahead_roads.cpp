// Keys typed on every road where a key, a command or a dialog defers work:
// typed all at once before anything runs, one a round of the event loop,
// or slowly, each after the work of the one before is done, they leave the
// same tapes, the same focus and the same open windows.
#include "WindowFixture.h"

#include "CalcFunctionPickList.h"
#include "CalcMessages.h"
#include "TypedAhead.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

enum class TPace { AllAtOnce, OneARound, Slowly };

const struct {
    TPace Pace;
    const char *Name;
} Paces[] = {{TPace::Slowly, "slowly"}, {TPace::AllAtOnce, "all at once"}, {TPace::OneARound, "one a round"}};

using TStroke = std::function<void(TTypedAhead &)>;
using TStrokes = std::vector<TStroke>;

TStrokes Chars(const QString &text)
{
    TStrokes strokes;
    for (const QChar c : text)
        strokes.push_back([c](TTypedAhead &keys) { keys.Type(QString(c)); });
    return strokes;
}

TStrokes Held(Qt::KeyboardModifier modifier, Qt::Key key)
{
    return {[modifier, key](TTypedAhead &keys) { keys.Press(key, modifier); }};
}

TStrokes Ctrl(Qt::Key key)
{
    return Held(Qt::ControlModifier, key);
}

TStrokes Alt(Qt::Key key)
{
    return Held(Qt::AltModifier, key);
}

TStrokes operator+(TStrokes a, const TStrokes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the keys left: every tape of every document with its focus line,
// the page shown, the focus, the open windows and the last beep message.
struct TOutcome {
    QStringList Tapes;
    QString Focus;
    QStringList Windows;
    QString Beep;
    bool Hung = false;
    bool operator==(const TOutcome &) const = default;
};

std::ostream &operator<<(std::ostream &out, const TOutcome &o)
{
    out << "\n  tapes:\n    " << o.Tapes.join(QStringLiteral("\n    ")).toStdString() << "\n  focus: "
        << o.Focus.toStdString() << "\n  windows: " << o.Windows.join(QStringLiteral(", ")).toStdString()
        << "\n  beep: " << o.Beep.toStdString() << (o.Hung ? "\n  HUNG" : "") << "\n";
    return out;
}

// Types the strokes at its pace from inside the event loop, so that it
// goes on typing while a modal window runs a loop of its own.
class TTypist : public QObject {
public:
    TTypist(const TStrokes &strokes, TPace pace, std::function<bool()> busy)
        : m_strokes(strokes), m_pace(pace), m_busy(std::move(busy))
    {
    }
    void Start()
    {
        if (m_pace == TPace::AllAtOnce) {
            for (const TStroke &stroke : m_strokes)
                stroke(m_keys);
            m_next = m_strokes.size();
            return;
        }
        m_timer = startTimer(0);
    }
    bool Typed() const { return m_next == m_strokes.size(); }
    bool KeysWaiting() const { return m_keys.Waiting() > 0; }

protected:
    void timerEvent(QTimerEvent *) override
    {
        if (Typed()) {
            killTimer(m_timer);
            return;
        }
        if (m_pace == TPace::Slowly) {
            if (m_keys.Waiting() > 0 || m_busy()) {
                m_idle = 0;
                return;
            }
            if (++m_idle < 4)
                return;
            m_idle = 0;
        }
        m_strokes[m_next++](m_keys);
    }

private:
    TStrokes m_strokes;
    TPace m_pace;
    std::function<bool()> m_busy;
    TTypedAhead m_keys;
    size_t m_next = 0;
    int m_timer = 0;
    int m_idle = 0;
};

class CalcTypeAheadRoads : public WindowFixture {
protected:
    TApplControlData &Settings() const { return *qxGloObj::ApplControlData(); }

    bool Busy() const
    {
        return SimKeys::HasQueuedKeys() || Window->KeyInjector().HasQueuedCommands()
               || Window->Messages().HasWaitingMessages();
    }

    static QString Describe(const QWidget *widget)
    {
        if (!widget)
            return QStringLiteral("nothing");
        const QString own = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        const QWidget *window = widget->window();
        return QString::fromLatin1(window->metaObject()->className()) + u'/' + own;
    }

    TOutcome Outcome() const
    {
        TOutcome o;
        const auto &documents = Files().Documents();
        for (size_t d = 0; d < documents.size(); ++d) {
            const TQvFile &document = *documents[d];
            QString head = QStringLiteral("document %1").arg(d);
            if (&document == &Document())
                head += QStringLiteral(" (current, page %1)").arg(static_cast<int>(document.VisiblePageKind()));
            o.Tapes << head;
            for (const TCalculator *tape : document.Tapes()) {
                QStringList lines;
                for (int row = 1; row <= tape->Rows().LastRow(); ++row)
                    lines << tape->Rows().GetLineCode(row) + QStringLiteral("|") + tape->Rows().GetEntryText(row);
                o.Tapes << QString(tape->TapeLetter()) + QStringLiteral(" @%1: ").arg(tape->CurrentLineNumber())
                               + lines.join(QStringLiteral("  "));
            }
        }
        const QWidget *focus = QApplication::focusWidget();
        o.Focus = focus == &View() ? QStringLiteral("the visible tape") : Describe(focus);
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowFlags() & Qt::ToolTip) && w != Window.get())
                o.Windows << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"")
                                 + w->windowTitle() + u'"';
        o.Windows.sort();
        o.Beep = qvMsgSto::LastBeepMessage();
        return o;
    }

    // Types the strokes at the pace and lets everything they started finish.
    TOutcome TypeAt(const TStrokes &strokes, TPace pace)
    {
        TTypist typist(strokes, pace, [this] { return Busy(); });
        bool hung = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&hung] {
            hung = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(10000);
        typist.Start();
        QElapsedTimer clock;
        clock.start();
        for (int idle = 0; idle < 5 && !clock.hasExpired(30000);) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            idle = typist.Typed() && !typist.KeysWaiting() && !Busy() ? idle + 1 : 0;
        }
        TOutcome o = Outcome();
        o.Hung = hung;
        return o;
    }

    struct TCase {
        const char *Name;
        TDataEntryOption Option;
        std::function<void()> Setup;
        TStrokes Keys;
    };

    void Check(const TCase &c)
    {
        std::vector<TOutcome> outcomes;
        for (const auto &pace : Paces) {
            Window.reset();
            OpenForTyping();
            Tape().SetDataEntryOption(c.Option);
            if (c.Setup)
                c.Setup();
            qvMsgSto::SetLastBeepMessage(QString());
            outcomes.push_back(TypeAt(c.Keys, pace.Pace));
        }
        std::cout << c.Name << outcomes[0];
        for (size_t i = 1; i < outcomes.size(); ++i)
            EXPECT_EQ(outcomes[i], outcomes[0]) << c.Name << ", " << Paces[i].Name;
    }
};

TEST_F(CalcTypeAheadRoads, Explore)
{
    const TCase cases[] = {
        {"General Options", TDataEntryOption::ManualStart, [this] { Type(QStringLiteral("5+")); },
         Alt(Qt::Key_O) + Chars(QStringLiteral("g\x1b")) + Chars(QStringLiteral("7+"))},
        {"quick copy", TDataEntryOption::ManualStart, [this] { Type(QStringLiteral("5+3\r")); },
         Chars(QStringLiteral("c4\r+2\r"))},
        {"quick link", TDataEntryOption::ManualStart, [this] { Type(QStringLiteral("5+3\r")); },
         Chars(QStringLiteral("l1\r+2\r"))},
        {"AutoStart quick link after a total", TDataEntryOption::AutoStart,
         [this] { Type(QStringLiteral("5+3\r")); }, Chars(QStringLiteral("l3\r+2\r"))},
        {"General Options", TDataEntryOption::ManualStart, [this] { Type(QStringLiteral("5+")); },
         Alt(Qt::Key_O) + Chars(QStringLiteral("g\x1b")) + Chars(QStringLiteral("7+"))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Check(c);
    }
}

} // namespace
