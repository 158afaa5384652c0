// The pick list: its best match and scrolling, the movement keys, the
// closed notice on every way out, and the keyboard left where it was.
#include "PICKLIST.h"
#include "TitleBar.h"

#include "qvCalObj.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Sorted, these are ABS AVG COS EXP LN LOG MAX MIN SIN SQ SQRT SUM TAN.
const QStringList Functions = {QStringLiteral("sqrt"), QStringLiteral("Sin"), QStringLiteral("tan"),
                               QStringLiteral("abs"),  QStringLiteral("LOG"), QStringLiteral("ln"),
                               QStringLiteral("Max"),  QStringLiteral("min"), QStringLiteral("cos"),
                               QStringLiteral("exp"),  QStringLiteral("avg"), QStringLiteral("sq"),
                               QStringLiteral("Sum")};
// The expected top indexes in the tables below hold for this height alone: 13 names less 6 rows
// let the top go no further than 7.
constexpr int Rows = 6;

// A pick list shown in an owner window, its view sized to a whole number of
// rows; the closed notices it fires are recorded.
class PickListTest : public ::testing::Test {
protected:
    // Builds a new owner and form and leaves the list at exactly the given number of rows. A
    // second call in one test replaces the owner, so a form closed before it should be freed first
    // with DeleteClosedForms.
    void Open(const QStringList &names, int rows = Rows)
    {
        owner = std::make_unique<QWidget>();
        owner->resize(300, 300);
        owner->show();
        form = new TfrmPickList(owner.get(), names);
        // Reads the list through the form as well as noting the name, which shows that the form
        // still exists while its notice runs.
        form->OnClosed = [this](TfrmPickList &closing, const QString &name) {
            notices.append(name);
            formAliveAtNotice = closing.lstItemList != nullptr && closing.lstItemList->count() >= 0;
        };
        form->ShowNoActivate();
        // sizeHintForRow gives -1 for an empty list; 13 then stands in, so that the height below
        // stays positive.
        const int itemHeight = form->lstItemList->sizeHintForRow(0) > 0 ? form->lstItemList->sizeHintForRow(0) : 13;
        const int viewport = form->lstItemList->viewport()->height();
        // The form's height less the viewport's is what frame and buttons take; the rows are added
        // to that. With a form of 200, a viewport of 120 and items of 13, six rows give 200 + 78 -
        // 120 = 158.
        form->SetPosition(10, 10, form->GetHeight() + rows * itemHeight - viewport);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The pointer is null if the form was already freed, so nothing is deleted twice. A form
        // that was closed but still waits for its deferred delete goes here, before its owner.
        if (form)
            delete form.data();
        owner.reset();
    }

    // Selects an item (or none) first, then scrolls, as a user might have.
    void Place(int selection, int top)
    {
        // Clearing the selection leaves the current row in place, so that is unset too.
        if (selection < 0) {
            form->lstItemList->clearSelection();
            form->lstItemList->setCurrentRow(-1);
        } else
            form->lstItemList->setCurrentRow(selection);
        // Set last, because changing the current row can itself scroll the view. This lets a case
        // put the selected item out of sight, such as item 0 with rows 5 to 10 showing.
        form->lstItemList->verticalScrollBar()->setValue(top);
    }

    QString Selected() const
    {
        // With no selection the index is negative and item() would return null, so the text is
        // read for a real row alone.
        const int index = form->ItemIndex();
        return index < 0 ? QString() : form->lstItemList->item(index)->text();
    }

    // processEvents() leaves deferred deletes waiting, so they are sent here by type; a test can
    // then see the form go without running an event loop.
    void DeleteClosedForms() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QWidget> owner;
    // Becomes null by itself when the form is destroyed, which is how the tests see that it was
    // freed.
    QPointer<TfrmPickList> form;
    // Gets one entry per notice, so a notice fired twice shows as two entries.
    QStringList notices;
    // Starts false, so it also stays false when no notice came.
    bool formAliveAtNotice = false;
};

TEST_F(PickListTest, ShowsTheNamesSortedWithoutRegardToCaseAndTheFirstSelected)
{
    Open(Functions);
    // The names keep their own spelling while sorting without case: "LOG" comes after "ln", and
    // "sq" before the longer "sqrt".
    QStringList shown;
    for (int i = 0; i < form->lstItemList->count(); ++i)
        shown.append(form->lstItemList->item(i)->text());
    EXPECT_EQ(shown.join(u' '), QStringLiteral("abs avg cos exp ln LOG Max min Sin sq sqrt Sum tan"));
    EXPECT_EQ(form->ItemIndex(), 0);
    // Confirms the sizing done in Open, on which the scroll positions in the tables rest.
    EXPECT_EQ(form->RowsInView(), Rows);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Choose Item"));
    EXPECT_EQ(form->btnOk->text(), QStringLiteral("Ok"));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Cancel"));
}

