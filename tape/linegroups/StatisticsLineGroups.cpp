/*
 * Runs statistical functions over the entries of a calculation series and keeps their results in a
 * bounded group of rows on the tape. ReadDataSet turns the operator lines into numbers and a
 * state; DataSetFault turns that state into a message, empty when the data can be used.
 * FillFunctionRows writes the rows of one function for the methods that insert or edit, while
 * Recalculate renews the results of a whole group and finds them by the labels in their line
 * codes. Evaluation takes its settings from the shared GlobalFunctionParams object, so
 * SetFunctionParams has to run first. A small test group at the end copies a source value into its
 * first inner row.
 */
#include "StatisticsLineGroups.h"

#include "Exceptions.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvExArOp.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_numbers.h"
#include "tMultMsg.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Rows belong to the group by carrying this text: IsStatisticsRow compares against it, and
// inserted rows must be given it or the group's methods will pass them by.
const QString StatisticsId = QStringLiteral("lgst");
const QString TwoLineBreaks = QStringLiteral("\r\n\r\n");

// Abbreviation (the result row's line code) and the function it stands for.
constexpr std::array<std::pair<const char *, const char *>, 31> Labels = {{
    {"avg", "Average"},
    {"avgdev", "AverageDeviation"},
    {"coefvar", "CoefOfVariation"},
    {"count", "Count"},
    {"IQR", "InterQuartileRange"},
    {"invpzscore", "InverseOfPZscore"},
    {"invzscore", "InverseOfZscore"},
    {"kurt", "Kurtosis"},
    {"max", "MaximumValue"},
    {"mean", "Mean"},
    {"median", "Median"},
    {"midrange", "Midrange"},
    {"min", "MinimumValue"},
    {"mode", "Mode"},
    {"pearskew", "PearsonSkewness"},
    {"pctile", "PercentileRankFor"},
    {"pcoefvar", "PopnCoefOfVariation"},
    {"psdev", "PopnStdDeviation"},
    {"pvar", "PopnVariance"},
    {"pzscore", "PZscoreFor"},
    {"Q1", "Quartile1"},
    {"Q3", "Quartile3"},
    {"range", "Range"},
    {"rankhigh", "RankFromHighestFor"},
    {"ranklow", "RankFromLowestFor"},
    {"skew", "Skewness"},
    {"sdev", "StdDeviation"},
    {"tmean", "TrimMean"},
    {"valpctl", "ValueAtPercentile"},
    {"var", "Variance"},
    {"zscore", "ZscoreFor"},
}};

// A function with an argument has a call row and a rule row above its
// result row.
bool TakesArgument(const TFunctionBase &function)
{
    // FillFunctionRows puts the result at first + 2 for these functions, so a LineCount of 3
    // matches the rows written: call, "=", result.
    return function.LineCount > 1;
}

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The range test comes first, so StypAt is not asked about a row outside the tape.
bool IsStatisticsRow(const TCalculator &calc, int row)
{
    return calc.Rows().IsValidRow(row) && calc.Rows().StypAt(row) == StatisticsId;
}

// An entry's operator and sign taken off ("+-4" is -4): the magnitude
// left; false when nothing is left.
bool SplitSignedValue(const QString &text, bool &negative, QString &magnitude)
{
    negative = false;
    magnitude = text.trimmed();
    // Two rounds at most, one for the operator and one for the sign. A third sign stays in the
    // magnitude and is left to the caller's number test.
    for (int signs = 0; signs < 2 && !magnitude.isEmpty(); ++signs) {
        const QChar c = magnitude.front();
        if (c != u'+' && c != u'-')
            break;
        // Each minus flips the flag: "+-4" gives negative and "4", while "--4" flips twice and
        // gives positive "4".
        negative = negative != (c == u'-');
        magnitude = magnitude.mid(1);
    }
    return !magnitude.isEmpty();
}

