// The interim window hosting the open-documents manager: the document named
// at start-up, the file tabs with Qt's mouse and key events, File > New and
// Close, Ctrl+Q and Ctrl+Shift+Q, captions with "&", and window messages
// held while a file is opened.
#include "FileTabControl.h"
#include "TapeWindow.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends the posted events first and then handles what else is waiting, so that work a key, click
// or menu item has posted is done before the next step or check looks at the window.
void RunPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window is a local of each test, not a member, so it is destroyed before the locale, the
// entry characters and the temporary folder it was working with.
class FileTabs : public ::testing::Test {
protected:
    // The last beep message is kept outside the fixture, so it is cleared here; otherwise one left
    // by an earlier test would still be set.
    FileTabs() : m_locale(TLocaleSnapshot::Standard()) { qvMsgSto::SetLastBeepMessage(QString()); }

    // Writes a tape of three lines, +3.00, +4.00 and an empty one, and returns its path. The file
    // is closed when the local QFile goes out of scope, so its content is on disk before a window
    // opens it. A failed open is only recorded, because a fatal assertion cannot be used in a
    // function that returns a value.
    QString WriteDocument(const QString &name) const
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Tallivorne File Version 4]\r\n[TapeData]\r\n1 E +3.00\r\n1 S  \r\n2 E +4.00\r\n2 S  \r\n3 E \r\n3 S  \r\n");
        return path;
    }
    // The text must match exactly, with the "&" of the shortcut mark: "&New", not "New". The
    // search goes through all descendants of the menu bar, and the first match is the one
    // triggered. With no match the test is marked as failed but runs on.
    static void Trigger(TTapeWindow &window, const QString &text)
    {
        for (QAction *action : window.menuBar()->findChildren<QAction *>())
            if (action->text() == text) {
                action->trigger();
                RunPosted();
                return;
            }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    // Goes by line numbers, which start at 1, and has the tape turn each into its row.
    static QStringList Entries(TTapeWindow &window)
    {
        QStringList entries;
        TCalculator &tape = window.Tape();
        for (int line = 1; line <= tape.Rows().LineCount(); ++line)
            entries << tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(line));
        return entries;
    }
    static void ClickTab(TTapeWindow &window, int index)
    {
        TVetoTabBar &bar = window.FileTabs().TabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
        RunPosted();
    }
    // Types the text and completes it with Enter. Characters must be within Latin-1, since
    // toLatin1 gives 0 for others.
    static void Type(TTapeWindow &window, const QString &text)
    {
        window.View().setFocus();
        for (const QChar c : text) {
            QTest::keyClick(&window.View(), c.toLatin1());
            RunPosted();
        }
        QTest::keyClick(&window.View(), Qt::Key_Return);
        RunPosted();
    }

    // Members are built in this order and destroyed in reverse, so the locale is in place for as
    // long as the entry characters are.
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_characters;
    QTemporaryDir Dir;
};

} // namespace

TEST_F(FileTabs, StartedWithADocumentItShowsItsLinesAndName)
{
    TTapeWindow window(WriteDocument(QStringLiteral("budget.tlv")));
    window.show();
    RunPosted();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - budget.tlv"));
    // The empty third line is left out of the comparison.
    EXPECT_EQ(Entries(window).mid(0, 2), QStringList({QStringLiteral("+3.00"), QStringLiteral("+4.00")}));
    EXPECT_EQ(window.Files().GetDocumentTabCount(), 1);
    EXPECT_EQ(window.Document().DocumentNumber(), 1);
}

