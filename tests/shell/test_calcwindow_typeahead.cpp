// Keys typed ahead of the program in the main window: posted all at once
// before the program has handled any, one a round of the event loop, or
// at a fast typist's 20 ms and 150 ms a key. Each key reaches, in its order,
// what has the keyboard at that point of the sequence: the function pick
// list while it is open, the entry once the chosen function is in it, the
// new line or series once the work a key posted is done.
#include "WindowFixture.h"

#include "CalcFunctionPickList.h"
#include "PICKLIST.h"
#include "TypedAhead.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// A key after another: all posted at once, one a round of the event loop,
// or the milliseconds between two keys.
enum class TPace { AllAtOnce, OneARound, Ms20, Ms150 };

const struct {
    TPace Pace;
    const char *Name;
} Paces[] = {{TPace::AllAtOnce, "all at once"},
             {TPace::OneARound, "one a round of the event loop"},
             {TPace::Ms20, "20 ms a key"},
             {TPace::Ms150, "150 ms a key"}};

using namespace TypedStrokes;

class CalcTypeAhead : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    TApplControlData &Settings() const { return *qxGloObj::ApplControlData(); }
    // A window of its own for each case, typing on its main tape.
    void Reopen(TDataEntryOption option)
    {
        Window.reset();
        OpenForTyping();
        Tape().SetDataEntryOption(option);
    }
    // The keys at the pace, then the event loop until every key and the
    // work it posted are done.
    void TypeAhead(const TStrokes &strokes, TPace pace)
    {
        for (const TStroke &stroke : strokes) {
            stroke(Keys);
            switch (pace) {
            case TPace::AllAtOnce: break;
            case TPace::OneARound: QCoreApplication::processEvents(); break;
            case TPace::Ms20: QTest::qWait(20); break;
            case TPace::Ms150: QTest::qWait(150); break;
            }
        }
        for (int i = 0; i < 20; ++i)
            RunPosted();
        DeliverTypedKeys();
    }

    TTypedAhead Keys;
};

TEST_F(CalcTypeAhead, KeysTypedAroundTheFunctionPickListKeepTheirOrder)
{
    const QStringList squareRootOf81 = {" |+ SquareRoot (81)", "=|==========", "T|9.00", " |"};
    const TStrokes argument = Chars(QStringLiteral("(81)\r"));
    struct Case {
        const char *name;
        QAction *TCalcForm::*clicked; // the item clicked before the keys, or none
        TStrokes keys;
        QStringList recentBefore;
        QStringList recentAfter;
    };
    const Case cases[] = {
        {"Insert > Any Type Function clicked; the name's beginning", &TCalcForm::mniInsertAnyTypeFunction,
         Chars(QStringLiteral("squarer\r")) + argument, {QStringLiteral("Abs")},
         {QStringLiteral("SquareRoot"), QStringLiteral("Abs")}},
        {"Insert > Any Type Function clicked; an alias of the name", &TCalcForm::mniInsertAnyTypeFunction,
         Chars(QStringLiteral("sqrt\r")) + argument, {QStringLiteral("Abs")},
         {QStringLiteral("SquareRoot"), QStringLiteral("Abs")}},
        {"Insert > Any Type Function by its keys", nullptr,
         Alt(Qt::Key_I) + Chars(QStringLiteral("fsqrt\r")) + argument, {QStringLiteral("Abs")},
         {QStringLiteral("SquareRoot"), QStringLiteral("Abs")}},
        {"Edit > Insert > Any Type Function by its keys", nullptr,
         Alt(Qt::Key_E) + Chars(QStringLiteral("ifsqrt\r")) + argument, {QStringLiteral("Abs")},
         {QStringLiteral("SquareRoot"), QStringLiteral("Abs")}},
        {"Insert > Often Used Function by its keys: not a recent one", nullptr,
         Alt(Qt::Key_I) + Chars(QStringLiteral("osq\r")) + argument, {QStringLiteral("Abs")},
         {QStringLiteral("Abs")}},
        {"Insert > Recently Selected Function by its keys", nullptr,
         Alt(Qt::Key_I) + Chars(QStringLiteral("csq\r")) + argument,
         {QStringLiteral("Abs"), QStringLiteral("SquareRoot")},
         {QStringLiteral("SquareRoot"), QStringLiteral("Abs")}},
    };
    for (const Case &c : cases) {
        for (const auto &pace : Paces) {
            SCOPED_TRACE(std::string(c.name) + ", " + pace.Name);
            Reopen(TDataEntryOption::ManualStart);
            Settings().SetOftenUsedFunctions({QStringLiteral("Abs"), QStringLiteral("SquareRoot")});
            Settings().SetMaxRecentlySelectedFunctions(1);
            Settings().AddRecentlySelectedFunction(c.recentBefore.last());
            Settings().SetMaxRecentlySelectedFunctions(10);
            for (qsizetype i = c.recentBefore.size() - 2; i >= 0; --i)
                Settings().AddRecentlySelectedFunction(c.recentBefore.at(i));
            if (c.clicked) {
                emit Form().mnuInsert->aboutToShow();
                Click(Form().*c.clicked);
                ASSERT_NE(Window->FunctionPickList().PickList(), nullptr);
            }
            TypeAhead(c.keys, pace.Pace);
            EXPECT_EQ(Lines(), squareRootOf81);
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
            EXPECT_EQ(Window->FunctionPickList().PickList(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), &View());
            EXPECT_EQ(Settings().RecentlySelectedFunctions(), c.recentAfter);
        }
    }
}

