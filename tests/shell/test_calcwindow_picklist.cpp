// The main window's function pick list: where it stands, the names it
// offers, what a choice inserts and what closes it without a choice.
#include "WindowFixture.h"

#include "CalcFunctionPickList.h"
#include "CalcGeometry.h"
#include "MessageBoxRecorder.h"
#include "PICKLIST.h"
#include "QtLocaleScope.h"
#include "qvAplCtl.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "StMediator.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <optional>

namespace {

using Calculat::TPickListPlace;

// --- Placement ------------------------------------------------------------------------------------

TEST(PickListPlace, StandsBesideTheCellInsideTheWorkArea)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect window(100, 50, 400, 600); // left, top, width, height of the main window's frame
    const QSize list(160, 200);
    // The cell is given by its edges, left, top, right and bottom, while the QRect members take
    // left, top, width and height. So {120, 300, 220, 317} is a cell 100 wide and 17 high.
    struct Case {
        const char *name;
        TEdgeRect cell;
        bool tall;
        QRect window;
        QRect area;
        TPickListPlace place;
    };
    // The first case worked out: left is 220 + 30 = 250, and top is 300 plus half of 17, cut to 8,
    // less half the list's height, 100, which gives 208. Near the top, 60 + 8 - 100 = -32 becomes
    // 1; near the bottom, 908 + 200 passes 1024, so the top becomes 1024 - 200 = 824. At the right
    // edge, 1230 + 160 passes 1280, so the list goes to 900 - 160 - 1 = 739. A window of 200, no
    // higher than the list, leaves even a tall list centred on the cell.
    const Case cases[] = {
        {"centred on the cell, right of it by the offset", {120, 300, 220, 317}, false, window, screen,
         {220 + 30, 300 + 8 - 100, 200}},
        {"an odd cell height: its half toward zero", {120, 300, 220, 315}, false, window, screen,
         {250, 300 + 7 - 100, 200}},
        {"near the top: one pixel below the area", {120, 60, 220, 77}, false, window, screen, {250, 1, 200}},
        {"exactly at the top stays", {120, 100, 220, 200}, false, window, screen, {250, 50, 200}},
        {"near the bottom: its bottom on the area's", {120, 1000, 220, 1017}, false, window, screen, {250, 824, 200}},
        {"near the right edge: left of the main window", {1100, 300, 1200, 317}, false, QRect(900, 50, 360, 600),
         screen, {900 - 160 - 1, 208, 200}},
        {"left of a window at the left edge: one pixel inside", {1100, 300, 1200, 317}, false,
         QRect(60, 50, 1200, 600), screen, {1, 208, 200}},
        {"tall: the main window's top and height", {120, 300, 220, 317}, true, window, screen, {250, 50, 600}},
        {"tall but the window is lower: by the cell", {120, 300, 220, 317}, true, QRect(100, 50, 400, 200), screen,
         {250, 208, 200}},
        {"on a second screen the area's own edges count", {1400, 30, 1500, 47}, false, QRect(1300, 20, 400, 600),
         QRect(1280, 20, 1024, 768), {1530, 21, 200}},
    };
    for (const Case &c : cases) {
        // The 30 is the distance from the cell's right edge to the list.
        const TPickListPlace place = Calculat::PickListPlace(c.cell, 30, list, c.tall, c.window, c.area);
        EXPECT_EQ(place.Left, c.place.Left) << c.name;
        EXPECT_EQ(place.Top, c.place.Top) << c.name;
        EXPECT_EQ(place.Height, c.place.Height) << c.name;
    }
}

// --- The list in the main window ------------------------------------------------------------------

constexpr quint32 AnyType = 0;
// The group passed to ShowFunctionPickList decides which names are offered. This one gives a
// shorter list than AnyType, without SquareRoot for instance.
constexpr quint32 RoundTruncate = 16;

