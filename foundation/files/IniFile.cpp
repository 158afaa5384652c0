/*
 * Holds a settings file as an ordered list of sections with their raw lines, so that saving gives
 * back lines nobody wrote to. Loading decodes and splits the bytes, parses each line and then
 * builds two kinds of index, from section name to section and from key to line. Reads look up
 * through FindSection and FindLine, and typed writes all end in WriteString. The indexes store
 * positions, so code that inserts or removes sections or lines must bring them up to date. The
 * first section has no header and is not indexed: keys above the first header are kept but not
 * found.
 */
#include "IniFile.h"

#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "SaveFileLib.h"
#include "tTxtFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Expects text already trimmed. "[]" counts as a header with an empty name.
bool IsHeader(const QString &trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

// An empty Key marks a line that is kept but never looked up. The first "=" divides the line, so
// "a=b=c" has key "a" and value "b=c". ValueStart counts in the untrimmed text: "  Width = 40"
// gives key "Width" and 9, and the blank before 40 is left for the readers to trim.
TZor_IniFile::TLine TZor_IniFile::ParseLine(const QString &text)
{
    TLine line{text, QString(), -1};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || IsHeader(trimmed))
        return line;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return line;
    const QStringView key = QStringView(text).left(eq).trimmed();
    if (key.isEmpty())
        return line;
    line.Key = key.toString();
    line.ValueStart = eq + 1;
    return line;
}

void TZor_IniFile::IndexKeys(TSection &section)
{
    section.Keys.clear();
    for (int i = 0; i < static_cast<int>(section.Lines.size()); ++i) {
        const TLine &line = section.Lines[i];
        // A repeated key stays among the lines and is saved again, but look-ups reach the first
        // one.
        if (!line.Key.isEmpty() && !section.Keys.contains(TName{line.Key}))
            section.Keys.insert(TName{line.Key}, i);
    }
}

void TZor_IniFile::IndexSections()
{
    m_sectionIndex.clear();
    // Starts at 1 because section 0 holds the lines before any header and has no name to find.
    for (int i = 1; i < static_cast<int>(m_sections.size()); ++i)
        if (!m_sectionIndex.contains(TName{m_sections[i].Name}))
            m_sectionIndex.insert(TName{m_sections[i].Name}, i);
}

// Leaves the one headerless section in place, not an empty vector: LoadFromBytes appends to the
// last section even before it has met a header.
void TZor_IniFile::Clear()
{
    m_sections.clear();
    m_sections.emplace_back();
    m_sectionIndex.clear();
}

void TZor_IniFile::LoadFromBytes(const QByteArray &bytes)
{
    Clear();
    // Byte-order marks only count at the start of the file, and a run of them
    // there (a mark written twice) counts as one: a mark left in the first
    // line would be written as the file's first bytes and read back as a mark.
    QString text = TextFileCodec::Decode(bytes);
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar::ByteOrderMark)
        ++marks;
    text.remove(0, marks);
    QStringList lines = TextFileCodec::SplitLines(text);
    for (QString &text : lines) {
        // CRs left at the end of a line by a line end converted twice (CR CR
        // LF) go, or the saved line would read back shorter.
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u'\r')
            --end;
        text.truncate(end);
        const QString trimmed = text.trimmed();
        if (IsHeader(trimmed)) {
            TSection section;
            section.Header = text;
            // The name is trimmed inside the brackets too, so "[ Main ]" is found as "Main", while
            // Header keeps the line's own spelling.
            section.Name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            m_sections.push_back(std::move(section));
            continue;
        }
        m_sections.back().Lines.push_back(ParseLine(text));
    }
    // Indexed after the last line is in, when the positions are final.
    for (TSection &section : m_sections)
        IndexKeys(section);
    IndexSections();
}

TZor_IniFile::TLoadResult TZor_IniFile::LoadFromFile(const QString &fileName, qint64 maxBytes)
{
    // Cleared before the first check, so that every failing return leaves an empty model.
    Clear();
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return TLoadResult::Missing;
    if (!info.isFile())
        return TLoadResult::Unreadable;
    if (info.size() > maxBytes)
        return TLoadResult::TooLarge;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TLoadResult::Unreadable;
    // The size may have changed since it was asked; never read much more.
    const QByteArray bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError)
        return TLoadResult::Unreadable;
    // The one byte read beyond the reported size matters here: a file that stood exactly at
    // maxBytes and has grown since gives maxBytes + 1 bytes and is refused.
    if (bytes.size() > maxBytes)
        return TLoadResult::TooLarge;
    LoadFromBytes(bytes);
    return TLoadResult::Loaded;
}

