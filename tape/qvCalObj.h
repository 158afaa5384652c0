// qvCalObj: the calculator object of one tape.
//
// A tape keeps no list of line objects: every tape line is one row of the
// tape's grid (row 0 is the heading row, line n is row n). The Entries cell
// holds the entry, the Symbols cell the line code, whose first character is
// the line kind; the row's properties ride on the Entries cell as a
// TCalcParams object and so move with the row. The structure of the tape
// (series, embedded series, group and grand total blocks, line groups) is
// read from the line codes and the STYP property by the row predicates and
// finders, which are pure functions of the grid's content.
//
// Rows and columns are 0-based grid indexes. Operations that take a row
// accept any index: outside the grid getters give an empty text, -1, false
// or character 0 and setters do nothing. Finders give true and the row, or
// false and -1.
#pragma once

#include "qvCalObj_infolists.h"
#include "qvCalObj_linkcmd.h"
#include "qvCalObj_rows.h"

#include "StMediator.h"
#include "qvMsgSto.h"
#include "qxGloTyp.h"
#include "tExtGrid.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace qvCalObj {

// Messages the tape posts to the main window.
constexpr int UM_FitWidth = qvMsgSto::WM_USER + 110;

// Lets queued events run (painting, posted messages) in the middle of a long
// operation. Without a handler the application's events are processed,
// user input excluded; engine tests install a handler that does nothing.
void ProcessPendingMessages();
void SetProcessMessagesHandler(std::function<void()> handler);

} // namespace qvCalObj

class TCalculator {
public:
    TCalculator(TZor_ExtStringGrid &grid, TStMediator *mediator);
    virtual ~TCalculator();
    TCalculator(const TCalculator &) = delete;
    TCalculator &operator=(const TCalculator &) = delete;

    // ======================================================================
    // Event hooks. The document sets them when it creates the tape; each has
    // at most one handler, and an unset hook is skipped (the three queries
    // then answer 0 pending links, 20 table data columns and "not in use").
    // Declared in the order the tape declares them.
    std::function<void(TCalculator &)> OnEntryCompleted;
    std::function<void(TCalculator &)> OnDataEntryOptionChanged;
    std::function<void(TCalculator &)> OnDecimalPlacesChanged;
    std::function<int()> OnGetPendingLinkCount;
    std::function<int()> OnGetMaxTableDataColumns;
    std::function<bool(QChar letter)> OnIsAuxTapeIdUsed;
    std::function<void(TCalculator &)> OnLineGroupsPending;
    std::function<void(TCalculator &)> OnLinkSourcesChanged;
    std::function<void(TCalculator &)> OnTotalsChanged;
    std::function<void(QChar tapeLetter, int row)> OnLineGroupRecalcNeeded;
    std::function<void(TCalculator &, int row)> OnLinkDestinationChanged;
    std::function<void(const QString &linkCommand)> OnLinkSourceAnnotationEdited;
    std::function<void(const QString &linkCommand)> OnLinkSourceChangeQueued;
    std::function<void(TCalculator &)> OnAnnotationsColumnShown;
    std::function<void(TCalculator &)> OnLineNumbersColumnShown;
    std::function<void(TCalculator &)> OnLinksColumnShown;
    std::function<void(TCalculator &)> OnRunningTotalColumnShown;
    std::function<void(TCalculator &)> OnTableColumnsColumnShown;
    std::function<void(TCalculator &)> OnThousandthSeparatorsChanged;
    std::function<void(TCalculator &)> OnThousandSeparatorsChanged;
    std::function<void(TCalculator &, int row)> OnAnnotationEdited;
    std::function<void(TCalculator &, int row)> OnTableColumnCellEdited;
    std::function<void(TCalculator &)> OnTapeCleared;
    std::function<void(TCalculator &)> OnLineCountChanged;
    std::function<void(TCalculator &, int lineNumber)> OnLineNumberChanged;
    std::function<void(TCalculator &)> OnTotalTypeChanged;
    std::function<void(TCalculator &)> OnTrigUnitsChanged;
    std::function<void(TCalculator &)> OnLinkAnnotationsChanged;
    std::function<void(TCalculator &, int firstEntryRow)> OnRefreshLinkDestinations;
    std::function<void(TCalculator &, const QString &resultText)> OnSeriesResult;

