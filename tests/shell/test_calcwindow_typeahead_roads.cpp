// Keys typed on every road where a key, a command or a dialog defers work:
// typed all at once before anything runs, one a round of the event loop,
// or slowly, each after the work of the one before is done, they leave the
// same tapes, the same focus and the same open windows. Typed slowly, they
// leave the lines the user means.
#include "WindowFixture.h"

#include "CalcDecimalBoxes.h"
#include "CalcDecimals.h"
#include "CalcFiles.h"
#include "CalcMemoryMenu.h"
#include "CalcSideMenu.h"
#include "HelpSystem.h"
#include "TypedAhead.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class TPace { Slowly, AllAtOnce, OneARound };

const struct {
    TPace Pace;
    const char *Name;
} Paces[] = {{TPace::Slowly, "slowly"}, {TPace::AllAtOnce, "all at once"}, {TPace::OneARound, "one a round"}};

using namespace TypedStrokes;

// Keys after which the menu bar holds the keyboard.
struct TBarHold {
    const char *Name;
    TStrokes Keys;
};

// What the keys left: every tape of every document with its focus line,
// the page shown, the focus, the open windows and the last beep message.
struct TOutcome {
    QStringList Tapes;
    QStringList Current; // the visible tape's lines
    QString Focus;
    QStringList Windows;
    QString Beep;
    QString Hung; // the caption of a window that never closed
    bool operator==(const TOutcome &o) const
    {
        return Tapes == o.Tapes && Focus == o.Focus && Windows == o.Windows && Beep == o.Beep && Hung == o.Hung;
    }
};