// Evaluates the function on the data; shown is the result as the group
// writes it. False after a failure: error holds the function's message, or
// nothing for a fault of another kind.
bool EvaluateFunction(const TFunctionBase &function, const TDoubleArray &data, const QStringList &arguments,
                      QString &shown, QString &error)
{
    shown.clear();
    error.clear();
    TFunctionParams &params = GlobalFunctionParams();
    try {
        long double value = 0.0L;
        QString text;
        function.EvaluateWithResultText(data, arguments, &params, value, text);
        // Text supplied by the function wins over the number; the numeric value is formatted only
        // when that text is empty.
        shown = !text.isEmpty() ? text
                                : qvGloPrc::FormatNumber(params.StatisticsDecimalPlaces, params.ShowThousandSeparators,
                                                         params.ShowThousandthSeparators, value);
        return true;
    } catch (const EEntryFunctionError &e) {
        error = e.Message();
    } catch (...) {
    }
    // Both kinds of failure end here with an empty result. Callers write it as a blank cell and
    // give a message only when error holds text.
    shown.clear();
    return false;
}

} // namespace

// --- TStatisticsLineGroup -----------------------------------------------------------------

TStatisticsLineGroup::TStatisticsLineGroup() : TLineGroupBase(QStringLiteral("Statistics"), StatisticsId, 1) {}

bool TStatisticsLineGroup::IsResultLabel(const QString &code)
{
    return !FunctionNameOfLabel(code).isEmpty();
}

