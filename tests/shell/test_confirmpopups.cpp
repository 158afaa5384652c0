// The two confirmation pop-ups: their look, one answer posted per pop-up
// shown, one instance of each, and where they go beside the main window.
#include "qvGloPrc_probes.h"
#include "qvNewDec.h"
#include "qvNewTot.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using TPosted = std::tuple<int, int, int>;

// Fixture that collects what the pop-ups send through their poster instead of passing it to a
// window. Tests open a pop-up with Show(), answer it, then compare Posted as a whole, so both the
// number and the order of answers count.
class ConfirmPopups : public ::testing::Test {
protected:
    ConfirmPopups() : m_workArea(QRect(0, 0, 1280, 1024)) {}
    ~ConfirmPopups() override { FreeClosed(); }

    TfrmConfirmPopup::TPoster Poster()
    {
        // The callback captures this fixture, so no pop-up may post after the fixture is gone.
        // Answers are appended in the order they arrive.
        return [this](int message, int wParam, int lParam) { Posted.emplace_back(message, wParam, lParam); };
    }
    // A pop-up of the kind, shown: decimals with 7 places to send.
    TfrmConfirmPopup *Show(bool decimals)
    {
        TfrmConfirmPopup *popup = nullptr;
        if (decimals) {
            TfrmConfirmNewDecimals *form = qvNewDec::GetConfirmNewDecimalsForm(&Owner, Poster());
            // This 7 should come back as the last value of the Ok answer, {1131, 0, 7}.
            form->SetNewDecimals(7);
            popup = form;
        } else {
            popup = qvNewTot::GetConfirmNewTotalTypeForm(&Owner, Poster());
        }
        popup->SetMessage(QStringLiteral("first\r\nsecond"));
        popup->show();
        return popup;
    }
    // Qt's deleteLater() only queues a DeferredDelete event, and no event loop runs here to
    // deliver it. Until this is called, a closed pop-up still exists as an object.
    static void FreeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before Owner, so the work area is set before that widget is built and outlives it.
    qvGloPrc::TScopedWorkArea m_workArea;
    QWidget Owner;
    std::vector<TPosted> Posted;
};

} // namespace

TEST_F(ConfirmPopups, EachPopupPostsExactlyOneAnswer)
{
    struct TWay {
        const char *Name;
        std::function<void(TfrmConfirmPopup &)> Answer;
        bool Ok;
    } const ways[] = {
        {"Ok", [](TfrmConfirmPopup &p) { QTest::mouseClick(p.btnOk, Qt::LeftButton); }, true},
        {"Enter", [](TfrmConfirmPopup &p) { QTest::keyClick(&p, Qt::Key_Return); }, true},
        {"Cancel", [](TfrmConfirmPopup &p) { QTest::mouseClick(p.btnCancel, Qt::LeftButton); }, false},
        {"Esc", [](TfrmConfirmPopup &p) { QTest::keyClick(&p, Qt::Key_Escape); }, false},
        {"close box", [](TfrmConfirmPopup &p) { p.close(); }, false},
    };
    // The message number tells Ok from Cancel, and only the decimals Ok carries a value; the other
    // answers send zeros.
    const struct {
        bool Decimals;
        TPosted Ok;
        TPosted Cancel;
    } kinds[] = {{true, {1131, 0, 7}, {1130, 0, 0}}, {false, {1138, 0, 0}, {1137, 0, 0}}};
    for (const auto &kind : kinds) {
        for (const TWay &way : ways) {
            SCOPED_TRACE(std::string(kind.Decimals ? "decimals " : "total type ") + way.Name);
            Posted.clear();
            // QPointer turns null when the pop-up is destroyed, which makes both the second close
            // and the freed check possible without touching a dead object.
            QPointer<TfrmConfirmPopup> popup = Show(kind.Decimals);
            way.Answer(*popup);
            // A second close after the answer posts nothing more.
            if (popup)
                popup->close();
            EXPECT_EQ(Posted, std::vector<TPosted>({way.Ok ? kind.Ok : kind.Cancel}));
            FreeClosed();
            EXPECT_TRUE(popup.isNull()) << "freed when closed";
            EXPECT_FALSE(qvNewDec::IsConfirmNewDecimalsFormOpen());
            EXPECT_FALSE(qvNewTot::IsConfirmNewTotalTypeFormOpen());
        }
    }
}

