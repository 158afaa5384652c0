// The series rule base: construction, selecting a line and its editing
// context, the key classes, the key dispatch by context, the key filter and
// the complete-operand test.
#include "qvCalObj.h"

#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"
#include "qvMsgSto.h"

#include <algorithm>

// A null calculator is allowed: the pointers taken from it are then null too, and IsValid,
// FocusRow and IsCurrent answer as if there were no row. The two helpers receive this object while
// it is still being built. InitConstants is not called here; from a base constructor an override
// in a derived kind would not be reached.
TSeriesBase::TSeriesBase(TCalculator *calculator, TEntryFunctionList *functionList)
    : Calculator(calculator), Structure(calculator ? &calculator->Structure() : nullptr),
      Rows(calculator ? &calculator->Rows() : nullptr), Layout(calculator ? &calculator->Layout() : nullptr),
      Settings(calculator ? &calculator->TapeSettings() : nullptr), Grid(calculator ? &calculator->Grid() : nullptr),
      FunctionList(functionList), m_seriesSettings(std::make_unique<TSeriesSettings>(*this)),
      m_lineTests(std::make_unique<TSeriesLineTests>(*this))
{
    DecimalPlaces = calculator ? calculator->StartupDecimalPlaces() : 2;
    SavedDecimalPlaces = DecimalPlaces;
}

// Defined here because destroying the unique_ptr members needs their complete types.
TSeriesBase::~TSeriesBase() = default;

void TSeriesBase::InitConstants()
{
    InitSignChars();
    InitSignedOperatorChars();
    InitEntryLineChars();
    InitMaxDecimals();
    InitMinDecimals();
    InitCloserChar();
    InitSeriesTypeCode();
    InitMultiplicativeOperators();
    InitMultiplicativeKeys();
    InitTotalLineChars();
    InitOperatorChars();
    InitOperatorKeys();
    // The entry characters begin with the operator characters.
    InitEntryChars();
    InitTotalTypes();
    InitTrigUnitCodes();
}

// The guard for Structure and Rows: both are null without a calculator, and this is false then.
bool TSeriesBase::IsValid(int row) const
{
    return Calculator && Rows->IsValidRow(row);
}

// Gives -1 without a calculator, so a caller must check the row or the calculator before using the
// result.
int TSeriesBase::FocusRow() const
{
    return Calculator ? Calculator->FocusRow() : -1;
}

bool TSeriesBase::IsCurrent() const
{
    return Calculator && Calculator->IsCurrentSeries(this);
}

bool TSeriesBase::IsAddingMachineMode() const
{
    return Calculator && Settings->DataEntryOption == TDataEntryOption::AddingMachine;
}

// --- Selecting a line --------------------------------------------------------------

bool TSeriesBase::PrepareLine(int row)
{
    // Cleared first, so each early return below leaves the series without a context and
    // DispatchKeyPress passes keys by.
    EditingContext = TEditingContext::None;
    if (!IsValid(row))
        return false;
    const QString type = Structure->GetSeriesTypeOfRow(row);
    const bool embedded = type == u"e";
    if (type != SeriesTypeCode && !embedded)
        return false;
    if (embedded) {
        // An embedded series belongs to the kind of its container, which
        // its external total line tells.
        const TFoundRow start = Structure->FindEmbeddedSeriesStart(row);
        const TFoundRow end = Structure->FindEmbeddedSeriesEnd(row);
        if (!start || !end)
            return false;
        // For an embedded series on rows 4 to 7 the kind is read from row 8. If row 8 is missing
        // or belongs to another kind, this object must not take the line.
        if (!IsValid(*end + 1) || Structure->GetSeriesTypeOfRow(*end + 1) != SeriesTypeCode)
            return false;
    }
    // The containing series is loaded first, which also clears the embedded state.
    // EnterEmbeddedSeriesSettings then saves those values before loading the embedded ones.
    StoreSeriesSettings(row);
    if (embedded)
        EnterEmbeddedSeriesSettings(row, false);
    // A provisional context: GetEditingContext answers None as long as the field is None, so
    // SelectLine could not work out the real context without this step.
    EditingContext = TEditingContext::Prepared;
    return true;
}

