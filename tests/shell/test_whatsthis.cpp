// "What's This?" chosen from the context menu of a control, in the main
// window and in the dialogs it opens: by a click on the item, by the keys
// Down and Enter, and by those keys typed before the menu has opened. The
// long part of the control's hint shows in the hint window and stays until
// the next key or click.
#include "DialogRecorder.h"
#include "WindowFixture.h"

#include "CalcToolsMenu.h"
#include "Pglayout.h"
#include "QvCnvDlg.h"
#include "Qvconvrt.h"
#include "qvGenOpt.h"
#include "qxGloObj.h"
#include "tZorHint.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Each round runs inward: an opener method brings up one window, hands the control under test to a
// callback while that window is still open, and closes the window when the callback returns. The
// callback raises the control's context menu, picks its single item in the given way and reads the
// application's one hint window, which all rounds share. The hint must therefore be gone, and the
// closed dialogs freed, before the next round starts.
enum class TChoice { Click, Keys, KeysTypedAhead };

// The switch has no default, so compilers can warn when an enumerator is added without a name. The
// last return serves only values outside the enumeration.
const char *ChoiceName(TChoice choice)
{
    switch (choice) {
    case TChoice::Click: return "click";
    case TChoice::Keys: return "Down and Enter";
    case TChoice::KeysTypedAhead: return "Down and Enter typed ahead";
    }
    return "";
}

// The openers are public because the test body belongs to a derived class and takes their
// addresses as &WhatsThisWindows::..., which C++ refuses for protected members.
class WhatsThisWindows : public WindowFixture {
public:
    using TCheck = std::function<void(QWidget &control)>;

    // The runner is static state and holds a reference to a check that dies with its test, so it
    // is cleared before another test can call it.
    ~WhatsThisWindows() override { TConvertNumberDlg::SetRunner({}); }

    // Each opens the control's window from the main window and runs the
    // check on the control while that window is open.
    void OnKeypadKey(const TCheck &check) { check(*Form().btnMemPlusTotal); }
    void OnToolButton(const TCheck &check)
    {
        // The action itself is no widget and gets no context menu event; the bar's button for it
        // does. widgetForAction gives null for an action that is not on this bar.
        check(*Form().tbarShortcutButtons->widgetForAction(Form().tbtnDeleteLine));
    }
    void OnGeneralOptionsBox(const TCheck &check)
    {
        OpenMenu(Form().mnuOptions);
        Click(Form().mniGeneralOptions);
        auto *dialog = Dialogs.Last<TfrmGeneralOptions>();
        // A failed ASSERT leaves only this method, before the check has run; the test notices that
        // through its checked flag.
        ASSERT_NE(dialog, nullptr);
        check(*dialog->chkConfirmDeleteLine);
        dialog->btnCancel->click();
    }
    void OnConverterBox(const TCheck &check)
    {
        // The runner has to be set before the click that uses it. It captures the caller's check
        // by reference, so it is good only until this method returns.
        TConvertNumberDlg::SetRunner([&check](TfrmConvertFractionsDecimals &form) {
            form.show();
            RunPosted();
            check(*form.edtDenominator);
            form.close();
        });
        Click(Window->ToolsMenu().mniFractionsDecimals);
    }
    void OnPageLayoutBox(const TCheck &check)
    {
        OpenMenu(Form().mnuFile);
        Click(Form().mniFilePageLayout);
        auto *form = Dialogs.Last<TfrmPageLayout>();
        ASSERT_NE(form, nullptr);
        check(*form->edtTitle);
        form->btnCancel->click();
    }

protected:
    void OpenMenu(QMenu *menu)
    {
        // Only the signal is sent and the menu does not pop up: its handlers run as they would
        // before a real opening, and what they post is then delivered.
        emit menu->aboutToShow();
        RunPosted();
    }

