// The main window with its file dialogs answered from a script and its
// message boxes recorded: documents written and opened through the File
// items.
#pragma once

#include "WindowFixture.h"

#include "CalcFiles.h"
#include "MessageBoxRecorder.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"

#include <QDir>
#include <QFileInfo>

#include <deque>
#include <vector>

class FilesWindowFixture : public WindowFixture {
protected:
    TCalcFiles &WindowFiles() const { return Window->CalcFiles(); }
    static TApplControlData &Settings() { return *qxGloObj::ApplControlData(); }
    QString Doc(const QString &name) const { return User.Path(QStringLiteral("work/") + name); }

    // The dialogs answer from the list (an empty name cancels), each
    // request kept.
    void ScriptDialogs(std::deque<QString> answers)
    {
        m_answers = std::move(answers);
        WindowFiles().SetFileDialogHandler([this](const TFileDialogRequest &request) {
            Requests.push_back(request);
            if (m_answers.empty())
                return QString();
            const QString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    // A saved document holding the typed lines, closed again; its lines.
    QStringList WriteDocument(const QString &path, const QString &keys)
    {
        QDir().mkpath(QFileInfo(path).path());
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Type(keys);
        const QStringList lines = Lines();
        ScriptDialogs({path});
        Window->Form().mniFileSaveTapeAs->trigger();
        Window->Form().mniFileClose->trigger();
        RunPosted();
        WindowFiles().SetFileDialogHandler({});
        return lines;
    }

    QString CurrentName() const { return Document().FileName(); }

    std::vector<TFileDialogRequest> Requests;
    TMessageBoxRecorder Boxes;

private:
    std::deque<QString> m_answers;
};
