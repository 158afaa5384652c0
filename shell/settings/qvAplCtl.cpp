/*
 * Holds the application's settings in memory and works out the folders they belong in. The
 * constructor derives the folder paths once from the given system folders; an empty system folder
 * leaves the paths built on it empty, and the methods that use them check for that. The documents
 * folder and the operator key characters are also handed on to qvGloPrc and qvGloCon, so a change
 * to the key setting has to be passed on again. Both recent lists are kept newest first by
 * PutFirst, and the tape colours are reached through one pair of templates.
 */
#include "qvAplCtl.h"

#include "ShellLib.h"
#include "ShowMessageBox.h"
#include "qvGloCon.h"
#include "qvGloPrc_probes.h"
#include "qxGloTyp_records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString MakerName = QStringLiteral("Wendlecroft");
const QString ProductName = QStringLiteral("Tallivorne");
const QString IniFileName = QStringLiteral("tallivrn.ini");
const QString DocumentFilesName = QStringLiteral("TallivorneFiles");

// "/home/me//" becomes "/home/me", while a lone "/" is kept, since cutting it would leave an empty
// path that means no folder.
QString WithoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Removes entries from the end until the list holds at most `max`.
void CutList(QStringList &list, int max)
{
    // The empty check matters for a negative max, where the size stays greater than max even with
    // nothing left to remove.
    while (list.size() > max && !list.isEmpty())
        list.removeLast();
}

// Puts the name first: a listed entry is moved (keeping its spelling),
// another inserted; then the list is cut to its maximum.
void PutFirst(QStringList &list, const QString &name, int max, Qt::CaseSensitivity cs)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size() && at < 0; ++i)
        if (list.at(i).compare(name, cs) == 0)
            at = i;
    // With a max of 3, putting c first in a, b, c gives c, a, b; putting d first gives d, a, b,
    // and c drops off the end.
    if (at >= 0)
        list.move(at, 0);
    else
        list.prepend(name);
    CutList(list, max);
}

} // namespace

TShellFolderPaths TShellFolderPaths::FromSystem()
{
    using ShellLib::TSpecialFolder;
    TShellFolderPaths paths;
    paths.UserConfig = ShellLib::GetSpecialFolderPath(TSpecialFolder::AppData);
    paths.UserDocuments = ShellLib::GetSpecialFolderPath(TSpecialFolder::Personal);
    // Only the shared path gets the maker and product names here; the constructor adds them to
    // UserConfig itself. Without a common folder SharedData stays empty instead of becoming a path
    // from the root.
    const QString common = ShellLib::GetSpecialFolderPath(TSpecialFolder::CommonAppData);
    if (!common.isEmpty())
        paths.SharedData = common + u'/' + MakerName + u'/' + ProductName;
    return paths;
}

TApplControlData::TApplControlData(TStMediator *mediator, const TShellFolderPaths &folders)
    : m_mediator(mediator), m_tapeScreenFont(QStringLiteral("System"), 10)
{
    m_tapeScreenFont.setBold(true);

    const QString config = WithoutTrailingSlash(folders.UserConfig);
    // With no configuration folder both members stay empty, which makes GetIniFileName return an
    // empty name and CreateSettingsFolders fail.
    if (!config.isEmpty()) {
        m_makerDataFolder = config + u'/' + MakerName;
        m_settingsFolder = m_makerDataFolder + u'/' + ProductName;
    }
    const QString shared = WithoutTrailingSlash(folders.SharedData);
    // Stored with its trailing slash, unlike m_settingsFolder, so a file name can be appended
    // directly.
    if (!shared.isEmpty())
        m_sharedDataFolder = shared + u'/';
    m_personalFolder = WithoutTrailingSlash(folders.UserDocuments);
    if (!m_personalFolder.isEmpty()) {
        m_documentFilesFolder = m_personalFolder + u'/' + DocumentFilesName;
        if (!QFileInfo(m_documentFilesFolder).isDir())
            QDir().mkpath(m_documentFilesFolder); // a failure is no matter here
    }
    qvGloPrc::SetDocumentsFolders(m_personalFolder, m_commonDocumentsFolder);

    // Needed here because SetAkeyIsPluskey returns early on an unchanged value, so the initial
    // setting would not be passed on otherwise.
    UpdateOperatorChars();
    RegisterEvents();
}

