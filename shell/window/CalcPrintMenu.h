// The File menu's printing and export commands: Page Layout, Print Setup,
// Print Preview, the Print Tape submenu (printer, clipboard, HTML file,
// Word document file, Word active document) and Export Table > To Text
// File, with the Print and Print Preview tool buttons. The window renders
// nothing itself: each command takes the print parameters of the visible
// page and calls the tape or the table routine of its kind; the file
// exports ask for the file name first.
#pragma once

#include "tRptProp.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TfrmCalc;
class TMedVisibleDocPrintParams;
class TPlatformPrinter;
struct TFileDialogRequest;

// The routines the commands call, one per command and page kind. An empty
// routine makes its command do nothing.
struct TPrintRoutines {
    using TParams = TMedVisibleDocPrintParams;
    using TRun = std::function<void(const TParams &params)>;
    using TRunToFile = std::function<void(const QString &fileName, const TParams &params)>;

    TRun PrintTape;
    TRun PrintTable;
    TRun PreviewTape;
    TRun PreviewTable;
    TRun TapeToClipboard;
    TRun TableToClipboard;
    TRunToFile TapeToHtmlFile;
    TRunToFile TableToHtmlFile;
    TRunToFile TapeToWordFile;
    TRunToFile TableToWordFile;
    TRun TapeToWordActiveDoc;
    TRun TableToWordActiveDoc;
    // Shows the Page Layout form modally, owned by the window.
    std::function<void(QWidget &owner)> PageLayoutForm;
    // Writes the current document's results table as a text file.
    std::function<void(const QString &fileName)> TableToTextFile;
};

// The pages the print dialog chose.
struct TPrintDialogChoice {
    TPrintRange Range = TPrintRange::AllPages; // all pages, or From to To
    int FromPage = 1;
    int ToPage = 1;
};

class TCalcPrintMenu : public QObject {
    Q_OBJECT
public:
    // Runs the print dialog on the printer, owned by the window; true on
    // OK, when the printer holds what was chosen (for the virtual printer:
    // the PDF file).
    using TPrintDialog = std::function<bool(QWidget &owner, TPlatformPrinter &printer, TPrintDialogChoice &choice)>;

    // The page kinds of the print parameters.
    static constexpr quint8 LastTapePage = 3;
    static constexpr quint8 ResultsTablePage = 4;

    explicit TCalcPrintMenu(TfrmCalc &window);
    ~TCalcPrintMenu() override;

    // The program's routines (those that exist; the others stay empty).
    static TPrintRoutines ProgramRoutines(TfrmCalc &window);
    TPrintRoutines &Routines() { return m_routines; }
    // Replaces the platform's print dialog (tests); empty puts it back.
    void SetPrintDialog(TPrintDialog dialog) { m_printDialog = std::move(dialog); }

    void PageLayout();
    void PrintSetup();
    void PrintPreview();
    void PrintToPrinter();
    void PrintToClipboard();
    void PrintToInternetDocFile();
    void PrintToWordDocFile();
    void PrintToWordActiveDoc();
    void ExportTableToTextFile();

    // Opening the Print Tape submenu: To Printer by the printer, the Word
    // items always.
    void ApplyPrintTapeOpeningRules();
    // The print dialog before printing; false without a printer or on
    // Cancel. A changed orientation goes to the visible page's report.
    bool ExecutePrintDialog(TPrintDialogChoice &choice);

    // The save dialogs of the exports; the folder is filled when asked.
    static TFileDialogRequest HtmlFileRequest();
    static TFileDialogRequest WordFileRequest();
    static TFileDialogRequest TextFileRequest();

private:
    void Connect();
    // The print parameters of the visible page; false when not handled.
    bool GetPrintParams(TMedVisibleDocPrintParams &params) const;
    // The routine of the visible page's kind, tape or table; empty when the
    // page has nothing to print or the routine is missing.
    template <typename TRoutine>
    static const TRoutine *RoutineFor(const TMedVisibleDocPrintParams &params, const TRoutine &tape,
                                      const TRoutine &table);
    // Runs the command; a fault that reaches it is shown, never passed on.
    void Guarded(const std::function<void()> &command) const;
    // The file chosen in the save dialog; empty on Cancel.
    QString AskFileName(TFileDialogRequest request) const;
    // A file export: the routine of the visible kind with the chosen file.
    void ExportToFile(const TPrintRoutines::TRunToFile &tape, const TPrintRoutines::TRunToFile &table,
                      const TFileDialogRequest &request, bool letMessagesRun);

    TfrmCalc &m_window;
    TPrintRoutines m_routines;
    TPrintDialog m_printDialog;
};
