// The results table: keys, the annotation editor, sorting and the
// clipboard. The grid's column and row move events live with the moves in
// qvTblTyp_edit.cpp.
#include "qvTblTyp.h"

void TResultsTable::SortSmallToLarge() {}
void TResultsTable::SortLargeToSmall() {}
int TResultsTable::CompareCellValues(const QString &, const QString &) { return 0; }
void TResultsTable::MarkSortedAscending(int) {}
void TResultsTable::MarkSortedDescending(int) {}
void TResultsTable::ClearSortMark() {}
int TResultsTable::GetSortedColumn() const { return -1; }

void TResultsTable::CopyToClipboard() {}
void TResultsTable::PasteIntoCell() {}

void TResultsTable::EditingOn() {}
void TResultsTable::EditingOff() {}
void TResultsTable::RefreshEditor() {}
void TResultsTable::DoBeforeStayOnTopChange() {}
void TResultsTable::DoAfterStayOnTopChange() {}
void TResultsTable::RememberAnnotation(int) {}
void TResultsTable::RestoreAnnotation(int) {}
void TResultsTable::SetColumnWidthKeepingEditor(int, int) {}
void TResultsTable::SetRowHeightKeepingEditor(int, int) {}
void TResultsTable::PageUp() {}
void TResultsTable::PageDown() {}
void TResultsTable::NextRow() {}
void TResultsTable::PriorRow() {}
void TResultsTable::NarrowColumnLarge() {}
void TResultsTable::NarrowColumnSmall() {}
void TResultsTable::WidenColumnLarge() {}
void TResultsTable::WidenColumnSmall() {}
void TResultsTable::ShortenRowLarge() {}
void TResultsTable::ShortenRowSmall() {}
void TResultsTable::HeightenRowLarge() {}
void TResultsTable::HeightenRowSmall() {}

void TResultsTable::GridKeyDown(int &, TShiftState) {}
void TResultsTable::GridKeyPress(QChar &) {}
void TResultsTable::GridSelectCell(int, int, bool &) {}
void TResultsTable::SelectEditText(int, int, TExtInplaceEdit &) {}