TApplControlData::~TApplControlData()
{
    UnregisterEvents();
}

void TApplControlData::SetStorageMode(quint8 mode)
{
    if (mode != m_storageMode)
        m_storageMode = mode;
}

// An empty folder stays empty; adding the slash would turn it into the file system root.
QString TApplControlData::SettingsFolderWithSlash() const
{
    return m_settingsFolder.isEmpty() ? QString() : m_settingsFolder + u'/';
}

QString TApplControlData::GetIniFileName() const
{
    return m_settingsFolder.isEmpty() ? QString() : SettingsFolderWithSlash() + IniFileName;
}

// Works from the outer folder to the inner one, skips those that exist and stops at the first that
// cannot be made. False also means that no configuration folder is known.
bool TApplControlData::CreateSettingsFolders() const
{
    if (m_makerDataFolder.isEmpty() || m_settingsFolder.isEmpty())
        return false;
    // The configuration folder itself may not exist yet on a new account.
    for (const QString &folder : {m_makerDataFolder, m_settingsFolder}) {
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkpath(folder))
            return false;
    }
    return true;
}

void TApplControlData::SetAkeyIsPluskey(bool value)
{
    if (value == m_akeyIsPluskey)
        return;
    m_akeyIsPluskey = value;
    UpdateOperatorChars();
}

void TApplControlData::UpdateOperatorChars() const
{
    qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(m_akeyIsPluskey));
}

// The letters come in the fixed order L, R, K, A: line numbers and links alone give "LK".
QString TApplControlData::GetDefaultTapeConfigText() const
{
    QString text;
    if (m_defaultTapeLineNumbers)
        text += u'L';
    if (m_defaultTapeRunningTotal)
        text += u'R';
    if (m_defaultTapeLinks)
        text += u'K';
    if (m_defaultTapeAnnotations)
        text += u'A';
    return text;
}

// Sets all four switches, so a letter that is absent turns its switch off and an empty text clears
// them all. Order and other letters make no difference, but case does: "KL" equals "LK", while "l"
// is ignored.
void TApplControlData::SetDefaultTapeConfigText(const QString &text)
{
    m_defaultTapeLineNumbers = text.contains(u'L');
    m_defaultTapeRunningTotal = text.contains(u'R');
    m_defaultTapeLinks = text.contains(u'K');
    m_defaultTapeAnnotations = text.contains(u'A');
}

void TApplControlData::SetStartupDecimals(int value)
{
    // Accepts 0 to 15 and the separate value 99; anything else, such as 16 or -1, silently leaves
    // the old value.
    if (value != m_startupDecimals && ((value >= 0 && value <= 15) || value == 99))
        m_startupDecimals = value;
}

QString TApplControlData::LowerKeypadPageName(int page)
{
    switch (page) {
    case 1: return QStringLiteral("Miscellaneous");
    case 2: return QStringLiteral("Statistics");
    case 3: return QStringLiteral("HexBin");
    default: return QStringLiteral("LogTrig");
    }
}

// Inverse of LowerKeypadPageName. Page 0 is not searched because it is the fallback: its own name,
// an unknown one or one in different case all give 0, just as an unknown page number gives page
// 0's name.
int TApplControlData::LowerKeypadPageFromName(const QString &name)
{
    for (int page = 1; page <= 3; ++page)
        if (name == LowerKeypadPageName(page))
            return page;
    return 0;
}

void TApplControlData::GetFileShutdownConfig(TFileShutdownConfig *config) const
{
    if (!config)
        return;
    config->AuxTapeIds = m_auxTapeIds;
    config->TableIds = m_tableIds;
    config->AnnotationsEnabled = m_annotationsEnabled;
    config->MemoryEnabled = m_memoryEnabled;
    config->ShowingLineNumbers = m_showingLineNumbers;
    config->ShowingLinks = m_showingLinks;
    config->ShowingRunningTotal = m_showingRunningTotal;
    config->ShowingTableColumns = m_showingTableColumns;
    config->SideTapeEnabled = m_sideTapeEnabled;
}

