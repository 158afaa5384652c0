/*
 * Checks how clipboard text turns into string lists and back, and how files are searched for below
 * a set of roots. Most clipboard tests put an in-memory clipboard in place through a scope object,
 * so text passes through its m_text and the system clipboard stays out of it. The search tests
 * build a small tree in a temporary folder and compare the full paths found, and their order, with
 * the expected list.
 */
#include "ClpBdLib.h"
#include "FileLib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The optional keeps a clipboard without text, the starting state, apart from one that holds an
// empty text. The tests for these two cases expect different results.
class TFakeClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }

    std::optional<QString> m_text;
};

} // namespace

TEST(Clipboard, TextBecomesLines)
{
    // A break ends a line and does not start another: the case with two breaks after b gives four
    // lines, a, empty, b, empty, not five.
    struct Case {
        const char *name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"CR LF", "[Tape Line]\r\nEntry=12\r\n", {"[Tape Line]", "Entry=12"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"empty lines kept", "a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"blanks kept", " 12 \t", {" 12 \t"}},
        {"empty text", "", {}},
    };
    TFakeClipboard fake;
    ClpBdLib::TScopedClipboard use(fake);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake.m_text = c.text;
        // The old entry must be gone in each case, even for the empty text, where the expected
        // list is empty.
        QStringList list{"old"};
        ClpBdLib::ClipboardToStrings(list);
        EXPECT_EQ(list, c.lines);
    }
}

TEST(Clipboard, NoTextLeavesTheListAlone)
{
    TFakeClipboard fake;
    ClpBdLib::TScopedClipboard use(fake);
    QStringList list{"kept", "as is"};
    ClpBdLib::ClipboardToStrings(list);
    EXPECT_EQ(list, (QStringList{"kept", "as is"}));
}

TEST(Clipboard, LinesGoOutWithCrLf)
{
    TFakeClipboard fake;
    ClpBdLib::TScopedClipboard use(fake);
    ClpBdLib::StringsToClipboard({"[Calc Series]", "", "Entry=1"});
    // The last line gets its break too, so joining with breaks only between the lines would fail
    // here.
    EXPECT_EQ(fake.m_text, QString("[Calc Series]\r\n\r\nEntry=1\r\n"));
    ClpBdLib::StringsToClipboard({});
    EXPECT_EQ(fake.m_text, QString(""));
}

TEST(Clipboard, SystemClipboardRoundTrip)
{
    // The application's own clipboard is in use when no other is put in
    // place.
    ClpBdLib::StringsToClipboard({"12.5", "7"});
    QStringList list;
    ClpBdLib::ClipboardToStrings(list);
    EXPECT_EQ(list, (QStringList{"12.5", "7"}));

    // Declared outside the block so that it outlives the scope object that puts it in place.
    TFakeClipboard fake;
    {
        ClpBdLib::TScopedClipboard use(fake);
        ClpBdLib::StringsToClipboard({"elsewhere"});
    }
    // With the scope ended the former clipboard is back, and "elsewhere" must not have reached it.
    ClpBdLib::ClipboardToStrings(list);
    EXPECT_EQ(list, (QStringList{"12.5", "7"}));
}

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *file : {"one/Program Files/Quorvanel/quorvnel.ini", "one/Program Files/Other/deep/quorvnel.ini",
                                 "one/Program Files/readme.txt", "one/Program Files/QUORVNEL.INI.bak",
                                 "two/Program Files/Quorvanel/Quorvnel.INI", "two/Program Files/a/.hidden.ini"})
            Make(file);
    }

    void Make(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        // Opening a file for writing does not create its folders, so they have to exist first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString Root(const char *name) const { return m_dir.filePath(name); }

    QStringList Find(const QStringList &roots, const QString &folder, const QString &pattern, bool stopAtFirst,
                     bool recursive)
    {
        // No expected list contains this entry, so the search has to replace the list and not
        // append to it.
        QStringList list{"stale"};
        FileLib::FindFilesOnDrives(roots, folder, pattern, list, stopAtFirst, recursive);
        return list;
    }

    QTemporaryDir m_dir;
};

TEST_F(FileSearchTest, SearchesFolderBelowEachRoot)
{
    const QStringList both{Root("one"), Root("two")};
    const QString one = Root("one") + "/Program Files/";
    const QString two = Root("two") + "/Program Files/";

    // Letter case is ignored, so Quorvnel.INI matches as well, and results follow the order of the
    // roots.
    EXPECT_EQ(Find(both, "Program Files/Quorvanel/", "quorvnel.ini", false, false),
              (QStringList{one + "Quorvanel/quorvnel.ini", two + "Quorvanel/Quorvnel.INI"}));
    EXPECT_EQ(Find(both, "/Program Files/", "*.ini", false, false), QStringList{});
    EXPECT_EQ(Find(both, "/Program Files/", "quorvnel.ini", false, true),
              (QStringList{one + "Other/deep/quorvnel.ini", one + "Quorvanel/quorvnel.ini",
                           two + "Quorvanel/Quorvnel.INI"}));
    // Stopping at the first match ends the whole search, not just the current root: the second
    // root has matches too, yet one path comes back.
    EXPECT_EQ(Find(both, "/Program Files/", "*.ini", true, true), QStringList{one + "Other/deep/quorvnel.ini"});
    EXPECT_EQ(Find({Root("two")}, "/Program Files/", "*.ini", false, true),
              (QStringList{two + "a/.hidden.ini", two + "Quorvanel/Quorvnel.INI"}));
    EXPECT_EQ(Find(both, "/Program Files/", "read?e.*", false, false), QStringList{one + "readme.txt"});
    EXPECT_EQ(Find(both, "/No Such Folder/", "*", false, true), QStringList{});
    EXPECT_EQ(Find(both, "/Program Files/", "", false, true), QStringList{});
    EXPECT_EQ(Find({Root("one") + "/Program Files/Quorvanel"}, "", "*.ini", false, false),
              QStringList{one + "Quorvanel/quorvnel.ini"});
}

TEST_F(FileSearchTest, LinkedFoldersAreNotFollowed)
{
    // A link back up the tree would make the walk endless.
    ASSERT_TRUE(QFile::link(Root("one"), Root("one") + "/Program Files/Other/loop"));
    // The two are the files in Quorvanel and Other/deep; following the link would find them again
    // below loop.
    EXPECT_EQ(Find({Root("one")}, "/", "quorvnel.ini", false, true).size(), 2);
}

TEST_F(FileSearchTest, AllMeansEveryFixedDrive)
{
    const QStringList fixed = FileLib::FixedDriveRoots();
    ASSERT_FALSE(fixed.isEmpty());
    for (const QString &root : fixed)
        EXPECT_TRUE(QDir(root).exists()) << root.toStdString();
    const QString folder = Root("one") + "/Program Files/Quorvanel/";
    // What the drives hold depends on the machine, so the expected list comes from a search with
    // the roots spelled out.
    const QStringList expected = Find(fixed, folder, "*.ini", false, false);
    for (const QStringList &roots : {QStringList{"ALL"}, QStringList{"all"}, QStringList{}})
        EXPECT_EQ(Find(roots, folder, "*.ini", false, false), expected);
    EXPECT_LE(Find({"All"}, folder, "*.ini", true, false).size(), 1);
}
