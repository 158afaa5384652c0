// The help pages and their map, the Help and Tools menus, F1 on a
// highlighted menu item or the focused control, help from the modal dialogs
// and its place on the screen, What's This on the keypad, the warning sign's
// two clicks, and the tool bars' image buttons.
#include "WindowFixture.h"

#include "CalcHelpMenu.h"
#include "CalcToolsMenu.h"
#include "CalcWhatsThis.h"
#include "CommonDialogs.h"
#include "HelpContext.h"
#include "HelpMap.h"
#include "HelpSystem.h"
#include "MessageBoxRecorder.h"
#include "ModalAnswer.h"
#include "Pglayout.h"
#include "Qvconvrt.h"
#include "qvGenOpt.h"
#include "qvOftUsd.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "qxGloTyp_functions.h"
#include "tZorHint.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <set>
#include <stdexcept>

namespace {

// Checks the help's map and page sources against each other, then drives a main window to see that
// the ways of asking for help end on the expected page and anchor. The window tests open the
// window first, act by clicks, keys or sent events, let RunPosted deliver what was queued, and
// read the answer from the help browser's source. The help window is shared state reached through
// HelpSystem, so the fixture closes it when a test ends. The dialog tests add a help handler and a
// way to run steps while a modal dialog holds the program. In the helper here, an empty source
// counts as a page that does not exist.
bool PageExists(const QString &file)
{
    return !HelpMap::PageSource(file).isEmpty();
}

// The page and anchor of a link or topic exist.
void ExpectResolves(const QString &file, const QString &anchor, const QString &from)
{
    // A failed ASSERT leaves this helper but not its caller, so the anchor check is skipped for an
    // absent page while the caller's loop goes on to its next link.
    ASSERT_TRUE(PageExists(file)) << from.toStdString() << " -> " << file.toStdString();
    if (!anchor.isEmpty()) {
        EXPECT_TRUE(HelpMap::PageAnchors(HelpMap::PageSource(file)).contains(anchor))
            << from.toStdString() << " -> " << file.toStdString() << "#" << anchor.toStdString();
    }
}

TEST(HelpPages, EveryTopicOfTheMapIsAnExistingPageAndAnchor)
{
    // Insert reports false in its second value when the number is already in the set, which is how
    // a context given to two topics is caught.
    std::set<int> numbers;
    for (const HelpMap::TTopic &topic : HelpMap::Topics()) {
        EXPECT_TRUE(numbers.insert(topic.Context).second) << "context " << topic.Context << " twice";
        ExpectResolves(topic.File, topic.Anchor, QString::number(topic.Context));
    }
    // Index targets are URLs, so the file and anchor come apart through QUrl. An entry without a
    // fragment gives an empty anchor, and then just its page is checked.
    for (const HelpMap::TIndexEntry &entry : HelpMap::IndexEntries())
        ExpectResolves(entry.Target.fileName(), entry.Target.fragment(), entry.Keyword);
}

TEST(HelpPages, EveryLinkResolvesAndEveryPageIsReachableFromTheContents)
{
    for (const HelpMap::TPage &page : HelpMap::Pages()) {
        const QString html = HelpMap::PageSource(page.File);
        ASSERT_FALSE(html.isEmpty()) << page.File.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.File.toStdString();
        for (const QString &link : HelpMap::PageLinks(html)) {
            // For "menu-file.html#new" the hash is at 14: the first 14 characters are the file and
            // the text from 15 on is the anchor "new". A link "#new" has its hash at 0 and so an
            // empty file, which means the page itself. Without a hash indexOf gives -1 and the
            // whole link is the file.
            const qsizetype hash = link.indexOf(u'#');
            const QString file = hash < 0 ? link : link.left(hash);
            ExpectResolves(file.isEmpty() ? page.File : file, hash < 0 ? QString() : link.mid(hash + 1), page.File);
        }
    }
    // The first page of the list serves as the contents. The comparison below is with the whole
    // link, so a page counts as reachable when the contents link to it directly and without an
    // anchor.
    const QStringList fromContents = HelpMap::PageLinks(HelpMap::PageSource(HelpMap::Pages().front().File));
    for (const HelpMap::TPage &page : HelpMap::Pages()) {
        if (page.File != HelpMap::Pages().front().File) {
            EXPECT_TRUE(fromContents.contains(page.File)) << page.File.toStdString() << " not in the contents";
        }
    }
}

TEST(HelpPages, TheDialogsAndTheHelpMenuHaveTheirTopics)
{
    // The numbers the dialogs and Help items use: the converter, the often
    // used functions, the General Options and Page Layout pages, Quick
    // Start and Tutorial.
    for (const int context : {8100, 13080, 11700, 11500, 11100, 12000, 11900, 12500, 11300, 13010, 13020, 13030,
                              13035, 13040, 13050, 13060, 120, 100, 5050, 7900, 8200})
        EXPECT_NE(HelpMap::FindTopic(context), nullptr) << context;
    // An unknown number must give null. If the lookup fell back to some default topic, the checks
    // above would pass for a missing number too.
    EXPECT_EQ(HelpMap::FindTopic(4), nullptr);
}

// --- In the main window ------------------------------------------------------

class HelpWindowTest : public WindowFixture {
protected:
    // This body runs before the base fixture is torn down, so the help window is closed while the
    // main window can still exist, and the next test starts without one.
    ~HelpWindowTest() override { HelpSystem::CloseHelpWindow(); }

