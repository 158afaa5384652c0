// Pglayout: the Page Layout window, in which the user sets how the tapes and
// the results table of the current document print. It edits the document's
// objects only on Apply; its default buttons write the page layout defaults
// of the whole application at once.
#pragma once

#include "PageLayoutPage.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class TAuxiliaryCalculatorManager;
class TCalculator;
class TPageLayoutDefaults;
class TRadioGroup;
class TResultsTable;
class TStMediator;
class TTableManager;
class TTapePageLayout;
class TWhatsThisMenu;
class TZor_ReportProperties;
class TzorSpinEdit;

// The texts of one tape while the window is open.
struct TATapesPrintedPageText {
    TCalculator *Tape = nullptr;
    bool TextsChanged = false;
    bool IsCurrentTape = false;
    QChar TapeId;
    QString TapeLabel;
    QString TapeCaption;
    QString PageHeading;
    QString Title;
    QStringList NoteLines;
};

// The controls of the report properties of tape pages or of table pages:
// orientation, margin units, the four margins and the font.
struct TReportControls {
    TZor_ReportProperties *Props = nullptr;
    TRadioGroup *Orientation = nullptr;
    TRadioGroup *Units = nullptr;
    QLineEdit *Margins[4] = {}; // left, right, top, bottom
    QLabel *FontName = nullptr;
    QLabel *FontSize = nullptr;
    QPushButton *ChooseFont = nullptr;
    // What the boxes and labels showed of the report, in which unit: a box
    // the user left as shown keeps the report's exact margin.
    QString ShownMargins[4];
    int ShownUnit = -1;
    QString ShownFontName;
    QString ShownFontSize;
};

class TfrmPageLayout : public QDialog {
    Q_OBJECT
public:
    // Asks the document's objects of the application mediator (not owned)
    // with "FileMgr_GetPageLayoutFormParams".
    TfrmPageLayout(QWidget *owner, TStMediator *mediator, TPageLayoutFormSeams seams);
    ~TfrmPageLayout() override;

    // Fills every page from the document.
    void LoadAll();
    // Checks every value as Apply converts it; the first box that fails
    // gets a beep and the focus.
    bool ValidateAll();
    // Writes everything back; runs only after ValidateAll passed.
    void ApplyAll();

    // The controls, for the window's tests.
    QTabWidget *pgePageLayout = nullptr;
    QTabWidget *pgeTapePageLayout = nullptr;
    QWidget *tshTapeText = nullptr;
    QWidget *tshTapePageLayout = nullptr;
    QWidget *tshTapePLMisc = nullptr;
    QWidget *tshTapePLTapeColumns = nullptr;
    QWidget *tshTapePLPrintColors = nullptr;
    QWidget *tshTableText = nullptr;
    QWidget *tshTablePageLayout = nullptr;
    QWidget *tshTableColumns = nullptr;

    QListWidget *lstLabeledAuxTapes = nullptr;
    QTabBar *tabEnabledTapes = nullptr;
    QLineEdit *edtTitle = nullptr;
    QLineEdit *edtPageHeading = nullptr;
    QPlainTextEdit *mmoNoteText = nullptr;
    QLineEdit *edtTableTitle = nullptr;
    QLineEdit *edtTablePageHeading = nullptr;
    QPlainTextEdit *mmoTableNoteText = nullptr;

    QCheckBox *chkShowPageNumbers = nullptr;
    QCheckBox *chkShowColumnHeadings = nullptr;
    QCheckBox *chkLinesBetweenCols = nullptr;
    QCheckBox *chkLinesBetweenRows = nullptr;
    QCheckBox *chkTapeBorderLines = nullptr;
    QCheckBox *chkFilenameFooter = nullptr;
    QCheckBox *chkEmbedPrintDashedLine = nullptr;
    QCheckBox *chkPTEBoldFont = nullptr;
    QCheckBox *chkPTEUnderlineFont = nullptr;
    TReportControls TapeReport;

    QCheckBox *chkTableShowPageNumbers = nullptr;
    QCheckBox *chkTableShowColumnHeadings = nullptr;
    QCheckBox *chkTableShowLinesBetweenCols = nullptr;
    QCheckBox *chkTableShowLinesBetweenRows = nullptr;
    QCheckBox *chkTableShowBorderLines = nullptr;
    QCheckBox *chkTableShowFilenameFooter = nullptr;
    QCheckBox *chkTableShowBlankLines = nullptr;
    TzorSpinEdit *spnLinesPerLineGroup = nullptr;
    TReportControls TableReport;