QByteArray TZor_IniFile::ToBytes() const
{
    QString text;
    for (const TSection &section : m_sections) {
        if (!section.Header.isEmpty()) {
            text += section.Header;
            text += u'\n';
        }
        for (const TLine &line : section.Lines) {
            text += line.Text;
            text += u'\n';
        }
    }
    return text.toUtf8();
}

bool TZor_IniFile::SaveToFile(const QString &fileName) const
{
    // Save returns the reason for a failure as text, so an empty result means success.
    return !fileName.isEmpty() && SaveFileLib::Save(fileName, ToBytes()).isEmpty();
}

const TZor_IniFile::TSection *TZor_IniFile::FindSection(const QString &section) const
{
    // An object that was neither loaded nor cleared has no sections yet, not even the headerless
    // one.
    if (m_sections.empty())
        return nullptr;
    const auto it = m_sectionIndex.constFind(TName{section.trimmed()});
    // The pointer goes into m_sections and is good only until sections are added or removed.
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

TZor_IniFile::TSection *TZor_IniFile::FindSection(const QString &section)
{
    return const_cast<TSection *>(static_cast<const TZor_IniFile *>(this)->FindSection(section));
}

const TZor_IniFile::TLine *TZor_IniFile::FindLine(const QString &section, const QString &key) const
{
    const TSection *s = FindSection(section);
    if (!s)
        return nullptr;
    const auto it = s->Keys.constFind(TName{key.trimmed()});
    return it == s->Keys.constEnd() ? nullptr : &s->Lines[*it];
}

bool TZor_IniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TZor_IniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindLine(section, key) != nullptr;
}

QString TZor_IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const TLine *line = FindLine(section, key);
    if (!line)
        return defaultValue;
    // Trimmed before the check, so a tab beside the value does no harm, while one within it gives
    // the default.
    QString value = QStringView(line->Text).mid(line->ValueStart).trimmed().toString();
    return HoldsControlCharacter(value) ? defaultValue : value;
}

qint32 TZor_IniFile::ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    const TLine *line = FindLine(section, key);
    qint32 value = 0;
    if (line && ParseInteger(QStringView(line->Text).mid(line->ValueStart).trimmed(), value))
        return value;
    return defaultValue;
}

bool TZor_IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default travels as 1 or 0, so a text such as "true", which is no integer, gives the
    // default back.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