    // Firing operations.
    void NotifyEntryCompleted();
    void NotifyDataEntryOptionChanged();
    void NotifyDecimalPlacesChanged();
    int GetPendingLinkCount();
    int GetMaxTableDataColumns();
    bool IsAuxiliaryTapeIdUsed(QChar letter);
    void NotifyLineGroupsPending();
    // Lets pending messages run first.
    void NotifyLinkSourcesChanged();
    void NotifyTotalsChanged();
    // Sets the row's LGSF to "R" (also without a handler), then fires.
    void MarkLineGroupForRecalc(int row);
    void NotifyLinkDestinationChanged(int row);
    // Fire with the row's link command.
    void NotifyLinkSourceAnnotationEdited(int row);
    void QueueLinkSourceChange(int row);
    void NotifyAnnotationsColumnShown();
    void NotifyLineNumbersColumnShown();
    void NotifyLinksColumnShown();
    void NotifyRunningTotalColumnShown();
    void NotifyTableColumnsColumnShown();
    void NotifyThousandthSeparatorsChanged();
    void NotifyThousandSeparatorsChanged();
    void NotifyAnnotationEdited(int row);
    void NotifyTableColumnCellEdited(int row);
    void NotifyTapeCleared();
    void NotifyLineCountChanged();
    void NotifyLineNumberChanged(int lineNumber);
    void NotifyTotalTypeChanged();
    void NotifyTrigUnitsChanged();
    void NotifyLinkAnnotationsChanged();
    void RefreshLinkDestinationsOfSeries(int firstEntryRow);

    // ======================================================================
    // Identity, settings and document services

    QChar TapeLetter() const { return m_identity.TapeLetter; }
    void SetTapeLetter(QChar letter) { m_identity.TapeLetter = letter; }
    const QString &TapeName() const { return m_identity.TapeName; }
    void SetTapeName(const QString &name) { m_identity.TapeName = name; }

    TZor_ExtStringGrid &Grid() const { return m_grid; }
    TStMediator *Mediator() const { return m_mediator; }
    // The document's entry function list; nullptr when the document gave
    // none.
    TEntryFunctionList *FunctionList() const { return m_functionList; }

    bool IsModified() const { return m_state.Modified; }
    void SetModified(bool value) { m_state.Modified = value; }

    bool IsAutoEmbedMode() const { return m_settings.DataEntryOption == 4; }
    bool IsAutoStartMode() const { return m_settings.DataEntryOption == 2; }
    bool IsEnterKeyStartMode() const { return m_settings.DataEntryOption == 3; }
    bool IsAddingMachineMode() const { return m_settings.DataEntryOption == 5; }
    int GetDefaultDecimalPlaces() const { return m_settings.DefaultDecimalPlaces; }
    const QString &GetDefaultTotalType() const { return m_settings.DefaultTotalType; }
    QChar GetDefaultTrigUnits() const { return m_settings.DefaultTrigUnits; }

    // The document's start-up settings for new tapes: 2 and "D" when nobody
    // answers.
    int StartupDecimalPlaces() const;
    QChar StartupTrigUnits() const;
    // The fraction leader in force for all tapes: a blank or "_".
    static QChar FractionSeparator();

    // Posts a window message to the main window through the document; nothing
    // is posted when the document does not relay it.
    void PostMainFormMessage(void *handle, int message, int wParam, int lParam);
    void PostFitWidthMessage();

    // Decimal places that apply at a row: SDP of its series settings row,
    // else the places of a zero total's entry, else the start-up places;
    // the tape default for a row of the open last series.
    int GetDecimalPlacesForRow(int row) const;

    // ======================================================================
    // Rows