TEST_F(ConfirmPopups, APopupIsModelessOnTopOwnedAndReadyForOk)
{
    for (const bool decimals : {true, false}) {
        SCOPED_TRACE(decimals ? "decimals" : "total type");
        TfrmConfirmPopup *popup = Show(decimals);
        EXPECT_EQ(popup->windowTitle(), QStringLiteral("Tallivorne - Confirm"));
        EXPECT_FALSE(popup->isModal());
        EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(popup->parentWidget(), &Owner);
        // focusWidget() names the child that would get the keys even if the window is not active,
        // so the check does not depend on the platform activating it.
        EXPECT_EQ(popup->focusWidget(), popup->btnOk);
        EXPECT_TRUE(popup->btnOk->isDefault());
        EXPECT_EQ(popup->btnOk->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(popup->btnCancel->text(), QStringLiteral("&Cancel"));
        EXPECT_TRUE(popup->mmoMessage->isReadOnly());
        EXPECT_EQ(popup->mmoMessage->toPlainText(), QStringLiteral("first\nsecond"));
        EXPECT_EQ(popup->Message(), QStringLiteral("first\r\nsecond"));
        popup->close();
        FreeClosed();
    }
}

TEST_F(ConfirmPopups, OneInstanceOfEachUntilItAnswers)
{
    TfrmConfirmPopup *decimals = Show(true);
    TfrmConfirmPopup *totalType = Show(false);
    EXPECT_EQ(Show(true), decimals);
    EXPECT_EQ(Show(false), totalType);
    EXPECT_NE(static_cast<QObject *>(decimals), static_cast<QObject *>(totalType));
    EXPECT_TRUE(qvNewDec::IsConfirmNewDecimalsFormOpen());
    EXPECT_TRUE(qvNewTot::IsConfirmNewTotalTypeFormOpen());
    QTest::mouseClick(decimals->btnOk, Qt::LeftButton);
    // Asked again before the answered one is freed: a new pop-up.
    TfrmConfirmPopup *again = Show(true);
    // The answered pop-up has not been freed yet, so its address cannot be reused and different
    // pointers really mean different objects.
    EXPECT_NE(again, decimals);
    EXPECT_TRUE(qvNewTot::IsConfirmNewTotalTypeFormOpen());
    again->close();
    totalType->close();
    FreeClosed();
    // In order: Ok on the first decimals pop-up, then the closes of the second one and of the
    // total type pop-up, which count as Cancel.
    EXPECT_EQ(Posted, std::vector<TPosted>({{1131, 0, 7}, {1130, 0, 0}, {1137, 0, 0}}));
}

TEST_F(ConfirmPopups, APopupGoesBesideTheWindowInsideTheWorkArea)
{
    const QSize own(212, 173);
    const QRect screen(0, 0, 1280, 1024);
    const QRect second(1280, 40, 1920, 1000);
    struct TCase {
        const char *Name;
        QRect Area;
        // Same order as the arguments of PlaceBesidePosition, with Top last. For the first case, x
        // is 100 + 400 = 500 and y is 200 + 300/2 - 173/2 = 200 + 150 - 86 = 264, each half
        // truncated separately. An exact fit counts as no room: 500 + 568 + 212 = 1280 goes left,
        // to 500 - 212 = 288. With no room on either side, x is 1280 - 212 = 1068.
        int Left, Width, Height, Top;
        QPoint Expected;
    } const cases[] = {
        {"room on the right", screen, 100, 400, 300, 200, {500, 264}},
        {"right edge: on the left", screen, 900, 380, 300, 200, {688, 264}},
        {"just no room on the right", screen, 500, 568, 300, 200, {288, 264}},
        {"no room on either side", screen, 100, 1100, 300, 200, {1068, 264}},
        {"near the bottom", screen, 100, 400, 200, 900, {500, 851}},
        {"near the top", screen, 100, 400, 100, -100, {500, 0}},
        {"odd heights truncate", screen, 100, 400, 301, 200, {500, 264}},
        {"second screen, right edge", second, 2900, 280, 300, 300, {2688, 364}},
        {"second screen, near the top", second, 1400, 300, 100, 0, {1700, 40}},
        {"second screen, near the bottom", second, 1400, 300, 300, 900, {1700, 867}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TfrmConfirmPopup::PlaceBesidePosition(c.Left, c.Width, c.Height, c.Top, own, c.Area), c.Expected);
    }
    // The pop-up itself, on the pinned work area.
    TfrmConfirmPopup *popup = qvNewDec::GetConfirmNewDecimalsForm(&Owner, Poster());
    popup->resize(own);
    // No narrower than its caption needs: left of the window by its own width.
    const int width = popup->width();
    ASSERT_GE(width, own.width());
    // The window ends at 900 + 380 = 1280, the edge of the work area, so the pop-up goes left
    // whatever its real width.
    popup->PlaceBeside(900, 380, 300, 200);
    EXPECT_EQ(popup->pos(), QPoint(900 - width, 264));
    // Centred, the top would be 900 + 100 - 86 = 914 and the bottom 1087, past 1024, so it moves
    // up to 1024 - 173 = 851.
    popup->PlaceBeside(100, 400, 200, 900);
    EXPECT_EQ(popup->pos(), QPoint(500, 851));
    popup->close();
}
