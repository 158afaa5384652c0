#include "WordExportShared.h"

#include "qvPtWd00.h"
#include "qvTbWd00.h"

// Stand-in until the clipboard export's text is here.
namespace WordExport {

QString TapeClipboardText(const TTapeWordJob &)
{
    return QString();
}

QString TableClipboardText(const TTableWordJob &)
{
    return QString();
}

} // namespace WordExport
