// Typed scenarios of group and grand totals, shared by the tape tests (a
// fake total manager) and the document tests (the document's own): keys
// typed into a tape's grid as the view sends them, with the messages the
// tape posts run as the main window runs them.
#pragma once

#include "SimKeys.h"
#include "qvCalObj.h"
#include "tExtGrid_keys.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

using TTotalLines = std::vector<std::string>;

inline const std::string TotalRule = "=|==========";

// The tape's lines as "code|entry".
inline TTotalLines TotalScenarioLines(const TCalculator &tape)
{
    TTotalLines lines;
    for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
        lines.push_back((tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row)).toStdString());
    return lines;
}

class TTotalScenario {
public:
    // runPosted: delivers the messages the tape posted since the last call
    // (a zero total runs the tape's Zero Total command).
    TTotalScenario(TCalculator &tape, std::function<void()> runPosted)
        : Tape(tape), m_runPosted(std::move(runPosted))
    {
    }

    // Keys typed into the focus cell; "\r" is Enter, "^" and "v" the arrows.
    // Queued keys and posted messages run after each key.
    void Keys(const QString &keys)
    {
        TZor_ExtStringGrid &grid = Tape.Grid();
        for (const QChar c : keys) {
            grid.ShowEditor();
            if (c == u'\r') {
                grid.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
            } else if (c == u'^') {
                grid.HandleKey(VK_UP, 0, QString());
            } else if (c == u'v') {
                grid.HandleKey(VK_DOWN, 0, QString());
            } else {
                int vk = 0;
                TShiftState shift = 0;
                if (SimKeys::KeyForChar(c, vk, shift)) {
                    grid.HandleKey(vk, shift, QString(c));
                } else {
                    QChar key = c;
                    grid.KeyPress(key);
                }
            }
            Settle();
        }
    }
    // Replaces the entry of a line as a user selecting it all would, and
    // completes it with Enter.
    void Retype(int row, const QString &text)
    {
        TZor_ExtStringGrid &grid = Tape.Grid();
        grid.SetCurrent(Tape.Layout().EntriesColumn(), row);
        Settle();
        grid.ShowEditor();
        if (TExtInplaceEdit *editor = grid.InplaceEditor())
            editor->SelectAll();
        Keys(text + u'\r');
    }
    void Settle()
    {
        for (int round = 0; round < 100; ++round) {
            SimKeys::TKeyMessage message;
            bool any = false;
            while (SimKeys::TakeNextMessage(message)) {
                any = true;
                if (!message.Up)
                    Tape.Grid().HandleKey(message.VirtualKey, message.Shift, message.Text);
            }
            const int before = Posted;
            m_runPosted();
            if (!any && Posted == before)
                return;
        }
    }

    // Two series, 12 + 7 and 3 + 4, each closed by its total and a zero
    // total, then Enter on the blank line below: a group total over both.
    void TwoSeriesAndGroupTotal()
    {
        Keys(QStringLiteral("12+7\r\r3+4\r\r\r"));
    }
    // Two groups (12 + 7, 3 + 4 and 5, 1.5 + 0.25) and Enter below the
    // second: a grand total over both.
    void TwoGroupsAndGrandTotal()
    {
        TwoSeriesAndGroupTotal();
        Keys(QStringLiteral("5\r\r1.5+0.25\r\r\r\r"));
    }

    TCalculator &Tape;
    int Posted = 0; // raised by runPosted for each message it ran

private:
    std::function<void()> m_runPosted;
};
