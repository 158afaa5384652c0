/*
 * Keeps one set of page layout values for tapes and one for tables, loads and saves them through a
 * settings store and hands them to new documents. A load goes through TSectionReader into
 * temporary values that replace the current ones together at the end, and a save goes through
 * TSectionWriter and then the store's Save. The key texts are spelled out once in the reading
 * method and once in the writing method, and a value survives a restart only when both spell its
 * key alike. From construction to destruction the object also answers mediator events, straight
 * from the same values. Loading is a separate call, so until then the built-in defaults apply.
 */
#include "qvPLDOb.h"

#include "ColorLib.h"
#include "StMediator.h"
#include "qxGloTyp_params.h"
#include "tRptProp.h"

#include <cmath>
#include <exception>

// The reader and the writer below both pass this name with every key. Changing it would leave the
// values in existing settings files unread.
const QString TPageLayoutDefaults::Section = QStringLiteral("PageLayoutDefaults");

namespace {

// These names are used twice, to add the handlers in RegisterEvents and to remove them in the
// destructor. A new event needs its name in both places, or its handler stays on the mediator
// after the object is gone.
const QString GetObjectEvent = QStringLiteral("PLDefaults_GetPageLayoutDefaultsObject");
const QString GetTapeTitleEvent = QStringLiteral("PLDefaults_GetDefaultTapeTitle");
const QString GetTapePageHeaderEvent = QStringLiteral("PLDefaults_GetDefaultTapePageHeader");
const QString GetTableTitleEvent = QStringLiteral("PLDefaults_GetDefaultTableTitle");
const QString GetTablePageHeaderEvent = QStringLiteral("PLDefaults_GetDefaultTablePageHeader");

// The two texts are both the values kept in the settings file and the ones compared with, so a
// changed spelling would make orientations saved earlier fall back to the default.
const QString Portrait = QStringLiteral("Portrait");
const QString Landscape = QStringLiteral("Landscape");
const QString Caption = QStringLiteral("Tallivorne");
const QString NoFolderMessage = QStringLiteral("Options settings not saved.  Could not create a folder for them.");
const QString NotSavedMessage = QStringLiteral("Options settings not saved.  Could not save a file for them.");

// The comparison is exact and case-sensitive: "Landscape" passes, while "landscape" or a text with
// a trailing blank does not.
bool IsOrientation(const QString &text)
{
    return text == Portrait || text == Landscape;
}

// Reads one section's values, a missing key taking the given default.
class TSectionReader {
public:
    // Only a reference is kept, so the store must outlive the reader. ReadIniDefaults makes the
    // reader after OpenForReading has succeeded, as the store's read methods need an opened file.
    explicit TSectionReader(IPageLayoutDefaultsStore &store) : m_store(store) {}

    QString Text(const char *key, const QString &fallback) const
    {
        return m_store.ReadString(TPageLayoutDefaults::Section, QLatin1String(key), fallback);
    }
    bool Bool(const char *key, bool fallback) const
    {
        return m_store.ReadBool(TPageLayoutDefaults::Section, QLatin1String(key), fallback);
    }
    qint32 Integer(const char *key, qint32 fallback) const
    {
        return m_store.ReadInteger(TPageLayoutDefaults::Section, QLatin1String(key), fallback);
    }
    // A margin that is not a finite number takes the default.
    long double Margin(const char *key, long double fallback) const
    {
        // The finite test turns away infinities and NaN only. Zero and negative margins pass
        // through unchanged.
        const long double value = m_store.ReadFloat(TPageLayoutDefaults::Section, QLatin1String(key), fallback);
        return std::isfinite(value) ? value : fallback;
    }
    TColor Color(const char *key, TColor fallback) const
    {
        // Colours are kept as signed 32-bit integers, so the number read is cast back to unsigned:
        // a stored -1 becomes 4294967295. The fallback takes the same way through ColorToRGBValue,
        // so a missing key gives the default colour's RGB value, just as if that default had been
        // saved and read again.
        return TColor(static_cast<quint32>(Integer(key, static_cast<qint32>(ColorLib::ColorToRGBValue(fallback)))));
    }
    // Only "Portrait" or "Landscape"; any other text takes the default.
    QString Orientation(const char *key, const QString &fallback) const
    {
        // The fallback is returned as it is, without a test, so the caller has to pass a valid
        // orientation.
        const QString text = Text(key, fallback);
        return IsOrientation(text) ? text : fallback;
    }

private:
    IPageLayoutDefaultsStore &m_store;
};

// Counterpart of TSectionReader: a value written by one of these methods is read back by the
// reader's method for the same type. The writes return nothing, so a failure shows only as an
// exception or as false from the store's Save.
class TSectionWriter {
public:
    explicit TSectionWriter(IPageLayoutDefaultsStore &store) : m_store(store) {}

