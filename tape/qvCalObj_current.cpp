// The tape's series rule objects, its current series and what the menus and
// the document read of it and of the focus row; the series values of a row;
// the working state kept between keys.
#include "qvCalObj.h"
#include "LineGroupManager.h"

#include "MathLib_numbers.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_locale.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

// --- Rule objects ----------------------------------------------------------------------

std::unique_ptr<TSeriesBase> TCalculator::CreateSeriesObject(const QString &code)
{
    // An empty code means the standard series, the same empty code that ClearTape looks up through
    // FindSeriesObject. Any code other than the empty one, "gro" and "gra" falls through to null,
    // so the caller has to test the result.
    if (code.isEmpty())
        return std::make_unique<TStandardSeries>(this, m_functionList);
    if (code == u"gro")
        return std::make_unique<TGroupTotalSeries>(this, nullptr);
    if (code == u"gra")
        return std::make_unique<TGrandTotalSeries>(this, nullptr);
    return nullptr;
}

// An index below 0 or past the end gives null instead of reading outside the list. The pointer is
// borrowed: m_seriesList keeps ownership, so it must not be deleted or kept after the list
// changes.
TSeriesBase *TCalculator::SeriesObject(int index) const
{
    if (index < 0 || index >= SeriesObjectCount())
        return nullptr;
    return m_seriesList[static_cast<size_t>(index)].get();
}

TSeriesBase *TCalculator::FindSeriesObject(const QString &code) const
{
    // Empty slots are skipped, and if two objects carried the same code the earlier one in the
    // list would win.
    for (const auto &series : m_seriesList)
        if (series && series->SeriesTypeCode == code)
            return series.get();
    return nullptr;
}

// Finds the object by the row's effective type and leaves m_currentSeries alone, unlike
// SelectCurrentSeries, so it can be asked about a row other than the focus row.
TSeriesBase *TCalculator::FindSeriesOfRow(int row) const
{
    if (!m_rows.IsValidRow(row) || m_seriesList.empty())
        return nullptr;
    const QString type = m_structure.GetEffectiveSeriesType(row);
    // "?" is handled as a row without a usable type and ends the search before the list is
    // consulted.
    if (type == u"?")
        return nullptr;
    return FindSeriesObject(type);
}

// Offers the row to the series objects in list order and makes the first one that accepts it
// current. Because SelectLine is a call on the object that may change its state, objects after the
// accepting one are not asked.
bool TCalculator::SelectCurrentSeries(int row)
{
    // Cleared before the search, so when no object accepts the row the former series does not stay
    // current. Code that reads m_currentSeries must therefore cope with null, as the getters below
    // do with their fallback values.
    m_currentSeries = nullptr;
    for (const auto &series : m_seriesList) {
        if (series && series->SelectLine(row)) {
            m_currentSeries = series.get();
            return true;
        }
    }
    return false;
}

// Lets the row's own series judge the entry text that is already in the row. Only the yes or no is
// passed on; the message and error position that ValidateEntry fills in are dropped. A row without
// a series object counts as not valid.
bool TCalculator::IsEntryValidAt(int row)
{
    TSeriesBase *series = FindSeriesOfRow(row);
    if (!series)
        return false;
    QString msg;
    int errorPos = 0;
    // The units become a flag that is true for everything except 'R', so 'D' passes true and 'R'
    // passes false.
    return series->ValidateEntry(m_rows.GetEntryText(row), GetTrigUnitsForRow(row) != u'R', msg, errorPos);
}

bool TCalculator::IsEditableLineGroupRow(int row) const
{
    return LineGroupManager().IsEditableRow(this, row);
}

// On true, first and last hold the rows of the one statistical function that would be deleted.
// They are meant to be read only then.
bool TCalculator::LineGroupDeletesOneFunction(int row, int &first, int &last) const
{
    // Both outputs start at -1, so a refusal by DeletesOneFunctionOnly leaves an impossible range
    // behind instead of the caller's old values.
    first = -1;
    last = -1;
    if (!LineGroupManager().DeletesOneFunctionOnly(this, row))
        return false;
    TLineGroupManager::StatisticalFunctionRows(*this, row, first, last);
    // The range must start at a real row and not run backwards: 4 to 6 passes, -1 to -1 does not.
    return first >= 0 && first <= last;
}