std::ostream &operator<<(std::ostream &out, const TOutcome &o)
{
    out << "\n  tapes:\n    " << o.Tapes.join(QStringLiteral("\n    ")).toStdString() << "\n  focus: "
        << o.Focus.toStdString() << "\n  windows: " << o.Windows.join(QStringLiteral(", ")).toStdString()
        << "\n  beep: " << o.Beep.toStdString();
    if (!o.Hung.isEmpty())
        out << "\n  still open after the keys: " << o.Hung.toStdString();
    return out << "\n";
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
            // The key before and everything it started are done, and the
            // windows it opened have had a few rounds to show.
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

    static QStringList LinesOf(const TCalculator &tape)
    {
        QStringList lines;
        for (int row = 1; row <= tape.Rows().LastRow(); ++row)
            lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
        return lines;
    }

    static QStringList OpenWindows(const QWidget *main)
    {
        QStringList windows;
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip && w != main)
                windows << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"")
                               + w->windowTitle() + u'"';
        windows.sort();
        return windows;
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
            for (const TCalculator *tape : document.Tapes())
                o.Tapes << QString(tape->TapeLetter()) + QStringLiteral(" @%1: ").arg(tape->CurrentLineNumber())
                               + LinesOf(*tape).join(QStringLiteral("  "));
        }
        o.Current = LinesOf(Tape());
        const QWidget *focus = QApplication::focusWidget();
        o.Focus = focus == &View() ? QStringLiteral("the visible tape") : Describe(focus);
        o.Windows = OpenWindows(Window.get());
        o.Beep = qvMsgSto::LastBeepMessage();
        return o;
    }

    // Types the strokes at the pace and lets everything they started
    // finish. A window the keys left open for good is closed after a few
    // seconds and named in the outcome.
    TOutcome TypeAt(const TStrokes &strokes, TPace pace)
    {
        TTypist typist(strokes, pace, [this] { return Busy(); });
        QString hung;
        QTimer guard;
        guard.setInterval(5000);
        QObject::connect(&guard, &QTimer::timeout, [&hung] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                hung += modal->windowTitle() + u' ';
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        guard.start();
        typist.Start();
        // Rounds of the event loop until the keys are typed and nothing
        // waits; bounded, for a key that never stops posting work.
        for (int idle = 0, round = 0; idle < 5 && round < 20000; ++round) {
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
        std::function<void()> Setup; // typed slowly before the keys
        TStrokes Keys;
        QStringList Lines; // of the visible tape, typed slowly
        // The keys open a menu or a modal window. Offscreen, the platform
        // gives a new window the keyboard a round of the event loop after
        // it shows, and Qt drops a key that reaches a window a modal one
        // blocks before any filter sees it: such keys are typed one a
        // round at the fastest.
        bool OpensWindows = false;
    };

    // The outcome of the keys typed slowly.
    TOutcome Check(const TCase &c)
    {
        SCOPED_TRACE(c.Name);
        std::vector<TOutcome> outcomes;
        for (const auto &pace : Paces) {
            if (c.OpensWindows && pace.Pace == TPace::AllAtOnce) {
                outcomes.push_back(TOutcome());
                continue;
            }
            Window.reset();
            OpenForTyping();
            Tape().SetDataEntryOption(c.Option);
            if (c.Setup)
                c.Setup();
            View().setFocus();
            RunPosted();
            qvMsgSto::SetLastBeepMessage(QString());
            outcomes.push_back(TypeAt(c.Keys, pace.Pace));
            CloseOtherWindows();
        }
        const TOutcome &slow = outcomes.front();
        EXPECT_EQ(slow.Hung, QString()) << c.Name << slow;
        if (!c.Lines.isEmpty()) {
            EXPECT_EQ(slow.Current.join(u'\n').toStdString(), c.Lines.join(u'\n').toStdString()) << c.Name << slow;
        }
        for (size_t i = 1; i < outcomes.size(); ++i) {
            if (!(c.OpensWindows && Paces[i].Pace == TPace::AllAtOnce)) {
                EXPECT_EQ(outcomes[i], slow) << c.Name << ", typed " << Paces[i].Name << "; typed slowly:" << slow;
            }
        }
        return slow;
    }

    // A click and the keys after it, taken first while the tape has the
    // keyboard, then while the menu bar holds it.
    struct TClickRoad {
        const char *Name;
        std::function<void()> Setup; // typed slowly before the keys
        TStrokes Keys; // the click first
        QStringList Lines; // of the visible tape
        TStrokes Before = {}; // typed before the bar takes the keyboard
    };

    // Each road leaves the same tapes, focus, windows and last beep message
    // whether the tape or the menu bar had the keyboard before the click.
    void CheckClicksWhileTheBarHoldsTheKeyboard(const std::vector<TClickRoad> &roads)
    {
        const TBarHold barHolds[] = {
            {"View left with Esc", Alt(Qt::Key_V) + Plain(Qt::Key_Escape)},
            {"Edit left with Esc", Alt(Qt::Key_E) + Plain(Qt::Key_Escape)},
            {"Alt alone", Plain(Qt::Key_Alt)},
        };
        for (const TClickRoad &road : roads) {
            const TOutcome alone =
                Check({road.Name, TDataEntryOption::AutoStart, road.Setup, road.Before + road.Keys, road.Lines, true});
            for (const auto &held : barHolds) {
                const std::string name = std::string(held.Name) + ", " + road.Name;
                const TOutcome outcome = Check({name.c_str(), TDataEntryOption::AutoStart, road.Setup,
                                                road.Before + held.Keys + road.Keys, road.Lines, true});
                EXPECT_EQ(outcome, alone) << name << "; with the tape holding the keyboard:" << alone;
            }
        }
    }

    // The widget the name finds among the window's controls.
    template <typename TWidget>
    TStrokes ClickOn(TWidget *TCalcForm::*control, TTypedAhead::TAt at = {})
    {
        return TypedStrokes::ClickOn([this, control]() -> QWidget * { return Form().*control; }, std::move(at));
    }
    TStrokes ClickKey(const char *name)
    {
        return TypedStrokes::ClickOn([this, name]() -> QWidget * {
            QWidget *key = Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name));
            EXPECT_TRUE(key && key->isVisible() && key->isEnabled()) << name;
            return key;
        });
    }
    TStrokes ClickToolButton(QAction *TCalcForm::*button)
    {
        return TypedStrokes::ClickOn([this, button]() -> QWidget * {
            QAction *action = Form().*button;
            QWidget *widget = Form().tbarCommonImages->widgetForAction(action);
            if (!widget)
                widget = Form().tbarShortcutButtons->widgetForAction(action);
            // A hidden or disabled button would lose the click unseen.
            EXPECT_TRUE(widget && widget->isVisible() && widget->isEnabled()) << action->text().toStdString();
            return widget;
        });
    }
    // The lower keypad shown on the page.
    void ShowKeypadPage(QWidget *TCalcForm::*page)
    {
        if (Form().mniOptionsHideLowerKeypadBtns->isChecked())
            Click(Form().mniOptionsHideLowerKeypadBtns);
        Form().pgeKeypad->setCurrentWidget(Form().*page);
        RunPosted();
    }

    void CloseOtherWindows()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != Window.get() && w->windowType() != Qt::ToolTip)
                w->close();
        RunPosted();
    }
};

