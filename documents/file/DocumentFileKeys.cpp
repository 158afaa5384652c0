/*
 * Four constant tables describe the known keys of the parameter sections, and FindKey looks up a
 * single key in whichever table the caller hands it. The reader takes the table that belongs to a
 * section, finds the entry for a line and converts the value by the entry's form. Bounds are given
 * for the Int entries alone; both ends count as valid. The arrays are static, so the spans and the
 * entry pointers stay valid while the program runs.
 */
#include "DocumentFileKeys.h"

#include <array>
#include <limits>

namespace DocumentFile {

namespace {

using F = TKeyForm;
// Values are held as qint64, but these two limits keep a number within 32 bits, so that it can
// later be narrowed to int without loss.
constexpr qint64 IntMax = std::numeric_limits<qint32>::max();
constexpr qint64 IntMin = std::numeric_limits<qint32>::min();
// A colour may use all 32 bits: 4294967295 is valid here though it lies above IntMax, so a colour
// must not be narrowed to a signed int.
constexpr qint64 ColourMax = 0xFFFFFFFF;

const TKeyInfo TapeKeys[] = {
    {"LineNumCol=", F::Bool},
    {"EntriesCol=", F::Bool},
    {"SymbolsCol=", F::Bool},
    {"LinksCol=", F::Bool},
    {"RunTotalCol=", F::Bool},
    {"TableColsCol=", F::Bool},
    {"AnnotationsCol=", F::Bool},
    {"ThousandSep=", F::Bool},
    {"ThousandthSep=", F::Bool},
    {"LastSeriesDecimals=", F::Int, IntMin, IntMax},
    {"LastSeriesTotalType=", F::Text},
    {"LastSeriesTrigUnits=", F::Text},
    {"DataEntryOption=", F::Text},
    {"ShowGrandTotalItemCount=", F::Bool},
    {"ShowGroupTotalItemCount=", F::Bool},
    {"ShowSeriesTotalItemCount=", F::Bool},
    {"TapeLabel=", F::Text},
    {"TapeLineCount=", F::Int, 0, MaxTapeLines},
};

// Title and PageHeading must stay the first two entries: the reader takes first(2) of this table
// for a results table's report section, and another key put before them would push one out.
const TKeyInfo ReportKeys[] = {
    {"Title=", F::Text},
    {"PageHeading=", F::Text},
    {"ShowPageNumbers=", F::Bool},
    {"ShowColHeadings=", F::Bool},
    {"ShowColLines=", F::Bool},
    {"ShowRowLines=", F::Bool},
    {"ShowFilenameFooter=", F::Bool},
    {"ShowTapeBorderLines=", F::Bool},
    {"FontName=", F::Text},
    {"FontSize=", F::Int, 1, 1638},
    {"MarginUnits=", F::Text},
    {"LeftMargin=", F::Margin},
    {"TopMargin=", F::Margin},
    {"RightMargin=", F::Margin},
    {"BottomMargin=", F::Margin},
    {"PageOrientation=", F::Text},
    {"ColGroupAutocalc=", F::Bool},
    {"NumOfColGroups=", F::Int, IntMin, IntMax},
    {"TapePrintFontTLAdj=", F::Text},
    {"PrintEmbedDashedLine=", F::Bool},
    {"PrintEmbedFontColor=", F::Bool},
    {"PrintEmbedHiliteColor=", F::Bool},
    {"PrintGrandTotalFontColor=", F::Bool},
    {"PrintGrandTotalHiliteColor=", F::Bool},
    {"PrintGroupTotalFontColor=", F::Bool},
    {"PrintGroupTotalHiliteColor=", F::Bool},
    {"PrintLineGroupFontColor=", F::Bool},
    {"PrintLineGroupHiliteColor=", F::Bool},
    {"PrintTotalNumFontColor=", F::Bool},
    {"PrintTotalNumHiliteColor=", F::Bool},
    {"PrintNegNumFontColor=", F::Bool},
    {"PrintNegNumHiliteColor=", F::Bool},
    {"EmbedPrintFontColor=", F::Int, 0, ColourMax},
    {"EmbedPrintHiliteColor=", F::Int, 0, ColourMax},
    {"GrandTotalPrintFontColor=", F::Int, 0, ColourMax},
    {"GrandTotalPrintHiliteColor=", F::Int, 0, ColourMax},
    {"GroupTotalPrintFontColor=", F::Int, 0, ColourMax},
    {"GroupTotalPrintHiliteColor=", F::Int, 0, ColourMax},
    {"LineGroupPrintFontColor=", F::Int, 0, ColourMax},
    {"LineGroupPrintHiliteColor=", F::Int, 0, ColourMax},
    {"NegNumPrintFontColor=", F::Int, 0, ColourMax},
    {"NegNumPrintHiliteColor=", F::Int, 0, ColourMax},
    {"TotalNumPrintFontColor=", F::Int, 0, ColourMax},
    {"TotalNumPrintHiliteColor=", F::Int, 0, ColourMax},
};

const TKeyInfo AllTablesKeys[] = {
    {"ShowPageNumbers=", F::Bool},
    {"ShowColHeadings=", F::Bool},
    {"ShowColLines=", F::Bool},
    {"ShowRowLines=", F::Bool},
    {"ShowBlankLines=", F::Bool},
    {"LinesPerGroup=", F::Int, IntMin, IntMax},
    {"ShowFilenameFooter=", F::Bool},
    {"ShowTapeBorderLines=", F::Bool},
    {"FontName=", F::Text},
    {"FontSize=", F::Int, 1, 1638},
    {"MarginUnits=", F::Text},
    {"LeftMargin=", F::Margin},
    {"TopMargin=", F::Margin},
    {"RightMargin=", F::Margin},
    {"BottomMargin=", F::Margin},
    {"PageOrientation=", F::Text},
    {"ColGroupAutocalc=", F::Bool},
    {"NumOfColGroups=", F::Int, IntMin, IntMax},
};

// These are counts, so the maximum itself is valid, while a cell's zero-based row or column ends
// one below it.
const TKeyInfo TableKeys[] = {
    {"TableRowCount=", F::Int, 0, MaxTableRows},
    {"TableColCount=", F::Int, 0, MaxTableColumns},
    {"ThousandSeparator=", F::Bool},
    {"ThousandthSeparator=", F::Bool},
};

} // namespace

std::span<const TKeyInfo> TapeParameterKeys() { return TapeKeys; }
std::span<const TKeyInfo> ReportParameterKeys() { return ReportKeys; }
std::span<const TKeyInfo> AllTablesReportKeys() { return AllTablesKeys; }
std::span<const TKeyInfo> TableParameterKeys() { return TableKeys; }

// Compares the whole key, case and "=" included: "Title=" is found, "Title" and "title=" are not.
const TKeyInfo *FindKey(std::span<const TKeyInfo> keys, QStringView key)
{
    for (const TKeyInfo &info : keys)
        if (key == QLatin1StringView(info.Key))
            return &info;
    return nullptr;
}

} // namespace DocumentFile