// The opened mark goes even if the selection then fails. On success the entry text is remembered
// as the base against which later changes are measured.
bool TSeriesBase::SelectLine(int row)
{
    ClearOpenedLine();
    if (!PrepareLine(row))
        return false;
    EditingContext = GetEditingContext(row);
    if (EditingContext == TEditingContext::None)
        return false;
    RememberedEntryText = EntryText(row);
    return true;
}

bool TSeriesBase::ReselectFocusLine()
{
    // The typing state, the remembered text and the opened mark are copied before SelectLine,
    // which overwrites or clears them. Putting them back during typing keeps the unfinished change
    // visible as a change; if the selection fails nothing is put back.
    const bool typing = IsFocusedEntryChanged();
    const QString remembered = RememberedEntryText;
    const int openedRow = m_openedRow;
    const int openedFrom = m_openedFrom;
    const int openedLastRow = m_openedLastRow;
    if (!Calculator || !SelectLine(FocusRow()))
        return false;
    if (typing) {
        RememberedEntryText = remembered;
        m_openedRow = openedRow;
        m_openedFrom = openedFrom;
        m_openedLastRow = openedLastRow;
    }
    return true;
}

// Settings are read from the last row of the series, so the bounds must be set first. Any trig
// code other than "R" counts as degrees. The saved and current values start out equal.
void TSeriesBase::StoreSeriesSettings(int row)
{
    SetSeriesBounds(row);
    SavedTotalType = SeriesSettings().SeriesTotalType(SeriesEnd);
    SavedTrigDegrees = SeriesSettings().SeriesTrigUnits(SeriesEnd) != u'R';
    SavedDecimalPlaces = SeriesSettings().SeriesDecimalPlaces(SeriesEnd);
    TotalType = SavedTotalType;
    TrigDegrees = SavedTrigDegrees;
    DecimalPlaces = SavedDecimalPlaces;
    EmbeddedStart = -1;
    EmbeddedEnd = -1;
    InEmbedded = false;
}

void TSeriesBase::EnterEmbeddedSeriesSettings(int row, bool keepSaved)
{
    int r = row;
    // A line-group row has no say of its own; the next row outside the group decides. If there is
    // none, -1 fails the validity test and the embedded state is cleared.
    if (Calculator && Structure->IsLineGroupRow(r))
        r = Structure->FindNextRowOutsideLineGroup(row).value_or(-1);
    if (IsValid(r) && Structure->IsEmbeddedSeriesRow(r)) {
        // Pass keepSaved as true when embedded settings are already in force. Otherwise they would
        // overwrite the saved values of the containing series, and LeaveEmbeddedSeriesSettings
        // would restore the wrong ones.
        if (!keepSaved) {
            SavedTotalType = TotalType;
            SavedTrigDegrees = TrigDegrees;
            SavedDecimalPlaces = DecimalPlaces;
        }
        SetEmbeddedBounds(r);
        TotalType = SeriesSettings().SeriesTotalType(EmbeddedEnd);
        TrigDegrees = SeriesSettings().SeriesTrigUnits(EmbeddedEnd) != u'R';
        DecimalPlaces = SeriesSettings().SeriesDecimalPlaces(EmbeddedEnd);
        InEmbedded = true;
        return;
    }
    EmbeddedStart = -1;
    EmbeddedEnd = -1;
    InEmbedded = false;
}

// Undoes EnterEmbeddedSeriesSettings from the saved fields without reading the grid, so it gives
// back the values as last saved.
void TSeriesBase::LeaveEmbeddedSeriesSettings()
{
    TotalType = SavedTotalType;
    TrigDegrees = SavedTrigDegrees;
    DecimalPlaces = SavedDecimalPlaces;
    EmbeddedStart = -1;
    EmbeddedEnd = -1;
    InEmbedded = false;
}

TEditingContext TSeriesBase::GetEditingContext(int row)
{
    bool otherEmbedded = false;
    return GetEditingContext(row, otherEmbedded);
}