TEST_F(CalcTypeAheadRoads, KeysAfterTheWorkAKeyDefersActOnWhatItLeft)
{
    const auto typed = [this](const char *keys) { return [this, keys] { Type(QString::fromLatin1(keys)); }; };
    const QString rule = QStringLiteral("=|==========");
    const TCase cases[] = {
        {"a quick copy, then more keys", TDataEntryOption::ManualStart, typed("5+3\r"),
         Chars(QStringLiteral("c4\r+2\r")),
         {" |+5.00", " |+3.00", rule, "S|8.00", " |+8.00", rule, "S|16.00", " |+2.00", rule, "T|18.00", " |"}},
        {"a quick link, then more keys", TDataEntryOption::ManualStart, typed("5+3\r"),
         Chars(QStringLiteral("l4\r+2\r")),
         {" |+5.00", " |+3.00", rule, "S|8.00", " |+8.00", rule, "S|16.00", " |+2.00", rule, "T|18.00", " |"}},
        {"quick links inside an embedded series", TDataEntryOption::ManualStart, typed("5+3\r1+"),
         Chars(QStringLiteral("+l4+l4\r+2\r")),
         {" |+5.00", " |+3.00", rule, "S|8.00", " |+1.00", "(|", " |+8.00", " |+8.00", rule, "T|16.00", ")|",
          " |+16.00", " |+2.00", rule, "T|27.00", " |"}},
        {"AutoStart: a quick link right after a total", TDataEntryOption::AutoStart, typed("5\r"),
         Chars(QStringLiteral("l3\r+2\r")),
         {" |+5.00", rule, "T|5.00", "Z|0.00", " |+5.00", rule, "S|5.00", " |+2.00", rule, "T|7.00", " |"}},
        {"Enter after a total inserts a zero total", TDataEntryOption::ManualStart, typed("5+3\r"),
         Chars(QStringLiteral("\r7+1\r")),
         {" |+5.00", " |+3.00", rule, "T|8.00", "Z|0.00", " |+7.00", " |+1.00", rule, "T|8.00", " |"}},
        {"a repeated operator starts an embedded series", TDataEntryOption::ManualStart, {},
         Chars(QStringLiteral("5+3++4\r7\r")),
         {" |+5.00", " |+3.00", "(|", " |+4.00", rule, "T|4.00", ")|", " |+4.00", " |+7.00", rule, "T|19.00", " |"}},
        {"deleting a series' only entry line deletes the series", TDataEntryOption::ManualStart,
         [this] {
             Type(QStringLiteral("1\r5\r"));
             Tape().Focus().MoveToLineNumber(4);
         },
         Ctrl(Qt::Key_D) + Chars(QStringLiteral("7+")), {" |+1.00", rule, "S|1.00", " |+7.00", " |+"}},
    };
    for (const TCase &c : cases)
        Check(c);
}

