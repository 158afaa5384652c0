// Embedded series deleted, cut and edited through the keys and menus of the
// main window with the Line and Links columns shown: a deleted or cut
// embedded series goes with its external total line whatever stands before
// and after it, and after every change inside an embedded series the Line
// column numbers the lines in order and every link text names the lines
// where its ends now stand.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "MessageBoxRecorder.h"
#include "PlainNumbers.h"
#include "QtLocaleScope.h"

#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

using F = TCalcForm;

const QString Rule = QStringLiteral("=|==========");

class EmbeddedDeleteWindow : private TRegistryInForce, public WindowFixture {
protected:
    ~EmbeddedDeleteWindow() override { Window.reset(); }
    void SetUp() override { OpenUnder("en_US"); }

    // A new window under the separators Qt gives the locale, typing on its
    // main tape or a new auxiliary tape, with Configure Tape > Show Line
    // Numbers and Show Links.
    void OpenUnder(const char *locale, bool auxiliary = false)
    {
        Window.reset();
        m_qtLocale.reset();
        m_qtLocale.emplace(locale);
        OpenForTyping();
        if (auxiliary) {
            Click(Form().mniOptionsEnableNewAuxiliaryTape);
            ASSERT_NE(&Tape(), &Document().MainTape());
            Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        }
        for (QAction *item : {Form().mniConfigTapeLineNumbers, Form().mniConfigTapeLinks})
            if (!item->isChecked())
                Click(item);
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
    }
    // The menu item as the user picks it from the opened Edit menu.
    void Choose(QAction *F::*item)
    {
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE((Form().*item)->isEnabled());
        Click(Form().*item);
    }
    void ClickLine(int line)
    {
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line) << qvMsgSto::LastBeepMessage().toStdString();
    }
    void CtrlD() { Press(Qt::Key_D, Qt::ControlModifier); }

    // The tape's lines (`count` lines from the index `from`) with their
    // numbers written as under en_US, joined by " / ".
    std::string PlainLines(int from = 0, int count = -1) const
    {
        QStringList lines = Lines().mid(from, count);
        for (QString &line : lines)
            line = PlainNumbers(line);
        return Shown(lines);
    }
    static std::string Shown(const QStringList &lines) { return lines.join(QStringLiteral(" / ")).toStdString(); }
    static std::string Message() { return qvMsgSto::LastBeepMessage().toStdString(); }
    QString ColumnText(TTapeColumn kind, int line) const
    {
        int column = -1;
        if (!Tape().Layout().GetColumnOfKind(kind, column))
            return QStringLiteral("(no column)");
        return Grid().Cells(column, Tape().Rows().RowOfLineNumber(line));
    }
    // The Line column reads 1, 2, 3, ..., the Line box the focus line and
    // the line count, and each link text names a line whose text names it
    // back; `links` is the number of link texts expected.
    void ExpectLineAndLinkColumnsAgree(int links) const
    {
        const int count = Tape().Rows().LineCount();
        QStringList numbers;
        QStringList expected;
        for (int line = 1; line <= count; ++line) {
            numbers << ColumnText(TTapeColumn::LineNumbers, line);
            expected << QString::number(line);
        }
        EXPECT_EQ(Shown(numbers), Shown(expected)) << "the Line column";
        EXPECT_EQ(Form().mmoTapeLineNum->text(), QString::number(Tape().CurrentLineNumber())) << "the Line box";
        EXPECT_EQ(Form().lblTapeLineCount->text(), QString::number(count)) << "the line count";

        static const QRegularExpression named(QStringLiteral("^(Used at|From) line  (\\d+)$"));
        int found = 0;
        for (int line = 1; line <= count; ++line) {
            const QString text = ColumnText(TTapeColumn::Links, line);
            if (text.isEmpty())
                continue;
            ++found;
            const QRegularExpressionMatch m = named.match(text);
            ASSERT_TRUE(m.hasMatch()) << "line " << line << ": " << text.toStdString();
            const bool source = m.captured(1) == u"Used at";
            const int other = m.captured(2).toInt();
            const QString back = (source ? QStringLiteral("From line  ") : QStringLiteral("Used at line  "))
                                 + QString::number(line);
            EXPECT_EQ(ColumnText(TTapeColumn::Links, other).toStdString(), back.toStdString())
                << "line " << line << " reads " << text.toStdString();
        }
        EXPECT_EQ(found, links) << "link texts";
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;

protected:
    TMessageBoxRecorder Boxes;
};

// --- Deleting and cutting a whole embedded series --------------------------------------------

