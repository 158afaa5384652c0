/*
 * Finds the default printer by name: the platform's own name comes first, the first item of the
 * device entry only when that is empty, and the name is then compared with the printer list in
 * upper case.
 */
#include "tvDfltPrtr.h"

#include "PlatformPrinter.h"

namespace tvDfltPrtr {

QString FirstListItem(QStringView &cursor)
{
    qsizetype start = 0;
    while (start < cursor.size() && cursor.at(start) == u' ')
        ++start;
    const qsizetype comma = cursor.indexOf(u',', start);
    if (comma < 0) {
        const QString item = cursor.mid(start).toString();
        // An empty view is left behind, so a further call gives an empty item and not the same one
        // again.
        cursor = cursor.last(0);
        return item;
    }
    const QString item = cursor.mid(start, comma - start).toString();
    cursor = cursor.mid(comma + 1);
    return item;
}

int DefaultPrinterIndex(const TPlatformPrinter &printer, const QString &deviceEntry)
{
    QString name = printer.DefaultPrinterName();
    if (name.isEmpty()) {
        const QString entry = deviceEntry.left(79);
        QStringView cursor(entry);
        name = FirstListItem(cursor);
    }
    if (name.isEmpty())
        return -1;
    const QString wanted = name.toUpper();
    const QStringList names = printer.PrinterNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).toUpper() == wanted)
            return i;
    return -1;
}

int DefaultPrinterIndex()
{
    return DefaultPrinterIndex(PlatformPrinter::Current());
}

} // namespace tvDfltPrtr