TEST_F(CalcTypeAheadRoads, KeysAroundBoxesDialogsAndDocumentsReachTheirWindow)
{
    const auto typed = [this](const char *keys) { return [this, keys] { Type(QString::fromLatin1(keys)); }; };
    const TCase cases[] = {
        {"Delete Line asks first: Enter answers, the keys after it type on the tape", TDataEntryOption::ManualStart,
         [this, typed] {
             Settings().SetConfirmDeleteLine(true);
             typed("1+2+3+")();
             Tape().Focus().MoveToLineNumber(2);
         },
         Ctrl(Qt::Key_D) + Chars(QStringLiteral("\r7+")), {" |+1.00", " |+7.00", " |+", " |+"}, true},
        {"General Options opened from the menu and closed with Esc", TDataEntryOption::ManualStart, typed("5+"),
         Alt(Qt::Key_O) + Chars(QStringLiteral("g")) + Plain(Qt::Key_Escape) + Chars(QStringLiteral("7+")),
         {" |+5.00", " |+7.00", " |+"}, true},
        {"the line box: a line number, Enter, Esc back to the tape", TDataEntryOption::ManualStart, typed("5+3+4+"),
         Alt(Qt::Key_L) + Chars(QStringLiteral("2\r")) + Plain(Qt::Key_Escape) + Chars(QStringLiteral("7+")), {}},
        {"the decimals box asks with the new-decimals pop-up", TDataEntryOption::ManualStart,
         [this, typed] {
             Window->Decimals().ApplyTapeDecimalPlaces(4);
             RunPosted();
             typed("1.2345+")();
         },
         Alt(Qt::Key_P) + Ctrl(Qt::Key_A) + Chars(QStringLiteral("1\r\r7+")), {}, true},
        {"File > New from the menu, then the new document's keys", TDataEntryOption::ManualStart, typed("5+"),
         Alt(Qt::Key_F) + Chars(QStringLiteral("n7+")), {" |+7.00", " |+"}, true},
        {"Ctrl+Q switches to the other document, then its keys", TDataEntryOption::ManualStart,
         [this, typed] {
             typed("5+")();
             Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
             RunPosted();
             Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
             typed("8+")();
             ClickTab(0);
         },
         Ctrl(Qt::Key_Q) + Chars(QStringLiteral("7+")), {" |+8.00", " |+7.00", " |+"}},
        {"the converter opened from the Tools menu and closed with Esc", TDataEntryOption::ManualStart,
         typed("5+"),
         Alt(Qt::Key_T) + Plain(Qt::Key_Up) + Plain(Qt::Key_Return) + Chars(QStringLiteral("3/4"))
             + Plain(Qt::Key_Escape) + Chars(QStringLiteral("7+")),
         {" |+5.00", " |+7.00", " |+"}, true},
        {"Memory > recall mem total from the menu, then more keys", TDataEntryOption::ManualStart,
         [this] {
             Window->MemoryMenu().EnableMemory(true);
             Type(QStringLiteral("5+3\r"));
             Click(Form().mniMemoryMemPlusTotal);
         },
         Alt(Qt::Key_M) + Chars(QStringLiteral("5\r+2\r")),
         {" |+5.00", " |+3.00", "=|==========", "S|8.00", " |+8.00", "=|==========", "S|16.00", " |+2.00",
          "=|==========", "T|18.00", " |"},
         true},
        {"View > Memory, then the memory tape's keys", TDataEntryOption::ManualStart,
         [this, typed] {
             Window->MemoryMenu().EnableMemory(true);
             typed("5+")();
         },
         Alt(Qt::Key_V) + Chars(QStringLiteral("m7+")), {}, true},
    };
    for (const TCase &c : cases)
        Check(c);
}

TEST_F(CalcTypeAheadRoads, KeysAfterADocumentIsOpenedOrClosedFromTheMenuTypeOnItsTape)
{
    // A saved document of two entry lines, the most recent file, the one
    // the Open dialog gives.
    const QString saved = User.Path(QStringLiteral("saved.tlv"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Tallivorne File Version 4]\r\n[TapeData]\r\n"
               "1 E +3.00\r\n1 S  \r\n2 E +4.00\r\n2 S  \r\n3 E \r\n3 S  \r\n");
    file.close();
    const auto known = [this, saved] {
        Settings().AddMruFile(saved);
        Window->CalcFiles().SetFileDialogHandler([saved](const TFileDialogRequest &) { return saved; });
    };
    const auto openSaved = [this, known, saved] {
        known();
        Window->CalcFiles().OpenFile(saved);
        RunPosted();
    };
    const TCase cases[] = {
        {"File > Reopen > 1, then the document's keys", TDataEntryOption::ManualStart, known,
         Alt(Qt::Key_F) + Chars(QStringLiteral("r1")) + Chars(QStringLiteral("7+")),
         {" |+3.00", " |+4.00", " |+7.00", " |+"}, true},
        {"File > Open..., then the document's keys", TDataEntryOption::ManualStart, known,
         Alt(Qt::Key_F) + Chars(QStringLiteral("o")) + Chars(QStringLiteral("7+")),
         {" |+3.00", " |+4.00", " |+7.00", " |+"}, true},
        {"File > Close of the only document, then the untitled one's keys", TDataEntryOption::ManualStart,
         openSaved, Alt(Qt::Key_F) + Chars(QStringLiteral("c7+")), {" |+7.00", " |+"}, true},
        {"File > Close, File > Reopen > 1, then the document's keys", TDataEntryOption::ManualStart, openSaved,
         Alt(Qt::Key_F) + Chars(QStringLiteral("c")) + Alt(Qt::Key_F) + Chars(QStringLiteral("r1"))
             + Chars(QStringLiteral("7+")),
         {" |+3.00", " |+4.00", " |+7.00", " |+"}, true},
        {"File > Close beside another document, then the other one's keys", TDataEntryOption::ManualStart,
         [this, openSaved] {
             openSaved();
             Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
             RunPosted();
         },
         Alt(Qt::Key_F) + Chars(QStringLiteral("c7+")), {" |+3.00", " |+4.00", " |+7.00", " |+"}, true},
    };
    for (const TCase &c : cases)
        Check(c);
}

