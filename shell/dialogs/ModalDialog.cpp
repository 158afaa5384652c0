/*
 * Hands a dialog to one shared runner, held in a function-local static, or to its own exec when
 * that runner is empty.
 */
#include "ModalDialog.h"

#include <QDialog>

namespace ModalDialog {
namespace {
TRunner &Runner()
{
    static TRunner runner;
    return runner;
}
} // namespace

int Run(QDialog &dialog)
{
    if (const TRunner &runner = Runner())
        return runner(dialog);
    return dialog.exec();
}

TRunner SetRunner(TRunner runner)
{
    TRunner replaced = std::move(Runner());
    Runner() = std::move(runner);
    return replaced;
}

} // namespace ModalDialog