    static TfrmHelp &Help()
    {
        TfrmHelp *help = HelpSystem::HelpWindow();
        // The method returns a reference, so an ASSERT, which needs a void function, cannot be
        // used. The exception fails the test instead of letting it use a null pointer.
        if (!help)
            throw std::runtime_error("no help window");
        return *help;
    }
    static QUrl Shown() { return Help().Browser()->source(); }
};

TEST_F(HelpWindowTest, EveryContextTheWindowUsesHasATopic)
{
    Open();
    int counted = 0;
    for (QObject *object : Window->findChildren<QObject *>()) {
        // An object without the property gives an invalid QVariant, which converts to 0. It is
        // skipped in the same way as one whose context is 0.
        const int context = object->property("HelpContext").toInt();
        if (context == 0)
            continue;
        ++counted;
        EXPECT_NE(HelpMap::FindTopic(context), nullptr)
            << object->objectName().toStdString() << " " << context;
    }
    // Guards against an empty pass: if the property could no longer be read, each object would
    // give 0, the loop would check nothing and still succeed.
    EXPECT_GT(counted, 100);
    // Every item of the window's menus has a topic of its own or its
    // menu's (the platform's own menus, such as the menu bar's overflow,
    // have no name).
    for (QMenu *menu : Window->findChildren<QMenu *>()) {
        if (menu == Form().pmnuWhatIsThis || menu->objectName().isEmpty())
            continue;
        for (QAction *item : menu->actions()) {
            if (!item->isSeparator()) {
                EXPECT_NE(TCalcHelpMenu::ItemHelpContext(*item, menu), 0)
                    << menu->objectName().toStdString() << " > " << item->text().toStdString();
            }
        }
    }
}

TEST_F(HelpWindowTest, HelpItemsOpenTheirPages)
{
    Open();
    TCalcHelpMenu &menu = Window->HelpMenu();
    const QList<QAction *> items = Form().mnuHelp->actions();
    const QStringList captions = [&] {
        QStringList list;
        for (QAction *item : items)
            if (!item->isSeparator())
                list << item->text();
        return list;
    }();
    // The captions are compared with their accelerator marks and dots and in menu order, so
    // moving, renaming or adding an item needs a change here as well.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Explain Last Beep..."), QStringLiteral("Help &Contents..."),
                                     QStringLiteral("Help &Index..."), QStringLiteral("Help &Quick Start..."),
                                     QStringLiteral("Help &Tutorial..."), QStringLiteral("&About...")}));

    Click(menu.HelpContents1);
    EXPECT_EQ(Help().windowTitle(), QStringLiteral("Tallivorne - Help"));
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Shown(), HelpMap::ContentsUrl());
    // Pane 0 holds the contents list and pane 1 the index. Later checks use the same numbers.
    EXPECT_EQ(Help().Panes()->currentIndex(), 0);
    EXPECT_EQ(Help().ContentsList()->count(), static_cast<int>(HelpMap::Pages().size()));

    Click(menu.mniHelpQuickStart);
    EXPECT_EQ(Shown().fileName(), QStringLiteral("quickstart.html"));
    Click(menu.mniHelpTutorial);
    EXPECT_EQ(Shown().fileName(), QStringLiteral("tutorial.html"));
    // Back and forward walk the pages shown; Home is the contents.
    Help().BackAction()->trigger();
    // The pages shown so far are the contents, Quick Start and Tutorial, so one step back lands on
    // Quick Start and one step forward returns to Tutorial.
    EXPECT_EQ(Shown().fileName(), QStringLiteral("quickstart.html"));
    Help().ForwardAction()->trigger();
    EXPECT_EQ(Shown().fileName(), QStringLiteral("tutorial.html"));
    Help().HomeAction()->trigger();
    EXPECT_EQ(Shown(), HelpMap::ContentsUrl());

    Click(menu.mniHelpIndex);
    EXPECT_EQ(Help().Panes()->currentIndex(), 1);
    // The count is taken before the filter is set, so the checks can tell that the filter removed
    // entries yet left at least one. An empty list would make the loop below prove nothing.
    const int all = Help().IndexList()->count();
    Help().IndexFilter()->setText(QStringLiteral("grand total"));
    ASSERT_GT(Help().IndexList()->count(), 0);
    EXPECT_LT(Help().IndexList()->count(), all);
    for (int i = 0; i < Help().IndexList()->count(); ++i)
        EXPECT_TRUE(Help().IndexList()->item(i)->text().contains(QStringLiteral("grand total"), Qt::CaseInsensitive));
    // Emitting the signal stands in for the Enter key in the filter box. Two pages are accepted,
    // so the test does not fix which of them the chosen entry leads to.
    emit Help().IndexFilter()->returnPressed();
    EXPECT_TRUE(Shown().fileName() == QStringLiteral("menu-edit.html") || Shown().fileName() == QStringLiteral("series.html"))
        << Shown().toString().toStdString();
}