// Steps: en_US; "5" Enter (+5.00, 5.00 T); "+", "+" (an embedded series
// begins with "+5.00" linked to the total); Shift+Home, "4", Enter (the
// embedded series of 4.00 closes, its external total +4.00 on the last
// line); then what follows the external total line; the embedded series
// deleted or cut from one of its lines. The embedded series goes with its
// external total line (and one total pair when a total pair stands on
// either side of it), and the series totals what remains, also once saved
// and opened again. The same with an entry or a total after a line group
// before the "(" line, and with an entry or nothing after the external
// total line.
class EmbeddedSeriesRemoval : public EmbeddedDeleteWindow {
protected:
    // The embedded series typed as "+", "+" after a total, its linked first
    // entry selected to be typed over.
    void StartTyped()
    {
        Type(QStringLiteral("++"));
        Press(Qt::Key_Home, Qt::ShiftModifier);
    }
};

TEST_F(EmbeddedSeriesRemoval, TheEmbeddedSeriesGoesWithItsExternalTotalLineWhateverStandsAroundIt)
{
    const QStringList group = {" |+5.50", "<|", " |5.50", " |FeetAsFeetInches", Rule, " |5 ft  6.000 in", ">|", Rule};
    // What stands before the embedded series: the keys up to its typing
    // line, and the line of its "(".
    const struct {
        const char *Name;
        std::function<void()> Keys;
        int Open;
    } befores[] = {
        {"an entry", [this] { Type(QStringLiteral("5+")); Choose(&F::mniEmbeddedInsertNew); }, 2},
        {"a subtotal pair", [this] { Enter(QStringLiteral("5")); StartTyped(); }, 4},
        {"a total after a line group",
         [this] {
             Enter(QStringLiteral("5.5 FeetAsFeetInches"));
             Press(Qt::Key_Return);
             StartTyped();
         },
         10},
    };
    // What follows the external total line: the keys typed after the
    // embedded series closed.
    const struct {
        const char *Name;
        std::function<void()> Keys;
    } afters[] = {
        {"an entry", [this] { Type(QStringLiteral("+1=")); }},
        {"a total pair", [this] { Press(Qt::Key_Return); }},
        {"the last line", [] {}},
    };
    // The lines that stay, by before and after.
    const QStringList remaining[3][3] = {
        {{" |+5.00", " |+1.00", Rule, "T|6.00", " |"}, {" |+5.00", Rule, "T|5.00", " |"}, {" |+5.00", " |"}},
        {{" |+5.00", Rule, "S|5.00", " |+1.00", Rule, "T|6.00", " |"},
         {" |+5.00", Rule, "T|5.00", " |"},
         {" |+5.00", Rule, "T|5.00", " |"}},
        {group + QStringList{"S|5.50", " |+1.00", Rule, "T|6.50", " |"}, group + QStringList{"T|5.50", " |"},
         group + QStringList{"T|5.50", " |"}},
    };
    const struct {
        const char *Name;
        int Line; // counted from the "(" line
        std::function<void()> Remove;
        bool Cut;
    } commands[] = {
        {"Ctrl+D on the ( line", 0, [this] { CtrlD(); }, false},
        {"Ctrl+D on the ) line", 4, [this] { CtrlD(); }, false},
        {"Edit > Embedded Series > Delete", 1, [this] { Choose(&F::mniEmbeddedDelete); }, false},
        {"Edit > Embedded Series > Cut", 2, [this] { Choose(&F::mniEmbeddedCut); }, true},
    };
    // Under de_DE with the subtotal pair before the series.
    const struct {
        const char *Locale;
        int Before;
    } locales[] = {{"en_US", 0}, {"en_US", 1}, {"en_US", 2}, {"de_DE", 1}};
    int saved = 0;
    for (const auto &[locale, b] : locales) {
        for (int a = 0; a < 3; ++a) {
            for (const auto &command : commands) {
                SCOPED_TRACE(std::string(locale) + ", before: " + befores[b].Name + ", after: " + afters[a].Name
                             + ", " + command.Name);
                OpenUnder(locale);
                befores[b].Keys();
                Enter(QStringLiteral("4"));
                afters[a].Keys();
                const int open = befores[b].Open;
                ASSERT_EQ(PlainLines(open - 1, 6), Shown({"(|", " |+4.00", Rule, "T|4.00", ")|", " |+4.00"}));
                QGuiApplication::clipboard()->clear();

                ClickLine(open + command.Line);
                command.Remove();
                EXPECT_EQ(Message(), "");
                EXPECT_EQ(PlainLines(), Shown(remaining[b][a]));
                ExpectLineAndLinkColumnsAgree(0);
                EXPECT_EQ(Tape().Clipboard().ClipboardHoldsEmbeddedSeries(), command.Cut);

                SaveCloseAndReopen(QStringLiteral("removed%1.tlv").arg(saved++));
                if (HasFatalFailure())
                    return;
                EXPECT_EQ(PlainLines(), Shown(remaining[b][a])) << "reopened";
            }
        }
    }
}

