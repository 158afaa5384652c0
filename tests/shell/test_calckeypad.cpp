// The keypad of the main window, clicked with the mouse: its keys type into
// the focused tape as the keyboard does, its command keys act after the keys
// clicked before them, and the tape keeps the focus throughout.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "QtLocaleScope.h"
#include "TextsWhole.h"
#include "qvMsgSto.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <optional>

namespace {

// Clicks the keypad's buttons, looked up by object name, and compares the tape lines, entry text,
// totals and beep message they leave with typed input or fixed results. Clicks are made first and
// DeliverTypedKeys then brings their keys to the tape, so nothing may be read from the tape before
// that call. Lines() reads the current document, so a test that compares two documents keeps the
// first result before calling NewDocument. TRegistryInForce stands first among the bases, so it is
// constructed before WindowFixture and destroyed after it.
class CalcKeypad : private TRegistryInForce, public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    // The name must be the object name of a tool button inside pnlKeypad, since the result is
    // returned as a reference.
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
    // Makes all the clicks before any of their keys is delivered, so characters and commands are
    // pending together and their order is put to the test.
    void ClickKeysAndDeliver(std::initializer_list<const char *> names)
    {
        ClickKeys(names);
        DeliverTypedKeys();
    }
    // A new document on top, ready for typing on its main tape.
    void NewDocument()
    {
        // The click comes first because it brings the new document to the front; the entry option
        // and the focus are then set on that document.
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
        // Delivering after each click, and not once at the end, lets the focus be checked after
        // every single key.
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
    // The fixed value keeps the comparison from passing when both ways of entry leave the same
    // wrong total: 12 + 7 is 19.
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
        // The name would otherwise stay in the entry and the next key's name would be added to it,
        // so the entry is cleared and the ASSERT stops the test if it is not.
        ClickKeysAndDeliver({"btnClearEntry"});
        ASSERT_EQ(FocusEntry(), QString()) << c.Key;
    }
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(CalcKeypad, ADataSetKeyCompletesItsFunctionAtOnce)
{
    // The mean of 2, 4 and 6 is 4 and the squared deviations add up to 8. Divided by n - 1 = 2
    // that gives 4, whose root is the 2.000 expected below; dividing by n would give 1.633.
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

// Each key that types a function or operator name, clicked on its page
// between the keys typed before and after it, gives an entry the tape
// completes: the tape's last lines.
TEST_F(CalcKeypad, EveryNameKeyGivesAnEntryTheTapeCompletes)
{
    const QString rule = QStringLiteral("=|==========");
    const QString blank = QStringLiteral(" |");
    // Builds the four last lines of an entry that is totalled: the entry, the rule, the total and
    // the new blank line. For btnMod the entry is 17 mod 5 and the total 2.00.
    const auto total = [&](const char *entry, const char *value) {
        return QStringList{QString::fromUtf8(entry), rule, QStringLiteral("T|") + QString::fromUtf8(value), blank};
    };
    // Builds the three last lines of a result that closes a group without a total: the result, the
    // group mark and the new blank line.
    const auto group = [&](const char *result) {
        return QStringList{QString::fromUtf8(result), QStringLiteral(">|"), blank};
    };
    // For 2, 4 and 9 the mean is 5 and the squared deviations add up to 26, so the variance is 26
    // / 2 = 13.000 and the population variance 26 / 3 = 8.667. The expected values that build on
    // the standard deviation match its rounded form: the z-score of 9 is 4 / 3.606 = 1.109262,
    // where the unrounded root would give 1.109400.
    const char *const data = "2+4+9\r";
    // With four values the quartiles fall between entries and are interpolated: Q1 lies 0.75 of
    // the way from 2 to 4, which is 3.50, and Q3 a quarter of the way from 9 to 11, which is 9.50.
    // Their difference is the range of 6.00.
    const char *const quartiles = "2+4+9+11\r";
    // Before is typed, the key is clicked and After is typed, with \r as the Return key. An empty
    // After means that the key must complete the entry by itself, as AbsoluteValue does after -5.
    // AsFraction takes the denominator from After: 2.375 in eighths is 2 3/8.
    const struct {
        const char *Key;
        const char *Before;
        const char *After;
        QStringList Tail;
    } cases[] = {
        // The upper keypad.
        {"btnPi", "", "\r", total(" |+ pi", "3.14")},
        {"btnMod", "17", "5\r", total(" |mod 5", "2.00")},
        {"btndiv", "17", "5\r", total(" |div 5", "3.00")},
        {"btnSqrt", "", "16\r", total(" |+ SquareRoot 16", "4.00")},
        {"btnReciprocal", "", "4\r", total(" |+ Reciprocal 4", "0.25")},
        // Log-Trig.
        {"btnSin", "", "30\r", total(" |+ sin 30", "0.50")},
        {"btnCos", "", "60\r", total(" |+ cos 60", "0.50")},
        {"btnTan", "", "45\r", total(" |+ tan 45", "1.00")},
        {"btnCot", "", "45\r", total(" |+ cot 45", "1.00")},
        {"btnAsin", "", "0.5\r", total(" |+ arcsin 0.5", "30.00")},
        {"btnAcos", "", "0.5\r", total(" |+ arccos 0.5", "60.00")},
        {"btnAtan", "", "1\r", total(" |+ arctan 1", "45.00")},
        {"btnAcot", "", "1\r", total(" |+ arccot 1", "45.00")},
        {"btnSinh", "", "0\r", total(" |+ sinh 0", "0.00")},
        {"btnCosh", "", "0\r", total(" |+ cosh 0", "1.00")},
        {"btnTanh", "", "0\r", total(" |+ tanh 0", "0.00")},
        {"btnCoth", "", "1\r", total(" |+ coth 1", "1.3130352854993313")},
        {"btnAsinh", "", "0\r", total(" |+ arcsinh 0", "0.00")},
        {"btnAcosh", "", "1\r", total(" |+ arccosh 1", "0.00")},
        {"btnAtanh", "", "0\r", total(" |+ arctanh 0", "0.00")},
        {"btnAcoth", "", "2\r", total(" |+ arccoth 2", "0.549306144334054846")},
        {"btnLog", "", "100\r", total(" |+ log 100", "2.00")},
        {"btnLogb", "", " 2 8\r", total(" |+ logb2  8", "3.00")},
        {"btnLn", "", "1\r", total(" |+ ln 1", "0.00")},
        {"btnAlog", "", "2\r", total(" |+ antilog 2", "100.00")},
        {"btnAlogb", "", " 2 3\r", total(" |+ antilogb2  3", "8.00")},
        {"btnExp", "", "0\r", total(" |+ exp 0", "1.00")},
        // Misc.
        {"btnAbsoluteValue", "-5", "", total(" |AbsoluteValue", "5.00")},
        {"btnAsFraction", "2.375\r", "8\r", group(" |2 3/8")},
        {"btnAsRatio", "0.75\r", "", group(" |3 / 4")},
        {"btnCubeRoot", "", "27\r", total(" |+ CubeRoot 27", "3.00")},
        {"btnCubeRoot", "8+", "27\r", total(" |+ CubeRoot 27", "11.00")},
        {"btnCombinations", "", " 5 2\r", total(" |+ Combinations 5  2", "10.00")},
        {"btnCube", "", "3\r", total(" |+ Cube 3", "27.00")},
        {"btnFactorial", "", "4\r", total(" |+ Factorial 4", "24.00")},
        {"btnPermutations", "", " 5 2\r", total(" |+ Permutations 5  2", "20.00")},
        {"btnSquare", "", "3\r", total(" |+ Square 3", "9.00")},
        {"btnHypotenuse", "", " 3 4\r", total(" |+ Hypotenuse 3  4", "5.00")},
        {"btnDivMod", "17\r", "5\r",
         QStringList{QStringLiteral("div|3"), QStringLiteral("mod|2"), QStringLiteral(">|"), blank}},
        // Stats: the data-set keys complete at once.
        {"btnAverage", data, "", group("avg|5.000")},
        {"btnMean", data, "", group("mean|5.000")},
        {"btnMedian", data, "", group("median|4.000")},
        {"btnMidrange", data, "", group("midrange|5.500")},
        {"btnMode", "2+4+4\r", "", group("mode|4.00")},
        {"btnStdDev", data, "", group("sdev|3.606")},
        {"btnPopnStdDev", data, "", group("psdev|2.944")},
        {"btnVariance", data, "", group("var|13.000")},
        {"btnPopnVariance", data, "", group("pvar|8.667")},
        {"btnAverageDev", data, "", group("avgdev|2.667")},
        {"btnRange", data, "", group("range|7.00")},
        {"btnCoefOfVar", data, "", group("coefvar|72.12%")},
        {"btnPopnCoefOfVar", data, "", group("pcoefvar|58.88%")},
        {"btnMin", data, "", group("min|2.00")},
        {"btnMax", data, "", group("max|9.00")},
        {"btnQ1", quartiles, "", group("Q1|3.50")},
        {"btnQ3", quartiles, "", group("Q3|9.50")},
        {"btnInterquartileRange", quartiles, "", group("IQR|6.00")},
        {"btnSkewness", quartiles, "", group("skew|0.000000")},
        {"btnKurtosis", "2+4+9+11+3\r", "", group("kurt|-2.338026")},
        {"btnPearsonSkew", data, "", group("pearskew|0.831947")},
        {"btnCount", data, "", group("count|3")},
        {"btnZscoreFor", data, "9\r", group("zscore|1.109262")},
        {"btnPZscoreFor", data, "9\r", group("pzscore|1.358696")},
        {"btnInverseOfZscore", data, "1\r", group("invzscore|8.61")},
        {"btnInverseOfPZscore", data, "1\r", group("invpzscore|7.94")},
        {"btnTrimMean", quartiles, "25\r", group("tmean|6.500")},
        {"btnValueAtPercentile", data, "50\r", group("valpctl|4.000")},
        {"btnPercentileRankFor", data, "4\r", group("pctile|50.00")},
        {"btnRankFromLowestFor", data, "4\r", group("ranklow|2")},
        {"btnRankFromHighestFor", data, "4\r", group("rankhigh|2")},
        {"btnAreaForZscore", "", "1\r", total(" |+ AreaForZscore 1", "0.841345")},
        {"btnZscoreForArea", "", "0.5\r", total(" |+ ZscoreForArea 0.5", "0.00")},
        {"btnChebyshev", "", "2\r", total(" |+ Chebyshev 2", "0.75")},
    };
    // The lower keys as the user sees them: shown, each on its page.
    Click(Form().mniOptionsHideLowerKeypadBtns);
    // The item hides the lower keys while it is checked, which is how the window starts, so the
    // click above shows them.
    ASSERT_TRUE(Form().pgeKeypad->isVisible());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " after \"" + c.Before + "\"");
        NewDocument();
        Type(QString::fromLatin1(c.Before));
        // Brings forward the page that holds the key. A key of the upper keypad is on none of the
        // three pages, so the page in front then stays.
        for (QWidget *page : {Form().tshLogTrig, Form().tshMisc, Form().tshStatistics})
            if (page->isAncestorOf(&Key(c.Key)))
                Form().pgeKeypad->setCurrentWidget(page);
        RunPosted();
        // Cleared after Before has been typed, so the check below sees only messages raised by the
        // key itself and by After.
        qvMsgSto::SetLastBeepMessage(QString());
        ClickKeysAndDeliver({c.Key});
        Type(QString::fromLatin1(c.After));
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        const QStringList lines = Lines();
        // Compares only as many closing lines as the case lists. The lower bound of 0 makes a tape
        // shorter than that compare as a whole, so the failure text shows all of it.
        EXPECT_EQ(lines.mid(std::max<qsizetype>(lines.size() - c.Tail.size(), 0)).join(u'\n').toStdString(),
                  c.Tail.join(u'\n').toStdString());
        EXPECT_TRUE(GridHasFocus());
    }
}

