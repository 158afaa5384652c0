// The three kinds of series rule objects: their constants, their key to
// operator mapping, and the refusals of the total series, whose lines are
// never typed.
#include "qvCalObj.h"

#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_numbers.h"

namespace {

// The locale separators and the time separator, each when there is one.
QString SeparatorChars(bool withThousands)
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    QString chars;
    // A null separator is skipped because appending it would put a U+0000 character into the set,
    // and a null QChar would then count as a member.
    if (!locale.TimeSeparator.isNull())
        chars += locale.TimeSeparator;
    if (withThousands && !locale.ThousandSeparator.isNull())
        chars += locale.ThousandSeparator;
    return chars;
}

// Wraps the divide character in a string so that it can be joined to the literals below.
// OperatorForKey returns the same character, so what a typed slash becomes is found in
// OperatorChars.
QString Divide()
{
    return QString(qvGloCon::DivideOperChar());
}

} // namespace

// --- Standard series -------------------------------------------------------------------

TStandardSeries::TStandardSeries(TCalculator *calculator, TEntryFunctionList *functionList)
    : TSeriesBase(calculator, functionList), m_deletion(std::make_unique<TSeriesDeletion>(*this)),
      m_lineGroups(std::make_unique<TSeriesLineGroups>(*this))
{
    // Called in this constructor because a virtual call made while a base class is being
    // constructed would not reach the Init methods of this class.
    InitConstants();
}

void TStandardSeries::InitMaxDecimals()
{
    MaxDecimalPlaces = 15;
}

void TStandardSeries::InitMinDecimals()
{
    MinDecimalPlaces = 0;
}

void TStandardSeries::InitSignChars()
{
    SignChars = QStringLiteral("-");
}

void TStandardSeries::InitSignedOperatorChars()
{
    SignedOperatorChars = QStringLiteral("X") + Divide() + QStringLiteral("PR");
}

void TStandardSeries::InitEntryLineChars()
{
    EntryLineChars = QStringLiteral(" ");
}

void TStandardSeries::InitCloserChar()
{
    CloserChar = QLatin1Char('Z');
}

void TStandardSeries::InitSeriesTypeCode()
{
    // An empty code stands for a standard series: StartNewSeries writes an empty code to the rows
    // it converts, and CanTakeFunction accepts a row only when its effective type is empty.
    SeriesTypeCode.clear();
}

void TStandardSeries::InitMultiplicativeOperators()
{
    // These are the characters OperatorForKey returns for the keys in MultiplicativeKeys: '*' and
    // 'x' become X, '/' the divide character, '^' becomes P. A key added there needs its result
    // here.
    MultiplicativeOperators = QStringLiteral("X") + Divide() + QStringLiteral("PR");
}

void TStandardSeries::InitMultiplicativeKeys()
{
    MultiplicativeKeys = QStringLiteral(u"*xX\u00D7\u00F7/rRpP^");
}

void TStandardSeries::InitTotalLineChars()
{
    TotalLineChars = QStringLiteral("ST");
    TotalChar = QLatin1Char('T');
    SubtotalChar = QLatin1Char('S');
}

void TStandardSeries::InitOperatorChars()
{
    OperatorChars = QStringLiteral("+-X") + Divide() + QStringLiteral("PR");
}

void TStandardSeries::InitOperatorKeys()
{
    // Both forms of the A key are listed whatever the user setting is. OperatorForKey decides
    // whether A means plus.
    OperatorKeys = QStringLiteral(u"+aA-*xX\u00D7\u00F7/rRpP^");
}

void TStandardSeries::InitEntryChars()
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    // OperatorChars is read here, so InitOperatorChars must have run first or the operators would
    // be missing. The separators are copied from the locale at this moment, so a later locale
    // change has no effect on the set until this runs again.
    EntryChars = OperatorChars + QLatin1StringView(qvGloCon::DigitChars) + qvGloCon::FractionChars()
                 + SeparatorChars(true) + locale.DecimalSeparator + QStringLiteral("  ()eE^*");
}

void TStandardSeries::InitTotalTypes()
{
    // The order matters: StartNewSeries takes the first item, DE, when a row has no valid total
    // type.
    TotalTypes = QStringLiteral("DE,T2,T3,SC");
}

