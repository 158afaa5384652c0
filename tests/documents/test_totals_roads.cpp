// Group and grand totals after the roads that join, split, add or remove
// series inside their ranges: every block, single line or itemised, sums
// exactly the totals its range holds, each itemised block lists each of
// them once, the links between them name the lines that exist, and a save
// and an open give the same tape back.
#include "DocumentFixture.h"
#include "ShownValues.h"
#include "TotalScenario.h"

#include "qvFilObj_commands.h"
#include "qvFilObj_file.h"
#include "qvFilObj_pages.h"

#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

// What a tape's lines say about its group and grand totals, read from the
// lines alone: the totals each block's range holds, the content lines it
// shows and its total.
class TTotalsOracle {
public:
    explicit TTotalsOracle(const TCalculator &tape) : m_tape(tape) {}

    // Every block: its total is the sum of the totals in its range; an
    // itemised block lists them, in order, each once.
    void ExpectBlocksAgree(const std::string &what) const
    {
        const TTapeRows &rows = m_tape.Rows();
        std::vector<long long> series;     // series totals since the last block
        std::vector<long long> sinceGrand; // series totals since the last grand total
        std::vector<long long> groups;     // group totals since the last grand total
        std::vector<long long> afterGroup; // series totals since the last group total
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QChar code = rows.GetLineCodeChar(row);
            if (code == u'T') {
                const long long value = Hundredths(rows.GetEntryText(row));
                series.push_back(value);
                sinceGrand.push_back(value);
                afterGroup.push_back(value);
                continue;
            }
            if (code != u'[' && code != u'{')
                continue;
            const bool grand = code == u'{';
            const QChar closer = grand ? u'}' : u']';
            int last = row + 1;
            while (last <= rows.LastRow() && rows.GetLineCodeChar(last) != closer)
                ++last;
            ASSERT_LE(last, rows.LastRow()) << what << ": an open block at line " << rows.LineNumberOfRow(row);
            const QString mode = rows.GetTotalDisplayMode(last);
            std::vector<long long> expected;
            if (!grand || mode == u"ST")
                expected = grand ? sinceGrand : series;
            else if (mode == u"GT")
                expected = groups.empty() ? sinceGrand : Join(groups, afterGroup);
            else
                expected = sinceGrand;
            const int total = last - 1;
            const std::string block = what + ": the block at line " + std::to_string(rows.LineNumberOfRow(row)) + " ("
                                      + mode.toStdString() + ")";
            long long sum = 0;
            for (const long long value : expected)
                sum += value;
            EXPECT_EQ(Hundredths(rows.GetEntryText(total)), sum) << block;
            if (mode != u"SL") {
                std::vector<long long> shown;
                for (int r = row + 1; r < total - 1; ++r)
                    shown.push_back(Hundredths(rows.GetEntryText(r)));
                EXPECT_EQ(shown, expected) << block;
            }
            const long long value = Hundredths(rows.GetEntryText(total));
            series.clear();
            if (grand) {
                sinceGrand.clear();
                groups.clear();
                afterGroup.clear();
            } else {
                groups.push_back(value);
                afterGroup.clear();
            }
            row = last;
        }
    }

    // The Links column: each content line of an itemised block comes from
    // a series or group total line of the same value, that line names it
    // among the lines it is used at, and no other line names a use.
    void ExpectLinksAgree(const std::string &what) const
    {
        const TTapeRows &rows = m_tape.Rows();
        std::map<int, std::vector<int>> usedAt; // source line: the content lines that name it
        std::map<int, std::vector<int>> named;  // source line: the lines its Links text names
        std::set<int> contentRows; // the content lines of the itemised blocks
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QChar code = rows.GetLineCodeChar(row);
            if (code != u'[' && code != u'{')
                continue;
            const QChar closer = code == u'{' ? u'}' : u']';
            int last = row + 1;
            while (last < rows.LastRow() && rows.GetLineCodeChar(last) != closer)
                ++last;
            if (rows.GetTotalDisplayMode(last) != u"SL")
                for (int r = row + 1; r < last - 2; ++r)
                    contentRows.insert(r);
            row = last;
        }
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QChar code = rows.GetLineCodeChar(row);
            const QString links = LinksText(row);
            const int line = rows.LineNumberOfRow(row);
            const std::string where = what + ": line " + std::to_string(line) + " " + links.toStdString();
            const bool content = contentRows.count(row) > 0;
            if (content) {
                const QString prefix = QStringLiteral("From line  ");
                EXPECT_TRUE(links.startsWith(prefix)) << where;
                const int source = links.mid(prefix.size()).toInt();
                usedAt[source].push_back(line);
                const int sourceRow = rows.RowOfLineNumber(source);
                EXPECT_TRUE(sourceRow >= rows.FirstDataRow() && sourceRow <= rows.LastRow()) << where;
                if (sourceRow >= rows.FirstDataRow() && sourceRow <= rows.LastRow()) {
                    EXPECT_EQ(std::abs(Hundredths(rows.GetEntryText(sourceRow))),
                              std::abs(Hundredths(rows.GetEntryText(row))))
                        << where;
                }
                continue;
            }
            const QString prefix = QStringLiteral("Used at line  ");
            if (links.startsWith(prefix)) {
                EXPECT_TRUE(code == u'T' || code == u'g') << where << ": only a series or group total is used";
                for (const QString &part : links.mid(prefix.size()).split(QStringLiteral(", ")))
                    named[line].push_back(part.toInt());
            } else {
                EXPECT_TRUE(links.isEmpty()) << where;
            }
        }
        EXPECT_EQ(named, usedAt) << what << ": the uses each total names are the lines that name it";
    }