// Works from the stored bounds and does not change the EditingContext field. The caller decides
// whether to store the answer.
TEditingContext TSeriesBase::GetEditingContext(int row, bool &otherEmbedded)
{
    otherEmbedded = false;
    if (EditingContext == TEditingContext::None || !IsRowInSeriesBounds(row) || !IsValid(row))
        return TEditingContext::None;
    if (!Structure->IsInEmbeddedSeries(row))
        return Structure->IsLastRow(row) ? TEditingContext::TapeEnd : TEditingContext::TapeLine;
    const TFoundRow start = Structure->FindEmbeddedSeriesStart(row);
    const TFoundRow end = Structure->FindEmbeddedSeriesEnd(row);
    if (!start || !end)
        return TEditingContext::None;
    // Tells the caller that the row lies in another embedded series than the one whose settings
    // are loaded; the context is still worked out for the row asked about.
    if (EmbeddedStart != -1 && EmbeddedStart != *start)
        otherEmbedded = true;
    // With a start on row 4, entries on rows 5 and 6 and the closing line on row 7, last is 6. If
    // row 6 is a total, rows 4 to 7 are CompletedEmbedded; if not, rows 4 and 5 are EmbeddedLine
    // and rows 6 and 7 are EmbeddedEnd.
    const int last = Structure->FindPreviousRowOutsideLineGroup(*end).value_or(-1);
    if (LineTests().IsTotalLine(last))
        return TEditingContext::CompletedEmbedded;
    return row < last ? TEditingContext::EmbeddedLine : TEditingContext::EmbeddedEnd;
}

// Leaving the prepared series clears the context and sets reselect, which tells the caller that a
// series must be selected anew. canSelect is left as the caller set it.
void TSeriesBase::FocusLineChanged(int row, bool &canSelect, bool &reselect)
{
    Q_UNUSED(canSelect);
    reselect = false;
    if (!IsCurrent())
        return;
    if (GetEditingContext(row) == TEditingContext::None) {
        EditingContext = TEditingContext::None;
        reselect = true;
        return;
    }
    // A move inside the series: a change of the new line is measured from
    // what it holds now, not from the line the focus left.
    RememberedEntryText = EntryText(row);
}

// --- Ranges --------------------------------------------------------------------------

bool TSeriesBase::IsInSeriesRange(int row) const
{
    // Unlike IsRowInSeriesBounds this also needs a context, so bounds left over from an earlier
    // selection do not count.
    return EditingContext != TEditingContext::None && IsRowInSeriesBounds(row);
}

// After a failed lookup both bounds are -1, and then row -1 passes. GetEditingContext therefore
// asks IsValid as well.
bool TSeriesBase::IsRowInSeriesBounds(int row) const
{
    return SeriesStart <= row && row <= SeriesEnd;
}

bool TSeriesBase::IsInEmbeddedRange(int row) const
{
    return EditingContext != TEditingContext::None && EmbeddedStart != -1 && EmbeddedStart <= row
           && row <= EmbeddedEnd;
}

// Bounds that were not found are both -1 and so also count as an empty series.
bool TSeriesBase::IsEmptySeries() const
{
    return (Calculator && Rows->IsTapeEmpty()) || SeriesStart == SeriesEnd;
}

// Sets both bounds or neither: if the start or the end is missing, both become -1, so no half-open
// range is left behind.
void TSeriesBase::SetSeriesBounds(int row)
{
    const TFoundRow start = Calculator ? Structure->FindSeriesStart(row) : std::nullopt;
    const TFoundRow end = start ? Structure->FindSeriesLastRow(row) : std::nullopt;
    SeriesStart = end ? *start : -1;
    SeriesEnd = end ? *end : -1;
}

// Same rule as SetSeriesBounds. An EmbeddedStart of -1 is what IsInEmbeddedRange and
// GetEditingContext read as no embedded series.
void TSeriesBase::SetEmbeddedBounds(int row)
{
    const TFoundRow start = Calculator ? Structure->FindEmbeddedSeriesStart(row) : std::nullopt;
    const TFoundRow end = start ? Structure->FindEmbeddedSeriesEnd(row) : std::nullopt;
    EmbeddedStart = end ? *start : -1;
    EmbeddedEnd = end ? *end : -1;
}

