// The program's main window: the open documents on file tabs, the keypad,
// the tool bars, the status area and the menus. It builds the application
// mediator and the global objects when made, the open-documents manager
// when first shown, and frees them in the reverse order when it goes. The
// concerns live in its collaborators: what is shown (Display), posted
// messages (Messages), the refresh from the document state (Refresh), the
// window's geometry (Geometry), the commands (Commands), the function pick
// list (FunctionPickList), the keypad and the key preview.
#pragma once

#include "CalcForm.h"
#include "CalcWindowState.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class TCalcCommandPattern;
class TCalcCommands;
class TCalcEditMenu;
class TCalcFileMenu;
class TCalcPrintMenu;
class TCalcInsertMenu;
class TCalcKeypad;
class TCalcKeyPreview;
class TCalcMenuBarFocus;
class TCalcMenuShortcuts;
class TCalcDecimalBoxes;
class TCalcDecimals;
class TCalcDialogs;
class TCalcDisplay;
class TCalcFunctionPickList;
class TCalcFiles;
class TCalcGeometry;
class TCalcMessages;
class TCalcPrompts;
class TCalcRefresh;
class TCalcViewMenu;
// Tools and Help menus, tool bars, What's This
class TCalcHelpMenu;
class TCalcToolBars;
class TCalcToolsMenu;
class TCalcWhatsThis;
class TCalcMemoryMenu;
class TCalcMemoryRecall;
class TCalcSideMenu;
class TCalcAuxTapes;
class TCalcTableMenu;
class TCalcTableColTotalBox;
class TCalcOptionsMenu;
class TCalcConfigureMenus;
class TFileManager;
class TKeyInjector;
class TNotifyWindowHost;
class TStMediator;

class TfrmCalc : public QMainWindow {
    Q_OBJECT
public:
    // The document named on the command line opens after the first show.
    // Raises ERegistryError when the function tables do not fit.
    explicit TfrmCalc(const QString &commandLineFile = QString(), QWidget *parent = nullptr);
    ~TfrmCalc() override;

