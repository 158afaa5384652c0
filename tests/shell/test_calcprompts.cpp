// The main window's questions: the facts a fake manager answers and the
// switches of the settings decide the text, or that nothing is asked.
#include "WindowFixture.h"

#include "CalcPrompts.h"
#include "MessageBoxRecorder.h"
#include "qvAplCtl.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace {

// The confirmation switches, as flags.
enum TSwitch : unsigned {
    // Each switch has a bit of its own, so a case can join them with | or take one out of the full
    // set. SwAll is the sum 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, and SwAll & ~SwSeries is 125. A
    // further switch needs the next free bit, 128, and SwAll has to grow with it.
    SwLine = 1,
    SwSeries = 2,
    SwErase = 4,
    SwAnnot = 8,
    SwTableLine = 16,
    SwTableColumn = 32,
    SwEmptyReset = 64,
    SwAll = 127,
};

// The facts of the visible document as the questions ask them; an empty
// one is an event nobody handles.
struct TFacts {
    // Unset and default-made are different facts. A reset() makes Answer remove the event's
    // handler, while a default record is still an answer in which the case has set nothing.
    std::optional<TMedFileMgr_TapeLineStateVariables> Line;
    std::optional<TMedFileMgr_SeriesStateVariables> Series;
    // A bare flag instead of a record, because this event answers with a TMedBoolean. Answer
    // therefore registers it apart from the record events.
    std::optional<bool> TapeTableData;
    std::optional<TMedFileMgr_MemoryState> Memory;
    std::optional<TMedFileMgr_DocumentEnabledState> MemoryEnabled;
    std::optional<TMedFileMgr_SideTapeState> SideTape;
    // By tape name; a name not listed gets the record as made.
    std::optional<std::map<QString, TMedFileMgr_DisablingTapeState>> Disabling;
    std::optional<TMedFileMgr_TableState> Table;
};

// Records of the facts, built in one expression.
TMedFileMgr_SeriesStateVariables SeriesState(const std::function<void(TMedFileMgr_SeriesStateVariables &)> &set)
{
    TMedFileMgr_SeriesStateVariables s;
    // Set before the caller's function runs, so that a case can overwrite it. Any value above one
    // keeps a case clear of the one-entry rule, under which deleting or emptying a series asks
    // nothing when no table data is involved.
    s.ItemCount = 3;
    set(s);
    return s;
}
// The two flags choose among three outcomes. Table data with the column switch on gives the long
// text about lost columns, a tape that is not empty gives the text about lost contents, and
// (false, true) lets the disabling go on without a question.
TMedFileMgr_DisablingTapeState Disabling(bool tableData, bool empty)
{
    TMedFileMgr_DisablingTapeState s;
    s.TableColumnHoldsData = tableData;
    s.TapeEmpty = empty;
    return s;
}
TMedFileMgr_DocumentEnabledState Enabled(bool here)
{
    TMedFileMgr_DocumentEnabledState s;
    // Both flags follow the one argument, so the record never describes a memory that is enabled
    // in some other document alone.
    s.EnabledInCurrentDocument = here;
    s.EnabledInSomeDocument = here;
    return s;
}
TMedFileMgr_MemoryState Memory(bool tableData, bool empty)
{
    TMedFileMgr_MemoryState s;
    // Fixed, so these cases vary just the two flags below. Emptiness outweighs table data:
    // Memory(true, true) asks nothing, while Memory(true, false) asks with the table text or, with
    // that switch off, the plain one.
    s.CurrentDocumentHasMemory = true;
    s.TableColumnHoldsMemoryData = tableData;
    s.MemoryTapeEmpty = empty;
    return s;
}
TMedFileMgr_SideTapeState Side(bool here)
{
    TMedFileMgr_SideTapeState s;
    s.CurrentDocumentHasSideTape = here;
    return s;
}
// Disabling the table is tested with (true, false), which asks even with every switch off, and
// with (true, true), which asks nothing.
TMedFileMgr_TableState Table(bool tables, bool empty)
{
    TMedFileMgr_TableState s;
    s.CurrentDocumentHasTables = tables;
    s.CurrentTableEmpty = empty;
    return s;
}

using TQuestion = std::function<bool(TCalcPrompts &)>;
// The questions are wrapped as callables of one signature so that the case table can hold them as
// data and the test loop can call each in the same way. Those that need an argument bind it here.
const TQuestion DeleteLine = [](TCalcPrompts &p) { return p.ConfirmDeleteLine(); };
const TQuestion CutLine = [](TCalcPrompts &p) { return p.ConfirmCutLine(); };
const TQuestion CutEmbedded = [](TCalcPrompts &p) { return p.ConfirmCutEmbeddedSeries(); };
const TQuestion DeleteSeries = [](TCalcPrompts &p) { return p.ConfirmDeleteSeries(); };
const TQuestion EmptyEmbedded = [](TCalcPrompts &p) { return p.ConfirmEmptyEmbeddedSeries(); };
const TQuestion EraseTape = [](TCalcPrompts &p) { return p.ConfirmEraseTape(); };
const TQuestion ClearMemory = [](TCalcPrompts &p) { return p.ConfirmClearMemory(); };
const TQuestion DisableMemory = [](TCalcPrompts &p) { return p.ConfirmDisableMemory(); };
const TQuestion DisableSide = [](TCalcPrompts &p) { return p.ConfirmDisableSideTape(); };
// The argument is a caption with a shortcut mark and a description. The expected texts show it as
// "Aux B - Rent", without the mark, while the tape's facts are looked up under "Aux B" alone.
const TQuestion DisableAuxB = [](TCalcPrompts &p) { return p.ConfirmDisableAuxTape(QStringLiteral("Aux &B - Rent")); };
const TQuestion DisableTable = [](TCalcPrompts &p) { return p.ConfirmDisableTable(); };
const TQuestion DeleteTableColumn = [](TCalcPrompts &p) { return p.ConfirmDeleteTableColumn(); };
const TQuestion DeleteTableLine = [](TCalcPrompts &p) { return p.ConfirmDeleteTableLine(); };
const TQuestion EmptyTable = [](TCalcPrompts &p) { return p.ConfirmEmptyTable(); };
const TQuestion ResetTable = [](TCalcPrompts &p) { return p.ConfirmResetTable(); };
const TQuestion DisableTapeAnnots = [](TCalcPrompts &p) { return p.ConfirmDisableTapeAnnotations(); };
const TQuestion DisableTableAnnots = [](TCalcPrompts &p) { return p.ConfirmDisableTableAnnotations(); };

