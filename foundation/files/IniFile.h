// IniFile: the settings file in memory, read and written line by line.
//
// Sections ("[name]") and keys ("key=value") are looked up without regard
// to case; of two equal sections or keys the first one counts. A written key
// replaces its value where it stands or is added after its section's last
// key; a new section goes at the end of the file. Every other line (unknown
// keys, comments, lines that are neither) is kept as it stands.
//
// Integers are decimal, or hexadecimal after "$" or "0x", within 32 bits;
// any other text gives the caller's default. Booleans: any non-zero integer
// is true, written "1" and "0". Decimal numbers are written in the locale's
// form without grouping; having no grouping, they are read with "." or ","
// (or the locale's own separator) as the decimal separator, so that a file
// written under one locale reads the same under another. Lines are written
// with LF; CR LF is read alike, and further CRs at the end of a line (CR CR
// LF) are dropped, so that a saved file reads back as it was read. The file
// is written in UTF-8 without a byte-order mark; a file that is not valid
// UTF-8 is read as Windows-1252. Byte-order marks at the start of the file
// are skipped; one anywhere else is a character of its line.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TZor_IniFile {
public:
    enum class TLoadResult { Loaded, Missing, TooLarge, Unreadable };

    // Replaces the model by the lines of the given bytes.
    void LoadFromBytes(const QByteArray &bytes);
    // Replaces the model by the file's lines. A file larger than maxBytes is
    // not read; then, as for a missing or unreadable file, the model is left
    // empty.
    TLoadResult LoadFromFile(const QString &fileName, qint64 maxBytes);
    void Clear();

    // The whole file as written: UTF-8, each line ended by LF.
    QByteArray ToBytes() const;
    // Writes ToBytes to the file at once through a save file; false, with
    // the old file as it was, when it could not be saved.
    bool SaveToFile(const QString &fileName) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The value with blanks around it removed; the default when the key is
    // missing or its value holds a control character (such a value is never
    // written either).
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // The default for a value that is not a finite decimal number.
    long double ReadFloat(const QString &section, const QString &key, long double defaultValue) const;

    // False, and nothing written, for a value or key that holds a control
    // character (it would split its line) or a key that is empty or holds
    // "=" or begins with "[" or ";".
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, qint32 value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool WriteFloat(const QString &section, const QString &key, long double value);

    // Removes the section's header and every line under it.
    void EraseSection(const QString &section);
    // Removes the lines under the section's header and keeps the header.
    void ClearSection(const QString &section);

    // The number of lines of the model.
    int LineCount() const;

    // Decimal, "$" or "0x" hexadecimal, within 32 bits (hexadecimal up to
    // eight digits, taken as the bits of the value); false for anything
    // else.
    static bool ParseInteger(QStringView text, qint32 &value);
    // A finite decimal number with ".", "," or the locale's separator;
    // false for anything else.
    static bool ParseFloat(const QString &text, long double &value);
    static bool HoldsControlCharacter(const QString &text);

private:
    // A name compared and hashed without regard to case, so that a look-up
    // copies no text.
    struct TName {
        QString Text;
        friend bool operator==(const TName &a, const TName &b)
        {
            return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const TName &name, size_t seed = 0)
        {
            size_t h = seed;
            for (const QChar c : name.Text)
                h = h * 31 + c.toCaseFolded().unicode();
            return h;
        }
    };
    struct TLine {
        QString Text;  // as read or as built for a written key
        QString Key;   // the key of a key line, blanks removed; else empty
        qsizetype ValueStart = -1; // where the value begins in Text
    };
    struct TSection {
        QString Header;   // the header line; empty for the lines before any section
        QString Name;     // the name, blanks removed
        std::vector<TLine> Lines;
        QHash<TName, int> Keys; // first line of each key
    };

    static TLine ParseLine(const QString &text);
    static void IndexKeys(TSection &section);
    const TSection *FindSection(const QString &section) const;
    TSection *FindSection(const QString &section);
    const TLine *FindLine(const QString &section, const QString &key) const;
    void IndexSections();

    std::vector<TSection> m_sections; // the first holds the lines before any header
    QHash<TName, int> m_sectionIndex;
};
