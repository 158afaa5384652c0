// A driven series tape for the tests that delete and insert lines: hand-built
// tapes with the focus selected as the grid selects it, the tape as
// "code|entry" lines, and the check that a full recalculation agrees.
#pragma once

#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

using TapeLines = std::vector<std::string>;
inline const std::string RuleLine = "=|==========";

class TLineEditTest : public TTapeDriverTest {
protected:
    TLineEditTest()
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
    }
    ~TLineEditTest() override
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // The lines with the focus on the last line, then moved to a row as the
    // grid moves it (the series' focus rules run).
    void Load(std::initializer_list<TTapeLine> lines, int focus = -1)
    {
        Tape.Build(lines);
        const int last = Tape->Rows().LastRow();
        Tape->ResetRunningTotal();
        Tape->RecalculateAllSeries();
        Tape->SelectCurrentSeries(last);
        Driver.FocusEntry(last, 0);
        if (focus >= 0 && focus != last)
            MoveTo(focus);
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
    }
    void MoveTo(int row) { Driver.Focus(Tape->Layout().EntriesColumn(), row, 0, true); }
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

    TapeLines Lines()
    {
        TapeLines lines;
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

    // A full recalculation of every series leaves the lines and the tape
    // total as the edit left them.
    void ExpectRecalculationAgrees()
    {
        const TapeLines before = Lines();
        const long double total = Tape->GetRunningTotalValue();
        Tape->RecalculateAllSeries();
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->GetRunningTotalValue(), total);
    }
    // A refusal: its message, one beep, the tape unchanged.
    void ExpectRefused(const std::string &message, const TapeLines &before)
    {
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
    }
};