    int FirstDataRow() const { return m_grid.FixedRows(); }
    int LastRow() const { return m_grid.RowCount() - 1; }
    int LineCount() const { return m_grid.RowCount() - m_grid.FixedRows(); }
    int LineNumberOfRow(int row) const { return row - m_grid.FixedRows() + 1; }
    int RowOfLineNumber(int lineNumber) const { return lineNumber + m_grid.FixedRows() - 1; }
    bool IsValidRow(int row) const { return row >= 0 && row < m_grid.RowCount(); }
    bool IsValidColumn(int column) const { return column >= 0 && column < m_grid.ColCount(); }
    bool IsTapeEmpty() const;

    // Frees the properties of rows first .. first + count - 1, deletes the
    // rows keeping the other rows' heights, reports the new line count and
    // marks the tape modified. Nothing when the rows are not all data rows or
    // no line would be left.
    void DeleteRows(int count, int first);

    // ======================================================================
    // Columns

    // The grid column of a kind; false when the kind is not shown (kinds 0
    // and 1 always are; kind 6 is column 0 while Annotations is shown).
    bool GetColumnOfKind(int kind, int &column) const;
    // The kind of a grid column; false for a column the tape does not show.
    bool ColumnKindOf(int column, int &kind) const;
    bool IsColumnKindShown(int kind) const;
    int EntriesColumn() const { return m_columns.Index[TapeColumn::Entries]; }
    int SymbolsColumn() const { return m_columns.Index[TapeColumn::Symbols]; }
    int RunningTotalColumn() const { return m_columns.Index[TapeColumn::RunningTotal]; }
    int AnnotationsColumn() const { return m_columns.Index[TapeColumn::Annotations]; }
    int LinksColumn() const { return m_columns.Index[TapeColumn::Links]; }
    int TableColumnsColumn() const { return m_columns.Index[TapeColumn::TableColumns]; }
    bool IsAnnotationsShown() const { return IsColumnKindShown(TapeColumn::Annotations); }
    bool IsLineNumbersShown() const { return IsColumnKindShown(TapeColumn::LineNumbers); }
    bool IsLinksShown() const { return IsColumnKindShown(TapeColumn::Links); }
    bool IsRunningTotalShown() const { return IsColumnKindShown(TapeColumn::RunningTotal); }
    bool IsTableColumnsShown() const { return IsColumnKindShown(TapeColumn::TableColumns); }
    static QString ColumnHeading(int kind);

    // Places or removes the grid column of an optional kind (2 to 5, 7) at
    // its position, keeps the other columns' widths and the stored indexes,
    // and gives a new column its stored width and heading. Showing
    // Annotations also makes column 0 the narrow fixed column. False when
    // nothing changed.
    bool PlaceColumnKind(int kind, bool shown);
    // Index bookkeeping after a column was inserted at or removed from an
    // index.
    void ShiftColumnIndexesAfterInsertion(int kind, int index);
    void ShiftColumnIndexesAfterRemoval(int kind, int index);
    void DeleteGridColumn(int index);

    // Stored widths, measured from the grid's font: the larger of the
    // heading and a sample text, plus 5 pixels.
    void ComputeColumnWidths();
    int StoredColumnWidth(int kind) const;
    int LinksColumnWidth() const;
    // Width of a trimmed heading; with CR LF the widest of its lines.
    int MeasureHeadingWidth(const QString &text) const;
    // Width of a cell text; bold for the Entries column of a final total
    // line while the total-line font style holds bold.
    int MeasureCellText(const QString &text, int column, int row) const;
    void WidenColumnForText(int column, int row, const QString &text);
    void FitLinksRowHeight(int column, int row, const QString &text);
    int MeasureAnnotationHeight(int row) const;

    // ======================================================================
    // Grid layout and display

    // Gives every shown column its stored width (column 0 the narrow width
    // while Annotations is shown) and asks the main window to fit its width.
    void ApplyColumnWidths();
    // Grows Line, Entries, Symbols, Table Columns and Running Total to their
    // heading and widest cell plus 5 pixels (never narrows them), gives Links
    // its measured width, then measures the stored widths anew.
    void AutoSizeColumns();
    // Grows one column to its heading and widest cell plus 5 pixels.
    void FitColumnWidth(int column);
    // The width the shown columns need with their grid lines.
    int GetRequiredWidth() const;

