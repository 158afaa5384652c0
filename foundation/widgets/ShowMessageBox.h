// The program's message boxes and beeps: a message box owned by the active
// window, and the platform's beep. Tests record both and script the answers.
#pragma once

#include <QString>

#include <functional>

enum class TMsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class TMsgIcon { None, Error, Question, Warning, Information };
// The numbers are the platform's button ids.
enum class TMsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct TMessageBoxRequest {
    QString Text; // lines joined by "\r\n" as the callers write them
    QString Caption;
    TMsgButtons Buttons = TMsgButtons::Ok;
    TMsgIcon Icon = TMsgIcon::None;
    int DefaultButton = 1; // 1 to 3, counted from the left
};

// Shows the box modally over the active window; the button pressed. Closing
// the box without a button gives Cancel where there is one, else the only
// button.
TMsgResult ShowMessageBox(const QString &text, const QString &caption, TMsgButtons buttons = TMsgButtons::Ok,
                          TMsgIcon icon = TMsgIcon::None, int defaultButton = 1);
void MessageBeep();

// Replaces the platform's box or beep; an empty handler puts it back.
// Each gives the handler replaced.
using TMessageBoxHandler = std::function<TMsgResult(const TMessageBoxRequest &)>;
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
using TBeepHandler = std::function<void()>;
TBeepHandler SetMessageBeepHandler(TBeepHandler handler);
