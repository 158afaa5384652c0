// The keypad of the main window, clicked with the mouse: its keys type into
// the focused tape as the keyboard does, its command keys act after the keys
// clicked before them, and the tape keeps the focus throughout.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "TextsWhole.h"
#include "qvMsgSto.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

class CalcKeypad : private TRegistryInForce, public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    QToolButton &Key(const char *name) const
    {
        auto *key = Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name));
        EXPECT_NE(key, nullptr) << name;
        return *key;
    }
    // A click on each key in turn, with no event processing in between.
    void ClickKeys(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            QTest::mouseClick(&Key(name), Qt::LeftButton);
    }
    void ClickKeysAndDeliver(std::initializer_list<const char *> names)
    {
        ClickKeys(names);
        DeliverTypedKeys();
    }
    // A new document on top, ready for typing on its main tape.
    void NewDocument()
    {
        Click(Form().mniFileNewTape);
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
    }
    QString FocusEntry() const { return Tape().Rows().GetEntryText(Grid().Row()); }
    bool GridHasFocus() const { return QApplication::focusWidget() == &View(); }
};

TEST_F(CalcKeypad, ClickedKeysLeaveWhatTheSameKeysTypedLeave)
{
    for (const char *name : {"btnOne", "btnTwo", "btnAdd", "btnSeven", "btnEquals"}) {
        QTest::mouseClick(&Key(name), Qt::LeftButton);
        DeliverTypedKeys();
        EXPECT_TRUE(GridHasFocus()) << name;
    }
    const QStringList clicked = Lines();
    const long double total = Tape().Typing().GetRunningTotalValue();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());

    NewDocument();
    Type(QStringLiteral("12+7="));
    EXPECT_EQ(clicked, Lines());
    EXPECT_EQ(total, Tape().Typing().GetRunningTotalValue());
    EXPECT_EQ(total, 19.0L);
}

TEST_F(CalcKeypad, FunctionKeysTypeTheirNames)
{
    const struct {
        const char *Key;
        QString Entry;
    } cases[] = {
        {"btnReciprocal", QStringLiteral("Reciprocal")},
        {"btnZscoreFor", QStringLiteral("ZscoreFor")},
        {"btnSin", QStringLiteral("sin")},
        {"btnAsFraction", QStringLiteral("AsFraction")},
        {"btnSqrt", QStringLiteral("sqrt")},
    };
    for (const auto &c : cases) {
        ClickKeysAndDeliver({c.Key});
        EXPECT_EQ(FocusEntry(), c.Entry) << c.Key << ": waits for its argument";
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << c.Key;
        ClickKeysAndDeliver({"btnClearEntry"});
        ASSERT_EQ(FocusEntry(), QString()) << c.Key;
    }
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(CalcKeypad, ADataSetKeyCompletesItsFunctionAtOnce)
{
    Type(QStringLiteral("2+4+6"));
    Press(Qt::Key_Return);
    ClickKeysAndDeliver({"btnStdDev"});
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3),
              QStringList({QStringLiteral("sdev|2.000"), QStringLiteral(">|"), QStringLiteral(" |")}));
    EXPECT_EQ(Grid().Row(), Tape().Rows().LastRow()) << "on the new line after the group";
}

TEST_F(CalcKeypad, CommandKeysActAfterTheKeysClickedBeforeThem)
{
    const struct {
        const char *Name;
        std::initializer_list<const char *> Clicks;
        std::function<void()> Typed;
    } cases[] = {
        {"C E clears what was clicked before it",
         {"btnOne", "btnTwo", "btnClearEntry", "btnSeven"},
         [this] {
             Type(QStringLiteral("12"));
             Click(Form().mniEditClearEntry);
             Type(QStringLiteral("7"));
         }},
        {"Z T totals the entry clicked before it",
         {"btnOne", "btnTwo", "btnAdd", "btnSeven", "btnZeroTotal", "btnFive"},
         [this] {
             Type(QStringLiteral("12+7"));
             Click(Form().mniEditZeroTotal);
             Type(QStringLiteral("5"));
         }},
    };
    for (const auto &c : cases) {
        NewDocument();
        ClickKeysAndDeliver(c.Clicks);
        const QStringList clicked = Lines();
        NewDocument();
        c.Typed();
        EXPECT_EQ(clicked, Lines()) << c.Name;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << c.Name;
    }
}