// The helpers ask the window anew on each call, so they follow a list that closes and opens again,
// and a window replaced in the middle of a test. Between Window.reset() and the next OpenForTyping
// they must not be called.
class CalcFunctionPickList : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    TCalcFunctionPickList &Picker() const { return Window->FunctionPickList(); }
    // This is null while no list is open, so tests assert it before they use Items or Selected.
    TfrmPickList *List() const { return Picker().PickList(); }
    TApplControlData &Settings() const { return *qxGloObj::ApplControlData(); }
    void Show(quint32 group, int tallList)
    {
        Picker().ShowFunctionPickList(group, tallList);
        RunPosted();
    }
    QString Selected() const
    {
        // An index below 0 means that nothing is selected. It is returned as an empty string,
        // which is how the tables below write "no selection".
        const int index = List()->ItemIndex();
        return index < 0 ? QString() : List()->lstItemList->item(index)->text();
    }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < List()->lstItemList->count(); ++i)
            items << List()->lstItemList->item(i)->text();
        return items;
    }
    // The focused entry cell on the screen.
    QRect FocusedCell() const
    {
        // The cell is in the viewport's coordinates and is moved to the screen's, so that it can
        // be compared with frame geometries. QRect::right() is the last pixel inside, left + width
        // - 1, which is why callers add 1 to get the edge.
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Grid().Row());
        return QRect(View().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    // The list stands this far right of the entry cell: past the symbols column and 8 pixels more.
    int Offset() const { return Grid().ColWidths(Tape().Layout().SymbolsColumn()) + 8; }
    // The list is gone and the tape types on as without it.
    void ExpectClosed(const char *when) const
    {
        // The open list is known in four places, and all of them must forget it together. A
        // pointer left in the typing part, for one, would keep sending the tape's keys to a list
        // that is gone.
        EXPECT_EQ(List(), nullptr) << when;
        EXPECT_FALSE(Settings().PickListShowing()) << when;
        EXPECT_FALSE(qvGloPrc::IsFunctionPickListOpen()) << when;
        EXPECT_EQ(Tape().Typing().PickList(), nullptr) << when;
    }
};

TEST_F(CalcFunctionPickList, TheAnyTypeListOpensBesideTheCellAndTheGridKeepsTheKeyboard)
{
    Show(AnyType, 1);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->windowTitle(), QStringLiteral("Choose Function"));
    EXPECT_TRUE(List()->isVisible());
    // The list is shown without taking the focus. Keys still arrive at the view, and the tape
    // forwards them to the list.
    EXPECT_EQ(QApplication::focusWidget(), &View());
    EXPECT_TRUE(Settings().PickListShowing());
    EXPECT_TRUE(qvGloPrc::IsFunctionPickListOpen());
    EXPECT_EQ(Tape().Typing().PickList(), List());
    // Just right of the symbols cell; a tall list takes the window's height.
    EXPECT_EQ(List()->frameGeometry().left(), FocusedCell().right() + 1 + Offset());
    EXPECT_EQ(List()->frameGeometry().top(), Window->frameGeometry().top());
    EXPECT_EQ(List()->frameGeometry().height(), Window->frameGeometry().height());
    // Every function is offered.
    QStringList all;
    Tape().FunctionList()->ListNamesByCategory(0, all);
    EXPECT_EQ(Items(), PICKLIST::SortedNames(all));
}

TEST_F(CalcFunctionPickList, TheInsertMenusAnyTypeItemsOpenTheList)
{
    for (QAction *item : {Form().mniInsertAnyTypeFunction, Form().mniEditInsertAnyTypeFunction}) {
        // The opening rules run as the menu opens.
        emit Form().mnuInsert->aboutToShow();
        Click(item);
        ASSERT_NE(List(), nullptr) << item->objectName().toStdString();
        EXPECT_EQ(List()->windowTitle(), QStringLiteral("Choose Function"));
        EXPECT_EQ(QApplication::focusWidget(), &View());
        // The list is closed before the next item is tried, so that the assertion above proves
        // that this very item opened it.
        Picker().CloseFunctionPickList();
        RunPosted();
    }
}

