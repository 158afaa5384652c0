// qvPLDOb: the page layout defaults, the one application-wide page layout
// that every new document starts with.
#pragma once

#include "FontStyles.h"
#include "PageLayoutDefaultsStore.h"
#include "qxPLObj.h"

#include <QString>

class TStMediator;
class TZor_ReportProperties;

// Where the settings are kept. The registry has no meaning on this
// platform: there the defaults are neither read nor written.
enum class TSettingsStorage : quint8 { IniFile = 0, Registry = 1 };

// The texts, switches, colours, margins, font, orientation and column
// groups of tape printing and of table printing, read from and written to
// the [PageLayoutDefaults] section of the settings. Documents reach the
// object and its titles and page headers through the "PLDefaults_" events
// of the application mediator. The colour-use flags and colours (inherited)
// are plain fields.
class TPageLayoutDefaults : public TTapePrintColoring {
public:
    // Registers the events on the mediator (not owned, may be nullptr). The
    // store and the message box serve LoadDefaults and SaveDefaults.
    TPageLayoutDefaults(TStMediator *mediator, IPageLayoutDefaultsStore *store,
                        TShowMessageBox showMessageBox = TShowMessageBox());
    // Unregisters the events.
    ~TPageLayoutDefaults();
    TPageLayoutDefaults(const TPageLayoutDefaults &) = delete;
    TPageLayoutDefaults &operator=(const TPageLayoutDefaults &) = delete;

    static const QString Section; // "PageLayoutDefaults"

    TSettingsStorage StorageMode() const { return m_storageMode; }
    void SetStorageMode(TSettingsStorage mode) { m_storageMode = mode; }
    // Reads every key, a missing one taking its default; nothing when
    // there is no settings file to read.
    void LoadDefaults();
    // Writes every key; a failure is shown in a message box.
    void SaveDefaults();

    // What a new document takes: the switches and colours into its page
    // layout, margin units, margins, font and orientation into its tape and
    // all-tables report properties.
    void CopyToNewDocument(TTapePageLayout &layout, TZor_ReportProperties &tapeReport,
                           TZor_ReportProperties &tablesReport) const;

    // Tape printing.
    const QString &Title() const { return m_v.Title; }
    void SetTitle(const QString &value) { m_v.Title = value; }
    const QString &PageHeader() const { return m_v.PageHeader; }
    void SetPageHeader(const QString &value) { m_v.PageHeader = value; }
    bool AutoCalcColGroups() const { return m_v.AutoCalcColGroups; }
    void SetAutoCalcColGroups(bool value) { m_v.AutoCalcColGroups = value; }
    bool ShowColumnHeadings() const { return m_v.ShowColumnHeadings; }
    void SetShowColumnHeadings(bool value) { m_v.ShowColumnHeadings = value; }
    bool ShowFilenameFooter() const { return m_v.ShowFilenameFooter; }
    void SetShowFilenameFooter(bool value) { m_v.ShowFilenameFooter = value; }
    bool ShowHorzLines() const { return m_v.ShowHorzLines; }
    void SetShowHorzLines(bool value) { m_v.ShowHorzLines = value; }
    bool ShowPageNumbers() const { return m_v.ShowPageNumbers; }
    void SetShowPageNumbers(bool value) { m_v.ShowPageNumbers = value; }
    bool ShowTapeBorderLines() const { return m_v.ShowTapeBorderLines; }
    void SetShowTapeBorderLines(bool value) { m_v.ShowTapeBorderLines = value; }
    bool ShowVertLines() const { return m_v.ShowVertLines; }
    void SetShowVertLines(bool value) { m_v.ShowVertLines = value; }
    // In the margin units.
    long double LeftMargin() const { return m_v.LeftMargin; }
    void SetLeftMargin(long double value) { m_v.LeftMargin = value; }
    long double RightMargin() const { return m_v.RightMargin; }
    void SetRightMargin(long double value) { m_v.RightMargin = value; }
    long double TopMargin() const { return m_v.TopMargin; }
    void SetTopMargin(long double value) { m_v.TopMargin = value; }
    long double BottomMargin() const { return m_v.BottomMargin; }
    void SetBottomMargin(long double value) { m_v.BottomMargin = value; }
    const QString &FontName() const { return m_v.FontName; }
    void SetFontName(const QString &value) { m_v.FontName = value; }
    qint32 FontSize() const { return m_v.FontSize; }
    void SetFontSize(qint32 value) { m_v.FontSize = value; }
    // "inches" or "mm".
    const QString &MarginUnits() const { return m_v.MarginUnits; }
    void SetMarginUnits(const QString &value) { m_v.MarginUnits = value; }
    // "Portrait" or "Landscape"; any other text is ignored.
    const QString &PageOrientation() const { return m_v.PageOrientation; }
    void SetPageOrientation(const QString &value);
    qint32 NumberOfColGroups() const { return m_v.NumberOfColGroups; }
    void SetNumberOfColGroups(qint32 value) { m_v.NumberOfColGroups = value; }
    // Final total lines: fsBold, fsUnderline.
    TFontStyles GetTapePrintFontTLAdj() const { return m_v.TapePrintFontTLAdj; }
    void SetTapePrintFontTLAdj(TFontStyles bits) { m_v.TapePrintFontTLAdj = bits; }