// Turns a typed key into the operator character kept in the entry, so that several keys share one
// operator: '*', 'x' and the multiplication sign all give X. A key that is no operator comes back
// unchanged, so the result alone does not show that an operator was typed.
QChar TStandardSeries::OperatorForKey(QChar key)
{
    // Settings is read only when there is a Calculator; without one, A is not a plus key and comes
    // back as typed.
    const bool aIsPlus = Calculator && Settings->AKeyIsPlusKey;
    switch (key.unicode()) {
    case u'a':
    case u'A':
        return aIsPlus ? QLatin1Char('+') : key;
    case u'*':
    case u'X':
    case u'x':
    case 0x00D7: // multiplication sign
        return QLatin1Char('X');
    case u'+':
        return QLatin1Char('+');
    case u'-':
        return QLatin1Char('-');
    case u'/':
    case 0x00F7: // division sign
        return qvGloCon::DivideOperChar();
    case u'P':
    case u'^':
    case u'p':
        return QLatin1Char('P');
    case u'R':
    case u'r':
        return QLatin1Char('R');
    default:
        return key;
    }
}

bool TStandardSeries::IsRowInEditRange(int row) const
{
    if (EditingContext == TEditingContext::None)
        return false;
    if (InEmbedded)
        return IsInEmbeddedRange(row);
    // Rows of an embedded series are left out here even though they may lie within the bounds of
    // the outer series. They count only while editing is inside the embedded series, which the
    // test above handles. Validity is checked first, so Structure is not asked about a bad row.
    return IsValid(row) && !Structure->IsInEmbeddedSeries(row) && IsRowInSeriesBounds(row);
}

bool TStandardSeries::IsEmbeddedSeriesEmpty() const
{
    // A distance of two leaves one row between the opening and the closing row: with the start at
    // 10 and the end at 12, only row 11 is inside.
    return InEmbedded && EmbeddedEnd == EmbeddedStart + 2;
}

QChar TStandardSeries::TrigUnitsChar() const
{
    return TrigDegrees ? QLatin1Char('D') : QLatin1Char('R');
}

int TStandardSeries::CountEmbeddedEntryLines(int first, int last) const
{
    // A range that is reversed or reaches outside the current series counts as empty instead of
    // being clipped. Both ends are included otherwise, so first 4 and last 6 tests three rows.
    if (!IsRowInSeriesBounds(first) || !IsRowInSeriesBounds(last) || first > last)
        return 0;
    int count = 0;
    for (int r = first; r <= last; ++r)
        if (LineTests().IsEntryLine(r) && Structure->IsInEmbeddedSeries(r))
            ++count;
    return count;
}

int TStandardSeries::CountTopLevelEntryLines(int first, int last) const
{
    // Same range rule as CountEmbeddedEntryLines; the two methods split the entry lines between
    // them by whether the row is in an embedded series.
    if (!IsRowInSeriesBounds(first) || !IsRowInSeriesBounds(last) || first > last)
        return 0;
    int count = 0;
    for (int r = first; r <= last; ++r)
        if (LineTests().IsEntryLine(r) && !Structure->IsInEmbeddedSeries(r))
            ++count;
    return count;
}

bool TStandardSeries::HasSingleEntryLine()
{
    // The count follows the place of editing. Outside an embedded series only top-level lines
    // count, so one top-level entry line gives true however many entry lines the embedded series
    // hold.
    if (InEmbedded)
        return CountEmbeddedEntryLines(EmbeddedStart, EmbeddedEnd) == 1;
    return CountTopLevelEntryLines(SeriesStart, SeriesEnd) == 1;
}

// --- Total series --------------------------------------------------------------------

TTotalSeriesBase::TTotalSeriesBase(TCalculator *calculator, TEntryFunctionList *functionList)
    : TSeriesBase(calculator, functionList)
{
}

void TTotalSeriesBase::InitMaxDecimals()
{
    MaxDecimalPlaces = 15;
}

void TTotalSeriesBase::InitMinDecimals()
{
    MinDecimalPlaces = 0;
}

void TTotalSeriesBase::InitSignChars()
{
    SignChars.clear();
}

void TTotalSeriesBase::InitSignedOperatorChars()
{
    SignedOperatorChars.clear();
}

void TTotalSeriesBase::InitEntryLineChars()
{
    EntryLineChars.clear();
}

void TTotalSeriesBase::InitMultiplicativeOperators()
{
    MultiplicativeOperators.clear();
}

void TTotalSeriesBase::InitMultiplicativeKeys()
{
    MultiplicativeKeys.clear();
}

void TTotalSeriesBase::InitEntryChars()
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    // Narrower than the standard set: no parentheses, '^' or '*'. Here too OperatorChars must be
    // filled before this runs.
    EntryChars = OperatorChars + QLatin1StringView(qvGloCon::DigitChars) + qvGloCon::FractionChars()
                 + QStringLiteral("eE") + SeparatorChars(true) + QLatin1Char(' ') + locale.DecimalSeparator;
}

void TTotalSeriesBase::InitOperatorChars()
{
    OperatorChars = QStringLiteral("+-");
}