// The table data lives behind the mediator, so the question is sent as an event carrying the row's
// column id. No mediator, no id or no handler for the event all answer false.
bool TCalculator::HasTableColumnData(int row) const
{
    if (!m_rows.IsValidRow(row) || !m_mediator)
        return false;
    const QString id = m_rows.GetTableColumnId(row);
    const QString event = QStringLiteral("TableMgr_IsTableColumnEmpty");
    if (id.isEmpty() || !m_mediator->IsHandled(event))
        return false;
    TMedString in;
    in.Value = id;
    TMedBoolean empty;
    // Preset to true so that a handler which leaves the result untouched is read as "no data".
    empty.Value = true;
    m_mediator->Handle(event, &in, &empty);
    return !empty.Value;
}

// --- Current series and focus ------------------------------------------------------------

int TCalculator::CurrentSeriesDecimalPlaces() const
{
    return m_currentSeries ? m_currentSeries->DecimalPlaces : 0;
}

// Differs from CurrentSeriesDecimalPlaces only when no series is current: this one answers 2, the
// other 0.
int TCalculator::CurrentDecimalPlacesOrDefault() const
{
    return m_currentSeries ? m_currentSeries->DecimalPlaces : 2;
}

QString TCalculator::CurrentSeriesTotalType() const
{
    return m_currentSeries ? m_currentSeries->TotalType : QString();
}

// A blank stands for "no current series", so callers have three answers to expect, not two.
QChar TCalculator::CurrentTrigUnitsChar() const
{
    if (!m_currentSeries)
        return QLatin1Char(' ');
    return m_currentSeries->TrigDegrees ? QLatin1Char('D') : QLatin1Char('R');
}

bool TCalculator::CurrentSeriesHasSingleEntryLine() const
{
    return m_currentSeries && m_currentSeries->HasSingleEntryLine();
}

bool TCalculator::IsCurrentSeriesEmbedded() const
{
    return m_currentSeries && m_currentSeries->InEmbedded;
}

namespace {
QString DisplayModeOf(const TSeriesBase *series, QStringView code)
{
    // The cast gives null both for a null series and for one that is not a total series, so
    // neither needs a test of its own. The code is compared as well, so a current grand total
    // series yields an empty text when "gro" is asked for.
    const auto *total = dynamic_cast<const TTotalSeriesBase *>(series);
    return total && total->SeriesTypeCode == code ? total->DisplayMode : QString();
}
} // namespace

QString TCalculator::GetGrandTotalDisplayMode() const
{
    return DisplayModeOf(m_currentSeries, u"gra");
}

QString TCalculator::GetGroupTotalDisplayMode() const
{
    return DisplayModeOf(m_currentSeries, u"gro");
}

QString TTapeFocus::GetFocusSeriesType() const
{
    return m_structure.GetEffectiveSeriesType(m_calc.FocusRow());
}

QString TTapeFocus::GetFocusAnnotation() const
{
    return m_rows.GetAnnotationText(m_calc.FocusRow());
}

QString TTapeFocus::GetFocusEntryValueText() const
{
    return m_rows.GetEntryValueText(m_calc.FocusRow());
}

QString TTapeFocus::GetFocusEntryTextAsCounted() const
{
    const int focus = m_calc.FocusRow();
    // A standard series supplies its own version of the entry text; for other series, or with none
    // current, the cell's text is returned as it stands.
    if (const auto *standard = dynamic_cast<const TStandardSeries *>(m_calc.m_currentSeries))
        return standard->EntryTextAsCounted(focus);
    return m_rows.GetEntryText(focus);
}

int TTapeFocus::GetFocusSeriesMaxDecimalPlaces() const
{
    return m_calc.m_currentSeries ? m_calc.m_currentSeries->MaxDecimalPlacesNeeded(m_calc.FocusRow()) : 0;
}

QString TTapeFocus::GetFocusSeriesTotalAnnotation() const
{
    return m_calc.GetSeriesTotalAnnotation(m_calc.FocusRow());
}

QString TTapeFocus::GetFocusTotalAnnotation() const
{
    const int total = m_structure.FindTotalLineOfRow(m_calc.FocusRow());
    // A negative row means that the focus row has no total line, which gives an empty annotation.
    return total < 0 ? QString() : m_rows.GetAnnotationText(total);
}

QString TTapeFocus::GetFocusTotalType() const
{
    return m_calc.GetSeriesTotalType(m_calc.FocusRow());
}

QChar TTapeFocus::GetFocusTrigUnits() const
{
    return m_calc.GetSeriesTrigUnits(m_calc.FocusRow());
}

bool TTapeFocus::IsFocusInTotalSeries() const
{
    const int focus = m_calc.FocusRow();
    return m_structure.IsGroupTotalSeriesRow(focus) || m_structure.IsGrandTotalSeriesRow(focus);
}

bool TTapeFocus::IsFocusInSortableSegment() const
{
    return m_calc.EntryViews().IsSortableSegmentAt(m_calc.FocusRow());
}

