#include "DocxWriter.h"

#include "WordDocument.h"

#include <QStringList>

namespace tvDocx {

QString CleanText(const QString &text) { return text; }

QByteArray WritePackage(const TWordDocument &, QString *error)
{
    if (error)
        *error = QStringLiteral("Not written yet.");
    return {};
}

QString SaveFile(const TWordDocument &, const QString &) { return QStringLiteral("Not written yet."); }

QString WriteHtml(const TWordDocument &) { return {}; }

QStringList PartNames() { return {}; }

} // namespace tvDocx