// The pieces of the delete-line texts.
const QString E1 = QStringLiteral(
    "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns \r\ncontaining data.  Lines within the embedded \r\ncalculation series and/or its external total line \r\nand/or the external total line's ");
// E1 and E2 enclose the position of the total line, "leading" or "trailing". The line breaks are
// part of the compared text, so a moved \r\n or a lost double space fails a case just as a changed
// word does.
const QString E2 = QStringLiteral(
    " total \r\nline are assigned to table columns.  Deleting \r\nthis embedded calculation series will cause \r\nthese table columns to be removed from \r\nthe table if you proceed.");
// E3, E4 and E5 make one text with the position put in twice: E3 + "leading" + E4 + "leading" +
// E5. CutEmbeddedText uses E4 and E5 again, so a change to either reaches the cut question too.
const QString E3 = QStringLiteral("Confirm delete of embedded calculation series \r\nwhose external total line's ");
const QString E4 = QStringLiteral(" total \r\nline is assigned to a table column that \r\ncontains data.  That ");
const QString E5 = QStringLiteral(" total line's table \r\ncolumn will be removed from the table if \r\nyou proceed.");
const QString E6 = QStringLiteral(
    "Confirm delete embedded calculation series \r\nthat will also delete one or more table \r\ncolumns containing data.  The table columns \r\nwill be removed from the table if you proceed.");
// The L pieces serve a line that is not an external total line. L1 to L3 apply when both its own
// column and the total's hold data, L4 when just its own does, and L5 to L7 when just the total's
// does. The position is repeated in the first and the last group.
const QString L1 = QStringLiteral("Confirm delete tape line assigned to a table \r\ncolumn that contains data, and whose ");
const QString L2 = QStringLiteral(
    " \r\ntotal line is assigned to a table column that \r\ncontains data.  Deleting this line will also \r\ndelete the ");
const QString L3 = QStringLiteral(" total line. Both table columns \r\nwill be removed from the table if you proceed.");
const QString L4 = QStringLiteral(
    "Confirm delete tape line assigned to a table \r\ncolumn that contains data.  The table column \r\nwill be removed from the table if you proceed.");
const QString L5 = QStringLiteral("Confirm delete tape line whose ");
const QString L6 = QStringLiteral(
    " total \r\nline is assigned to a table column that \r\ncontains data.  Deleting this line will delete \r\nthe ");
const QString L7 = QStringLiteral(" total line. The table column \r\nwill be removed from the table if you proceed.");

// This text and TotalStats are expected even with every switch off, since statistical functions
// would go along with the line. StatsGroup does depend on the series switch: with it off, the same
// boundary line falls through to TotalStats if its total precedes the statistics, or else to the
// rules for ordinary lines.
const QString ZeroTotalStats = QStringLiteral(
    "Deleting this zero total line will \r\ndelete the statistical functions that \r\nprecede it if you proceed.");
const QString StatsGroup = QStringLiteral("Confirm delete statistical function group.");
const QString TotalStats = QStringLiteral(
    "Deleting this total line will \r\ndelete the statistical functions that \r\nfollow it if you proceed.");
const QString EmbeddedSeries = QStringLiteral("Confirm delete embedded calculation series.");
const QString TapeLine = QStringLiteral("Confirm delete tape line.");
const QString SeriesText = QStringLiteral("Confirm delete calculation series.");
// Names both "leading or trailing", unlike the delete-line text built from E1 and E2, which puts
// in the one position found in the line's facts.
const QString EmbeddedTable = QStringLiteral(
    "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns \r\ncontaining data.  Lines within the embedded \r\ncalculation series and/or its external total line \r\nand/or the external total line's leading or \r\ntrailing total line are assigned to table columns.\r\nDeleting this embedded calculation series will \r\ncause these table columns to be removed from \r\nthe table if you proceed.");
// Chosen over SeriesTable when the focus is in a total series. Without table data a total series
// asks nothing at all, even with every switch on.
const QString TotalSeriesTable = QStringLiteral(
    "Confirm delete group or grand total series that \r\nwill also delete one or more table columns \r\ncontaining data.  The table columns will be \r\nremoved from the table if you proceed.");
const QString SeriesTable = QStringLiteral(
    "Confirm delete calculation series that \r\nwill also delete one or more table columns \r\ncontaining data.  The table columns will be \r\nremoved from the table if you proceed.");
const QString EmptyTableText = QStringLiteral(
    "Confirm empty embedded series that will \r\nalso delete one or more table columns \r\ncontaining data.  The table columns will \r\nbe removed from the table if you proceed.");
const QString EmptyText = QStringLiteral("Confirm empty embedded calculation series.");
const QString EraseTable = QStringLiteral(
    "Confirm erase Tape that will also delete \r\none or more table columns containing data.  \r\nThe table columns will be removed from the \r\ntable if you proceed.");
const QString ClearTable = QStringLiteral(
    "Confirm clear Memory that will also delete \r\none or more table columns containing data.  \r\nThe table columns will be removed from the \r\ntable if you proceed.");
const QString MemoryTable = QStringLiteral(
    "Confirm disable Memory that will also delete \r\none or more table columns containing data.  \r\nThe contents of the Memory Tape will be lost, \r\nand the table columns will be removed from the \r\ntable if you proceed.");
// The fallback when the table question does not apply. It is expected with no switch set, because
// the loss of the tape's contents is confirmed whatever the settings say. The side and auxiliary
// tapes follow the same pattern.
const QString MemoryContent =
    QStringLiteral("Confirm disable Memory.  The \r\ncontents of the Memory Tape \r\nwill be lost if you proceed.");
const QString SideTable = QStringLiteral(
    "Confirm disable Side Tape that will also \r\ndelete one or more table columns containing \r\ndata.  The contents of the Side Tape will \r\nbe lost, and the table columns will be removed \r\nfrom the table if you proceed.");
