// The optional tape columns switched from Configure Tape in the main window
// (offscreen): after each switch the next keys go where they went before
// (the Entries cell, or the Annotations or Table Columns cell), on the main
// tape, an auxiliary tape and after a restart; a column shown is filled on
// every line at once, in every tape of the document; a key never changes a
// cell the tape computes; the keys that go to a far cell move the focus
// there whichever columns are shown.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "MessageBoxRecorder.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"

#include <QMenu>

#include <algorithm>
#include <optional>

namespace {

using F = TCalcForm;

struct TColumnItem {
    const char *Name;
    QAction *F::*Item;
    TTapeColumn Kind;
};

const TColumnItem ColumnItems[] = {
    {"line numbers", &F::mniConfigTapeLineNumbers, TTapeColumn::LineNumbers},
    {"links", &F::mniConfigTapeLinks, TTapeColumn::Links},
    {"running total", &F::mniConfigTapeRunningTotal, TTapeColumn::RunningTotal},
    {"table columns", &F::mniConfigTapeShowTableColumns, TTapeColumn::TableColumns},
    {"annotations", &F::mniConfigTapeAnnotations, TTapeColumn::Annotations},
};

class TapeColumnsWindow : private TRegistryInForce, public WindowFixture {
protected:
    static std::optional<TTapeColumn> FocusKind(const TCalculator &tape)
    {
        return tape.Layout().ColumnKindOf(tape.Grid().Col());
    }
    static QString Cell(const TCalculator &tape, TTapeColumn kind, int row)
    {
        int column = -1;
        return tape.Layout().GetColumnOfKind(kind, column) ? tape.Grid().Cells(column, row) : QString();
    }
    static QStringList ColumnTexts(const TCalculator &tape, TTapeColumn kind)
    {
        QStringList texts;
        for (int row = tape.Rows().FirstDataRow(); row <= tape.Rows().LastRow(); ++row)
            texts << Cell(tape, kind, row);
        return texts;
    }

    // A menu item as the user picks it: the menu opens first, so that its
    // items are enabled by its rules.
    void Pick(QMenu *menu, QAction *item)
    {
        emit menu->aboutToShow();
        RunPosted();
        Click(item);
    }
    void PickColumn(const TColumnItem &column) { Pick(Form().mnuConfigTape, Form().*column.Item); }

    // The entry typed last on the visible tape, the line before its empty
    // last line.
    std::string LastEntry() const
    {
        const TCalculator &tape = Tape();
        return tape.Rows().GetEntryText(tape.Rows().LastRow() - 1).toStdString();
    }
    // An entry of a whole number as the tape writes it, in two decimals.
    static std::string Written(int number) { return "+" + std::to_string(number) + ".00"; }

