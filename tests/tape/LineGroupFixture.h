// The series tape with a descriptor for every line group the manager
// knows (the registry's own descriptors live above the tape), and the line
// groups recomputed when the tape asks, as a document has them recomputed.
#pragma once

#include "TapeDriver.h"

#include "LineGroupManager.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

class TLineGroupTapeTest : public TTapeDriverTest {
protected:
    TLineGroupTapeTest()
    {
        LineGroupManager().ForEach([this](const TLineGroupBase &group) {
            // The statistics and test groups are no one function's.
            if (!dynamic_cast<const TOneFunctionLineGroupBase *>(&group))
                return;
            std::unique_ptr<TFunctionBase> function;
            if (dynamic_cast<const TOneFunctOneIntArgLineGroupBase *>(&group))
                function = std::make_unique<TOneArgLineGroupFunctionBase>(group.FunctionName());
            else
                function = std::make_unique<TLineGroupFunctionBase>(group.FunctionName());
            function->LineGroupId = group.LineGroupId();
            function->LineCount = group.ResultRowCount();
            TFunctionBase *raw = function.get();
            Master.AddFunction(group.FunctionName(), std::move(function));
            Typed.AddFunction(group.FunctionName(), raw);
        });
        Tape->Hooks().OnLineGroupsPending = [](TCalculator &tape) { LineGroupManager().RecalcMarkedLineGroups(tape); };
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
        tMultMsg::MultMsgList().Clear();
    }
    ~TLineGroupTapeTest() override { tMultMsg::MultMsgList().Clear(); }

    // The tape, the focus on a row's entry (the last line by default) as
    // the tape selects it.
    void TypingAt(const std::vector<TTapeLine> &lines, int row = -1)
    {
        Tape.Build(lines);
        Tape->SelectCurrentSeries(1);
        Series().Recalculate(1);
        Focus(row < 0 ? Tape->Rows().LastRow() : row);
    }
    void Focus(int row)
    {
        Tape->SelectCurrentSeries(row);
        Driver.FocusEntry(row, 0);
        if (Driver.Editor())
            Driver.Editor()->SetSelLength(Driver.EditorText().size());
    }
    // The focus moved as the user moves it: the tape's select-cell rules
    // run.
    void MoveTo(int row)
    {
        Driver.Focus(Tape->Layout().EntriesColumn(), row, -1, true);
        Driver.RunPending();
    }

    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // "code|entry" of every line.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    // STYP of every line.
    std::vector<std::string> Types()
    {
        std::vector<std::string> types;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            types.push_back(Tape->Rows().StypAt(r).toStdString());
        return types;
    }

    // Every line group marked and every series recalculated: the tape must
    // stay as it is.
    void ExpectRecalculationAgrees()
    {
        const std::vector<std::string> before = Lines();
        const long double total = Tape->Typing().GetRunningTotalValue();
        Tape->Hooks().MarkAllLineGroupsForRecalc();
        Tape->Recalc().RecalculateAllSeries();
        LineGroupManager().RecalcMarkedLineGroups(*Tape);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), total);
        EXPECT_TRUE(tMultMsg::MultMsgList().Messages().isEmpty());
    }
};
