/*
 * Small helpers around documents and the desktop: they read the format version from a header line,
 * test file names and kinds, measure screens, shorten paths and level print headings. The shared
 * state is a pinned work area, which the screen functions prefer to the real screens, and two
 * documents folders, which must be set before the one-argument ShortenPathForDisplay can shorten
 * anything. The Word and predecessor probes have fixed answers.
 */
#include "qvGloPrc_probes.h"

#include "qxGloTyp_lists.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

namespace {

const char *const TagProperty = "Tag";

std::optional<QRect> g_pinnedWorkArea;
QString g_userDocuments;
QString g_allUsersDocuments;

QRect WorkArea()
{
    if (g_pinnedWorkArea)
        return *g_pinnedWorkArea;
    if (qGuiApp)
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->availableGeometry();
    return QRect();
}

// The version number between a header's prefix and its closing bracket.
int VersionNumber(QStringView digits)
{
    if (digits.isEmpty())
        return 0;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // "2147483648" is one too many and gives 0.
        if (value > std::numeric_limits<qint32>::max())
            return 0;
    }
    return static_cast<int>(value);
}

// The folder without a trailing "/"; the root gives the empty text.
QString FolderOf(const QString &folder)
{
    QString f = folder;
    while (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

bool ShortenBy(const QString &path, const QString &folder, QString &result)
{
    const QString f = FolderOf(folder);
    // A folder that is unset or the root is empty here and matches nothing; otherwise every
    // absolute path would count as inside it.
    if (f.isEmpty() || !path.startsWith(f, Qt::CaseSensitive))
        return false;
    if (path.size() > f.size() && path.at(f.size()) != QLatin1Char('/'))
        return false; // "/home/u/Documents2" is not inside "/home/u/Documents"
    // The rest keeps its leading "/", so "/home/u/Documents/a.txt" becomes ".../a.txt", and the
    // folder itself becomes "...".
    result = QStringLiteral("...") + path.mid(f.size());
    return true;
}

} // namespace

namespace qvGloPrc {

int FileVersionFromHeader(const QString &line)
{
    if (line == QLatin1String("[Quorvanel Tape]"))
        return 1;
    for (const QLatin1String prefix : {QLatin1String("[Tallivorne File Version "),
                                       QLatin1String("[Quorvanel File Version ")}) {
        // The size test asks for at least one character between prefix and bracket. "[Tallivorne
        // File Version 4]" has 27 characters and its prefix 25, so the middle is 27 - 25 - 1 = 1
        // character, the "4".
        if (line.startsWith(prefix) && line.endsWith(QLatin1Char(']')) && line.size() > prefix.size() + 1)
            return VersionNumber(QStringView(line).mid(prefix.size(), line.size() - prefix.size() - 1));
    }
    return 0;
}

bool ReadFileVersion(const QString &fileName, int &version)
{
    version = 0;
    // Opening a named pipe would wait for a writer.
    if (!IsRegularFile(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A header is short: the first few kilobytes hold it if the file has one,
    // however large the file is.
    QByteArray head = file.read(4096);
    if (file.error() != QFileDevice::NoError)
        return false;
    // The byte-order mark has to go first, or the line would not begin with the "[" that the
    // header match needs.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    // Without a line feed in the bytes read, all of them are taken as the first line.
    const qsizetype end = head.indexOf('\n');
    QByteArray first = end < 0 ? head : head.left(end);
    if (first.endsWith('\r'))
        first.chop(1);
    version = FileVersionFromHeader(QString::fromLatin1(first));
    // A version newer than CurrentFileVersion still gives true here; IsReadableFileVersion is the
    // test for that.
    return version > 0;
}

bool IsRegularFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // With an error code passed in, a missing file or a refused folder gives false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(fileName.toStdU16String()), error);
}

bool IsReadableFileVersion(int version)
{
    return version > 0 && version <= CurrentFileVersion;
}

bool IsUntitledName(const QString &fileName)
{
    return fileName.startsWith(QLatin1String("Untitled"), Qt::CaseSensitive);
}

bool PredecessorInstalled()
{
    return false;
}

QString FindPredecessorIniFile()
{
    return QString();
}

QString WordProgID()
{
    return QString();
}

bool IsWordInstalled()
{
    return !WordProgID().isEmpty();
}

bool IsWord97Installed()
{
    return WordProgID() == QLatin1String("Word.Application.8");
}

bool IsWordRunningWithDocument()
{
    return false;
}

bool IsNT5OrLater()
{
    return true;
}

int WorkAreaWidth()
{
    return WorkArea().width();
}

int WorkAreaHeight()
{
    return WorkArea().height();
}

QRect PrimaryWorkArea()
{
    return WorkArea();
}

QRect WorkAreaOf(const QScreen *screen)
{
    if (g_pinnedWorkArea || !screen)
        return WorkArea();
    return screen->availableGeometry();
}

QList<QRect> WorkAreas()
{
    // Without a GUI application there are no screens to ask, and the list holds one null rectangle
    // of width and height 0.
    if (g_pinnedWorkArea || !qGuiApp)
        return {WorkArea()};
    QList<QRect> areas{WorkArea()};
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append(screen->availableGeometry());
    return areas;
}

TScopedWorkArea::TScopedWorkArea(const QRect &area)
    : m_hadPrevious(g_pinnedWorkArea.has_value()), m_previous(g_pinnedWorkArea.value_or(QRect()))
{
    // The earlier pin was read by the initialisers above, before this line replaces it, so nested
    // objects restore correctly when they end in reverse order.
    g_pinnedWorkArea = area;
}

TScopedWorkArea::~TScopedWorkArea()
{
    if (m_hadPrevious)
        g_pinnedWorkArea = m_previous;
    else
        g_pinnedWorkArea.reset();
}

qintptr TabSheetTag(const QObject *page)
{
    // A page that was never tagged has no such property and reads as 0, so it cannot be told from
    // a page tagged 0.
    return page ? page->property(TagProperty).value<qintptr>() : 0;
}

void SetTabSheetTag(QObject *page, qintptr tag)
{
    if (page)
        page->setProperty(TagProperty, QVariant::fromValue(tag));
}

void SetDocumentsFolders(const QString &userDocuments, const QString &allUsersDocuments)
{
    g_userDocuments = userDocuments;
    g_allUsersDocuments = allUsersDocuments;
}

QString ShortenPathForDisplay(const QString &path)
{
    return ShortenPathForDisplay(path, g_userDocuments, g_allUsersDocuments);
}

QString ShortenPathForDisplay(const QString &path, const QString &userDocuments,
                              const QString &allUsersDocuments)
{
    QString result;
    // The user's folder is tried first and wins when a path lies inside both.
    if (ShortenBy(path, userDocuments, result) || ShortenBy(path, allUsersDocuments, result))
        return result;
    return path;
}

int EqualizeHeadingLines(TPrintColPropList &list)
{
    // Lines are counted by their CR, so a heading broken by LF alone counts as one line.
    const auto lineCount = [](const QString &heading) { return int(heading.count(QLatin1Char('\r'))) + 1; };
    int most = 1;
    for (int i = 0; i < list.Count(); ++i)
        most = std::max(most, lineCount(list.Items(i)->Heading));
    if (most == 1)
        return most;
    for (int i = 0; i < list.Count(); ++i) {
        QString &heading = list.Items(i)->Heading;
        // The padding goes in front, so the texts line up at the bottom: beside a heading of two
        // lines, "Price" becomes CR LF and then "Price". The tallest heading gets no padding.
        heading = QStringLiteral("\r\n").repeated(most - lineCount(heading)) + heading;
    }
    return most;
}

} // namespace qvGloPrc
