// The main window for the window benchmarks, shown, beside a temporary
// folder of document files whose main tapes hold many lines.
#pragma once

#include "BenchLongDocuments.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "qxGloTyp_params.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// Opens the file through the window's manager; false when it did not open.
inline bool OpenInWindow(TfrmCalc &window, const QString &path)
{
    const TMedString name(path);
    TMedBoolean opened;
    window.Messages().Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
    return opened.Value;
}

// Shows the window and opens the file, with the posted events run after
// each; false when it did not open.
inline bool ShowWithDocument(TfrmCalc &window, const QString &path)
{
    window.show();
    QCoreApplication::sendPostedEvents();
    const bool opened = OpenInWindow(window, path);
    QCoreApplication::sendPostedEvents();
    return opened;
}

class TBenchWindow {
public:
    // One file of `lines` main-tape lines for each name, then the window,
    // shown, with its start-up messages run.
    TBenchWindow(const QStringList &names, int lines)
    {
        m_paths = SaveLongDocuments(QDir(m_dir.path()), names, lines);
        m_window.show();
        RunPosted();
    }
    TBenchWindow(const TBenchWindow &) = delete;
    TBenchWindow &operator=(const TBenchWindow &) = delete;

    TfrmCalc &Window() { return m_window; }
    const QStringList &Paths() const { return m_paths; }
    // Opens every file through the window's manager, each into a document of
    // its own; false when one did not open.
    bool OpenAll()
    {
        for (const QString &path : m_paths)
            if (!OpenInWindow(m_window, path))
                return false;
        RunPosted();
        return true;
    }
    // Runs the window messages posted meanwhile.
    void RunMessages() { QCoreApplication::sendPostedEvents(&m_window, TPostedMessageEvent::EventType()); }
    // Runs every posted event: the window paints what changed.
    void RunPosted() { QCoreApplication::sendPostedEvents(); }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
    TfrmCalc m_window;
};
