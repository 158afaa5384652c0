// Esc and Enter on the lists and grids of the dialogs: where the list has
// no use for the key, Esc cancels the dialog with nothing applied and Enter
// does what the dialog's default button does.
#include "MenuWindowsFixture.h"

#include "TextsWhole.h"
#include "qvGenOpt.h"
#include "tExtGridView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DialogListKeys : public MenuWindowsFixture {};

// The names of the lists and grids of the dialog that take the keyboard.
QStringList ListNames(QDialog &dialog)
{
    // Names are collected and not pointers, because the dialog is opened anew for each key and the
    // widgets have to be found again each time.
    QStringList names;
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        // The string grid view is asked for by its own type next to Qt's item views; a control
        // that is neither is skipped.
        if (!qobject_cast<QAbstractItemView *>(control) && !qobject_cast<TZor_ExtStringGridView *>(control))
            continue;
        // Visibility is left out on purpose of the conditions: a list on a page behind another
        // counts too and is brought forward before its key is sent. A control without a name could
        // not be found again.
        if (control->focusPolicy() != Qt::NoFocus && control->isEnabled() && !control->objectName().isEmpty())
            names << control->objectName();
    }
    return names;
}

struct TKey {
    const char *Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Result; // the dialog's result once the key closed it
};

TEST_F(DialogListKeys, EscCancelsAndEnterAppliesFromEveryList)
{
    struct TCase {
        const char *Name;
        // Called once to list the controls and then once for each list and key, so it must work
        // when repeated.
        std::function<void()> Open;
        QStringList Lists; // those the dialog must hold
    };
    const TCase cases[] = {
        {"Options: General Options", ClickOn(Form().mniGeneralOptions), {QStringLiteral("grdTapeElementColors")}},
        {"File: Page Layout", FileItem(Form().mniFilePageLayout),
         {QStringLiteral("grdTapeElementColors"), QStringLiteral("grdColsToPrint")}},
        {"File: Page Layout with a results table",
         [this] {
             // Clicking toggles the item. Since this function runs many times, an unconditional
             // click would switch the table off again on every second run.
             if (!Form().mniOptionsEnableTable->isChecked())
                 Click(Form().mniOptionsEnableTable);
             // FileItem returns a function, as the row above stores it; here it is called at once.
             FileItem(Form().mniFilePageLayout)();
         },
         {QStringLiteral("lvwTableColumns")}},
    };
    // The main and keypad Enter keys have different key codes in Qt, so each needs its own row.
    const TKey keys[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
                         {"Enter", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
                         {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted}};
    Enter(QStringLiteral("12"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lists;
        // This first opening only collects the names and cancels.
        ASSERT_TRUE(ModalAnswer::Answer<QDialog>(c.Open, [&lists](QDialog &dialog) {
            lists = ListNames(dialog);
            dialog.reject();
        }));
        RunPosted();
        // Lists is the minimum the dialog must hold, and it keeps the loop below from passing with
        // nothing to try. That loop goes over every list found, named here or not.
        for (const QString &list : c.Lists)
            EXPECT_TRUE(lists.contains(list)) << list.toStdString() << " among " << lists.join(u',').toStdString();
        for (const QString &list : lists) {
            for (const TKey &key : keys) {
                SCOPED_TRACE(list.toStdString() + ", " + key.Name);
                bool closed = false;
                // Neither Rejected (0) nor Accepted (1), so a result that was never read cannot
                // pass for either.
                int result = -1;
                ASSERT_TRUE(ModalAnswer::Answer<QDialog>(c.Open, [&](QDialog &dialog) {
                    auto *control = dialog.findChild<QWidget *>(list);
                    // A widget on a hidden page cannot take the focus, so its page is shown first.
                    TextsWhole::ShowPagesHolding(*control);
                    control->setFocus(Qt::MouseFocusReason);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(QApplication::focusWidget(), control);
                    QTest::keyClick(control, key.Key, key.Modifiers);
                    QCoreApplication::processEvents();
                    closed = !dialog.isVisible();
                    // Read before the fallback below, because reject() sets the result to Rejected
                    // itself. The fallback ends a dialog that the key left open, so that the test
                    // can go on.
                    result = dialog.result();
                    if (!closed)
                        dialog.reject();
                }));
                RunPosted();
                // Ordinary event processing can leave deleteLater() requests waiting; this carries
                // them out before the dialog is opened again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(closed) << "the key stays in the list";
                if (closed) {
                    EXPECT_EQ(result, key.Result);
                }
            }
        }
    }
    ExpectNoWindowLeft();
}

// General Options with a box changed: Esc on the colour elements cancels
// the change, Enter there applies it.
TEST_F(DialogListKeys, TheGeneralOptionsColourElementsTakeEscAndEnterToTheButtons)
{
    // Esc has to come first: it leaves the setting at this value, and Enter then turns it over.
    // The other way round, the Esc pass would start from the changed setting and its expectation
    // would fail.
    const bool was = Settings().AkeyIsPluskey();
    for (const TKey &key : {TKey{"Esc", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
                            TKey{"Enter", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted}}) {
        SCOPED_TRACE(key.Name);
        ASSERT_TRUE(ModalAnswer::Answer<TfrmGeneralOptions>(ClickOn(Form().mniGeneralOptions),
                                                            [&](TfrmGeneralOptions &dialog) {
            dialog.chkAkeySameAsPluskey->click();
            TextsWhole::ShowPagesHolding(*dialog.grdTapeElementColors);
            dialog.grdTapeElementColors->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // Down is a key the list does use, so the closing key arrives after the list has
            // already handled one.
            QTest::keyClick(dialog.grdTapeElementColors, Qt::Key_Down);
            QTest::keyClick(dialog.grdTapeElementColors, key.Key, key.Modifiers);
            QCoreApplication::processEvents();
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the key stays in the list";
                dialog.reject();
            }
        }));
        RunPosted();
        EXPECT_EQ(Settings().AkeyIsPluskey(), key.Result == QDialog::Accepted ? !was : was);
    }
}

} // namespace
