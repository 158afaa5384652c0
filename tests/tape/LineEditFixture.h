// A driven series tape for the tests that delete and insert lines: hand-built
// tapes with the focus selected as the grid selects it, the tape as
// "code|entry" lines, and the check that a full recalculation agrees.
#pragma once

#include "KeyedTapeFixture.h"

using TapeLines = TLines;

class TLineEditTest : public TKeyedTapeTest {
protected:
    // The lines with the focus on the last line, then moved to a row as the
    // grid moves it (the series' focus rules run).
    void Load(std::initializer_list<TTapeLine> lines, int focus = -1)
    {
        Tape.Build(lines);
        const int last = Tape->Rows().LastRow();
        Tape->Typing().ResetRunningTotal();
        Tape->Recalc().RecalculateAllSeries();
        Tape->SelectCurrentSeries(last);
        Driver.FocusEntry(last, 0);
        if (focus >= 0 && focus != last)
            MoveTo(focus);
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
    }
    void MoveTo(int row) { Driver.Focus(Tape->Layout().EntriesColumn(), row, 0, true); }
};
