// qvGenOpt: the General Options dialog. It reads the settings object when
// made, edits a copy of the tapes' screen colours, and writes every control
// back on Apply, which then posts the message that hands the options to the
// open documents. It never touches a document or the settings file.
#pragma once

#include "qxGloTyp_colors.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TApplControlData;
class TRadioGroup;
class TStMediator;
class TWhatsThisMenu;
class TZor_ExtStringGridView;
class TzorSpinEdit;

class TfrmGeneralOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int UM_ApplyGeneralOptions = 1133;
    // The page help contexts, in page order.
    static constexpr int PageHelpContexts[] = {11700, 11500, 11100, 12000, 11900, 12500, 11300};
    static constexpr int ElementCount = 17;

    // Posts a window message (message, wParam, lParam) to the main window.
    using TPostMessage = std::function<void(int message, int wParam, int lParam)>;

    // The mediator (may be nullptr) answers the largest count of enabled
    // table data columns. The dialog frees itself when closed.
    TfrmGeneralOptions(QWidget *owner, TApplControlData &settings, TStMediator *mediator, TPostMessage post);
    ~TfrmGeneralOptions() override;

    // Every control from the settings.
    void LoadOptions();
    // Every control into the settings, each number first brought into its
    // box's range.
    void SaveOptions();

    // The working copy of the screen colours.
    const TTapeColorScheme &WorkingScheme() const { return m_scheme; }
    const TTapeColorElementParams &SelectedElement() const { return m_element; }
    // The element's name at a row of the element list.
    static QString ElementRowName(int row);
    // The help context of the page shown.
    int ActivePageHelpContext() const;

    // Misc
    QTabWidget *pgeGeneralOptions = nullptr;
    QRadioButton *rbtnFloatDefaultDecimalPlaces = nullptr;
    QRadioButton *rbtnFixedDefaultDecimalPlaces = nullptr;
    TzorSpinEdit *spnFixedNumberOfDecimalPlaces = nullptr;
    TRadioGroup *rgrpDefaultRoundingMethod = nullptr;
    TRadioGroup *rgrpDefaultTrigFunctionUnits = nullptr;
    TRadioGroup *rgrpDefaultDecimalKeyCharacter = nullptr;
    TzorSpinEdit *spnMaxFileReopenListCount = nullptr;
    TzorSpinEdit *spnMaxRSFunctionListCount = nullptr;
    TzorSpinEdit *spnMaxTableDataColumns = nullptr;
    QCheckBox *chkShowGrandTotalItemCount = nullptr;
    QCheckBox *chkShowGroupTotalItemCount = nullptr;
    QCheckBox *chkShowSeriesTotalItemCount = nullptr;
    QCheckBox *chkAutoIncreaseDecimalPlaces = nullptr;
    QCheckBox *chkAutoSetTotalType = nullptr;
    QCheckBox *chkAkeySameAsPluskey = nullptr;
    // Data Entry, options 1 to 5 in order
    QRadioButton *rbtnManualStart = nullptr;
    QRadioButton *rbtnAutoStart = nullptr;
    QRadioButton *rbtnEnterKeyStart = nullptr;
    QRadioButton *rbtnAutoEmbed = nullptr;
    QRadioButton *rbtnAddingMachine = nullptr;
    // Colors
    TZor_ExtStringGridView *grdTapeElementColors = nullptr;
    QLabel *lblSelectedElement = nullptr;
    QRadioButton *rbtnBackgroundDefault = nullptr;
    QRadioButton *rbtnBackgroundSpecified = nullptr;
    QRadioButton *rbtnBackgroundTransparent = nullptr;
    QPushButton *btnChooseBackgroundColor = nullptr;
    QRadioButton *rbtnFontDefault = nullptr;
    QRadioButton *rbtnFontSpecified = nullptr;
    QPushButton *btnChooseFontColor = nullptr;
    // Totals
    TRadioGroup *rgrpGroupTotalCreationDisplayState = nullptr;
    TRadioGroup *rgrpGrandTotalCreationDisplayState = nullptr;
    QCheckBox *chkSTEBoldFont = nullptr;
    QCheckBox *chkSTEUnderlineFont = nullptr;
    // Tape Screen Font
    QLabel *lblFontNameValue = nullptr;
    QLabel *lblFontSizeValue = nullptr;
    QCheckBox *chkFontStyleBold = nullptr;
    QCheckBox *chkFontStyleItalic = nullptr;
    QPushButton *btnChooseFont = nullptr;
    // Tape Config
    QCheckBox *chkTCLineNumCol = nullptr;
    QCheckBox *chkTCRunningTotalCol = nullptr;
    QCheckBox *chkTCLinksCol = nullptr;
    QCheckBox *chkTCAnnotationsCol = nullptr;
    // Confirm Msgs
    QCheckBox *chkConfirmDeleteLine = nullptr;
    QCheckBox *chkConfirmDeleteSeries = nullptr;
    QCheckBox *chkConfirmEraseTape = nullptr;
    QCheckBox *chkConfirmDisableAnnot = nullptr;
    QCheckBox *chkConfirmEmptyResetTable = nullptr;
    QCheckBox *chkConfirmDeleteTableColumn = nullptr;
    QCheckBox *chkConfirmDeleteTableLine = nullptr;
    // Buttons
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;
    TWhatsThisMenu *pmnuWhatIsThis = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildMiscPage();
    QWidget *BuildDataEntryPage();
    QWidget *BuildColorsPage();
    QWidget *BuildTotalsPage();
    QWidget *BuildFontPage();
    QWidget *BuildTapeConfigPage();
    QWidget *BuildConfirmPage();
    void AttachHints();

    void FloatChosen();
    void FixedChosen();

    void SetUpElementGrid();
    void SelectElementRow(int row);
    void ShowSelectedElement();
    void RefreshSelectedElement();
    void BackgroundModeClick(QChar mode);
    void FontModeClick(QChar mode);
    void ChooseColor(bool background);
    void ChooseFont();

    void ApplyClick();

    TApplControlData &m_settings;
    TStMediator *m_mediator;
    TPostMessage m_post;
    TTapeColorScheme m_scheme;
    TTapeColorElementParams m_element;
    QPalette m_spinPalette;
};