TEST_F(CalcKeypad, TheAngleUnitKeysSetTheSeriesUnitsAndGiveTheFocusBack)
{
    Enter(QStringLiteral("30"));
    Form().pgeKeypad->setCurrentWidget(Form().tshLogTrig);
    RunPosted();
    const struct {
        QRadioButton *Button;
        QChar Units;
        QString Panel;
    } cases[] = {
        {Form().rbtnKpRadians, u'R', QStringLiteral("Radians")},
        {Form().rbtnKpDegrees, u'D', QStringLiteral("Degrees")},
        {Form().rbtnKpDegrees, u'D', QStringLiteral("Degrees")},
    };
    for (const auto &c : cases) {
        QTest::mouseClick(c.Button, Qt::LeftButton, {}, QPoint(8, c.Button->height() / 2));
        RunPosted();
        EXPECT_EQ(Tape().Focus().GetFocusTrigUnits(), c.Units);
        EXPECT_EQ(Form().pnlRadiansDegrees->text(), c.Panel);
        EXPECT_TRUE(c.Button->isChecked());
        EXPECT_TRUE(GridHasFocus()) << c.Panel.toStdString();
    }
}

TEST_F(CalcKeypad, EveryLowerKeyShowsItsLabelWholeWithinTheKeypad)
{
    ASSERT_TRUE(Form().mniOptionsHideLowerKeypadBtns->isChecked());
    Click(Form().mniOptionsHideLowerKeypadBtns);
    ASSERT_TRUE(Form().pgeKeypad->isVisible());
    QScrollArea &stats = *Form().sbxStatisticsButtons;
    int pages = 0;
    // The keys scroll up and down on the Stats page, so only across must
    // each lie inside the keypad.
    TextsWhole::ForEachPage(*Form().pnlKeypad, [&](const QString &page) {
        SCOPED_TRACE(page.toStdString());
        pages += page.isEmpty() ? 0 : 1;
        TextsWhole::ExpectTextsWhole(*Form().pnlKeypad, Qt::Horizontal);
    });
    EXPECT_EQ(pages, 3) << "Log-Trig, Misc and Stats";
    Form().pgeKeypad->setCurrentWidget(Form().tshStatistics);
    RunPosted();
    EXPECT_FALSE(stats.horizontalScrollBar()->isVisible());
    EXPECT_LE(stats.widget()->width(), stats.viewport()->width());
    EXPECT_TRUE(GridHasFocus());
}

// The decimal key under pinned locales: a window each, made under the
// locale, with the decimal-key mode set.
class CalcKeypadDecimalKey : public WindowFixture {};

TEST_F(CalcKeypadDecimalKey, TypesTheSeparatorOfItsMode)
{
    TLocaleSnapshot blankThousands = TLocaleSnapshot::CommaDecimal();
    blankThousands.ThousandSeparator = u' ';
    TLocaleSnapshot arabic = TLocaleSnapshot::Standard();
    arabic.DecimalSeparator = QChar(0x066B);
    arabic.ThousandSeparator = QChar(0x066C);
    const struct {
        const char *Name;
        TLocaleSnapshot Locale;
        int Mode;
        QString Entry;
    } cases[] = {
        {"the decimal separator", TLocaleSnapshot::Standard(), 0, QStringLiteral("5.")},
        {"a comma decimal separator", TLocaleSnapshot::CommaDecimal(), 0, QStringLiteral("5,")},
        {"the fraction leader", TLocaleSnapshot::Standard(), 1, QStringLiteral("5 ")},
        {"the fraction leader under a blank thousands separator", blankThousands, 1, QStringLiteral("5_")},
        {"the time separator", TLocaleSnapshot::Standard(), 2, QStringLiteral("5:")},
        {"a separator on no key of the layout", arabic, 0, QStringLiteral("5") + QChar(0x066B)},
    };
    for (const auto &c : cases) {
        Window.reset();
        const LocaleInfo::TScopedLocale locale(c.Locale);
        qvGloCon::SetEntryCharacters();
        OpenForTyping();
        Window->Display().SetDecimalKeyMode(c.Mode);
        for (const char *name : {"btnFive", "btnDecimal"})
            QTest::mouseClick(Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
        DeliverTypedKeys();
        EXPECT_EQ(Tape().Rows().GetEntryText(Grid().Row()), c.Entry) << c.Name;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << c.Name;
        for (const auto &document : Files().Documents())
            ExpectRecalculationKeepsTapes(*document, c.Name);
        Window.reset();
    }
}

} // namespace