TEST_F(FileTabs, NewDocumentsShowTheTabsAndTheCurrentOneTakesTheKeys)
{
    TTapeWindow window{QString()};
    window.resize(600, 500);
    window.show();
    RunPosted();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    EXPECT_FALSE(window.FileTabs().TabBar().isVisible()) << "one document: no tab bar";

    Trigger(window, QStringLiteral("&New"));
    ASSERT_EQ(window.FileTabs().count(), 2);
    EXPECT_TRUE(window.FileTabs().TabBar().isVisible());
    EXPECT_EQ(window.FileTabs().tabText(0), QStringLiteral("Untitled(1)"));
    EXPECT_EQ(window.FileTabs().tabText(1), QStringLiteral("Untitled(2)"));
    EXPECT_EQ(window.FileTabs().currentIndex(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - Untitled(2)"));

    ClickTab(window, 0);
    EXPECT_EQ(window.Document().DocumentNumber(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    Type(window, QStringLiteral("5"));
    EXPECT_FALSE(window.Document().IsEmpty());
    // The list counts from 0, so this is the document captioned Untitled(2).
    EXPECT_TRUE(window.Files().Documents()[1]->IsEmpty()) << "the keys reach only the current document";

    window.activateWindow();
    window.View().setFocus();
    QTest::keyClick(&window.View(), Qt::Key_Q, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(window.Document().DocumentNumber(), 2);
    QTest::keyClick(&window.View(), Qt::Key_Q, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(window.Document().DocumentNumber(), 1) << "Ctrl+Q wraps";
    QTest::keyClick(&window.View(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    RunPosted();
    EXPECT_EQ(window.Document().DocumentNumber(), 2);

    // Document 2 is current here, so it is the one that closes; document 1 comes back and, being
    // alone, hides the tab bar again.
    Trigger(window, QStringLiteral("&Close"));
    EXPECT_EQ(window.FileTabs().count(), 1);
    EXPECT_FALSE(window.FileTabs().TabBar().isVisible());
    EXPECT_EQ(window.Document().DocumentNumber(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
}

TEST_F(FileTabs, AnAmpersandIsShownAsItself)
{
    TTapeWindow window{QString()};
    window.show();
    // The entry keeps the first document from being empty. A sole empty document would take the
    // file itself, leaving one tab instead of the two expected below.
    Type(window, QStringLiteral("1"));
    const TMedString name(WriteDocument(QStringLiteral("R&D.tlv")));
    TMedBoolean opened;
    window.Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
    EXPECT_TRUE(opened.Value);
    ASSERT_EQ(window.FileTabs().count(), 2);
    EXPECT_EQ(window.FileTabs().SheetCaption(1), QStringLiteral("R&D.tlv"));
    // Qt reads a single "&" in a tab's text as a shortcut mark and shows "&&" as one "&", so the
    // tab text is doubled while the caption and window title keep the plain name.
    EXPECT_EQ(window.FileTabs().tabText(1), QStringLiteral("R&&D.tlv")) << "no shortcut mark";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - R&D.tlv"));
}

TEST_F(FileTabs, AWindowMessagePostedBeforeAnOpenRunsAfterIt)
{
    TTapeWindow window{QString()};
    window.show();
    RunPosted();
    // Nothing runs the event queue between this post and the open, so the message is still waiting
    // when the open starts.
    window.PostMessage(qvMsgSto::UM_ShowWarningIcon, 0, 0);
    // The open lets pending messages run while the tape page paints.
    const TMedString name(WriteDocument(QStringLiteral("held.tlv")));
    TMedBoolean opened;
    window.Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
    EXPECT_TRUE(opened.Value);
    EXPECT_FALSE(window.WarningShown()) << "held during the open";
    EXPECT_EQ(window.Files().GetDocumentTabCount(), 1) << "the sole empty document took the file";
    RunPosted();
    EXPECT_TRUE(window.WarningShown()) << "run after it";
}

TEST_F(FileTabs, ClosingTheWindowWithSeveralDocumentsReachesNoFreedDocument)
{
    // Held by pointer so that the test can destroy the window at a point of its choosing.
    auto window = std::make_unique<TTapeWindow>(QString());
    window->show();
    Trigger(*window, QStringLiteral("&New"));
    Trigger(*window, QStringLiteral("&New"));
    // The middle one of three documents is made current, so there are tabs on both sides of it
    // when the window goes.
    ClickTab(*window, 1);
    window.reset(); // under the sanitizers a late tab change would be caught
    SUCCEED();
}
