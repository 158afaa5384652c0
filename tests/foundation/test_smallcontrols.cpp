// The small shared controls on the offscreen platform, driven by Qt Test key
// and mouse events: the spin edit, the multi-line button, the progress
// dialog and the hint window.
#include "MessageBoxRecorder.h"
#include "PaintCounter.h"
#include "ZorPgres.h"
#include "tMlButtn.h"
#include "tZorHint.h"
#include "zorspin.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

// Opens up the protected line edit and style option of the spin box, so that tests can read the
// raw text and find the arrows.
class TTestSpinEdit : public TzorSpinEdit {
public:
    using TzorSpinEdit::TzorSpinEdit;
    // The style is asked where it puts the up arrow, in the widget's own coordinates, so a click
    // at this point does not depend on a fixed layout.
    QPoint UpArrow()
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this).center();
    }
    QLineEdit *Edit() const { return lineEdit(); }
    QString Text() const { return lineEdit()->text(); }
};

class SpinEdit : public ::testing::Test {
protected:
    SpinEdit()
    {
        Spin.setRange(0, 15);
        Spin.setValue(2);
        // The handler is attached after the range and the value are set, so the setup itself
        // cannot count as a click.
        Spin.OnArrowClick = [this](TzorSpinEdit &sender) {
            ++Clicks;
            Sender = &sender;
        };
        Spin.show();
        QApplication::processEvents();
    }
    // Declared before Spin, the recorder is in place before the control is built and is destroyed
    // after it, so a beep from the control finds it there.
    TMessageBoxRecorder Boxes;
    TTestSpinEdit Spin;
    int Clicks = 0;
    TzorSpinEdit *Sender = nullptr;
};

} // namespace

TEST_F(SpinEdit, KeysAreJudgedAsCharacters)
{
    struct TCase {
        const char *name;
        int minimum;
        Qt::Key key;
        QString expectedText;
        int beeps;
    };
    const std::vector<TCase> cases = {
        {"a letter beeps and changes nothing", 0, Qt::Key_A, QStringLiteral("2"), 1},
        {"a blank beeps", 0, Qt::Key_Space, QStringLiteral("2"), 1},
        {"a minus without negative numbers beeps", 0, Qt::Key_Minus, QStringLiteral("2"), 1},
        {"a minus where the range has negatives", -5, Qt::Key_Minus, QStringLiteral("-2"), 0},
        {"\"=\" is dropped silently", 0, Qt::Key_Equal, QStringLiteral("2"), 0},
        {"Enter is dropped silently", 0, Qt::Key_Return, QStringLiteral("2"), 0},
        {"a digit is typed", 0, Qt::Key_7, QStringLiteral("27"), 0},
    };
    for (const TCase &c : cases) {
        // The minimum decides whether a minus is accepted, so it is set for each case. Setting the
        // value again then clears what the case before typed.
        Spin.setMinimum(c.minimum);
        Spin.setValue(2);
        // A minus belongs in front of the 2 and gives "-2", while the other keys are typed behind
        // it, as in "27".
        Spin.Edit()->setCursorPosition(c.key == Qt::Key_Minus ? 0 : 1);
        Boxes.Beeps = 0;
        QTest::keyClick(&Spin, c.key);
        // The text is compared and not the value: "27" lies above the maximum of 15 and still
        // stands as typed.
        EXPECT_EQ(Spin.Text(), c.expectedText) << c.name;
        EXPECT_EQ(Boxes.Beeps, c.beeps) << c.name;
    }
    EXPECT_EQ(Clicks, 0);
}

TEST_F(SpinEdit, TheRangeIsAppliedWhenTheValueIsTaken)
{
    // With the text selected, "19" replaces the 2. Otherwise the digits would be added to it.
    Spin.Edit()->selectAll();
    QTest::keyClicks(&Spin, QStringLiteral("19"));
    // Typed as it stands, above the range.
    EXPECT_EQ(Spin.Text(), QStringLiteral("19"));
    EXPECT_EQ(Boxes.Beeps, 0);
    // Return makes the box take its value: 19 is above the maximum and becomes 15, in both the
    // value and the text, without a beep.
    QTest::keyClick(&Spin, Qt::Key_Return);
    EXPECT_EQ(Spin.value(), 15);
    EXPECT_EQ(Spin.Text(), QStringLiteral("15"));
    EXPECT_EQ(Boxes.Beeps, 0);
}

TEST_F(SpinEdit, AClickOnTheUpArrowStepsAndNotifies)
{
    QTest::mouseClick(&Spin, Qt::LeftButton, Qt::NoModifier, Spin.UpArrow());
    EXPECT_EQ(Spin.value(), 3);
    EXPECT_EQ(Clicks, 1);
    // The handler is passed the control itself, so one handler can serve several boxes.
    EXPECT_EQ(Sender, &Spin);
    // The arrow key steps the same way.
    QTest::keyClick(&Spin, Qt::Key_Down);
    EXPECT_EQ(Spin.value(), 2);
    EXPECT_EQ(Clicks, 2);
    // Typing notifies nothing.
    QTest::keyClick(&Spin, Qt::Key_5);
    EXPECT_EQ(Clicks, 2);
}