void TApplControlData::SetTapeScreenColorScheme(const TTapeColorScheme &scheme)
{
    m_tapeScreenColorScheme.Assign(scheme);
}

void TApplControlData::GetTapeScreenColorSchemeCopy(TTapeColorScheme &scheme) const
{
    scheme.Assign(m_tapeScreenColorScheme);
}

// The member pointer picks the field, so one lookup serves the four getters. An element the scheme
// does not have gives a default value, for a mode the null QChar.
template <class T>
T TApplControlData::ElementPart(int element, T TTapeColorElement::*part) const
{
    const TTapeColorElement *e = m_tapeScreenColorScheme.Element(element);
    return e ? e->*part : T();
}

// Counterpart of ElementPart; an element the scheme does not have is ignored without notice.
template <class T>
void TApplControlData::SetElementPart(int element, T TTapeColorElement::*part, T value)
{
    if (TTapeColorElement *e = m_tapeScreenColorScheme.Element(element))
        e->*part = value;
}

TColor TApplControlData::GetBackgroundColor(int element) const
{
    return ElementPart(element, &TTapeColorElement::Background);
}

void TApplControlData::SetBackgroundColor(int element, TColor color)
{
    SetElementPart(element, &TTapeColorElement::Background, color);
}

QChar TApplControlData::GetBackgroundMode(int element) const
{
    return ElementPart(element, &TTapeColorElement::BackgroundMode);
}

void TApplControlData::SetBackgroundMode(int element, QChar mode)
{
    SetElementPart(element, &TTapeColorElement::BackgroundMode, mode);
}

TColor TApplControlData::GetFontColor(int element) const
{
    return ElementPart(element, &TTapeColorElement::Text);
}

void TApplControlData::SetFontColor(int element, TColor color)
{
    SetElementPart(element, &TTapeColorElement::Text, color);
}

QChar TApplControlData::GetFontMode(int element) const
{
    return ElementPart(element, &TTapeColorElement::TextMode);
}

void TApplControlData::SetFontMode(int element, QChar mode)
{
    SetElementPart(element, &TTapeColorElement::TextMode, mode);
}

// Names are compared with case, so "/a/Tax" and "/a/tax" are two entries.
void TApplControlData::AddMruFile(const QString &fileName)
{
    PutFirst(m_mruFiles, fileName, m_maxMruFiles, Qt::CaseSensitive);
}

// Case is ignored here: adding "SIN" when "Sin" is listed moves "Sin" to the front and adds
// nothing.
void TApplControlData::AddRecentlySelectedFunction(const QString &functionName)
{
    if (functionName.isEmpty())
        return;
    PutFirst(m_recentlySelectedFunctions, functionName, m_maxRSFunctions, Qt::CaseInsensitive);
}

// At least one entry is always allowed, so 0 becomes 1. Lowering the limit drops the oldest
// entries at once, as they stand at the end.
void TApplControlData::SetMaxMruFiles(int value)
{
    m_maxMruFiles = std::clamp(value, 1, MaxMruFilesLimit);
    CutList(m_mruFiles, m_maxMruFiles);
}

void TApplControlData::SetMaxRecentlySelectedFunctions(int value)
{
    // Has a lower bound only, unlike the file list.
    m_maxRSFunctions = std::max(value, 1);
    CutList(m_recentlySelectedFunctions, m_maxRSFunctions);
}

void TApplControlData::PurgeMissingMruFiles()
{
    // Runs from the end because removeAt shifts the later entries down; going forward, the entry
    // after a removed one would be skipped.
    for (qsizetype i = m_mruFiles.size() - 1; i >= 0; --i)
        if (!QFileInfo::exists(m_mruFiles.at(i)))
            m_mruFiles.removeAt(i);
}

// The folder of the newest file, with its slash: "/docs/tax/a.txt" gives "/docs/tax/". An empty
// list or a name without a slash gives an empty text.
QString TApplControlData::GetLastFileFolder() const
{
    if (m_mruFiles.isEmpty())
        return QString();
    const QString &name = m_mruFiles.first();
    const qsizetype slash = name.lastIndexOf(u'/');
    return slash < 0 ? QString() : name.left(slash + 1);
}

void TApplControlData::ShowMessage(const QString &text) const
{
    ShowMessageBox(text, ProductName);
}
