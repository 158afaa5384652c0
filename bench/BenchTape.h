// What the tape benchmarks share: the engine set up as the program sets it
// up, and a user's moves on a tape grid (the focus on the last line, the
// first entry typed over and completed with Enter).
#pragma once

#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

namespace BenchTape {

inline void SetUpEngine(TZor_ExtStringGrid &grid)
{
    qvCalObj::SetProcessMessagesHandler([] {});
    qvCalObj::SetBeepHandler(nullptr);
    qvGloCon::SetEntryCharacters();
    qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
    grid.SetOptions(grid.Options() | goEditing | goAlwaysShowEditor);
}

inline void TearDownEngine()
{
    qvCalObj::SetProcessMessagesHandler(nullptr);
    tMultMsg::MultMsgList().Clear();
}

inline void FocusLastLine(TZor_ExtStringGrid &grid, TCalculator &calc)
{
    TZor_DetachSelectCell detach(grid);
    grid.SetCurrent(calc.Layout().EntriesColumn(), calc.Rows().LastRow());
    calc.SelectCurrentSeries(calc.Rows().LastRow());
    grid.ShowEditor();
}

// A click on line 1, the text typed over the selected entry, Enter.
inline void ChangeFirstEntry(TZor_ExtStringGrid &grid, TCalculator &calc, const QString &text)
{
    grid.SetCurrent(calc.Layout().EntriesColumn(), 1);
    grid.ShowEditor();
    if (TExtInplaceEdit *editor = grid.InplaceEditor())
        editor->SelectAll();
    for (const QChar c : text) {
        int vk = 0;
        TShiftState shift = 0;
        if (SimKeys::KeyForChar(c, vk, shift))
            grid.HandleKey(vk, shift, QString(c));
    }
    grid.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
}

} // namespace BenchTape