    void Text(const char *key, const QString &value)
    {
        m_store.WriteString(TPageLayoutDefaults::Section, QLatin1String(key), value);
    }
    void Bool(const char *key, bool value)
    {
        m_store.WriteBool(TPageLayoutDefaults::Section, QLatin1String(key), value);
    }
    void Integer(const char *key, qint32 value)
    {
        m_store.WriteInteger(TPageLayoutDefaults::Section, QLatin1String(key), value);
    }
    void Float(const char *key, long double value)
    {
        m_store.WriteFloat(TPageLayoutDefaults::Section, QLatin1String(key), value);
    }
    // Stored as the RGB value in signed form, which is what the reader's Color casts back.
    void Color(const char *key, TColor value) { Integer(key, static_cast<qint32>(ColorLib::ColorToRGBValue(value))); }

private:
    IPageLayoutDefaultsStore &m_store;
};

// Builds the stored form from one letter per style, bold first: bold and underline together give
// "bu", underline alone gives "u", neither gives an empty text. Other style bits are not saved.
QString FontStylesText(TFontStyles bits)
{
    QString text;
    if (bits & fsBold)
        text += u'b';
    if (bits & fsUnderline)
        text += u'u';
    return text;
}

// Reverse of FontStylesText. It looks for each letter anywhere in the text, so "ub" and "bu" give
// the same bits. Other characters are ignored, and capitals do not count.
TFontStyles FontStylesOfText(const QString &text)
{
    TFontStyles bits = 0;
    if (text.contains(u'b'))
        bits |= fsBold;
    if (text.contains(u'u'))
        bits |= fsUnderline;
    return bits;
}

// Shared by the tape and the table half of CopyToNewDocument. Units and font size that cannot be
// used leave the report's own value in place, while the other values are passed on unchecked.
void ApplyReport(TZor_ReportProperties &report, const QString &units, long double left, long double right,
                 long double top, long double bottom, const QString &fontName, qint32 fontSize,
                 const QString &orientation)
{
    // Units other than these two exact texts, such as "cm", leave the report's units as they were,
    // yet the margin numbers below are still set. The units come first because the margins are
    // numbers in those units.
    if (units == u"inches")
        report.SetUnits(TPrintUnits::Inches);
    else if (units == u"mm")
        report.SetUnits(TPrintUnits::Millimetres);
    report.SetLeftMargin(left);
    report.SetRightMargin(right);
    report.SetTopMargin(top);
    report.SetBottomMargin(bottom);
    report.Font().setFamily(fontName);
    // QFont accepts only point sizes above zero. A size of 0 or less from the settings therefore
    // keeps the size the report already has.
    if (fontSize > 0)
        report.Font().setPointSize(fontSize);
    report.SetOrientation(orientation);
}

} // namespace

// The mediator and the store are kept as plain pointers and either may be null: without a mediator
// no events are answered, without a store loading and saving do nothing. Registration comes last,
// when the values that the handlers read already exist.
TPageLayoutDefaults::TPageLayoutDefaults(TStMediator *mediator, IPageLayoutDefaultsStore *store,
                                         TShowMessageBox showMessageBox)
    : m_mediator(mediator), m_store(store), m_showMessageBox(std::move(showMessageBox))
{
    RegisterEvents();
}

