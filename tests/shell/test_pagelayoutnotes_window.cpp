// File > Page Layout with Apply pressed again and again: the notes typed
// once into the tape's and the table's note boxes keep their lines, in the
// document and in the file saved after every Apply.
#include "FileNoteLines.h"
#include "FilesWindowFixture.h"

#include "CommonDialogs.h"
#include "Pglayout.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>

#include <functional>
#include <string>
#include <vector>

namespace {

// Applies File > Page Layout six times through its real form and, after each save, compares the
// note lines in the document with those read back from the file. ApplyPageLayout installs a modal
// handler that runs the caller's lambda on the open form and then clicks Apply. The notes are
// typed in the first round, before the file is named; later rounds type into the title alone, so a
// line gained or lost there comes from writing the texts back. The values here are tab indexes on
// the form's page control and must follow its tab order.
enum { PageTapeText = 0, PageTableText = 2 };

class PageLayoutNotesWindow : public FilesWindowFixture {
protected:
    // File > Page Layout; the work done in the window as the user does it,
    // then Apply.
    void ApplyPageLayout(const std::function<void(TfrmPageLayout &)> &work)
    {
        // Without this flag, a menu item that opened no page layout would skip the work unnoticed.
        bool shown = false;
        // The handler captures this function's locals by reference, so the previous one must be
        // back before they go out of scope.
        const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&](QDialog &dialog) {
            auto *form = qobject_cast<TfrmPageLayout *>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            shown = true;
            dialog.show();
            RunPosted();
            work(*form);
            QTest::mouseClick(form->btnApply, Qt::LeftButton);
            return dialog.result();
        });
        Click(Form().mniFilePageLayout);
        CommonDialogs::SetModalHandler(previous);
        EXPECT_TRUE(shown);
    }
    static void ShowPage(TfrmPageLayout &form, int page)
    {
        QTabBar *bar = form.pgePageLayout->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        RunPosted();
    }
    static void TypeInto(QWidget *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        // The click may land amid existing text, so the cursor goes to the end first: "3" typed
        // into a title of "2" gives "23".
        if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
            memo->moveCursor(QTextCursor::End);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->end(false);
        QTest::keyClicks(box, text);
        RunPosted();
    }

    static std::vector<std::string> Std(const QStringList &lines)
    {
        std::vector<std::string> out;
        for (const QString &line : lines)
            out.push_back(line.toStdString());
        return out;
    }
};

TEST_F(PageLayoutNotesWindow, EveryApplyKeepsTheNotesTypedOnceAndEverySaveWritesThem)
{
    OpenForTyping();
    Type(QStringLiteral("5+7+"));
    Press(Qt::Key_Return);
    Click(Form().mniOptionsEnableTable);
    // The loop below dereferences CurrentTable(), so the run stops here if no table was made.
    ASSERT_EQ(Document().TableManager().GetTableCount(), 1);
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Up);
    Press(Qt::Key_T, Qt::ControlModifier);

    ApplyPageLayout([](TfrmPageLayout &form) {
        TypeInto(form.mmoNoteText, QStringLiteral("abc"));
        ShowPage(form, PageTableText);
        TypeInto(form.mmoTableNoteText, QStringLiteral("xyz"));
    });
    const QString path = Doc(QStringLiteral("notes.tlv"));
    QDir().mkpath(QFileInfo(path).path());
    ScriptDialogs({path});
    Click(Form().mniFileSaveTapeAs);
    ASSERT_EQ(CurrentName(), path);

    for (int apply = 1; apply <= 6; ++apply) {
        SCOPED_TRACE("Apply " + std::to_string(apply));
        // The first pass checks the Apply and Save As done above; passes 2 to 6 apply and save
        // again.
        if (apply > 1) {
            // Nothing changed but the tape's title, which writes the tape's
            // texts back.
            ApplyPageLayout([apply](TfrmPageLayout &form) {
                ShowPage(form, PageTapeText);
                TypeInto(form.edtTitle, QString::number(apply));
            });
            Click(Form().mniFileSaveTape);
        }
        EXPECT_FALSE(Document().IsModified()) << "saved";
        const std::vector<std::string> abc{"abc"};
        const std::vector<std::string> xyz{"xyz"};
        // Whole lists are compared, so a blank line added after "abc" fails as well.
        EXPECT_EQ(Std(Document().MainTape().NoteLines()), abc);
        EXPECT_EQ(Std(Document().TableManager().CurrentTable()->NoteLines), xyz);
        EXPECT_EQ(Std(FileNoteLines(path, QStringLiteral("NoteText"))), abc);
        EXPECT_EQ(Std(FileNoteLines(path, QStringLiteral("Table ANoteText"))), xyz);
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