TEST_F(CalcFunctionPickList, TypedLettersSelectDownMovesAndEnterInsertsTheName)
{
    // An older entry is needed to show the order: the function picked below must be put in front
    // of it.
    Settings().AddRecentlySelectedFunction(QStringLiteral("sqrt"));
    Show(AnyType, 1);
    ASSERT_NE(List(), nullptr);
    Type(QStringLiteral("sq"));
    // The typed letters select the first name in sorted order that begins with them, and Down then
    // moves one name further.
    EXPECT_EQ(Selected(), QStringLiteral("SqCentimetersToSqFeet"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Selected(), QStringLiteral("SqCentimetersToSqInches"));
    EXPECT_EQ(QApplication::focusWidget(), &View());
    Press(Qt::Key_Return);
    ExpectClosed("after Enter");
    const QStringList picked = Lines();
    EXPECT_EQ(Settings().RecentlySelectedFunctions(),
              QStringList({QStringLiteral("SqCentimetersToSqInches"), QStringLiteral("sqrt")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());

    // The same entry as the name typed by hand.
    Press(Qt::Key_Escape);
    for (int i = 0; i < 10; ++i)
        Press(Qt::Key_Backspace);
    // The entry must really have changed by now, or the comparison after typing the name by hand
    // would hold without any typing.
    ASSERT_NE(Lines(), picked);
    Type(QStringLiteral("SqCentimetersToSqInches"));
    EXPECT_EQ(Lines(), picked);
}

// What was typed before the list opened, a name in full (an alias or the
// name itself) or the beginning of one, behind an operator or alone, gives
// way to the chosen name; the entry then takes its argument and completes.
TEST_F(CalcFunctionPickList, TheChosenNameReplacesANameTypedInFullAsItReplacesThePartOfOne)
{
    using F = TCalcForm;
    // These are pointers to members and not to actions, because every case below builds a new
    // window. They are applied to the form of that window at the moment of the click.
    QAction *F::*const misc = &F::mniInsertMiscellaneousFunction;
    QAction *F::*const any = &F::mniInsertAnyTypeFunction;
    QAction *F::*const round = &F::mniInsertRoundTruncateFunction;
    // The argument 3 makes the totals easy to follow: 3! is 6, so "4+fact" gives 10, "4-fact"
    // gives -2 and "4Xfact" gives 24. The square root of 3 is 1.732..., which added to 4 gives
    // 5.732... The German cases expect the same sums with a decimal comma, 4,5 + 6 = 10,50.
    const struct {
        const char *Locale;
        const char *Typed;
        QAction *F::*Item;
        const char *Chosen; // selected as the list opens
        bool OkButton;      // else Enter
        const char *Entry;  // the focus entry after the choice
        const char *Total;  // after "3" and Enter
    } cases[] = {
        {"en_US", "4+fact", misc, "Factorial", true, "+ Factorial", "T|10.00"},
        {"en_US", "4+fact", misc, "Factorial", false, "+ Factorial", "T|10.00"},
        {"en_US", "4+Factorial", misc, "Factorial", false, "+ Factorial", "T|10.00"},
        {"en_US", "4+facto", misc, "Factorial", false, "+ Factorial", "T|10.00"},
        {"en_US", "4-fact", misc, "Factorial", true, "- Factorial", "T|-2.00"},
        {"en_US", "4Xfact", misc, "Factorial", true, "X Factorial", "T|24.00"},
        {"en_US", "fact", misc, "Factorial", true, "Factorial", "T|6.00"},
        {"en_US", "4+sqrt", any, "SquareRoot", true, "+ SquareRoot", "T|5.73205080756887729"},
        {"en_US", "4+SquareRoot", any, "SquareRoot", false, "+ SquareRoot", "T|5.73205080756887729"},
        {"en_US", "sqrt", any, "SquareRoot", false, "SquareRoot", "T|1.73205080756887729"},
        {"en_US", "4.5+roundt", round, "RoundTo", true, "+ RoundTo", "T|4.50"},
        {"en_US", "4.5+rt", round, "RoundTo", true, "+ RoundTo", "T|4.50"},
        {"de_DE", "4,5+fact", misc, "Factorial", true, "+ Factorial", "T|10,50"},
        {"de_DE", "4,5+sqrt", any, "SquareRoot", false, "+ SquareRoot", "T|6,23205080756887729"},
        {"de_DE", "4,5+roundt", round, "RoundTo", false, "+ RoundTo", "T|4,50"},
    };
    // The optional lets one locale end before the next begins, although the variable outlives the
    // loop's rounds.
    std::optional<TScopedQtLocale> locale;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Typed + (c.OkButton ? " Ok" : " Enter"));
        // The order matters: the old window goes while its own locale still holds, then that
        // locale ends, and the new window is opened only when the case's locale is in place.
        Window.reset();
        locale.reset();
        locale.emplace(c.Locale);
        OpenForTyping();
        Type(QString::fromLatin1(c.Typed));
        emit Form().mnuInsert->aboutToShow();
        Click(Form().*c.Item);
        ASSERT_NE(List(), nullptr);
        // Nothing has been typed into the list yet, so this selection comes from the text already
        // standing in the entry.
        EXPECT_EQ(Selected().toStdString(), c.Chosen);
        if (c.OkButton)
            QTest::mouseClick(List()->btnOk, Qt::LeftButton);
        else
            Press(Qt::Key_Return);
        // Keys still queued by the choice are delivered first, so that the entry read below is
        // complete.
        DeliverTypedKeys();
        ExpectClosed(c.Typed);
        EXPECT_EQ(Tape().Rows().GetEntryText(Grid().Row()).toStdString(), c.Entry);
        EXPECT_EQ(QApplication::focusWidget(), &View());
        // A message left from the earlier steps is cleared, so that the check after Enter speaks
        // only of the argument.
        qvMsgSto::SetLastBeepMessage(QString());
        Enter(QStringLiteral("3"));
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        const QStringList lines = Lines();
        ASSERT_GE(lines.size(), 2);
        // The last line is the new empty entry, so the total is the one before it.
        EXPECT_EQ(lines.at(lines.size() - 2).toStdString(), c.Total);
    }
    // The locale is a local variable and would end before the fixture's window does. Destroying
    // the window here keeps it from outliving the locale it was opened under.
    Window.reset();
}

// As the list opens and as each character is typed while it is open, it
// selects the first name that begins with the typed name, or the function
// an alias names when the list holds it; Enter then inserts the selection.
TEST_F(CalcFunctionPickList, TypedTextSelectsTheAliasedFunctionOnlyWhenTheListHoldsIt)
{
    using F = TCalcForm;
    QAction *F::*const misc = &F::mniInsertMiscellaneousFunction;
    QAction *F::*const limit = &F::mniInsertLimitFunction;
    QAction *F::*const any = &F::mniInsertAnyTypeFunction;
    QAction *F::*const dataSet = &F::mniInsertStatisticsDataSetFunction;
    QAction *F::*const round = &F::mniInsertRoundTruncateFunction;
    // The data set functions need a finished series to work on. For 3, 4, 8 and 10 the mean is
    // 6.25 and the squared deviations add up to 32.75; divided by 3 and rooted this gives the
    // 3.304 expected below.
    const char *const data = "3+4+8+10\r";
    const struct {
        const char *Locale;
        const char *Before;
        QAction *F::*Item;
        const char *Typed;    // while the list is open
        // This holds one item more than Typed has characters. With "cr" it is nothing at first,
        // Combinations after "c", and CubeRoot after "cr", which is an alias since no offered name
        // begins so. An alias the list holds also wins over a name's beginning: in the full list
        // "st" selects StdDeviation, but "std" selects SecondsToDegrees.
        QStringList Selected; // as the list opens, then after each typed character
        // A carriage return alone lets the function work on the value before it, so -5 becomes
        // 5.00 and 2.7 becomes 2.00. "27\r" gives CubeRoot its argument and yields 3.00.
        const char *After;    // typed after Enter
        const char *Line;     // a line of the tape then
    } cases[] = {
        // "ab" names AmountBelow, "std" SecondsToDegrees: neither list holds it.
        {"en_US", "-5+", misc, "abs", {"", "AbsoluteValue", "AbsoluteValue", "AbsoluteValue"}, "\r", "T|5.00"},
        {"en_US", "-5+", misc, "ab", {"", "AbsoluteValue", "AbsoluteValue"}, "\r", "T|5.00"},
        {"en_US", "-5+ab", misc, "", {"AbsoluteValue"}, "\r", "T|5.00"},
        {"en_US", data, dataSet, "stdd", {"", "Skewness", "StdDeviation", "StdDeviation", "StdDeviation"}, "",
         "sdev|3.304"},
        {"en_US", data, dataSet, "std", {"", "Skewness", "StdDeviation", "StdDeviation"}, "", "sdev|3.304"},
        {"en_US", "3+4+8+10\rstd", dataSet, "", {"StdDeviation"}, "", "sdev|3.304"},
        {"fr_FR", "-5+", misc, "ab", {"", "AbsoluteValue", "AbsoluteValue"}, "\r", "T|5,00"},
        {"fr_FR", data, dataSet, "std", {"", "Skewness", "StdDeviation", "StdDeviation"}, "", "sdev|3,304"},
        // The list holds the function the alias names.
        {"en_US", "", misc, "cr", {"", "Combinations", "CubeRoot"}, "27\r", "T|3.00"},
        {"en_US", "", limit, "ab", {"", "AmountAbove", "AmountBelow"}, "", " |AmountBelow"},
        {"en_US", "-5+ab", limit, "", {"AmountBelow"}, "", " |+ AmountBelow"},
        {"en_US", "", any, "ab", {"", "AbsoluteValue", "AmountBelow"}, "", " |AmountBelow"},
        {"en_US", "", any, "std", {"", "sec", "StdDeviation", "SecondsToDegrees"}, "", " |SecondsToDegrees"},
        {"en_US", data, dataSet, "sdev", {"", "Skewness", "StdDeviation", "", "StdDeviation"}, "", "sdev|3.304"},
        {"en_US", "2.7", round, "int", {"", "", "", "Truncate"}, "\r", "T|2.00"},
        {"fr_FR", "2,7", round, "int", {"", "", "", "Truncate"}, "\r", "T|2,00"},
    };
    std::optional<TScopedQtLocale> locale;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Before + " " + c.Typed);
        // The window is again replaced around the change of locale, in the same order as in the
        // test above.
        Window.reset();
        locale.reset();
        locale.emplace(c.Locale);
        OpenForTyping();
        Type(QString::fromLatin1(c.Before));
        emit Form().mnuInsert->aboutToShow();
        Click(Form().*c.Item);
        ASSERT_NE(List(), nullptr);
        for (qsizetype i = 0; i < c.Selected.size(); ++i) {
            // Round 0 checks the selection as the list opens. Each later round i types character i
            // - 1 first, so Typed is not read when it is empty.
            if (i > 0)
                Type(QString(QLatin1Char(c.Typed[i - 1])));
            EXPECT_EQ(Selected(), c.Selected.at(i)) << "typed " << std::string(c.Typed, i);
        }
        Press(Qt::Key_Return);
        DeliverTypedKeys();
        ExpectClosed(c.Typed);
        Type(QString::fromLatin1(c.After));
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        // The expected line may stand anywhere on the tape, since the number of lines around it
        // differs from case to case.
        EXPECT_TRUE(Lines().contains(QString::fromUtf8(c.Line))) << Lines().join(u'\n').toStdString();
    }
    Window.reset();
}