private:
    static std::vector<long long> Join(std::vector<long long> a, const std::vector<long long> &b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    QString LinksText(int row) const
    {
        return m_tape.Layout().IsLinksShown() ? m_tape.Grid().Cells(m_tape.Layout().LinksColumn(), row) : QString();
    }

    const TCalculator &m_tape;
};

class TotalsRoadTest : public TDocumentTest {
public:
    // A document whose new group and grand totals take these display modes,
    // with its Links column shown and the messages its tapes post run as
    // the main window runs them.
    void Open(const QString &group, const QString &grand)
    {
        Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGroupTotalCreationDisplayState"), group);
        Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"), grand);
        Manager.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
            QStringLiteral("FileMgr_PostMainFormWindowsMsg"), [this](const TOsMsgVariables *in, TMedParam *) {
                if (in)
                    m_posted.push_back(in->Message);
            });
        Doc = NewDocument();
        Doc->PageSet().ShowLinks(true);
        Scenario.emplace(Doc->MainTape(), [this] { RunPosted(); });
    }
    void RunPosted()
    {
        std::vector<int> messages;
        messages.swap(m_posted);
        for (const int message : messages) {
            ++Scenario->Posted;
            if (message == qvCalObj::UM_ZeroTotal)
                Tape().InsertZeroTotalLine();
            else if (message == qvCalObj::UM_DeleteSeriesWithLine || message == qvCalObj::UM_DeleteBracketedSeries)
                Doc->Commands().RunTapeCommand(QStringLiteral("DeleteSeries"));
            else if (message == qvCalObj::UM_InsertSeries)
                Doc->Commands().RunTapeCommand(QStringLiteral("InsertNewSeries"));
            else if (message == qvCalObj::UM_SelectDifferentSeries)
                Tape().Recalc().ReselectCurrentSeries();
        }
    }
    TCalculator &Tape() { return Doc->MainTape(); }
    void Focus(int line)
    {
        Tape().Focus().FocusColumnOfKind(TTapeColumn::Entries);
        Tape().Focus().MoveToLineNumber(line);
        ASSERT_EQ(Tape().CurrentLineNumber(), line) << qvMsgSto::LastBeepMessage().toStdString();
        Scenario->Settle();
    }
    void Command(const char *word)
    {
        ASSERT_TRUE(Doc->Commands().RunTapeCommand(QString::fromLatin1(word))) << word;
        Scenario->Settle();
    }
    // The line of the first row with this code.
    int LineOf(const char *code)
    {
        const TTapeRows &rows = Tape().Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
            if (rows.GetLineCode(row) == QLatin1StringView(code))
                return rows.LineNumberOfRow(row);
        ADD_FAILURE() << "no line " << code;
        return 1;
    }
    std::vector<std::string> Lines() { return TGridKeys::Lines(Tape()); }

    std::unique_ptr<TQvFile> Doc;
    std::optional<TTotalScenario> Scenario;

private:
    std::vector<int> m_posted;
};

// The roads, each on the tape
//   A: 9 - 3 + 7 = 13                   lines 1-6
//   B: 1 + 2 = 3 (a subtotal) + 4 = 7   lines 7-14
//   C: 10 + 20 = 30                     lines 15-19
//   a group total over A, B and C (or none)
//   D: 100
//   a grand total over all of them.
struct TRoad {
    const char *name;
    void (*run)(TotalsRoadTest &);
    bool needsGroup = false;
};

void PrintTo(const TRoad &road, std::ostream *os)
{
    *os << road.name;
}

