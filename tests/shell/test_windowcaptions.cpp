// The small windows whose title bars the window manager draws (pick lists,
// the Notify window, message boxes and questions, the windows of the Tools,
// Options and Help menus): each is wide enough to show its whole caption,
// within the screen, and no smaller than its designed size.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcDecimals.h"
#include "CalcForm.h"
#include "CalcFunctionPickList.h"
#include "CalcToolsMenu.h"
#include "ModalAnswer.h"
#include "PICKLIST.h"
#include "ShowMessageBox.h"
#include "TitleBar.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qvNewDec.h"
#include "qvNewTot.h"
#include "qxGloObj.h"
#include "tMultMsg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QStyle>

#include <functional>

namespace {

constexpr quint32 AnyType = 0;
constexpr quint32 OftenUsed = 32768;
constexpr quint32 RecentlySelected = 65536;

class WindowCaptions : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    TCalcFunctionPickList &Picker() const { return Window->FunctionPickList(); }
    TApplControlData &Settings() const { return *qxGloObj::ApplControlData(); }
};

TEST(TitleBarWidth, HoldsTheBoldCaptionAndTheFramesButtons)
{
    QWidget window;
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    for (const QString &caption : {QStringLiteral("Choose Function"), QStringLiteral("Tallivorne - Notify"),
                                  QStringLiteral("W").repeated(40)}) {
        // Four buttons (icon, minimize, maximize, close) beside the caption.
        EXPECT_GE(TitleBar::LeastWindowWidth(window, caption), metrics.horizontalAdvance(caption) + 4 * bar)
            << caption.toStdString();
    }
    EXPECT_LT(TitleBar::LeastWindowWidth(window, QStringLiteral("Notify")),
              TitleBar::LeastWindowWidth(window, QStringLiteral("Tallivorne - Notify")));
}

TEST_F(WindowCaptions, EachWindowShowsItsWholeCaption)
{
    const QRect area = qvGloPrc::WorkAreaOf(Window->screen());
    // Opens the window, gives it to the check and closes it.
    using TCheck = std::function<void(QWidget &)>;
    struct TCase {
        const char *Name;
        std::function<void(const TCheck &)> Open;
        QSize Designed;
    };
    const auto modeless = [](const std::function<QWidget *()> &show) {
        return [show](const TCheck &check) {
            QWidget *window = show();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());
            check(*window);
            window->close();
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    };
    // A modal window is checked from inside its own loop, then cancelled.
    const auto modal = [](const std::function<void()> &open) {
        return [open](const TCheck &check) {
            const bool answered = ModalAnswer::Answer<QDialog>(open, [&check](QDialog &dialog) {
                check(dialog);
                dialog.reject();
            });
            EXPECT_TRUE(answered);
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    };
    const auto pickList = [this](quint32 group, int tallList) {
        return [this, group, tallList]() -> QWidget * {
            Picker().ShowFunctionPickList(group, tallList);
            RunPosted();
            return Picker().PickList();
        };
    };
    const auto notify = [this](const std::function<void()> &show) {
        return [this, show]() -> QWidget * {
            show();
            RunPosted();
            return qvMulMsg::NotifyWindowExists() ? qvMulMsg::NotifyWindow() : nullptr;
        };
    };
    const auto explained = [this](const QString &text) {
        return [this, text] {
            qvMsgSto::SetLastBeepMessage(text);
            Click(Form().mniExplainLastBeep);
        };
    };
    const auto click = [this](QAction *item) { return [this, item] { Click(item); }; };
    const auto box = [](TMsgButtons buttons) {
        return [buttons] { ShowMessageBox(QStringLiteral("Done."), QStringLiteral("Tallivorne - Notify"), buttons); };
    };
    const auto newDocument = [this] {
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
    };
    const QSize pickListSize(153, 0); // the width of its buttons
    const QSize confirmPopupSize(212, 173);
    const TCase cases[] = {
        {"recently selected functions", modeless(pickList(RecentlySelected, 0)), pickListSize},
        {"often used functions", modeless(pickList(OftenUsed, 0)), pickListSize},
        {"any type function", modeless(pickList(AnyType, 1)), pickListSize},
        {"Notify with no message", modeless(notify(explained(QString()))), TfrmMultipleMsg::DesignedSize},
        {"Notify with a short message", modeless(notify(explained(QStringLiteral("Not valid.")))),
         TfrmMultipleMsg::DesignedSize},
        {"Notify with gathered messages", modeless(notify([this] {
             tMultMsg::MultMsgList().Add(QStringLiteral("Line T3."));
             Post(TCalcMessages::UM_ShowMultipleMessages);
         })),
         TfrmMultipleMsg::DesignedSize},
        {"message box with OK", modal(box(TMsgButtons::Ok)), {}},
        {"message box with OK and Cancel", modal(box(TMsgButtons::OkCancel)), {}},
        {"message box with Yes, No and Cancel", modal(box(TMsgButtons::YesNoCancel)), {}},
        {"Erase Tape confirmation", modal([this] {
             Enter(QStringLiteral("5"));
             Click(Form().mniEditEraseTape);
         }),
         {}},
        {"save question", modal([this] {
             Enter(QStringLiteral("5"));
             Click(Form().mniFileClose);
         }),
         {}},
        {"fewer decimal places question", modeless([this, newDocument]() -> QWidget * {
             newDocument();
             Type(QStringLiteral("1.2345+"));
             Document().Commands().SpecifyTapeDecimalPlaces(4);
             Window->Decimals().ApplyTapeDecimalPlaces(2);
             RunPosted();
             return qvNewDec::ConfirmNewDecimalsForm();
         }),
         confirmPopupSize},
        {"total type question", modeless([this, newDocument]() -> QWidget * {
             newDocument();
             Document().Commands().SpecifyTapeTotalType(QStringLiteral("T3"));
             Type(QStringLiteral("1:02:03+2:00:00+"));
             Click(Form().mniOptionsTotalTypehhmm);
             return qvNewTot::ConfirmNewTotalTypeForm();
         }),
         confirmPopupSize},
        {"Tools: Often Used Function List", modal(click(Form().mniToolsOftenUsedFunctionList)), {582, 407}},
        {"Tools: Convert Fractions - Decimals - Time", modal(click(Window->ToolsMenu().mniFractionsDecimals)), {}},
        {"Options: General Options", modal(click(Form().mniGeneralOptions)), {}},
        {"Options: Label Auxiliary Tape", modal([this] {
             Click(Form().mniOptionsEnableNewAuxiliaryTape);
             Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mniOptionsLabelAuxiliaryTape->menu(),
                                                       QStringLiteral("Aux A")));
         }),
         {358, 128}},
        {"Help: About", modal(click(Form().mniHelpAbout)), {}},
    };
    Settings().AddRecentlySelectedFunction(QStringLiteral("abs"));
    Settings().SetOftenUsedFunctions({QStringLiteral("pi")});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open([&c, &area](QWidget &window) {
            EXPECT_GE(window.width(), TitleBar::LeastWindowWidth(window, window.windowTitle()))
                << window.windowTitle().toStdString();
            EXPECT_GE(window.width(), c.Designed.width());
            EXPECT_GE(window.height(), c.Designed.height());
            EXPECT_LE(window.frameGeometry().width(), area.width());
        });
    }
    EXPECT_EQ(Picker().PickList(), nullptr);
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    EXPECT_FALSE(qvNewDec::IsConfirmNewDecimalsFormOpen());
    EXPECT_FALSE(qvNewTot::IsConfirmNewTotalTypeFormOpen());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
