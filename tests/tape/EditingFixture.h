// The fixture of the tests that edit a tape through the grid's key events:
// a new tape, keys typed as characters and named keys, the lines as
// "code|entry" texts and the check that a recalculation agrees.
#pragma once

#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

using Lines_t = std::vector<std::string>;
const std::string Rule = "=|==========";

class EditingTest : public TTapeDriverTest {
protected:
    EditingTest()
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
    }
    ~EditingTest() override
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

    Lines_t Lines()
    {
        Lines_t lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    int Focus() const { return Tape.Grid.Row(); }
    std::string Message() const { return Driver.LastMessage().toStdString(); }

    // A full recalculation leaves the lines and the running total as the
    // edit left them.
    void ExpectRecalculationAgrees()
    {
        const Lines_t before = Lines();
        const long double total = Tape->GetRunningTotalValue();
        Series().Recalculate(1);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->GetRunningTotalValue(), total);
    }
};