void TTotalSeriesBase::InitOperatorKeys()
{
    OperatorKeys = QStringLiteral("+aA-");
}

void TTotalSeriesBase::InitTotalTypes()
{
    TotalTypes = QStringLiteral("DE,T2,T3,SC");
}

QChar TTotalSeriesBase::OperatorForKey(QChar key)
{
    // Unlike in the standard series, A is plus whatever AKeyIsPlusKey says. Minus needs no case
    // because it already is its own operator.
    if (key == u'+' || key == u'A' || key == u'a')
        return QLatin1Char('+');
    return key;
}

bool TTotalSeriesBase::IsAutoEmbedKey(QChar, int, int, const QString &)
{
    return false;
}

bool TTotalSeriesBase::IsAutoStartKey(QChar, int, int, const QString &)
{
    return false;
}

bool TTotalSeriesBase::IsLineBoundToNeighbours(int)
{
    return false;
}

bool TTotalSeriesBase::DeleteEmbeddedSeries(int)
{
    return false;
}

// Reads the stored text of the result line and computes nothing. Empty text means that the series
// is not current, that no result row was found, or that the row found is neither a group nor a
// grand total.
QString TTotalSeriesBase::GetTotalText()
{
    if (!IsCurrent())
        return QString();
    const TFoundRow result = Structure->FindSeriesResultRowOfRow(FocusRow());
    if (!result)
        return QString();
    if (Structure->IsGroupTotalLine(*result) || Structure->IsGrandTotalLine(*result))
        return Rows->GetEntryText(*result);
    return QString();
}

long double TTotalSeriesBase::RunningTotalBefore(int)
{
    return 0.0L;
}

bool TTotalSeriesBase::IsOperatorValidAt(QChar, int)
{
    return false;
}

bool TTotalSeriesBase::CheckTypedText(const QString &)
{
    return true;
}

bool TTotalSeriesBase::IsKeyAllowed(QChar)
{
    return false;
}

QString TTotalSeriesBase::NormalizeEntryText(const QString &text)
{
    return qvGloPrc::RemoveThousandthSeparators(qvGloPrc::RemoveThousandSeparators(text));
}

bool TTotalSeriesBase::IsCuttableEntryLine(int)
{
    return false;
}

bool TTotalSeriesBase::CanCutLine(int)
{
    return false;
}

bool TTotalSeriesBase::IsCellEditable(int)
{
    return false;
}

bool TTotalSeriesBase::CanInsertEmbeddedSeriesAt(int)
{
    return false;
}

bool TTotalSeriesBase::CanInsertLineAt(int)
{
    return false;
}

bool TTotalSeriesBase::CanPasteAt(int)
{
    return false;
}

bool TTotalSeriesBase::CanBeLinkDestination(int)
{
    return false;
}

bool TTotalSeriesBase::CanBeLinkSource(int row)
{
    // A total line may feed a link but never receive one, as CanBeLinkDestination refuses every
    // row.
    return IsValid(row) && (Structure->IsGroupTotalLine(row) || Structure->IsGrandTotalLine(row));
}

bool TTotalSeriesBase::EntryAcceptsNumber(int)
{
    return false;
}

bool TTotalSeriesBase::HasSingleEntryLine()
{
    return false;
}

// Returns true even when there is no Calculator to post to. With one, the deletion is only
// requested here, so a caller must not expect the rows to be gone on return.
bool TTotalSeriesBase::DeleteLine()
{
    // The whole block goes, after the current key or command.
    if (Calculator)
        Calculator->PostMainFormMessage(nullptr, qvCalObj::UM_DeleteSeriesWithLine, 0, 0);
    return true;
}

void TTotalSeriesBase::PasteIntoExternalTotal(const QString &)
{
}

// Tells the caller only yes or no: msg stays empty and errorPos stays 0 even when the text is
// refused.
bool TTotalSeriesBase::ValidateEntry(const QString &text, bool, QString &msg, int &errorPos)
{
    msg.clear();
    errorPos = 0;
    QString rest = text;
    // One leading operator is dropped at most, so "+-12" is tested as "-12" and its sign is left
    // to the number test.
    if (!rest.isEmpty() && IsOperatorChar(rest.at(0)))
        rest.remove(0, 1);
    rest = NormalizeEntryText(rest);
    return MathLib::IsNumberText(rest) || qvGloPrc::IsFractionEntryText(rest) || qvGloPrc::IsTimeText(rest);
}

void TTotalSeriesBase::EnterTextAndComplete(const QString &)
{
}