// The closed document's focus line was above its last line: the keys
// after No to the save question type on the untitled tape as on a new one.
TEST_F(CalcTypeAheadRoads, KeysAfterTheOnlyDocumentIsClosedFromAnUpperLineTypeAsOnANewTape)
{
    const auto upperLine = [this] {
        Type(QStringLiteral("10+20\r"));
        Press(Qt::Key_Up);
    };
    const TStrokes close = Alt(Qt::Key_F) + Chars(QStringLiteral("cn"));
    const QString rule = QStringLiteral("=|==========");
    const TCase cases[] = {
        {"decimal entries", TDataEntryOption::AutoStart, upperLine, close + Chars(QStringLiteral("5+6\r")),
         {" |+5.00", " |+6.00", rule, "T|11.00", " |"}, true},
        {"times", TDataEntryOption::AutoStart, upperLine, close + Chars(QStringLiteral("1:30+2:45+0:50\r")),
         {" |+01:30", " |+02:45", " |+00:50", rule, "T|05:05", " |"}, true},
        {"decimal entries, adding machine", TDataEntryOption::AddingMachine, upperLine,
         close + Chars(QStringLiteral("5+6\r")), {" |+5.00", " |+6.00", rule, "T|11.00", " |"}, true},
    };
    for (const TCase &c : cases)
        Check(c);
}

// The menu bar holds the keyboard after a menu is left with Esc. A top
// menu's Alt key then opens its menu, and when the command is done the
// keys type where they did before the bar took them.
TEST_F(CalcTypeAheadRoads, KeysAfterAMenuLeftWithEscTypeWhereTheyDidBefore)
{
    const TStrokes leftWithEsc = Alt(Qt::Key_E) + Plain(Qt::Key_Escape);
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    const TCase cases[] = {
        {"a column switched", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + Alt(Qt::Key_C) + Chars(QStringLiteral("l")) + sum, summed, true},
        {"a column switched after two menus left with Esc", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + leftWithEsc + Alt(Qt::Key_C) + Chars(QStringLiteral("l")) + sum, summed, true},
        {"a dialog", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + Alt(Qt::Key_O) + Chars(QStringLiteral("g")) + Plain(Qt::Key_Escape) + sum, summed, true},
        {"a page change", TDataEntryOption::AutoStart,
         [this] {
             Window->SideMenu().EnableSideTape(true);
             RunPosted();
             Click(Form().mniViewTape);
         },
         leftWithEsc + Alt(Qt::Key_V) + Chars(QStringLiteral("s")) + sum, summed, true},
        {"a new document", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + Alt(Qt::Key_F) + Chars(QStringLiteral("n")) + sum, summed, true},
        {"a pick list", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + Alt(Qt::Key_I) + Chars(QStringLiteral("fsqrt\r(81)\r")),
         {" |+ SquareRoot (81)", rule, "T|9.00", " |"}, true},
        {"the bar left with a second Esc", TDataEntryOption::AutoStart, nullptr,
         leftWithEsc + Plain(Qt::Key_Escape) + sum, summed, true},
    };
    for (const TCase &c : cases)
        Check(c);
}