// This and the three queries after it pass the focus row to the current series, and give an empty
// text when no series is current.
QString TCalculator::GetLinesWithDecimalAccuracyReduced(int newDecimals) const
{
    return m_currentSeries ? m_currentSeries->GetLinesWithDecimalAccuracyReduced(FocusRow(), newDecimals)
                           : QString();
}

QString TCalculator::GetLinesWithDecimalTotalTooBig() const
{
    return m_currentSeries ? m_currentSeries->GetLinesWithDecimalTotalTooBig(FocusRow()) : QString();
}

QString TCalculator::GetLinesWithTimeAccuracyReduced(int newPartCount) const
{
    return m_currentSeries ? m_currentSeries->GetLinesWithTimeAccuracyReduced(FocusRow(), newPartCount) : QString();
}

QString TCalculator::GetLinesWithWholeNumberDigitsReduced(int maxIntegerDigits) const
{
    return m_currentSeries ? m_currentSeries->GetLinesWithWholeNumberDigitsReduced(FocusRow(), maxIntegerDigits)
                           : QString();
}

// --- Series values of a row --------------------------------------------------------------

QString TCalculator::GetSeriesTotalAnnotation(int row) const
{
    // The total line is reached from the series' end: first the last row, which must be a real end
    // line, then the row before it. A series still open has no such line and gives an empty text.
    const TFoundRow last = m_structure.FindSeriesLastRow(row);
    if (!last || !m_structure.IsSeriesEndLine(*last))
        return QString();
    // Rows of a line group may stand between the total and the end line, so simply taking the row
    // above could land inside the group.
    const TFoundRow total = m_structure.FindPreviousRowOutsideLineGroup(*last);
    if (!total || !m_structure.IsTotalKindLine(*total))
        return QString();
    return m_rows.GetAnnotationText(*total);
}

// The type is stored on the series' end line. Two different fallbacks apply: a series without an
// end line takes the default from the settings, while an end line with no stored type counts as
// "DE", whatever the default is.
QString TCalculator::GetSeriesTotalType(int row) const
{
    const TFoundRow end = m_structure.FindSeriesEnd(row);
    if (!end)
        return m_settings.DefaultTotalType;
    const QString tt = m_rows.GetRowParam(RowParam::TotalType, *end);
    return tt.isEmpty() ? QStringLiteral("DE") : tt;
}

QChar TCalculator::GetSeriesTrigUnits(int row) const
{
    const TFoundRow end = m_structure.FindSeriesEnd(row);
    if (!end)
        return m_settings.DefaultTrigUnits;
    const QString tu = m_rows.GetRowParam(RowParam::TrigUnits, *end);
    // The empty test must come before at(0), which needs at least one character. An end line
    // without stored units takes the start-up units, not the default units used for an open
    // series.
    return tu.isEmpty() ? StartupTrigUnits() : tu.at(0);
}

namespace {
// The tape's running total in the form of a total type.
QString FormatRunningTotal(const QString &totalType, int decimals, bool thousands, bool thousandths,
                           long double value, const QString &timeText)
{
    // In this form the decimals and the thousands setting play no part; only the thousandths
    // setting is applied.
    if (totalType == u"SC") {
        const QString text = MathLib::FloatToSciText(value);
        return thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text;
    }
    // The time forms are built from timeText and ignore value, so the number and the time text of
    // the running total have to be kept in step.
    if (totalType == u"T2" || totalType == u"T3")
        return qvGloPrc::FitTimeTextToTotalType(timeText, totalType);
    return qvGloPrc::FormatNumber(decimals, thousands, thousandths, value);
}
} // namespace

// A closed series shows the entry text of the row before its end line, line groups skipped. The
// open series at the tape's end is formatted from the working state. Any other row gives an empty
// text.
QString TCalculator::GetRunningTotalTextAt(int row) const
{
    const TFoundRow last = m_structure.FindSeriesLastRow(row);
    if (!last)
        return QString();
    if (m_structure.IsSeriesEndLine(*last)) {
        const TFoundRow before = m_structure.FindPreviousRowOutsideLineGroup(*last);
        return before ? m_rows.GetEntryText(*before) : QString();
    }
    // m_work holds a single running total, so it is used only when the series reaches the tape's
    // last row. The format comes from the default settings, which the setters below keep in line
    // with the last series.
    if (*last == m_rows.LastRow())
        return FormatRunningTotal(m_settings.DefaultTotalType, m_settings.DefaultDecimalPlaces,
                                  m_settings.ThousandSeparators, m_settings.ThousandthSeparators, m_work.RunningTotal,
                                  m_work.RunningTimeText);
    return QString();
}

