// The main window on a private settings file (a temporary home folder), a
// pinned work area of 1280 by 1024, the standard locale and a fake printer:
// made and shown offscreen, with helpers to type keys, post messages and
// let the posted work run.
#pragma once

#include "CalcCommands.h"
#include "CalcFiles.h"
#include "CalcMessages.h"
#include "RecalculationCheck.h"
#include "Calculat.h"
#include "FakePrinter.h"
#include "MessageBoxRecorder.h"
#include "LocaleInfo.h"
#include "TemporaryUserFolders.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvGloCon.h"
#include "qvGloPrc_probes.h"
#include "qvEntFun.h"
#include "qvMsgSto.h"
#include "SimKeys.h"
#include "SimKeysInjector.h"
#include "tExtGridView.h"
#include "FileTabControl.h"
#include "TabPageControl.h"
#include "zorspin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QRect>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The program's function registry in force before the window takes its
// function list.
struct TRegistryInForce {
    TRegistryInForce() : Registry(false), Lists(Registry) {}
    TFunctionRegistry Registry;
    TScopedFunctionLists Lists;
};

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
        : m_locale(TLocaleSnapshot::Standard()), m_workArea(QRect(0, 0, 1280, 1024)), m_pinnedPrinter(m_printer)
    {
    }
    ~WindowFixture() override { Window.reset(); }
    // Whatever a case did to the tapes, a full recalculation keeps them.
    void TearDown() override
    {
        if (Window && Window->Files())
            for (const auto &document : Files().Documents())
                ExpectRecalculationKeepsTapes(*document, "at the end");
    }

    // Makes the window and shows it; the start-up messages have run.
    TfrmCalc &Open(const QString &commandLineFile = QString())
    {
        Window = std::make_unique<TfrmCalc>(commandLineFile);
        Window->show();
        RunPosted();
        return *Window;
    }
    // Opens the window for typing on its main tape: the manual data entry,
    // the keyboard on the tape, no last beep message.
    TfrmCalc &OpenForTyping()
    {
        Open();
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        qvMsgSto::SetLastBeepMessage(QString());
        return *Window;
    }
    // Closes the window as the user does and destroys it.
    void CloseAndDestroy()
    {
        Window->close();
        Window.reset();
    }
    // The document saved under the name through File > Save Tape As,
    // closed, and opened again.
    void SaveCloseAndReopen(const QString &name)
    {
        const QString path = User.Path(name);
        Window->CalcFiles().SetFileDialogHandler([path](const TFileDialogRequest &) { return path; });
        Click(Form().mniFileSaveTapeAs);
        ASSERT_EQ(Document().FileName(), path);
        CloseAndDestroy();
        Open(path);
        ASSERT_EQ(Document().FileName(), path);
    }
    // A decimals box after File > Save As, then File > Exit, for three
    // cases: the menu bar takes the keyboard from the box (as on the way to
    // File > Exit by its keys) and the box applies its places again; the
    // same places typed into the box again; other places. Only the last
    // changes the document, and only it is asked about (answered Cancel,
    // which keeps the window). `openWithPlaces` makes a new window whose box
    // applied `same` and gives the box; `typeIntoBox` types places into it
    // and Enter.
    void ExpectExitAfterSaveAsAsksOnlyAboutAChange(const std::function<QWidget &()> &openWithPlaces,
                                                   const std::function<void(const char *)> &typeIntoBox,
                                                   const char *same, const char *other)
    {
        const struct {
            const char *Name;
            const char *TypedAfterSave; // none: the menu bar takes the keyboard
            bool Asked;
        } cases[] = {
            {"the box left for the menu bar", nullptr, false},
            {"the same places again", same, false},
            {"other places", other, true},
        };
        const QString path = User.Path(QStringLiteral("saved.tlv"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.Name);
            QFile::remove(path);
            QWidget &box = openWithPlaces();
            ASSERT_FALSE(HasFatalFailure());
            Window->CalcFiles().SetFileDialogHandler([path](const TFileDialogRequest &) { return path; });
            Click(Form().mniFileSaveTapeAs);
            ASSERT_EQ(Document().FileName(), path);
            ASSERT_FALSE(Document().IsModified());
            // The dialog took the activation with it.
            Window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
            box.setFocus(Qt::ActiveWindowFocusReason);
            RunPosted();
            ASSERT_TRUE(box.hasFocus());

            if (c.TypedAfterSave) {
                typeIntoBox(c.TypedAfterSave);
            } else {
                QTest::keyClick(Window->windowHandle(), Qt::Key_Alt);
                RunPosted();
                ASSERT_EQ(QApplication::focusWidget(), Window->menuBar());
            }
            EXPECT_EQ(Document().IsModified(), c.Asked);
            TMessageBoxRecorder boxes;
            boxes.Answers = {TMsgResult::Cancel};
            Click(Form().mniFileExit);
            EXPECT_EQ(boxes.Shown.size(), c.Asked ? 1u : 0u);
            EXPECT_EQ(Window->isVisible(), c.Asked);
            Window.reset();
        }
    }

    static void RunPosted()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Lets the keys the program types, and the commands queued behind
    // them, reach the tape.
    void DeliverTypedKeys()
    {
        for (int i = 0; i < 200 && (SimKeys::HasQueuedKeys() || Window->KeyInjector().HasQueuedCommands()); ++i)
            RunPosted();
        RunPosted();
    }

    TCalcForm &Form() const { return Window->Form(); }
    TFileManager &Files() const { return *Window->Files(); }
    TQvFile &Document() const { return *Files().CurrentDocument(); }
    TCalculator &Tape() const { return Document().CurrentTape(); }
    TZor_ExtStringGrid &Grid() const { return Tape().Grid(); }
    // The visible tape's view on the current document's sheet.
    TZor_ExtStringGridView &View() const
    {
        auto *sheets = Window->Form().pgeFilesPageControl;
        auto *pages = sheets->currentWidget()->findChild<TTabPageControl *>();
        return *qobject_cast<TZor_ExtStringGridView *>(pages->currentWidget());
    }

    // Characters as typed on the visible tape; the posted work runs after
    // each key.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            QTest::keyClick(&View(), c.toLatin1());
            RunPosted();
        }
    }
    // Types the entry and Enter.
    void Enter(const QString &text)
    {
        Type(text);
        Press(Qt::Key_Return);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&View(), key, modifiers);
        RunPosted();
    }
    // Keys typed faster than the program works: queued on the window, so
    // that they reach whatever has the focus once the work before them has
    // run.
    void PostKeys(const QString &text)
    {
        QWindow *window = Window->windowHandle();
        for (const QChar c : text) {
            const int key = c.toUpper().unicode();
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
        }
    }
    // A menu item or tool button as the user clicks it.
    void Click(QAction *item)
    {
        item->trigger();
        RunPosted();
    }
    // A click on a tab of the document tabs.
    void ClickTab(int index)
    {
        TVetoTabBar &bar = Window->Form().pgeFilesPageControl->TabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
        RunPosted();
    }
    // Posts the message to the window and lets it run.
    void Post(int message, int lParam = 0)
    {
        Window->Messages().PostMessage(message, 0, lParam);
        RunPosted();
    }

    // Each line of the visible tape as its code, "|" and its entry text.
    QStringList Lines() const
    {
        QStringList lines;
        TCalculator &tape = Tape();
        for (int row = 1; row <= tape.Rows().LastRow(); ++row)
            lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
        return lines;
    }

    // The texts of the status panels, in a fixed order: data entry, total
    // type, angle units, rounding, decimal places, line number, line count.
    QStringList StatusPanels() const
    {
        TCalcForm &form = Window->Form();
        QStringList texts;
        QWidget *const controls[] = {form.pnlDataEntry,      form.pnlTotalType, form.pnlRadiansDegrees,
                                     form.lblRoundingMethod, form.spnDecimals,  form.mmoTapeLineNum,
                                     form.lblTapeLineCount};
        for (QWidget *control : controls) {
            if (auto *label = qobject_cast<QLabel *>(control))
                texts << label->text();
            else if (auto *box = qobject_cast<QLineEdit *>(control))
                texts << box->text();
            else if (auto *spin = qobject_cast<QSpinBox *>(control))
                texts << spin->text();
            else
                texts << QString();
        }
        return texts;
    }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_characters;
    qvGloPrc::TScopedWorkArea m_workArea;
    TFakePrinter m_printer;
    PlatformPrinter::TScopedPrinter m_pinnedPrinter;
    TTemporaryUserFolders User;
    std::unique_ptr<TfrmCalc> Window;
};