const QString SideContent =
    QStringLiteral("Confirm disable Side Tape.  \r\nThe contents of the Side Tape \r\nwill be lost if you proceed.");
const QString AuxTable = QStringLiteral(
    "Confirm disable Auxiliary Tape \"Aux B - Rent\" \r\nthat will also delete one or more table \r\ncolumns containing data.  The contents \r\nof the Auxiliary Tape will be lost, and the \r\ntable columns will be removed from the \r\ntable if you proceed.");
const QString AuxContent = QStringLiteral(
    "Confirm disable Auxiliary Tape \"Aux B - Rent\".  \r\nThe contents of the Auxiliary Tape \r\nwill be lost if you proceed.");

QString CutLineText(const QString &w)
{
    // The position appears twice, once to say which total line feeds the column and once to say
    // what is deleted. With "trailing" the text begins "Confirm cut of tape line whose trailing
    // total".
    return QStringLiteral("Confirm cut of tape line whose ") + w +
           QStringLiteral(" total \r\nline is assigned to a table column that \r\ncontains data.  Cutting this line will delete \r\nthe ") +
           w + QStringLiteral(" total line. The table column \r\nwill be removed from the table if you proceed.");
}
QString CutEmbeddedText(const QString &t)
{
    return QStringLiteral("Confirm cut of embedded calculation series \r\nwhose external total line's ") + t + E4 + t + E5;
}

// One row of the table: a question, the switches that are on, a change to the starting facts and
// the expected outcome. The test loop runs each row twice, once answering OK and once Cancel, so a
// row states no answer of its own.
struct TPromptCase {
    const char *Name;
    TQuestion Ask;
    // Rows often turn on the single switch under test, or everything except it. The first shows
    // that this switch is enough, the second that no other one stands in for it.
    unsigned Switches;
    // Receives a fresh copy of StartingFacts and changes what the case is about. A row with an
    // empty body relies on the starting values, so a change to those can alter its outcome.
    std::function<void(TFacts &)> Facts;
    QString Text; // empty: nothing is asked
    // Read just for rows without a text. It tells a silent "go on" (true) from a silent refusal
    // (false), such as a cut of a series that is not embedded. When a question is shown, the
    // result is compared with the answer instead.
    bool Result;  // with OK to a question
    // The last-line row is the one that sets this: it expects one beep although no question is
    // shown, because the refusal itself beeps.
    int Beeps = -1; // -1: one with a question, none without
};