// --- Changes inside an embedded series -------------------------------------------------------

// Steps: en_US; "5+", Edit > Embedded Series > Insert New, "3+4*2+1=",
// "+1=" (the embedded total on line 12 "Used at line  14", the external
// total on line 14 "From line  12"); a command on a line of the embedded
// series. The Line column numbers the lines 1, 2, 3, ... and the link texts
// name the lines where their ends now stand, also under sv_SE and on an
// auxiliary tape.
TEST_F(EmbeddedDeleteWindow, AfterAChangeInsideAnEmbeddedSeriesTheLineAndLinksColumnsNameTheLinesAsTheyStand)
{
    const struct {
        const char *Name;
        int Line;
        std::function<void()> Change;
        int Links; // link texts afterwards
    } changes[] = {
        {"Ctrl+D on an entry", 4, [this] { CtrlD(); }, 2},
        {"Edit > Delete > Line on the first entry", 3, [this] { Choose(&F::mniEditDeleteLine); }, 2},
        {"Ctrl+D on the entry between the last two totals", 10, [this] { CtrlD(); }, 2},
        {"Ctrl+D on the rule line of the final total", 11, [this] { CtrlD(); }, 0},
        {"Edit > Cut > Line on an entry", 4, [this] { Choose(&F::mniEditCutLine); }, 2},
        {"Edit > Insert > Line and 2 typed", 4,
         [this] {
             Choose(&F::mniEditInsertLine);
             Enter(QStringLiteral("2"));
         },
         2},
        {"Edit > Paste > Line on an inserted line", 4,
         [this] {
             Choose(&F::mniEditCopyLine);
             Choose(&F::mniEditInsertLine);
             Choose(&F::mniEditPasteLine);
         },
         2},
        {"Edit > Embedded Series > Empty", 4, [this] { Choose(&F::mniEmbeddedEmpty); }, 0},
    };
    const struct {
        const char *Locale;
        bool Auxiliary;
    } tapes[] = {{"en_US", false}, {"sv_SE", false}, {"en_US", true}};
    for (const auto &tape : tapes) {
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(tape.Locale) + (tape.Auxiliary ? ", an auxiliary tape, " : ", ") + change.Name);
            OpenUnder(tape.Locale, tape.Auxiliary);
            Type(QStringLiteral("5+"));
            Choose(&F::mniEmbeddedInsertNew);
            Type(QStringLiteral("3+4*2+1="));
            Type(QStringLiteral("+1="));
            ASSERT_EQ(PlainLines(), Shown({" |+5.00", "(|", " |+3.00", " |+4.00", Rule, "S|7.00", " |X2.00", Rule,
                                           "S|14.00", " |+1.00", Rule, "T|15.00", ")|", " |+15.00", " |+1.00", Rule,
                                           "T|21.00", " |"}));
            ASSERT_EQ(ColumnText(TTapeColumn::Links, 12), QStringLiteral("Used at line  14"));
            ExpectLineAndLinkColumnsAgree(2);

            ClickLine(change.Line);
            change.Change();
            EXPECT_EQ(Message(), "");
            ExpectLineAndLinkColumnsAgree(change.Links);
        }
    }
}

// "5+", Edit > Embedded Series > Insert New, "3+4*2+1=", "+1="; Ctrl+D on
// the "+1.00" between the embedded series' last subtotal and its final
// total: the final total pair goes with it, the subtotal before becomes the
// final total linked to the external total line, and nothing beeps.
TEST_F(EmbeddedDeleteWindow, DeletingTheEntryBeforeTheFinalTotalLinksTheTotalBeforeItWithoutARefusal)
{
    Type(QStringLiteral("5+"));
    Choose(&F::mniEmbeddedInsertNew);
    Type(QStringLiteral("3+4*2+1="));
    Type(QStringLiteral("+1="));
    ClickLine(10);
    ASSERT_EQ(Lines().value(9), QStringLiteral(" |+1.00"));
    const int beeps = Boxes.Beeps;

    CtrlD();
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Boxes.Beeps, beeps);
    EXPECT_EQ(Shown(Lines()), Shown({" |+5.00", "(|", " |+3.00", " |+4.00", Rule, "S|7.00", " |X2.00", Rule, "T|14.00",
                                     ")|", " |+14.00", " |+1.00", Rule, "T|20.00", " |"}));
    EXPECT_EQ(Tape().CurrentLineNumber(), 9);
    EXPECT_EQ(ColumnText(TTapeColumn::Links, 9).toStdString(), "Used at line  11");
    EXPECT_EQ(ColumnText(TTapeColumn::Links, 11).toStdString(), "From line  9");
}

} // namespace
