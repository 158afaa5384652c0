// The commands of the main window's menus, tool buttons and keys that work
// today: File (New, Open, Save, Save As, Close, Exit), the documents' keys
// (Ctrl+Q, Ctrl+Shift+Q, Ctrl+End), the tape Edit commands by their command words
// and Help > Explain Last Beep. Each goes through the application mediator
// and does nothing when its event has no handler.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TfrmCalc;

class TCalcCommands : public QObject {
    Q_OBJECT
public:
    // Asks for a file: the dialog's title, starting folder, proposed name
    // and whether it is for saving; empty when cancelled.
    using TFileChooser =
        std::function<QString(const QString &title, const QString &folder, const QString &name, bool save)>;

    explicit TCalcCommands(TfrmCalc &window);
    ~TCalcCommands() override;

    // The Open and Save As dialogs; tests put a chooser of their own.
    void SetFileChooser(TFileChooser chooser) { m_chooseFile = std::move(chooser); }

    void ShowOpenDialog();
    // True when the file is open afterwards; the manager shows a refusal.
    bool OpenFile(const QString &fileName);
    // True when saved; an untitled document goes through Save As.
    bool SaveFile(const QString &fileName);
    bool SaveFileAs(const QString &fileName);
    void CloseCurrentFile();
    // "FileMgr_PerformEditTapeAction" with the word; true when the
    // document did the command.
    bool PerformEditTapeAction(const QString &word);

protected:
    // The window's key preview: Ctrl+End on a tape goes to its last line at
    // once, as Ctrl+Page Down does; the cell editor would keep the key to
    // move its caret first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Connect();
    QString CurrentFileName() const;
    void FileSaved(const QString &fileName);

    TfrmCalc &m_window;
    TFileChooser m_chooseFile;
};
