// A tape typed through the grid's key events, read back as "code|entry"
// lines, with the checks that a full recalculation leaves it as it was and
// that a refusal leaves it unchanged; the clipboard tests' tape on top of it
// (an in-memory clipboard, the deletions the cuts end with counted).
#pragma once

#include "TapeDriver.h"

#include "qvCalObj_cliprecord.h"
#include "qvCalObj_series.h"

#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

using TLines = std::vector<std::string>;
inline const std::string RuleLine = "=|==========";

// A change typed on a line and not completed: the line's entry retyped, or
// a line inserted there and typed on.
struct TLineChange {
    int Line;
    bool InsertLine;
    const char *Typed;
};

// The lines with a new series' lines before them.
inline TLines AfterNewSeries(const TLines &added, TLines lines)
{
    lines.insert(lines.begin(), added.begin(), added.end());
    return lines;
}

class TKeyedTapeTest : public TTapeDriverTest {
protected:
    TKeyedTapeTest()
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
    }
    ~TKeyedTapeTest() override
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // A new tape with the focus on its only line.
    void Start()
    {
        Tape.Build({{" "}});
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
    }
    // Types keys; "\r" is Enter, "\b" Backspace, "\t" Tab, "\x1b" Esc, "^"
    // and "v" the arrows Up and Down. Runs what the tape posted.
    void Keys(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == u'\r')
                Driver.Enter();
            else if (c == u'\b')
                Driver.Key(VK_BACK, 0, QStringLiteral("\b"));
            else if (c == u'\t')
                Driver.Key(VK_TAB, 0, QStringLiteral("\t"));
            else if (c == QChar(27))
                Driver.Key(VK_ESCAPE, 0, QStringLiteral("\x1b"));
            else if (c == u'^')
                Driver.Key(VK_UP);
            else if (c == u'v')
                Driver.Key(VK_DOWN);
            else
                Driver.Type(QString(c));
            Driver.RunPending();
        }
    }
    // The focus put on a row's entry and its series selected, whatever the
    // line it leaves (hand-built tapes replace the lines under the focus).
    void FocusOn(int row)
    {
        Driver.FocusEntry(row);
        Tape->SelectCurrentSeries(row);
        Tape->Typing().RefreshColumnsForRow(row);
    }

    // The focus cell holds a text as if recalled into it, the caret after it.
    void Put(const QString &text)
    {
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), Focus(), text);
        ToEnd();
    }
    void ToEnd()
    {
        Driver.Editor()->SetSelStart(static_cast<int>(Driver.EditorText().size()));
        Driver.Editor()->SetSelLength(0);
    }
    // The focus put on the line as a click puts it, then the change typed.
    void TypeChange(const TLineChange &change)
    {
        Driver.Focus(Tape->Layout().EntriesColumn(), change.Line, 0, true);
        if (change.InsertLine) {
            ASSERT_TRUE(Tape->InsertLine());
            Keys(QString::fromLatin1(change.Typed));
        } else {
            Retype(QString::fromLatin1(change.Typed));
        }
    }
    // Replaces the focus line's text as a user selecting it all would.
    void Retype(const QString &text)
    {
        Driver.Editor()->SetSelStart(0);
        Driver.Editor()->SetSelLength(static_cast<int>(Driver.EditorText().size()));
        Keys(text);
    }

    TLines Lines()
    {
        TLines lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    int Focus() const { return Tape.Grid.Row(); }
    std::string Message() const { return Driver.LastMessage().toStdString(); }
    std::vector<int> PostedMessages()
    {
        std::vector<int> messages;
        for (const TTapeDriver::TPosted &posted : Driver.DrainPosted())
            messages.push_back(posted.Message);
        return messages;
    }

    // A full recalculation leaves the lines and the running total as they
    // are.
    void ExpectRecalculationAgrees()
    {
        const TLines before = Lines();
        const long double total = Tape->Typing().GetRunningTotalValue();
        Tape->Recalc().RecalculateAllSeries();
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), total);
    }
    // A refusal: its message, one beep, the tape unchanged.
    void ExpectRefused(const std::string &message, const TLines &before)
    {
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
    }
};

// A calculator that counts the edit commands the cuts end with.
class TCutCountingCalculator : public TTestCalculator {
public:
    using TTestCalculator::TTestCalculator;
    void DeleteLine() override { Deleted.push_back("line"); }
    void DeleteSeries() override { Deleted.push_back("series"); }
    void DeleteEmbeddedSeries() override { Deleted.push_back("embedded"); }
    void ClearTape() override { Deleted.push_back("tape"); }
    std::vector<std::string> Deleted;
};

// The lines that end every clipboard record written under the standard
// separators and the blank fraction leader.
inline QStringList RecordSeparatorLines()
{
    return {QStringLiteral("DecimalSeparator=."), QStringLiteral("ThousandSeparator=,"),
            QStringLiteral("ListSeparator=,"), QStringLiteral("FractionLeader= ")};
}

class ClipboardTapeTest : public TKeyedTapeTest {
protected:
    ClipboardTapeTest()
    {
        Tape.Calc = std::make_unique<TCutCountingCalculator>(Tape.Grid, &Tape.Mediator);
        Tape->SetTapeLetter(QLatin1Char('t'));
    }

    TCutCountingCalculator &Counting() { return static_cast<TCutCountingCalculator &>(*Tape.Calc); }

    // The focus moved to a row as a click would.
    void FocusRow(int row)
    {
        Tape->SelectCurrentSeries(row);
        Driver.FocusEntry(row, 0);
    }

    // The clipboard's lines; the line ends must be CR LF.
    QStringList Clip() const
    {
        const QString text = Driver.Clipboard.Text().value_or(QString());
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
        return qvCalObj::ClipboardLines();
    }
    static QStringList SeparatorLines() { return RecordSeparatorLines(); }
    void ShowAnnotations() { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true)); }
    void ShowAnnotationsOff() { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, false)); }

    // A recalculation of the series from the first line leaves the lines
    // as they are.
    void ExpectSeriesRecalculationAgrees()
    {
        const TLines before = Lines();
        Standard().Recalculate(1);
        EXPECT_EQ(Lines(), before);
    }

    // A series whose second entry is an embedded series (2 + 3) linked to
    // its external total line, closed by a zero total.
    static std::vector<TTapeLine> EmbeddedLines()
    {
        const QString rule = QStringLiteral("==========");
        return {
            {" ", "+5.00"},                                  // 1
            {"(", "+", "STYP=e"},                            // 2
            {" ", "+2.00", "STYP=e"},                        // 3
            {" ", "+3.00", "STYP=e"},                        // 4
            {"=", rule, "STYP=e"},                           // 5
            {"T", "5.00", "STYP=e,LID=AS+1111111111111111"}, // 6
            {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},            // 7
            {" ", "+5.00", "LID=AD+1111111111111111"},       // 8
            {"=", rule},                                     // 9
            {"T", "10.00"},                                  // 10
            {"Z", "0.00", "SDP=2"},                          // 11
        };
    }

    const QString Session = QStringLiteral("1111222233334444");
    const QString OtherSession = QStringLiteral("9999888877776666");
};

// A clipboard that keeps nothing (another program holds it open).
class TRefusingClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return m_text; }
    void SetText(const QString &) override {}
    std::optional<QString> m_text;
};
