// The progress dialog of the word-processor exports, offscreen: its
// caption, label and bar, the main window kept from input while it shows,
// and Cancel pressed while an export runs.
#include "ExportProgressDialog.h"
#include "TapePrintFixture.h"
#include "ZorPgres.h"
#include "qvPtWd00.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

TEST(ExportProgressDialog, ShowsTheStepsModallyOverTheMainWindow)
{
    QMainWindow main;
    main.show();
    TExportProgressDialog progress(&main);
    EXPECT_EQ(progress.Dialog(), nullptr);
    progress.Start(QStringLiteral("Tallivorne"));
    TfrmProgressDialog *dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tallivorne"));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(dialog->parentWidget(), &main);

    progress.SetLabel(QStringLiteral("Printing tape to Word Document file: \r\nbudget.docx\r\nSaving file."));
    progress.SetPosition(100);
    EXPECT_EQ(dialog->lblProgressLabel->text(),
              QStringLiteral("Printing tape to Word Document file: \nbudget.docx\nSaving file."));
    EXPECT_EQ(dialog->ProgressBar->value(), 100);
    EXPECT_FALSE(progress.CancelRequested());
    dialog->btnCancel->click();
    EXPECT_TRUE(progress.CancelRequested());

    // The window's own runner lets the messages run.
    int runs = 0;
    TExportProgressDialog held(&main, [&runs] { ++runs; });
    held.LetMessagesRun();
    EXPECT_EQ(runs, 1);

    // Closing the dialog asks for Cancel too.
    progress.Start(QStringLiteral("Tallivorne"));
    ASSERT_FALSE(progress.CancelRequested());
    progress.Dialog()->close();
    EXPECT_TRUE(progress.CancelRequested());

    progress.Finish();
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(progress.CancelRequested());
}

class ExportProgressDialogExport : public testing::Test, public TTapePrintSetup {};

TEST_F(ExportProgressDialogExport, CancelPressedDuringTheExportWritesNothing)
{
    Lines(300);
    QMainWindow main;
    main.show();
    TExportProgressDialog progress(&main);
    TZor_ReportProperties report;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tape.docx"));
    TTapeWordJob job;
    job.Tape = Tape.Calc.get();
    job.Layout = &Layout;
    job.Report = &report;
    job.Progress = &progress;
    QStringList messages;
    job.ShowMessage = [&messages](const QString &text, const QString &) { messages << text; };
    // The button is pressed as soon as messages run during the export.
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        if (TfrmProgressDialog *dialog = progress.Dialog()) {
            dialog->btnCancel->click();
            clicked = true;
        }
    });
    EXPECT_EQ(qvPtWd00::PrintTapeToWordFile(path, job), TWordExportResult::Cancelled);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(progress.Dialog(), nullptr);

    // Without Cancel the file is written and the dialog goes away.
    EXPECT_EQ(qvPtWd00::PrintTapeToWordFile(path, job), TWordExportResult::Done);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
