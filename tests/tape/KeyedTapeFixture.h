// A tape typed through the grid's key events, read back as "code|entry"
// lines, with the check that a full recalculation leaves it as it was.
#pragma once

#include "TapeDriver.h"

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
    // Types keys; "\r" is Enter, "^" and "v" the arrows Up and Down. Runs
    // what the tape posted.
    void Keys(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == u'\r')
                Driver.Enter();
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

    TLines Lines()
    {
        TLines lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    int Focus() const { return Tape.Grid.Row(); }
    std::string Message() const { return Driver.LastMessage().toStdString(); }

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
};