// --- Settings of a series ----------------------------------------------------------

void TSeriesBase::StoreTotalValue(const QString &totalType, long double value)
{
    // The value is taken for every total type, while the time text changes for T2 and T3 alone and
    // otherwise keeps its earlier content.
    TotalValue = value;
    if (totalType == u"T2")
        TotalTimeText = MathLib::SecondsToHMText(value);
    else if (totalType == u"T3")
        TotalTimeText = MathLib::SecondsToHMSText(value);
}

// --- Characters and keys -----------------------------------------------------------

bool TSeriesBase::IsOperatorKey(QChar c) const
{
    if (c.isNull() || !OperatorKeys.contains(c))
        return false;
    // The letter A counts as an operator key when AKeyIsPlusKey is set. StartsFunctionName turns
    // it away in that same case, so one key press does not get both meanings.
    return (Calculator && Settings->AKeyIsPlusKey) || (c != u'a' && c != u'A');
}

bool TSeriesBase::StartsFunctionName(QChar c) const
{
    if (!FunctionList || c.isNull())
        return false;
    if ((c == u'a' || c == u'A') && Calculator && Settings->AKeyIsPlusKey)
        return false;
    return FunctionList->IsNameStartChar(c);
}

bool TSeriesBase::IsOperatorChar(QChar c) const
{
    return !c.isNull() && OperatorChars.contains(c);
}

bool TSeriesBase::IsSignChar(QChar c) const
{
    return !c.isNull() && SignChars.contains(c);
}

bool TSeriesBase::IsSignedOperatorChar(QChar c) const
{
    return !c.isNull() && SignedOperatorChars.contains(c);
}

bool TSeriesBase::IsMultiplicativeOperator(QChar c) const
{
    return !c.isNull() && MultiplicativeOperators.contains(c);
}

bool TSeriesBase::IsMultiplicativeKey(QChar c) const
{
    return !c.isNull() && MultiplicativeKeys.contains(c);
}

// Characters of function names are accepted on top of EntryChars, so names can be typed without
// being listed there.
bool TSeriesBase::IsEntryChar(QChar c)
{
    return (!c.isNull() && EntryChars.contains(c)) || IsFunctionNameChar(c);
}

bool TSeriesBase::IsEntryLineChar(QChar c) const
{
    return !c.isNull() && EntryLineChars.contains(c);
}

bool TSeriesBase::IsCloserChar(QChar c) const
{
    return !c.isNull() && c == CloserChar;
}

// --- Keys ------------------------------------------------------------------------------

QString TSeriesBase::NewEntryText(QChar key, int selStart, int selLength, const QString &text) const
{
    return TTapeTyping::BuildNewEntryText(key, selStart, selLength, text);
}

// True means a handler took the key; false leaves it to the caller. The key goes by reference, so
// a handler may change it.
bool TSeriesBase::DispatchKeyPress(QChar &key, const QString &text, bool &consumed)
{
    if (!IsCurrent())
        return false;
    const bool nameOrOperator = IsOperatorKey(key) || StartsFunctionName(key);
    // Carriage return and "=" both complete an entry, but an operator key or the start of a
    // function name takes precedence if a key fits both classes.
    const bool enter = key == QChar(13) || key == u'=';
    if (!nameOrOperator && !enter)
        return false;
    switch (EditingContext) {
    case TEditingContext::TapeEnd:
        return nameOrOperator ? KeyAtTapeEnd(key, text, consumed) : EnterAtTapeEnd(key, text, consumed);
    case TEditingContext::TapeLine:
        return nameOrOperator ? KeyOnTapeLine(key, text, consumed) : EnterOnTapeLine(key, text, consumed);
    case TEditingContext::EmbeddedEnd:
        return nameOrOperator ? KeyAtEmbeddedEnd(key, text, consumed) : EnterAtEmbeddedEnd(key, text, consumed);
    case TEditingContext::EmbeddedLine:
        return nameOrOperator ? KeyOnEmbeddedLine(key, text, consumed) : EnterOnEmbeddedLine(key, text, consumed);
    case TEditingContext::CompletedEmbedded:
        return nameOrOperator ? KeyOnCompletedEmbeddedLine(key, text, consumed)
                              : EnterOnCompletedEmbeddedLine(key, text, consumed);
    default:
        return false;
    }
}

