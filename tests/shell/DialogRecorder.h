// The common dialogs, the modal run of forms and the help answered by a
// test for the object's life: a form run modally is shown without a modal
// loop and kept for the test; colour and font dialogs take the next
// scripted answer (none left: Cancel); help contexts are recorded.
#pragma once

#include "CommonDialogs.h"
#include "HelpContext.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <deque>
#include <optional>
#include <vector>

class TDialogRecorder {
public:
    struct TColorAnswer {
        QColor Color;
        QString CustomColors;
    };

    TDialogRecorder()
    {
        m_modal = CommonDialogs::SetModalHandler([this](QDialog &dialog) {
            Shown.push_back(&dialog);
            dialog.show();
            return int(QDialog::Rejected);
        });
        m_color = CommonDialogs::SetColorDialogHandler([this](TColorDialogRequest &request) {
            ColorRequests.push_back(request);
            if (ColorAnswers.empty())
                return false;
            const std::optional<TColorAnswer> answer = ColorAnswers.front();
            ColorAnswers.pop_front();
            if (!answer)
                return false;
            request.Color = answer->Color;
            request.CustomColors = answer->CustomColors;
            return true;
        });
        m_font = CommonDialogs::SetFontDialogHandler([this](TFontDialogRequest &request) {
            FontRequests.push_back(request.Font);
            if (FontAnswers.empty())
                return false;
            const std::optional<QFont> answer = FontAnswers.front();
            FontAnswers.pop_front();
            if (!answer)
                return false;
            request.Font = *answer;
            return true;
        });
        m_help = SetHelpContextHandler([this](int context) { HelpContexts.push_back(context); });
    }
    ~TDialogRecorder()
    {
        for (const QPointer<QDialog> &dialog : Shown)
            delete dialog.data();
        SetHelpContextHandler(std::move(m_help));
        CommonDialogs::SetFontDialogHandler(std::move(m_font));
        CommonDialogs::SetColorDialogHandler(std::move(m_color));
        CommonDialogs::SetModalHandler(std::move(m_modal));
    }
    TDialogRecorder(const TDialogRecorder &) = delete;
    TDialogRecorder &operator=(const TDialogRecorder &) = delete;

    // The last form run, while it lives.
    template <class T>
    T *Last() const
    {
        return Shown.empty() ? nullptr : qobject_cast<T *>(Shown.back().data());
    }
    // Lets a closed form free itself.
    static void FreeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::vector<QPointer<QDialog>> Shown;
    std::vector<TColorDialogRequest> ColorRequests;
    std::deque<std::optional<TColorAnswer>> ColorAnswers;
    std::vector<QFont> FontRequests;
    std::deque<std::optional<QFont>> FontAnswers;
    std::vector<int> HelpContexts;

private:
    CommonDialogs::TModalHandler m_modal;
    CommonDialogs::TColorDialogHandler m_color;
    CommonDialogs::TFontDialogHandler m_font;
    THelpContextHandler m_help;
};