const TRoad Roads[] = {
    {"deleting the zero total between B and C",
     [](TotalsRoadTest &t) {
         t.Focus(14);
         t.Command("DeleteLine");
     }},
    {"deleting the zero total between A and B",
     [](TotalsRoadTest &t) {
         t.Focus(6);
         t.Command("DeleteLine");
     }},
    {"deleting B's subtotal line",
     [](TotalsRoadTest &t) {
         t.Focus(10);
         t.Command("DeleteLine");
     }},
    {"deleting the entry between B's subtotal and total",
     [](TotalsRoadTest &t) {
         t.Focus(11);
         t.Command("DeleteLine");
     }},
    {"deleting series B",
     [](TotalsRoadTest &t) {
         t.Focus(8);
         t.Command("DeleteSeries");
     }},
    {"deleting the group total",
     [](TotalsRoadTest &t) {
         t.Focus(t.LineOf("]"));
         t.Command("DeleteGroupTotal");
     },
     true},
    {"inserting a zero total inside C",
     [](TotalsRoadTest &t) {
         t.Focus(16);
         t.Command("InsertLine");
         t.Command("ZeroTotal");
     }},
    {"inserting a group total before B",
     [](TotalsRoadTest &t) {
         t.Focus(8);
         t.Command("InsertGroupTotal");
     }},
    {"inserting a group total before C",
     [](TotalsRoadTest &t) {
         t.Focus(15);
         t.Command("InsertGroupTotal");
     }},
    {"inserting a new series before B",
     [](TotalsRoadTest &t) {
         t.Focus(8);
         t.Command("InsertNewSeries");
     }},
};

class TotalsRoadModeTest : public TotalsRoadTest, public ::testing::WithParamInterface<TRoad> {};

TEST_P(TotalsRoadModeTest, EveryBlockSumsItsRangeAtOnceAndAfterASaveAndAnOpen)
{
    const TRoad &road = GetParam();
    struct TModes {
        const char *group; // none: no group total
        const char *grand;
    };
    const TModes modes[] = {{nullptr, "SL"}, {nullptr, "GT"}, {nullptr, "ST"}, {"SL", "SL"}, {"SL", "GT"},
                            {"SL", "ST"},    {"ST", "SL"},    {"ST", "GT"},    {"ST", "ST"}};
    for (const TModes &m : modes) {
        if (road.needsGroup && !m.group)
            continue;
        const std::string what = std::string(road.name) + ", group " + (m.group ? m.group : "none") + ", grand "
                                 + m.grand;
        SCOPED_TRACE(what);
        Open(QString::fromLatin1(m.group ? m.group : "SL"), QString::fromLatin1(m.grand));
        Scenario->Keys(QStringLiteral("9-3+7\r\r1+2\r+4\r\r10+20\r\r"));
        if (m.group)
            Scenario->Keys(QStringLiteral("\r"));
        Scenario->Keys(QStringLiteral("100\r\r"));
        Focus(Tape().Rows().LineCount());
        Command("InsertGrandTotal");
        const TTotalsOracle oracle(Tape());
        oracle.ExpectBlocksAgree(what + " as typed");
        ASSERT_EQ(Lines()[13], "Z|0.00") << "B ends at line 14";
        ASSERT_EQ(Lines()[18], "Z|0.00") << "C ends at line 19";
        ASSERT_EQ(Keys.Beeps, 0) << qvMsgSto::LastBeepMessage().toStdString();
        const std::vector<std::string> typed = Lines();

        road.run(*this);
        EXPECT_EQ(Keys.Beeps, 0) << qvMsgSto::LastBeepMessage().toStdString();
        EXPECT_NE(Lines(), typed) << "the road changed the tape";
        oracle.ExpectBlocksAgree(what);
        oracle.ExpectLinksAgree(what);
        for (int row = Tape().Rows().FirstDataRow(); row <= Tape().Rows().LastRow(); ++row)
            EXPECT_EQ(Tape().Rows().GetTotalLineStatus(row), QString())
                << what << ": line " << Tape().Rows().LineNumberOfRow(row) << " still waits for the totals";
        ExpectRecalculationKeepsTapes(*Doc, what);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("roads.tlv"));
        const std::vector<std::string> saved = Lines();
        const TDocumentFileResult written = Doc->FileIO().SaveToFile(file);
        ASSERT_TRUE(written.Done) << written.Message.toStdString();
        Doc = NewDocument(2, QStringLiteral("Untitled(2)"));
        Doc->PageSet().ShowLinks(true);
        const TDocumentFileResult read = Doc->FileIO().LoadFromFile(file);
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        EXPECT_EQ(Lines(), saved) << "reopened as saved";
        const TTotalsOracle reopened(Tape());
        reopened.ExpectBlocksAgree(what + " reopened");
        reopened.ExpectLinksAgree(what + " reopened");
        Scenario.reset();
        Doc.reset();
        Keys.Beeps = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, TotalsRoadModeTest, ::testing::ValuesIn(Roads));

} // namespace
