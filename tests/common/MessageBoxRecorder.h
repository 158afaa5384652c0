// Message boxes and beeps recorded instead of shown, for the object's life;
// each box takes the next scripted answer, or its first button.
#pragma once

#include "ShowMessageBox.h"

#include <deque>
#include <vector>

// Takes over the process's message box and beep handlers while it lives, so tested code runs on
// without waiting for a user. Each request is kept in Shown and answered from the front of
// Answers; when those run out, the first button of the box is the answer. The destructor puts the
// previous handlers back, so nested recorders must end in reverse order.
class TMessageBoxRecorder {
public:
    TMessageBoxRecorder()
    {
        m_previousBox = SetMessageBoxHandler([this](const TMessageBoxRequest &request) {
            Shown.push_back(request);
            if (!Answers.empty()) {
                const TMsgResult answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            return FirstButton(request.Buttons);
        });
        m_previousBeep = SetMessageBeepHandler([this] { ++Beeps; });
    }
    ~TMessageBoxRecorder()
    {
        SetMessageBeepHandler(std::move(m_previousBeep));
        SetMessageBoxHandler(std::move(m_previousBox));
    }
    // The installed handlers capture this object's address, so a copy would not receive their
    // records.
    TMessageBoxRecorder(const TMessageBoxRecorder &) = delete;
    TMessageBoxRecorder &operator=(const TMessageBoxRecorder &) = delete;

    static TMsgResult FirstButton(TMsgButtons buttons)
    {
        switch (buttons) {
        case TMsgButtons::Ok:
        case TMsgButtons::OkCancel: return TMsgResult::Ok;
        case TMsgButtons::AbortRetryIgnore: return TMsgResult::Abort;
        case TMsgButtons::YesNoCancel:
        case TMsgButtons::YesNo: return TMsgResult::Yes;
        case TMsgButtons::RetryCancel: return TMsgResult::Retry;
        }
        return TMsgResult::Ok;
    }

    std::vector<TMessageBoxRequest> Shown;
    std::deque<TMsgResult> Answers;
    int Beeps = 0;

private:
    TMessageBoxHandler m_previousBox;
    TBeepHandler m_previousBeep;
};