// The handlers hold a pointer to this object, so they must be off the mediator before it goes. The
// mediator therefore has to live longer than this object.
TPageLayoutDefaults::~TPageLayoutDefaults()
{
    if (!m_mediator)
        return;
    for (const QString &name :
         {GetObjectEvent, GetTapeTitleEvent, GetTapePageHeaderEvent, GetTableTitleEvent, GetTablePageHeaderEvent})
        m_mediator->Remove(name);
}

// Adds one handler that gives out the object itself and four that give out a text. All of them
// capture this, which is one reason why the class cannot be copied.
void TPageLayoutDefaults::RegisterEvents()
{
    if (!m_mediator)
        return;
    m_mediator->AddTyped<TMedParam, TMedObjectReference>(
        GetObjectEvent, [this](const TMedParam *, TMedObjectReference *out) {
            // A caller may pass no output object; the request then has no effect.
            if (out)
                out->Set<TPageLayoutDefaults>(this);
        });
    // One lambda serves all four texts: the pointer to member says which field of the values to
    // answer with. The inner handler copies that pointer, as it outlives this call.
    const auto answer = [this](const QString &name, const QString TValues::*field) {
        m_mediator->AddTyped<TMedParam, TMedString>(name, [this, field](const TMedParam *, TMedString *out) {
            // The field is read when the event is asked, not when it is registered, so a title
            // changed by SetTitle or by a later load is answered without registering again.
            if (out)
                out->Value = m_v.*field;
        });
    };
    answer(GetTapeTitleEvent, &TValues::Title);
    answer(GetTapePageHeaderEvent, &TValues::PageHeader);
    answer(GetTableTitleEvent, &TValues::TableTitle);
    answer(GetTablePageHeaderEvent, &TValues::TablePageHeader);
}

// A refused text leaves the former orientation without any sign to the caller. Together with the
// checked read in ReadIniDefaults this keeps the tape orientation at one of the two known texts.
void TPageLayoutDefaults::SetPageOrientation(const QString &value)
{
    if (IsOrientation(value))
        m_v.PageOrientation = value;
}

// In Registry mode the call does nothing, and the values stay as they are.
void TPageLayoutDefaults::LoadDefaults()
{
    if (m_storageMode == TSettingsStorage::IniFile)
        ReadIniDefaults();
}

void TPageLayoutDefaults::SaveDefaults()
{
    if (m_storageMode == TSettingsStorage::IniFile)
        WriteIniDefaults();
}

