/*
 * Calls the qvGloPrc functions directly and pins their answers: the version in a file's first
 * line, names, work areas, pages found by tag, shortened paths and padded headings. Where inputs
 * vary, a table of cases is run through one function and the failure message carries the case. Two
 * settings reach beyond a single call. A pinned work area lasts as long as its TScopedWorkArea,
 * and SetDocumentsFolders stores the folders that the one-argument ShortenPathForDisplay then
 * uses, so the test that sets them empties them again. The work area tests need a running
 * QGuiApplication with a screen.
 */
#include "qvGloPrc_probes.h"
#include "qxGloTyp_lists.h"

#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Probes, FileVersionFromHeader)
{
    // Zero stands for "no valid header". The whole line has to match, so a trailing space, a
    // missing bracket, a sign or a letter after the digits gives 0, while a leading zero is
    // accepted. The number must fit an int: 2147483647 is returned as it is, and one more gives 0
    // instead of wrapping to a negative version. The tape header without a number counts as
    // version 1.
    struct Case {
        QString line;
        int version;
    } cases[] = {
        {"[Tallivorne File Version 4]", 4},
        {"[Tallivorne File Version 1]", 1},
        {"[Tallivorne File Version 04]", 4},
        {"[Quorvanel File Version 3]", 3},
        {"[Quorvanel Tape]", 1},
        {"[Tallivorne File Version 2147483647]", 2147483647},
        {"[Tallivorne File Version 2147483648]", 0},
        {"[Tallivorne File Version 12345678901]", 0},
        {"[Tallivorne File Version ]", 0},
        {"[Tallivorne File Version]", 0},
        {"[Tallivorne File Version 4", 0},
        {"[Tallivorne File Version 4] ", 0},
        {"[Tallivorne File Version 4a]", 0},
        {"[Tallivorne File Version -4]", 0},
        {"[Tallivorne File Version +4]", 0},
        {"[Tallivorne File Version  4]", 0},
        {QString::fromUtf8("[Tallivorne File Version \xEF\xBC\x94]"), 0}, // a full-width digit
        {"[tallivorne file version 4]", 0},
        {"[Quorvanel Tape] ", 0},
        {"[Quorvanel tape]", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qvGloPrc::FileVersionFromHeader(c.line), c.version) << c.line.toStdString();
}

TEST(Probes, ReadFileVersionReadsTheFirstLine)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool ok;
        // Reading does not judge the version: 9 is returned with success, and
        // IsReadableFileVersion is the one that turns it down. A byte-order mark before the
        // bracket is skipped, and a header on the second line does not count.
        int version;
    } cases[] = {
        {"current", "[Tallivorne File Version 4]\r\n[GlobalParameters]\r\n", true, 4},
        {"line feed", "[Tallivorne File Version 2]\nx\n", true, 2},
        {"no line break", "[Quorvanel Tape]", true, 1},
        {"byte-order mark", "\xEF\xBB\xBF[Tallivorne File Version 4]\r\n", true, 4},
        {"later version", "[Tallivorne File Version 9]\r\n", true, 9},
        {"not a document", "hello\r\n[Tallivorne File Version 4]\r\n", false, 0},
        {"empty", "", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("f.tlv");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // The bytes may still sit in QFile's buffer until it is closed, so the close must come
        // before the file is read back.
        f.close();
        // No case expects -1, so the failing cases pass only if ReadFileVersion itself sets the
        // version to 0.
        int version = -1;
        EXPECT_EQ(qvGloPrc::ReadFileVersion(path, version), c.ok);
        EXPECT_EQ(version, c.version);
    }
    int version = -1;
    EXPECT_FALSE(qvGloPrc::ReadFileVersion(dir.filePath("missing.tlv"), version));
    // A folder exists but has no first line to read, so it must fail just as a missing file and an
    // empty path do.
    EXPECT_FALSE(qvGloPrc::ReadFileVersion(dir.path(), version));
    EXPECT_FALSE(qvGloPrc::ReadFileVersion(QString(), version));
}

TEST(Probes, ReadableVersionsAndUntitledNames)
{
    for (int v : {1, 2, 3, 4})
        EXPECT_TRUE(qvGloPrc::IsReadableFileVersion(v)) << v;
    // 0 is what a bad header yields, so a caller that checks only this function still turns such a
    // file away. 5 is the first number past the accepted range of 1 to 4.
    for (int v : {0, 5, -1})
        EXPECT_FALSE(qvGloPrc::IsReadableFileVersion(v)) << v;

    EXPECT_TRUE(qvGloPrc::IsUntitledName("Untitled"));
    EXPECT_TRUE(qvGloPrc::IsUntitledName("Untitled3"));
    // The match is case-sensitive and covers the bare name only: a full path ending in such a name
    // belongs to a saved file.
    EXPECT_FALSE(qvGloPrc::IsUntitledName("untitled3"));
    EXPECT_FALSE(qvGloPrc::IsUntitledName("/home/u/Untitled3.tlv"));
    EXPECT_FALSE(qvGloPrc::IsUntitledName(""));
}