// A box whose arrows leave the keyboard where it is, beside a control
// that can hold the keyboard: a step leaves the text selected only where
// the keys go to the box.
TEST(SpinEditArrowsKeepFocus, AStepSelectsTheTextOnlyInABoxThatHasTheKeyboard)
{
    QWidget window;
    QLineEdit other(&window);
    TTestSpinEdit spin(&window);
    spin.setRange(0, 15);
    // Moved down so that the spin box does not cover the line edit at the top of the window.
    spin.move(0, 40);
    spin.SetArrowsKeepFocus();
    window.show();
    // A widget has the keyboard focus only in the active window, so the test cannot go on before
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct TCase {
        const char *name;
        QWidget *keyboard; // has the keyboard at the click
        QString selected;
    };
    const TCase cases[] = {{"the box", &spin, QStringLiteral("3")}, {"another control", &other, QString()}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 2, so a single step gives 3 both times.
        spin.setValue(2);
        c.keyboard->setFocus();
        // Pending events are handled before the click, so the focus has settled on the widget
        // under test.
        QApplication::processEvents();
        QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, spin.UpArrow());
        QApplication::processEvents();
        EXPECT_EQ(spin.value(), 3);
        // The click must not move the focus: the control that had the keyboard before still has
        // it.
        EXPECT_EQ(QApplication::focusWidget(), c.keyboard);
        EXPECT_EQ(spin.Edit()->selectedText(), c.selected);
    }
}

TEST(MultilineButton, ABarInTheCaptionIsALineBreak)
{
    TMultilineButton button;
    EXPECT_TRUE(button.Multiline());
    button.SetCaption(QStringLiteral("Sa&ve Number Of Column Groups"));
    // Height of the unbroken caption, from which the growth of the two-line caption is measured
    // below.
    const int oneLine = button.sizeHint().height();
    button.SetCaption(QStringLiteral("Sa&ve Number Of|Column Groups"));
    // The button shows a line feed where the caption has a bar, and Caption() gives the bar back,
    // so what was set can be read again unchanged. The "&" stays in both as the mnemonic mark.
    EXPECT_EQ(button.text(), QStringLiteral("Sa&ve Number Of\nColumn Groups"));
    EXPECT_EQ(button.Caption(), QStringLiteral("Sa&ve Number Of|Column Groups"));
    EXPECT_EQ(button.sizeHint().height() - oneLine, button.fontMetrics().lineSpacing());

    button.resize(120, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    TPaintCounter counter(button);
    QApplication::processEvents();
    // Showing the button paints it, so the count is set to zero after those events are handled.
    // Only then does a count of 0 prove that setting the same caption does nothing.
    counter.Paints = 0;
    button.SetCaption(QStringLiteral("Sa&ve Number Of|Column Groups"));
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0) << "the same caption again does not repaint";
    button.SetCaption(QStringLiteral("Other|Caption"));
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
}

// The result is checked from both sides: the caption must fit at the width returned, and must no
// longer fit one pixel below it.
TEST(MultilineButton, TheLeastCaptionWidthWrapsIntoTheLinesAsked)
{
    TMultilineButton button;
    // These must be the flags the button draws with, or the sizes measured here would not be those
    // on the screen.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QFontMetrics metrics = button.fontMetrics();
    // The height of a number of lines is measured from as many X's joined by line feeds, in a
    // rectangle too large to wrap them.
    const auto linesHigh = [&](int lines) {
        const QString high = QStringList(lines, QStringLiteral("X")).join(u'\n');
        return metrics.boundingRect(QRect(0, 0, 10000, 10000), flags, high).height();
    };
    // The caption wrapped at a width, as the button draws it.
    const auto wrapped = [&](int width) {
        // A word that cannot be broken makes the result wider than the width given, which is how
        // the checks below notice a cut word.
        return metrics.boundingRect(QRect(0, 0, width, 10000), flags, button.text()).size();
    };
    struct TCase {
        QString Caption;
        int Lines;
    } const cases[] = {
        {"&Add Selected Function(s) ----->", 2},
        {"&Add Selected Function(s) ----->", 3},
        {"&Add Selected Function(s) ----->", 1},
        {"Sa&ve Number Of|Column Groups", 2},
        {"Unbreakable", 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Caption.toStdString() + " in " + std::to_string(c.Lines));
        button.SetCaption(c.Caption);
        const int width = button.LeastCaptionWidth(c.Lines);
        EXPECT_LE(wrapped(width).width(), width) << "no word is cut";
        EXPECT_LE(wrapped(width).height(), linesHigh(c.Lines));
        // One pixel less must break one of the two limits: either a word no longer fits the width,
        // or the caption needs more lines than asked. For "Unbreakable" only the first can happen.
        const QSize narrower = wrapped(width - 1);
        EXPECT_TRUE(narrower.width() > width - 1 || narrower.height() > linesHigh(c.Lines)) << "the least width";

        // A button of the size for that width shows the caption whole.
        button.resize(button.SizeForCaptionWidth(width));
        const QRect area = button.CaptionRect();
        EXPECT_TRUE(area.contains(metrics.boundingRect(area, flags, button.text())));
    }
}