    // Table printing.
    const QString &TableTitle() const { return m_v.TableTitle; }
    void SetTableTitle(const QString &value) { m_v.TableTitle = value; }
    const QString &TablePageHeader() const { return m_v.TablePageHeader; }
    void SetTablePageHeader(const QString &value) { m_v.TablePageHeader = value; }
    bool AutoCalcTableColGroups() const { return m_v.AutoCalcTableColGroups; }
    void SetAutoCalcTableColGroups(bool value) { m_v.AutoCalcTableColGroups = value; }
    bool ShowTableBlankLines() const { return m_v.ShowTableBlankLines; }
    void SetShowTableBlankLines(bool value) { m_v.ShowTableBlankLines = value; }
    bool ShowTableBorderLines() const { return m_v.ShowTableBorderLines; }
    void SetShowTableBorderLines(bool value) { m_v.ShowTableBorderLines = value; }
    bool ShowTableColumnHeadings() const { return m_v.ShowTableColumnHeadings; }
    void SetShowTableColumnHeadings(bool value) { m_v.ShowTableColumnHeadings = value; }
    bool ShowTableFilenameFooter() const { return m_v.ShowTableFilenameFooter; }
    void SetShowTableFilenameFooter(bool value) { m_v.ShowTableFilenameFooter = value; }
    bool ShowTableHorzLines() const { return m_v.ShowTableHorzLines; }
    void SetShowTableHorzLines(bool value) { m_v.ShowTableHorzLines = value; }
    bool ShowTablePageNumbers() const { return m_v.ShowTablePageNumbers; }
    void SetShowTablePageNumbers(bool value) { m_v.ShowTablePageNumbers = value; }
    bool ShowTableVertLines() const { return m_v.ShowTableVertLines; }
    void SetShowTableVertLines(bool value) { m_v.ShowTableVertLines = value; }
    long double TableLeftMargin() const { return m_v.TableLeftMargin; }
    void SetTableLeftMargin(long double value) { m_v.TableLeftMargin = value; }
    long double TableRightMargin() const { return m_v.TableRightMargin; }
    void SetTableRightMargin(long double value) { m_v.TableRightMargin = value; }
    long double TableTopMargin() const { return m_v.TableTopMargin; }
    void SetTableTopMargin(long double value) { m_v.TableTopMargin = value; }
    long double TableBottomMargin() const { return m_v.TableBottomMargin; }
    void SetTableBottomMargin(long double value) { m_v.TableBottomMargin = value; }
    const QString &TableFontName() const { return m_v.TableFontName; }
    void SetTableFontName(const QString &value) { m_v.TableFontName = value; }
    qint32 TableFontSize() const { return m_v.TableFontSize; }
    void SetTableFontSize(qint32 value) { m_v.TableFontSize = value; }
    const QString &TableMarginUnits() const { return m_v.TableMarginUnits; }
    void SetTableMarginUnits(const QString &value) { m_v.TableMarginUnits = value; }
    // Any text is stored; a document takes only "Portrait" or "Landscape".
    const QString &TablePageOrientation() const { return m_v.TablePageOrientation; }
    void SetTablePageOrientation(const QString &value) { m_v.TablePageOrientation = value; }
    qint32 TableNumberOfColGroups() const { return m_v.TableNumberOfColGroups; }
    void SetTableNumberOfColGroups(qint32 value) { m_v.TableNumberOfColGroups = value; }
    qint32 TableLinesPerGroup() const { return m_v.TableLinesPerGroup; }
    void SetTableLinesPerGroup(qint32 value) { m_v.TableLinesPerGroup = value; }

private:
    // The keyed values with their defaults, named as their keys.
    struct TValues {
        QString Title;
        QString PageHeader;
        bool AutoCalcColGroups = true;
        bool ShowColumnHeadings = true;
        bool ShowFilenameFooter = true;
        bool ShowHorzLines = false;
        bool ShowPageNumbers = true;
        bool ShowTapeBorderLines = true;
        bool ShowVertLines = true;
        long double LeftMargin = 1.0L;
        long double RightMargin = 1.0L;
        long double TopMargin = 1.0L;
        long double BottomMargin = 1.0L;
        qint32 FontSize = 10;
        qint32 NumberOfColGroups = 1;
        TFontStyles TapePrintFontTLAdj = 0;
        QString FontName = QStringLiteral("Arial");
        QString MarginUnits = QStringLiteral("inches");
        QString PageOrientation = QStringLiteral("Portrait");

        QString TableTitle;
        QString TablePageHeader;
        bool AutoCalcTableColGroups = true;
        bool ShowTableBlankLines = false;
        bool ShowTableBorderLines = true;
        bool ShowTableColumnHeadings = true;
        bool ShowTableFilenameFooter = true;
        bool ShowTableHorzLines = false;
        bool ShowTablePageNumbers = true;
        bool ShowTableVertLines = true;
        long double TableLeftMargin = 1.0L;
        long double TableRightMargin = 1.0L;
        long double TableTopMargin = 1.0L;
        long double TableBottomMargin = 1.0L;
        qint32 TableFontSize = 10;
        qint32 TableNumberOfColGroups = 1;
        qint32 TableLinesPerGroup = 5;
        QString TableFontName = QStringLiteral("Arial");
        QString TableMarginUnits = QStringLiteral("inches");
        QString TablePageOrientation = QStringLiteral("Portrait");
    };

    void ReadIniDefaults();
    void WriteIniDefaults();
    void RegisterEvents();

    TStMediator *m_mediator;
    IPageLayoutDefaultsStore *m_store;
    TShowMessageBox m_showMessageBox;
    TSettingsStorage m_storageMode = TSettingsStorage::IniFile;
    TValues m_v;
};