TEST(Probes, ProductsOfTheOtherPlatformAreNotPresent)
{
    EXPECT_FALSE(qvGloPrc::PredecessorInstalled());
    EXPECT_TRUE(qvGloPrc::FindPredecessorIniFile().isEmpty());
    EXPECT_TRUE(qvGloPrc::WordProgID().isEmpty());
    EXPECT_FALSE(qvGloPrc::IsWordInstalled());
    EXPECT_FALSE(qvGloPrc::IsWord97Installed());
    EXPECT_FALSE(qvGloPrc::IsWordRunningWithDocument());
    // The one probe here that answers yes, so code that branches on it takes the newer path.
    EXPECT_TRUE(qvGloPrc::IsNT5OrLater());
}

TEST(Probes, WorkAreaComesFromTheScreen)
{
    {
        // The area needs a name: an unnamed temporary would be destroyed at the semicolon, and the
        // pin would be gone before the checks below.
        qvGloPrc::TScopedWorkArea area(QRect(10, 30, 1250, 700));
        EXPECT_EQ(qvGloPrc::WorkAreaWidth(), 1250);
        EXPECT_EQ(qvGloPrc::WorkAreaHeight(), 700);
    }
    // Without a pinned area the primary screen answers.
    EXPECT_GT(qvGloPrc::WorkAreaWidth(), 0);
    // The real size depends on the machine, so only its sign can be checked.
    EXPECT_GT(qvGloPrc::WorkAreaHeight(), 0);
}

TEST(Probes, PinnedWorkAreaIsTheOnlyScreenWithItsCorner)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Stops the test here when there is no screen, since the checks further down dereference the
    // pointer.
    ASSERT_NE(primary, nullptr);
    {
        // The negative left edge describes a screen to the left of the primary one. It shows that
        // the corner is kept along with the size, and that the pin overrides whichever screen is
        // asked for, a null one included.
        const QRect pinned(-1280, 30, 1250, 700);
        qvGloPrc::TScopedWorkArea area(pinned);
        EXPECT_EQ(qvGloPrc::PrimaryWorkArea(), pinned);
        EXPECT_EQ(qvGloPrc::WorkAreaOf(primary), pinned);
        EXPECT_EQ(qvGloPrc::WorkAreaOf(nullptr), pinned);
        EXPECT_EQ(qvGloPrc::WorkAreas(), QList<QRect>{pinned});
    }
    EXPECT_EQ(qvGloPrc::PrimaryWorkArea(), primary->availableGeometry());
    // With no pin, a null screen means the primary one.
    EXPECT_EQ(qvGloPrc::WorkAreaOf(nullptr), primary->availableGeometry());
    const QList<QRect> areas = qvGloPrc::WorkAreas();
    // Must be an ASSERT, because first() may not be called on an empty list.
    ASSERT_EQ(areas.size(), QGuiApplication::screens().size());
    EXPECT_EQ(areas.first(), primary->availableGeometry());
}

namespace {

// A page control as the probe sees one: pages in order.
class TFakePageControl {
public:
    int count() const { return static_cast<int>(m_pages.size()); }
    // at() throws for an index outside 0 to count() - 1, so a search that runs past the end shows
    // up as a failure.
    QObject *widget(int i) const { return m_pages.at(static_cast<size_t>(i)).get(); }
    QObject *AddPage(qintptr tag)
    {
        m_pages.push_back(std::make_unique<QObject>());
        qvGloPrc::SetTabSheetTag(m_pages.back().get(), tag);
        return m_pages.back().get();
    }

private:
    // The control owns its pages. Growing the vector moves the unique_ptrs but not the objects, so
    // pointers returned by AddPage stay good until the control is destroyed.
    std::vector<std::unique_ptr<QObject>> m_pages;
};

} // namespace

