/*
 * Checks an INI store that keeps a file as lines, so that edits touch only the keys concerned and
 * leave comments and order alone. Most tests load bytes from a literal, read values or change
 * them, and compare the whole saved text. Readers return the caller's default when a key is
 * missing or its value unfit. For odd line ends and byte order marks, the saved bytes must also
 * load and save again without change. The last test goes through real files in a temporary folder.
 */
#include "IniFile.h"
#include "LocaleInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TZor_IniFile Parse(const char *text)
{
    TZor_IniFile ini;
    ini.LoadFromBytes(QByteArray(text));
    return ini;
}

// Compares the complete saved text, so a lost comment or a moved line shows as well as a wrong
// value.
QString Text(const TZor_IniFile &ini)
{
    return QString::fromUtf8(ini.ToBytes());
}

// Loads bytes, expects the save to be `saved` and a second load and save to
// give the same bytes.
void ExpectSavedAtAFixedPoint(TZor_IniFile &ini, const QByteArray &bytes, const QByteArray &saved)
{
    ini.LoadFromBytes(bytes);
    const QByteArray first = ini.ToBytes();
    EXPECT_EQ(first, saved);
    TZor_IniFile again;
    again.LoadFromBytes(first);
    EXPECT_EQ(again.ToBytes(), first);
}

TEST(IniFile, LooksUpSectionsAndKeysWithoutCaseAndTheFirstOfTwoKeysWins)
{
    const TZor_IniFile ini = Parse("; comment\r\n[Some Section]\r\nKey=one\r\nkey=two\r\n  Spaced  =  value  \r\n"
                                   "[Other]\nKey=three\n");
    // Two lines match this key apart from case, and the first gives "one". Blanks around names and
    // values are dropped, and CR LF and LF line ends may be mixed in one text.
    EXPECT_EQ(ini.ReadString(QStringLiteral("some section"), QStringLiteral("KEY"), QString()), QStringLiteral("one"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Some Section"), QStringLiteral("spaced"), QString()),
              QStringLiteral("value"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("OTHER"), QStringLiteral("key"), QString()), QStringLiteral("three"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("missing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("comment")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("other"), QStringLiteral("KEY")));
}

TEST(IniFile, WritingReplacesInPlaceAddsAfterTheLastKeyAndKeepsEveryOtherLine)
{
    TZor_IniFile ini = Parse("; top\n[A]\nfirst=1\n; inside\nSecond=2\n\n[B]\nx=1\n");
    EXPECT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("SECOND"), QStringLiteral("two")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("Third"), QStringLiteral("3")));
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("C"), QStringLiteral("n"), -7));
    EXPECT_TRUE(ini.WriteBool(QStringLiteral("C"), QStringLiteral("b"), true));
    // The replaced key keeps its spelling "Second" from the file although it was written as
    // "SECOND". "Third" goes right after it, before the blank line that ends the section. Section
    // C did not exist and is added at the end, with true written as 1.
    EXPECT_EQ(Text(ini), QStringLiteral("; top\n[A]\nfirst=1\n; inside\nSecond=two\nThird=3\n\n[B]\nx=1\n"
                                        "[C]\nn=-7\nb=1\n"));

    // Clearing removes the keys, comments and blank lines of a section but leaves its header;
    // erasing takes the header too.
    ini.ClearSection(QStringLiteral("a"));
    ini.EraseSection(QStringLiteral("B"));
    EXPECT_EQ(Text(ini), QStringLiteral("; top\n[A]\n[C]\nn=-7\nb=1\n"));
}