    // Default row height from the font ("M" plus 4 pixels) for every row and
    // the narrow column; the heading row fitted to its headings.
    void ApplyFontRowHeight();
    // Every data row back to the default height; the heading row stays.
    void ResetRowHeights();
    // Fits every row with a Links text to it while Links is shown.
    void RefitLinkRowHeights();
    // Sets one row's height; the cell editor keeps its selection.
    void SetRowHeightKeepingSelection(int row, int height);

    // Sizing keys on the focus cell: narrower by five widths of "9" (never
    // below five) or by one (never below one); lower by the height of "M"
    // (never below the default row height) or by one pixel (only while not
    // below it). The editor keeps its selection.
    void NarrowFocusColumnWide();
    void NarrowFocusColumn();
    void ShortenFocusRowWide();
    void ShortenFocusRow();

    // The grid's cell-alignment event: Entries, Running Total and Line
    // right, Symbols and Table Columns centre, every other column left.
    void GridSetCellAlignment(TZor_ExtStringGrid &sender, int column, int row, TAlignment &alignment);
    // The grid's select-edit-text event: gives the editor the start
    // selection of its cell, which decides what typing replaces.
    void GridSelectEditText(TZor_ExtStringGrid &sender, int column, int row, TExtInplaceEdit &editor);
    // The start selection (0-based start, length) for a text in a cell.
    void GetEditorStartSelection(int column, int row, const QString &text, int &selStart, int &selLength) const;
    // The start selection applied to the editor open on the focus cell.
    void ApplyEditorSelection();

    // Keys of the colour scheme. Column kind: Entries 3, Symbols 4, Line 2,
    // Running Total 5, Annotations 8, a fixed column 1, Links 6, Table
    // Columns 7, else 0. Line kind: "Z" line 2, embedded series 6, group
    // total block 3, grand total block 4, line group 5, heading row 7, else
    // 0. Number state: 1 negative, 3 final total, 4 both, else 0.
    int GetColumnColourKind(int column) const;
    int GetRowColourKind(int row) const;
    int GetCellNumberState(int column, int row) const;

    // Has the link manager rewrite the Links texts.
    void UpdateLinksDisplay();
    // Marks every line group for recomputing whose "<" line does not
    // directly follow a ">" line.
    void MarkAllLineGroupsForRecalc();

    // ======================================================================
    // Row properties

    QString GetRowParams(int row) const;
    // A non-empty text replaces the list; an empty one frees the row's
    // properties.
    void SetRowParams(const QString &text, int row);
    QString GetRowParam(QStringView name, int row) const;
    // An empty value removes the pair; removing the last pair frees the
    // row's properties.
    void SetRowParam(QStringView name, const QString &value, int row);
    void FreeRowParams(int first, int last);
    void FreeAllRowParams();

    // STYP; "?" for a row outside the grid.
    QString GetSeriesTypeCode(int row) const;
    void SetSeriesTypeCode(const QString &code, int row);
    QString GetLinkId(int row) const;
    // Marks the tape modified.
    void SetLinkId(int row, const QString &command);
    // Drops the "," suffix of the row's link command.
    void ClearLinkSuffix(int row);
    QString GetTableColumnId(int row) const;
    void SetTableColumnId(int row, const QString &id);
    QString GetTableColumnNumber(int row) const;
    void SetTableColumnNumber(int row, const QString &number);
    QString GetTotalLineStatus(int row) const;
    void SetTotalLineStatus(const QString &status, int row);
    QString GetLineGroupStatus(int row) const;
    void SetLineGroupStatus(const QString &status, int row);
    // TSD and TSDS live on a group or grand total block's closing line;
    // asked at the block's total line they come from the row below it, at
    // another row of the block from its settings row. Other rows: nothing.
    QString GetTotalDisplayMode(int row) const;
    void SetTotalDisplayMode(const QString &mode, int row);
    QString GetTotalDecimalsSource(int row) const;
    void SetTotalDecimalsSource(const QString &source, int row);

    // ======================================================================
    // Cells

