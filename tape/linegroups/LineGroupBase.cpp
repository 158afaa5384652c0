/*
 * Gives line groups their shared behaviour in three layers: plain defaults, the fixed value, call,
 * rule and result rows of one function, and typing into the call row of a function with an integer
 * argument. Data runs from the source line through FormatFromSource, which sets the global
 * function parameters and calls the virtual FormatResult, and then through WriteEntry into the
 * rows. The objects hold no calculation state, so Recalculate reads the arguments back from the
 * call row's text. The parameters are shared by all groups and must be set from the right series
 * before FormatResult or an argument check runs.
 */
#include "LineGroupBase.h"

#include "MathLib_numbers.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvMsgSto.h"

namespace {

constexpr QChar KeyReturn{13};
constexpr QChar KeyEscape{27};

// The call row lies two rows below "<".
bool IsCallRow(const TCalculator &calc, int row)
{
    // The test against end matters in a short group: with "<" at 10 and ">" at 12, row 12 equals
    // start + 2 but is the boundary, so it is not a call row.
    int start = -1;
    int end = -1;
    return TLineGroupBase::FindGroupBounds(calc, row, start, end) && row == start + 2 && row < end;
}

QString Quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// --- TLineGroupBase -----------------------------------------------------------------------

TLineGroupBase::TLineGroupBase(QString functionName, QString id, int resultRowCount)
    : m_functionName(std::move(functionName)), m_id(std::move(id)), m_resultRowCount(resultRowCount)
{
}

TLineGroupBase::~TLineGroupBase() = default;

bool TLineGroupBase::HandleEntryKey(TCalculator &, TSeriesBase &, QChar &, int, int, const QString &, int,
                                    bool &) const
{
    return false;
}

bool TLineGroupBase::DeletesOneFunctionOnly(const TCalculator &, int) const
{
    return false;
}

bool TLineGroupBase::CanInsertLineAt(const TCalculator &, int) const
{
    return false;
}

void TLineGroupBase::BuildResultRows(TCalculator &, TSeriesBase &, int, const QStringList &,
                                     const TFunctionBase *) const
{
}

bool TLineGroupBase::ComputeFunctionRows(TCalculator &, TSeriesBase &, int, const QStringList &,
                                         const TFunctionBase *) const
{
    return false;
}

bool TLineGroupBase::IsEditableRow(const TCalculator &, int) const
{
    return false;
}

// The checks run from the row itself to its neighbours: it must be an entry line, must not be an
// external total line, and needs a usable number above it. On success msg stays empty; each
// refusal fills it.
bool TLineGroupBase::CanInsertFunction(TCalculator &calc, TSeriesBase &series, const QString &, int row,
                                       QString &msg) const
{
    msg.clear();
    const TTapeStructure &structure = calc.Structure();
    const QString name = Quoted(m_functionName);
    if (!series.LineTests().IsEntryLine(row)) {
        msg = QStringLiteral("Function ") + name
              + QStringLiteral(" can only be entered into an entry cell that accepts a number.");
        return false;
    }
    if (structure.IsEmbeddedSeriesExternalTotalRow(row)) {
        msg = QStringLiteral("Function ") + name
              + QStringLiteral(" cannot be entered into an embedded series' external total line.");
        return false;
    }
    const TFoundRow source = structure.FindPreviousRowOutsideLineGroup(row);
    // With no source line, or one whose entry function still lacks arguments, there is no number
    // to show, so control drops to the last message.
    if (source && !series.LineTests().EntryFunctionLacksArguments(*source)) {
        const TFoundRow below = structure.FindNextRowOutsideLineGroup(row);
        // Refuses the entry that stands alone before a total. For example, with a total line above
        // the row and a total indicator line below it, the group would take the place of the only
        // entry between the two totals.
        if (below && (structure.IsFirstEntryLine(row) || series.LineTests().IsTotalLine(*source))
            && structure.IsTotalIndicatorLine(*below)) {
            msg = QStringLiteral("Cannot insert a function whose results are enclosed by the characters \"<\" and "
                                 "\">\" into (1) the only entry between total lines or (2) the only entry in a "
                                 "calculation series.");
            return false;
        }
        if (series.LineTests().IsEntryLine(*source) || series.LineTests().IsTotalLine(*source))
            return true;
    }
    msg = QStringLiteral("Enter function ") + name + QStringLiteral(" only after a line that contains a number.");
    return false;
}

// By default an edit is accepted unchecked and the row stays the same; a group with an editable
// row overrides this to validate the text.
bool TLineGroupBase::CompleteRowEdit(TCalculator &, TSeriesBase &, int row, int &newRow,
                                     const TEntryFunctionList *) const
{
    newRow = row;
    return true;
}

bool TLineGroupBase::Recalculate(int, TCalculator &, TSeriesBase &) const
{
    return true;
}

bool TLineGroupBase::CheckSourceValue(TCalculator &, TSeriesBase &, int, const QStringList &, QString &msg) const
{
    msg.clear();
    return true;
}

bool TLineGroupBase::WritesLabel(const QString &) const
{
    return false;
}

bool TLineGroupBase::FindGroupBounds(const TCalculator &calc, int row, int &start, int &end)
{
    start = -1;
    end = -1;
    const TTapeStructure &structure = calc.Structure();
    if (!structure.IsLineGroupRow(row))
        return false;
    const TFoundRow first = structure.FindLineGroupStart(row);
    const TFoundRow last = structure.FindLineGroupEnd(row);
    if (!first || !last)
        return false;
    // The bounds are assigned only after both were found, so a failed call never leaves one of
    // them set and the other at -1.
    start = *first;
    end = *last;
    return true;
}

bool TLineGroupBase::GetSourceValueText(const TCalculator &calc, const TSeriesBase &series, int startRow,
                                        QString &text)
{
    text.clear();
    // Rows of line groups are skipped, so the second of two groups stacked under one line reads
    // that same line and not the result of the group above it.
    const TFoundRow source = calc.Structure().FindPreviousRowOutsideLineGroup(startRow);
    if (!source || (!series.LineTests().IsEntryLine(*source) && !series.LineTests().IsTotalLine(*source)))
        return false;
    text = series.EntryOperandTextAt(*source);
    return true;
}

QString TLineGroupBase::SourceValueOrNoNumber(const TCalculator &calc, const TSeriesBase &series, int startRow)
{
    QString text;
    if (!GetSourceValueText(calc, series, startRow, text))
        text = NoNumberText();
    return text;
}

// Overwrites the one global parameter object, which otherwise keeps the values of whichever series
// was handled last. Call it before formatting a result or validating an argument.
void TLineGroupBase::SetFunctionParams(const TCalculator &calc, const TSeriesBase &series, int row)
{
    TFunctionParams &params = GlobalFunctionParams();
    const TTapeSettings &settings = calc.TapeSettings();
    // Only the code R gives 0; any other trig unit code gives 1.
    params.TrigUnits = series.SeriesSettings().SeriesTrigUnits(row) != u'R' ? 1 : 0;
    params.RoundingMethod = calc.TapeSettings().GetRoundingMethodName();
    params.AutoIncreaseDecimalPlaces = settings.AutoIncreaseDecimalPlaces;
    params.TotalType = series.SeriesSettings().SeriesTotalType(row);
    params.DecimalPlaces = series.SeriesSettings().SeriesDecimalPlaces(row);
    // Copies the field assigned just above, so the two assignments must stay in this order.
    params.StatisticsDecimalPlaces = params.DecimalPlaces;
    params.ShowThousandSeparators = settings.ThousandSeparators;
    params.ShowThousandthSeparators = settings.ThousandthSeparators;
}

void TLineGroupBase::WriteEntry(TCalculator &calc, int row, const QString &text)
{
    // This guard only asks for some line-group row, not for the right group. Callers that add
    // offsets to "<" must check the size first, or start + 4 in a short group could land in
    // another group stacked right below.
    if (!calc.Rows().IsValidRow(row) || !calc.Structure().IsLineGroupRow(row))
        return;
    const int column = calc.Layout().EntriesColumn();
    calc.Rows().SetCellText(column, row, text);
    // An open editor on this cell holds its own copy of the text, so it has to be updated along
    // with the cell. Text that is already equal is not set again.
    TZor_ExtStringGrid &grid = calc.Grid();
    if (grid.Row() == row && grid.Col() == column)
        if (TExtInplaceEdit *editor = grid.InplaceEditor(); editor && editor->Visible() && editor->Text() != text)
            editor->SetText(text);
}

QString TLineGroupBase::LineReference(const TCalculator &calc, int row)
{
    return QString(calc.TapeLetter().toUpper()) + QString::number(calc.Rows().LineNumberOfRow(row));
}

QString TLineGroupBase::QuotedName() const
{
    return Quoted(m_functionName);
}

void TLineGroupBase::Refuse(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
}

// --- TOneFunctionLineGroupBase ------------------------------------------------------------

TOneFunctionLineGroupBase::TOneFunctionLineGroupBase(QString functionName, QString id, int resultRowCount)
    : TLineGroupBase(std::move(functionName), std::move(id), resultRowCount)
{
}

// Blocks typing only in adding machine mode. The false returned otherwise tells the derived class
// to go on with its own key checks.
bool TOneFunctionLineGroupBase::HandleEntryKey(TCalculator &calc, TSeriesBase &, QChar &key, int, int,
                                               const QString &, int, bool &consumed) const
{
    if (!calc.TapeSettings().IsAddingMachineMode())
        return false;
    Refuse(QStringLiteral("Modifying function ") + Quoted(FunctionName())
           + QStringLiteral(" argument cannot be done while the \"Simulate Adding Machine\" data entry option is in "
                            "effect."));
    // Clearing the key and setting consumed go together: the return value true alone would mean
    // that the key is to be typed.
    key = QChar(0);
    SimKeys::FlushKeyboardMessages();
    consumed = true;
    return true;
}

// Counts the rows strictly between the boundaries. With four result rows and "<" at 10, ">" must
// be at 15 or lower on the tape, since 15 - 10 - 1 = 4. Writes up to start + 4 depend on this
// check.
bool TOneFunctionLineGroupBase::HasGroupRows(const TCalculator &calc, int row, int &start, int &end) const
{
    return FindGroupBounds(calc, row, start, end) && end - start - 1 >= ResultRowCount();
}

// Compares the id as well because building can be asked for at a row of another kind of group.
// Recalculate leaves this test out, as the manager's chain has already chosen the object by the
// STYP of the "<" row.
bool TOneFunctionLineGroupBase::IsOwnFullGroup(const TCalculator &calc, int row, int &start, int &end) const
{
    return calc.Rows().StypAt(row).compare(LineGroupId(), Qt::CaseInsensitive) == 0
           && HasGroupRows(calc, row, start, end);
}

void TOneFunctionLineGroupBase::BuildResultRows(TCalculator &calc, TSeriesBase &series, int row,
                                                const QStringList &arguments, const TFunctionBase *function) const
{
    int start = -1;
    int end = -1;
    // The offsets below count from the "<" row found here and not from row. With "<" at 10, the
    // value goes to 11, the call to 12, the rule to 13 and the result to 14.
    if (!IsOwnFullGroup(calc, row, start, end))
        return;
    QString shown;
    QString result;
    QString fault;
    FormatFromSource(calc, series, start, arguments, shown, result, fault);
    // The bare function name serves as the call text when no function object is passed.
    QString call = FunctionName();
    if (function)
        function->BuildCallText(arguments, call);
    WriteEntry(calc, start + 1, shown);
    WriteEntry(calc, start + 2, call);
    calc.Rows().MakeTotalIndicatorLine(start + 3);
    WriteEntry(calc, start + 4, result);
}

bool TOneFunctionLineGroupBase::Recalculate(int row, TCalculator &calc, TSeriesBase &series) const
{
    int start = -1;
    int end = -1;
    if (!HasGroupRows(calc, row, start, end))
        return false;
    // The call row is where a group keeps its arguments, so it is parsed before anything is
    // written. Any row of the group may be passed, since the bounds are looked up from it.
    const TEntryContents contents = series.Parse(calc.Rows().GetEntryText(start + 2));
    QString shown;
    QString result;
    QString fault;
    FormatFromSource(calc, series, start, contents.Arguments(), shown, result, fault);
    WriteEntry(calc, start + 1, shown);
    WriteEntry(calc, start + 4, result);
    // The call is rewritten in the function's own form only if the text parsed to a function;
    // otherwise it stays as it is. The rule row does not depend on the source and is left alone.
    if (const TFunctionBase *function = contents.Function()) {
        QString call;
        function->BuildCallText(contents.Arguments(), call);
        WriteEntry(calc, start + 2, call);
    }
    return true;
}

// A dry run: the formatted texts are thrown away and only the fault is kept, in msg. The row is
// still an ordinary entry here, but the search upwards from it finds the same source line that the
// finished group will use.
bool TOneFunctionLineGroupBase::CheckSourceValue(TCalculator &calc, TSeriesBase &series, int row,
                                                 const QStringList &arguments, QString &msg) const
{
    QString shown;
    QString result;
    FormatFromSource(calc, series, row, arguments, shown, result, msg);
    return msg.isEmpty();
}

void TOneFunctionLineGroupBase::FormatFromSource(TCalculator &calc, TSeriesBase &series, int start,
                                                 const QStringList &arguments, QString &shown, QString &result,
                                                 QString &fault) const
{
    const QString value = SourceValueOrNoNumber(calc, series, start);
    // Must come before FormatResult, which relies on the global parameters instead of receiving
    // the settings as arguments.
    SetFunctionParams(calc, series, start);
    FormatResult(start, calc, series, arguments, value, shown, result, fault);
}

// Echoes the source text and leaves the result empty, without a fault. A group has to override
// this to show a result.
void TOneFunctionLineGroupBase::FormatResult(int, TCalculator &, TSeriesBase &, const QStringList &,
                                             const QString &valueText, QString &shown, QString &result,
                                             QString &fault) const
{
    shown = valueText;
    result.clear();
    fault.clear();
}

// --- TOneFunctOneIntArgLineGroupBase ------------------------------------------------------

int TOneFunctOneIntArgLineGroupBase::Denominator(const QStringList &arguments)
{
    // Returns 0 both for a missing argument and for one that cannot be read, so a caller cannot
    // tell the two apart.
    int value = 0;
    if (arguments.isEmpty() || !TOneArgLineGroupFunctionBase::ReadWholeArgument(arguments.first(), value))
        return 0;
    return value;
}

bool TOneFunctOneIntArgLineGroupBase::IsEditableRow(const TCalculator &calc, int row) const
{
    return IsCallRow(calc, row);
}

// Judges the text as it would stand after the key, before the key is typed. Returning true without
// consumed lets the key through, while false hands it to the series.
bool TOneFunctOneIntArgLineGroupBase::HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key,
                                                     int selStart, int selLength, const QString &text, int row,
                                                     bool &consumed) const
{
    if (TOneFunctionLineGroupBase::HandleEntryKey(calc, series, key, selStart, selLength, text, row, consumed))
        return true;
    // Refuses the key and returns true, so each caller can return its result directly. A changed
    // name restores the cell and flushes pending keys; a bad argument drops just the one key and
    // keeps what was typed so far.
    auto drop = [&](const QString &msg, bool restore, bool flush) {
        Refuse(msg);
        if (restore)
            series.RestoreEntryCell();
        key = QChar(0);
        if (flush)
            SimKeys::FlushKeyboardMessages();
        consumed = true;
        return true;
    };
    // Only a missing function name stops the edit from being finished here. The argument is
    // checked later, in CompleteRowEdit.
    if (key == KeyReturn || key == u'=') {
        if (IsCallRow(calc, row) && !series.Parse(text).HasFunctionName())
            return drop(QStringLiteral("The function name ") + Quoted(FunctionName())
                            + QStringLiteral(" cannot be removed from this entry."),
                        true, true);
        return false;
    }
    // The cell is put back first, and false is still returned so that the series also acts on
    // Escape.
    if (key == KeyEscape) {
        series.RestoreEntryCell();
        return false;
    }
    // Other control keys (Tab) type nothing: the series deals with them.
    if (key.unicode() < 32 && key != QChar(8))
        return false;
    // Backspace gets this far because it changes the text: if it removes a letter of the name, the
    // new text no longer parses to this function and is refused.
    const QString newText = TTapeTyping::BuildNewEntryText(key, selStart, selLength, text);
    const TEntryContents contents = series.Parse(newText);
    const TFunctionBase *function = contents.Function();
    if (!function || function->FunctionName.compare(FunctionName(), Qt::CaseInsensitive) != 0)
        return drop(QStringLiteral("The function name ") + Quoted(FunctionName())
                        + QStringLiteral(" cannot be changed."),
                    true, true);
    // An empty argument passes, so that the old number can be deleted before a new one is typed.
    const QString argument = contents.NumberText().trimmed();
    if (!argument.isEmpty() && !MathLib::IsIntegerText(argument))
        return drop(QStringLiteral("The argument for function ") + Quoted(FunctionName())
                        + QStringLiteral(" must be an integer."),
                    false, false);
    return true;
}