TEST_F(HelpWindowTest, FunctionsPageListsEveryFunctionOfTheRegistry)
{
    Open();
    HelpSystem::ShowContext(HelpMap::FunctionsPageContext);
    const QString text = Help().Browser()->toPlainText();
    QStringList names;
    // The names come from the registry itself and not from a list kept here, so a function that is
    // registered but does not appear on the page is found without touching this test.
    qxGloObj::EntryFunctionMasterList()->ListNamesByCategory(0, names);
    ASSERT_GT(names.size(), 800);
    // ASSERT stops at the first missing name; with hundreds of names, a page that was not
    // generated would otherwise flood the output.
    for (const QString &name : names)
        ASSERT_TRUE(text.contains(name)) << name.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1 functions in all.").arg(names.size())));
}

TEST_F(HelpWindowTest, F1OnAHighlightedMenuItemOpensItsTopic)
{
    Open();
    QMenu *file = Form().mnuFile;
    // Popup returns at once, whereas exec would hold the test inside the menu's own loop.
    file->popup(QPoint(10, 10));
    RunPosted();
    // Sets the highlight as the mouse or arrow keys would. F1 then goes to the menu, which has to
    // work out the topic from its active item and close itself.
    file->setActiveAction(Form().mniFileNewTape);
    QTest::keyClick(file, Qt::Key_F1);
    RunPosted();
    EXPECT_EQ(Shown(), HelpMap::PageUrl(QStringLiteral("menu-file.html"), QStringLiteral("new")));
    EXPECT_FALSE(file->isVisible());

    // A View item carries no number of its own: its menu's topic.
    QMenu *view = Form().mnuView;
    view->popup(QPoint(10, 10));
    RunPosted();
    view->setActiveAction(Form().mniViewTape);
    QTest::keyClick(view, Qt::Key_F1);
    RunPosted();
    EXPECT_EQ(Shown().fileName(), QStringLiteral("menu-view.html"));
}

TEST_F(HelpWindowTest, F1OnTheFocusedControlOpensItsTopic)
{
    Open();
    Form().spnDecimals->setFocus();
    RunPosted();
    ASSERT_NE(Window->focusWidget(), nullptr);
    // The key goes to whichever widget really holds the focus, which may be a child of the
    // decimals control, so finding the topic must also work from there.
    QTest::keyClick(Window->focusWidget(), Qt::Key_F1);
    EXPECT_EQ(Shown(), HelpMap::PageUrl(QStringLiteral("window.html"), QStringLiteral("decimals")));

    Form().mmoTapeLineNum->setFocus();
    RunPosted(); // what leaving the decimals box posted runs before the next key
    // The text is kept to show that F1 is taken as a request for help and leaves the box's
    // contents alone.
    const QString before = Form().mmoTapeLineNum->text();
    QTest::keyClick(Form().mmoTapeLineNum, Qt::Key_F1);
    EXPECT_EQ(Shown(), HelpMap::PageUrl(QStringLiteral("window.html"), QStringLiteral("linenumber")));
    EXPECT_EQ(Form().mmoTapeLineNum->text(), before);
}