// Failure is silent here, unlike in WriteIniDefaults: with no store, no file or an exception on
// the way, the object keeps the values it had.
void TPageLayoutDefaults::ReadIniDefaults()
{
    if (!m_store)
        return;
    // Read into a copy, so that a store that fails halfway changes nothing.
    const TValues d;
    // The fallbacks come from freshly made objects, not from the current values. A key missing
    // from the file thus resets its value to the built-in default, even if a setter had changed it
    // before.
    const TTapePrintColoring dc;
    TValues v;
    TTapePrintColoring c;
    try {
        if (!m_store->OpenForReading())
            return;
        const TSectionReader r(*m_store);
        v.Title = r.Text("Title", d.Title);
        v.PageHeader = r.Text("PageHeader", d.PageHeader);
        v.AutoCalcColGroups = r.Bool("AutoCalcColGroups", d.AutoCalcColGroups);
        c.PrintEmbedDashedLine = r.Bool("PrintEmbedDashedLine", dc.PrintEmbedDashedLine);
        v.TapePrintFontTLAdj = FontStylesOfText(r.Text("TapePrintFontTLAdj", QString()));
        c.PrintEmbedFontColor = r.Bool("PrintEmbedFontColor", dc.PrintEmbedFontColor);
        c.PrintEmbedHiliteColor = r.Bool("PrintEmbedHiliteColor", dc.PrintEmbedHiliteColor);
        c.PrintGrandTotalFontColor = r.Bool("PrintGrandTotalFontColor", dc.PrintGrandTotalFontColor);
        c.PrintGrandTotalHiliteColor = r.Bool("PrintGrandTotalHiliteColor", dc.PrintGrandTotalHiliteColor);
        c.PrintGroupTotalFontColor = r.Bool("PrintGroupTotalFontColor", dc.PrintGroupTotalFontColor);
        c.PrintGroupTotalHiliteColor = r.Bool("PrintGroupTotalHiliteColor", dc.PrintGroupTotalHiliteColor);
        c.PrintLineGroupFontColor = r.Bool("PrintLineGroupFontColor", dc.PrintLineGroupFontColor);
        c.PrintLineGroupHiliteColor = r.Bool("PrintLineGroupHiliteColor", dc.PrintLineGroupHiliteColor);
        c.PrintNegNumFontColor = r.Bool("PrintNegNumFontColor", dc.PrintNegNumFontColor);
        c.PrintNegNumHiliteColor = r.Bool("PrintNegNumHiliteColor", dc.PrintNegNumHiliteColor);
        c.PrintTotalNumFontColor = r.Bool("PrintTotalNumFontColor", dc.PrintTotalNumFontColor);
        c.PrintTotalNumHiliteColor = r.Bool("PrintTotalNumHiliteColor", dc.PrintTotalNumHiliteColor);
        c.EmbedPrintFontColor = r.Color("EmbedPrintFontColor", dc.EmbedPrintFontColor);
        c.EmbedPrintHiliteColor = r.Color("EmbedPrintHiliteColor", dc.EmbedPrintHiliteColor);
        c.GrandTotalPrintFontColor = r.Color("GrandTotalPrintFontColor", dc.GrandTotalPrintFontColor);
        c.GrandTotalPrintHiliteColor = r.Color("GrandTotalPrintHiliteColor", dc.GrandTotalPrintHiliteColor);
        c.GroupTotalPrintFontColor = r.Color("GroupTotalPrintFontColor", dc.GroupTotalPrintFontColor);
        c.GroupTotalPrintHiliteColor = r.Color("GroupTotalPrintHiliteColor", dc.GroupTotalPrintHiliteColor);
        c.LineGroupPrintFontColor = r.Color("LineGroupPrintFontColor", dc.LineGroupPrintFontColor);
        c.LineGroupPrintHiliteColor = r.Color("LineGroupPrintHiliteColor", dc.LineGroupPrintHiliteColor);
        c.NegNumPrintFontColor = r.Color("NegNumPrintFontColor", dc.NegNumPrintFontColor);
        c.NegNumPrintHiliteColor = r.Color("NegNumPrintHiliteColor", dc.NegNumPrintHiliteColor);
        c.TotalNumPrintFontColor = r.Color("TotalNumPrintFontColor", dc.TotalNumPrintFontColor);
        c.TotalNumPrintHiliteColor = r.Color("TotalNumPrintHiliteColor", dc.TotalNumPrintHiliteColor);
        v.ShowColumnHeadings = r.Bool("ShowColumnHeadings", d.ShowColumnHeadings);
        v.ShowFilenameFooter = r.Bool("ShowFilenameFooter", d.ShowFilenameFooter);
        v.ShowPageNumbers = r.Bool("ShowPageNumbers", d.ShowPageNumbers);
        v.ShowTapeBorderLines = r.Bool("ShowTapeBorderLines", d.ShowTapeBorderLines);
        v.ShowVertLines = r.Bool("ShowVertLines", d.ShowVertLines);
        v.ShowHorzLines = r.Bool("ShowHorzLines", d.ShowHorzLines);
        v.LeftMargin = r.Margin("LeftMargin", d.LeftMargin);
        v.RightMargin = r.Margin("RightMargin", d.RightMargin);
        v.TopMargin = r.Margin("TopMargin", d.TopMargin);
        v.BottomMargin = r.Margin("BottomMargin", d.BottomMargin);
        v.FontName = r.Text("FontName", d.FontName);
        // Numbers are taken without a range check. A font size of 0, for example, is stored here
        // and passed over only later, in ApplyReport.
        v.FontSize = r.Integer("FontSize", d.FontSize);
        // Any text is kept, including units that ApplyReport does not know.
        v.MarginUnits = r.Text("MarginUnits", d.MarginUnits);
        v.PageOrientation = r.Orientation("PageOrientation", d.PageOrientation);
        v.NumberOfColGroups = r.Integer("NumberOfColGroups", d.NumberOfColGroups);

        v.TableTitle = r.Text("TableTitle", d.TableTitle);
        v.TablePageHeader = r.Text("TablePageHeader", d.TablePageHeader);
        v.AutoCalcTableColGroups = r.Bool("AutoCalcTableColGroups", d.AutoCalcTableColGroups);
        v.ShowTableColumnHeadings = r.Bool("ShowTableColumnHeadings", d.ShowTableColumnHeadings);
        v.ShowTableFilenameFooter = r.Bool("ShowTableFilenameFooter", d.ShowTableFilenameFooter);
        v.ShowTablePageNumbers = r.Bool("ShowTablePageNumbers", d.ShowTablePageNumbers);
        v.ShowTableBorderLines = r.Bool("ShowTableBorderLines", d.ShowTableBorderLines);
        v.ShowTableVertLines = r.Bool("ShowTableVertLines", d.ShowTableVertLines);
        v.ShowTableHorzLines = r.Bool("ShowTableHorzLines", d.ShowTableHorzLines);
        v.ShowTableBlankLines = r.Bool("ShowTableBlankLines", d.ShowTableBlankLines);
        v.TableLinesPerGroup = r.Integer("TableLinesPerGroup", d.TableLinesPerGroup);
        v.TableLeftMargin = r.Margin("TableLeftMargin", d.TableLeftMargin);
        v.TableRightMargin = r.Margin("TableRightMargin", d.TableRightMargin);
        v.TableTopMargin = r.Margin("TableTopMargin", d.TableTopMargin);
        v.TableBottomMargin = r.Margin("TableBottomMargin", d.TableBottomMargin);
        v.TableFontName = r.Text("TableFontName", d.TableFontName);
        v.TableFontSize = r.Integer("TableFontSize", d.TableFontSize);
        v.TableMarginUnits = r.Text("TableMarginUnits", d.TableMarginUnits);
        // Read as plain text, without the check used for the tape's orientation, in line with the
        // setter, which also stores any text.
        v.TablePageOrientation = r.Text("TablePageOrientation", d.TablePageOrientation);
        v.TableNumberOfColGroups = r.Integer("TableNumberOfColGroups", d.TableNumberOfColGroups);
    } catch (const std::exception &) {
        return;
    }
    // Reached only when every read has succeeded. The values and the inherited colour fields are
    // replaced together, so they come from the same load.
    m_v = v;
    // The cast picks out the inherited part, so the assignment touches the colour flags and
    // colours only, not the mediator, the store or the storage mode.
    static_cast<TTapePrintColoring &>(*this) = c;
}