long double TZor_IniFile::ReadFloat(const QString &section, const QString &key, long double defaultValue) const
{
    long double value = 0;
    return ParseFloat(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool TZor_IniFile::ParseFloat(const QString &text, long double &value)
{
    // The separators are tried in turn until one lets the text parse. A parsed value that is not
    // finite ends the loop with false, without trying the next separator.
    for (const QChar separator : {QChar(u'.'), QChar(u','), LocaleInfo::Locale().DecimalSeparator})
        if (NumberScan::TextToFloat(text, value, separator))
            return std::isfinite(value);
    return false;
}

// Sets value only on success. A sign is taken before decimal digits but not before hexadecimal
// ones: "-12" parses, "-$C" does not.
bool TZor_IniFile::ParseInteger(QStringView text, qint32 &value)
{
    QStringView digits = text;
    if (digits.startsWith(u'$') || digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(digits.startsWith(u'$') ? 1 : 2);
        // Eight digits fill the 32 bits exactly, so the shifts below lose nothing; "$FFFFFFFF"
        // comes out as -1.
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        quint32 bits = 0;
        for (const QChar c : digits) {
            const int d = c.isDigit() ? c.unicode() - u'0'
                          : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                         : -1;
            // isDigit also accepts digits of other scripts, for which the subtraction gives no
            // digit value; the 0x7F test refuses them.
            if (d < 0 || c.unicode() > 0x7F)
                return false;
            bits = bits << 4 | static_cast<quint32>(d);
        }
        value = static_cast<qint32>(bits);
        return true;
    }
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits = digits.mid(1);
    }
    // Ten digits stay far below the limit of qint64, so the sum cannot overflow before the range
    // check. Leading zeros count towards the ten.
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    qint64 magnitude = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    // The sign is applied in 64 bits, so that -2147483648 passes while 2147483648 is refused.
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

// Tabs and line breaks fall in the range below 0x20, so they count as well.
bool TZor_IniFile::HoldsControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Tests everything before the first change, so false leaves the model untouched. A section name
// that is blank or holds "]" or a control character is refused too. Blanks around the value are
// written, but ReadString trims them again.
bool TZor_IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || trimmedKey.contains(u'=') || trimmedKey.startsWith(u'[') ||
        trimmedKey.startsWith(u';') || HoldsControlCharacter(key) || HoldsControlCharacter(value) ||
        HoldsControlCharacter(section) || section.trimmed().isEmpty() || section.contains(u']'))
        return false;
    // Puts the headerless section in place first; a new section at position 0 would be passed over
    // by IndexSections.
    if (m_sections.empty())
        Clear();

    TSection *s = FindSection(section);
    if (!s) {
        TSection added;
        added.Header = u'[' + section + u']';
        added.Name = section.trimmed();
        m_sections.push_back(std::move(added));
        // The new section is last, so no stored position changes and one more entry is enough.
        m_sectionIndex.insert(TName{m_sections.back().Name}, static_cast<int>(m_sections.size()) - 1);
        s = &m_sections.back();
    }

    const auto it = s->Keys.constFind(TName{trimmedKey});
    if (it != s->Keys.constEnd()) {
        TLine &line = s->Lines[*it];
        // Keeps the line up to and including "=" and replaces the rest: "Width = 40" given "50"
        // becomes "Width =50". Key and ValueStart still hold, so nothing needs indexing.
        line.Text = line.Text.left(line.ValueStart) + value;
        return true;
    }

    int at = 0; // after the section's last key, or first under the header
    // Searching from the end leaves closing comments and blank lines below the new key: after
    // "a=1", "; note" and an empty line, the key goes in at 1, straight under "a=1".
    for (int i = static_cast<int>(s->Lines.size()) - 1; i >= 0; --i)
        if (!s->Lines[i].Key.isEmpty()) {
            at = i + 1;
            break;
        }
    // ValueStart is counted from the untrimmed key, since that is what the line's text begins
    // with.
    TLine line{key + u'=' + value, trimmedKey, key.size() + 1};
    s->Lines.insert(s->Lines.begin() + at, std::move(line));
    // A line added at the end moves no other line, so one entry suffices; an insertion further up
    // shifts the positions behind it and the whole section is indexed again.
    if (at == static_cast<int>(s->Lines.size()) - 1)
        s->Keys.insert(TName{trimmedKey}, at);
    else
        IndexKeys(*s);
    return true;
}

bool TZor_IniFile::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    return WriteString(section, key, QString::number(value));
}

bool TZor_IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TZor_IniFile::WriteFloat(const QString &section, const QString &key, long double value)
{
    return WriteString(section, key, MathLib::FloatToFullText(false, value));
}

void TZor_IniFile::EraseSection(const QString &section)
{
    const TSection *s = FindSection(section);
    if (!s)
        return;
    // A copy, because s points into the vector whose elements the erasure moves.
    const QString name = s->Name;
    // Removes later sections of the same name as well, or the next one would surface in look-ups.
    // The header test protects section 0, whose empty name would match that of a "[]" section.
    std::erase_if(m_sections, [&](const TSection &each) {
        return !each.Header.isEmpty() && each.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    IndexSections();
}

void TZor_IniFile::ClearSection(const QString &section)
{
    const TSection *s = FindSection(section);
    if (!s)
        return;
    const QString name = s->Name;
    bool first = true;
    // The first section of the name keeps its header; later ones of the same
    // name go, so that the section is found with nothing under it.
    std::erase_if(m_sections, [&](TSection &each) {
        if (each.Header.isEmpty() || each.Name.compare(name, Qt::CaseInsensitive) != 0)
            return false;
        if (first) {
            first = false;
            each.Lines.clear();
            each.Keys.clear();
            return false;
        }
        return true;
    });
    // Key positions count within their own section and move along with it; only the section
    // positions need rebuilding.
    IndexSections();
}

// Counts the lines ToBytes would write, headers included.
int TZor_IniFile::LineCount() const
{
    int count = 0;
    for (const TSection &section : m_sections)
        count += (section.Header.isEmpty() ? 0 : 1) + static_cast<int>(section.Lines.size());
    return count;
}