TEST(IniFile, ValuesWithControlCharactersAreNeitherWrittenNorRead)
{
    TZor_IniFile ini = Parse("[A]\nk=v\n");
    // A line break inside a value would split it into two lines in the file. Tabs and the Unicode
    // line separator U+2028 are refused by the same rule.
    for (const QString &value : {QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("tab\there"),
                                 QString(QChar(0x2028))})
        EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), value));
    // With "=" in its name, a key could not be told from its value on reading, and a name that
    // starts with "[" would look like a header.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("a=b"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("[x"), QStringLiteral("v")));
    // None of the six refused writes has touched the text.
    EXPECT_EQ(Text(ini), QStringLiteral("[A]\nk=v\n"));

    const TZor_IniFile read = Parse("[A]\nk=a\tb\nbell=\x07\n");
    EXPECT_EQ(read.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(read.ReadString(QStringLiteral("A"), QStringLiteral("bell"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST(IniFile, IntegersAndBooleans)
{
    struct TCase {
        const char *text;
        qint32 expected; // 99 for the default
    };
    // Hexadecimal takes "$" or "0x" and up to 32 bits, read as a signed number: $FFFFFFFF is -1,
    // while $100000000 needs 33 bits and gives the default. Decimal numbers don't wrap, so
    // 2147483648, one above the maximum, gives the default too. A prefix without digits or text
    // after the digits spoils the whole value.
    const TCase cases[] = {
        {"12", 12},           {"-5", -5},         {"+7", 7},           {"$FF", 255},
        {"0x10", 16},         {"0X1f", 31},       {"$FFFFFFFF", -1},   {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", 99}, {"$100000000", 99}, {"12abc", 99},
        {"", 99},             {"$", 99},          {"1.5", 99},         {"0x", 99},
        {"$G1", 99},          {"--1", 99},
    };
    for (const TCase &c : cases) {
        const TZor_IniFile ini = Parse((QByteArray("[S]\nk=") + c.text + "\n").constData());
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 99), c.expected) << c.text;
    }
    // A boolean is read as an integer: anything but zero is true, so -3 is. "x" is no integer and
    // gives the default, here true.
    const TZor_IniFile ini = Parse("[S]\nyes=-3\nno=0\nbad=x\n");
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("yes"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("no"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("bad"), true));
}

// Decimal numbers hold no grouping: "." and "," are both the decimal
// separator, whichever locale is in force.
TEST(IniFile, DecimalNumbersReadWithAPointOrAComma)
{
    struct TCase {
        const char *text;
        long double expected; // 99 for the default
    };
    // One separator at most is accepted, so "1,234.5" is refused and not read as 1234.5. 1E9999 is
    // too large and gives the default, not infinity. The accepted values, such as 1.25 and 0.75,
    // are exact in binary, so they can be compared for equality.
    const TCase cases[] = {
        {"1.25", 1.25L},  {"1,25", 1.25L},   {" 0,75 ", 0.75L}, {"-2,5E1", -25.0L}, {"3", 3.0L},
        {"1,234.5", 99},  {"1.234,5", 99},   {"1.2.3", 99},     {"", 99},           {"x", 99},
        {"1E9999", 99},   {"1 234,5", 99},
    };
    // Every text must give the same result under both locales; a reader that asked the locale for
    // its separator would fail under one of them.
    for (const TLocaleSnapshot &locale : {TLocaleSnapshot::Standard(), TLocaleSnapshot::CommaDecimal()}) {
        const LocaleInfo::TScopedLocale scoped(locale);
        for (const TCase &c : cases) {
            const TZor_IniFile ini = Parse((QByteArray("[S]\nk=") + c.text + "\n").constData());
            EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("k"), 99), c.expected)
                << c.text << " under " << QString(locale.DecimalSeparator).toStdString();
        }
    }
}

TEST(IniFile, ReadsWindows1252AndWritesUtf8)
{
    TZor_IniFile ini;
    // E9 followed by a space is not valid UTF-8, so the bytes are taken as Windows-1252, where E9
    // is an accented e and 80 the euro sign. Saving turns them into two and three bytes.
    ini.LoadFromBytes(QByteArray("[S]\nName=Caf\xE9 \x80\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Name"), QString()),
              QStringLiteral("Caf\u00E9 \u20AC"));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\nName=Caf\xC3\xA9 \xE2\x82\xAC\n"));
}