    QPushButton *btnSaveTapeTextAsDefault = nullptr;
    QPushButton *btnSaveTableTextAsDefault = nullptr;
    QPushButton *btnSaveTapePageLayoutAsDefault = nullptr;
    QPushButton *btnSaveTablePageLayoutAsDefault = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;
    TWhatsThisMenu *pmnuLayoutWhatIsThis = nullptr;

    // The list pages: tape columns, colours, table columns.
    IPageLayoutPage *TapeColumnsPage() const { return m_tapeColumns; }
    IPageLayoutPage *ColorsPage() const { return m_colors; }
    IPageLayoutPage *TableColumnsPage() const { return m_tableColumns; }

    const std::vector<std::unique_ptr<TATapesPrintedPageText>> &TapeTexts() const { return FTapeTexts; }
    TATapesPrintedPageText *CurrentTapeText() const { return FCurrentTapeText; }

    // The help context of the active page, or of the active inner page on
    // the tape page layout page.
    int ActiveHelpContext() const;
    // The first box of the tape's or the table's margins that fails, or
    // nullptr.
    QLineEdit *FailingMargin(const TReportControls &report) const;

    // Answers a box that failed: one beep, its pages made active, the focus.
    void RejectBox(QWidget *box);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    QWidget *CreateTapeTextPage();
    QWidget *CreateMiscPage();
    QWidget *CreateTableTextPage();
    QWidget *CreateTablePageLayoutPage();
    QWidget *CreateReportControls(TReportControls &report, bool table);
    QCheckBox *NewCheckBox(const QString &caption, const QString &hint);
    void Hint(QWidget *control, const QString &hint);

    void FormShow();
    void BuildTapeTabs();
    void FillLabeledAuxTapes();
    void SelectLabeledEntry();
    void ShowCurrentTapeTexts();
    void StoreCurrentTapeTexts();
    void TapeTabChanged(int index);
    void LabeledAuxTapeClicked();
    TATapesPrintedPageText *EntryByCaption(const QString &caption) const;

    void LoadReport(TReportControls &report);
    void ShowMargins(TReportControls &report, int unit);
    void ApplyReport(TReportControls &report);
    void ChooseFont(TReportControls &report);
    long double MarginLimit(const TReportControls &report, int box) const;
    bool MarginValue(const TReportControls &report, int box, long double &value) const;

    void LoadTapeSettings();
    void ApplyTapeSettings();
    void LoadTableTexts();
    void ApplyTableTexts();
    void LoadTableSettings();
    void ApplyTableSettings();

    QWidget *FailingPageBox(int outerIndex, int innerIndex) const;
    void OuterPageChanged(int index);
    void InnerPageChanged(int index);
    void UpdateTapeTextDefaultButton();
    void CheckBoxLater(QLineEdit *box);

    void ApplyClick();
    void HelpClick();
    void SaveTapeTextAsDefault();
    void SaveTableTextAsDefault();
    void SaveTapePageLayoutAsDefault();
    void SaveTablePageLayoutAsDefault();

    TResultsTable *Table() const;
    bool HasTable() const;
    TPageLayoutDefaults *Defaults() const;

    TStMediator *m_mediator;
    TPageLayoutFormSeams m_seams;
    TPageLayoutPageContext m_context;

    TATapesPrintedPageText *FCurrentTapeText = nullptr;
    std::vector<std::unique_ptr<TATapesPrintedPageText>> FTapeTexts;
    TCalculator *FActiveTape = nullptr;
    TCalculator *FMainTape = nullptr;
    TCalculator *FMemoryTape = nullptr;
    TCalculator *FSideTape = nullptr;
    TTableManager *FTableManager = nullptr;
    TAuxiliaryCalculatorManager *FAuxTapeManager = nullptr;
    TTapePageLayout *FPageLayout = nullptr;
    TZor_ReportProperties *FTapeReportProps = nullptr;
    TZor_ReportProperties *FTableReportProps = nullptr;
    quint8 FVisiblePageKind = 0;
    QString m_fileName;

    IPageLayoutPage *m_tapeColumns = nullptr;
    IPageLayoutPage *m_colors = nullptr;
    IPageLayoutPage *m_tableColumns = nullptr;

    int m_outerIndex = 0;
    int m_innerIndex = 0;
    bool m_switchingPages = false;
    bool m_switchingTabs = false;
    std::vector<QLineEdit *> m_checkedBoxes;
};

// The window's one instance, made on first use with the owner (the main
// window); the reference is cleared when the window is destroyed. The
// caller shows it modally (CommonDialogs::ExecuteModal); it frees itself
// when closed.
TfrmPageLayout *GetPageLayoutForm(QWidget *owner, TStMediator *mediator, const TPageLayoutFormSeams &seams);