    // Widens the column to the text (not the Links column), grows the row
    // to a Links text, then stores the text.
    void SetCellText(int column, int row, const QString &text);
    void SetLineCode(const QString &code, int row);
    // The code, with "(count)" appended while that kind's item count is
    // shown.
    void SetTotalSymbolText(int row, const QString &code, int count);
    void SetGroupTotalSymbolText(int row, const QString &code, int count);
    void SetGrandTotalSymbolText(int row, const QString &code, int count);
    void MakeTotalIndicatorLine(int row);
    void SetRunningTotalCellText(const QString &text, int row);
    void ClearRunningTotalCell(int row);
    void SetLinksCellText(int row, const QString &text);
    void ClearTableColumnCell(int row);
    void SetAnnotationText(const QString &text, int row);

    // Empty for the heading row.
    QString GetEntryText(int row) const;
    QString GetLineCode(int row) const;
    // Character 0 for the heading row: it holds no line code, so no line
    // kind test holds there.
    QChar GetLineCodeChar(int row) const;
    // Empty while the Annotations column is hidden.
    QString GetAnnotationText(int row) const;

    // The entry of an entry or total-kind line without a leading
    // multiplicative operator (kept when a letter follows it).
    QString GetEntryValueText(int row) const;
    static QString StripMultiplicativeOperator(const QString &text);
    bool IsEntryBlank(int row) const;
    bool IsOperatorOnlyAt(int row) const;
    static bool IsOperatorOnlyText(const QString &text);
    bool IsNegativeEntryAt(int row) const;
    // '-' when "-" first occurs at position 1 or 2, else '+'.
    static QChar SignOfText(const QString &text);

    // Entry-text views: the entry parsed with the function list and the
    // operator characters of the row's series.
    // The number part of an entry or total line of its series, or of a
    // line-group row that is neither a boundary nor a rule line.
    QString GetNumberTextAt(int row) const;
    // The function name of an entry line as typed; empty when none.
    QString GetFunctionNameAt(int row) const;
    // The signed operand of an entry or total line; for a complete function
    // entry its last argument.
    QString GetOperandTextAt(int row) const;
    // The operator character followed by the sign character, each when
    // present.
    QString GetEntryOperatorText(int row) const;
    // '-' when the operand text begins with "-", else '+'.
    QChar GetNumberSignAt(int row) const;
    bool EntryHasFunctionAt(int row) const;
    // The operand text is empty or a lone sign.
    bool IsNumberlessEntryAt(int row) const;
    bool IsLinkCommandAt(int row) const;
    bool IsCopyCommandAt(int row) const;

    // ======================================================================
    // Line-code predicates

    bool IsEmbeddedSeriesStart(int row) const { return CodeBegins(row, u'('); }
    bool IsEmbeddedSeriesEnd(int row) const { return CodeBegins(row, u')'); }
    bool IsLineGroupStart(int row) const { return CodeBegins(row, u'<'); }
    bool IsLineGroupEnd(int row) const { return CodeBegins(row, u'>'); }
    bool IsGroupTotalRangeStart(int row) const { return CodeBegins(row, u'['); }
    bool IsGroupTotalRangeEnd(int row) const { return CodeBegins(row, u']'); }
    bool IsGrandTotalRangeStart(int row) const { return CodeBegins(row, u'{'); }
    bool IsGrandTotalRangeEnd(int row) const { return CodeBegins(row, u'}'); }
    bool IsBoundaryLine(int row) const;
    bool IsLeadingBoundaryLine(int row) const;
    bool IsBlockOpeningLine(int row) const;
    bool IsTrailingBoundaryLine(int row) const;
    bool IsSeriesBoundaryLine(int row) const;
    bool IsSeriesEndLine(int row) const;
    bool IsClosingLine(int row) const;
    bool IsTopSeriesEndLine(int row) const;
    bool IsZeroTotalLine(int row) const;
    bool IsZeroTotalRow(int row) const { return IsZeroTotalLine(row); }
    bool IsOrdinaryEntryLine(int row) const;
    bool IsTotalKindLine(int row) const;
    bool IsTotalIndicatorLine(int row) const;
    bool IsTotalCodeLine(int row) const { return CodeBegins(row, u'T'); }
    bool IsLineGroupRuleLine(int row) const;
    bool IsGroupTotalLine(int row) const;
    bool IsGrandTotalLine(int row) const;
    // A total-kind line outside embedded series that follows a "=" line, or
    // a group or grand total line.
    bool IsFinalTotalLine(int row) const;