// A shortcut pressed while the menu bar holds the keyboard (a menu left
// with Esc) runs its command as it would from the tape: the keyboard goes
// back first, so that when the command and the window it opens are done,
// the keys type on the tape. After a second Esc the bar has given the
// keyboard back already.
TEST_F(CalcTypeAheadRoads, KeysAfterAShortcutPressedWhileTheMenuBarHoldsTheKeyboardTypeOnTheTape)
{
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    // How often the command ran, at each pace the keys were typed.
    int runs = 0;
    const TStrokes closeHelp = {[&runs](TTypedAhead &) {
        if (TfrmHelp *help = HelpSystem::HelpWindow(); help && help->isVisible()) {
            help->close();
            ++runs;
        }
    }};
    const auto sideTapeBehind = [this] {
        Window->SideMenu().EnableSideTape(true);
        RunPosted();
        Click(Form().mniViewTape);
    };
    const struct {
        const char *Name;
        TStrokes Keys;
        QAction *TCalcForm::*Item; // counted as it runs
        std::function<void()> Setup;
    } shortcuts[] = {
        {"Ctrl+S, Save As left with Esc", Ctrl(Qt::Key_S) + Plain(Qt::Key_Escape), &TCalcForm::mniFileSaveTape, {}},
        {"Ctrl+O", Ctrl(Qt::Key_O), &TCalcForm::mniEditZeroTotal, {}},
        {"Ctrl+D", Ctrl(Qt::Key_D), &TCalcForm::mniEditDeleteLine, {}},
        {"Ctrl+L", Ctrl(Qt::Key_L), &TCalcForm::mniCopyLineAsLinkSource, {}},
        {"Ctrl+K", Ctrl(Qt::Key_K), &TCalcForm::mniPasteLineAsLinkDest, {}},
        {"Ctrl+U", Ctrl(Qt::Key_U), &TCalcForm::mniUnlink, {}},
        {"Ctrl+R, its question left with Esc", Ctrl(Qt::Key_R) + Plain(Qt::Key_Escape),
         &TCalcForm::mniEditEraseTape, {}},
        // Keys the window handles itself: the side tape comes to the front;
        // the help opens, and the user closes it.
        {"Ctrl+A to the side tape", Ctrl(Qt::Key_A), nullptr, sideTapeBehind},
        {"F1, the help closed", Plain(Qt::Key_F1) + closeHelp, nullptr, {}},
    };
    const TBarHold barHolds[] = {
        {"View left with Esc", Alt(Qt::Key_V) + Plain(Qt::Key_Escape)},
        {"Edit left with Esc", Alt(Qt::Key_E) + Plain(Qt::Key_Escape)},
        {"View left with Esc, then Esc", Alt(Qt::Key_V) + Plain(Qt::Key_Escape) + Plain(Qt::Key_Escape)},
        {"Edit left with Esc, then Esc", Alt(Qt::Key_E) + Plain(Qt::Key_Escape) + Plain(Qt::Key_Escape)},
    };
    for (const auto &held : barHolds) {
        for (const auto &shortcut : shortcuts) {
            const std::string name = std::string(held.Name) + ", " + shortcut.Name;
            runs = 0;
            QObject counting;
            const auto setup = [this, &shortcut, &runs, &counting] {
                if (shortcut.Setup)
                    shortcut.Setup();
                if (shortcut.Item)
                    QObject::connect(Form().*shortcut.Item, &QAction::triggered, &counting, [&runs] { ++runs; });
            };
            // Typed slowly and one a round: the keys open a menu.
            Check({name.c_str(), TDataEntryOption::AutoStart, setup, held.Keys + shortcut.Keys + sum, summed, true});
            if (shortcut.Setup) {
                EXPECT_EQ(Document().VisiblePageKind(), TVisiblePage::SideTape) << name;
            } else {
                EXPECT_EQ(runs, 2) << name;
            }
        }
    }
    // F1 on an item of a menu opened with its Alt key.
    runs = 0;
    Check({"F1 on File > New, the help closed", TDataEntryOption::AutoStart, nullptr,
           Alt(Qt::Key_F) + Plain(Qt::Key_Down) + Plain(Qt::Key_F1) + closeHelp + sum, summed, true});
    EXPECT_EQ(runs, 2);
}