// The comparison ignores case, so "iqr" finds "InterQuartileRange". An empty string means the code
// is no label, which is what IsResultLabel tests. New labels must therefore differ by more than
// case, or the earlier one wins.
QString TStatisticsLineGroup::FunctionNameOfLabel(const QString &code)
{
    for (const auto &[label, name] : Labels)
        if (code.compare(QLatin1StringView(label), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    return QString();
}

// Goes from label to function name and from there to the series' own function list. Null covers an
// unknown label, a series without a list, a name the list lacks and a function that does not work
// on a data set, so callers need one test.
const TFunctionBase *TStatisticsLineGroup::FunctionOfLabel(const TSeriesBase &series, const QString &code)
{
    const QString name = FunctionNameOfLabel(code);
    if (name.isEmpty() || !series.FunctionList)
        return nullptr;
    const TFunctionBase *function = series.FunctionList->FindFunction(name);
    return function && function->IsStatisticalDataSetFunction() ? function : nullptr;
}

// Works in two passes: the first checks all entries and gathers a reason for each bad one, the
// second converts the magnitudes. Values may be used only when State is Ready.
TStatisticsLineGroup::TDataSet TStatisticsLineGroup::ReadDataSet(const TCalculator &calc, TSeriesBase &series,
                                                                  int row)
{
    TDataSet data;
    TOperatorLineEntriesList entries;
    if (!series.BuildOperatorLineEntriesForRow(row, entries))
        return data;
    // Set before any entry is checked, so Count is filled in even when the data turn out to be
    // invalid. It counts collected lines, not accepted numbers.
    data.Count = entries.Count();
    QStringList reasons;
    struct TNumber {
        bool Negative;
        bool Fraction;
        QString Magnitude;
    };
    std::vector<TNumber> numbers;
    for (int i = 0; i < entries.Count(); ++i) {
        const TOperatorLineEntriesListItem *item = entries.Objects(i);
        const QString ref = QStringLiteral("Line ") + TLineGroupBase::LineReference(calc, item->Row);
        const QString text = qvGloPrc::RemoveDigitSeparators(entries.Strings(i)).trimmed();
        // Also guards the call to front() further down, which needs a text with at least one
        // character.
        if (text.isEmpty()) {
            reasons << ref + QStringLiteral(" is not a number.");
            continue;
        }
        // The statistical function being entered is no data.
        if (item->IsFocusRow) {
            // Only the focus row is parsed for a function. If it holds a plain number instead, it
            // goes through the same checks as the other lines and counts as data.
            const TFunctionBase *function = series.Parse(text).Function();
            if (function && function->IsStatisticalDataSetFunction())
                continue;
        }
        // A line that multiplies or divides has no value of its own to add to the data. Plus and
        // minus pass here and are taken off by SplitSignedValue.
        if (series.IsMultiplicativeOperator(text.front())) {
            reasons << ref + QStringLiteral(" is not a number or has a non-sign operator.");
            continue;
        }
        TNumber number{};
        const bool signedValue = SplitSignedValue(text, number.Negative, number.Magnitude);
        // The plain number test takes precedence: a magnitude is a fraction only if it does not
        // already read as a number. The flag later selects the conversion.
        number.Fraction = signedValue && !MathLib::IsNumberText(number.Magnitude)
                          && qvGloPrc::IsFractionEntryText(number.Magnitude);
        if (!signedValue || (!number.Fraction && !MathLib::IsNumberText(number.Magnitude))) {
            reasons << ref + QStringLiteral(" is not a number.");
            continue;
        }
        // Applies to plain numbers; fractions are exempt. For example, 1234567890123456 has 16
        // significant digits and is refused.
        if (!number.Fraction && MathLib::SignificantDigitsOfText(number.Magnitude) > 15) {
            reasons << ref + QStringLiteral(" has more than 15 significant digits.");
            continue;
        }
        numbers.push_back(number);
    }
    // One bad entry is enough to refuse the whole set. All reasons are joined into one text, so
    // the user sees every faulty line at once.
    if (!reasons.isEmpty()) {
        data.State = TDataSet::TState::Invalid;
        data.Reasons = reasons.join(TwoLineBreaks);
        return data;
    }
    // These two settings affect fractions alone. With two decimals and rounding to nearest, one
    // third enters the data as 0.33, while plain numbers are taken as typed.
    const int decimals = series.SeriesSettings().SeriesDecimalPlaces(row);
    const QString method = calc.TapeSettings().GetRoundingMethodName();
    // Set in advance so that each early return below reports a failed conversion. Values can then
    // hold the numbers converted so far, which is why callers must look at State first.
    data.State = TDataSet::TState::NotConverted;
    try {
        for (const TNumber &number : numbers) {
            long double value = 0.0L;
            if (number.Fraction)
                value = qvExArOp::RoundToDecimals(decimals, method, MathLib::FractionTextToFloat(number.Magnitude));
            else if (!NumberScan::TextToFloat(number.Magnitude, value))
                return data;
            // Infinity and NaN would spread through sums and means, so a single such value rejects
            // the set.
            if (!std::isfinite(value))
                return data;
            // The sign is put back after rounding, so a fraction and its negative give values that
            // differ only in sign.
            data.Values.push_back(number.Negative ? -value : value);
        }
    } catch (...) {
        data.Values.clear();
        return data;
    }
    data.State = TDataSet::TState::Ready;
    return data;
}

// An empty return means Ready; CheckSourceValue and CompleteRowEdit use that as their test. A new
// state without a case of its own would get the general message at the end.
QString TStatisticsLineGroup::DataSetFault(const TDataSet &data)
{
    switch (data.State) {
    case TDataSet::TState::Ready: return QString();
    case TDataSet::TState::Invalid:
        return QStringLiteral("The following entries are not valid for a statistical function: ") + TwoLineBreaks
               + data.Reasons;
    case TDataSet::TState::NotCollected:
    case TDataSet::TState::NotConverted: break;
    }
    return QStringLiteral("Entries not valid for statistical function.");
}

// Returns true when the key has been dealt with. In adding machine mode the key is refused and
// swallowed whatever the row; otherwise only call rows are handled, by passing the key on to their
// function.
bool TStatisticsLineGroup::HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart,
                                          int selLength, const QString &text, int row, bool &consumed) const
{
    if (calc.TapeSettings().IsAddingMachineMode()) {
        Refuse(QStringLiteral("Changes to a statistical function group entry cannot be made while the \"Simulate "
                              "Adding Machine\" data entry option is in effect."));
        key = QChar(0);
        SimKeys::FlushKeyboardMessages();
        consumed = true;
        return true;
    }
    // A call row: its function decides.
    const TTapeRows &rows = calc.Rows();
    // A call row has no name of its own here and is known by the three codes in sequence: blank,
    // "=", then a result label such as "pctile". The label, not the typed text, decides which
    // function handles the key.
    if (rows.GetLineCode(row) == u" " && rows.GetLineCode(row + 1) == u"="
        && IsResultLabel(rows.GetLineCode(row + 2)))
        if (const TFunctionBase *function = FunctionOfLabel(series, rows.GetLineCode(row + 2)))
            return function->HandleEntryCellEdit(&calc, &series, row, text, selStart, selLength, key, consumed);
    return false;
}

// Rows whose line code begins with a bracket are excepted; result, call and rule rows all answer
// yes.
bool TStatisticsLineGroup::DeletesOneFunctionOnly(const TCalculator &calc, int row) const
{
    return !calc.Structure().CodeBeginsWithOneOf(row, u"()[]{}<>");
}

bool TStatisticsLineGroup::CanInsertLineAt(const TCalculator &calc, int row) const
{
    const TTapeRows &rows = calc.Rows();
    // Refuses the rule row and the row right below it, which keeps call, rule and result together.
    // With a call at row 5, rows 6 and 7 are refused and row 5 is allowed. Recalculate depends on
    // this, as it reads the arguments two rows above the result.
    return IsStatisticsRow(calc, row) && rows.GetLineCode(row) != u"=" && rows.GetLineCode(row - 1) != u"=";
}

// Boundary lines take new functions and blank-coded rows hold calls with arguments. Rule and
// result rows are written by the group and stay closed to typing.
bool TStatisticsLineGroup::IsEditableRow(const TCalculator &calc, int row) const
{
    return IsStatisticsRow(calc, row)
           && (calc.Structure().IsBoundaryLine(row) || calc.Rows().GetLineCode(row) == u" ");
}

// The tests run from position to content: not embedded, after a total line, no other statistics
// group in the series, usable data, and finally what follows the row. The first failure sets msg
// and ends the check.
bool TStatisticsLineGroup::CanInsertFunction(TCalculator &calc, TSeriesBase &series, const QString &, int row,
                                             QString &msg) const
{
    msg.clear();
    const TTapeStructure &structure = calc.Structure();
    if (structure.IsInEmbeddedSeries(row)) {
        msg = QStringLiteral("A statistical data set function cannot be used within an embedded series.");
        return false;
    }
    const TFoundRow total = structure.FindPreviousRowOutsideLineGroup(row);
    if (!total || !series.LineTests().IsTotalLine(*total)) {
        msg = QStringLiteral("Enter a statistical data set function only after a final total line.");
        return false;
    }
    if (structure.HasStatisticsGroupAfter(row) || structure.HasStatisticsGroupBefore(row)) {
        msg = QStringLiteral("All statistical functions within a calculation series must be within a single "
                             "statistical function group.  ")
              + TwoLineBreaks
              + QStringLiteral("You can enter more statistical functions into the entry cells of the statistical "
                               "function group's leading or trailing boundary lines.");
        return false;
    }
    const TDataSet data = ReadDataSet(calc, series, row);
    // NotConverted is let through at this point; FillFunctionRows refuses it when the rows are
    // filled.
    if (data.State == TDataSet::TState::Invalid || data.State == TDataSet::TState::NotCollected) {
        msg = DataSetFault(data);
        return false;
    }
    // Nothing follows the last row, so the zero total line is required only further up the tape.
    if (structure.IsLastRow(row))
        return true;
    const TFoundRow zero = structure.FindNextRowOutsideLineGroup(row);
    if (!zero || !structure.IsZeroTotalLine(*zero)) {
        msg = QStringLiteral("Enter a statistical data set function only between a final total line and a zero "
                             "total line.");
        return false;
    }
    return true;
}

// The source of this group is the whole data set rather than one value, so the check is a full
// read of the entries; the arguments play no part.
bool TStatisticsLineGroup::CheckSourceValue(TCalculator &calc, TSeriesBase &series, int row, const QStringList &,
                                            QString &msg) const
{
    msg = DataSetFault(ReadDataSet(calc, series, row));
    return msg.isEmpty();
}

// The parameter first is the call row for a function with an argument and the result row
// otherwise. The rows must already exist. False means that no result was computed, though the
// label, and after a failed evaluation the other cells too, may have been written.
bool TStatisticsLineGroup::FillFunctionRows(TCalculator &calc, TSeriesBase &series, int first,
                                            const QStringList &arguments, const TFunctionBase &function) const
{
    TTapeRows &rows = calc.Rows();
    const bool withArgument = TakesArgument(function);
    const int result = withArgument ? first + 2 : first;
    // Written before the data are read, so the row can be recognised as a result row by a later
    // Recalculate even if this run fails.
    rows.SetLineCode(function.ShortLabel, result);
    const TDataSet data = ReadDataSet(calc, series, first);
    if (data.State == TDataSet::TState::NotCollected)
        return false;
    if (data.State != TDataSet::TState::Ready) {
        Refuse(DataSetFault(data));
        return false;
    }
    // Has to come before EvaluateFunction, which passes the shared parameters to the function and
    // formats the number with them.
    SetFunctionParams(calc, series, first);
    QString shown;
    QString error;
    const bool computed = EvaluateFunction(function, data.Values, arguments, shown, error);
    if (!error.isEmpty())
        Refuse(error);
    // The call is rebuilt from the parsed arguments, replacing whatever was typed, and is written
    // even if the evaluation failed.
    if (withArgument) {
        QString call;
        function.BuildCallText(arguments, call);
        WriteEntry(calc, first, call);
        rows.MakeTotalIndicatorLine(first + 1);
    }
    WriteEntry(calc, result, shown);
    rows.SetAnnotationText(function.Title, result);
    return computed;
}

void TStatisticsLineGroup::BuildResultRows(TCalculator &calc, TSeriesBase &series, int row,
                                           const QStringList &arguments, const TFunctionBase *function) const
{
    int start = -1;
    int end = -1;
    // A difference below 2 means there is no row between the boundaries: start 10 and end 11 leave
    // nothing to fill, while end 12 leaves row 11.
    if (!function || !IsStatisticsRow(calc, row) || !FindGroupBounds(calc, row, start, end) || end - start < 2)
        return;
    FillFunctionRows(calc, series, start + 1, arguments, *function);
}

// Fills the rows from the given row on, unlike BuildResultRows, which goes to the first row inside
// the group.
bool TStatisticsLineGroup::ComputeFunctionRows(TCalculator &calc, TSeriesBase &series, int row,
                                               const QStringList &arguments, const TFunctionBase *function) const
{
    return function && IsStatisticsRow(calc, row) && FillFunctionRows(calc, series, row, arguments, *function);
}

// Handles text entered in a boundary line, which adds a function, or in a row inside the group,
// which recomputes that one. All refusals come before the first insertion.
bool TStatisticsLineGroup::CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                                           const TEntryFunctionList *) const
{
    newRow = row;
    TTapeRows &rows = calc.Rows();
    const TTapeStructure &structure = calc.Structure();
    const QString text = rows.GetEntryText(row);
    const TEntryContents contents = series.Parse(text);
    const TFunctionBase *function = contents.Function();
    if (!function) {
        if (IsResultLabel(rows.GetLineCode(row)))
            return true;
        // A "=" below marks a call row, whose former text is restored. Without it, the text was
        // meant as a new function and is refused as an unknown name.
        if (rows.GetLineCode(row + 1) != u"=") {
            Refuse(Quoted(text) + QStringLiteral(" is not a valid function name or abbreviation."));
        } else {
            series.RestoreEntryCell();
            Refuse(QStringLiteral("The function name must remain unchanged in this entry."));
        }
        return false;
    }
    if (!function->IsStatisticalDataSetFunction()) {
        Refuse(Quoted(text) + QStringLiteral(" is not a statistical data set function name or abbreviation."));
        return false;
    }
    SetFunctionParams(calc, series, row);
    if (!series.CheckLineGroupArguments(*function, row, contents))
        return false;
    // The data are checked before any row is added: a refusal leaves the
    // group and the typed text as they were.
    if (const QString fault = DataSetFault(ReadDataSet(calc, series, row)); !fault.isEmpty()) {
        Refuse(fault);
        return false;
    }
    GlobalEntryCellErrorInfo().SetHasError(false);
    const int count = function->LineCount;
    const QStringList &arguments = contents.Arguments();
    if (structure.IsLineGroupEnd(row)) {
        // The boundary's text is cleared before the insertion, because afterwards this index
        // belongs to the first new row.
        WriteEntry(calc, row, QString());
        calc.InsertRows(count, row, StatisticsId);
        series.SetSeriesBounds(row);
        // The end line moves down by the inserted rows, and the focus goes with it. With the end
        // at row 20 and a count of 3, the function takes rows 20 to 22 and newRow is 23.
        newRow = row + count;
        calc.Focus().MoveFocusQuietly(newRow);
        return FillFunctionRows(calc, series, row, arguments, *function);
    }
    if (structure.IsLineGroupStart(row)) {
        WriteEntry(calc, row, QString());
        // The start line keeps its place, so the new rows go below it and newRow stays unchanged.
        calc.InsertRows(count, row + 1, StatisticsId);
        series.SetSeriesBounds(row);
        return FillFunctionRows(calc, series, row + 1, arguments, *function);
    }
    // An existing call already has its rule and result rows, and these are reused. Otherwise the
    // typed row becomes the call and count - 1 rows are added beneath it.
    if (count > 1 && rows.GetLineCode(row + 1) != u"=") {
        calc.InsertRows(count - 1, row + 1, StatisticsId);
        series.SetSeriesBounds(row);
    }
    return FillFunctionRows(calc, series, row, arguments, *function);
}