    // ======================================================================
    // STYP predicates

    bool IsEmbeddedSeriesRow(int row) const;
    bool IsGroupTotalSeriesRow(int row) const;
    bool IsGrandTotalSeriesRow(int row) const;
    bool IsGroupTotalVariantRow(int row) const;
    bool IsGrandTotalVariantRow(int row) const;
    bool IsStandardSeriesRow(int row) const;
    bool IsLineGroupRow(int row) const;
    bool IsStatisticsGroupRow(int row) const;
    bool IsStatisticsGroupBoundary(int row) const;

    // ======================================================================
    // Position and structure predicates

    bool IsHeadingRow(int row) const { return row == 0 && IsValidRow(row); }
    bool IsFirstRow(int row) const { return IsValidRow(row) && row == FirstDataRow(); }
    bool IsLastRow(int row) const { return IsValidRow(row) && row == LastRow(); }
    bool IsSeriesFirstRow(int row) const;
    bool FollowsSeriesEnd(int row) const;
    bool IsTopLevelSeriesRow(int row) const;
    bool IsEmbeddedSeriesExternalTotalRow(int row) const;
    bool IsInEmbeddedSeries(int row) const;
    bool IsFirstEmbeddedEntryLine(int row) const;
    bool IsLastLineOfEmbeddedSeries(int row) const;
    bool IsEmbeddedTotalLine(int row) const;
    bool IsEmptyEmbeddedSeriesLine(int row) const;
    bool IsFirstEntryOfSeries(int row) const;
    bool IsFirstEntryLine(int row) const;
    bool IsInLastSeries(int row) const;
    bool IsTopRowInLastSeries(int row) const;
    bool IsOneEntrySeries(int row) const;
    bool FollowsTotalLine(int row) const;
    bool IsEntryBeforeTotalBlock(int row) const;
    bool IsClearableStatisticsLine(int row) const;
    // The sortable segment at the row holds only entries that are numbers
    // added or subtracted: none blank, operator-only, multiplicative, a
    // function or an expression.
    bool IsSortableSegmentAt(int row) const;

    // Link and table-column predicates
    bool IsLinkSource(int row) const;
    bool IsLinkDestination(int row) const;
    bool IsPermanentLinkAt(int row) const;
    bool HasTableColumnAt(int row) const;
    bool FocusHasTableColumn() const { return HasTableColumnAt(m_grid.Row()); }

    // ======================================================================
    // Character and text predicates

    static bool IsTotalKindChar(QChar c);
    static bool IsTotalCodeText(const QString &text);
    static bool IsOperatorChar(QChar c);
    static bool IsMultiplicativeOperatorChar(QChar c);
    bool IsOperatorKeyChar(QChar c) const;
    static bool IsFractionChar(QChar c);
    static bool IsMinusChar(QChar c) { return c == u'-'; }
    bool IsTapeLetterInUse(QChar c);
    bool IsCopyCommandLetter(QChar c);
    bool IsLinkCommandLetter(QChar c);
    static bool IsTotalTypeCode(const QString &code);
    static bool IsTrigUnitsChar(QChar c) { return c == u'R' || c == u'D'; }
    bool IsFixedColumn(int column) const { return column >= 0 && column < m_grid.FixedCols(); }

    // ======================================================================
    // Finders