// A keypad key clicked while the menu bar holds the keyboard (a menu left
// with Esc, or Alt alone) types on the tape, as it does while the tape has
// the keyboard, and a key that sends a command leaves the keys typing there.
TEST_F(CalcTypeAheadRoads, AKeypadKeyClickedWhileTheMenuBarHoldsTheKeyboardTypesOnTheTape)
{
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    // After a total, the sum starts a new series behind a zero total.
    const QStringList summedAfterATotal = {" |+1.00", " |+2.00", rule,     "T|3.00",  "Z|0.00",
                                           " |+5.00", " |+6.00", rule, "T|11.00", " |"};
    const auto total = [this] { Type(QStringLiteral("1+2\r")); };
    const auto page = [this](QWidget *TCalcForm::*keys) { return [this, keys] { ShowKeypadPage(keys); }; };
    CheckClicksWhileTheBarHoldsTheKeyboard({
        {"5", {}, ClickKey("btnFive") + Chars(QStringLiteral("+6\r")), summed},
        {"+", {}, ClickKey("btnAdd") + sum, summed},
        {"the decimal key", {}, ClickKey("btnDecimal") + sum, {" |+0.50", " |+6.00", rule, "T|6.50", " |"}},
        {"Z T", total, ClickKey("btnZeroTotal") + sum, summedAfterATotal},
        {"M + T",
         [this, total] {
             Window->MemoryMenu().EnableMemory(true);
             total();
         },
         ClickOn(&TCalcForm::btnMemPlusTotal) + sum, summedAfterATotal},
        {"Log-Trig: sin", page(&TCalcForm::tshLogTrig), ClickKey("btnSin") + Chars(QStringLiteral("(30)\r")),
         {" |+ sin (30)", rule, "T|0.50", " |"}},
        {"Log-Trig: Radians", page(&TCalcForm::tshLogTrig), ClickOn(&TCalcForm::rbtnKpRadians) + sum, summed},
        {"Log-Trig: Degrees, already chosen", page(&TCalcForm::tshLogTrig), ClickOn(&TCalcForm::rbtnKpDegrees) + sum,
         summed},
        {"C E, after a 7", {}, ClickKey("btnClearEntry") + sum, summed, Chars(QStringLiteral("7"))},
        {"Misc: Cube", page(&TCalcForm::tshMisc), ClickKey("btnCube") + Chars(QStringLiteral("3\r")),
         {" |+ Cube 3", rule, "T|27.00", " |"}},
        {"Stats: Avg",
         [page, total] {
             page(&TCalcForm::tshStatistics)();
             total();
         },
         ClickKey("btnAverage") + sum,
         {" |+1.00", " |+2.00", rule, "T|3.00", "<|", "avg|1.500", ">|", "Z|0.00", " |+5.00", " |+6.00", rule,
          "T|11.00", " |"}},
        {"the tab of the Misc keys", page(&TCalcForm::tshLogTrig),
         TypedStrokes::ClickOn([this]() -> QWidget * { return Form().pgeKeypad->tabBar(); },
                               [](const QWidget &bar) { return static_cast<const QTabBar &>(bar).tabRect(1).center(); })
             + sum,
         summed},
    });
}

// A tool button clicked while the menu bar holds the keyboard runs its
// command as from the tape: afterwards, and after the window it opens has
// closed, the keys type on the tape.
TEST_F(CalcTypeAheadRoads, KeysAfterAToolButtonClickedWhileTheMenuBarHoldsTheKeyboardTypeOnTheTape)
{
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const TStrokes esc = Plain(Qt::Key_Escape);
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    const QStringList summedAfterATotal = {" |+1.00", " |+2.00", rule,     "T|3.00",  "Z|0.00",
                                           " |+5.00", " |+6.00", rule, "T|11.00", " |"};
    const auto total = [this] { Type(QStringLiteral("1+2\r")); };
    CheckClicksWhileTheBarHoldsTheKeyboard({
        {"Open File, its dialog left with Esc", {}, ClickToolButton(&TCalcForm::tbtnOpenFileImage) + esc + sum,
         summed},
        {"Save File, its dialog left with Esc", {}, ClickToolButton(&TCalcForm::tbtnSaveFileImage) + esc + sum,
         summed},
        {"Print", {}, ClickToolButton(&TCalcForm::tbtnPrintImage) + sum, summed},
        {"Print Preview, left with Esc", {}, ClickToolButton(&TCalcForm::tbtnPrintPreviewImage) + esc + sum, summed},
        {"D L", total, ClickToolButton(&TCalcForm::tbtnDeleteLine) + sum, summedAfterATotal},
        {"E T, its question left with Esc", total, ClickToolButton(&TCalcForm::tbtnEraseTape) + esc + sum,
         summedAfterATotal},
        {"I S", total, ClickToolButton(&TCalcForm::tbtnInsertSeries) + sum, {}},
        {"D S, its question left with Esc", total, ClickToolButton(&TCalcForm::tbtnDeleteSeries) + esc + sum,
         summedAfterATotal},
        {"C T",
         [this, total] {
             Click(Form().mniOptionsEnableTable);
             RunPosted();
             total();
         },
         ClickToolButton(&TCalcForm::tbtnCopyToTable) + sum, summedAfterATotal},
        {"C S",
         [this, total] {
             Window->SideMenu().EnableSideTape(true);
             RunPosted();
             total();
         },
         ClickToolButton(&TCalcForm::tbtnCopySeriesToSide) + sum, summedAfterATotal},
    });
}