    // A shown column holds on every line what the tape writes there.
    static void ExpectFilled(TCalculator &tape, TTapeColumn kind)
    {
        SCOPED_TRACE(tape.TapeName().toStdString());
        const QStringList shown = ColumnTexts(tape, kind);
        switch (kind) {
        case TTapeColumn::LineNumbers:
            for (int row = tape.Rows().FirstDataRow(); row <= tape.Rows().LastRow(); ++row)
                EXPECT_EQ(Cell(tape, kind, row), QString::number(tape.Rows().LineNumberOfRow(row))) << row;
            return;
        case TTapeColumn::RunningTotal:
            EXPECT_FALSE(shown.join(QString()).isEmpty()) << "the entries have running totals";
            tape.Recalc().RecalculateAllSeries();
            break;
        case TTapeColumn::Links:
            tape.Links().UpdateLinksDisplay();
            break;
        case TTapeColumn::TableColumns:
            tape.Rows().RewriteTableColumnNumbers();
            break;
        default:
            return;
        }
        EXPECT_EQ(shown, ColumnTexts(tape, kind)) << "as a refresh writes it";
    }
};

// Each column switched on and off on the visible tape, with typing after
// each switch: the keys go on into the Entries cell, or into the
// Annotations cell when that had the focus.
TEST_F(TapeColumnsWindow, KeysTypedAfterEachColumnSwitchGoWhereTheyWentBefore)
{
    TMessageBoxRecorder boxes;
    OpenForTyping();
    Pick(Form().mnuOptions, Form().mniOptionsEnableTable);
    ASSERT_TRUE(Document().MainTape().Layout().IsTableColumnsShown()) << "the table shows its column";
    View().setFocus();
    EXPECT_EQ(FocusKind(Tape()), TTapeColumn::Entries);

    struct TTapeCase {
        const char *Name;
        std::function<void()> Show;
    };
    const TTapeCase tapes[] = {
        {"main tape", [] {}},
        {"auxiliary tape", [this] { Pick(Form().mnuOptions, Form().mniOptionsEnableNewAuxiliaryTape); }},
    };
    int typed = 0;
    for (const TTapeCase &tapeCase : tapes) {
        SCOPED_TRACE(tapeCase.Name);
        tapeCase.Show();
        View().setFocus();
        TCalculator &tape = Tape();
        EXPECT_EQ(FocusKind(tape), TTapeColumn::Entries);
        if (tape.Rows().IsTapeEmpty()) {
            Type(QStringLiteral("12+30+"));
            // Line 3 follows the main tape's line 1.
            Type(QStringLiteral("lt1+"));
            DeliverTypedKeys();
            ASSERT_TRUE(tape.Structure().IsLinkDestination(tape.Rows().RowOfLineNumber(3)));
        }
        for (const TColumnItem &column : ColumnItems) {
            SCOPED_TRACE(column.Name);
            for (const bool queued : {false, true}) {
                SCOPED_TRACE(queued ? "keys queued ahead" : "keys typed after");
                const bool shown = tape.Layout().IsColumnKindShown(column.Kind);
                const QString keys = QString::number(++typed) + u'+';
                if (queued) {
                    PostKeys(keys);
                    PickColumn(column);
                    RunPosted();
                } else {
                    PickColumn(column);
                    Type(keys);
                }
                ASSERT_NE(tape.Layout().IsColumnKindShown(column.Kind), shown);
                EXPECT_EQ(FocusKind(tape), TTapeColumn::Entries);
                EXPECT_EQ(LastEntry(), Written(typed));
                for (TCalculator *each : Document().Tapes())
                    if (each->Layout().IsColumnKindShown(column.Kind))
                        ExpectFilled(*each, column.Kind);
            }
        }

        // The focus in the Annotations cell stays there while another
        // column comes and goes; it goes to the Entries cell when the
        // Annotations column itself goes.
        const TColumnItem &annotations = ColumnItems[4];
        const TColumnItem &lines = ColumnItems[0];
        ASSERT_FALSE(tape.Layout().IsAnnotationsShown());
        PickColumn(annotations);
        Press(Qt::Key_Up);
        const int row = tape.FocusRow();
        tape.Focus().FocusColumnOfKind(TTapeColumn::Annotations);
        PickColumn(lines);
        EXPECT_EQ(FocusKind(tape), TTapeColumn::Annotations);
        Type(QStringLiteral("rent"));
        PickColumn(lines);
        EXPECT_EQ(FocusKind(tape), TTapeColumn::Annotations);
        EXPECT_EQ(tape.Rows().GetAnnotationText(row).toStdString(), "rent");
        Press(Qt::Key_End);
        Type(QStringLiteral(" due"));
        Press(Qt::Key_Down);
        EXPECT_EQ(tape.Rows().GetAnnotationText(row).toStdString(), "rent due");
        Press(Qt::Key_Up);
        tape.Focus().FocusColumnOfKind(TTapeColumn::Annotations);
        boxes.Answers = {TMsgResult::Ok};
        PickColumn(annotations);
        EXPECT_FALSE(tape.Layout().IsAnnotationsShown());
        EXPECT_EQ(FocusKind(tape), TTapeColumn::Entries);
        Press(Qt::Key_Down);
        Type(QStringLiteral("9+"));
        EXPECT_EQ(LastEntry(), Written(9));
    }
}

// The memory tape takes every column switch of the document, filled at
// once, with its focus left in its Entries cell.
TEST_F(TapeColumnsWindow, TheMemoryTapeTakesEveryColumnSwitch)
{
    OpenForTyping();
    Pick(Form().mnuOptions, Form().mniOptionsEnableTable);
    Pick(Form().mnuOptions, Form().mniOptionsEnableMemory);
    View().setFocus();
    for (const char *entry : {"12", "30"}) {
        Type(QString::fromLatin1(entry));
        Document().Side().MemPlusEntry();
        RunPosted();
        Type(QStringLiteral("+"));
    }
    TCalculator &memory = *Document().MemoryTape();
    ASSERT_GT(memory.Rows().LineCount(), 2);
    for (const TColumnItem &column : ColumnItems) {
        SCOPED_TRACE(column.Name);
        for (int i = 0; i < 2; ++i) {
            const bool shown = Document().MainTape().Layout().IsColumnKindShown(column.Kind);
            PickColumn(column);
            EXPECT_EQ(memory.Layout().IsColumnKindShown(column.Kind), !shown);
            EXPECT_EQ(FocusKind(memory), TTapeColumn::Entries);
            if (!shown)
                ExpectFilled(memory, column.Kind);
        }
    }
}

// A document that starts with columns shown, in each of its tapes: the
// untitled document of the next run with the columns the last run showed,
// and a new document with the default tape configuration. The focus is in
// the Entries cells, the lines are numbered.
TEST_F(TapeColumnsWindow, ADocumentStartingWithColumnsLeavesTheKeysInTheEntries)
{
    const struct {
        const char *Name;
        std::function<void()> Start;
        size_t Tapes;
    } cases[] = {
        {"the next run",
         [this] {
             Pick(Form().mnuOptions, Form().mniOptionsEnableMemory);
             Pick(Form().mnuOptions, Form().mniOptionsEnableNewAuxiliaryTape);
             for (const TColumnItem &column : ColumnItems)
                 if (column.Kind != TTapeColumn::TableColumns)
                     PickColumn(column);
             CloseAndDestroy();
             OpenForTyping();
         },
         3},
        {"a new document",
         [this] {
             qxGloObj::ApplControlData()->SetDefaultTapeConfigText(QStringLiteral("LRKA"));
             Pick(Form().mnuFile, Form().mniFileNewTape);
             ASSERT_EQ(Files().Documents().size(), 2u);
         },
         1},
    };
    TMessageBoxRecorder boxes;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(User.IniPath());
        OpenForTyping();
        c.Start();
        ASSERT_EQ(Document().Tapes().size(), c.Tapes);
        for (TCalculator *tape : Document().Tapes()) {
            SCOPED_TRACE(tape->TapeName().toStdString());
            EXPECT_TRUE(tape->Layout().IsLineNumbersShown());
            EXPECT_TRUE(tape->Layout().IsRunningTotalShown());
            EXPECT_EQ(FocusKind(*tape), TTapeColumn::Entries);
            ExpectFilled(*tape, TTapeColumn::LineNumbers);
        }
        ASSERT_EQ(&Tape(), &Document().MainTape());
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        Type(QStringLiteral("12+30+"));
        EXPECT_EQ(LastEntry(), Written(30));
        ExpectFilled(Tape(), TTapeColumn::LineNumbers);
        ExpectFilled(Tape(), TTapeColumn::RunningTotal);
        boxes.Answers = {TMsgResult::No, TMsgResult::No}; // nothing is saved
        CloseAndDestroy();
        boxes.Answers.clear();
    }
}