// Returns true once the functions have been run, even if some of them failed; their messages are
// in the shared list. False means the group was not recomputed.
bool TStatisticsLineGroup::Recalculate(int row, TCalculator &calc, TSeriesBase &series) const
{
    int start = -1;
    int end = -1;
    if (!IsStatisticsRow(calc, row) || !FindGroupBounds(calc, row, start, end) || end - start < 2)
        return false;
    const TDataSet data = ReadDataSet(calc, series, start);
    if (data.State == TDataSet::TState::NotCollected)
        return false;
    TTapeRows &rows = calc.Rows();
    auto emptyResults = [&] {
        for (int r = start + 1; r < end; ++r)
            if (IsResultLabel(rows.GetLineCode(r)))
                WriteEntry(calc, r, QString());
    };
    TZor_MultMsgList &messages = tMultMsg::MultMsgList();
    auto report = [&](const QString &msg) {
        messages.Add(msg);
        messages.Add(QString());
    };
    const QString notUpdated = QStringLiteral("Statistical function group at line ") + LineReference(calc, start)
                               + QStringLiteral(" not updated.  ");
    // Old results are blanked before the data are judged, so a group that cannot be updated does
    // not go on showing outdated figures.
    emptyResults();
    if (data.Count < 2) {
        report(notUpdated + QStringLiteral("Statistical functions require at least two numbers as data."));
        return false;
    }
    if (data.State != TDataSet::TState::Ready) {
        report(notUpdated + DataSetFault(data));
        return false;
    }
    SetFunctionParams(calc, series, start);
    TFunctionParams &params = GlobalFunctionParams();
    for (int r = start + 1; r < end; ++r) {
        const TFunctionBase *function = FunctionOfLabel(series, rows.GetLineCode(r));
        if (!function)
            continue;
        // Set again for each function, so a value left over from one evaluation does not carry
        // into the next.
        params.StatisticsDecimalPlaces = params.DecimalPlaces;
        QStringList arguments;
        // The call stands two rows above its result: for a result at row 14 the arguments come
        // from row 12.
        if (TakesArgument(*function))
            arguments = series.Parse(rows.GetEntryText(r - 2)).Arguments();
        QString shown;
        QString error;
        // A failing function is reported with its own line and gets a blank result, and the loop
        // goes on with the others.
        if (!EvaluateFunction(*function, data.Values, arguments, shown, error) && !error.isEmpty())
            report(QStringLiteral("Statistical function at line ") + LineReference(calc, r)
                   + QStringLiteral(" failed.  ") + error);
        WriteEntry(calc, r, shown);
    }
    return true;
}

