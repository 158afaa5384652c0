// The General Options and often used functions dialogs reached from the
// main window's menus: the options applied to the open documents, "What's
// This?" on a control, the master list offered and the list stored.
#include "DialogRecorder.h"
#include "WindowFixture.h"

#include "CalcMenuShortcuts.h"
#include "qvAplCtl.h"
#include "qvGenOpt.h"
#include "qvOftUsd.h"
#include "qxGloObj.h"
#include "qxGloTyp_functions.h"
#include "tMlButtn.h"
#include "tZorHint.h"
#include "WhatsThisMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

// Drives two dialogs through the main window's own menu actions and checks what each one leaves
// behind. A test opens a window, clicks a menu item and fetches the resulting dialog by type from
// the recorder, then works its controls directly. Results are read from the application-wide
// control data, the open tape and its grid, or the shared hint window, so they show effects
// outside the dialog itself.
class SettingsDialogsWindow : public WindowFixture {
protected:
    // Opens the menu as the user does and clicks the item.
    void ClickMenuItem(QMenu *menu, QAction *item)
    {
        // The signal comes first so that whatever updates the menu on opening has run before the
        // item's visible and enabled states are checked.
        emit menu->aboutToShow();
        ASSERT_TRUE(item->isVisible());
        ASSERT_TRUE(item->isEnabled());
        Click(item);
    }
    TfrmGeneralOptions &OpenGeneralOptions()
    {
        ClickMenuItem(Form().mnuOptions, Form().mniGeneralOptions);
        TfrmGeneralOptions *dialog = Dialogs.Last<TfrmGeneralOptions>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    TDialogRecorder Dialogs;
};

TEST_F(SettingsDialogsWindow, GeneralOptionsAppliedReachTheOpenTapes)
{
    OpenForTyping();
    Enter(QStringLiteral("12"));
    Enter(QStringLiteral("+3"));
    // Kept from before the dialog opens, so the last check can compare every line after the font
    // and key options have changed.
    const QStringList before = Lines();
    ASSERT_EQ(Form().mniGeneralOptions->text(), QStringLiteral("&General Options..."));
    TfrmGeneralOptions &dialog = OpenGeneralOptions();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tallivorne - General Options"));
    EXPECT_EQ(dialog.parentWidget(), Window.get()) << "owned by the main window";

    QFont chosen(QStringLiteral("Courier"), 12);
    // The answer has to be waiting before the click, because click() runs the button's connected
    // slots before it returns.
    Dialogs.FontAnswers.push_back(chosen);
    dialog.btnChooseFont->click();
    // A click toggles the box, so one that is already checked is left alone; clicking it would
    // switch the option off.
    if (!dialog.chkAkeySameAsPluskey->isChecked())
        dialog.chkAkeySameAsPluskey->click();
    dialog.btnApply->click();
    RunPosted();
    // The reference taken above must not be used after this, as the recorder's entry for the
    // dialog is expected to be null.
    TDialogRecorder::FreeClosed();

    EXPECT_TRUE(Dialogs.Shown.back().isNull()) << "Apply closes the dialog";
    EXPECT_EQ(qxGloObj::ApplControlData()->TapeScreenFont().family(), QStringLiteral("Courier"));
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(Grid().Font().pointSize(), 12);
    EXPECT_TRUE(Tape().TapeSettings().AKeyIsPlusKey);
    EXPECT_EQ(Lines(), before) << "options never change values";
}

TEST_F(SettingsDialogsWindow, WhatsThisShowsTheControlsLongHint)
{
    Open();
    TfrmGeneralOptions &dialog = OpenGeneralOptions();
    // No right-click happens here, so the control the menu is to explain is set by hand before its
    // item is triggered.
    dialog.pmnuWhatIsThis->SetPopupComponent(dialog.chkConfirmDeleteLine);
    dialog.pmnuWhatIsThis->WhatsThisItem()->trigger();
    TZor_HintWindow *hint = qxGloObj::HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->HintWindowShowing());
    EXPECT_EQ(hint->text(), QStringLiteral("Checking this box causes a confirmation message to be displayed before a "
                                           "tape line is deleted."));
    hint->HideHint();
    dialog.btnCancel->click();
}

TEST_F(SettingsDialogsWindow, OftenUsedFunctionsFromTheToolsMenu)
{
    Open();
    ASSERT_EQ(Form().mniToolsOftenUsedFunctionList->text(), QStringLiteral("&Often Used Function List..."));
    ClickMenuItem(Form().mnuTools, Form().mniToolsOftenUsedFunctionList);
    auto *dialog = Dialogs.Last<TfrmOftenUsedFunctions>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tallivorne - Specify Often Used Functions"));
    QStringList canonical;
    qxGloObj::EntryFunctionMasterList()->ListNamesByCategory(0, canonical);
    // Guards the fixed indexes 3 and 40 used below, and keeps an empty list from matching an empty
    // dialog.
    ASSERT_GT(canonical.size(), 100);
    ASSERT_EQ(dialog->lstAvailableFunctions->count(), canonical.size());
    for (int i = 0; i < canonical.size(); ++i)
        ASSERT_EQ(dialog->lstAvailableFunctions->item(i)->text(), canonical.at(i));

    // Row 40 is selected before row 3, and both must stay selected for the Add button.
    dialog->lstAvailableFunctions->item(40)->setSelected(true);
    dialog->lstAvailableFunctions->item(3)->setSelected(true);
    dialog->mlbtnAddSelectedFunctions->click();
    dialog->btnClose->click();
    TDialogRecorder::FreeClosed();
    QStringList expected{canonical.at(3), canonical.at(40)};
    // The stored list is compared in order, and is expected sorted by name without regard to case,
    // whatever the order of selection.
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(qxGloObj::ApplControlData()->OftenUsedFunctions(), expected);
}

} // namespace