TEST(Probes, FindTabSheetByTag)
{
    TFakePageControl control;
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(1, &control), nullptr);
    QObject *first = control.AddPage(7);
    QObject *second = control.AddPage(3);
    // Repeats the tag of the first page: the search goes in page order and the earliest match
    // wins.
    control.AddPage(7);
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(7, &control), first);
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(3, &control), second);
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(4, &control), nullptr);
    // The cast gives the null pointer a type, which a bare nullptr lacks, so the call knows which
    // kind of control is meant.
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(7, static_cast<const TFakePageControl *>(nullptr)), nullptr);

    // A tag may be the address of the object a page shows.
    int tape = 0;
    // qintptr is as wide as a pointer, so the address survives the round trip; an int could cut it
    // off on a 64-bit system.
    const qintptr address = reinterpret_cast<qintptr>(&tape);
    QObject *page = control.AddPage(address);
    EXPECT_EQ(qvGloPrc::FindTabSheetByTag(address, &control), page);
    EXPECT_EQ(qvGloPrc::TabSheetTag(page), address);
    EXPECT_EQ(qvGloPrc::TabSheetTag(nullptr), 0);
}

TEST(Probes, ShortenPathForDisplay)
{
    const QString user = "/home/ann/Documents";
    const QString all = "/srv/shared/Documents";
    // A folder matches only as a whole path component and in the same case: "/home/ann/Documents"
    // shortens ".../Documents/x.tlv" but leaves "/home/ann/Documents2/x.tlv" alone. A slash at the
    // folder's end makes no difference. An empty folder or "/" must shorten nothing, as "/" would
    // otherwise match every absolute path.
    struct Case {
        QString path, user, all, shown;
    } cases[] = {
        {"/home/ann/Documents/budget.tlv", user, all, ".../budget.tlv"},
        {"/home/ann/Documents/2024/q1/budget.tlv", user, all, ".../2024/q1/budget.tlv"},
        {"/srv/shared/Documents/team.tlv", user, all, ".../team.tlv"},
        {"/home/ann/Documents/x.tlv", user + "/", all, ".../x.tlv"},
        {"/home/ann/Documents2/x.tlv", user, all, "/home/ann/Documents2/x.tlv"},
        {"/home/ann/documents/x.tlv", user, all, "/home/ann/documents/x.tlv"},
        {"/tmp/x.tlv", user, all, "/tmp/x.tlv"},
        {"/home/ann/Documents/x.tlv", "", "", "/home/ann/Documents/x.tlv"},
        {"/home/ann/Documents/x.tlv", "/", "", "/home/ann/Documents/x.tlv"},
        {"Untitled1", user, all, "Untitled1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qvGloPrc::ShortenPathForDisplay(c.path, c.user, c.all), c.shown) << c.path.toStdString();

    qvGloPrc::SetDocumentsFolders(user, all);
    EXPECT_EQ(qvGloPrc::ShortenPathForDisplay("/srv/shared/Documents/a/b.tlv"), ".../a/b.tlv");
    // Empties the stored folders, which would otherwise stay in force for later tests, and shows
    // that the full path comes back.
    qvGloPrc::SetDocumentsFolders(QString(), QString());
    EXPECT_EQ(qvGloPrc::ShortenPathForDisplay("/srv/shared/Documents/a/b.tlv"), "/srv/shared/Documents/a/b.tlv");
}

TEST(Probes, EqualizeHeadingLines)
{
    TPrintColPropList list;
    // With no columns the height is still 1, not 0.
    EXPECT_EQ(qvGloPrc::EqualizeHeadingLines(list), 1);

    list.Add({0, 1, "Entries"});
    // This heading is two lines high, so "Entries" gets 2 - 1 = 1 line break. The break goes in
    // front, which puts the text on the bottom line.
    list.Add({1, 2, "Running\r\nTotal"});
    EXPECT_EQ(qvGloPrc::EqualizeHeadingLines(list), 2);
    EXPECT_EQ(list.Items(0)->Heading, "\r\nEntries");
    EXPECT_EQ(list.Items(1)->Heading, "Running\r\nTotal");

    TPrintColPropList three;
    three.Add({0, 1, "A"});
    three.Add({1, 2, "B\r\nC"});
    three.Add({2, 3, "D\r\nE\r\nF"});
    // Each heading gets the tallest height less its own: "A" gets 3 - 1 = 2 breaks, "B\r\nC" gets
    // 3 - 2 = 1, and the tallest is left as it was.
    EXPECT_EQ(qvGloPrc::EqualizeHeadingLines(three), 3);
    EXPECT_EQ(three.Items(0)->Heading, "\r\n\r\nA");
    EXPECT_EQ(three.Items(1)->Heading, "\r\nB\r\nC");
    EXPECT_EQ(three.Items(2)->Heading, "D\r\nE\r\nF");

    TPrintColPropList flat;
    flat.Add({0, 1, "A"});
    // An empty heading counts as one line, so it neither needs padding nor changes the result.
    flat.Add({1, 2, ""});
    EXPECT_EQ(qvGloPrc::EqualizeHeadingLines(flat), 1);
    EXPECT_EQ(flat.Items(0)->Heading, "A");
    EXPECT_EQ(flat.Items(1)->Heading, "");
}
