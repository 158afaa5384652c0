// qvFilMgr: the open-documents manager. It owns the open documents, one tab
// sheet each on the main window's file tabs, tied by the document's number
// (the sheet's tag). The current document is always the one whose tab is
// active. The main window reaches the documents through the manager's
// public events on the application mediator; the documents send their own
// requests up on the manager mediator, which the manager relays.
#pragma once

#include "PageHost.h"
#include "StMediator.h"
#include "qvFilMgr_words.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ITextMetrics;
class TFileStateVariables;
class TGenlOptionsVariables;
class TMedFileMgr_DocumentEnabledState;
class TMedFileMgr_MemoryState;
class TMedFileMgr_SideTapeState;
class TMedFileMgr_TableState;
class TOsMsgVariables;
class TQvFile;

class TFileManager {
public:
    // The main window's messages the manager posts.
    static constexpr int UM_FitWidthTabsHidden = 1149;
    static constexpr int UM_CheckHeight = 1161;
    // Caption rule: longer name parts are cut to this many characters.
    static constexpr int MaxCaptionLength = 25;

    // Starts with one document: the file of startupFileName when it exists,
    // else an untitled one with the set-up of the previous run. The file
    // page control and the application mediator are not owned.
    TFileManager(TStMediator &applicationMediator, IFilePageControl &filePages,
                 const QString &startupFileName = QString(), std::shared_ptr<ITextMetrics> metrics = nullptr);
    // Takes the handlers off the file tabs before any document goes.
    ~TFileManager();
    TFileManager(const TFileManager &) = delete;
    TFileManager &operator=(const TFileManager &) = delete;

    // --- Asked directly by the main window ------------------------------
    int GetDocumentTabCount() const;
    // The current document's page count; defaultCount without one.
    int GetCurrentDocumentPageCount(int defaultCount) const;

    // --- The documents (qvFilMgr.cpp) -------------------------------------
    const std::vector<std::unique_ptr<TQvFile>> &Documents() const { return m_documents; }
    // Never nullptr once the manager is made.
    TQvFile *CurrentDocument() const { return m_current; }
    TStMediator &ManagerMediator() { return m_managerMediator; }
    TStMediator &ApplicationMediator() const { return m_applicationMediator; }
    IFilePageControl &FilePages() const { return m_filePages; }

    TQvFile *FindDocumentByNumber(int number) const;
    // The open document that holds the same file: file identity for files
    // that exist, else the same canonical folder and name.
    TQvFile *FindDocumentByName(const QString &fileName) const;
    bool IsFileOpen(const QString &fileName) const { return FindDocumentByName(fileName) != nullptr; }
    // The index of the tab sheet with that tag; -1 when none.
    int FindTabSheet(int number) const;
    // 1 with no document, else the highest open number plus 1.
    int NextDocumentNumber() const;

    // The tab caption of a document: the name part of the file name, cut
    // to 25 characters and "..." (a character is never cut in half), or
    // "Untitled(" number ")" for an empty name.
    static QString TabCaption(const QString &fileName, int number);

    // --- Switching (qvFilMgr.cpp) -------------------------------------------
    // Selects the tab of that number and runs the change handling.
    void SelectDocument(int number);
    void ToggleOpenFiles();
    void ToggleBackOpenFiles();
    // Tabs hidden with one document, standard with more (the active one
    // highlighted as asked); the documents refresh their page tabs when
    // that changes.
    void UpdateTabLook(bool highlight);
    // The file tabs' handlers.
    bool FilesPageChanging();
    void FilesPageChange();

    // --- New, open, close (qvFilMgr_open.cpp) --------------------------------
    void NewFile();
    // True when the file is open afterwards (already open: its tab is
    // selected). A refusal gives its message as the last beep message with
    // a beep and the Notify window, and changes no open document.
    bool OpenFile(const QString &fileName);
    // Whether the file can be opened; otherwise the message for the user.
    static bool CheckFileCanBeOpened(const QString &fileName, QString &message);
    // Closes the current document; the sole document is reset to untitled.
    void CloseCurrentFile();

    // --- Saves (qvFilMgr_save.cpp): empty when the file was written, else
    // why not. ---------------------------------------------------------------
    QString SaveCurrentFile();
    QString SaveFileByName(const QString &fileName);
    QString SaveCurrentFileAs(const QString &newFileName);
    QString SaveFileByNameAs(const QString &currentFileName, const QString &newFileName);