// The name keys under the locales' separators.
TEST_F(CalcKeypad, NameKeysGiveEntriesUnderEveryLocale)
{
    // The same sum of 8 and the cube root of 27 must read 11.00 under en_US and 11,00 under sv_SE.
    // In the third Swedish case 8,5 plus the cube root of 3,375, which is 1,5, makes 10,00. The
    // de_DE case also expects the typed 1000 to come back grouped as 1.000.
    const struct {
        const char *Locale;
        const char *Before;
        const char *Key;
        const char *After;
        const char *Entry;
        const char *Total;
    } cases[] = {
        {"en_US", "8+", "btnCubeRoot", "27\r", " |+ CubeRoot 27", "T|11.00"},
        {"sv_SE", "", "btnCubeRoot", "27\r", " |+ CubeRoot 27", "T|3,00"},
        {"sv_SE", "8+", "btnCubeRoot", "27\r", " |+ CubeRoot 27", "T|11,00"},
        {"sv_SE", "8,5+", "btnCubeRoot", "3,375\r", " |+ CubeRoot 3,375", "T|10,00"},
        {"de_DE", "", "btnCubeRoot", "1000\r", " |+ CubeRoot 1.000", "T|10,00"},
        {"de_CH", "", "btnCubeRoot", "27\r", " |+ CubeRoot 27", "T|3.00"},
        {"fr_FR", "", "btnAsin", "0,5\r", " |+ arcsin 0,5", "T|30,00"},
        {"fr_FR", "", "btnHypotenuse", " 3 4\r", " |+ Hypotenuse 3  4", "T|5,00"},
    };
    // Held in an optional so that each pass can end one locale and start the next at a chosen
    // point between two windows.
    std::optional<TScopedQtLocale> locale;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Key + " after \"" + c.Before + "\"");
        // The old window goes first, while its own locale is still in force; then the locale is
        // changed and the new window is opened under it. The first pass discards the window made
        // by SetUp in this way.
        Window.reset();
        locale.reset();
        locale.emplace(c.Locale);
        OpenForTyping();
        Type(QString::fromLatin1(c.Before));
        ClickKeysAndDeliver({c.Key});
        Type(QString::fromLatin1(c.After));
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        const QStringList tail{QString::fromUtf8(c.Entry), QStringLiteral("=|=========="),
                               QString::fromUtf8(c.Total), QStringLiteral(" |")};
        const QStringList lines = Lines();
        EXPECT_EQ(lines.mid(std::max<qsizetype>(lines.size() - 4, 0)).join(u'\n').toStdString(),
                  tail.join(u'\n').toStdString());
    }
    // The local locale object ends with this function, before the fixture is torn down, so the
    // last window is destroyed here while its locale still holds.
    Window.reset();
}

