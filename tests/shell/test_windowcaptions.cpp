// The small windows whose title bars the window manager draws: each is wide
// enough to show its whole caption, within the screen, and no smaller than
// its designed size.
#include "WindowFixture.h"

#include "CalcFunctionPickList.h"
#include "PICKLIST.h"
#include "TitleBar.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "tMultMsg.h"

#include <QApplication>
#include <QFontMetrics>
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
    struct TCase {
        const char *Name;
        std::function<QWidget *()> Show;
        QSize Designed;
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
    const QSize pickListSize(153, 0); // the width of its buttons
    const TCase cases[] = {
        {"recently selected functions", pickList(RecentlySelected, 0), pickListSize},
        {"often used functions", pickList(OftenUsed, 0), pickListSize},
        {"any type function", pickList(AnyType, 1), pickListSize},
        {"Notify with no message", notify(explained(QString())), TfrmMultipleMsg::DesignedSize},
        {"Notify with a short message", notify(explained(QStringLiteral("Not valid."))),
         TfrmMultipleMsg::DesignedSize},
        {"Notify with gathered messages",
         notify([this] {
             tMultMsg::MultMsgList().Add(QStringLiteral("Line T3."));
             Post(TCalcMessages::UM_ShowMultipleMessages);
         }),
         TfrmMultipleMsg::DesignedSize},
    };
    Settings().AddRecentlySelectedFunction(QStringLiteral("abs"));
    Settings().SetOftenUsedFunctions({QStringLiteral("pi")});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget *window = c.Show();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        EXPECT_GE(window->width(), TitleBar::LeastWindowWidth(*window, window->windowTitle()))
            << window->windowTitle().toStdString();
        EXPECT_GE(window->width(), c.Designed.width());
        EXPECT_GE(window->height(), c.Designed.height());
        EXPECT_LE(window->frameGeometry().width(), area.width());
        window->close();
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Picker().PickList(), nullptr);
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
}

} // namespace