// Ends in one of three ways: silently after a successful Save, with the folder message when the
// store cannot be opened, or with the general message when Save returns false or a standard
// exception is thrown. Without a store it returns with no message at all.
void TPageLayoutDefaults::WriteIniDefaults()
{
    // The callback is optional, and calling an empty std::function would throw, hence the test.
    const auto show = [this](const QString &text) {
        if (m_showMessageBox)
            m_showMessageBox(text, Caption);
    };
    if (!m_store)
        return;
    try {
        if (!m_store->OpenForWriting()) {
            show(NoFolderMessage);
            return;
        }
        // The store adds a new key after the section's last one, so in a new file the order of
        // these calls becomes the order of the keys. Reading goes by key and does not depend on
        // it.
        TSectionWriter w(*m_store);
        w.Text("Title", m_v.Title);
        w.Text("PageHeader", m_v.PageHeader);
        // The colour flags and colours have no m_v in front because they are inherited fields of
        // the object itself.
        w.Bool("PrintEmbedDashedLine", PrintEmbedDashedLine);
        w.Text("TapePrintFontTLAdj", FontStylesText(m_v.TapePrintFontTLAdj));
        w.Bool("PrintEmbedFontColor", PrintEmbedFontColor);
        w.Bool("PrintEmbedHiliteColor", PrintEmbedHiliteColor);
        w.Bool("PrintGrandTotalFontColor", PrintGrandTotalFontColor);
        w.Bool("PrintGrandTotalHiliteColor", PrintGrandTotalHiliteColor);
        w.Bool("PrintGroupTotalFontColor", PrintGroupTotalFontColor);
        w.Bool("PrintGroupTotalHiliteColor", PrintGroupTotalHiliteColor);
        w.Bool("PrintLineGroupFontColor", PrintLineGroupFontColor);
        w.Bool("PrintLineGroupHiliteColor", PrintLineGroupHiliteColor);
        w.Bool("PrintNegNumFontColor", PrintNegNumFontColor);
        w.Bool("PrintNegNumHiliteColor", PrintNegNumHiliteColor);
        w.Bool("PrintTotalNumFontColor", PrintTotalNumFontColor);
        w.Bool("PrintTotalNumHiliteColor", PrintTotalNumHiliteColor);
        w.Color("EmbedPrintFontColor", EmbedPrintFontColor);
        w.Color("EmbedPrintHiliteColor", EmbedPrintHiliteColor);
        w.Color("GrandTotalPrintFontColor", GrandTotalPrintFontColor);
        w.Color("GrandTotalPrintHiliteColor", GrandTotalPrintHiliteColor);
        w.Color("GroupTotalPrintFontColor", GroupTotalPrintFontColor);
        w.Color("GroupTotalPrintHiliteColor", GroupTotalPrintHiliteColor);
        w.Color("LineGroupPrintFontColor", LineGroupPrintFontColor);
        w.Color("LineGroupPrintHiliteColor", LineGroupPrintHiliteColor);
        w.Color("NegNumPrintFontColor", NegNumPrintFontColor);
        w.Color("NegNumPrintHiliteColor", NegNumPrintHiliteColor);
        w.Color("TotalNumPrintFontColor", TotalNumPrintFontColor);
        w.Color("TotalNumPrintHiliteColor", TotalNumPrintHiliteColor);
        w.Bool("ShowPageNumbers", m_v.ShowPageNumbers);
        w.Bool("ShowTapeBorderLines", m_v.ShowTapeBorderLines);
        w.Bool("ShowColumnHeadings", m_v.ShowColumnHeadings);
        w.Bool("ShowVertLines", m_v.ShowVertLines);
        w.Bool("ShowHorzLines", m_v.ShowHorzLines);
        w.Bool("ShowFilenameFooter", m_v.ShowFilenameFooter);
        w.Text("PageOrientation", m_v.PageOrientation);
        w.Text("FontName", m_v.FontName);
        w.Integer("FontSize", m_v.FontSize);
        w.Text("MarginUnits", m_v.MarginUnits);
        w.Float("LeftMargin", m_v.LeftMargin);
        w.Float("RightMargin", m_v.RightMargin);
        w.Float("TopMargin", m_v.TopMargin);
        w.Float("BottomMargin", m_v.BottomMargin);
        w.Bool("AutoCalcColGroups", m_v.AutoCalcColGroups);
        w.Integer("NumberOfColGroups", m_v.NumberOfColGroups);
        w.Text("TableTitle", m_v.TableTitle);
        w.Text("TablePageHeader", m_v.TablePageHeader);
        w.Bool("ShowTablePageNumbers", m_v.ShowTablePageNumbers);
        w.Bool("ShowTableBorderLines", m_v.ShowTableBorderLines);
        w.Bool("ShowTableColumnHeadings", m_v.ShowTableColumnHeadings);
        w.Bool("ShowTableVertLines", m_v.ShowTableVertLines);
        w.Bool("ShowTableHorzLines", m_v.ShowTableHorzLines);
        w.Bool("ShowTableFilenameFooter", m_v.ShowTableFilenameFooter);
        w.Text("TablePageOrientation", m_v.TablePageOrientation);
        w.Text("TableFontName", m_v.TableFontName);
        w.Integer("TableFontSize", m_v.TableFontSize);
        w.Text("TableMarginUnits", m_v.TableMarginUnits);
        w.Float("TableLeftMargin", m_v.TableLeftMargin);
        w.Float("TableRightMargin", m_v.TableRightMargin);
        w.Float("TableTopMargin", m_v.TableTopMargin);
        w.Float("TableBottomMargin", m_v.TableBottomMargin);
        w.Bool("AutoCalcTableColGroups", m_v.AutoCalcTableColGroups);
        w.Integer("TableNumberOfColGroups", m_v.TableNumberOfColGroups);
        w.Bool("ShowTableBlankLines", m_v.ShowTableBlankLines);
        w.Integer("TableLinesPerGroup", m_v.TableLinesPerGroup);
        // The writes above reach the file only through this call. Success leaves the method here;
        // false falls through to the message at the end, as does a caught exception.
        if (m_store->Save())
            return;
    } catch (const std::exception &) {
    }
    show(NotSavedMessage);
}

