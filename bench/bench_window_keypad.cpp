// The main window with a document whose main tape holds 10,000 lines, the
// focus on its last line: a click on the keypad's "5" and one on "back"
// (the mouse events, the keys typed through the key injector and delivered
// to the grid, the window messages they post), against the same two keys
// sent as key events. The painting after each key is not timed: it is the
// platform's. Goal: the click costs at most 0.2 ms more than the key event.
#include "BenchWindow.h"
#include "FileTabControl.h"
#include "SimKeys.h"
#include "SimKeysInjector.h"
#include "TabPageControl.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class TKeypadBench {
public:
    TKeypadBench() : m_bench({QStringLiteral("long.tlv")}, 10000), m_window(m_bench.Window())
    {
        if (!m_bench.OpenAll())
            std::abort();
        m_window.activateWindow();
        View().setFocus();
        SendKey(Qt::Key_PageDown, Qt::ControlModifier, QString());
        RunPosted();
    }
    TZor_ExtStringGridView &View()
    {
        auto *sheets = m_window.Form().pgeFilesPageControl;
        auto *pages = sheets->currentWidget()->findChild<TTabPageControl *>();
        return *qobject_cast<TZor_ExtStringGridView *>(pages->currentWidget());
    }
    bool OnLastLine()
    {
        TZor_ExtStringGrid &grid = View().Grid();
        return grid.RowCount() > 10000 && grid.Row() == grid.RowCount() - 1 && QApplication::focusWidget() == &View();
    }
    QToolButton &Key(const char *name)
    {
        return *m_window.Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name));
    }
    void Click(QToolButton &key)
    {
        const QPointF inside(key.width() / 2.0, key.height() / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent mouse(type, inside, key.mapToGlobal(inside), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&key, &mouse);
        }
    }
    void SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            QCoreApplication::sendEvent(&View(), &event);
        }
    }
    // Every posted event: the typed keys delivered, the work they posted
    // done, the window painted.
    static void RunPosted()
    {
        do
            QCoreApplication::sendPostedEvents();
        while (SimKeys::HasQueuedKeys());
    }
    // The typed keys delivered and the window messages they posted run.
    void Deliver()
    {
        do {
            QCoreApplication::sendPostedEvents(&m_window.KeyInjector());
            m_bench.RunMessages();
        } while (SimKeys::HasQueuedKeys());
    }
    void PaintUntimed(benchmark::State &state)
    {
        state.PauseTiming();
        RunPosted();
        state.ResumeTiming();
    }

private:
    TBenchWindow m_bench;
    TfrmCalc &m_window;
};

} // namespace

static void BM_Window_KeypadClicksOnTheLastLineOf10000Lines(benchmark::State &state)
{
    TKeypadBench bench;
    QToolButton &five = bench.Key("btnFive");
    QToolButton &back = bench.Key("btnBackspace");
    for (auto _ : state) {
        bench.Click(five);
        bench.Deliver();
        bench.PaintUntimed(state);
        bench.Click(back);
        bench.Deliver();
        bench.PaintUntimed(state);
    }
    if (!bench.OnLastLine())
        state.SkipWithError("the focus left the last line");
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_Window_KeypadClicksOnTheLastLineOf10000Lines)->Unit(benchmark::kMicrosecond);

static void BM_Window_KeyEventsOnTheLastLineOf10000Lines(benchmark::State &state)
{
    TKeypadBench bench;
    for (auto _ : state) {
        bench.SendKey(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        bench.Deliver();
        bench.PaintUntimed(state);
        bench.SendKey(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        bench.Deliver();
        bench.PaintUntimed(state);
    }
    if (!bench.OnLastLine())
        state.SkipWithError("the focus left the last line");
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_Window_KeyEventsOnTheLastLineOf10000Lines)->Unit(benchmark::kMicrosecond);
