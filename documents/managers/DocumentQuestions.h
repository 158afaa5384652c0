// DocumentQuestions: the OK/Cancel questions a document asks the user (the
// table manager before a table column with data goes). The program answers
// them with a message box; tests script the answers. Without an answerer
// every question is answered OK.
#pragma once

#include <QString>

#include <functional>

namespace DocumentQuestions {

// True for OK. The text's lines are joined by CR LF.
using TConfirmHandler = std::function<bool(const QString &text, const QString &caption)>;

// Puts an answerer in place (an empty one takes it away); gives the one
// replaced.
TConfirmHandler SetConfirmHandler(TConfirmHandler handler);
bool Confirm(const QString &text, const QString &caption);

} // namespace DocumentQuestions