TEST_F(CalcTypeAhead, AFunctionChosenInTheListWindowIsFinishedBeforeTheKeysTypedAfterIt)
{
    // A click on the list gives it the keyboard, as a window manager does.
    // When it closes, the window manager gives the keyboard back a moment
    // later, after the program has run what waits; the keys the user types
    // then follow the finished name.
    enum class TRoad { OkClicked, NameDoubleClicked, EnterInTheList };
    const struct {
        TRoad Road;
        const char *Name;
    } roads[] = {{TRoad::OkClicked, "the Ok button clicked"},
                 {TRoad::NameDoubleClicked, "the name double-clicked"},
                 {TRoad::EnterInTheList, "the name clicked, then Enter"}};
    const struct {
        QAction *TCalcForm::*Item;
        const char *Name;
    } lists[] = {{&TCalcForm::mniInsertAnyTypeFunction, "any type"},
                 {&TCalcForm::mniInsertOftenUsedFunction, "often used"},
                 {&TCalcForm::mniInsertRecentlySelectedFunction, "recently selected"}};
    const QStringList squareRootOf81 = {" |+ SquareRoot (81)", "=|==========", "T|9.00", " |"};
    for (const auto &road : roads) {
        for (const auto &list : lists) {
            for (const auto &pace : Paces) {
                SCOPED_TRACE(std::string(road.Name) + ", " + list.Name + ", " + pace.Name);
                Reopen(TDataEntryOption::ManualStart);
                Settings().SetOftenUsedFunctions({QStringLiteral("Abs"), QStringLiteral("SquareRoot")});
                Settings().AddRecentlySelectedFunction(QStringLiteral("SquareRoot"));
                emit Form().mnuInsert->aboutToShow();
                Click(Form().*list.Item);
                TfrmPickList *picker = Window->FunctionPickList().PickList();
                ASSERT_NE(picker, nullptr);
                Type(QStringLiteral("sq"));
                picker->activateWindow();
                for (int i = 0; i < 50 && QApplication::activeWindow() != picker; ++i)
                    RunPosted();
                ASSERT_EQ(QApplication::activeWindow(), picker);
                QListWidget &names = *picker->lstItemList;
                const QList<QListWidgetItem *> found = names.findItems(QStringLiteral("SquareRoot"), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                names.scrollToItem(found.first());
                const QPoint onName = names.visualItemRect(found.first()).center();
                switch (road.Road) {
                case TRoad::OkClicked:
                    names.setCurrentItem(found.first());
                    QTest::mouseClick(picker->btnOk, Qt::LeftButton);
                    break;
                case TRoad::NameDoubleClicked:
                    QTest::mouseClick(names.viewport(), Qt::LeftButton, {}, onName);
                    QTest::mouseDClick(names.viewport(), Qt::LeftButton, {}, onName);
                    break;
                case TRoad::EnterInTheList:
                    QTest::mouseClick(names.viewport(), Qt::LeftButton, {}, onName);
                    QTest::keyClick(&names, Qt::Key_Return);
                    break;
                }
                RunPosted();
                TypeAhead(Chars(QStringLiteral("(81)\r")), pace.Pace);
                EXPECT_EQ(Lines(), squareRootOf81);
                EXPECT_EQ(Window->FunctionPickList().PickList(), nullptr);
                EXPECT_EQ(QApplication::activeWindow(), Window.get());
                EXPECT_EQ(QApplication::focusWidget(), &View());
            }
        }
    }
}

TEST_F(CalcTypeAhead, KeysTypedAheadOfTheWorkAKeyPostedFollowIt)
{
    // Series that end and begin, embedded series a key starts and the keys
    // they carry, zero totals: the same lines however fast the keys come.
    struct Case {
        const char *name;
        TDataEntryOption option;
        QString keys;
        QStringList lines;
    };
    const Case cases[] = {
        {"a total, a zero total and a new series", TDataEntryOption::ManualStart,
         QStringLiteral("12+3\r\r45*2\r"),
         {" |+12.00", " |+3.00", "=|==========", "T|15.00", "Z|0.00", " |+45.00", " |X2.00", "=|==========",
          "T|90.00", " |"}},
        {"a repeated operator starts an embedded series", TDataEntryOption::ManualStart,
         QStringLiteral("5+3++4\r7\r"),
         {" |+5.00", " |+3.00", "(|", " |+4.00", "=|==========", "T|4.00", ")|", " |+4.00", " |+7.00",
          "=|==========", "T|19.00", " |"}},
        {"AutoEmbed: each number starts an embedded series that takes the keys after it",
         TDataEntryOption::AutoEmbed, QStringLiteral("5+3\r7+1\r\r2\r"),
         {"(|", " |+5.00", " |+3.00", "=|==========", "T|8.00", ")|", " |+8.00", "(|", " |+7.00", " |+1.00",
          "=|==========", "T|8.00", ")|", " |+8.00", "=|==========", "S|16.00", "(|", " |+2.00", "=|==========",
          "T|2.00", ")|", " |+2.00", " |"}},
        {"adding machine: a product after a total", TDataEntryOption::AddingMachine,
         QStringLiteral("5+3\r*2\r+1\r"),
         {" |+5.00", " |+3.00", "=|==========", "S|8.00", "(|", " |+8.00", " |X2.00", "=|==========", "T|16.00",
          ")|", " |+16.00", " |+1.00", "=|==========", "T|25.00", " |"}},
        // The decimals rise with an entry: the option is on by default.
        {"adding machine: a total inside an embedded series, then an entry that raises the decimals",
         TDataEntryOption::AddingMachine, QStringLiteral("2/9+.125+\r\r"),
         {"(|", " |+2.000", " |\u00F79.000", "=|==========", "S|0.222", " |+0.125", "=|==========", "T|0.347",
          ")|", " |+0.35", "=|==========", "T|0.35", " |"}},
        {"AutoStart: a number after a total", TDataEntryOption::AutoStart, QStringLiteral("5+3\r7+1\r"),
         {" |+5.00", " |+3.00", "=|==========", "T|8.00", "Z|0.00", " |+7.00", " |+1.00", "=|==========",
          "T|8.00", " |"}},
    };
    for (const Case &c : cases) {
        for (const auto &pace : Paces) {
            SCOPED_TRACE(std::string(c.name) + ", " + pace.Name);
            Reopen(c.option);
            TypeAhead(Chars(c.keys), pace.Pace);
            EXPECT_EQ(Lines(), c.lines);
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        }
    }
}

TEST_F(CalcTypeAhead, ATypedShortcutActsInItsTurn)
{
    // Ctrl+I inserts a line above the focus line as the keys before it left
    // it: the embedded series is done, and 6 goes on the new line.
    for (const auto &pace : Paces) {
        SCOPED_TRACE(pace.Name);
        Reopen(TDataEntryOption::ManualStart);
        const TStrokes keys =
            Chars(QStringLiteral("5+3++4\r")) + Held(Qt::ControlModifier, Qt::Key_I) + Chars(QStringLiteral("6\r"));
        TypeAhead(keys, pace.Pace);
        EXPECT_EQ(Lines(), (QStringList{" |+5.00", " |+3.00", "(|", " |+4.00", "=|==========", "T|4.00", ")|",
                                        " |+4.00", " |+6.00", " |"}));
    }
}

TEST_F(CalcTypeAhead, AKeypadKeyClickedAfterTypedKeysFollowsThem)
{
    // The keys wait behind a window message; the click comes after them.
    Window->Messages().PostMessage(TCalcMessages::UM_CheckHeight);
    QTest::keyClicks(&View(), QStringLiteral("12"));
    QTest::mouseClick(Form().pnlKeypad->findChild<QToolButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    QTest::keyClick(&View(), '3');
    DeliverTypedKeys();
    EXPECT_EQ(Lines(), (QStringList{" |+12.00", " |+3"}));
}

} // namespace