    TCalcForm &Form() { return m_form; }
    TCalcWindowState &State() { return m_state; }
    TCalcDisplay &Display() const { return *m_display; }
    TCalcMessages &Messages() const { return *m_messages; }
    TCalcRefresh &Refresh() const { return *m_refresh; }
    TCalcGeometry &Geometry() const { return *m_geometry; }
    TCalcCommands &Commands() const { return *m_commands; }
    TCalcFunctionPickList &FunctionPickList() const { return *m_functionPickList; }
    TCalcCommandPattern &CommandPattern() const { return *m_commandPattern; }
    TCalcMenuShortcuts &MenuShortcuts() const { return *m_menuShortcuts; }
    TCalcMenuBarFocus &MenuBarFocus() const { return *m_menuBarFocus; }
    TCalcEditMenu &EditMenu() const { return *m_editMenu; }
    TCalcInsertMenu &InsertMenu() const { return *m_insertMenu; }
    TCalcFileMenu &FileMenu() const { return *m_fileMenu; }
    // The printing and export commands of the File menu.
    TCalcPrintMenu &PrintMenu() const { return *m_printMenu; }
    TCalcViewMenu &ViewMenu() const { return *m_viewMenu; }
    // Tools and Help menus, context help, What's This and the tool bars'
    // images.
    TCalcToolsMenu &ToolsMenu() const { return *m_toolsMenu; }
    TCalcHelpMenu &HelpMenu() const { return *m_helpMenu; }
    TCalcWhatsThis &WhatsThisPopup() const { return *m_whatsThis; }
    TStMediator &Mediator() const { return *m_mediator; }
    // The questions before work is lost; opening and saving documents.
    TCalcPrompts &Prompts() const { return *m_prompts; }
    TCalcFiles &CalcFiles() const { return *m_calcFiles; }
    // nullptr before the first show.
    TFileManager *Files() const { return m_files.get(); }
    const QString &CommandLineFile() const { return m_commandLineFile; }
    // Delivers the keys the program types.
    TKeyInjector &KeyInjector() const { return *m_keyInjector; }
    // Decimal places, total type, angle units and rounding of the visible
    // tape; the decimal places, Float and line-number boxes.
    TCalcDecimals &Decimals() const { return *m_decimals; }
    TCalcDecimalBoxes &DecimalBoxes() const { return *m_decimalBoxes; }
    // The Memory and Side menus, the memory keys, the memory recall box,
    // the copy locks and the auxiliary tapes' items.
    TCalcMemoryMenu &MemoryMenu() const { return *m_memoryMenu; }
    TCalcMemoryRecall &MemoryRecall() const { return *m_memoryRecall; }
    TCalcSideMenu &SideMenu() const { return *m_sideMenu; }
    TCalcAuxTapes &AuxTapes() const { return *m_auxTapes; }
    // The General Options and often used functions dialogs.
    TCalcDialogs &Dialogs() const { return *m_dialogs; }
    // The results table's commands and its column-total box; the Options,
    // Configure Tape and Configure Table menus.
    TCalcTableMenu &TableMenu() const { return *m_tableMenu; }
    TCalcTableColTotalBox &TableColTotalBox() const { return *m_tableColTotalBox; }
    TCalcOptionsMenu &OptionsMenu() const { return *m_optionsMenu; }
    TCalcConfigureMenus &ConfigureMenus() const { return *m_configureMenus; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Tab and Shift+Tab go by CalcTabOrder.
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void FormShow();
    // False refuses the close.
    bool FormCloseQuery();
    void FormClose();
    // The current document's set-up, for the untitled document of the
    // next run.
    void StoreDocumentSetup();
    void FormDestroy();

    TCalcForm m_form;
    TCalcWindowState m_state;
    QString m_commandLineFile;
    TStMediator *m_mediator = nullptr;
    std::unique_ptr<TCalcDisplay> m_display;
    std::unique_ptr<TCalcMessages> m_messages;
    std::unique_ptr<TCalcRefresh> m_refresh;
    std::unique_ptr<TCalcGeometry> m_geometry;
    std::unique_ptr<TCalcCommands> m_commands;
    std::unique_ptr<TCalcFunctionPickList> m_functionPickList;
    std::unique_ptr<TCalcCommandPattern> m_commandPattern;
    std::unique_ptr<TCalcMenuShortcuts> m_menuShortcuts;
    std::unique_ptr<TCalcMenuBarFocus> m_menuBarFocus;
    std::unique_ptr<TCalcEditMenu> m_editMenu;
    std::unique_ptr<TCalcInsertMenu> m_insertMenu;
    std::unique_ptr<TCalcFileMenu> m_fileMenu;
    std::unique_ptr<TCalcPrintMenu> m_printMenu;
    std::unique_ptr<TCalcViewMenu> m_viewMenu;
    std::unique_ptr<TCalcToolsMenu> m_toolsMenu;
    std::unique_ptr<TCalcHelpMenu> m_helpMenu;
    std::unique_ptr<TCalcWhatsThis> m_whatsThis;
    std::unique_ptr<TCalcToolBars> m_toolBars;
    std::unique_ptr<TCalcPrompts> m_prompts;
    std::unique_ptr<TCalcFiles> m_calcFiles;
    std::unique_ptr<TCalcDecimals> m_decimals;
    std::unique_ptr<TCalcDecimalBoxes> m_decimalBoxes;
    std::unique_ptr<TCalcMemoryMenu> m_memoryMenu;
    std::unique_ptr<TCalcMemoryRecall> m_memoryRecall;
    std::unique_ptr<TCalcSideMenu> m_sideMenu;
    std::unique_ptr<TCalcAuxTapes> m_auxTapes;
    std::unique_ptr<TCalcDialogs> m_dialogs;
    std::unique_ptr<TCalcTableMenu> m_tableMenu;
    std::unique_ptr<TCalcTableColTotalBox> m_tableColTotalBox;
    std::unique_ptr<TCalcOptionsMenu> m_optionsMenu;
    std::unique_ptr<TCalcConfigureMenus> m_configureMenus;
    std::unique_ptr<TNotifyWindowHost> m_notifyHost;
    std::unique_ptr<TKeyInjector> m_keyInjector;
    std::unique_ptr<TFileManager> m_files;
    std::unique_ptr<TCalcKeypad> m_keypad;
    std::unique_ptr<TCalcKeyPreview> m_keyPreview;
};