bool TSeriesBase::FilterEntryKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed)
{
    Q_UNUSED(consumed);
    if (!IsKeyAllowed(key))
        return false;
    // In adding machine mode a key that would leave nothing but an operator in the cell is
    // refused. This holds for lines of the tape itself, not for embedded contexts.
    if (IsAddingMachineMode()
        && (EditingContext == TEditingContext::TapeEnd || EditingContext == TEditingContext::TapeLine)
        && IsOperatorOnlyText(NewEntryText(OperatorForKey(key), selStart, selLength, text)))
        return false;
    // A sign over everything after a multiplicative operator would leave
    // the operator alone with a sign.
    if (IsSignChar(key) && !text.isEmpty() && IsMultiplicativeOperator(text.at(0)) && selLength > 0 && selStart == 1
        && selStart + selLength == text.size()) {
        // With "*" as a multiplicative operator, typing "-" over the selected "-5" of "*-5" would
        // leave "*-" and is refused. In "*-" with just "-" selected, one sign replaces another and
        // goes on to the text check.
        const QString selected = text.mid(selStart, selLength);
        if (selected.size() != 1 || !IsSignChar(selected.at(0)))
            return false;
    }
    // The key is tried as typed and then as the operator it stands for, so a key that is valid
    // through its operator alone still passes.
    if (CheckTypedText(NewEntryText(key, selStart, selLength, text)))
        return true;
    return CheckTypedText(NewEntryText(OperatorForKey(key), selStart, selLength, text));
}

void TSeriesBase::NormalizeOperatorKey(QChar &key, bool &consumed)
{
    Q_UNUSED(consumed);
    if (!IsCurrent())
        return;
    // Without a visible editor the caret counts as 0, so the key is read as one that begins the
    // entry.
    int caret = 0;
    if (const TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible())
        caret = editor->SelStart();
    if (key == qvGloCon::FractionBarChar && caret != 0)
        return; // a fraction bar
    if (!IsOperatorKey(key))
        return;
    if (caret == 0) {
        key = OperatorForKey(key);
    } else if (caret == 1) {
        // Right after the first character a key is translated if it yields a sign, as for a minus
        // following a multiplication operator. At later positions it stays as typed.
        const QChar op = OperatorForKey(key);
        if (IsSignChar(op))
            key = op;
    }
}

// Judges the text as it would be after the key press. A single character completes an operand
// unless it is an operator key or starts a function name; longer text is parsed.
bool TSeriesBase::IsCompleteOperand(QChar key, int selStart, int selLength, const QString &text) const
{
    const QString n = NewEntryText(key, selStart, selLength, text);
    if (n.size() == 1)
        return !IsOperatorKey(key) && !StartsFunctionName(key);
    const TEntryContents contents = Parse(n);
    // An entry with an operator or a sign continues a calculation and does not count as an operand
    // standing by itself.
    if (!contents.Operator().isNull() || !contents.Sign().isNull())
        return false;
    const QString &number = contents.NumberText();
    const bool numberIsValue = !number.isEmpty() && !IsFunctionNameOrPrefix(number);
    const TFunctionBase *function = contents.Function();
    if (!function)
        return numberIsValue;
    // A function that could still take another argument is not finished, so the test goes by the
    // number of arguments already present. Functions working on lines or line groups do not count
    // as plain operands either.
    if (function->IsStatisticalDataSetFunction() || function->HasLineGroupId() || function->OperatesOnLines
        || function->ArgumentAllowed(static_cast<int>(contents.Arguments().size())))
        return false;
    // Form one is complete without arguments, form two needs at least one; otherwise the number
    // text must be a real value and not the beginning of a function name.
    return function->IsArgumentFormOne() || (function->IsArgumentFormTwo() && !contents.Arguments().isEmpty())
           || numberIsValue;
}