bool TOneFunctOneIntArgLineGroupBase::CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                                                      const TEntryFunctionList *) const
{
    newRow = row;
    int start = -1;
    int end = -1;
    // Rows other than a call row in a group of full size are accepted as they stand. The size
    // check also covers the write to row + 2 below.
    if (!IsCallRow(calc, row) || !HasGroupRows(calc, row, start, end)) {
        calc.Typing().RememberFocusedEntry();
        return true;
    }
    const QString mustRemain = QStringLiteral("The function name must remain unchanged in this entry.");
    const QString text = calc.Rows().GetEntryText(row);
    const TEntryContents contents = series.Parse(text);
    const TFunctionBase *function = contents.Function();
    // The comparison is by group id, where the key handler compares names; compare gives a nonzero
    // value when the ids differ.
    if (!contents.HasFunctionName() || !function || function->LineGroupId.compare(LineGroupId(), Qt::CaseInsensitive)) {
        series.RestoreEntryCell();
        Refuse(mustRemain);
        return false;
    }
    SetFunctionParams(calc, series, row);
    QString msg;
    int errorPos = 0;
    // From here on a refusal leaves the typed text in the cell, unlike the one above. No row is
    // written until both the argument and the result have passed.
    if (!function->ValidateArgumentText(contents.NumberText(), &GlobalFunctionParams(), msg, errorPos)) {
        Refuse(msg);
        return false;
    }
    QString shown;
    QString result;
    QString fault;
    // The value is taken from the value row just above the call and not from the source line. With
    // the call at 12, it is read from 11 and the result goes to 14; shown is not written back.
    FormatResult(row, calc, series, contents.Arguments(), calc.Rows().GetEntryText(row - 1), shown, result, fault);
    if (!fault.isEmpty()) {
        Refuse(fault);
        return false;
    }
    QString call;
    function->BuildCallText(contents.Arguments(), call);
    WriteEntry(calc, row, call);
    WriteEntry(calc, row + 2, result);
    calc.Typing().RememberFocusedEntry();
    return true;
}