// --- From the modal dialogs ----------------------------------------------------

class HelpFromDialogs : public HelpWindowTest {
protected:
    // Setting the handler hands back the previous one, which is kept in m_help. The destructor
    // puts it back, so that later tests do not run with this one.
    HelpFromDialogs() : m_help(SetHelpContextHandler([](int context) { HelpSystem::ShowContext(context); })) {}
    ~HelpFromDialogs() override { SetHelpContextHandler(std::move(m_help)); }

    // Runs the menu item; `inside` works the modal dialog it opens, which is
    // cancelled afterwards.
    template <class TDialog>
    void InDialog(QAction *item, const std::function<void(TDialog &)> &inside)
    {
        // The click does not return until the dialog's modal loop ends, so the work on the dialog
        // is passed along as a second callback that runs while it is open.
        const bool answered = ModalAnswer::Answer<TDialog>([this, item] { Click(item); },
                                                           [&inside](TDialog &dialog) {
                                                               RunPosted();
                                                               inside(dialog);
                                                               // This must come last, as it ends the dialog and
                                                               // lets the click return. An ASSERT that fails in the
                                                               // caller's step leaves just that step, so the dialog
                                                               // is still closed.
                                                               dialog.reject();
                                                           });
        EXPECT_TRUE(answered);
        RunPosted();
        // Objects passed to deleteLater wait for such an event. Delivering it here destroys them
        // before the next dialog is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A click, as the window system delivers it, on the first entry of the
    // help's contents whose page is not shown: true when the page opened.
    static bool ClickedPageOpens()
    {
        TfrmHelp &help = Help();
        help.Panes()->setCurrentIndex(0);
        QListWidget &contents = *help.ContentsList();
        for (int row = 0; row < contents.count(); ++row) {
            const QUrl page = contents.item(row)->data(Qt::UserRole).toUrl();
            // A click on the page already shown would prove nothing. Fragments are ignored, so
            // with menu-file.html#new shown, the entry for menu-file.html is passed over. If no
            // other page is listed, the result is false.
            if (page.matches(Shown(), QUrl::RemoveFragment))
                continue;
            // The item's rectangle is in viewport coordinates, while the click goes to the
            // window's handle and needs window coordinates. Going through the handle makes the
            // click subject to modal blocking, which is what the callers want tested.
            const QPoint at = contents.viewport()->mapTo(&help, contents.visualItemRect(contents.item(row)).center());
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            RunPosted();
            return Shown().matches(page, QUrl::RemoveFragment);
        }
        return false;
    }

    static QUrl TopicOf(int context)
    {
        const HelpMap::TTopic *topic = HelpMap::FindTopic(context);
        // An unknown number gives an empty URL, which then differs from the page shown, so the
        // comparison fails instead of a null pointer being read.
        return topic ? HelpMap::TopicUrl(*topic) : QUrl();
    }

    static void PressF1(QWidget &control)
    {
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_F1);
        RunPosted();
    }

    // Runs the program's loop, as its entry does, with the step as its
    // first work: true when the loop ends by itself within a few seconds;
    // otherwise it is ended and the windows still open are named.
    static bool LoopEndsAfter(const std::function<void()> &step, QStringList &stillOpen)
    {
        bool ended = true;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            ended = false;
            // The list is gathered before the loop is told to exit, so it names the windows that
            // were open while the loop was being held up. Tool tips are left out.
            for (const QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() != Qt::ToolTip)
                    stillOpen << w->windowTitle();
            QCoreApplication::exit(1);
        });
        guard.start(3000);
        // The step is queued and not called, because a quit requested before exec has started
        // would be lost and the loop would then run until the guard ends it.
        QTimer::singleShot(0, qApp, step);
        QApplication::exec();
        return ended;
    }

private:
    THelpContextHandler m_help;
};

