// The main window open for typing, with the ways a user opens its other
// windows: from the menus, by Explain Last Beep, by a change that asks a
// question. Each opener shows a window, gives it to a check and closes it.
#pragma once

#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcDecimals.h"
#include "CalcForm.h"
#include "CalcFunctionPickList.h"
#include "ModalAnswer.h"
#include "PICKLIST.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qvNewDec.h"
#include "qvNewTot.h"
#include "qxGloObj.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

#include <functional>

class MenuWindowsFixture : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    TCalcFunctionPickList &Picker() const { return Window->FunctionPickList(); }
    static TApplControlData &Settings() { return *qxGloObj::ApplControlData(); }

    // Opens a window, gives it to the check and closes it.
    using TCheck = std::function<void(QWidget &)>;
    using TOpen = std::function<void(const TCheck &)>;

    // A window that stays open beside the main window.
    static TOpen Modeless(const std::function<QWidget *()> &show)
    {
        return [show](const TCheck &check) {
            QWidget *window = show();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());
            check(*window);
            window->close();
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    }
    // A modal window is checked from inside its own loop, then cancelled.
    static TOpen Modal(const std::function<void()> &open)
    {
        return [open](const TCheck &check) {
            const bool answered = ModalAnswer::Answer<QDialog>(open, [&check](QDialog &dialog) {
                check(dialog);
                dialog.reject();
            });
            EXPECT_TRUE(answered);
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    }
    std::function<QWidget *()> PickList(quint32 group, int tallList)
    {
        return [this, group, tallList]() -> QWidget * {
            Picker().ShowFunctionPickList(group, tallList);
            RunPosted();
            return Picker().PickList();
        };
    }
    std::function<QWidget *()> Notify(const std::function<void()> &show)
    {
        return [show]() -> QWidget * {
            show();
            RunPosted();
            return qvMulMsg::NotifyWindowExists() ? qvMulMsg::NotifyWindow() : nullptr;
        };
    }
    // Help > Explain Last Beep with the text as the last beep message.
    std::function<void()> Explained(const QString &text)
    {
        return [this, text] {
            qvMsgSto::SetLastBeepMessage(text);
            Click(Form().mniExplainLastBeep);
        };
    }
    std::function<void()> ClickOn(QAction *item)
    {
        return [this, item] { Click(item); };
    }
    // A new document on top, ready for typing on its main tape.
    void NewDocument()
    {
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
    }
    // The auxiliary tape's label window, over a new auxiliary tape.
    void LabelNewAuxiliaryTape()
    {
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mniOptionsLabelAuxiliaryTape->menu(),
                                                 QStringLiteral("Aux A")));
    }
    // The question asked before fewer decimal places round the entries.
    QWidget *FewerDecimalsQuestion()
    {
        NewDocument();
        Type(QStringLiteral("1.2345+"));
        Document().Commands().SpecifyTapeDecimalPlaces(4);
        Window->Decimals().ApplyTapeDecimalPlaces(2);
        RunPosted();
        return qvNewDec::ConfirmNewDecimalsForm();
    }
    // The question asked before a time total type replaces another.
    QWidget *TotalTypeQuestion()
    {
        NewDocument();
        Document().Commands().SpecifyTapeTotalType(QStringLiteral("T3"));
        Type(QStringLiteral("1:02:03+2:00:00+"));
        Click(Form().mniOptionsTotalTypehhmm);
        return qvNewTot::ConfirmNewTotalTypeForm();
    }
    // A File menu item, with the menu opened first as the user does.
    std::function<void()> FileItem(QAction *item)
    {
        return [this, item] {
            Q_EMIT Form().mnuFile->aboutToShow();
            RunPosted();
            Click(item);
        };
    }
    void ExpectNoWindowLeft() const
    {
        EXPECT_EQ(Picker().PickList(), nullptr);
        EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
        EXPECT_FALSE(qvNewDec::IsConfirmNewDecimalsFormOpen());
        EXPECT_FALSE(qvNewTot::IsConfirmNewTotalTypeFormOpen());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};
