// The window's painting held for a change: holds inside holds, holds that
// end out of order, changes that throw, widgets made while held, and the
// paint the window was asked for while held.
#include "WindowUpdatesHeld.h"

#include "PaintCounter.h"
#include "ScreenPixels.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

// Shows a real window with a label and a tab widget and checks how TWindowUpdatesHeld switches its
// painting off and on. Holds are counted for each window, and painting returns when the last one
// ends. Tests end holds by scope, by std::optional or by an exception, then read the update flags,
// or let events run and compare the painted pixels. The constructor waits until the window is
// exposed and its events have run, so that later paints can be put down to the test's own changes.
class WindowUpdatesHeld : public ::testing::Test {
protected:
    WindowUpdatesHeld() : Label(new QLabel(QStringLiteral("before"))), Tabs(new QTabWidget)
    {
        // The label and the tabs are made without a parent; adding them to the window's layout
        // makes them its children, so the window deletes them.
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Label);
        layout->addWidget(Tabs);
        Tabs->addTab(new QLabel(QStringLiteral("first page")), QStringLiteral("First"));
        Window.resize(300, 200);
        Window.show();
        // EXPECT is used because ASSERT returns from the function, which C++ does not allow it to
        // do in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        RunEvents();
    }

    static void RunEvents()
    {
        // One pass is not enough, as a handled event may post another: a new text asks for a
        // layout, and the layout for a paint.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Painting is on for the window and every widget on it.
    void ExpectPaintingOn(const char *when) const
    {
        // Qt passes the flag on to child widgets, so each one is asked: a child could stay
        // switched off after its window is on again.
        EXPECT_TRUE(Window.updatesEnabled()) << when;
        for (const QWidget *child : Window.findChildren<QWidget *>())
            EXPECT_TRUE(child->updatesEnabled()) << when << ": " << child->metaObject()->className();
    }

    QWidget Window;
    QLabel *Label;
    QTabWidget *Tabs;
};

TEST_F(WindowUpdatesHeld, HoldsInsideHoldsLetPaintingGoOnlyWhenTheOuterEnds)
{
    {
        const TWindowUpdatesHeld outer(Window);
        {
            // Leaving the inner block takes the count from 2 to 1, which must not switch painting
            // on.
            const TWindowUpdatesHeld inner(Window);
            EXPECT_FALSE(Window.updatesEnabled());
        }
        EXPECT_FALSE(Window.updatesEnabled()) << "the outer hold is still in force";
    }
    ExpectPaintingOn("after the outer hold");
}

TEST_F(WindowUpdatesHeld, HoldsEndingInAnyOrderLetPaintingGoWhenTheLastEnds)
{
    const struct {
        const char *Name;
        bool FirstEndsFirst;
    } orders[] = {{"in the order they began", true}, {"the first begun ends last", false}};
    for (const auto &order : orders) {
        SCOPED_TRACE(order.Name);
        // An optional can be reset at any moment, whereas plain locals could end only in the
        // reverse of their order. in_place builds the hold inside it, with no copy or move.
        std::optional<TWindowUpdatesHeld> first(std::in_place, Window);
        std::optional<TWindowUpdatesHeld> second(std::in_place, Window);
        (order.FirstEndsFirst ? first : second).reset();
        EXPECT_FALSE(Window.updatesEnabled()) << "one hold is still in force";
        (order.FirstEndsFirst ? second : first).reset();
        ExpectPaintingOn("after the last hold");
    }
}