TEST_F(CalcFunctionPickList, APickedFunctionIsRecentlySelectedAlsoAfterARestart)
{
    // The items are enabled or disabled as their menu opens, so both menus announce that before
    // the states are read.
    const auto recentItemsEnabled = [this] {
        emit Form().mnuInsert->aboutToShow();
        emit Form().mnuEdit->aboutToShow();
        return std::pair(Form().mniInsertRecentlySelectedFunction->isEnabled(),
                         Form().mniEditInsertRecentlySelectedFunction->isEnabled());
    };
    EXPECT_EQ(recentItemsEnabled(), std::pair(false, false)) << "none yet";

    // Its alias typed into the list picks the function; the argument
    // follows the name.
    Click(Form().mniInsertAnyTypeFunction);
    Type(QStringLiteral("sqrt"));
    // No letters of the name after "sq" match here: the full alias leads to SquareRoot, though
    // other names also begin with "sq".
    EXPECT_EQ(Selected(), QStringLiteral("SquareRoot"));
    Press(Qt::Key_Return);
    DeliverTypedKeys();
    ExpectClosed("after Enter");
    Enter(QStringLiteral("(81)"));
    EXPECT_EQ(Lines(), (QStringList{" |+ SquareRoot (81)", "=|==========", "T|9.00", " |"}));
    // The function is remembered by the name chosen from the list and not by the alias that was
    // typed.
    EXPECT_EQ(Settings().RecentlySelectedFunctions(), QStringList{QStringLiteral("SquareRoot")});
    EXPECT_EQ(recentItemsEnabled(), std::pair(true, true));

    // Kept in the settings file and read back by the next run.
    TMessageBoxRecorder boxes;
    // The answer must be waiting before the window closes, because the question about the changed
    // tape comes up during the close.
    boxes.Answers.push_back(TMsgResult::No); // the changed tape is not saved
    CloseAndDestroy();
    // The file is read once the window is gone, when the settings have been written.
    const QByteArray ini = User.IniBytes();
    EXPECT_TRUE(ini.contains("[Recently Selected Functions]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("RSFun1=SquareRoot")) << ini.toStdString();
    // A new window on the same user folders plays the next run, so the name can only have come
    // from the settings file.
    OpenForTyping();
    EXPECT_EQ(Settings().RecentlySelectedFunctions(), QStringList{QStringLiteral("SquareRoot")});
    EXPECT_EQ(recentItemsEnabled(), std::pair(true, true));
    Click(Form().mniInsertRecentlySelectedFunction);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Items(), QStringList{QStringLiteral("SquareRoot")});
}

TEST_F(CalcFunctionPickList, EscInsertsNothingAndKeepsTheRecentlySelectedFunctions)
{
    Settings().AddRecentlySelectedFunction(QStringLiteral("sqrt"));
    Type(QStringLiteral("12"));
    const QStringList before = Lines();
    Show(AnyType, 1);
    // Something must be selected, so that Esc has a choice to discard.
    Press(Qt::Key_Down);
    ASSERT_FALSE(Selected().isEmpty());
    Press(Qt::Key_Escape);
    ExpectClosed("after Esc");
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Settings().RecentlySelectedFunctions(), QStringList({QStringLiteral("sqrt")}));
}

