// The function tape with its line groups recomputed as a document has them
// recomputed, the main window's posted work run, and the check that a full
// recalculation keeps the tape as it is.
#pragma once

#include "FunctionTapeFixture.h"

#include "LineGroupManager.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

class TLineGroupFunctionTapeTest : public TFunctionTapeTest {
protected:
    TLineGroupFunctionTapeTest() { tMultMsg::MultMsgList().Clear(); }
    ~TLineGroupFunctionTapeTest() override { tMultMsg::MultMsgList().Clear(); }

    // A new tape with `decimals` decimals whose line groups follow their
    // sources.
    void NewGroupTape(int decimals = 2)
    {
        NewTape(decimals);
        (*Tape)->SetTapeLetter(u't');
        (*Tape)->Hooks().OnLineGroupsPending = [](TCalculator &tape) { LineGroupManager().RecalcMarkedLineGroups(tape); };
        Driver->OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver->RunAsMainWindow(posted); };
    }
    // Each entry typed and completed with Enter, the posted work run.
    void Enter(const std::vector<QString> &entries)
    {
        TypeEntries(entries);
        Driver->RunPending();
    }
    // The focus on a row's entry, its text selected, as the user moves
    // there.
    void MoveTo(int row)
    {
        Driver->Focus((*Tape)->Layout().EntriesColumn(), row, -1, true);
        Driver->RunPending();
        if (Driver->Editor()) {
            Driver->Editor()->SetSelStart(0);
            Driver->Editor()->SetSelLength(Driver->EditorText().size());
        }
    }
    // The last beep message and the messages gathered for the Notify
    // window, as texts that print when a check fails.
    std::string LastMessage() const { return Driver->LastMessage().toStdString(); }
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const QString &message : tMultMsg::MultMsgList().Messages())
            texts.push_back(message.toStdString());
        return texts;
    }

    // Every line group marked and every series recalculated: the lines and
    // the running total stay, and nothing is reported.
    void ExpectRecalculationAgrees()
    {
        TCalculator &tape = **Tape;
        const std::vector<std::string> before = Lines();
        const long double total = tape.Typing().GetRunningTotalValue();
        tape.Hooks().MarkAllLineGroupsForRecalc();
        tape.Recalc().RecalculateAllSeries();
        LineGroupManager().RecalcMarkedLineGroups(tape);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(tape.Typing().GetRunningTotalValue(), total);
        EXPECT_EQ(Messages(), std::vector<std::string>());
    }
};
