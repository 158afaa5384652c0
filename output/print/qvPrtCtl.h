// qvPrtCtl: the print loop that drives a page renderer over a job on the
// current printer.
#pragma once

#include "PageLayoutDefaultsStore.h"

class IPageRenderer;
class TZor_ReportProperties;

namespace qvPrtCtl {

inline const QString Caption = QStringLiteral("Tallivorne - Information");
inline const QString NoPrinterText = QStringLiteral("No printer is ready to print.");
inline const QString CannotStartText =
    QStringLiteral("The printer could not start the print job. Nothing was printed.");
inline const QString BadRangeText = QStringLiteral("The From page is after the To page.");
inline const QString StoppedText = QStringLiteral("Printing stopped: %1");

// Prints the pages of the report's print range (all, From to To, odd or
// even) that exist; a sheet is started only for a page that exists. False
// when nothing was printed or printing stopped; the user has been told why
// through the message box. Never raises.
bool PrintPages(IPageRenderer &renderer, TZor_ReportProperties &report, const TShowMessageBox &showMessage);

} // namespace qvPrtCtl