// The sort and the search agree also where the platform's own comparison
// would not: punctuation and digits between the letters.
TEST(PickListSort, SortsByTheUpperCaseCharacterCodesTheSearchUses)
{
    // In upper case the second characters are 1, B, [ and _, with codes 49, 66, 91 and 95, which
    // is the order expected. Compared in lower case, b (98) would come after _ and put "AB" last.
    const QStringList sorted =
        PICKLIST::SortedNames({QStringLiteral("a_b"), QStringLiteral("AB"), QStringLiteral("a1"), QStringLiteral("a[")});
    EXPECT_EQ(sorted.join(u' '), QStringLiteral("a1 AB a[ a_b"));
    // Built in the order of the sorted names, so an index found in the keys is also the index of
    // the name.
    QStringList keys;
    for (const QString &name : sorted)
        keys.append(PICKLIST::MatchKey(name));
    int nearest = 0;
    for (int i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(PICKLIST::FindBestMatch(sorted.at(i), keys, -1, nearest), i) << sorted.at(i).toStdString();
}

// One row of the matching table: the selection before the search, the text typed, and the
// selection and top index after it. An expected selection of -1 means that no item stays selected.
struct MatchCase {
    const char *name;
    QStringList items;
    int selection;
    const char *typed;
    int expectedSelection;
    int expectedTop;
    const char *preferred = ""; // selected when the list holds it
};

class PickListMatchTest : public PickListTest, public ::testing::WithParamInterface<MatchCase> {};

// "s" takes Sin at 8 and scrolls to 8 - 3 = 5, whether the search starts above or below it.
// Without a match the view still moves to the first name sorting after the text: "h" falls before
// ln at 4, so the top is 1. A preferred name found in the list wins over the typed text: tan at 12
// would give a top of 9, which is held to 7.
TEST_P(PickListMatchTest, SelectsTheBestMatchAndScrollsItToTheMiddle)
{
    const MatchCase &c = GetParam();
    Open(c.items);
    // An empty list has no row to select or scroll to.
    if (!c.items.isEmpty())
        Place(c.selection, 0);
    form->SelectMatching(QString::fromUtf8(c.typed), QString::fromUtf8(c.preferred));
    EXPECT_EQ(form->ItemIndex(), c.expectedSelection);
    EXPECT_EQ(form->TopIndex(), c.expectedTop);
}

// 13 items, 6 rows in view: the top index is the match less 3, between 0
// and 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListMatchTest,
    ::testing::Values(MatchCase{"FirstOfSeveralFromTheTop", Functions, 0, "s", 8, 5},
                      MatchCase{"FirstOfSeveralFromBelow", Functions, 12, "s", 8, 5},
                      MatchCase{"FirstOfSeveralFromALongerMatch", Functions, 10, "s", 8, 5},
                      MatchCase{"WholeNameLongerNamesBeginWith", Functions, 0, "sq", 9, 6},
                      MatchCase{"WholeNameFromALongerNameBelow", Functions, 10, "sq", 9, 6},
                      MatchCase{"LongerNameFromTheShorter", Functions, 9, "sqr", 10, 7},
                      MatchCase{"CaseIgnored", Functions, 0, "MiN", 7, 4},
                      MatchCase{"NoneBeginsWithItSearchingForwards", Functions, 0, "h", -1, 1},
                      MatchCase{"NoneBeginsWithItSearchingBackwards", Functions, 12, "may", -1, 4},
                      MatchCase{"NoneBeginsWithItFromNoSelection", Functions, -1, "lz", -1, 3},
                      MatchCase{"BeforeAll", Functions, 5, "aa", -1, 0},
                      MatchCase{"AfterAll", Functions, 0, "zz", -1, 7},
                      MatchCase{"AfterAllFromTheLast", Functions, 12, "zz", -1, 7},
                      MatchCase{"EmptyText", Functions, 8, "", -1, 0},
                      MatchCase{"EmptyList", QStringList(), -1, "s", -1, 0},
                      MatchCase{"PreferredNameTheListHolds", Functions, 0, "s", 12, 7, "tan"},
                      MatchCase{"PreferredNameCaseIgnored", Functions, 0, "zz", 4, 1, "LN"},
                      MatchCase{"PreferredNameTheListLacks", Functions, 0, "s", 8, 5, "sine"},
                      MatchCase{"PreferredNameTheListLacksNoMatch", Functions, 0, "h", -1, 1, "sine"}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

enum class Move { Next, Previous, PageDown, PageUp };

// One row of the movement table. The top is set after the selection, so the two may disagree, as
// when item 12 is selected while rows 5 to 10 show.
struct MoveCase {
    const char *name;
    QStringList items;
    int selection;
    int top;
    Move move;
    int expectedSelection;
    int expectedTop;
};

class PickListMoveTest : public PickListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMoveTest, MovesTheSelection)
{
    const MoveCase &c = GetParam();
    Open(c.items);
    Place(c.selection, c.top);
    switch (c.move) {
    // A step past the bottom row scrolls by one: from 10 with the top at 5, item 11 is selected
    // and the top becomes 6. With no selection, the step takes the top item instead of moving on
    // from it.
    case Move::Next:
        form->SelectNext();
        break;
    case Move::Previous:
        form->SelectPrevious();
        break;
    // A selection inside the view becomes the top row and the new bottom row is selected: from 1
    // that is 1 + 5 = 6 with the top at 1. A selection outside the view moves to the bottom row
    // showing, without scrolling. Near the end it stops at item 12.
    case Move::PageDown:
        form->PageDown();
        break;
    // The mirror of paging down: from 8 the selection goes to 8 - 5 = 3, which becomes the top
    // row. From outside the view it goes to the top row showing, and it stops at item 0.
    case Move::PageUp:
        form->PageUp();
        break;
    }
    EXPECT_EQ(form->ItemIndex(), c.expectedSelection);
    EXPECT_EQ(form->TopIndex(), c.expectedTop);
}

// Fewer names than rows, so the bottom row in view holds no item and paging down has to stop at
// the last name, index 2.
const QStringList Three = {QStringLiteral("ln"), QStringLiteral("abs"), QStringLiteral("cos")};

INSTANTIATE_TEST_SUITE_P(
    Cases, PickListMoveTest,
    ::testing::Values(MoveCase{"DownOnTheLast", Functions, 12, 7, Move::Next, 12, 7},
                      MoveCase{"DownWithNoSelectionTakesTheTopItem", Functions, -1, 5, Move::Next, 5, 5},
                      MoveCase{"DownBelowTheViewScrolls", Functions, 10, 5, Move::Next, 11, 6},
                      MoveCase{"UpOnTheFirst", Functions, 0, 0, Move::Previous, 0, 0},
                      MoveCase{"UpWithNoSelectionTakesTheTopItem", Functions, -1, 5, Move::Previous, 5, 5},
                      MoveCase{"UpAboveTheViewScrolls", Functions, 5, 5, Move::Previous, 4, 4},
                      MoveCase{"PageDownWhereTheListEndsAboveTheBottom", Three, 0, 0, Move::PageDown, 2, 0},
                      MoveCase{"PageDownOutsideTheView", Functions, 0, 5, Move::PageDown, 10, 5},
                      MoveCase{"PageDownInsideTheView", Functions, 1, 0, Move::PageDown, 6, 1},
                      MoveCase{"PageDownNearTheEnd", Functions, 8, 7, Move::PageDown, 12, 7},
                      MoveCase{"PageUpWithTheFirstItemAtTheTop", Functions, 3, 0, Move::PageUp, 0, 0},
                      MoveCase{"PageUpOutsideTheView", Functions, 12, 5, Move::PageUp, 5, 5},
                      MoveCase{"PageUpOnTheTopItem", Functions, 6, 6, Move::PageUp, 1, 1},
                      MoveCase{"PageUpInsideTheView", Functions, 8, 6, Move::PageUp, 3, 3},
                      MoveCase{"DownOnAnEmptyList", QStringList(), -1, 0, Move::Next, -1, 0},
                      MoveCase{"UpOnAnEmptyList", QStringList(), -1, 0, Move::Previous, -1, 0},
                      MoveCase{"PageDownOnAnEmptyList", QStringList(), -1, 0, Move::PageDown, -1, 0},
                      MoveCase{"PageUpOnAnEmptyList", QStringList(), -1, 0, Move::PageUp, -1, 0}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

// One way out of the list, run on the open form, and the name its notice is expected to carry.
struct CloseCase {
    const char *name;
    std::function<void(TfrmPickList &)> close;
    const char *expectedName;
};

class PickListCloseTest : public PickListTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PickListCloseTest, FiresTheClosedNoticeOnceWithTheChosenNameThenFreesTheForm)
{
    Open(Functions);
    // "co" matches cos alone, so the ways out that accept must report that name and not the first
    // item.
    form->SelectMatching(QStringLiteral("co"));
    GetParam().close(*form);
    // Comparing the whole list checks the count too; a second notice would make it two entries
    // long.
    EXPECT_EQ(notices, QStringList{QString::fromUtf8(GetParam().expectedName)});
    EXPECT_TRUE(formAliveAtNotice);
    // Read before the deferred delete runs, because the form is hidden at once but freed later,
    // and the pointer is null after that.
    EXPECT_FALSE(form->isVisible());
    DeleteClosedForms();
    EXPECT_TRUE(form.isNull());
}

// Needs a selected item that is scrolled into view: the rectangle is relative to the viewport,
// which is also where an item view takes its mouse events.
void DoubleClickSelected(TfrmPickList &form)
{
    const QRect item = form.lstItemList->visualItemRect(form.lstItemList->item(form.ItemIndex()));
    QTest::mouseDClick(form.lstItemList->viewport(), Qt::LeftButton, {}, item.center());
}

// The invokeMethod cases call by name, so renaming close or AcceptSelection would fail at run time
// and not when compiling.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListCloseTest,
    ::testing::Values(
        CloseCase{"Cancel", [](TfrmPickList &f) { QTest::mouseClick(f.btnCancel, Qt::LeftButton); }, ""},
        CloseCase{"Esc", [](TfrmPickList &f) { QTest::keyClick(f.lstItemList, Qt::Key_Escape); }, ""},
        CloseCase{"EscOnAButton", [](TfrmPickList &f) { QTest::keyClick(f.btnOk, Qt::Key_Escape); }, ""},
        CloseCase{"CloseBox", [](TfrmPickList &f) { f.close(); }, ""},
        CloseCase{"CloseAsTheTapeAsks", [](TfrmPickList &f) { QMetaObject::invokeMethod(&f, "close"); }, ""},
        CloseCase{"Ok", [](TfrmPickList &f) { QTest::mouseClick(f.btnOk, Qt::LeftButton); }, "cos"},
        CloseCase{"Enter", [](TfrmPickList &f) { QTest::keyClick(f.lstItemList, Qt::Key_Return); }, "cos"},
        CloseCase{"KeypadEnter", [](TfrmPickList &f) { QTest::keyClick(f.lstItemList, Qt::Key_Enter); }, "cos"},
        CloseCase{"DoubleClick", DoubleClickSelected, "cos"},
        CloseCase{"AcceptAsTheTapeAsks",
                  [](TfrmPickList &f) { QMetaObject::invokeMethod(&f, "AcceptSelection"); }, "cos"},
        CloseCase{"AcceptWithNoSelection",
                  [](TfrmPickList &f) {
                      // No name begins with "zz", so this clears the selection of cos before the
                      // accept.
                      f.SelectMatching(QStringLiteral("zz"));
                      f.AcceptSelection();
                  },
                  ""},
        CloseCase{"CloseAfterAccepting",
                  [](TfrmPickList &f) {
                      // The accept has already closed the form, which lives on until its deferred
                      // delete; the close after it must add no second notice.
                      f.AcceptSelection();
                      f.close();
                  },
                  "cos"}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

// A double click lets what is pending run before it accepts; what runs may
// close the list, and then nothing is accepted.
TEST_F(PickListTest, DoubleClickLetsPendingMessagesRunFirst)
{
    Open(Functions);
    form->SelectMatching(QStringLiteral("tan"));
    QStringList order;
    // Replaces the recorder set by Open, so that notices and pending messages land in one list and
    // their order can be compared.
    form->OnClosed = [&](TfrmPickList &, const QString &name) { order.append(QStringLiteral("closed ") + name); };
    // The handler is set for the whole process and refers to locals of this test, so it has to be
    // removed before the test ends.
    qvCalObj::SetProcessMessagesHandler([&] { order.append(QStringLiteral("messages")); });
    DoubleClickSelected(*form);
    EXPECT_EQ(order, (QStringList{QStringLiteral("messages"), QStringLiteral("closed tan")}));

    order.clear();
    // Frees the accepted form while the pointer still refers to it; the next Open points it at a
    // new one.
    DeleteClosedForms();
    Open(Functions);
    form->OnClosed = [&](TfrmPickList &, const QString &name) { order.append(QStringLiteral("closed ") + name); };
    // Closes the list from inside the double click, between the click and the accept.
    qvCalObj::SetProcessMessagesHandler([&] { form->close(); });
    DoubleClickSelected(*form);
    qvCalObj::SetProcessMessagesHandler(nullptr);
    // One entry proves that the accept was dropped, since accepting as well would have added a
    // second notice.
    EXPECT_EQ(order, QStringList{QStringLiteral("closed ")});
}

TEST_F(PickListTest, FillReplacesTheNamesAndSelectsTheMatch)
{
    Open(Functions);
    // The new names sort to cosh, sinh, tanh, and "si" selects the middle one, so the result
    // cannot come from a default on the first item.
    form->Fill({QStringLiteral("tanh"), QStringLiteral("sinh"), QStringLiteral("cosh")}, QStringLiteral("si"));
    ASSERT_EQ(form->lstItemList->count(), 3);
    EXPECT_EQ(form->lstItemList->item(0)->text(), QStringLiteral("cosh"));
    EXPECT_EQ(Selected(), QStringLiteral("sinh"));
}

TEST_F(PickListTest, FitsItsWidthToTheWidestNameAndCentresTheButtons)
{
    // One short name, so that the buttons decide the width and not the list.
    Open({QStringLiteral("a")});
    // Without a caption, short names leave it as wide as its buttons; the
    // caption widens it, so that the title bar shows it whole.
    form->SetCaption(QString());
    EXPECT_EQ(form->width(), form->pnlButtons->width());
    EXPECT_EQ(form->pnlButtons->x(), 0);
    form->SetCaption(QStringLiteral("Choose Function"));
    const int captioned = TitleBar::LeastWindowWidth(*form, QStringLiteral("Choose Function"));
    // If the caption needed no more room than the buttons, the next check could pass without the
    // caption having widened anything.
    ASSERT_GT(captioned, form->pnlButtons->width());
    EXPECT_EQ(form->width(), captioned);
    // Whole-number division leaves an odd pixel on the right: a form of 201 with buttons of 150
    // puts them at 25.
    EXPECT_EQ(form->pnlButtons->x(), (form->width() - form->pnlButtons->width()) / 2);

    const QString longName(60, u'w');
    form->Fill({longName, QStringLiteral("b")}, QString());
    const int scrollBar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form->lstItemList);
    // The scroll bar's width is counted although two names in six rows need none.
    EXPECT_EQ(form->width(), QFontMetrics(form->lstItemList->font()).horizontalAdvance(longName) + scrollBar + 8);
    EXPECT_EQ(form->pnlButtons->x(), (form->width() - form->pnlButtons->width()) / 2);
}

TEST_F(PickListTest, SetPositionMovesAndSizesTheFrameKeepingTheWidth)
{
    Open(Functions);
    // Taken before the call, because SetPosition is given a place and a height but no width, and
    // must leave the width as it was.
    const int width = form->frameGeometry().width();
    form->SetPosition(40, 50, 150);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 50));
    EXPECT_EQ(form->GetHeight(), 150);
    EXPECT_EQ(form->frameGeometry().width(), width);
}

