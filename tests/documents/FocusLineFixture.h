// A document with a memory, a side and an auxiliary tape and the program's
// functions, and the moves a user makes to a line of one of its tapes.
#pragma once

#include "DocumentFixture.h"

#include "qvEntFun.h"

class TFocusLineTest : public TEveryTapeTest {
protected:
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};

public:
    using TDocumentTest::Keys;
    using TEveryTapeTest::Aux;
    using TEveryTapeTest::Doc;
    using TEveryTapeTest::Main;
    using TEveryTapeTest::Side;

    // The tape's page shown and the focus moved to the line's entry, as the
    // user moves it.
    void Focus(TCalculator &tape, int line)
    {
        Doc->PageSet().ShowTapeByName(tape.TapeName());
        tape.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        tape.Focus().MoveToLineNumber(line);
        EXPECT_EQ(tape.CurrentLineNumber(), line) << tape.TapeName().toStdString() << ": " << Message();
    }
    // The line's entry, or with keepSign the number after its sign,
    // selected and typed over.
    void TypeOver(TCalculator &tape, int line, const QString &text, bool enter = true, bool keepSign = false)
    {
        Focus(tape, line);
        tape.Grid().ShowEditor();
        TExtInplaceEdit *editor = tape.Grid().InplaceEditor();
        ASSERT_NE(editor, nullptr);
        const int from = keepSign ? 1 : 0;
        editor->SetSelStart(from);
        editor->SetSelLength(static_cast<int>(editor->Text().size()) - from);
        Keys.Type(tape, text, enter);
    }
    void Command(TCalculator &tape, const char *word)
    {
        Doc->PageSet().ShowTapeByName(tape.TapeName());
        EXPECT_TRUE(Doc->Commands().RunTapeCommand(QString::fromLatin1(word))) << word;
    }
};
