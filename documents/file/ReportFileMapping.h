// The page layout and report properties of a document and their sections
// of the document file ("[ReportParameters]" and
// "[AllTablesReportParameters]").
#pragma once

#include "DocumentFileModel.h"

class TTapePageLayout;
class TZor_ReportProperties;

namespace ReportFileMapping {

// The tape page layout and the tape report properties, without the title
// and page heading (they belong to the tape).
void CaptureTapeReport(const TTapePageLayout &layout, const TZor_ReportProperties &report, TFileParams &params);
void ApplyTapeReport(const TFileParams &params, TTapePageLayout &layout, TZor_ReportProperties &report);

// The table switches of the page layout and the all-tables report
// properties.
void CaptureTablesReport(const TTapePageLayout &layout, const TZor_ReportProperties &report, TFileParams &params);
void ApplyTablesReport(const TFileParams &params, TTapePageLayout &layout, TZor_ReportProperties &report);

} // namespace ReportFileMapping