TEST_F(WindowUpdatesHeld, AChangeThatThrowsLetsPaintingGo)
{
    // The throw unwinds the locals, the inner hold first, so their destructors are all that can
    // restore painting.
    const auto change = [this](bool nested) {
        const TWindowUpdatesHeld held(Window);
        std::optional<TWindowUpdatesHeld> inner;
        if (nested)
            inner.emplace(Window);
        throw std::runtime_error("the change failed");
    };
    for (const bool nested : {false, true}) {
        EXPECT_THROW(change(nested), std::runtime_error);
        ExpectPaintingOn(nested ? "after a nested hold threw" : "after a hold threw");
    }
    // A hold begun before the throwing one and ended after it.
    std::optional<TWindowUpdatesHeld> around(std::in_place, Window);
    // The count goes from 1 to 2 and back to 1 while the exception passes, so painting has to stay
    // off.
    EXPECT_THROW(change(false), std::runtime_error);
    EXPECT_FALSE(Window.updatesEnabled()) << "the hold around it is still in force";
    around.reset();
    ExpectPaintingOn("after the hold around it");
}

TEST_F(WindowUpdatesHeld, HoldsOfOneWindowLeaveAnotherPainting)
{
    QWidget other;
    other.show();
    std::optional<TWindowUpdatesHeld> held(std::in_place, Window);
    {
        const TWindowUpdatesHeld otherHeld(other);
        EXPECT_FALSE(other.updatesEnabled());
    }
    EXPECT_TRUE(other.updatesEnabled());
    EXPECT_FALSE(Window.updatesEnabled());
    // The hold on the other window has come and gone without changing this count, so the counts
    // are kept per window.
    EXPECT_EQ(TWindowUpdatesHeld::HoldCount(Window), 1);
    held.reset();
    EXPECT_EQ(TWindowUpdatesHeld::HoldCount(Window), 0);
}

TEST_F(WindowUpdatesHeld, WidgetsMadeWhileHeldPaintAfterwards)
{
    QDialog *dialog = nullptr;
    {
        const TWindowUpdatesHeld held(Window);
        Tabs->addTab(new QLabel(QStringLiteral("a page made while held")), QStringLiteral("New"));
        Tabs->setCurrentIndex(1);
        // The dialog is a window of its own but also a child of the held one, so it is made while
        // its parent's updates are off.
        dialog = new QDialog(&Window);
        new QLabel(QStringLiteral("in the dialog"), dialog);
    }
    ExpectPaintingOn("after the hold");
    EXPECT_TRUE(dialog->updatesEnabled());
    RunEvents();
    // An empty rectangle means that no part of the tabs on the screen differs from what they
    // should show.
    EXPECT_EQ(ScreenPixels::StalePart(*Tabs), QRect()) << "the new page shows";
}

TEST_F(WindowUpdatesHeld, APaintAskedForWhileHeldIsDoneAfterwards)
{
    // The counter is in place before the text changes, so the paint that change asks for is
    // counted.
    const TPaintCounter label(*Label);
    // Shown text changes, and its paint request waits in the queue.
    Label->setText(QStringLiteral("changed"));
    {
        const TWindowUpdatesHeld held(Window);
        // The change lets queued events run: the paint request comes while
        // the window is held.
        QCoreApplication::processEvents();
    }
    RunEvents();
    // Only more than zero is asked for, since Qt may merge several requests into one paint.
    EXPECT_GT(label.Paints, 0);
    EXPECT_EQ(ScreenPixels::StalePart(*Label), QRect());
    // Later changes paint as well.
    const int paints = label.Paints;
    Label->setText(QStringLiteral("changed again"));
    RunEvents();
    EXPECT_GT(label.Paints, paints);
    EXPECT_EQ(ScreenPixels::StalePart(*Label), QRect());
}

TEST_F(WindowUpdatesHeld, AWindowClosedAndFreedWhileHeldIsLeftAlone)
{
    auto *window = new QWidget;
    window->show();
    std::optional<TWindowUpdatesHeld> held(std::in_place, *window);
    // The hold now outlives its window, so the reset that follows has to end it without touching
    // the freed widget.
    delete window;
    held.reset();
    held.emplace(Window);
    held->Release();
    // Ending a hold again must not lower the count a second time. The optional still contains it,
    // so its destructor ends it once more when the test returns.
    held->Release();
    ExpectPaintingOn("after a hold ended twice");
}

} // namespace
