// The often used functions dialog on a settings object of its own: the two
// lists, Add and Remove, Close storing the sorted list, Cancel and the
// close box storing nothing, Help.
#include "DialogRecorder.h"
#include "SettingsFixture.h"

#include "qvOftUsd.h"
#include "tMlButtn.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

const QStringList Available{QStringLiteral("sqrt"), QStringLiteral("abs"),   QStringLiteral("Round"),
                            QStringLiteral("sin"),  QStringLiteral("ftoin"), QStringLiteral("avg")};

class OftenUsedFunctions : public SettingsFixture {
protected:
    OftenUsedFunctions() : Settings(Make())
    {
        Settings->SetOftenUsedFunctions({QStringLiteral("sin"), QStringLiteral("ABS")});
    }
    ~OftenUsedFunctions() override { delete Dialog.data(); }

    TfrmOftenUsedFunctions &Open()
    {
        Dialog = new TfrmOftenUsedFunctions(nullptr, *Settings, Available);
        Dialog->show();
        return *Dialog;
    }
    void SelectAvailable(const QStringList &names)
    {
        for (int i = 0; i < Dialog->lstAvailableFunctions->count(); ++i) {
            QListWidgetItem *item = Dialog->lstAvailableFunctions->item(i);
            item->setSelected(names.contains(item->text()));
        }
    }
    void SelectOftenUsed(const QStringList &names)
    {
        for (int i = 0; i < Dialog->lstOftenUsedFunctions->count(); ++i) {
            QListWidgetItem *item = Dialog->lstOftenUsedFunctions->item(i);
            item->setSelected(names.contains(item->text()));
        }
    }
    void Add(const QStringList &names)
    {
        SelectAvailable(names);
        Dialog->mlbtnAddSelectedFunctions->click();
    }

    std::unique_ptr<TApplControlData> Settings;
    TDialogRecorder Dialogs;
    QPointer<TfrmOftenUsedFunctions> Dialog;
};

TEST_F(OftenUsedFunctions, ShowsTheMasterListAndTheStoredListSorted)
{
    TfrmOftenUsedFunctions &d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tallivorne - Specify Often Used Functions"));
    QStringList available;
    for (int i = 0; i < d.lstAvailableFunctions->count(); ++i)
        available << d.lstAvailableFunctions->item(i)->text();
    EXPECT_EQ(available, Available) << "in the master list's order";
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("sin")}));
    EXPECT_EQ(d.mlbtnAddSelectedFunctions->Caption(), QStringLiteral("&Add Selected Function(s) ----->"));
    EXPECT_EQ(d.lstAvailableFunctions->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(OftenUsedFunctions, AddTakesEachMissingFunctionOnce)
{
    TfrmOftenUsedFunctions &d = Open();
    Add({QStringLiteral("abs"), QStringLiteral("sin"), QStringLiteral("sqrt"), QStringLiteral("Round")});
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("Round"), QStringLiteral("sin"),
                                               QStringLiteral("sqrt")}))
        << "\"abs\" is listed as \"ABS\"";
    Add({QStringLiteral("sqrt")});
    EXPECT_EQ(d.lstOftenUsedFunctions->count(), 4);
}

TEST_F(OftenUsedFunctions, NothingSelectedChangesNothing)
{
    TfrmOftenUsedFunctions &d = Open();
    Add({});
    SelectOftenUsed({});
    d.btnRemoveFunctions->click();
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("sin")}));
}

TEST_F(OftenUsedFunctions, CloseStoresTheListInAlphabeticalOrder)
{
    TfrmOftenUsedFunctions &d = Open();
    Add({QStringLiteral("sqrt")});
    Add({QStringLiteral("avg")});
    Add({QStringLiteral("ftoin"), QStringLiteral("Round")});
    SelectOftenUsed({QStringLiteral("sin"), QStringLiteral("ftoin")});
    d.btnRemoveFunctions->click();
    d.btnClose->click();
    TDialogRecorder::FreeClosed();
    EXPECT_TRUE(Dialog.isNull()) << "closing frees the dialog";
    EXPECT_EQ(Settings->OftenUsedFunctions(), (QStringList{QStringLiteral("ABS"), QStringLiteral("avg"),
                                                           QStringLiteral("Round"), QStringLiteral("sqrt")}));
}

TEST_F(OftenUsedFunctions, CancelAndTheCloseBoxStoreNothing)
{
    for (const bool closeBox : {false, true}) {
        TfrmOftenUsedFunctions &d = Open();
        Add({QStringLiteral("sqrt"), QStringLiteral("avg")});
        SelectOftenUsed({QStringLiteral("sin")});
        d.btnRemoveFunctions->click();
        if (closeBox)
            d.close();
        else
            d.btnCancel->click();
        TDialogRecorder::FreeClosed();
        EXPECT_TRUE(Dialog.isNull());
        EXPECT_EQ(Settings->OftenUsedFunctions(), (QStringList{QStringLiteral("sin"), QStringLiteral("ABS")}));
    }
}

TEST_F(OftenUsedFunctions, HelpOpensItsTopic)
{
    Open().btnHelp->click();
    EXPECT_EQ(Dialogs.HelpContexts, std::vector<int>{13080});
    EXPECT_FALSE(Dialog.isNull());
}

} // namespace
