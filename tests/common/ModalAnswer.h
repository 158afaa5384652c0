// Answers the modal dialog that a step opens, from inside the dialog's own
// event loop, and never waits forever: a modal window still open a few
// seconds after it was first seen (answered or not) fails the test with its
// caption and is closed, so the step returns.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace ModalAnswer {

// How long a modal window may stay open before the test gives up on it.
inline constexpr qint64 TimeLimitMs = 5000;

// Runs `open`; the first modal window of type TDialog that becomes active
// meanwhile is given to `answer`. True when one was answered.
template <class TDialog>
bool Answer(const std::function<void()> &open, const std::function<void(TDialog &)> &answer,
            qint64 limitMs = TimeLimitMs)
{
    bool answered = false;
    QPointer<QWidget> watched;
    QElapsedTimer watchedFor;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != watched) {
            watched = modal;
            watchedFor.start();
        }
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<TDialog *>(modal); dialog && !answered) {
            answered = true;
            answer(*dialog);
            return;
        }
        if (watchedFor.elapsed() < limitMs)
            return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" stayed open for "
                      << limitMs << " ms" << (answered ? " after the answer" : "");
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        watched = nullptr;
    });
    timer.start();
    open();
    return answered;
}

// Chooses the file in the dialog and accepts it. The name box gets the path
// as well: selectFile leaves the box as it was while it has the focus, and
// the dialog would then take the folder and stay open.
inline void ChooseFile(QFileDialog &dialog, const QString &path)
{
    dialog.selectFile(path);
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog &>(dialog).accept(); // the file dialog's own accept, which checks the name
}

} // namespace ModalAnswer