TEST_F(HelpFromDialogs, HelpButtonAndF1OpenTheTopicAndTheHelpTakesClicksWhileTheDialogStaysOpen)
{
    using TAsk = std::function<int(QDialog &)>; // asks for help, gives the context wanted
    struct TCase {
        const char *Name;
        QAction *Item;
        TAsk Ask;
    };
    Open();
    // Wraps a step written for the concrete dialog so that it fits the table's common signature.
    // The cast is unchecked, so a row's item must open the very dialog its wrapper names. The step
    // is copied into the result because it outlives this call.
    const auto generalOptions = [](const std::function<int(TfrmGeneralOptions &)> &ask) {
        return [ask](QDialog &dialog) { return ask(static_cast<TfrmGeneralOptions &>(dialog)); };
    };
    const auto pageLayout = [](const std::function<int(TfrmPageLayout &)> &ask) {
        return [ask](QDialog &dialog) { return ask(static_cast<TfrmPageLayout &>(dialog)); };
    };
    const TCase cases[] = {
        {"General Options' Help button", Form().mniGeneralOptions, generalOptions([](TfrmGeneralOptions &d) {
             d.btnHelp->click();
             return 11700;
         })},
        {"F1 in a box of General Options", Form().mniGeneralOptions, generalOptions([](TfrmGeneralOptions &d) {
             PressF1(*d.spnMaxFileReopenListCount);
             return 11700;
         })},
        {"F1 on another page of General Options", Form().mniGeneralOptions,
         generalOptions([](TfrmGeneralOptions &d) {
             // The topic follows the visible page: page 5 must give 12500, where the page the
             // dialog opens on gives 11700.
             d.pgeGeneralOptions->setCurrentIndex(5);
             PressF1(*d.chkTCLineNumCol);
             return 12500;
         })},
        {"Page Layout's Help button", Form().mniFilePageLayout, pageLayout([](TfrmPageLayout &d) {
             d.btnHelp->click();
             return 13010;
         })},
        {"F1 on an inner page of Page Layout", Form().mniFilePageLayout, pageLayout([](TfrmPageLayout &d) {
             // The margin box sits inside two nested tab widgets, and a hidden control cannot take
             // the focus. Both pages are chosen and the posted work is run before F1 is pressed.
             d.pgePageLayout->setCurrentIndex(1);
             d.pgeTapePageLayout->setCurrentIndex(0);
             RunPosted();
             PressF1(*d.TapeReport.Margins[0]);
             return 13020;
         })},
        {"F1 in Often Used Functions", Form().mniToolsOftenUsedFunctionList, [](QDialog &dialog) {
             PressF1(*static_cast<TfrmOftenUsedFunctions &>(dialog).lstAvailableFunctions);
             return TfrmOftenUsedFunctions::HelpContext;
         }},
        {"F1 in the converter", Window->ToolsMenu().mniFractionsDecimals, [](QDialog &dialog) {
             PressF1(*static_cast<TfrmConvertFractionsDecimals &>(dialog).edtOriginalNumber);
             return TfrmConvertFractionsDecimals::HelpContext;
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        InDialog<QDialog>(c.Item, [&c](QDialog &dialog) {
            const int context = c.Ask(dialog);
            ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
            EXPECT_EQ(Shown(), TopicOf(context));
            EXPECT_TRUE(Help().isVisible());
            EXPECT_TRUE(ClickedPageOpens());
            // The dialog must still be the active modal one, which shows that the help took the
            // click without ending the dialog or taking its place.
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        });
        // The help stays open, and takes clicks, once the dialog is gone.
        ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
        EXPECT_TRUE(Help().isVisible());
        EXPECT_TRUE(ClickedPageOpens());
    }
}

TEST_F(HelpFromDialogs, HelpWindowLiesInsideTheWorkArea)
{
    Open();
    // A screen smaller than the help window's designed size.
    const QRect area(100, 50, 700, 500);
    // The smaller work area holds for as long as this object lives, so it must stay a named local:
    // the check after the dialog has closed relies on it too.
    const qvGloPrc::TScopedWorkArea small(area);
    InDialog<TfrmGeneralOptions>(Form().mniGeneralOptions, [&area](TfrmGeneralOptions &d) {
        d.btnHelp->click();
        ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
        // The frame geometry is used because it includes the title bar and borders; the client
        // area alone could fit while the frame stuck out.
        EXPECT_TRUE(area.contains(Help().frameGeometry()));
    });
    EXPECT_TRUE(area.contains(Help().frameGeometry()));
}

// The program ends with its main window: closed by File > Exit or by its
// close button, it takes the help window with it, whether the help was
// opened from the menu or from a dialog closed since, the program's loop
// ends, and the settings are written as the window then goes.
TEST_F(HelpFromDialogs, ClosingTheMainWindowEndsTheProgramWithItsHelpAndWritesTheSettings)
{
    struct TCase {
        const char *Name;
        std::function<void()> OpenHelp;
        std::function<void()> Close;
    };
    const auto helpContents = [this] { Click(Window->HelpMenu().HelpContents1); };
    const auto fromGeneralOptions = [this] {
        InDialog<TfrmGeneralOptions>(Form().mniGeneralOptions,
                                     [](TfrmGeneralOptions &d) { PressF1(*d.spnMaxFileReopenListCount); });
    };
    const auto fileExit = [this] { Form().mniFileExit->trigger(); };
    // Closing through the window's handle takes the route of a close request from the window
    // system, unlike the menu item's trigger.
    const auto closeButton = [this] { Window->windowHandle()->close(); };
    const TCase cases[] = {
        {"Help Contents, File > Exit", helpContents, fileExit},
        {"F1 in General Options, closed, File > Exit", fromGeneralOptions, fileExit},
        {"Help Contents, the close button", helpContents, closeButton},
        {"F1 in General Options, closed, the close button", fromGeneralOptions, closeButton},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A round destroys its main window at the end, so the next one has to open a new one.
        Open();
        c.OpenHelp();
        ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
        ASSERT_TRUE(Help().isVisible());
        // The user clicks the main window.
        QApplication::setActiveWindow(Window.get());
        RunPosted();
        // With the file removed beforehand, its presence at the end of the round shows that this
        // closing wrote it, not an earlier round.
        QFile::remove(User.IniPath());
        QStringList stillOpen;
        EXPECT_TRUE(LoopEndsAfter(c.Close, stillOpen)) << "still open: " << stillOpen.join(u',').toStdString();
        // Checked before the main window is destroyed: closing it has to take the help along,
        // without waiting for its destructor.
        EXPECT_EQ(HelpSystem::HelpWindow(), nullptr);
        EXPECT_FALSE(Window->isVisible());
        // As the program's entry does when its loop ends.
        Window.reset();
        EXPECT_TRUE(QFile::exists(User.IniPath()));
        // Matters when a check above has failed, as a help window left open would otherwise carry
        // over into the next round.
        HelpSystem::CloseHelpWindow();
    }
}

// Cancel at the save question keeps the main window and its help open.
TEST_F(HelpFromDialogs, CancelAtTheSaveQuestionKeepsTheWindowAndItsHelpOpen)
{
    OpenForTyping();
    // An entry on the tape gives the program something to save; without it File > Exit would have
    // no question to ask.
    Type(QStringLiteral("5+"));
    Click(Window->HelpMenu().HelpContents1);
    ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
    TMessageBoxRecorder boxes;
    boxes.Answers = {TMsgResult::Cancel};
    Click(Form().mniFileExit);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(Window->isVisible());
    ASSERT_NE(HelpSystem::HelpWindow(), nullptr);
    EXPECT_TRUE(Help().isVisible());
}

// The frame is centred over the owner, then moved the least distance that brings it inside the
// area. A frame larger than the area is cut to the area's size.
TEST(HelpWindowPlace, CentredOverTheOwnerInsideTheWorkArea)
{
    struct TCase {
        const char *Name;
        QSize Frame;
        QRect Owner;
        QRect Area;
        QRect Place;
    };
    const QRect screen(0, 0, 1280, 1000);
    // In the first row the owner's centre is 400, 300, and half of 400 by 300 taken off gives 200,
    // 150. In the second, centring gives -180, 620; x is raised to 0 and y lowered to 1000 - 560 =
    // 440. In the third, x would be 1300 - 380 = 920 and is held at 1280 - 760 = 520. In the last,
    // 1200, -100 becomes 1280, 0, since that screen starts at x 1280.
    const TCase cases[] = {
        {"centred over the owner", {400, 300}, {100, 100, 600, 400}, screen, {200, 150, 400, 300}},
        {"owner low on the screen", {760, 560}, {0, 800, 400, 200}, screen, {0, 440, 760, 560}},
        {"owner past the right edge", {760, 560}, {1100, 300, 400, 400}, screen, {520, 220, 760, 560}},
        {"larger than the screen", {800, 600}, {0, 0, 1280, 1000}, {100, 50, 700, 500}, {100, 50, 700, 500}},
        {"on a second screen", {400, 300}, {1300, 0, 200, 100}, {1280, 0, 1024, 768}, {1280, 0, 400, 300}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(HelpSystem::PlaceOnScreen(c.Frame, c.Owner, c.Area), c.Place) << c.Name;
}

TEST_F(HelpWindowTest, WhatsThisOnAKeypadKeyShowsItsLongHint)
{
    Open();
    QToolButton *key = Form().btnMemPlusTotal;
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(key, &request);
    EXPECT_EQ(Window->WhatsThisPopup().PopupComponent(), static_cast<QWidget *>(key));
    EXPECT_TRUE(Form().pmnuWhatIsThis->isVisible());
    // The menu is hidden before its item is triggered, so the control that was asked about has to
    // be remembered beyond the menu's closing.
    Form().pmnuWhatIsThis->hide();
    Form().pmniWhatIsThis->trigger();
    TZor_HintWindow *hint = qxGloObj::HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->HintWindowShowing());
    EXPECT_EQ(hint->text(), QStringLiteral("Adds the total of the current series to the memory tape."));
    hint->HideHint();

    // A control whose hint has no long part shows the whole hint.
    QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    // The shortcut is an action, so the event needs the button the tool bar made for it. The
    // result is null when the action is not on that bar.
    QWidget *button = Form().tbarShortcutButtons->widgetForAction(Form().tbtnDeleteLine);
    ASSERT_NE(button, nullptr);
    QApplication::sendEvent(button, &onButton);
    Form().pmnuWhatIsThis->hide();
    Form().pmniWhatIsThis->trigger();
    // The pointer from the first part is read again, so the second request has to reuse the same
    // hint window.
    EXPECT_EQ(hint->text(), QStringLiteral("Delete Line"));
    hint->HideHint();
}

TEST_F(HelpWindowTest, WarningSignOpensAndClosesTheExplanation)
{
    OpenForTyping();
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot insert a group total into an empty tape."));
    RunPosted();
    ASSERT_TRUE(Form().imgSound->isVisible());
    // The window must be absent at the start, or the first click would close it and the checks
    // that follow would be reversed.
    ASSERT_FALSE(qvMulMsg::NotifyWindowExists());
    QTest::mouseClick(Form().imgSound, Qt::LeftButton);
    RunPosted();
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_EQ(qvMulMsg::NotifyWindow()->MessageText(), QStringLiteral("Cannot insert a group total into an empty tape."));
    QTest::mouseClick(Form().imgSound, Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    // The second pair of clicks shows that closing the explanation does not use up the message:
    // the sign can open it again.
    QTest::mouseClick(Form().imgSound, Qt::LeftButton);
    RunPosted();
    EXPECT_TRUE(qvMulMsg::NotifyWindowExists());
    QTest::mouseClick(Form().imgSound, Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
}

TEST_F(HelpWindowTest, ImageButtonsShowTheirIconsAndRunTheirItems)
{
    Open();
    for (QAction *button : {Form().tbtnNewFileImage, Form().tbtnOpenFileImage, Form().tbtnSaveFileImage,
                            Form().tbtnPrintImage, Form().tbtnPrintPreviewImage}) {
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        // An icon made from a file name is not null even when the file cannot be loaded, so an
        // actual image is asked for as well.
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << button->objectName().toStdString();
    }
    const std::pair<QAction *, QAction *> repeats[] = {{Form().tbtnPrintImage, Form().mniPrintToPrinter},
                                                       {Form().tbtnPrintPreviewImage, Form().mniFilePrintPreview}};
    // The windows the items open close at once.
    const CommonDialogs::TModalHandler previous =
        CommonDialogs::SetModalHandler([](QDialog &) { return int(QDialog::Rejected); });
    for (const auto &[button, item] : repeats) {
        // The spy watches the menu item and not the button, so a count of 1 shows that the button
        // runs the item itself, and does so once. It is made anew for each pair, before the click,
        // so the count starts at 0.
        QSignalSpy runs(item, &QAction::triggered);
        Click(button);
        EXPECT_EQ(runs.count(), 1) << button->objectName().toStdString();
    }
    // The handler is shared by the whole program, so the previous one is put back for the tests
    // that follow.
    CommonDialogs::SetModalHandler(previous);
}

} // namespace
