// Opening and saving documents from the main window: the Open and Save As
// dialogs with their starting folders, the folder last used in them, the
// window caption and the recently used files, and what the File items
// Open..., Reopen, Save, Save As... and Close run. The documents are read
// and written by the open-documents manager.
#pragma once

#include "ShowMessageBox.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class TfrmCalc;

// What a file dialog is asked to show.
struct TFileDialogRequest {
    QString Title;
    QString Folder;   // empty: the platform's choice
    QString FileName; // proposed in the file-name box
    QStringList Filters;
    QString DefaultSuffix;
    // Save As: any name, and a question before overwriting a file. Open:
    // an existing file only.
    bool Save = false;
};

class TCalcFiles : public QObject {
    Q_OBJECT
public:
    // Runs a file dialog: the chosen file, empty when cancelled.
    using TFileDialogHandler = std::function<QString(const TFileDialogRequest &)>;

    explicit TCalcFiles(TfrmCalc &window);
    ~TCalcFiles() override;

    // The Open dialog; the chosen file is opened.
    void ShowOpenDialog();
    // Opens the file through the open-documents manager; on success the
    // caption, the last-used folder and the recently used files follow.
    void OpenFile(const QString &fileName);
    // Yes when the document of that name was written, Cancel when not (the
    // reason shown); an untitled document goes through Save As.
    TMsgResult SaveFile(const QString &fileName);
    TMsgResult SaveFileAs(const QString &fileName);
    // File > Close: asks to save a changed document first.
    void CloseCurrentFile();

    // "FileMgr_GetCurrentFileName"; empty when not handled.
    QString CurrentFileName() const;
    // The Reopen submenu from the recently used files that still exist.
    void RefreshReopenMenu();
    // Refills the submenu of the item: one item per name with the
    // accelerators 1 to 9 and A to Z on the first 35; disabled when empty.
    void BuildReopenMenu(QAction &reopenItem, const QStringList &fileNames);
    void ReopenMenuItemClick(const QAction &item);

    // Replaces the platform's file dialog (tests); an empty handler puts it
    // back. Gives the handler replaced.
    TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler);
    // The window's file dialog, set up afresh from the request: the chosen
    // file, empty when cancelled.
    QString RunFileDialog(const TFileDialogRequest &request) const;

private:
    bool IsUntitled(const QString &fileName) const;
    // After a file was opened or written: the folder and the list follow.
    void FileUsed(const QString &fileName);

    TfrmCalc &m_window;
    TFileDialogHandler m_dialogHandler;
};