const std::vector<TPromptCase> &PromptCases()
{
    const QString leading = QStringLiteral("leading");
    const QString trailing = QStringLiteral("trailing");
    const QString at = QStringLiteral("trailing (at line 7)");
    static const std::vector<TPromptCase> cases = {
        // Delete line: the last line, the statistics rules, then the
        // external total line and the other lines.
        {"DeleteLineUnanswered", DeleteLine, SwAll, [](TFacts &f) { f.Line.reset(); }, {}, false},
        {"DeleteLineLastLine", DeleteLine, SwAll, [](TFacts &f) { f.Line->OnLastLine = true; }, {}, false, 1},
        {"DeleteLineZeroTotalClosingStatistics", DeleteLine, 0,
         [](TFacts &f) { f.Line->InnerZeroTotalAfterStatistics = f.Line->OnStatisticsGroupBoundary = true; },
         ZeroTotalStats, true},
        {"DeleteLineStatisticsBoundary", DeleteLine, SwSeries,
         [](TFacts &f) { f.Line->OnStatisticsGroupBoundary = f.Line->TotalPrecedesStatistics = true; }, StatsGroup, true},
        {"DeleteLineStatisticsBoundarySwitchOffGoesOn", DeleteLine, 0,
         [](TFacts &f) { f.Line->OnStatisticsGroupBoundary = f.Line->TotalPrecedesStatistics = true; }, TotalStats, true},
        {"DeleteLineStatisticsBoundaryToPlainLine", DeleteLine, SwLine,
         [](TFacts &f) { f.Line->OnStatisticsGroupBoundary = true; }, TapeLine, true},
        {"DeleteLineTotalBeforeStatisticsAllOff", DeleteLine, 0,
         [](TFacts &f) { f.Line->TotalPrecedesStatistics = f.Line->OnExternalTotalLine = true; }, TotalStats, true},
        {"DeleteLineExternalHG", DeleteLine, SwTableColumn,
         [&](TFacts &f) {
             // The line's own column and the total's both hold data, so several columns would go
             // and the long text is due. The position is named because the total's column is one
             // of them.
             f.Line->OnExternalTotalLine = f.Line->LineColumnHoldsData = f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = leading;
         },
         E1 + leading + E2, true},
        {"DeleteLineExternalAG", DeleteLine, SwTableColumn,
         [&](TFacts &f) {
             // Data in the embedded series' column counts the same as data in the line's own: with
             // the total's column it gives the same long text, here with "trailing".
             f.Line->OnExternalTotalLine = f.Line->EmbeddedSeriesColumnHoldsData = f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = trailing;
         },
         E1 + trailing + E2, true},
        {"DeleteLineExternalGAlone", DeleteLine, SwTableColumn,
         [&](TFacts &f) {
             // With just the total's column at stake the text speaks of that one column and names
             // the position twice.
             f.Line->OnExternalTotalLine = f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = leading;
         },
         E3 + leading + E4 + leading + E5, true},
        {"DeleteLineExternalHAlone", DeleteLine, SwTableColumn,
         [](TFacts &f) { f.Line->OnExternalTotalLine = f.Line->LineColumnHoldsData = true; }, E6, true},
        {"DeleteLineExternalAAlone", DeleteLine, SwTableColumn,
         [](TFacts &f) { f.Line->OnExternalTotalLine = f.Line->EmbeddedSeriesColumnHoldsData = true; }, E6, true},
        {"DeleteLineExternalHA", DeleteLine, SwTableColumn,
         [](TFacts &f) {
             // Without data in the total's column no position is named, and E6 covers the line's
             // own column, the embedded series' column or, as here, both.
             f.Line->OnExternalTotalLine = f.Line->LineColumnHoldsData = f.Line->EmbeddedSeriesColumnHoldsData = true;
         },
         E6, true},
        {"DeleteLineExternalTableSwitchOff", DeleteLine, SwSeries | SwLine,
         [](TFacts &f) { f.Line->OnExternalTotalLine = f.Line->LineColumnHoldsData = true; }, EmbeddedSeries, true},
        {"DeleteLineExternalNoTableData", DeleteLine, SwAll, [](TFacts &f) { f.Line->OnExternalTotalLine = true; },
         EmbeddedSeries, true},
        {"DeleteLineExternalSeriesSwitchOff", DeleteLine, SwAll & ~SwSeries,
         [](TFacts &f) { f.Line->OnExternalTotalLine = true; }, {}, true},
        {"DeleteLineHG", DeleteLine, SwTableColumn,
         [&](TFacts &f) {
             // The same two facts as in the external total case, but on an ordinary line, so the
             // text comes from the L pieces instead of E1 and E2.
             f.Line->LineColumnHoldsData = f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = trailing;
         },
         L1 + trailing + L2 + trailing + L3, true},
        {"DeleteLineHAlone", DeleteLine, SwTableColumn, [](TFacts &f) { f.Line->LineColumnHoldsData = true; }, L4, true},
        {"DeleteLineGAlone", DeleteLine, SwTableColumn,
         [&](TFacts &f) {
             // The line's own column holds no data, yet deleting the line also takes its total
             // line, and that one's column does hold data. So the question is still due.
             f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = leading;
         },
         L5 + leading + L6 + leading + L7, true},
        {"DeleteLineAOnlyCountsOnExternalTotal", DeleteLine, SwTableColumn,
         [](TFacts &f) { f.Line->EmbeddedSeriesColumnHoldsData = true; }, {}, true},
        {"DeleteLineTableSwitchOff", DeleteLine, SwLine, [](TFacts &f) { f.Line->LineColumnHoldsData = true; }, TapeLine,
         true},
        {"DeleteLinePlain", DeleteLine, SwLine, [](TFacts &) {}, TapeLine, true},
        {"DeleteLineAllOff", DeleteLine, 0, [](TFacts &) {}, {}, true},

        // Cut line and cut embedded series.
        {"CutLineUnanswered", CutLine, SwAll, [](TFacts &f) { f.Line.reset(); }, {}, false},
        {"CutLineTotalHoldsData", CutLine, SwTableColumn,
         [&](TFacts &f) {
             // Cutting asks just about the total's column. The row CutLineOwnColumnOnly below sets
             // the line's own column instead and expects silence with every switch on.
             f.Line->SeriesTotalColumnHoldsData = true;
             f.Line->TotalPosition = trailing;
         },
         CutLineText(trailing), true},
        {"CutLineTableSwitchOff", CutLine, SwAll & ~SwTableColumn,
         [](TFacts &f) { f.Line->SeriesTotalColumnHoldsData = true; }, {}, true},
        {"CutLineOwnColumnOnly", CutLine, SwAll, [](TFacts &f) { f.Line->LineColumnHoldsData = true; }, {}, true},
        {"CutEmbeddedUnanswered", CutEmbedded, SwAll, [](TFacts &f) { f.Series.reset(); }, {}, false},
        {"CutEmbeddedNotEmbedded", CutEmbedded, SwAll, [](TFacts &) {}, {}, false},
        {"CutEmbeddedColumnData", CutEmbedded, SwTableColumn,
         [&](TFacts &f) {
             // Replaces the whole record instead of changing the starting one, so what is not set
             // here is a default, apart from the item count of SeriesState. The question needs all
             // three values: embedded, column data and a column text. Without the text the cut
             // goes on unasked.
             f.Series = SeriesState([&](auto &s) {
                 s.SeriesIsEmbedded = s.EmbeddedSeriesColumnHoldsData = true;
                 s.ColumnText = at;
             });
         },
         CutEmbeddedText(at), true},
        {"CutEmbeddedNoColumnText", CutEmbedded, SwAll,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = s.EmbeddedSeriesColumnHoldsData = true; }); },
         {}, true},
        {"CutEmbeddedTableSwitchOff", CutEmbedded, SwAll & ~SwTableColumn,
         [&](TFacts &f) {
             // The same facts as in the asking case, with just the column switch taken out (127 -
             // 32 = 95). The cut goes on silently, and no other switch brings up a plainer
             // question.
             f.Series = SeriesState([&](auto &s) {
                 s.SeriesIsEmbedded = s.EmbeddedSeriesColumnHoldsData = true;
                 s.ColumnText = at;
             });
         },
         {}, true},

        // Delete series.
        {"DeleteSeriesUnanswered", DeleteSeries, SwSeries, [](TFacts &f) { f.Series.reset(); }, SeriesText, true},
        {"DeleteSeriesUnansweredSwitchOff", DeleteSeries, SwAll & ~SwSeries, [](TFacts &f) { f.Series.reset(); }, {}, true},
        {"DeleteSeriesEmbeddedTable", DeleteSeries, SwTableColumn,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = s.EmbeddedSeriesColumnHoldsData = true; }); },
         EmbeddedTable, true},
        {"DeleteSeriesTotalSeriesTable", DeleteSeries, SwTableColumn,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.FocusInTotalSeries = s.TableColumnHoldsSeriesData = true; }); },
         TotalSeriesTable, true},
        {"DeleteSeriesTable", DeleteSeries, SwTableColumn,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.TableColumnHoldsSeriesData = true; }); }, SeriesTable, true},
        {"DeleteSeriesOneEntryWithTableData", DeleteSeries, SwTableColumn,
         [](TFacts &f) {
             f.Series = SeriesState([](auto &s) {
                 // One entry would silence the plain question, as the next row shows. Here it
                 // still asks, so table data has to be looked at before the one-entry rule.
                 s.ItemCount = 1;
                 s.TableColumnHoldsSeriesData = true;
             });
         },
         SeriesTable, true},
        {"DeleteSeriesOneEntry", DeleteSeries, SwAll,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.ItemCount = 1; }); }, {}, true},
        {"DeleteSeriesTotalSeries", DeleteSeries, SwAll,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.FocusInTotalSeries = true; }); }, {}, true},
        {"DeleteSeriesTableDataSwitchOff", DeleteSeries, SwSeries,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.TableColumnHoldsSeriesData = true; }); }, SeriesText, true},
        {"DeleteSeriesEmbedded", DeleteSeries, SwSeries,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = true; }); }, EmbeddedSeries, true},
        {"DeleteSeriesSwitchOff", DeleteSeries, SwAll & ~SwSeries, [](TFacts &) {}, {}, true},

        // Empty embedded series.
        {"EmptyUnanswered", EmptyEmbedded, SwTableColumn, [](TFacts &f) { f.Series.reset(); }, EmptyTableText, true},
        {"EmptyUnansweredTableSwitchOff", EmptyEmbedded, SwSeries, [](TFacts &f) { f.Series.reset(); }, EmptyText, true},
        {"EmptyNotEmbedded", EmptyEmbedded, SwAll, [](TFacts &) {}, {}, false},
        {"EmptyTableData", EmptyEmbedded, SwTableColumn,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = s.TableColumnHoldsSeriesData = true; }); },
         EmptyTableText, true},
        {"EmptyOneEntry", EmptyEmbedded, SwAll,
         [](TFacts &f) {
             f.Series = SeriesState([](auto &s) {
                 s.SeriesIsEmbedded = true;
                 // A single entry goes without a question even with every switch on, and the
                 // result is still true, so the emptying proceeds.
                 s.ItemCount = 1;
             });
         },
         {}, true},
        {"EmptyEmbedded", EmptyEmbedded, SwSeries,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = true; }); }, EmptyText, true},
        {"EmptySwitchOff", EmptyEmbedded, SwAll & ~SwSeries,
         [](TFacts &f) { f.Series = SeriesState([](auto &s) { s.SeriesIsEmbedded = true; }); }, {}, true},

        // Erase the tape, clear the memory.
        {"EraseTableData", EraseTape, SwTableColumn, [](TFacts &f) { f.TapeTableData = true; }, EraseTable, true},
        {"EraseTableSwitchOff", EraseTape, SwErase, [](TFacts &f) { f.TapeTableData = true; },
         QStringLiteral("Confirm erase tape."), true},
        {"EraseUnanswered", EraseTape, SwErase | SwTableColumn, [](TFacts &f) { f.TapeTableData.reset(); },
         QStringLiteral("Confirm erase tape."), true},
        {"EraseSwitchOff", EraseTape, SwAll & ~SwErase, [](TFacts &) {}, {}, true},
        {"ClearEmptyMemory", ClearMemory, SwAll, [](TFacts &f) { f.Memory = Memory(true, true); }, {}, true},
        {"ClearTableData", ClearMemory, SwTableColumn, [](TFacts &f) { f.Memory = Memory(true, false); }, ClearTable, true},
        {"ClearMemory", ClearMemory, SwErase, [](TFacts &f) { f.Memory = Memory(true, false); },
         QStringLiteral("Confirm clear Memory."), true},
        {"ClearSwitchOff", ClearMemory, SwAll & ~SwErase, [](TFacts &f) { f.Memory = Memory(false, false); }, {}, true},
        {"ClearUnanswered", ClearMemory, SwAll, [](TFacts &f) { f.Memory.reset(); }, {}, true},

        // Disabling tapes and the table.
        {"DisableMemoryNotEnabled", DisableMemory, SwAll, [](TFacts &f) { f.MemoryEnabled = Enabled(false); }, {}, false},
        {"DisableMemoryUnanswered", DisableMemory, SwAll, [](TFacts &f) { f.MemoryEnabled.reset(); }, {}, false},
        {"DisableMemoryTableData", DisableMemory, SwTableColumn, [](TFacts &) {}, MemoryTable, true},
        {"DisableMemoryNotEmptyAllOff", DisableMemory, 0, [](TFacts &) {}, MemoryContent, true},
        {"DisableMemoryEmpty", DisableMemory, SwAll,
         [](TFacts &f) { (*f.Disabling)[QStringLiteral("Memory")] = Disabling(false, true); }, {}, true},
        {"DisableSideNone", DisableSide, SwAll, [](TFacts &f) { f.SideTape = Side(false); }, {}, false},
        {"DisableSideTableData", DisableSide, SwTableColumn, [](TFacts &) {}, SideTable, true},
        {"DisableSideNotEmpty", DisableSide, 0, [](TFacts &) {}, SideContent, true},
        {"DisableSideEmpty", DisableSide, SwAll,
         [](TFacts &f) { (*f.Disabling)[QStringLiteral("Side Tape")] = Disabling(false, true); }, {}, true},
        {"DisableAuxTableData", DisableAuxB, SwTableColumn, [](TFacts &) {}, AuxTable, true},
        {"DisableAuxNotEmpty", DisableAuxB, SwAll & ~SwTableColumn, [](TFacts &) {}, AuxContent, true},
        {"DisableAuxEmpty", DisableAuxB, SwAll,
         [](TFacts &f) { (*f.Disabling)[QStringLiteral("Aux B")] = Disabling(false, true); }, {}, true},
        {"DisableAuxUnanswered", DisableAuxB, SwAll, [](TFacts &f) { f.Disabling.reset(); }, {}, true},
        {"DisableTable", DisableTable, 0, [](TFacts &f) { f.Table = Table(true, false); },
         QStringLiteral("Confirm disable table.  The \r\ncontents of the table will \r\nbe lost if you proceed."), true},
        {"DisableTableEmpty", DisableTable, SwAll, [](TFacts &f) { f.Table = Table(true, true); }, {}, true},
        {"DisableTableUnanswered", DisableTable, SwAll, [](TFacts &f) { f.Table.reset(); }, {}, true},

        // The switch-only questions.
        {"DeleteTableColumn", DeleteTableColumn, SwTableColumn, [](TFacts &) {},
         QStringLiteral("Confirm delete table column."), true},
        {"DeleteTableColumnOff", DeleteTableColumn, SwAll & ~SwTableColumn, [](TFacts &) {}, {}, true},
        {"DeleteTableLine", DeleteTableLine, SwTableLine, [](TFacts &) {}, QStringLiteral("Confirm delete table line."),
         true},
        {"DeleteTableLineOff", DeleteTableLine, SwAll & ~SwTableLine, [](TFacts &) {}, {}, true},
        {"EmptyTable", EmptyTable, SwEmptyReset, [](TFacts &) {},
         QStringLiteral("Confirm empty table.\r\nEmptying the table removes all \r\ndata but leaves the table \r\ncolumns "
                        "assigned to tape lines."),
         true},
        {"EmptyTableOff", EmptyTable, SwAll & ~SwEmptyReset, [](TFacts &) {}, {}, true},
        {"ResetTable", ResetTable, SwEmptyReset, [](TFacts &) {},
         QStringLiteral("Confirm reset table.\r\nResetting the table removes all \r\ndata and column assignments."), true},
        {"ResetTableOff", ResetTable, SwAll & ~SwEmptyReset, [](TFacts &) {}, {}, true},
        {"DisableTapeAnnotations", DisableTapeAnnots, SwAnnot, [](TFacts &) {},
         QStringLiteral("Confirm disable tape annotations.  The \r\ncontents of the annotations columns of \r\nall enabled "
                        "tapes in this file will be \r\nlost if you proceed."),
         true},
        {"DisableTapeAnnotationsOff", DisableTapeAnnots, SwAll & ~SwAnnot, [](TFacts &) {}, {}, true},
        {"DisableTableAnnotations", DisableTableAnnots, SwAnnot, [](TFacts &) {},
         QStringLiteral("Confirm disable table annotations.  The \r\ncontents of the table annotations column \r\nwill be "
                        "lost if you proceed."),
         true},
        {"DisableTableAnnotationsOff", DisableTableAnnots, SwAll & ~SwAnnot, [](TFacts &) {}, {}, true},
    };
    return cases;
}