TEST(IniFile, StrayCarriageReturnsAtLineEndsAreDroppedSoASecondSaveGivesTheSameBytes)
{
    // Line ends converted twice (CR CR LF) and lone CRs at the end of a line
    // or of the file; a CR inside a line is the line's own.
    const struct TCase {
        const char *name;
        QByteArray bytes;
        // CRs are dropped only where a line ends: "k=v \r\r\n" keeps its blank, and "k=a\rb" keeps
        // its CR. Even a text of nothing but CRs is saved as one empty line.
        QByteArray saved;
    } cases[] = {
        {"a single CR", "\r", "\n"},
        {"two CRs", "\r\r", "\n"},
        {"CR CR LF", "[A]\r\r\nk=v\r\r\n", "[A]\nk=v\n"},
        {"CR CR CR LF", "[A]\r\r\r\nk=v\r\r\r\n", "[A]\nk=v\n"},
        {"a CR at the end of the file", "[A]\r\nk=v\r", "[A]\nk=v\n"},
        {"blanks before the CRs", "[A]\r\nk=v \r\r\n", "[A]\nk=v \n"},
        {"a CR inside a line", "[A]\nk=a\rb\n\rx\n", "[A]\nk=a\rb\n\rx\n"},
        {"LF alone", "[A]\nk=v\n", "[A]\nk=v\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TZor_IniFile ini;
        ExpectSavedAtAFixedPoint(ini, c.bytes, c.saved);
    }
    const TZor_IniFile ini = Parse("[A]\r\r\nk=v\r\r\n");
    // A CR left at the end of the value would be a control character, and the read would give the
    // empty default instead of "v".
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST(IniFile, ALeadingRunOfByteOrderMarksCountsAsOneAndAStrayOneIsKept)
{
    // The file is written without a mark, so a second mark at the start would
    // be written as the file's first bytes and dropped by the next load.
    const struct TCase {
        const char *name;
        QByteArray bytes;
        QByteArray saved;
        const char *key;
        // Past the start of the text a mark is an ordinary character. Before a key it becomes part
        // of the name, so "k" isn't found. Before "[B]" it keeps the line from being a header, so
        // the key below still belongs to section A. In the case with two marks before a key, "k"
        // stands above every header and so in no section.
        const char *value; // as read from section A; null: not found
    } cases[] = {
        {"one mark", "\xEF\xBB\xBF[A]\nk=v\n", "[A]\nk=v\n", "k", "v"},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=v\n", "[A]\nk=v\n", "k", "v"},
        {"three marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=v\n", "[A]\nk=v\n", "k", "v"},
        {"two marks before a key", "\xEF\xBB\xBF\xEF\xBB\xBFk=v\n[A]\n", "k=v\n[A]\n", "k", nullptr},
        {"a mark in the middle of a line", "[A]\nk=v\xEF\xBB\xBFw\n", "[A]\nk=v\xEF\xBB\xBFw\n", "k",
         "v\xEF\xBB\xBFw"},
        {"a mark before a key", "[A]\n\xEF\xBB\xBFk=v\n", "[A]\n\xEF\xBB\xBFk=v\n", "k", nullptr},
        {"a mark before a header", "\xEF\xBB\xBF[A]\n\xEF\xBB\xBF[B]\nk=v\n",
         "[A]\n\xEF\xBB\xBF[B]\nk=v\n", "k", "v"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TZor_IniFile ini;
        ExpectSavedAtAFixedPoint(ini, c.bytes, c.saved);
        if (c.value) {
            EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QString::fromUtf8(c.key), QStringLiteral("-")),
                      QString::fromUtf8(c.value));
        } else {
            EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QString::fromUtf8(c.key)));
        }
    }
}

TEST(IniFile, FilesAreCappedAndSavedAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    TZor_IniFile ini;
    EXPECT_EQ(ini.LoadFromFile(path, 100), TZor_IniFile::TLoadResult::Missing);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.SaveToFile(path));
    EXPECT_EQ(ini.LoadFromFile(path, 100), TZor_IniFile::TLoadResult::Loaded);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    // The saved text "[S]", "k=v" with its line ends is 8 bytes, above the cap of 3. A load that
    // fails this way leaves the object empty and not with its former lines, as the line count
    // shows.
    EXPECT_EQ(ini.LoadFromFile(path, 3), TZor_IniFile::TLoadResult::TooLarge);
    EXPECT_EQ(ini.LineCount(), 0);

    // A folder where the file should be: nothing is saved, the folder stays.
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder of that name is reported as unreadable and not as missing, so a caller can tell it
    // from a first start without a file.
    EXPECT_EQ(ini.LoadFromFile(folder, 100), TZor_IniFile::TLoadResult::Unreadable);
    EXPECT_FALSE(ini.SaveToFile(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