// Looks for the result in a fixed order: zero total, total line, embedded series, open series at
// the tape's end. Unlike GetRunningTotalTextAt it does not answer with an empty text when nothing
// matches, but with a formatted zero.
QString TCalculator::GetSeriesResultText(int row) const
{
    if (const TFoundRow result = m_structure.FindSeriesResultRowOfRow(row)) {
        // For a zero total line the result is read from the entry row before it, not from the line
        // itself.
        if (m_structure.IsZeroTotalLine(*result)) {
            const TFoundRow previous = m_structure.FindPreviousEntryRow(*result);
            return previous ? m_rows.GetEntryText(*previous) : QString();
        }
        if (m_structure.IsTotalKindLine(*result))
            return m_rows.GetEntryText(*result);
        // An embedded series without a total line as its result row is answered by the current
        // series object, not by the row that was asked about.
        if (m_structure.IsInEmbeddedSeries(*result))
            return m_currentSeries ? m_currentSeries->GetTotalText() : QString();
        if (*result == m_rows.LastRow())
            return FormatRunningTotal(m_settings.DefaultTotalType, m_settings.DefaultDecimalPlaces,
                                      m_settings.ThousandSeparators, m_settings.ThousandthSeparators,
                                      m_work.RunningTotal, m_work.RunningTimeText);
    }
    // Reached when there is no result row or none of the cases above fits it. With two default
    // decimals this is zero shown to two places.
    return qvGloPrc::FormatNumber(m_settings.DefaultDecimalPlaces, m_settings.ThousandSeparators,
                                  m_settings.ThousandthSeparators, 0.0L);
}

// --- Working state ------------------------------------------------------------------------

void TTapeTyping::SetRunningTotal(long double value, const QString &timeText)
{
    m_work.RunningTotal = value;
    m_work.RunningTimeText = timeText;
}

void TTapeTyping::ResetRunningTotal()
{
    // The number and the time text are reset together, because FormatRunningTotal shows one or the
    // other depending on the total type.
    m_work.RunningTotal = 0.0L;
    m_work.RunningTimeText = QStringLiteral("00:00:00");
}

bool TTapeTyping::LastEntryDiffersFromPending() const
{
    return m_rows.GetEntryText(m_rows.LastRow()) != m_work.PendingEntryText;
}

bool TTapeTyping::IsAnnotationEditPending() const
{
    // The changed flag counts only while the column is shown; with the column hidden no edit is
    // reported, even if the flag is still set.
    return m_layout.IsAnnotationsShown() && m_work.AnnotationsChanged;
}

bool TTapeTyping::IsTableColumnEditPending() const
{
    return m_layout.IsTableColumnsShown() && m_work.TableColumnsChanged;
}

// Makes the row's present texts the remembered ones and drops both changed flags. If a flag stayed
// set after a move, an edit made in the old row would be reported as pending for the new one.
void TTapeTyping::RefreshColumnsForRow(int row)
{
    RememberAnnotationText(row);
    RememberTableColumnText(row);
    m_work.AnnotationsChanged = false;
    m_work.TableColumnsChanged = false;
}

void TTapeTyping::RememberAnnotationText(int row)
{
    m_work.RememberedAnnotation = m_layout.IsAnnotationsShown() ? m_rows.GetAnnotationText(row) : QString();
}

void TTapeTyping::RememberTableColumnText(int row)
{
    // The grid is read directly here, so the row is checked first; a hidden column or an invalid
    // row is remembered as empty text.
    m_work.RememberedTableColumn = m_layout.IsTableColumnsShown() && m_rows.IsValidRow(row)
                                       ? m_grid.Cells(m_layout.TableColumnsColumn(), row)
                                       : QString();
}

QString TTapeTyping::BuildNewEntryText(QChar key, int selStart, int selLength, const QString &text)
{
    return qvGloPrc::ApplyKeyToText(QString(key), selStart, selLength, text);
}

void TTapeFocus::MoveFocusQuietly(int row)
{
    // The former state is put back at the end instead of plain false, so a call made while
    // completion is already suppressed does not switch it on again for the caller.
    const bool suppressed = m_calc.Typing().IsEntryCompletionSuppressed();
    m_calc.Typing().SetSuppressEntryCompletion(true);
    m_grid.SetCurrent(m_layout.EntriesColumn(), row);
    // Messages queued by the move must be handled while the flag is still set; otherwise they
    // would run after the restore and could complete an entry.
    qvCalObj::ProcessPendingMessages();
    m_calc.Typing().SetSuppressEntryCompletion(suppressed);
}