    // The "What's This?" menu of the control's window.
    static QMenu *WhatsThisMenuOf(QWidget &control)
    {
        for (QMenu *menu : control.window()->findChildren<QMenu *>()) {
            const QList<QAction *> items = menu->actions();
            // The menu is known by its shape: one item whose text, without the mnemonic mark,
            // starts with "What's". text() returns a copy, so remove() leaves the action's own
            // text alone.
            if (items.size() == 1 && items.front()->text().remove(u'&').startsWith(QLatin1String("What's")))
                return menu;
        }
        return nullptr;
    }

    static void PostKey(QObject *to, int key)
    {
        // postEvent takes ownership of the event, so it must come from the heap and is not deleted
        // here.
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }

    // A right click on the control, then the menu's item chosen.
    void Choose(QWidget &control, TChoice choice)
    {
        QMenu *menu = WhatsThisMenuOf(control);
        ASSERT_NE(menu, nullptr);
        const QPoint at(3, 3);
        if (choice == TChoice::KeysTypedAhead) {
            // All three events are queued before any is handled, so the keys already wait when the
            // menu opens. The request must be posted first, as events of equal priority are
            // delivered in posting order.
            QCoreApplication::postEvent(&control,
                                        new QContextMenuEvent(QContextMenuEvent::Mouse, at, control.mapToGlobal(at)));
            PostKey(menu, Qt::Key_Down);
            PostKey(menu, Qt::Key_Return);
            RunPosted();
            return;
        }
        // sendEvent delivers at once and does not take ownership, so this event may live on the
        // stack.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, control.mapToGlobal(at));
        QApplication::sendEvent(&control, &request);
        RunPosted();
        ASSERT_TRUE(menu->isVisible());
        if (choice == TChoice::Click) {
            const QPoint item = menu->actionGeometry(menu->actions().front()).center();
            QTest::mouseMove(menu, item);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item);
        } else {
            // Down makes the menu's one item current, and Return then triggers the current item.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
        RunPosted();
    }

    TDialogRecorder Dialogs;
};

TEST_F(WhatsThisWindows, TheLongHintShowsUntilTheNextKey)
{
    struct TCase {
        const char *Name;
        void (WhatsThisWindows::*Open)(const TCheck &);
        QString Hint;
    };
    const TCase cases[] = {
        {"keypad key M + T", &WhatsThisWindows::OnKeypadKey,
         QStringLiteral("Adds the total of the current series to the memory tape.")},
        {"tool button D L", &WhatsThisWindows::OnToolButton, QStringLiteral("Delete Line")},
        {"General Options check box", &WhatsThisWindows::OnGeneralOptionsBox,
         QStringLiteral("Checking this box causes a confirmation message to be displayed before a tape line is "
                        "deleted.")},
        {"converter box", &WhatsThisWindows::OnConverterBox,
         QStringLiteral("The denominator to use when displaying the fractional equivalent of the original number")},
        {"Page Layout box", &WhatsThisWindows::OnPageLayoutBox,
         QStringLiteral("Enter a title to be printed at the top of each page of a printed tape.  Separate lines in a "
                        "multi-line title with a semi-colon (;).")},
    };
    Open();
    TZor_HintWindow *hint = qxGloObj::HintWindow();
    ASSERT_NE(hint, nullptr);
    for (const TCase &c : cases) {
        for (const TChoice choice : {TChoice::Click, TChoice::Keys, TChoice::KeysTypedAhead}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + ChoiceName(choice));
            // Without this flag a round whose window never opened would pass, because none of the
            // expectations in the callback would have run.
            bool checked = false;
            (this->*c.Open)([&](QWidget &control) {
                checked = true;
                Choose(control, choice);
                EXPECT_TRUE(hint->HintWindowShowing());
                EXPECT_TRUE(hint->isVisible());
                EXPECT_EQ(hint->text(), c.Hint);
                // The next key closes it.
                QTest::keyClick(control.window(), Qt::Key_Shift);
                EXPECT_FALSE(hint->HintWindowShowing());
                EXPECT_FALSE(hint->isVisible());
                // Hides the hint even when the key did not, so that one failed round does not
                // spoil those after it.
                hint->HideHint();
            });
            EXPECT_TRUE(checked);
            RunPosted();
            TDialogRecorder::FreeClosed();
        }
    }
}

} // namespace