// A click on the status area or on a tab of the tape pages while the menu
// bar holds the keyboard leaves the keys typing where they type after the
// same click while the tape has the keyboard.
TEST_F(CalcTypeAheadRoads, KeysAfterAClickOnTheStatusAreaOrATapeTabWhileTheMenuBarHoldsTheKeyboardTypeOnTheTape)
{
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    // The arrows' change applies a second after the last click.
    const TStrokes aSecondLater = {[](TTypedAhead &) { QTest::qWait(TCalcDecimalBoxes::DecimalExitInterval + 200); }};
    const auto upArrow = [](const QWidget &box) {
        QStyleOptionSpinBox option;
        option.initFrom(&box);
        option.frame = true;
        option.subControls = QStyle::SC_SpinBoxUp;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return box.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &box).center();
    };
    CheckClicksWhileTheBarHoldsTheKeyboard({
        {"the decimals box's up arrow", {}, ClickOn(&TCalcForm::spnDecimals, upArrow) + aSecondLater + sum,
         {" |+5.000", " |+6.000", rule, "T|11.000", " |"}},
        {"the warning sign, the explanation left with Esc", {},
         ClickOn(&TCalcForm::imgSound) + Plain(Qt::Key_Escape) + sum, {}, Ctrl(Qt::Key_D)},
        {"the side tape's tab",
         [this] {
             Window->SideMenu().EnableSideTape(true);
             RunPosted();
             Click(Form().mniViewTape);
         },
         TypedStrokes::ClickOn(
             [this]() -> QWidget * {
                 return &Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>()->TabBar();
             },
             [](const QWidget &bar) { return static_cast<const QTabBar &>(bar).tabRect(1).center(); })
             + sum,
         summed},
    });
}

// A click on a control that takes the keyboard itself, while the menu bar
// holds it, leaves the keyboard there.
TEST_F(CalcTypeAheadRoads, AClickOnAControlThatTakesTheKeyboardWhileTheMenuBarHoldsItLeavesTheKeyboardThere)
{
    const TStrokes sum = Chars(QStringLiteral("5+6\r"));
    const QString rule = QStringLiteral("=|==========");
    const QStringList summed = {" |+5.00", " |+6.00", rule, "T|11.00", " |"};
    CheckClicksWhileTheBarHoldsTheKeyboard({
        {"the tape",
         {},
         TypedStrokes::ClickOn([this]() -> QWidget * { return View().viewport(); },
                               [this](const QWidget &) { return Grid().CellRect(Grid().Col(), Grid().Row()).center(); })
             + sum,
         summed},
        {"the line box, a line number and Enter", [this] { Type(QStringLiteral("1+2\r")); },
         ClickOn(&TCalcForm::mmoTapeLineNum) + Chars(QStringLiteral("1\r")) + sum,
         {" |+1.00", " |+2.00", rule, "T|3.00", " |"}},
        {"the other document's tab",
         [this] {
             Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
             RunPosted();
         },
         TypedStrokes::ClickOn([this]() -> QWidget * { return &Form().pgeFilesPageControl->TabBar(); },
                               [](const QWidget &bar) { return static_cast<const QTabBar &>(bar).tabRect(0).center(); })
             + sum,
         summed},
    });
}

// Another window that takes the keyboard from the menu bar, neither by a
// key nor by a click in the main window, leaves the keys typing on the
// tape once it has closed.
TEST_F(CalcTypeAheadRoads, KeysAfterAnotherWindowTookTheKeyboardFromTheMenuBarTypeOnTheTape)
{
    const TStrokes opened = {[](TTypedAhead &) {
        auto *other = new QDialog;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->setWindowTitle(QStringLiteral("Other"));
        other->show();
        other->activateWindow();
    }};
    CheckClicksWhileTheBarHoldsTheKeyboard({
        {"a window shown and left with Esc", {}, opened + Plain(Qt::Key_Escape) + Chars(QStringLiteral("5+6\r")),
         {" |+5.00", " |+6.00", QStringLiteral("=|=========="), "T|11.00", " |"}},
    });
}

} // namespace
