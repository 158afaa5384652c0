/*
 * Moves the print layout and report properties of a document to and from two sets of file
 * parameters, one for the tape report and one for the all-tables report. Tables pair a key with
 * the accessors or the data member it stands for, and capturing and applying walk the same tables,
 * so a row added there is both written and read. Font, margins, units and orientation go through
 * one shared pair of helpers. Applying changes what the parameters hold a value for and leaves the
 * rest of the layout and report as they were. The two reports use the same key names, so each
 * needs a TFileParams of its own.
 */
#include "ReportFileMapping.h"

#include "qxPLObj.h"
#include "tRptProp.h"

#include <array>

namespace {

QString Key(const char *key)
{
    // The '=' belongs to the key text, so a key must be spelled with it both where it is set and
    // where it is looked up.
    return QLatin1StringView(key);
}

// A Yes/No key of the page layout.
struct TFlag {
    const char *Key;
    // Getter and setter are member function pointers, called as (layout.*flag.Get)(); both must
    // belong to the same switch, or a value read back lands in another one.
    bool (TTapePageLayout::*Get)() const;
    void (TTapePageLayout::*Set)(bool);
};

// Capturing sets the keys in this order.
constexpr std::array<TFlag, 6> TapeFlags = {{
    {"ShowPageNumbers=", &TTapePageLayout::ShowPageNumbers, &TTapePageLayout::SetShowPageNumbers},
    {"ShowColHeadings=", &TTapePageLayout::ShowColumnHeadings, &TTapePageLayout::SetShowColumnHeadings},
    {"ShowColLines=", &TTapePageLayout::ShowVertLines, &TTapePageLayout::SetShowVertLines},
    {"ShowRowLines=", &TTapePageLayout::ShowHorzLines, &TTapePageLayout::SetShowHorzLines},
    {"ShowFilenameFooter=", &TTapePageLayout::ShowFilenameFooter, &TTapePageLayout::SetShowFilenameFooter},
    {"ShowTapeBorderLines=", &TTapePageLayout::ShowTapeBorderLines, &TTapePageLayout::SetShowTapeBorderLines},
}};

// Mostly the keys of TapeFlags, but bound to the table accessors: "ShowPageNumbers=" here is
// ShowTablePageNumbers. ShowBlankLines has no counterpart among the tape's flags.
constexpr std::array<TFlag, 7> TableFlags = {{
    {"ShowPageNumbers=", &TTapePageLayout::ShowTablePageNumbers, &TTapePageLayout::SetShowTablePageNumbers},
    {"ShowColHeadings=", &TTapePageLayout::ShowTableColumnHeadings,
     &TTapePageLayout::SetShowTableColumnHeadings},
    {"ShowColLines=", &TTapePageLayout::ShowTableVertLines, &TTapePageLayout::SetShowTableVertLines},
    {"ShowRowLines=", &TTapePageLayout::ShowTableHorzLines, &TTapePageLayout::SetShowTableHorzLines},
    {"ShowBlankLines=", &TTapePageLayout::ShowTableBlankLines, &TTapePageLayout::SetShowTableBlankLines},
    {"ShowFilenameFooter=", &TTapePageLayout::ShowTableFilenameFooter, &TTapePageLayout::SetShowTableFilenameFooter},
    {"ShowTapeBorderLines=", &TTapePageLayout::ShowTableBorderLines, &TTapePageLayout::SetShowTableBorderLines},
}};

// The print colouring switches and colours, in written order.
struct TColouring {
    const char *Key;
    // Points to a data member, not an accessor. It is applied to a TTapePageLayout, which works
    // because that class derives from TTapePrintColoring.
    bool TTapePrintColoring::*Flag;
};
struct TColourValue {
    const char *Key;
    TColor TTapePrintColoring::*Colour;
};

// These keys switch a colouring on or off; the colour itself has its own key in Colours, with the
// words in another order: "PrintEmbedFontColor=" is the switch, "EmbedPrintFontColor=" the colour.
// The dashed line is a switch without a colour, hence 13 entries here and 12 there.
constexpr std::array<TColouring, 13> ColouringFlags = {{
    {"PrintEmbedDashedLine=", &TTapePrintColoring::PrintEmbedDashedLine},
    {"PrintEmbedFontColor=", &TTapePrintColoring::PrintEmbedFontColor},
    {"PrintEmbedHiliteColor=", &TTapePrintColoring::PrintEmbedHiliteColor},
    {"PrintGrandTotalFontColor=", &TTapePrintColoring::PrintGrandTotalFontColor},
    {"PrintGrandTotalHiliteColor=", &TTapePrintColoring::PrintGrandTotalHiliteColor},
    {"PrintGroupTotalFontColor=", &TTapePrintColoring::PrintGroupTotalFontColor},
    {"PrintGroupTotalHiliteColor=", &TTapePrintColoring::PrintGroupTotalHiliteColor},
    {"PrintLineGroupFontColor=", &TTapePrintColoring::PrintLineGroupFontColor},
    {"PrintLineGroupHiliteColor=", &TTapePrintColoring::PrintLineGroupHiliteColor},
    {"PrintTotalNumFontColor=", &TTapePrintColoring::PrintTotalNumFontColor},
    {"PrintTotalNumHiliteColor=", &TTapePrintColoring::PrintTotalNumHiliteColor},
    {"PrintNegNumFontColor=", &TTapePrintColoring::PrintNegNumFontColor},
    {"PrintNegNumHiliteColor=", &TTapePrintColoring::PrintNegNumHiliteColor},
}};

constexpr std::array<TColourValue, 12> Colours = {{
    {"EmbedPrintFontColor=", &TTapePrintColoring::EmbedPrintFontColor},
    {"EmbedPrintHiliteColor=", &TTapePrintColoring::EmbedPrintHiliteColor},
    {"GrandTotalPrintFontColor=", &TTapePrintColoring::GrandTotalPrintFontColor},
    {"GrandTotalPrintHiliteColor=", &TTapePrintColoring::GrandTotalPrintHiliteColor},
    {"GroupTotalPrintFontColor=", &TTapePrintColoring::GroupTotalPrintFontColor},
    {"GroupTotalPrintHiliteColor=", &TTapePrintColoring::GroupTotalPrintHiliteColor},
    {"LineGroupPrintFontColor=", &TTapePrintColoring::LineGroupPrintFontColor},
    {"LineGroupPrintHiliteColor=", &TTapePrintColoring::LineGroupPrintHiliteColor},
    {"NegNumPrintFontColor=", &TTapePrintColoring::NegNumPrintFontColor},
    {"NegNumPrintHiliteColor=", &TTapePrintColoring::NegNumPrintHiliteColor},
    {"TotalNumPrintFontColor=", &TTapePrintColoring::TotalNumPrintFontColor},
    {"TotalNumPrintHiliteColor=", &TTapePrintColoring::TotalNumPrintHiliteColor},
}};

// Shared by both reports; ApplyProperties reads back the same keys.
void CaptureProperties(const TZor_ReportProperties &report, TFileParams &params)
{
    params.Set(Key("FontName="), report.Font().family());
    // Qt gives a point size of -1 for a font sized in pixels; the clamp then writes 1, so the file
    // never gets a size below one point.
    params.Set(Key("FontSize="), qint64(std::clamp(report.Font().pointSize(), 1, 1638)));
    // Anything but millimetres is named inches, which covers pixels too, since their margins are
    // converted below.
    params.Set(Key("MarginUnits="),
               report.Units() == TPrintUnits::Millimetres ? QStringLiteral("mm") : QStringLiteral("inches"));
    if (report.Units() == TPrintUnits::Pixels) {
        // The file knows no pixels: the margins go as inches.
        auto inches = [](qint32 pixels, qint32 perInch) {
            // The cast comes before the division so that the fraction is kept: 144 pixels at 96
            // per inch give 1.5. A resolution of zero or less gives a margin of 0 instead of a
            // division by zero.
            return perInch > 0 ? static_cast<long double>(pixels) / perInch : 0.0L;
        };
        // Left and right margins go by the horizontal resolution, top and bottom by the vertical
        // one, as the two can differ.
        params.Set(Key("LeftMargin="), inches(report.LeftMarginPixels(), report.PixelsPerInchX()));
        params.Set(Key("TopMargin="), inches(report.TopMarginPixels(), report.PixelsPerInchY()));
        params.Set(Key("RightMargin="), inches(report.RightMarginPixels(), report.PixelsPerInchX()));
        params.Set(Key("BottomMargin="), inches(report.BottomMarginPixels(), report.PixelsPerInchY()));
    } else {
        // Inches and millimetres are written as they stand, in the unit named above.
        params.Set(Key("LeftMargin="), report.LeftMargin());
        params.Set(Key("TopMargin="), report.TopMargin());
        params.Set(Key("RightMargin="), report.RightMargin());
        params.Set(Key("BottomMargin="), report.BottomMargin());
    }
    params.Set(Key("PageOrientation="), report.Orientation());
}

void ApplyProperties(const TFileParams &params, TZor_ReportProperties &report)
{
    // A key without a value leaves the report's own setting in place, here and for the properties
    // below.
    if (const auto name = params.Text(Key("FontName=")))
        report.Font().setFamily(*name);
    if (const auto size = params.Int(Key("FontSize=")))
        report.Font().setPointSize(static_cast<int>(*size));
    // The units are set before the margins, so that the numbers that follow are given under the
    // unit they were written in. Any text but "mm" counts as inches; a report captured in pixels
    // therefore comes back in inches.
    if (const auto units = params.Text(Key("MarginUnits=")))
        report.SetUnits(*units == u"mm" ? TPrintUnits::Millimetres : TPrintUnits::Inches);
    if (const auto v = params.Number(Key("LeftMargin=")))
        report.SetLeftMargin(*v);
    if (const auto v = params.Number(Key("TopMargin=")))
        report.SetTopMargin(*v);
    if (const auto v = params.Number(Key("RightMargin=")))
        report.SetRightMargin(*v);
    if (const auto v = params.Number(Key("BottomMargin=")))
        report.SetBottomMargin(*v);
    if (const auto orientation = params.Text(Key("PageOrientation=")))
        report.SetOrientation(*orientation);
}

} // namespace