TEST_F(CalcFunctionPickList, TheSettingsListsOfferOnlyKnownNamesAndOnlyTheRecentListGrows)
{
    // The offered names are the known ones of the list in sorted order; recentAfter is the whole
    // setting after the pick, including names that are not offered.
    struct Case {
        const char *name;
        quint32 group;
        QStringList oftenUsed;
        QStringList recent;
        QStringList offered;
        QStringList recentAfter;
    };
    // In the second case "gone" isn't offered, yet it stays in the setting: picking "abs" from
    // sqrt, gone, abs moves it to the front and leaves abs, sqrt, gone.
    const Case cases[] = {
        {"often used: not added to the recent ones", TCalcFunctionPickList::OftenUsedGroup,
         {QStringLiteral("sqrt"), QStringLiteral("nosuchfunction"), QStringLiteral("abs")},
         {QStringLiteral("int")},
         {QStringLiteral("abs"), QStringLiteral("sqrt")},
         {QStringLiteral("int")}},
        {"recently selected: the pick goes first", TCalcFunctionPickList::RecentlySelectedGroup,
         {QStringLiteral("abs")},
         {QStringLiteral("sqrt"), QStringLiteral("gone"), QStringLiteral("abs")},
         {QStringLiteral("abs"), QStringLiteral("sqrt")},
         {QStringLiteral("abs"), QStringLiteral("sqrt"), QStringLiteral("gone")}},
    };
    for (const Case &c : cases) {
        Settings().SetOftenUsedFunctions(c.oftenUsed);
        // With room for a single name, adding the last one pushes out everything the former case
        // left. The limit is then raised and the others are added from back to front, because each
        // new name goes first: abs, then gone before it, then sqrt before both.
        Settings().SetMaxRecentlySelectedFunctions(1);
        Settings().AddRecentlySelectedFunction(c.recent.last());
        Settings().SetMaxRecentlySelectedFunctions(10);
        for (qsizetype i = c.recent.size() - 2; i >= 0; --i)
            Settings().AddRecentlySelectedFunction(c.recent.at(i));
        ASSERT_EQ(Settings().RecentlySelectedFunctions(), c.recent) << c.name;
        Show(c.group, 0);
        ASSERT_NE(List(), nullptr) << c.name;
        EXPECT_EQ(Items(), c.offered) << c.name;
        Press(Qt::Key_Down); // the first item
        // Both cases offer "abs" first, so the same keys pick it from either list.
        ASSERT_EQ(Selected(), QStringLiteral("abs")) << c.name;
        Press(Qt::Key_Return);
        ExpectClosed(c.name);
        // Only the presence of the name is checked, in whatever case the tape writes it.
        EXPECT_TRUE(Tape().Rows().GetEntryText(Grid().Row()).contains(QStringLiteral("abs"), Qt::CaseInsensitive))
            << c.name;
        EXPECT_EQ(Settings().RecentlySelectedFunctions(), c.recentAfter) << c.name;
        // The next case starts on an empty entry.
        Press(Qt::Key_Escape);
        for (int i = 0; i < 10; ++i)
            Press(Qt::Key_Backspace);
    }
}

