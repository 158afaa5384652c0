/*
 * Checks a text file class that reads and writes line by line, from the codes of its state errors
 * to what is left on disk after a failed save. A fixture gives each test its own folder, writes
 * the starting bytes with QFile and compares the result as raw bytes, so the class under test is
 * not used to judge its own output. An object is opened in one mode, used and closed, and can then
 * be opened again. Written text reaches the file only at closing, so the checks of content come
 * after Close, TryClose or the destructor.
 */
#include "tTxtFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// The folder is a member, so it is made for each test and removed with its files when the fixture
// is destroyed. Names reused in different tests cannot meet.
class TextFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString &name) const { return m_dir.filePath(name); }

    // Writes the bytes exactly as given, replacing a file of that name. The QFile closes itself on
    // return, so the content is on disk before the caller opens the path.
    QString MakeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = PathOf(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The marker text keeps a file that cannot be opened apart from an empty one, which gives an
    // empty array.
    static QByteArray Contents(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // Shows the order of calls for reading: test AtEnd first, then call ReadLine, then fetch the
    // text from CurrentLine, since ReadLine returns only whether it worked.
    static QStringList ReadAll(const QString &path)
    {
        TZor_TextFile f;
        QStringList lines;
        EXPECT_TRUE(f.Open(path, TZor_TextFile::ModeRead));
        while (!f.AtEnd()) {
            EXPECT_TRUE(f.ReadLine());
            lines << f.CurrentLine();
        }
        f.Close();
        return lines;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TextFileTest, StateErrorsGiveTheirCodeAndMessage)
{
    const QString existing = MakeFile("a.txt", "one\r\ntwo\r\n");

    TZor_TextFile f;
    EXPECT_FALSE(f.ReadLine());
    EXPECT_EQ(f.ErrorCode(), 2);
    EXPECT_EQ(f.ErrorMessage(), "File is not open.");
    EXPECT_FALSE(f.WriteLine("x"));
    EXPECT_EQ(f.ErrorCode(), 2);

    ASSERT_TRUE(f.Open(existing, TZor_TextFile::ModeRead));
    // The refused second opening must leave the first one in force, so the object is still open
    // for reading afterwards.
    EXPECT_FALSE(f.Open(existing, TZor_TextFile::ModeRead));
    EXPECT_EQ(f.ErrorCode(), 3);
    EXPECT_EQ(f.ErrorMessage(), "File is already open.");
    EXPECT_TRUE(f.IsOpen());

    EXPECT_FALSE(f.WriteLine("nothing"));
    EXPECT_EQ(f.ErrorCode(), 4);
    EXPECT_EQ(f.ErrorMessage(), "File not open for writing.");
    f.Close();
    EXPECT_EQ(Contents(existing), QByteArray("one\r\ntwo\r\n"));

    // The order of the modes matters for the final content: rewriting leaves one "more", and
    // appending then adds the second.
    for (quint8 mode : {TZor_TextFile::ModeRewrite, TZor_TextFile::ModeAppend}) {
        ASSERT_TRUE(f.Open(existing, mode));
        // A file open for writing reports its end at once, so a reading loop would not start on
        // it.
        EXPECT_TRUE(f.AtEnd());
        EXPECT_FALSE(f.ReadLine());
        EXPECT_EQ(f.ErrorCode(), 5);
        EXPECT_EQ(f.ErrorMessage(), "File not open for reading.");
        // A later success clears the error.
        EXPECT_TRUE(f.WriteLine("more"));
        EXPECT_EQ(f.ErrorCode(), 0);
        EXPECT_TRUE(f.ErrorMessage().isEmpty());
        f.Close();
    }
    EXPECT_EQ(Contents(existing), QByteArray("more\r\nmore\r\n"));
}

TEST_F(TextFileTest, MissingFileForReadingOrAppending)
{
    // Appending needs an existing file just as reading does, and a failed attempt must not create
    // one. Only rewriting makes a new file.
    for (quint8 mode : {TZor_TextFile::ModeRead, TZor_TextFile::ModeAppend}) {
        TZor_TextFile f;
        EXPECT_FALSE(f.Open(PathOf("missing.txt"), mode));
        EXPECT_EQ(f.ErrorCode(), 1);
        EXPECT_EQ(f.ErrorMessage(), "File not found.");
        EXPECT_FALSE(f.IsOpen());
        EXPECT_FALSE(QFile::exists(PathOf("missing.txt")));

        // The object can be used again afterwards.
        const QString there = MakeFile("there.txt", "x\r\n");
        EXPECT_TRUE(f.Open(there, mode));
        EXPECT_EQ(f.ErrorCode(), 0);
        EXPECT_TRUE(f.ErrorMessage().isEmpty());
        f.Close();
    }
}

TEST_F(TextFileTest, FaultWhileOpeningGivesCodeSixAndLeavesTheObjectClosed)
{
    // A folder in place of a file gives a fault that is not "not found": it exists, but can be
    // neither read as text nor replaced.
    QDir(m_dir.path()).mkdir("folder");
    struct Case {
        QString name;
        quint8 mode;
    } cases[] = {
        {PathOf("no/such/folder/new.txt"), TZor_TextFile::ModeRewrite},
        {PathOf("folder"), TZor_TextFile::ModeRead},
        {PathOf("folder"), TZor_TextFile::ModeRewrite},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TZor_TextFile f;
        EXPECT_FALSE(f.Open(c.name, c.mode));
        EXPECT_EQ(f.ErrorCode(), 6);
        // The wording is not compared, only that there is some.
        EXPECT_FALSE(f.ErrorMessage().isEmpty());
        EXPECT_FALSE(f.IsOpen());
        EXPECT_TRUE(f.FileName().isEmpty());
    }
}

TEST_F(TextFileTest, ReadsLinesWithEitherLineEnd)
{
    // A line break ends a line and does not begin another: "one\r\ntwo\r\n" has two lines, the
    // same as without the final break, and a lone break is one empty line.
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"final break", "one\r\ntwo\r\n", {"one", "two"}},
        {"no final break", "one\r\ntwo", {"one", "two"}},
        {"line feeds", "one\ntwo\n", {"one", "two"}},
        {"mixed", "one\ntwo\r\nthree", {"one", "two", "three"}},
        {"empty lines kept", "\r\none\r\n\r\n\r\n", {"", "one", "", ""}},
        {"blanks kept", "  a b  \r\n", {"  a b  "}},
        {"lone break", "\r\n", {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(MakeFile("r.txt", c.bytes)), c.lines);
    }
}

TEST_F(TextFileTest, EndOfFileAndReadingPastIt)
{
    TZor_TextFile f;
    ASSERT_TRUE(f.Open(MakeFile("empty.txt", ""), TZor_TextFile::ModeRead));
    EXPECT_TRUE(f.AtEnd());
    // Reading at the end succeeds and gives an empty line. A loop has to stop on AtEnd, as the
    // result of ReadLine would never end it.
    EXPECT_TRUE(f.ReadLine());
    EXPECT_TRUE(f.CurrentLine().isEmpty());
    f.Close();

    ASSERT_TRUE(f.Open(MakeFile("two.txt", "a\r\nb\r\n"), TZor_TextFile::ModeRead));
    EXPECT_FALSE(f.AtEnd());
    EXPECT_EQ(f.Mode(), TZor_TextFile::ModeRead);
    EXPECT_TRUE(f.ReadLine());
    EXPECT_EQ(f.CurrentLine(), "a");
    EXPECT_FALSE(f.AtEnd());
    EXPECT_TRUE(f.ReadLine());
    EXPECT_EQ(f.CurrentLine(), "b");
    EXPECT_TRUE(f.AtEnd());
    EXPECT_TRUE(f.ReadLine());
    EXPECT_EQ(f.CurrentLine(), "");

    f.Close();
    EXPECT_FALSE(f.IsOpen());
    // A closed file is not at its end, so a loop on AtEnd must begin only after Open has
    // succeeded.
    EXPECT_FALSE(f.AtEnd());
    EXPECT_TRUE(f.FileName().isEmpty());
    EXPECT_TRUE(f.CurrentLine().isEmpty());
    f.Close(); // closing a closed file does nothing
}

TEST_F(TextFileTest, EncodingOfWrittenText)
{
    // A line is written in Windows-1252 if that can hold it and the bytes would not be taken for
    // UTF-8, otherwise in UTF-8 with a byte-order mark. The bytes C3 A9 alone are valid UTF-8 for
    // another character, so that text gets the mark. With E9 behind them they are no longer valid
    // UTF-8, and the code page is kept.
    struct Case {
        const char *name;
        QString line;
        QByteArray bytes;
    } cases[] = {
        {"plain", "12 + 3", "12 + 3\r\n"},
        {"divide sign and no-break space", QString::fromUtf8("8\xC3\xB7" "2\xC2\xA0" "a"), "8\xF7" "2\xA0" "a\r\n"},
        {"euro sign of the upper range", QString::fromUtf8("\xE2\x82\xAC" "5"), "\x80" "5\r\n"},
        {"beyond the code page", QString::fromUtf8("\xE4\xB8\xAD" "1"), "\xEF\xBB\xBF\xE4\xB8\xAD" "1\r\n"},
        // Code-page bytes that are valid UTF-8 would read back as other text.
        {"code page that reads as UTF-8", QString::fromUtf16(u"\u00C3\u00A9"), "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},
        {"code page that reads as the mark", QString::fromUtf16(u"\u00EF\u00BB\u00BFa"),
         "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" "a\r\n"},
        {"code page that is no UTF-8", QString::fromUtf16(u"\u00C3\u00A9\u00E9"), "\xC3\xA9\xE9\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf("w.txt");
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
        EXPECT_TRUE(f.WriteLine(c.line));
        EXPECT_EQ(f.CurrentLine(), c.line);
        f.Close();
        EXPECT_EQ(Contents(path), c.bytes);
        // Reading the file back must give the same text, which is the reason for the choice of
        // encoding.
        EXPECT_EQ(ReadAll(path), QStringList{c.line});
    }
}

TEST_F(TextFileTest, EncodingOfReadText)
{
    // A mark settles the encoding. Without one, bytes that form valid UTF-8 are read as such, and
    // the rest as Windows-1252, where 0x81 has no character and becomes U+0081.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9")},
        {"valid UTF-8 without mark", "caf\xC3\xA9 \xE2\x82\xAC", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")},
        {"Windows-1252", "caf\xE9 \x80 \xF7", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xC3\xB7")},
        {"undefined code-page byte", "a\x81z\xE9", QString::fromUtf16(u"a\u0081z\u00E9")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(MakeFile("enc.txt", c.bytes + "\r\n")), QStringList{c.line});
    }
    // A Windows-1252 file read and written again keeps its bytes.
    const QByteArray cp = "caf\xE9 \x81\x8D\x8F\x90\x9D \x9F\r\n";
    const QString path = MakeFile("cp.txt", cp);
    const QStringList lines = ReadAll(path);
    TZor_TextFile f;
    ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
    for (const QString &l : lines)
        f.WriteLine(l);
    f.Close();
    EXPECT_EQ(Contents(path), cp);
}

TEST_F(TextFileTest, RewriteReplacesTheFileOnlyWhenClosed)
{
    const QString path = MakeFile("doc.tlv", "old 1\r\nold 2\r\n");
    TZor_TextFile f;
    ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
    EXPECT_EQ(f.FileName(), path);
    EXPECT_EQ(f.Mode(), TZor_TextFile::ModeRewrite);
    f.WriteLine("new");
    // The old content is still there while the object is open, so a reader of the path never sees
    // a half-written document.
    EXPECT_EQ(Contents(path), QByteArray("old 1\r\nold 2\r\n"));
    f.Close();
    EXPECT_EQ(Contents(path), QByteArray("new\r\n"));

    // A new file comes into being.
    ASSERT_TRUE(f.Open(PathOf("fresh.txt"), TZor_TextFile::ModeRewrite));
    // Closing without a written line still creates the file, with no bytes in it.
    f.Close();
    EXPECT_EQ(Contents(PathOf("fresh.txt")), QByteArray(""));
}

TEST_F(TextFileTest, AppendKeepsTheFileAndItsEncoding)
{
    // Appending keeps the file's encoding while the new text fits it. If not, the whole file is
    // written anew as marked UTF-8: the old byte F7 becomes C3 B7. A lone C3 followed by A9 would
    // turn into one UTF-8 character, so that case is converted too. Without a final break, the new
    // text joins the last line, as in "ab".
    struct Case {
        const char *name;
        QByteArray before;
        QString line;
        QByteArray after;
    } cases[] = {
        {"plain", "a\r\n", "b", "a\r\nb\r\n"},
        {"no final break", "a", "b", "ab\r\n"},
        {"code page stays", "\xF7\r\n", QString::fromUtf16(u"\u00E9"), "\xF7\r\n\xE9\r\n"},
        {"UTF-8 stays", "\xC3\xB7\r\n", QString::fromUtf16(u"\u00E9"), "\xC3\xB7\r\n\xC3\xA9\r\n"},
        {"marked UTF-8 stays", "\xEF\xBB\xBF" "a\r\n", "b", "\xEF\xBB\xBF" "a\r\nb\r\n"},
        {"code page turns into UTF-8", "\xF7\r\n", QString::fromUtf16(u"\u4E2D"),
         "\xEF\xBB\xBF\xC3\xB7\r\n\xE4\xB8\xAD\r\n"},
        {"plain text turns into UTF-8 rather than read back changed", "a\r\n", QString::fromUtf16(u"\u00C3\u00A9"),
         "\xEF\xBB\xBF" "a\r\n\xC3\x83\xC2\xA9\r\n"},
        {"an unfinished sequence that the text would finish", "\xC3", QString::fromUtf16(u"\u00A9"),
         "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile("app.txt", c.before);
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeAppend));
        EXPECT_TRUE(f.WriteLine(c.line));
        f.Close();
        EXPECT_EQ(Contents(path), c.after);
    }
}

TEST_F(TextFileTest, SaveThatFailsPartWayKeepsTheOldFileAndReportsTheFault)
{
    const QByteArray old = "[Tallivorne File Version 4]\r\nold document\r\n";
    const QString path = MakeFile("doc.tlv", old);
    // Each line takes 202 bytes with its break, so 500 of them make 101,000 bytes, far above the
    // limit of 4096.
    const QString line(200, QLatin1Char('7'));
    {
        // The limit is tied to this block, so it is gone before the checks below. It is declared
        // before the file object and therefore outlives it.
        TFileSizeLimit limit(4096);
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
        // Each write still succeeds, because the fault shows only when the file is closed.
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(f.WriteLine(line));
        // Caught by hand and not with EXPECT_THROW, so that the message can be checked for both
        // the path and the reason.
        try {
            f.Close();
            ADD_FAILURE() << "the failed save was not reported";
        } catch (const EInOutError &e) {
            EXPECT_TRUE(e.Message().contains(path));
            EXPECT_TRUE(e.Message().contains("File too large")) << e.what();
        }
        // The object counts as closed even after a failed save, so its destructor has nothing left
        // to save.
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(Contents(path), old);
    // The document must be the only file in the folder: a failed save leaves no partial file
    // beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"doc.tlv"});

    // Appending fails the same way.
    {
        TFileSizeLimit limit(4096);
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeAppend));
        for (int i = 0; i < 500; ++i)
            f.WriteLine(line);
        EXPECT_THROW(f.Close(), EInOutError);
    }
    EXPECT_EQ(Contents(path), old);
}

TEST_F(TextFileTest, CloseWithoutRaisingGivesTheReasonOfAFailedSave)
{
    const QByteArray old = "old\r\n";
    const QString path = MakeFile("page.htm", old);
    {
        TFileSizeLimit limit(4096);
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(f.WriteLine(QString(200, QLatin1Char('7'))));
        // TryClose returns false where Close would throw, and the reason is then read from the
        // error code and message. The object is closed all the same.
        EXPECT_FALSE(f.TryClose());
        EXPECT_EQ(f.ErrorCode(), TZor_TextFile::ErrWriteFault);
        EXPECT_EQ(f.ErrorMessage(), QStringLiteral("File too large."));
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(Contents(path), old);

    TZor_TextFile f;
    // Without an open file TryClose reports an error, while Close on a closed file does nothing.
    EXPECT_FALSE(f.TryClose());
    EXPECT_EQ(f.ErrorCode(), TZor_TextFile::ErrNotOpen);
    ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
    ASSERT_TRUE(f.WriteLine(QStringLiteral("new")));
    EXPECT_TRUE(f.TryClose());
    EXPECT_EQ(f.ErrorCode(), TZor_TextFile::ErrNone);
    EXPECT_EQ(Contents(path), QByteArray("new\r\n"));
}

TEST_F(TextFileTest, DestroyingSavesUnlessAnExceptionIsUnwinding)
{
    const QString path = MakeFile("doc.tlv", "old\r\n");
    {
        // No Close is called here: leaving the block runs the destructor, which saves the line.
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
        f.WriteLine("kept");
    }
    EXPECT_EQ(Contents(path), QByteArray("kept\r\n"));

    try {
        TZor_TextFile f;
        ASSERT_TRUE(f.Open(path, TZor_TextFile::ModeRewrite));
        f.WriteLine("half a document");
        // The exception destroys the file object while the stack unwinds. The half-written text is
        // then dropped, and the file keeps what the block before saved.
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(Contents(path), QByteArray("kept\r\n"));
}
