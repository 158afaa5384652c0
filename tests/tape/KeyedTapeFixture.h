// A tape typed through the grid's key events, read back as "code|entry"
// lines, with the checks that a full recalculation leaves it as it was and
// that a refusal leaves it unchanged.
#pragma once

#include "TapeDriver.h"

#include "qvCalObj_series.h"

#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

using TLines = std::vector<std::string>;
inline const std::string RuleLine = "=|==========";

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
        Tape->ResetRunningTotal();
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
        Tape->RefreshColumnsForRow(row);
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
        const long double total = Tape->GetRunningTotalValue();
        Tape->RecalculateAllSeries();
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->GetRunningTotalValue(), total);
    }
    // A refusal: its message, one beep, the tape unchanged.
    void ExpectRefused(const std::string &message, const TLines &before)
    {
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
    }
};
