// Series rule objects: what a key, a command or a recalculation means on a
// line of a tape, by the kind of series that holds the line.
//
// A calculator owns one object of each kind: TStandardSeries (ordinary and
// embedded series), TGroupTotalSeries and TGrandTotalSeries. An object is
// not bound to one series: while its kind is the calculator's current
// series it keeps the bounds, editing context and settings of the series
// that holds the focus line, rebuilt from the rows whenever a line is
// selected (SelectLine). Its public fields describe that series.
//
// Rows are grid rows of the tape; operations that take a row accept any
// index and answer false, -1 or an empty text outside the grid. Key
// handlers take the key by reference (they may change it, or set it to
// character 0 to drop it) and a consumed flag that a handler sets when it
// dealt with the key completely.
//
// The header gathers the rule classes: the base (qvCalObj_seriesbase), the
// standard series (qvCalObj_standardseries) and the group and grand total
// series (qvCalObj_totalseries).
#pragma once

#include "qvCalObj_seriesbase.h"
#include "qvCalObj_standardseries.h"
#include "qvCalObj_totalseries.h"