// Should the focus ever stand in a computed cell, the keys typed there
// change nothing, on the main tape and on the memory tape.
TEST_F(TapeColumnsWindow, AKeyTypedIntoAComputedCellChangesNothing)
{
    OpenForTyping();
    Pick(Form().mnuOptions, Form().mniOptionsEnableMemory);
    View().setFocus();
    Type(QStringLiteral("12"));
    Document().Side().MemPlusEntry();
    RunPosted();
    Type(QStringLiteral("+30+"));
    Enter(QStringLiteral("lt1"));
    DeliverTypedKeys();
    Document().PageSet().ShowLinks(true);
    Document().PageSet().ShowRunningTotal(true);
    RunPosted();
    const struct {
        const char *Name;
        TTapeColumn Kind;
    } computed[] = {
        {"line numbers", TTapeColumn::LineNumbers},
        {"symbols", TTapeColumn::Symbols},
        {"running total", TTapeColumn::RunningTotal},
        {"links", TTapeColumn::Links},
    };
    for (TCalculator *tape : {&Document().MainTape(), Document().MemoryTape()}) {
        SCOPED_TRACE(tape->TapeName().toStdString());
        Document().PageSet().ShowTapeByName(tape->TapeName());
        RunPosted();
        ASSERT_EQ(&Tape(), tape);
        View().setFocus();
        for (const auto &c : computed) {
            if (c.Kind == TTapeColumn::Links && tape != &Document().MainTape())
                continue;
            SCOPED_TRACE(c.Name);
            // The first cell of the column that holds a text.
            const QStringList texts = ColumnTexts(*tape, c.Kind);
            const auto found = std::find_if(texts.begin(), texts.end(),
                                            [](const QString &text) { return !text.trimmed().isEmpty(); });
            ASSERT_NE(found, texts.end());
            const int row = tape->Rows().FirstDataRow() + static_cast<int>(found - texts.begin());
            int column = -1;
            ASSERT_TRUE(tape->Layout().GetColumnOfKind(c.Kind, column));
            {
                TZor_DetachSelectCell detach(Grid());
                Grid().SetCurrent(column, row);
            }
            const QStringList lines = Lines();
            Type(QStringLiteral("7"));
            Press(Qt::Key_Backspace);
            Press(Qt::Key_Delete);
            Type(QStringLiteral("8"));
            EXPECT_EQ(Grid().Cells(column, row).toStdString(), found->toStdString());
            EXPECT_EQ(Lines(), lines);
            {
                TZor_DetachSelectCell detach(Grid());
                Grid().SetCurrent(tape->Layout().EntriesColumn(), tape->Rows().LastRow());
            }
        }
    }
}