// The list shown beside a focused line edit leaves the keyboard there:
// typed keys reach the edit, and the list follows what the tape asks.
TEST(PickListFocus, ShowingTheListLeavesTheKeyboardWithTheFocusedEdit)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    window.activateWindow();
    edit->setFocus();
    // The focus checks below would mean nothing if the window had not become active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), edit);

    QPointer<TfrmPickList> list = new TfrmPickList(&window, Functions);
    list->SetCaption(QStringLiteral("Choose Function"));
    list->ShowNoActivate();
    // right() is the last pixel inside the frame, so one more starts the list beside the window: a
    // frame at 0 that is 300 wide ends at 299, and the list starts at 300.
    list->SetPosition(window.frameGeometry().right() + 1, window.y(), 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.data()));
    QApplication::processEvents();

    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Choose Function"));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    // With a null widget, QTest sends the keys to whichever widget has the focus, so they would
    // miss the edit if the list had taken it. The cast picks the QWidget overload.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), QStringLiteral("sq"));
    EXPECT_EQ(edit->text(), QStringLiteral("sq"));
    list->SelectMatching(edit->text());
    // Index 9 is sq itself, and the step below goes on to sqrt at 10; neither call may move the
    // focus.
    EXPECT_EQ(list->ItemIndex(), 9);
    list->SelectNext();
    EXPECT_EQ(list->ItemIndex(), 10);
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // Once shown, the list may still be given the keyboard.
    list->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(list.data()));
    // and Ctrl+Tab in the list gives it back to the owner window.
    QTest::keyClick(list->lstItemList, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // The owner window gives the focus back to the edit that had it before the list was activated.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The list was not closed, so no deferred delete is waiting for it; it is freed here, before
    // the window on the stack goes.
    delete list.data();
}

} // namespace