    bool FindNextRowWithCode(int row, QChar c, int &found) const;
    bool FindPreviousRowWithCode(int row, QChar c, int &found) const;
    bool FindNextRowOutsideLineGroup(int row, int &found) const;
    bool FindPreviousRowOutsideLineGroup(int row, int &found) const;
    bool FindSeriesStart(int row, int &found) const;
    bool FindSeriesEnd(int row, int &found) const;
    bool FindSeriesLastRow(int row, int &found) const;
    bool FindNextSeriesStart(int row, int &found) const;
    bool FindSeriesSettingsRow(int row, int &found) const;
    bool FindEmbeddedSeriesStart(int row, int &found) const;
    bool FindEmbeddedSeriesEnd(int row, int &found) const;
    bool FindExternalTotalRow(int row, int &found) const;
    bool FindFirstEmbeddedRow(int row, int &found) const;
    bool FindLastEmbeddedRow(int row, int &found) const;
    bool FindEmbeddedTotalLine(int row, int &found) const;
    bool FindNextEmbeddedRow(int row, int &found) const;
    bool FindPreviousEmbeddedRow(int row, int &found) const;
    bool FindLineGroupStart(int row, int &found) const;
    bool FindLineGroupEnd(int row, int &found) const;
    bool FindNextEntryRow(int row, int &found) const;
    bool FindPreviousEntryRow(int row, int &found) const;
    bool FindNextEntryRowInSeries(int row, int &found) const;
    bool FindPreviousEntryRowInSeries(int row, int &found) const;
    bool FindFirstEntryRow(int row, int &found) const;
    bool FindFirstEntryRowOfSeries(int row, int &found) const;
    bool FindSeriesResultRow(int row, int &found) const;
    bool FindSeriesResultRowOfRow(int row, int &found) const;
    // The series' closing total line; -1 when it has none.
    int FindTotalLineOfRow(int row) const;
    bool FindStandardSeriesTotalLine(int row, int &found) const;
    bool FindGrandTotalRange(int row, int &first, int &last) const;
    bool FindGroupTotalRange(int row, int &first, int &last) const;
    bool FindGrandTotalLineFrom(int row, int &found) const;
    bool FindTotalSeriesLineFrom(int row, int &found) const;
    bool FindPreviousTopSeriesEnd(int row, int &found) const;
    bool FindEmbeddedSeriesStartInRange(int first, int last, int &found) const;
    // The run of plain entry lines around a row, the line being typed at
    // the tape's end excluded.
    bool FindSortableSegment(int row, int &first, int &last) const;

    // STYP of the row; a line-group row takes the STYP of the next row
    // outside line groups (the type of the series before an embedded
    // series' "(" line). "?" outside the grid.
    QString GetSeriesTypeOfRow(int row) const;
    // The type of the top-level series that holds the row: empty, "gro" or
    // "gra"; "?" outside any series.
    QString GetEffectiveSeriesType(int row) const;

    // ======================================================================
    // Information lists for the managers, the page layout and pasting

    void BuildTapeTableColumnInfoList(TTapeTableColumnInfoList &list);
    void BuildTapeFieldsList(TTapeFieldsList &list) const;
    void BuildTapeTotalInfoList(TTapeTotalInfoList &list) const;
    void BuildTapeLinkInfoList(TTapeLinkInfoList &list) const;
    // The same walk over the line blocks of a clipboard record from index
    // start; blocks are numbered from 1. Gives the numbers of the last "]"
    // and the last "}" block, -1 when none.
    void BuildPastedLinkInfoList(const QStringList &lines, int start, int &lastGroupEnd, int &lastGrandEnd,
                                 TTapeLinkInfoList &list) const;
    // From the line after start: the first block that is no line-group
    // block, numbered on from number + 1; its number and the index of its
    // "Entry=" line.
    static bool FindNextClipboardEntry(int start, int number, const QStringList &lines, int &blockNumber,
                                       int &lineIndex);
    static int IndexOfEntryKey(const QStringList &lines);

    // Has the total manager fill the content list of the group or grand
    // total block that holds the row.
    void DetermineTotalSeriesContent(int row, const QString &displayMode, TTotalSeriesContentList &content,
                                     TTapeTotalInfoList &totals) const;
    void DetermineTotalSeriesContentAt(int row, const QString &displayMode, TTotalSeriesContentList &content) const;
    static bool HasTotalSeriesTotals(TTapeTotalInfoList &totals);