bool TSeriesBase::IsAutoEmbedKey(QChar key, int selStart, int selLength, const QString &text)
{
    if (!Calculator || Settings->DataEntryOption != TDataEntryOption::AutoEmbed)
        return false;
    const int focus = FocusRow();
    // No embedding starts inside an embedded series, so automatic embedding does not nest.
    if (Structure->IsInEmbeddedSeries(focus))
        return false;
    // On an external total line a key other than an operator key is enough, without the
    // complete-operand test.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(focus))
        return !IsOperatorKey(key);
    return IsCompleteOperand(key, selStart, selLength, text);
}

bool TSeriesBase::IsAutoStartKey(QChar key, int selStart, int selLength, const QString &text)
{
    if (!Calculator || Settings->DataEntryOption != TDataEntryOption::AutoStart)
        return false;
    const int focus = FocusRow();
    // A new series can start on the last row alone, and not on a row that is already the first of
    // its series. The line above, line groups skipped, must then be a total.
    if (!Structure->IsLastRow(focus) || Structure->IsSeriesFirstRow(focus))
        return false;
    const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(focus);
    if (!above || !LineTests().IsTotalLine(*above))
        return false;
    return IsCompleteOperand(key, selStart, selLength, text);
}

// The first entry line has nothing before it to multiply or divide, so multiplicative keys are
// refused there. Without a calculator the row test is skipped and any operator key passes.
bool TSeriesBase::IsOperatorValidAt(QChar key, int row)
{
    return IsOperatorKey(key) && (!IsMultiplicativeKey(key) || !(Calculator && Structure->IsFirstEntryLine(row)));
}

bool TSeriesBase::IsFunctionNameChar(QChar c)
{
    return FunctionList && !c.isNull() && FunctionList->IsNameChar(c);
}

// --- Defaults of the base ------------------------------------------------------------

QString TSeriesBase::GetTotalText()
{
    return QString();
}

