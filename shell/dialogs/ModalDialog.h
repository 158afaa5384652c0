// Runs the program's modal dialogs; tests put a runner of their own in
// place, which works the dialog and answers as the user would.
#pragma once

#include <functional>

class QDialog;

namespace ModalDialog {

using TRunner = std::function<int(QDialog &)>;

// The dialog's result (QDialog::Accepted or Rejected).
int Run(QDialog &dialog);
// An empty runner puts exec back; gives the one replaced.
TRunner SetRunner(TRunner runner);

} // namespace ModalDialog