    // --- On every document --------------------------------------------------
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);

    // --- The main window ----------------------------------------------------
    // Posts the message (no handle, wParam and lParam 0) through
    // "UI_PostMainFormWindowsMsg" when that is handled.
    void PostMainFormMessage(int message);
    void SendVisibleFileChanged();

private:
    struct TEvent {
        QString Name;
        TStMediator::THandler Handler;
    };
    // The tables of events (qvFilMgr_events.cpp): the public ones on the
    // application mediator, the documents' ones on the manager mediator.
    std::vector<TEvent> PublicEvents();
    std::vector<TEvent> DocumentEvents();
    void RegisterEvents();
    void UnregisterEvents();
    void RegisterDocumentEvents();
    void UnregisterDocumentEvents();
    // Dispatches a document's request to the application mediator with the
    // same objects, only when the target is handled.
    void Relay(const QString &target, const TMedParam *in, TMedParam *out) const;
    void PostMainFormWindowsMsg(const TOsMsgVariables &message) const;
    // Save As, refused onto another open document's file.
    QString SaveDocumentAs(TQvFile &document, const QString &newFileName);

    // A document with its tab sheet; nullptr (the sheet gone again) when
    // the file cannot be found or read, the message for the user in error.
    std::unique_ptr<TQvFile> CreateDocument(const QString &fileName, QString *error = nullptr);
    TQvFile &AddDocument(std::unique_ptr<TQvFile> document);
    void RemoveDocument(int number);
    void DetachTabSheet(int index);
    void SetTabCaption(int index, const QString &fileName, int number);
    void SetCurrentDocument(int number);
    void OnDocumentAdded();
    void ResetSoleDocument(int number);
    void ApplyShutdownConfig(TQvFile &document);
    void RefreshDocumentTabLooks();
    // A refused open: last beep message, beep, Notify window.
    static void ReportOpenFailure(const QString &message);
    // What reading an opened file changed or could not read, gathered
    // before the recalculation's messages and posted for the Notify window.
    void ReportOpenNotices(const QStringList &notices);
    // The sole document may take a file: it holds no data and closing it
    // would ask nothing.
    bool SoleDocumentCanTakeFile() const;
    // Lets pending messages run while the sole document shows its tape.
    void LetPendingMessagesRun(TQvFile &document);
    void MoveToTab(int index);

    std::vector<std::unique_ptr<TQvFile>> m_documents;
    TStMediator &m_applicationMediator;
    TQvFile *m_current = nullptr;
    TStMediator m_managerMediator;
    IFilePageControl &m_filePages;
    const QString m_startupFileName;
    std::shared_ptr<ITextMetrics> m_metrics;
    std::vector<QString> m_publicEventNames;
    std::vector<QString> m_documentEventNames;

    // --- The manager's answers, the forwarded events and the command words
public:
    // The current document's state with the open documents and the flags
    // of the parts enabled here or in another document (qvFilMgr_state.cpp).
    void GetCurrentFileState(TFileStateVariables &state) const;
    // The walks over the documents: "some document" and the current one.
    void GetMemoryEnabledState(TMedFileMgr_DocumentEnabledState &state) const;
    void GetMemoryState(TMedFileMgr_MemoryState &state) const;
    void GetSideTapeState(TMedFileMgr_SideTapeState &state) const;
    void GetTableState(TMedFileMgr_TableState &state) const;
    QStringList GetListOfOpenFiles() const;
    QStringList GetListOfModifiedNonEmptyFiles() const;
    int GetMaxNumOfEnabledTableDataCols() const;
    int GetRequiredFileDisplayWidth() const;
    bool IsGridIPEBugHeight() const;
    // On every document.
    void ApplyGenlOptions(const TGenlOptionsVariables &options);
    void SetAddingMachineCentsMode(bool on);
    void EnsurePartlyVisibleSelectedCellsVisible();
    void DoAfterStayOnTopChange();
    // A command word of one of the eight word events on the current
    // document (qvFilMgr_words.cpp): compared exactly, the first equal word
    // of the list wins; any other word does nothing. done, when given,
    // tells whether the command was done: false for a word that does
    // nothing and for a tape command the tape refused.
    void PerformCommandWord(qvFilMgrWords::TWordList list, const QString &word, bool on = false,
                            const QString &fileName = QString(), bool *done = nullptr);

private:
    std::vector<TEvent> AnsweredEvents();
    std::vector<TEvent> ForwardedEvents();
    std::vector<TEvent> WordEvents();
};