// The key handlers of the base answer false, which DispatchKeyPress passes on: in a context a kind
// does not handle, the key counts as not taken.
bool TSeriesBase::EnterOnCompletedEmbeddedLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyOnCompletedEmbeddedLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::EnterOnEmbeddedLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyOnEmbeddedLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::EnterAtEmbeddedEnd(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyAtEmbeddedEnd(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::EnterOnTapeLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyOnTapeLine(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::EnterAtTapeEnd(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyAtTapeEnd(QChar &, const QString &, bool &)
{
    return false;
}

QString TSeriesBase::NormalizeEntryText(const QString &text)
{
    return qvGloPrc::RemoveDigitSeparators(text);
}

void TSeriesBase::InitTrigUnitCodes()
{
    TrigUnitCodes = QStringLiteral("R,D");
}

bool TSeriesBase::StatisticsNeighbourKeyStartsSeries(QChar, int, int, const QString &)
{
    return false;
}

bool TSeriesBase::StartNewSeries(int)
{
    return false;
}

void TSeriesBase::PreprocessKey(QChar &, int, int, const QString &, bool &)
{
}

bool TSeriesBase::ChangeExternalTotalOperator(QChar &, int, int, const QString &, int, bool &)
{
    return false;
}

// Asks the row version for the focus row, so a kind needs to supply its rule in one place. Without
// a calculator the row is -1. CanTakeFunctionAtFocus works the same way.
bool TSeriesBase::CanTakeStatisticsFunctionAtFocus()
{
    return CanTakeStatisticsFunction(FocusRow());
}

bool TSeriesBase::CanTakeFunctionAtFocus()
{
    return CanTakeFunction(FocusRow());
}

// The message is cleared so that no reason from an earlier refusal remains when leaving is
// allowed.
bool TSeriesBase::CanLeaveLine(int, QString &msg)
{
    msg.clear();
    return true;
}

bool TSeriesBase::CanTakeStatisticsFunction(int)
{
    return false;
}

bool TSeriesBase::CanTakeFunction(int)
{
    return false;
}

bool TSeriesBase::CompleteFocusEntry()
{
    return false;
}

bool TSeriesBase::HasSingleEntryLine()
{
    return false;
}

bool TSeriesBase::DeleteFocusEmbeddedSeries()
{
    return false;
}

bool TSeriesBase::DeleteLine()
{
    return false;
}

// Brings back the text against which changes are measured, not the cell itself. The saved copy
// stays, so it can be restored again.
void TSeriesBase::RestoreSavedEntry()
{
    RememberedEntryText = SavedEntryText;
}

void TSeriesBase::ReformatEntryForThousandths()
{
}

void TSeriesBase::ReformatEntryForThousands()
{
}

// There is one slot: a second save replaces the first.
void TSeriesBase::SaveRememberedEntry()
{
    SavedEntryText = RememberedEntryText;
}

bool TSeriesBase::EmptyEmbeddedSeriesForCut()
{
    return false;
}

bool TSeriesBase::EmptyEmbeddedSeries()
{
    return false;
}

void TSeriesBase::CompleteEmbeddedSeries()
{
}

int TSeriesBase::MaxDecimalPlacesNeeded(int)
{
    return 0;
}

// Two decimal places give "+0" plus the locale's separator plus "00", so "+0.00" with a point.
// Zero or fewer give "+0", and 99 gives "0" without a sign. InsertBlankLineAt uses this as the
// remembered text of a new line.
QString TSeriesBase::GetEmptyEntryTemplate()
{
    if (DecimalPlaces == 99)
        return QStringLiteral("0");
    if (DecimalPlaces <= 0)
        return QStringLiteral("+0");
    return QStringLiteral("+0") + LocaleInfo::Locale().DecimalSeparator + QString(DecimalPlaces, QLatin1Char('0'));
}

void TSeriesBase::InsertFunctionName(const QString &, const QString &, int, int)
{
}

bool TSeriesBase::InsertEmbeddedSeriesAt()
{
    return false;
}

bool TSeriesBase::InsertNewSeriesAt(int, int, QChar, const QString &)
{
    return false;
}

bool TSeriesBase::InsertLine()
{
    return false;
}

QString TSeriesBase::GetLinesWithDecimalAccuracyReduced(int, int)
{
    return QString();
}

QString TSeriesBase::GetLinesWithDecimalTotalTooBig(int)
{
    return QString();
}

QString TSeriesBase::GetLinesWithTimeAccuracyReduced(int, int)
{
    return QString();
}

QString TSeriesBase::GetLinesWithWholeNumberDigitsReduced(int, int)
{
    return QString();
}

// Nothing is completed if the series is not current or the text is not accepted. The entry is read
// back from the row after writing, so the handler gets what the cell really holds; the key "="
// then completes it as Enter would.
void TSeriesBase::EnterTextAndComplete(const QString &text)
{
    if (!IsCurrent() || !PutValidEntryText(FocusRow(), text))
        return;
    QChar key = u'=';
    bool consumed = false;
    // The handler's result and the consumed flag are dropped, so a caller does not learn whether
    // the entry was completed.
    DispatchKeyPress(key, EntryText(FocusRow()), consumed);
}

bool TSeriesBase::RepeatedOperatorStartsEmbedded(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::HandleEditingKey(QChar &, const QString &, bool &)
{
    return false;
}

bool TSeriesBase::KeyPressNotEditing(QChar &, bool &)
{
    return false;
}

void TSeriesBase::SetDisplayMode(const QString &)
{
}

bool TSeriesBase::InsertZeroTotalLine()
{
    return false;
}

bool TSeriesBase::ApplyLineGroupFunction(TFunctionBase *function, int, bool)
{
    // Only the standard series builds line groups; the other kinds refuse
    // the function rather than leave it half done.
    if (function) {
        // The name is put in quotes, so a function named SUM gives "SUM" cannot be used in this
        // entry. A null function is refused without message or beep.
        qvMsgSto::SetLastBeepMessage(u'"' + function->FunctionName +
                                     QStringLiteral("\" cannot be used in this entry."));
        qvCalObj::Beep();
    }
    return false;
}