void TTapeFocus::MakeFocusCellVisible()
{
    const int focus = m_calc.FocusRow();
    if (!m_rows.IsValidRow(focus) || focus < m_grid.FixedRows())
        return;
    // With TopRow 10 and 5 visible rows the last visible row is 14. A focus on row 17 then sets
    // TopRow to 13, which shows rows 13 to 17.
    const int lastVisible = m_grid.TopRow() + m_grid.VisibleRowCount() - 1;
    if (focus > lastVisible)
        m_grid.SetTopRow(focus - m_grid.VisibleRowCount() + 1);
    else if (focus - 1 >= m_grid.FixedRows() && focus - 1 < m_grid.TopRow())
        m_grid.SetTopRow(focus - 1);
}

void TTapeFocus::FocusColumnOfKind(TTapeColumn kind)
{
    int column = -1;
    // The column number is looked up only for a kind that is shown; if either test fails, the
    // grid's column stays where it is.
    if (m_layout.IsColumnKindShown(kind) && m_layout.GetColumnOfKind(kind, column))
        m_grid.SetCol(column);
}

// --- Settings of the current series ------------------------------------------------------

bool TCalculator::SetDecimalPlaces(int decimals)
{
    // In the last series the choice also becomes the tape's default. The old values are taken
    // before anything changes, for the rollback and for the comparison below.
    const bool last = m_structure.IsInLastSeries(FocusRow());
    const int oldDefault = m_settings.DefaultDecimalPlaces;
    const int oldPlaces = m_currentSeries ? m_currentSeries->DecimalPlaces : -1;
    // The default is changed before the series is asked, so it is only provisional until
    // SetDecimalPlaces on the series accepts the number.
    if (last)
        SetDefaultDecimalPlaces(decimals);
    if (m_currentSeries && m_currentSeries->SetDecimalPlaces(decimals)) {
        // The places in force chosen again change nothing the file keeps.
        if (m_currentSeries->DecimalPlaces != oldPlaces || m_settings.DefaultDecimalPlaces != oldDefault)
            SetModified(true);
        // Sent for every accepted choice, even when the number is unchanged and the tape is not
        // marked as modified.
        NotifySeriesResult(FocusRow());
        return true;
    }
    // The series refused or none is current, so the provisional default is taken back before the
    // beep.
    if (last)
        m_settings.DefaultDecimalPlaces = oldDefault;
    qvMsgSto::SetLastBeepMessage(QString::number(decimals)
                                 + QStringLiteral(" decimal places not valid in this calculation series."));
    qvCalObj::Beep();
    return false;
}

// Follows the same steps as SetDecimalPlaces: provisional default in the last series, then the
// series' verdict, then rollback on refusal. Here every accepted choice marks the tape as
// modified, including the type already in force.
bool TCalculator::SetTotalType(const QString &code)
{
    const bool last = m_structure.IsInLastSeries(FocusRow());
    const QString oldDefault = m_settings.DefaultTotalType;
    if (last)
        SetDefaultTotalType(code);
    if (m_currentSeries && m_currentSeries->SetTotalType(code)) {
        SetModified(true);
        Hooks().NotifyTotalTypeChanged();
        NotifySeriesResult(FocusRow());
        return true;
    }
    if (last)
        m_settings.DefaultTotalType = oldDefault;
    qvMsgSto::SetLastBeepMessage(qvGloPrc::TotalTypeName(code)
                                 + QStringLiteral(" total type not valid in this calculation series."));
    qvCalObj::Beep();
    return false;
}

// Same pattern again for the angle units; after a refusal the default is as it was and the reason
// is left as the last beep message.
bool TCalculator::SetTrigUnits(QChar code)
{
    const bool last = m_structure.IsInLastSeries(FocusRow());
    const QChar oldDefault = m_settings.DefaultTrigUnits;
    if (last)
        SetDefaultTrigUnits(code);
    if (m_currentSeries && m_currentSeries->SetTrigUnits(code)) {
        SetModified(true);
        Hooks().NotifyTrigUnitsChanged();
        NotifySeriesResult(FocusRow());
        return true;
    }
    if (last)
        m_settings.DefaultTrigUnits = oldDefault;
    qvMsgSto::SetLastBeepMessage(qvGloPrc::TrigUnitsName(code)
                                 + QStringLiteral(" angle units not valid in this calculation series."));
    qvCalObj::Beep();
    return false;
}

QObject *TTapeTyping::PickList() const
{
    return m_calc.m_pickList.Window;
}

TPickListCloseObserver *TTapeTyping::PickListObserver() const
{
    return m_calc.m_pickList.Observer;
}