TEST_F(CalcKeypad, CommandKeysActAfterTheKeysClickedBeforeThem)
{
    // Typed does with the keyboard and the menu what Clicks does on the keypad. If the clear
    // command overtook the digits clicked before it, the entry would end as 127 instead of 7; if
    // the total did, the 12+7 would not be in it.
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
        // Kept now because the next NewDocument makes Lines() read another tape.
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
    // Degrees is clicked twice: the second click changes no setting, as the button is already
    // checked, but it must still give the focus back to the grid.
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
        // QTest clicks the centre of a widget unless given a point. This one is near the left edge
        // at half height, where a radio button has its indicator, so the click does not depend on
        // how far the label reaches across the button.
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
    // The click below toggles the item, so it shows the lower keys only if they are hidden at the
    // start.
    ASSERT_TRUE(Form().mniOptionsHideLowerKeypadBtns->isChecked());
    Click(Form().mniOptionsHideLowerKeypadBtns);
    ASSERT_TRUE(Form().pgeKeypad->isVisible());
    QScrollArea &stats = *Form().sbxStatisticsButtons;
    int pages = 0;
    // The keys scroll up and down on the Stats page, so only across must
    // each lie inside the keypad.
    TextsWhole::ForEachPage(*Form().pnlKeypad, [&](const QString &page) {
        SCOPED_TRACE(page.toStdString());
        // The callback may be given an empty page name; its texts are checked too, but it does not
        // count towards the three pages.
        pages += page.isEmpty() ? 0 : 1;
        TextsWhole::ExpectTextsWhole(*Form().pnlKeypad, Qt::Horizontal);
    });
    EXPECT_EQ(pages, 3) << "Log-Trig, Misc and Stats";
    Form().pgeKeypad->setCurrentWidget(Form().tshStatistics);
    RunPosted();
    EXPECT_FALSE(stats.horizontalScrollBar()->isVisible());
    // A scroll bar can be switched off while its content is too wide, so the widths are compared
    // as well as the bar's visibility.
    EXPECT_LE(stats.widget()->width(), stats.viewport()->width());
    EXPECT_TRUE(GridHasFocus());
}

