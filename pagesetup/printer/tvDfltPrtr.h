// tvDfltPrtr: which entry of the printer list is the platform's default
// printer, so that the program can select it at start-up.
#pragma once

#include <QString>
#include <QStringView>

class TPlatformPrinter;

namespace tvDfltPrtr {

// Cuts the first comma-separated item off the text: leading blanks are
// skipped, the item ends before the first comma (or at the end), and the
// cursor moves past that comma.
QString FirstListItem(QStringView &cursor);

// The index in the printer's list of the printer named as the platform's
// default (letter case ignored); -1 when there is none or it is not listed.
// When the platform names no default, the first item of a device entry of
// the form "name,driver,port" is taken instead (at most 79 characters of
// it are read); this platform keeps no such entry, so it is empty unless a
// caller has one.
int DefaultPrinterIndex(const TPlatformPrinter &printer, const QString &deviceEntry = QString());
// The same for the current printer.
int DefaultPrinterIndex();

} // namespace tvDfltPrtr