// --- TTestLineGroup ---------------------------------------------------------------------------

TTestLineGroup::TTestLineGroup() : TLineGroupBase(QStringLiteral("Test Line Group"), QStringLiteral("lgte"), 1) {}

// Copies the source value into the first inner row; label and annotation are added only when a
// function is given.
void TTestLineGroup::BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &,
                                     const TFunctionBase *function) const
{
    int start = -1;
    int end = -1;
    if (calc.Rows().StypAt(row) != LineGroupId() || !FindGroupBounds(calc, row, start, end) || end - start < 2)
        return;
    QString value = SourceValueOrNoNumber(calc, series, start);
    // One leading sign is dropped, so "+5" is shown as "5".
    if (value.startsWith(u'+') || value.startsWith(u'-'))
        value.remove(0, 1);
    WriteEntry(calc, start + 1, value);
    if (function) {
        calc.Rows().SetLineCode(function->ShortLabel, start + 1);
        calc.Rows().SetAnnotationText(function->Title, start + 1);
    }
}

bool TTestLineGroup::CanInsertFunction(TCalculator &, TSeriesBase &, const QString &, int, QString &msg) const
{
    msg.clear();
    return true;
}

// Renews the value alone; the label and annotation set by BuildResultRows stay as they are.
bool TTestLineGroup::Recalculate(int row, TCalculator &calc, TSeriesBase &series) const
{
    int start = -1;
    int end = -1;
    QString value;
    if (!GetSourceValueText(calc, series, row, value) || !FindGroupBounds(calc, row, start, end))
        return false;
    WriteEntry(calc, start + 1, value);
    return true;
}