// The decimal key under pinned locales: a window each, made under the
// locale, with the decimal-key mode set.
class CalcKeypadDecimalKey : public WindowFixture {};

// Opens a fresh window for each locale and mode, clicks 5 and the decimal key before either is
// delivered, and reads the entry they leave.
TEST_F(CalcKeypadDecimalKey, TypesTheSeparatorOfItsMode)
{
    // Here the blank is already the thousands separator, so in mode 1 the key is expected to type
    // an underscore as the fraction leader, giving "5_" where the standard locale gives "5 ".
    TLocaleSnapshot blankThousands = TLocaleSnapshot::CommaDecimal();
    blankThousands.ThousandSeparator = u' ';
    // U+066B and U+066C are the Arabic decimal and thousands separators. The clicked key must
    // enter the first of them even though no key of the keyboard layout produces it.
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
        // The order matters: the previous window is gone before the locale changes, and the entry
        // characters are set under the new locale before the window that uses them is opened.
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
        // Runs while the case's locale and window are still in place, and covers each open
        // document rather than only the one in front.
        for (const auto &document : Files().Documents())
            ExpectRecalculationKeepsTapes(*document, c.Name);
        // The scoped locale ends with this pass of the loop, so the window made under it is
        // destroyed first.
        Window.reset();
    }
}

} // namespace