TEST_F(CalcFunctionPickList, ALineThatCannotTakeAFunctionBeepsAndOpensNoList)
{
    struct Case {
        const char *name;
        // The focus is set only when the loop reaches the case, so the second case starts from the
        // state the first one left.
        std::function<void()> focus;
    };
    const Case cases[] = {
        {"a line of a line group",
         [this] {
             // The function turns the entry into a group of lines. Up moves the focus from the new
             // entry line onto the group, whose lines are known by a code beginning with '>'.
             Enter(QStringLiteral("5.5 FeetAsFeetInches"));
             Press(Qt::Key_Up);
             ASSERT_TRUE(Tape().Rows().GetLineCode(Grid().Row()).startsWith(u'>'));
         }},
        {"the memory tape",
         [this] {
             // The memory tape has to be enabled before the mediator can be asked to show it by
             // its name.
             Document().PageSet().EnableMemory(true);
             const TMedString memory(QStringLiteral("Memory"));
             ASSERT_TRUE(
                 Window->Mediator().Handle(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), &memory, nullptr));
             RunPosted();
             ASSERT_TRUE(Document().PageSet().IsMemoryTapeVisible());
         }},
    };
    for (const Case &c : cases) {
        c.focus();
        qvMsgSto::SetLastBeepMessage(QString());
        // Each case has its own recorder, made after the focus was set, so the single beep counted
        // below belongs to the refused request.
        TMessageBoxRecorder recorder;
        Show(AnyType, 1);
        EXPECT_EQ(List(), nullptr) << c.name;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(),
                  QStringLiteral("The tape cell containing the focus highlight cannot receive a function name."))
            << c.name;
        EXPECT_EQ(recorder.Beeps, 1) << c.name;
        EXPECT_FALSE(Settings().PickListShowing()) << c.name;
    }
}