// A test opens the window, hands its facts to Answer, sets the switches where they matter and then
// asks through Window->Prompts(). The questions take their facts from the window's mediator, so
// the handlers have to be in place before the call.
class CalcPrompts : public WindowFixture {
protected:
    // The facts every case starts from: a middle line of a tape with two
    // entries and a non-empty memory, side tape and auxiliary tape B, all
    // fed to no table column unless a case says so.
    static TFacts StartingFacts()
    {
        TFacts f;
        // The optional needs a value here, because the cases write through f.Line-> and that is
        // undefined on an empty one. The same holds for Disabling, which cases change through
        // (*f.Disabling)[name].
        f.Line = TMedFileMgr_TapeLineStateVariables();
        f.Series = SeriesState([](auto &) {});
        f.TapeTableData = false;
        f.Memory = Memory(false, false);
        // Memory enabled and a side tape present are what the disabling questions require first.
        // If either is missing, its question gives false without asking.
        f.MemoryEnabled = Enabled(true);
        f.SideTape = Side(true);
        // All three tapes start with table data and contents. A disabling case that changes
        // nothing thus gets the table text with the column switch on and the contents text with it
        // off. The keys are the exact names the questions have to send.
        f.Disabling = std::map<QString, TMedFileMgr_DisablingTapeState>{
            {QStringLiteral("Memory"), Disabling(true, false)},
            {QStringLiteral("Side Tape"), Disabling(true, false)},
            {QStringLiteral("Aux B"), Disabling(true, false)}};
        f.Table = Table(false, true);
        return f;
    }

