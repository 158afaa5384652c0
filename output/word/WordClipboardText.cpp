#include "WordExportShared.h"

#include "qvCalObj.h"
#include "qvPrtClp.h"
#include "qvPtWd00.h"
#include "qvTbWd00.h"
#include "qvTblClp.h"

namespace {

// The lines as the clipboard export puts them there: each ended by CR LF.
QString Joined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace

namespace WordExport {

QString TapeClipboardText(const TTapeWordJob &job)
{
    const int entries = job.EntriesColumn >= 0 ? job.EntriesColumn : job.Tape->Layout().EntriesColumn();
    return Joined(qvPrtClp::TapeClipboardLines(*job.Tape, *job.Layout, entries));
}

QString TableClipboardText(const TTableWordJob &job)
{
    return Joined(qvTblClp::TableClipboardLines(job.Table, *job.Layout));
}

} // namespace WordExport