TEST(ProgressDialog, CancelPressedTwiceKeepsTheRequest)
{
    QWidget owner;
    // The dialog belongs to its owner, which deletes it at the end of the test.
    auto *dialog = new TfrmProgressDialog(&owner);
    // The guarded pointer turns null if the dialog is deleted, so the check after closing can tell
    // a hidden dialog from a destroyed one.
    QPointer<TfrmProgressDialog> alive(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Progress Dialog Window"));
    EXPECT_EQ(dialog->size(), QSize(465, 242));
    EXPECT_EQ(dialog->parentWidget(), &owner);
    EXPECT_EQ(dialog->lblProgressLabel->text(), QStringLiteral("Progress description here"));
    EXPECT_EQ(dialog->ProgressBar->minimum(), 0);
    EXPECT_EQ(dialog->ProgressBar->maximum(), 100);
    EXPECT_EQ(dialog->btnCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(dialog->CancelRequested);

    dialog->show();
    QApplication::processEvents();
    const QString accepted = QStringLiteral("Cancel command accepted. Cancel in process.");
    // The second press must leave the request standing and the dialog visible. A flag that toggled
    // would be false again after it.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        EXPECT_TRUE(dialog->CancelRequested) << press;
        EXPECT_EQ(dialog->StatusBar->currentMessage(), accepted) << press;
        EXPECT_TRUE(dialog->isVisible()) << press;
    }
    // Closing hides it; the exports still poll it.
    dialog->close();
    QApplication::processEvents();
    // ASSERT and not EXPECT, because the next lines use the dialog and must not run if closing has
    // deleted it.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->CancelRequested);
}

TEST(HintWindow, ShowsTheTextBelowThePointer)
{
    QWidget owner;
    TZor_HintWindow hint(&owner);
    EXPECT_EQ(hint.HintWindowWidth(), 200);
    EXPECT_FALSE(hint.HintWindowShowing());

    const QString text = QStringLiteral("Shows the number of decimal places of the series that holds the focus line, "
                                        "and changes them.");
    const QRect calc = hint.CalcHintRect(text);
    // The limit applies to the text, and the rectangle adds up to 8 pixels to it: at most 208 for
    // a limit of 200.
    EXPECT_LE(calc.width(), 200 + 8);
    EXPECT_GT(calc.height(), 2 * hint.fontMetrics().lineSpacing()) << "the text wraps";

    struct TCase {
        QPoint pointer;
        QRect expected;
    };
    // The window is 3 pixels wider than the calculated rectangle and is centred on the pointer.
    // For a calculated width of 205 it is 208 wide, and with the pointer at 500 its left edge is
    // at 500 - 104 = 396. Its top is 16 pixels below the pointer.
    const int width = calc.width() + 3;
    const std::vector<TCase> cases = {
        {QPoint(500, 400), QRect(500 - width / 2, 400 + 16, width, calc.height())},
        {QPoint(301, 7), QRect(301 - width / 2, 7 + 16, width, calc.height())},
    };
    for (const TCase &c : cases) {
        hint.ShowHintTextAt(text, c.pointer);
        EXPECT_TRUE(hint.HintWindowShowing());
        EXPECT_TRUE(hint.isVisible());
        EXPECT_EQ(hint.geometry(), c.expected) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(hint.text(), text);
    }

    // At the mouse pointer itself.
    QCursor::setPos(250, 300);
    // The position is read back and not assumed, so the expected place follows from where the
    // pointer really is.
    const QPoint pointer = QCursor::pos();
    hint.ShowHintText(QStringLiteral("Short"));
    const QRect shortRect = hint.CalcHintRect(QStringLiteral("Short"));
    EXPECT_EQ(hint.geometry().topLeft(),
              QPoint(pointer.x() - (shortRect.width() + 3) / 2, pointer.y() + TZor_HintWindow::CursorHeight / 2));

    // An empty text leaves the window as it was, shown or hidden.
    hint.ShowHintText(QString());
    EXPECT_TRUE(hint.HintWindowShowing());
    EXPECT_EQ(hint.text(), QStringLiteral("Short"));
    hint.HideHint();
    EXPECT_FALSE(hint.HintWindowShowing());
    EXPECT_FALSE(hint.isVisible());
    // An empty text does not open a hidden window either.
    hint.ShowHintTextAt(QString(), QPoint(10, 10));
    EXPECT_FALSE(hint.HintWindowShowing());
    EXPECT_FALSE(hint.isVisible());
}
