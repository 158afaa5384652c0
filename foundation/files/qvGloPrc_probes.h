// Environment probes and small utilities: document header versions,
// untitled names, the predecessor and Word probes, the screen's work area,
// tab sheets by tag, paths shortened for display and print headings of
// equal height.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>

class QScreen;
class TPrintColPropList;

namespace qvGloPrc {

// The document format this program writes.
constexpr int CurrentFileVersion = 4;

// The version a document's first line names: 1 for "[Quorvanel Tape]", the
// number of "[Tallivorne File Version N]" or "[Quorvanel File Version N]",
// 0 for any other line or a number that is not plain digits fitting 32 bits.
int FileVersionFromHeader(const QString &line);

// Reads the version from a file's first line; false when the file cannot
// be read or its first line is no document header.
bool ReadFileVersion(const QString &fileName, int &version);

bool IsReadableFileVersion(int version);

// A regular file (a link to one counts): a pipe, a device, a socket or a
// folder is not, and none of them is opened to find out.
bool IsRegularFile(const QString &fileName);

// The name begins with "Untitled" (case matters).
bool IsUntitledName(const QString &fileName);

// The predecessor product, its registry key and Microsoft Word are never
// installed here: these answer "not present".
bool PredecessorInstalled();
QString FindPredecessorIniFile();
QString WordProgID();
bool IsWordInstalled();
bool IsWord97Installed();
bool IsWordRunningWithDocument();

// True: the platform has what the program's modern code paths need.
bool IsNT5OrLater();

// The primary screen without the desktop's panels, in pixels.
int WorkAreaWidth();
int WorkAreaHeight();
// The same area with its left and top.
QRect PrimaryWorkArea();
// The area of the screen given (the one that holds a window); the
// primary screen's for nullptr.
QRect WorkAreaOf(const QScreen *screen);
// The areas of every present screen, the primary one first.
QList<QRect> WorkAreas();

// Pins the work area for the life of the object (tests): it is then the
// one screen there is.
class TScopedWorkArea {
public:
    explicit TScopedWorkArea(const QRect &area);
    ~TScopedWorkArea();
    TScopedWorkArea(const TScopedWorkArea &) = delete;
    TScopedWorkArea &operator=(const TScopedWorkArea &) = delete;

private:
    bool m_hadPrevious;
    QRect m_previous;
};

// The tag of a tab sheet: a document number or the address of the tape or
// table the page shows, kept as the page's "Tag" property.
qintptr TabSheetTag(const QObject *page);
void SetTabSheetTag(QObject *page, qintptr tag);

// The first page of a page control (anything with count() and widget(i),
// such as QTabWidget) whose tag equals the value; nullptr when none.
template <class TPageControl>
auto FindTabSheetByTag(qintptr tag, const TPageControl *control) -> decltype(control->widget(0))
{
    if (!control)
        return nullptr;
    for (int i = 0; i < control->count(); ++i) {
        auto *page = control->widget(i);
        if (page && TabSheetTag(page) == tag)
            return page;
    }
    return nullptr;
}

// The user's and the all-users documents folders the settings hold; the
// path shortening reads them.
void SetDocumentsFolders(const QString &userDocuments, const QString &allUsersDocuments);

// A path inside the user's documents folder (or else the all-users one) is
// shown as ".../" and the rest of the path; any other path unchanged.
QString ShortenPathForDisplay(const QString &path);
QString ShortenPathForDisplay(const QString &path, const QString &userDocuments,
                              const QString &allUsersDocuments);

// Gives every heading of the list the line count of the tallest one by
// putting CR LF pairs in front; returns that line count.
int EqualizeHeadingLines(TPrintColPropList &list);

} // namespace qvGloPrc