// Copies the values as they are now, whether or not they were ever loaded or saved. The titles and
// page headers are not among them; those are answered through the events. The two reports should
// be different objects, since the table half would overwrite what the tape half has set.
void TPageLayoutDefaults::CopyToNewDocument(TTapePageLayout &layout, TZor_ReportProperties &tapeReport,
                                            TZor_ReportProperties &tablesReport) const
{
    layout.SetShowColumnHeadings(m_v.ShowColumnHeadings);
    layout.SetShowFilenameFooter(m_v.ShowFilenameFooter);
    layout.SetShowHorzLines(m_v.ShowHorzLines);
    layout.SetShowPageNumbers(m_v.ShowPageNumbers);
    layout.SetShowTapeBorderLines(m_v.ShowTapeBorderLines);
    layout.SetShowVertLines(m_v.ShowVertLines);
    layout.SetAutoCalcColGroups(m_v.AutoCalcColGroups);
    layout.SetNumberOfColGroups(m_v.NumberOfColGroups);
    layout.SetTapePrintFontTLAdj(m_v.TapePrintFontTLAdj);
    // Assigns all colour flags and colours at once through the shared base class, so a field added
    // to that class is copied without a change here. It would still need its own lines in the
    // reading and writing methods to be saved.
    static_cast<TTapePrintColoring &>(layout) = *this;
    ApplyReport(tapeReport, m_v.MarginUnits, m_v.LeftMargin, m_v.RightMargin, m_v.TopMargin, m_v.BottomMargin,
                m_v.FontName, m_v.FontSize, m_v.PageOrientation);

    // The table half mirrors the tape half and adds the blank lines and the lines per group. It
    // has no colours of its own to copy.
    layout.SetShowTableColumnHeadings(m_v.ShowTableColumnHeadings);
    layout.SetShowTableFilenameFooter(m_v.ShowTableFilenameFooter);
    layout.SetShowTableHorzLines(m_v.ShowTableHorzLines);
    layout.SetShowTablePageNumbers(m_v.ShowTablePageNumbers);
    layout.SetShowTableBorderLines(m_v.ShowTableBorderLines);
    layout.SetShowTableVertLines(m_v.ShowTableVertLines);
    layout.SetAutoCalcTableColGroups(m_v.AutoCalcTableColGroups);
    layout.SetTableNumberOfColGroups(m_v.TableNumberOfColGroups);
    layout.SetShowTableBlankLines(m_v.ShowTableBlankLines);
    layout.SetTableLinesPerGroup(m_v.TableLinesPerGroup);
    // The orientation passed here may be any text, since neither the load nor the setter checks
    // it.
    ApplyReport(tablesReport, m_v.TableMarginUnits, m_v.TableLeftMargin, m_v.TableRightMargin, m_v.TableTopMargin,
                m_v.TableBottomMargin, m_v.TableFontName, m_v.TableFontSize, m_v.TablePageOrientation);
}