TEST_F(CalcFunctionPickList, NearTheScreenEdgesTheListStaysOnTheWorkArea)
{
    Show(RoundTruncate, 0);
    ASSERT_NE(List(), nullptr);
    // The width is needed to work out the window's place below, and it is known only from a list
    // that has been shown. That list is closed again because an open one would keep its place when
    // asked for once more.
    const int width = List()->frameGeometry().width();
    Picker().CloseFunctionPickList();
    RunPosted();

    // The cell so near the right edge that the list would leave the screen:
    // it stands left of the main window.
    const int cellRight = FocusedCell().right() + 1 - Window->frameGeometry().left();
    // The cell's right edge lies cellRight from the window's left. With this place the list would
    // end at 1280 + 20, that is 20 pixels beyond a screen 1280 wide.
    Window->move(1280 - cellRight - Offset() - width + 20, 300);
    RunPosted();
    Show(RoundTruncate, 0);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->frameGeometry().left(), Window->frameGeometry().left() - width - 1);
    Picker().CloseFunctionPickList();
    RunPosted();

    // The cell so near the top that a list centred on it would start above
    // the screen: one pixel below the work area's top.
    Window->move(0, Window->y() - FocusedCell().center().y() + 20);
    RunPosted();
    Show(RoundTruncate, 0);
    ASSERT_NE(List(), nullptr);
    // The cell's centre is now at 20, so a list more than 40 high and centred on it would begin
    // above 0. At the left edge of the screen there is room beside the cell again, so the usual
    // distance holds.
    EXPECT_EQ(List()->frameGeometry().top(), 1);
    EXPECT_EQ(List()->frameGeometry().left(), FocusedCell().right() + 1 + Offset());
}

