// The rows of a tape in the main window (offscreen), with line numbers
// remembered from the last run: on every road that makes, replaces or
// grows a tape (start-up, typing, a link pasted, a line inserted, File >
// Close on the last document, Open, New, Reopen, Erase Tape, a new
// auxiliary or memory tape) every line's Line cell holds its number and
// every line has the tape's row height, the height its font gives.
#include "FilesWindowFixture.h"

#include "CalcForm.h"

#include <QMenu>

#include <functional>

namespace {

class TapeRowsWindow : private TRegistryInForce, public FilesWindowFixture {
protected:
    void SetUp() override
    {
        User.WriteIni("[Miscellaneous Options]\nShowingLineNumbers=1\nDefaultTapeConfig=L\n");
        Open();
        View().setFocus();
    }

    // A menu item as the user picks it: the menu opens first, so that its
    // items are enabled by its rules.
    void Pick(QMenu *menu, QAction *item)
    {
        emit menu->aboutToShow();
        RunPosted();
        Click(item);
    }
    // Moves the focus to the line's Entries cell and the keys to the tape.
    void GoToLine(int line)
    {
        Tape().Focus().FocusColumnOfKind(TTapeColumn::Entries);
        Tape().Focus().MoveToLineNumber(line);
        View().setFocus();
    }

    // Every line of every tape of the current document: numbered in its
    // Line cell, as high as the tape's rows, which are as high as the
    // tape's font makes them.
    void ExpectEveryRowNumberedAndEven() const
    {
        for (const TCalculator *tape : Document().Tapes()) {
            SCOPED_TRACE(tape->TapeName().toStdString());
            const TZor_ExtStringGrid &grid = tape->Grid();
            int line = -1;
            ASSERT_TRUE(tape->Layout().GetColumnOfKind(TTapeColumn::LineNumbers, line)) << "line numbers shown";
            EXPECT_EQ(grid.DefaultRowHeight(), grid.Metrics().TextHeight(grid.Font()) + 4) << "from the font";
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row) {
                EXPECT_EQ(grid.Cells(line, row), QString::number(tape->Rows().LineNumberOfRow(row))) << "row " << row;
                EXPECT_EQ(grid.RowHeights(row), grid.DefaultRowHeight()) << "row " << row;
            }
        }
    }
};

TEST_F(TapeRowsWindow, EveryRoadNumbersEveryLineAndGivesItTheTapesRowHeight)
{
    const QString saved = Doc(QStringLiteral("saved.tlv"));
    struct TRoad {
        const char *Name;
        std::function<void()> Take;
    };
    const TRoad roads[] = {
        {"start-up", [] {}},
        {"a document written and closed", [&] { WriteDocument(saved, QStringLiteral("5+6+7+")); }},
        {"typed", [&] { Type(QStringLiteral("5+6+7+")); }},
        {"Paste Line As Link Destination with links shown",
         [&] {
             Pick(Form().mnuConfigTape, Form().mniConfigTapeLinks);
             Press(Qt::Key_Backspace);
             GoToLine(1);
             Press(Qt::Key_L, Qt::ControlModifier);
             GoToLine(Tape().Rows().LineCount());
             Press(Qt::Key_K, Qt::ControlModifier);
             DeliverTypedKeys();
             ASSERT_TRUE(Tape().Structure().IsLinkDestination(Tape().Rows().LastRow()));
             Pick(Form().mnuConfigTape, Form().mniConfigTapeLinks);
         }},
        {"Edit > Insert > Line",
         [&] {
             GoToLine(2);
             Pick(Form().mnuEdit, Form().mniEditInsertLine);
             Type(QStringLiteral("4"));
             Press(Qt::Key_Return);
         }},
        {"Edit > Paste > Line",
         [&] {
             GoToLine(1);
             Click(Form().mniEditCopyLine);
             GoToLine(Tape().Rows().LineCount());
             Click(Form().mniEditPasteLine);
             Press(Qt::Key_Return);
             ASSERT_EQ(qvMsgSto::LastBeepMessage(), QString());
         }},
        {"File > Close on the last document",
         [&] {
             Boxes.Answers = {TMsgResult::No};
             Pick(Form().mnuFile, Form().mniFileClose);
             ASSERT_EQ(Files().GetDocumentTabCount(), 1);
             ASSERT_TRUE(Tape().Rows().IsTapeEmpty());
         }},
        {"typed after closing", [&] { Type(QStringLiteral("5+")); }},
        {"File > Open into the empty document",
         [&] {
             Boxes.Answers = {TMsgResult::No};
             Pick(Form().mnuFile, Form().mniFileClose);
             ScriptDialogs({saved});
             Pick(Form().mnuFile, Form().mniFileOpenTape);
             ASSERT_EQ(CurrentName(), saved);
             ASSERT_EQ(Files().GetDocumentTabCount(), 1);
         }},
        {"typed on the opened tape", [&] { Type(QStringLiteral("8+9+")); }},
        {"File > New", [&] { Pick(Form().mnuFile, Form().mniFileNewTape); }},
        {"typed on the new document", [&] { Type(QStringLiteral("1+2+")); }},
        {"File > Reopen",
         [&] {
             Boxes.Answers = {TMsgResult::No};
             Pick(Form().mnuFile, Form().mniFileClose);
             emit Form().mnuFile->aboutToShow();
             const QList<QAction *> items = Form().mniFileReopen->menu()->actions();
             ASSERT_FALSE(items.isEmpty());
             Click(items.first());
             ASSERT_EQ(CurrentName(), saved);
         }},
        {"typed on the reopened tape", [&] { Type(QStringLiteral("3+")); }},
        {"Edit > Erase Tape",
         [&] {
             Boxes.Answers = {TMsgResult::Ok};
             Pick(Form().mnuEdit, Form().mniEditEraseTape);
             ASSERT_TRUE(Tape().Rows().IsTapeEmpty());
             Type(QStringLiteral("6+"));
         }},
        {"a new auxiliary tape",
         [&] {
             Pick(Form().mnuOptions, Form().mniOptionsEnableNewAuxiliaryTape);
             ASSERT_NE(Tape().TapeLetter(), u't');
             View().setFocus();
             Type(QStringLiteral("1+2+"));
         }},
        {"the memory tape", [&] { Pick(Form().mnuOptions, Form().mniOptionsEnableMemory); }},
    };
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        road.Take();
        RunPosted();
        ExpectEveryRowNumberedAndEven();
    }
}

} // namespace