    // The fake manager: each event answers its fact or is not handled.
    void Answer(const TFacts &facts)
    {
        TStMediator &m = Window->Mediator();
        // One helper for the events that answer with a whole record. It takes the optional itself,
        // so that an unset fact can become a missing handler.
        const auto fill = [&m](const char *event, const auto &fact) {
            using TRecord = std::decay_t<decltype(*fact)>;
            const QString name = QString::fromLatin1(event);
            if (!fact) {
                // Skipping the Add would not be enough. The test loop calls Answer again and again
                // on the same window, and the handler of an earlier case would still give its old
                // answer.
                m.Remove(name);
                return;
            }
            // The record is copied into the handler, because the facts belong to the caller and
            // may be gone when the question runs; one test even passes a temporary. The copy also
            // fixes the type: the event's out parameter must be a TRecord for the cast to succeed.
            m.Add(name, [record = *fact](const TMedParam *, TMedParam *out) {
                *dynamic_cast<TRecord *>(out) = record;
            });
        };
        // Each event name is paired with the record type its sender passes as the out parameter.
        // The compiler cannot check this pairing, since the name is just a string.
        fill("FileMgr_GetCurrentTapeLineState", facts.Line);
        fill("FileMgr_GetCurrentSeriesState", facts.Series);
        fill("FileMgr_GetMemoryState", facts.Memory);
        fill("FileMgr_GetMemoryEnabledState", facts.MemoryEnabled);
        fill("FileMgr_GetSideTapeState", facts.SideTape);
        fill("FileMgr_GetTableState", facts.Table);
        // Kept out of fill, because the answer goes into the Value of a TMedBoolean and does not
        // replace a whole record.
        const QString tapeData = QStringLiteral("FileMgr_ATableColHasCurrTapeData");
        if (facts.TapeTableData)
            m.Add(tapeData, [value = *facts.TapeTableData](const TMedParam *, TMedParam *out) {
                dynamic_cast<TMedBoolean *>(out)->Value = value;
            });
        else
            m.Remove(tapeData);
        // Kept out of fill as well, because this answer depends on the input: the tape's name
        // selects the record.
        const QString disabling = QStringLiteral("FileMgr_GetDisablingTapeState");
        if (facts.Disabling)
            m.Add(disabling, [states = *facts.Disabling](const TMedParam *in, TMedParam *out) {
                // The match is exact. A question that sent "Aux &B - Rent" instead of "Aux B"
                // would get the default record, and the auxiliary tape cases would lose the facts
                // set up for them.
                const auto found = states.find(dynamic_cast<const TMedString *>(in)->Value);
                *dynamic_cast<TMedFileMgr_DisablingTapeState *>(out) =
                    found == states.end() ? TMedFileMgr_DisablingTapeState() : found->second;
            });
        else
            m.Remove(disabling);
    }