namespace ReportFileMapping {

void CaptureTapeReport(const TTapePageLayout &layout, const TZor_ReportProperties &report, TFileParams &params)
{
    for (const TFlag &flag : TapeFlags)
        params.Set(Key(flag.Key), (layout.*flag.Get)());
    CaptureProperties(report, params);
    params.Set(Key("ColGroupAutocalc="), layout.AutoCalcColGroups());
    // The number of groups is written only when it is the user's choice. With automatic grouping
    // the key is absent, and reading leaves the layout's number alone.
    if (!layout.AutoCalcColGroups())
        params.Set(Key("NumOfColGroups="), qint64(layout.NumberOfColGroups()));
    // The style bits become letters: bold and underline give "bu", underline alone "u", neither an
    // empty text. The key is set even then, and other style bits are not written.
    QString emphasis;
    if (layout.GetTapePrintFontTLAdj() & fsBold)
        emphasis += u'b';
    if (layout.GetTapePrintFontTLAdj() & fsUnderline)
        emphasis += u'u';
    params.Set(Key("TapePrintFontTLAdj="), emphasis);
    for (const TColouring &flag : ColouringFlags)
        params.Set(Key(flag.Key), layout.*flag.Flag);
    // The number written is the result of ColorToRGBValue, not the TColor as stored; reading makes
    // a TColor straight from that number.
    for (const TColourValue &colour : Colours)
        params.Set(Key(colour.Key), qint64(ColorLib::ColorToRGBValue(layout.*colour.Colour)));
}

void ApplyTapeReport(const TFileParams &params, TTapePageLayout &layout, TZor_ReportProperties &report)
{
    // The setter runs only when a value was found, so false in the file switches a flag off while
    // a missing key does not touch it.
    for (const TFlag &flag : TapeFlags)
        if (const auto value = params.Bool(Key(flag.Key)))
            (layout.*flag.Set)(*value);
    ApplyProperties(params, report);
    if (const auto value = params.Bool(Key("ColGroupAutocalc=")))
        layout.SetAutoCalcColGroups(*value);
    // Taken whether or not automatic grouping is on, and after that switch has been set.
    if (const auto value = params.Int(Key("NumOfColGroups=")))
        layout.SetNumberOfColGroups(static_cast<qint32>(*value));
    // When the key is there its letters replace the whole style: starting from 0, "u" gives
    // underline and clears bold, and an empty text clears both. The order of the letters does not
    // matter, and other letters are ignored.
    if (const auto value = params.Text(Key("TapePrintFontTLAdj="))) {
        TFontStyles styles = 0;
        if (value->contains(u'b'))
            styles |= fsBold;
        if (value->contains(u'u'))
            styles |= fsUnderline;
        layout.SetTapePrintFontTLAdj(styles);
    }
    // The switches and colours are assigned straight to the data members, so no setter of the
    // layout runs for them.
    for (const TColouring &flag : ColouringFlags)
        if (const auto value = params.Bool(Key(flag.Key)))
            layout.*flag.Flag = *value;
    for (const TColourValue &colour : Colours)
        if (const auto value = params.Int(Key(colour.Key)))
            layout.*colour.Colour = TColor(static_cast<quint32>(*value));
}

void CaptureTablesReport(const TTapePageLayout &layout, const TZor_ReportProperties &report, TFileParams &params)
{
    for (const TFlag &flag : TableFlags) {
        params.Set(Key(flag.Key), (layout.*flag.Get)());
        // The group size follows its switch directly and is written only while blank lines are
        // shown. The test goes by the key's text, so a change of the spelling in TableFlags must
        // be made here as well, or the size is no longer written.
        if (QByteArrayView(flag.Key) == "ShowBlankLines=" && layout.ShowTableBlankLines())
            params.Set(Key("LinesPerGroup="), qint64(layout.TableLinesPerGroup()));
    }
    CaptureProperties(report, params);
    params.Set(Key("ColGroupAutocalc="), layout.AutoCalcTableColGroups());
    // The tables have their own automatic switch and number of groups, under the same keys as the
    // tape's.
    if (!layout.AutoCalcTableColGroups())
        params.Set(Key("NumOfColGroups="), qint64(layout.TableNumberOfColGroups()));
}

void ApplyTablesReport(const TFileParams &params, TTapePageLayout &layout, TZor_ReportProperties &report)
{
    for (const TFlag &flag : TableFlags)
        if (const auto value = params.Bool(Key(flag.Key)))
            (layout.*flag.Set)(*value);
    // The size is taken even when ShowBlankLines is off or absent. It is clamped as a 64-bit
    // number before the cast, so a large value cannot wrap: -5 becomes 0 and 2000000 becomes
    // 1000000.
    if (const auto value = params.Int(Key("LinesPerGroup=")))
        layout.SetTableLinesPerGroup(static_cast<qint32>(std::clamp<qint64>(*value, 0, 1000000)));
    ApplyProperties(params, report);
    if (const auto value = params.Bool(Key("ColGroupAutocalc=")))
        layout.SetAutoCalcTableColGroups(*value);
    if (const auto value = params.Int(Key("NumOfColGroups=")))
        layout.SetTableNumberOfColGroups(static_cast<qint32>(*value));
}

} // namespace ReportFileMapping