// The keys that go to a far cell (Ctrl+Home, Ctrl+End, Home and End on a
// line, Page Up and Page Down) with each set of optional columns shown, on
// a typed tape and on the same tape opened from a file: the focus goes to
// the cell the key names, the view shows it, the Line box names its line,
// and the next digit typed lands in it.
TEST_F(TapeColumnsWindow, FarCellKeysMoveTheFocusWhicheverColumnsAreShown)
{
    using K = TTapeColumn;
    const struct {
        const char *Name;
        std::vector<TTapeColumn> Kinds;
    } columnSets[] = {
        {"no optional column", {}},
        {"line numbers", {K::LineNumbers}},
        {"line numbers and running total", {K::LineNumbers, K::RunningTotal}},
        {"links", {K::Links}},
        {"table columns", {K::TableColumns}},
        {"annotations", {K::Annotations}},
        {"every column", {K::LineNumbers, K::Links, K::RunningTotal, K::TableColumns, K::Annotations}},
    };
    enum class TEdge { Start, End };
    enum class TTarget { FirstLine, LastLine, SameLine, OtherLineInView };
    // A cell of a line: the Entries cell, or the last one the user types
    // into (Annotations, else Table Columns, else Entries).
    enum class TCell { Entries, LastTypable };
    struct TKeyCase {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int FromLine; // 0: the last line
        TCell From;
        TEdge Caret;
        TTarget To;
        TCell Cell;
    };
    const TKeyCase keys[] = {
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, TCell::Entries, TEdge::Start, TTarget::FirstLine,
         TCell::Entries},
        {"Ctrl+Home from the end of a line", Qt::Key_Home, Qt::ControlModifier, 20, TCell::LastTypable, TEdge::Start,
         TTarget::FirstLine, TCell::Entries},
        // The window takes Ctrl+End as Ctrl+Page Down: the last line, in
        // the same column.
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1, TCell::Entries, TEdge::End, TTarget::LastLine,
         TCell::Entries},
        {"Ctrl+End from the end of a line", Qt::Key_End, Qt::ControlModifier, 20, TCell::LastTypable, TEdge::End,
         TTarget::LastLine, TCell::LastTypable},
        {"Home", Qt::Key_Home, Qt::NoModifier, 20, TCell::LastTypable, TEdge::Start, TTarget::SameLine,
         TCell::Entries},
        {"End", Qt::Key_End, Qt::NoModifier, 20, TCell::Entries, TEdge::End, TTarget::SameLine, TCell::LastTypable},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0, TCell::Entries, TEdge::Start, TTarget::OtherLineInView,
         TCell::Entries},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 1, TCell::Entries, TEdge::Start, TTarget::OtherLineInView,
         TCell::Entries},
    };

    TMessageBoxRecorder boxes;
    OpenForTyping();
    Window->resize(900, 450);
    RunPosted();
    Pick(Form().mnuOptions, Form().mniOptionsEnableTable);
    View().setFocus();
    QString sum;
    for (int i = 1; i <= 25; ++i)
        sum += QString::number(i) + u'+';
    Enter(sum);
    ASSERT_EQ(Tape().Rows().LineCount(), 28);

    const auto lastTypable = [](const TCalculator &tape) {
        return tape.Layout().IsAnnotationsShown()     ? K::Annotations
               : tape.Layout().IsTableColumnsShown() ? K::TableColumns
                                                      : K::Entries;
    };
    const auto runKeys = [&] {
        for (const auto &set : columnSets) {
            SCOPED_TRACE(set.Name);
            for (const TColumnItem &column : ColumnItems) {
                const bool wanted = std::find(set.Kinds.begin(), set.Kinds.end(), column.Kind) != set.Kinds.end();
                if (Tape().Layout().IsColumnKindShown(column.Kind) != wanted) {
                    boxes.Answers = {TMsgResult::Ok};
                    PickColumn(column);
                    boxes.Answers.clear();
                }
                ASSERT_EQ(Tape().Layout().IsColumnKindShown(column.Kind), wanted) << column.Name;
            }
            View().setFocus();
            for (const TKeyCase &key : keys) {
                SCOPED_TRACE(key.Name);
                TCalculator &tape = Tape();
                const int lastLine = tape.Rows().LineCount();
                const int fromLine = key.FromLine == 0 ? lastLine : key.FromLine;
                const K fromKind = key.From == TCell::Entries ? K::Entries : lastTypable(tape);
                int fromColumn = -1;
                ASSERT_TRUE(tape.Layout().GetColumnOfKind(fromKind, fromColumn));
                tape.Focus().MoveToLineNumber(fromLine);
                Grid().SetCol(fromColumn);
                RunPosted();
                ASSERT_EQ(tape.Rows().LineNumberOfRow(tape.FocusRow()), fromLine);
                ASSERT_EQ(FocusKind(tape), fromKind);
                TExtInplaceEdit *editor = Grid().InplaceEditor();
                ASSERT_TRUE(editor && editor->Visible());
                editor->SetSelStart(key.Caret == TEdge::Start ? 0 : static_cast<int>(editor->Text().size()));
                editor->SetSelLength(0);
                const QStringList before = Lines();

                Press(key.Key, key.Modifiers);
                const int row = tape.FocusRow();
                const int line = tape.Rows().LineNumberOfRow(row);
                switch (key.To) {
                case TTarget::FirstLine: EXPECT_EQ(line, 1); break;
                case TTarget::LastLine: EXPECT_EQ(line, lastLine); break;
                case TTarget::SameLine: EXPECT_EQ(line, fromLine); break;
                case TTarget::OtherLineInView: EXPECT_NE(line, fromLine); break;
                }
                const K kind = key.Cell == TCell::Entries ? K::Entries : lastTypable(tape);
                EXPECT_EQ(FocusKind(tape), kind);
                EXPECT_GE(row, Grid().TopRow()) << "the focus line is in view";
                EXPECT_LT(row, Grid().TopRow() + Grid().VisibleRowCount()) << "the focus line is in view";
                EXPECT_EQ(Form().mmoTapeLineNum->text(), QString::number(line)) << "the Line box";
                editor = Grid().InplaceEditor();
                ASSERT_TRUE(editor && editor->Visible());
                EXPECT_EQ(editor->EditRow(), row);
                EXPECT_EQ(editor->EditCol(), Grid().Col());

                // In the cell it went to, the next digit lands there; Esc
                // takes it back.
                if (line == fromLine && FocusKind(tape) == fromKind)
                    continue;
                Type(QStringLiteral("9"));
                EXPECT_TRUE(Grid().Cells(Grid().Col(), row).contains(u'9'));
                if (line != lastLine) {
                    EXPECT_EQ(tape.Rows().GetEntryText(tape.Rows().LastRow()), QString()) << "nothing on the last line";
                }
                Press(Qt::Key_Escape);
                EXPECT_EQ(Lines(), before);
            }
        }
    };

    {
        SCOPED_TRACE("typed");
        runKeys();
    }
    // The tape saved with the Line and Running Total columns shown and
    // opened again.
    for (const TColumnItem &column : ColumnItems) {
        const bool wanted = column.Kind == K::LineNumbers || column.Kind == K::RunningTotal;
        if (Tape().Layout().IsColumnKindShown(column.Kind) != wanted) {
            boxes.Answers = {TMsgResult::Ok};
            PickColumn(column);
            boxes.Answers.clear();
        }
    }
    const QString path = User.Path(QStringLiteral("far.tlv"));
    ASSERT_TRUE(Document().FileIO().SaveAs(path).Done);
    CloseAndDestroy();
    Open(path);
    Window->resize(900, 450);
    RunPosted();
    ASSERT_EQ(Document().FileName(), path);
    ASSERT_TRUE(Tape().Layout().IsLineNumbersShown());
    View().setFocus();
    {
        SCOPED_TRACE("opened");
        runKeys();
    }
}

} // namespace