    static void SetSwitches(unsigned on)
    {
        // The settings are one shared object that outlives a single case. All seven switches are
        // therefore written each time, the ones that are off included, so nothing is left from the
        // case before. A masked value such as 32 counts as on.
        TApplControlData &s = *qxGloObj::ApplControlData();
        s.SetConfirmDeleteLine(on & SwLine);
        s.SetConfirmDeleteSeries(on & SwSeries);
        s.SetConfirmEraseTape(on & SwErase);
        s.SetConfirmDisableAnnot(on & SwAnnot);
        s.SetConfirmDeleteTableLine(on & SwTableLine);
        s.SetConfirmDeleteTableColumn(on & SwTableColumn);
        s.SetConfirmEmptyResetTable(on & SwEmptyReset);
    }
};

TEST_F(CalcPrompts, EachQuestionChoosesItsTextOrAsksNothing)
{
    Open();
    for (const TPromptCase &c : PromptCases()) {
        // Both answers are tried even where nothing is asked. For a silent case this shows that
        // the result does not depend on the waiting answer, and for an asking case that it follows
        // the answer.
        for (const TMsgResult answer : {TMsgResult::Ok, TMsgResult::Cancel}) {
            SCOPED_TRACE(std::string(c.Name) + (answer == TMsgResult::Ok ? " OK" : " Cancel"));
            // Built anew for each run, so the changes of one case cannot leak into the next.
            TFacts facts = StartingFacts();
            c.Facts(facts);
            Answer(facts);
            SetSwitches(c.Switches);
            // The last beep message is kept outside the window and the recorder, so one left by an
            // earlier case is cleared first.
            qvMsgSto::SetLastBeepMessage(QString());
            // A recorder for each run, so that the counts of boxes and beeps belong to this one
            // question. It has to exist before the question is asked.
            TMessageBoxRecorder boxes;
            boxes.Answers.push_back(answer);

            const bool result = c.Ask(Window->Prompts());

            const bool asked = !c.Text.isEmpty();
            // An assertion that stops the test, because front() below is undefined on an empty
            // list. A failure here also ends the cases that would follow.
            ASSERT_EQ(boxes.Shown.size(), asked ? 1u : 0u);
            // A count given in the row wins. Otherwise -1 turns into one beep with a question and
            // none without.
            EXPECT_EQ(boxes.Beeps, c.Beeps >= 0 ? c.Beeps : int(asked));
            if (asked) {
                const TMessageBoxRequest &box = boxes.Shown.front();
                EXPECT_EQ(box.Text, c.Text);
                EXPECT_EQ(box.Caption, QStringLiteral("Tallivorne - Confirm"));
                EXPECT_EQ(box.Buttons, TMsgButtons::OkCancel);
                EXPECT_EQ(box.Icon, TMsgIcon::Question);
                EXPECT_EQ(result, answer == TMsgResult::Ok);
            } else {
                EXPECT_EQ(result, c.Result);
            }
        }
    }
}

TEST_F(CalcPrompts, DeletingTheLastLineLeavesItsReasonAsTheLastBeepMessage)
{
    Open();
    TFacts facts = StartingFacts();
    // Both facts are set on purpose. The zero total would bring up a question of its own, so the
    // empty list of boxes shows that the last-line refusal comes first.
    facts.Line->OnLastLine = true;
    facts.Line->InnerZeroTotalAfterStatistics = true;
    Answer(facts);
    TMessageBoxRecorder boxes;
    EXPECT_FALSE(Window->Prompts().ConfirmDeleteLine());
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot delete the last tape line."));
}

TEST_F(CalcPrompts, TheDisablingQuestionsAskForTheTapeTheyDisable)
{
    Open();
    // The starting facts let the memory and side tape questions get past their first checks. The
    // handler for the tape's state is then replaced below by one that notes the names.
    Answer(StartingFacts());
    QStringList asked;
    Window->Mediator().Add(QStringLiteral("FileMgr_GetDisablingTapeState"), [&asked](const TMedParam *in, TMedParam *) {
        // Notes the name and leaves the out record untouched, so the questions go on with the
        // record as made. Their results are ignored, as this test is about the names and their
        // order.
        asked << dynamic_cast<const TMedString *>(in)->Value;
    });
    TMessageBoxRecorder boxes;
    Window->Prompts().ConfirmDisableMemory();
    Window->Prompts().ConfirmDisableSideTape();
    Window->Prompts().ConfirmDisableAuxTape(QStringLiteral("Aux &B - Rent"));
    // A caption without a description. The mark still has to go, giving "Aux Q", and there is no "
    // - " to cut at.
    Window->Prompts().ConfirmDisableAuxTape(QStringLiteral("Aux &Q"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Memory"), QStringLiteral("Side Tape"), QStringLiteral("Aux B"),
                                  QStringLiteral("Aux Q")}));
}

// --- The save questions --------------------------------------------------------------------------------

TEST_F(CalcPrompts, OneChangedFileIsNamedWithoutItsFolder)
{
    Open();
    TMessageBoxRecorder boxes;
    boxes.Answers = {TMsgResult::No};
    // The answer comes back as it is, not as a yes or no flag, because the caller has to tell No
    // from Cancel. The path has a folder so that the text below can show it being left out.
    EXPECT_EQ(Window->Prompts().ConfirmSaveFile(User.Path(QStringLiteral("documents/budget.tlv"))), TMsgResult::No);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("File \"budget.tlv\" changed.  \r\nDo you want to save the changes?"));
    EXPECT_EQ(boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Confirm"));
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgButtons::YesNoCancel);
    EXPECT_EQ(boxes.Shown[0].Icon, TMsgIcon::Question);
    // The save question is silent, unlike the confirmations in the case table, which beep once
    // with each question.
    EXPECT_EQ(boxes.Beeps, 0);
}