TEST_F(CalcFunctionPickList, AskingAgainKeepsThePlaceAndReplacesTheNames)
{
    Show(RoundTruncate, 0);
    ASSERT_NE(List(), nullptr);
    // The pointer is kept to show that the second request fills the same list again and doesn't
    // build another.
    TfrmPickList *first = List();
    const QStringList roundNames = Items();
    const QPoint place = List()->frameGeometry().topLeft();
    // The cell moves along with the window, so a list placed anew would stand somewhere else.
    Window->move(Window->x() + 40, Window->y() + 30);
    RunPosted();
    Show(AnyType, 1);
    EXPECT_EQ(List(), first);
    EXPECT_EQ(List()->frameGeometry().topLeft(), place);
    EXPECT_GT(Items().size(), roundNames.size());
    EXPECT_TRUE(Items().contains(QStringLiteral("SquareRoot")));
    // The name is missing from the first list, so finding it in the second proves that the names
    // were exchanged.
    EXPECT_FALSE(roundNames.contains(QStringLiteral("SquareRoot")));
    // Still the one the tape forwards to.
    Type(QStringLiteral("squarer"));
    EXPECT_EQ(Selected(), QStringLiteral("SquareRoot"));
}

TEST_F(CalcFunctionPickList, VisibleDocumentFileAndStayOnTopChangesCloseItWithNoChoice)
{
    struct Case {
        const char *name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"visible document changed", [this] { Post(TCalcMessages::UM_VisibleDocumentChanged); }},
        {"visible file changed", [this] { Post(TCalcMessages::UM_VisibleFileChanged); }},
        {"stay on top changed",
         [this] {
             // Setting the opposite of the present state makes it a real change, whatever the
             // window started with.
             Window->Geometry().SetStayOnTop(!Window->State().StayOnTop);
             RunPosted();
         }},
    };
    for (const Case &c : cases) {
        // The former case may have moved the focus, and the letters typed below have to reach the
        // tape.
        View().setFocus();
        const QStringList before = Lines();
        const QStringList recent = Settings().RecentlySelectedFunctions();
        Show(AnyType, 1);
        Type(QStringLiteral("sq"));
        ASSERT_FALSE(Selected().isEmpty()) << c.name;
        // The letters select in the list and also stand in the entry. This copy, taken while the
        // list is open, shows that closing neither adds a name nor removes what was typed.
        const QStringList typed = Lines();
        c.change();
        ExpectClosed(c.name);
        EXPECT_EQ(Lines(), typed) << c.name;
        EXPECT_EQ(Settings().RecentlySelectedFunctions(), recent) << c.name;
        // Down is the tape's own key again.
        Press(Qt::Key_Backspace);
        // Two Backspaces take back the two letters of "sq", so the tape equals its state before
        // the list opened and the next case starts from there.
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Lines(), before) << c.name;
    }
}

TEST_F(CalcFunctionPickList, ClosingTheMainWindowWithTheListOpenInsertsNothing)
{
    Type(QStringLiteral("12"));
    Show(AnyType, 1);
    Press(Qt::Key_Down);
    ASSERT_FALSE(Selected().isEmpty());
    const QStringList before = Lines();
    // A QPointer becomes null when its object is destroyed, so it can be asked about the list
    // after the window is gone.
    QPointer<TfrmPickList> list(List());
    TMessageBoxRecorder boxes;
    boxes.Answers.push_back(TMsgResult::No); // the changed tape is not saved
    // The window is closed but not yet destroyed, so that its tape and settings can still be read
    // below.
    Window->close();
    // One question, about the changed tape, is all that closing may ask; the open list adds none
    // of its own.
    EXPECT_EQ(boxes.Shown.size(), 1u);
    RunPosted();
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(Settings().RecentlySelectedFunctions().isEmpty());
    Window.reset();
    // The list must not outlive the window, and the program-wide flag must be down as well, or a
    // later window would start with a list counted as open.
    EXPECT_TRUE(list.isNull());
    EXPECT_FALSE(qvGloPrc::IsFunctionPickListOpen());
}

} // namespace
