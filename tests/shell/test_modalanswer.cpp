// The answering of real modal dialogs that the window tests share: a file
// chosen while the dialog's name box has the focus, and a dialog that stays
// open failing the test instead of holding it for good.
#include "ModalAnswer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The dialog active and its name box holding the focus, as it may be by the
// time an answer comes.
void FocusNameBox(QFileDialog &dialog)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QApplication::setActiveWindow(&dialog);
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
}

TEST(ModalAnswer, AFileIsChosenWhileTheNameBoxHasTheFocus)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.tlv"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct TCase {
        const char *Name;
        QFileDialog::AcceptMode Accept;
        QFileDialog::FileMode Mode;
        QString Path;
    };
    const TCase cases[] = {
        {"save", QFileDialog::AcceptSave, QFileDialog::AnyFile, dir.filePath(QStringLiteral("new.tlv"))},
        {"open", QFileDialog::AcceptOpen, QFileDialog::ExistingFile, existing},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QFileDialog dialog(nullptr, QStringLiteral("Choose"), dir.path());
        dialog.setAcceptMode(c.Accept);
        dialog.setFileMode(c.Mode);
        int result = -1;
        const bool answered = ModalAnswer::Answer<QFileDialog>([&] { result = dialog.exec(); },
                                                               [&](QFileDialog &shown) {
                                                                   FocusNameBox(shown);
                                                                   ModalAnswer::ChooseFile(shown, c.Path);
                                                               });
        EXPECT_TRUE(answered);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.selectedFiles(), QStringList{c.Path});
    }
}

// A dialog still open after the time limit, answered or not, fails the test
// with its caption and is closed, so that the step opening it returns.
TEST(ModalAnswer, ADialogThatStaysOpenFailsWithItsCaption)
{
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            QFileDialog dialog(nullptr, QStringLiteral("Choose A File"));
            ModalAnswer::Answer<QFileDialog>([&] { result = dialog.exec(); }, [](QFileDialog &) {}, 200);
        },
        "the modal window \"Choose A File\" stayed open for 200 ms after the answer");
    EXPECT_EQ(result, QDialog::Rejected);

    result = -1;
    bool answered = true;
    EXPECT_NONFATAL_FAILURE(
        {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Tallivorne - Confirm"), QStringLiteral("Sure?"),
                            QMessageBox::Yes | QMessageBox::No);
            answered = ModalAnswer::Answer<QFileDialog>([&] { result = box.exec(); }, [](QFileDialog &) {}, 200);
        },
        "the modal window \"Tallivorne - Confirm\" stayed open for 200 ms");
    EXPECT_FALSE(answered);
    EXPECT_NE(result, -1);
}

} // namespace