    void GetLinkNumberList(QStringList &list) const;
    // Empty when nobody answers.
    QString GetNewLinkNumber() const;
    // Renews the link ids of pasted lines so that the paste does not join
    // the links of the copied lines: ids of both ends get new numbers
    // (renumberPairs), ids of lone ends are listed comma-separated, lone
    // sources are dropped on request. A pair that gets no new number loses
    // its link ids when renumbering.
    void RenewPastedLinkIds(QStringList &lines, int start, QString &loneDestinations, QString &loneSources,
                            bool dropLoneSources, bool renumberPairs) const;

protected:
    // --- State, grouped ---------------------------------------------------

    struct TIdentity {
        QChar TapeLetter = QLatin1Char(' ');
        QString TapeName;
    };

    struct TSettings {
        int DataEntryOption = 1;   // 1 ManualStart .. 5 AddingMachine
        int RoundingMethod = 0;    // 0 "up", 1 "even"
        int DefaultDecimalPlaces = 2;
        QString DefaultTotalType = QStringLiteral("DE");
        QChar DefaultTrigUnits = QLatin1Char('D');
        bool AddingMachineCents = false;
        bool AKeyIsPlusKey = false;
        bool AutoIncreaseDecimalPlaces = false;
        bool AutoSetTotalType = true;
        bool ShowSeriesTotalItemCount = false;
        bool ShowGroupTotalItemCount = false;
        bool ShowGrandTotalItemCount = false;
        bool ThousandSeparators = true;
        bool ThousandthSeparators = false;
        TFontStyles TotalLineFontStyle = 0;
        QString GrandTotalCreationMode = QStringLiteral("SL");
        QString GroupTotalCreationMode = QStringLiteral("SL");
    };

    struct TColumnLayout {
        std::array<int, TapeColumn::KindCount> Index{};        // grid column of each kind
        unsigned Shown = 0;                                    // bit n: kind n shown
        std::array<int, TapeColumn::KindCount> StoredWidth{};  // per kind, in pixels
        int LinksWidth = 0;
    };

    struct TWorkingState {
        bool Modified = false;
    };

    // --- Construction -----------------------------------------------------

    void InitGrid();
    // 99 stays; below 0 gives 0, above 15 gives 15.
    static int ClampDecimalPlaces(int decimals);

    // --- Helpers ----------------------------------------------------------

    const TCalcParams *ParamsAt(int row) const;
    TCalcParams *ParamsAt(int row);
    // STYP of a row inside the grid (empty without properties).
    QString StypAt(int row) const;
    bool CodeBegins(int row, QChar c) const;
    bool CodeBeginsWithOneOf(int row, QStringView chars) const;
    // Line-code tests that are false for line-group rows.
    bool KindBegins(int row, QChar c) const;
    bool KindBeginsWithOneOf(int row, QStringView chars) const;
    bool NextOutsideIs(int row, QChar c) const;

    // --- Grid layout and display ------------------------------------------

    // What the cell editor's start selection asks of the series that holds
    // the focus row: its function list and its operator characters.
    virtual const TEntryFunctionList *EditorFunctionList(int row) const;
    virtual QString EditorOperatorChars(int row) const;
    // The widest of a column's heading and its data cells.
    int MeasureColumnContent(int column) const;

    // What the entry views need of the row's series: whether the row is one
    // of its entry or total lines, its function list and its operator
    // characters. Answered from the line kinds of the three series kinds
    // (standard, group total, grand total) by the row's effective series
    // type; a row outside any series has none.
    bool HasSeriesOfRow(int row) const;
    bool IsEntryLineOfSeries(int row) const;
    bool IsTotalLineOfSeries(int row) const;
    const TEntryFunctionList *SeriesFunctionList(int row) const;
    QString SeriesOperatorChars(int row) const;
    TEntryContents ParseEntryAt(int row) const;
    void RedirectToBlockClosingLine(int &row) const;

    // --- Data -------------------------------------------------------------

    TZor_ExtStringGrid &m_grid;
    TStMediator *m_mediator = nullptr;
    TEntryFunctionList *m_functionList = nullptr;
    TIdentity m_identity;
    TSettings m_settings;
    TColumnLayout m_columns;
    TWorkingState m_state;
};