bool TTotalSeriesBase::FilterEntryKey(QChar &key, int, int, const QString &, bool &consumed)
{
    // Carriage return (13), tab (9) and '=' pass with key and consumed untouched, so they can
    // still be handled elsewhere. Other keys are answered with a beep.
    if (key == QChar(13) || key == u'=' || key == QChar(9))
        return false;
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot change the entry in a group total line."));
    qvCalObj::Beep();
    // The key is blanked as well as reported consumed, so code that looks only at the key finds no
    // character left to enter.
    key = QChar();
    consumed = true;
    return true;
}

bool TTotalSeriesBase::DispatchKeyPress(QChar &, const QString &, bool &)
{
    return false;
}

void TTotalSeriesBase::NormalizeOperatorKey(QChar &, bool &)
{
}

bool TTotalSeriesBase::HandleEditingKey(QChar &, const QString &, bool &)
{
    return false;
}

void TTotalSeriesBase::StoreSeriesSettings(int row)
{
    TSeriesBase::StoreSeriesSettings(row);
    if (!Calculator)
        return;
    // Both values are read from the row at SeriesEnd, not from the row passed in. Without a
    // Calculator they keep the values they had after the base call.
    DisplayMode = Rows->GetTotalDisplayMode(SeriesEnd);
    DecimalsSource = Rows->GetTotalDecimalsSource(SeriesEnd);
}

void TTotalSeriesBase::RestoreEntryCell()
{
}

bool TTotalSeriesBase::AreAllEntriesValid(int)
{
    return true;
}

bool TTotalSeriesBase::SetTrigUnits(QChar)
{
    // Reports success for any code but stores nothing.
    return true;
}

void TTotalSeriesBase::RecalculateRange(int row)
{
    Recalculate(row);
}

// --- Group and grand totals -------------------------------------------------------------

TGroupTotalSeries::TGroupTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList)
    : TTotalSeriesBase(calculator, functionList)
{
    // The call sits here and not in TTotalSeriesBase, whose constructor runs before the overrides
    // below can be reached.
    InitConstants();
}

void TGroupTotalSeries::InitEntryLineChars()
{
    // A group adds up lines coded T, the total lines of standard series, and closes with its own
    // total coded g. The grand total goes one level higher: its entries are T and g lines and its
    // total is G.
    EntryLineChars = QStringLiteral("T");
}

void TGroupTotalSeries::InitCloserChar()
{
    CloserChar = QLatin1Char(']');
}

void TGroupTotalSeries::InitSeriesTypeCode()
{
    SeriesTypeCode = QStringLiteral("gro");
}

void TGroupTotalSeries::InitTotalLineChars()
{
    // Must stay the code that WriteTotalLineCode puts on the row. Only the case separates it from
    // the grand total's G, so line codes have to be compared case-sensitively.
    TotalLineChars = QStringLiteral("g");
}

QStringList TGroupTotalSeries::DisplayModes() const
{
    return {QStringLiteral("SL"), QStringLiteral("ST")};
}

QChar TGroupTotalSeries::OpeningChar() const
{
    return QLatin1Char('[');
}

QString TGroupTotalSeries::KindPrefix() const
{
    return QStringLiteral("Group ");
}

void TGroupTotalSeries::WriteTotalLineCode(int row, int count)
{
    if (Calculator)
        Rows->SetGroupTotalSymbolText(row, QStringLiteral("g"), count);
}

TGrandTotalSeries::TGrandTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList)
    : TTotalSeriesBase(calculator, functionList)
{
    InitConstants();
}

void TGrandTotalSeries::InitEntryLineChars()
{
    // Contains g as well as T, so group totals count as entry lines of a grand total; the capital
    // G is its own total line and is not among them.
    EntryLineChars = QStringLiteral("Tg");
}

void TGrandTotalSeries::InitCloserChar()
{
    CloserChar = QLatin1Char('}');
}

void TGrandTotalSeries::InitSeriesTypeCode()
{
    SeriesTypeCode = QStringLiteral("gra");
}

void TGrandTotalSeries::InitTotalLineChars()
{
    TotalLineChars = QStringLiteral("G");
}

QStringList TGrandTotalSeries::DisplayModes() const
{
    return {QStringLiteral("SL"), QStringLiteral("GT"), QStringLiteral("ST")};
}

QChar TGrandTotalSeries::OpeningChar() const
{
    return QLatin1Char('{');
}

QString TGrandTotalSeries::KindPrefix() const
{
    return QStringLiteral("Grand ");
}

void TGrandTotalSeries::WriteTotalLineCode(int row, int count)
{
    // Writes the character listed in TotalLineChars; the two have to change together. Without a
    // Calculator nothing is written.
    if (Calculator)
        Rows->SetGrandTotalSymbolText(row, QStringLiteral("G"), count);
}