TEST_F(CalcPrompts, SeveralChangedFilesAreListedInOneQuestion)
{
    Open();
    // No and Cancel both end the matter at the list question: one box, and that same answer as the
    // result. Yes is left to the next test, since it leads to further questions.
    for (const TMsgResult answer : {TMsgResult::No, TMsgResult::Cancel}) {
        TMessageBoxRecorder boxes;
        boxes.Answers = {answer};
        EXPECT_EQ(Window->Prompts().ConfirmSaveFiles({User.Path(QStringLiteral("one/a.tlv")),
                                                      User.Path(QStringLiteral("two/b.tlv"))}),
                  answer);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        // The two files lie in different folders, and just their names are listed. They are joined
        // by a comma and a line break inside a single pair of quotes, not quoted one by one.
        EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Files \r\n\"a.tlv,\r\nb.tlv\" changed.  \r\nDo you want to save one "
                                                      "or more of the changed files?"));
        EXPECT_EQ(boxes.Shown[0].Buttons, TMsgButtons::YesNoCancel);
        EXPECT_EQ(boxes.Beeps, 0);
    }
}

TEST_F(CalcPrompts, YesToSeveralAsksEachUntilTheFirstCancel)
{
    Open();
    QStringList saved;
    // Stands in for the real save and notes the path it is asked to write, so the files need not
    // exist. The full path is expected here, although the questions show just the name.
    Window->Mediator().Add(QStringLiteral("FileMgr_SaveFileByName"), [&saved](const TMedParam *in, TMedParam *) {
        saved << dynamic_cast<const TMedString *>(in)->Value;
    });
    const QStringList files{User.Path(QStringLiteral("a.tlv")), User.Path(QStringLiteral("b.tlv")),
                            User.Path(QStringLiteral("c.tlv"))};
    struct TCase {
        // Used from the front: the first answers the list question, the following ones the files
        // in order.
        std::deque<TMsgResult> Answers;
        TMsgResult Result;
        // Counts the list question as well, so a run through all three files makes four.
        int Questions;
        QStringList Saved;
    };
    // The result is the last answer given. In the first row Yes opens the round, a.tlv is saved
    // and Cancel at b.tlv ends it: three questions, c.tlv is not reached, and the first save
    // stands. In the third row two files are saved, yet the result is No because that was the
    // answer for c.tlv.
    const TCase cases[] = {
        {{TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Cancel}, TMsgResult::Cancel, 3, {files[0]}},
        {{TMsgResult::Yes, TMsgResult::No, TMsgResult::No, TMsgResult::Yes}, TMsgResult::Yes, 4, {files[2]}},
        {{TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Yes, TMsgResult::No}, TMsgResult::No, 4, {files[0], files[1]}},
        {{TMsgResult::No}, TMsgResult::No, 1, {}},
    };
    for (const TCase &c : cases) {
        // The handler writes into this one list for every row, so it is emptied first; otherwise
        // the second row would still hold the first row's file.
        saved.clear();
        TMessageBoxRecorder boxes;
        boxes.Answers = c.Answers;
        EXPECT_EQ(Window->Prompts().ConfirmSaveFiles(files), c.Result);
        EXPECT_EQ(int(boxes.Shown.size()), c.Questions);
        EXPECT_EQ(saved, c.Saved);
    }
}

} // namespace

namespace {

// --- The commands that ask ----------------------------------------------------------------------------

class CalcPromptsWired : public WindowFixture {
protected:
    // A member instead of a local, so that one recorder covers every command of a test. Shown
    // keeps growing from step to step, which is why the tests expect 1, then 2, and an unchanged 2
    // where nothing is asked.
    TMessageBoxRecorder Boxes;
};

TEST_F(CalcPromptsWired, DeleteLineAsksBeforeTheLineGoes)
{
    Open();
    // Set here because the settings are shared, and another test may have left the switch off.
    qxGloObj::ApplControlData()->SetConfirmDeleteLine(true);
    Type(QStringLiteral("12+30+"));
    // Leaves the line on which the typing ended, since the last tape line is refused with a beep
    // and would not bring up the question.
    Press(Qt::Key_Up);
    const QStringList typed = Lines();
    Window->activateWindow();
    // The shortcut below needs an active window and the focus in the view. Activation is up to the
    // window system and takes time, so the test waits for it and stops if it does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    View().setFocus();

    Boxes.Answers = {TMsgResult::Cancel};
    Press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Confirm delete tape line."));
    // Compares the complete text of the tape, so Cancel must leave every line as it was and not
    // just their number.
    EXPECT_EQ(Lines(), typed);

    Boxes.Answers = {TMsgResult::Ok};
    // The same command by another route, the toolbar button, and later by the menu. Each has to go
    // through the question.
    Click(Form().tbtnDeleteLine);
    EXPECT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Lines().size(), typed.size() - 1);

    // The only line is never deleted.
    qvMsgSto::SetLastBeepMessage(QString());
    Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
    // Runs what opening the new file has posted, so the menu command meets the fresh tape with its
    // single line.
    RunPosted();
    Click(Form().mniEditDeleteLine);
    // Still the two boxes from before: the refusal shows no question, even though the line switch
    // is on.
    EXPECT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot delete the last tape line."));
    EXPECT_EQ(Tape().Rows().LineCount(), 1);
}

TEST_F(CalcPromptsWired, ThePostedSeriesDeletionsAskFirst)
{
    Open();
    qxGloObj::ApplControlData()->SetConfirmDeleteSeries(true);
    for (const int message : {TCalcMessages::UM_DeleteBracketedSeries, TCalcMessages::UM_DeleteSeriesWithLine}) {
        SCOPED_TRACE(message);
        // The second pass types into whatever the first deletion has left, so the lines to compare
        // with are read again in each pass.
        Type(QStringLiteral("12+30+"));
        const QStringList typed = Lines();
        // Starts the count again for each message, so that 1 and 2 below mean the same in both
        // passes.
        Boxes.Shown.clear();
        Boxes.Answers = {TMsgResult::Cancel};
        Post(message);
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Confirm delete calculation series."));
        EXPECT_EQ(Lines(), typed);

        Boxes.Answers = {TMsgResult::Ok};
        Post(message);
        EXPECT_EQ(Boxes.Shown.size(), 2u);
        // Asks just for a shorter tape, not for an exact number of lines, so the same check serves
        // both messages.
        EXPECT_LT(Lines().size(), typed.size());
    }
}

} // namespace
