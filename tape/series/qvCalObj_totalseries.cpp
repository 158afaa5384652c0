// Group and grand total blocks: summing the totals they include, laying
// them out in each display mode, refreshing their content lines and the
// keys and settings of a block.
#include "qvCalObj.h"

#include "Exceptions.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "qvExArOp.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"
#include "tMultMsg.h"

#include <cfenv>

namespace {

// These two types take the time route: ApplyToAccumulator sends them to ApplyTimeOperator instead
// of ApplyOperator, and FormatTotal turns their sum into H:M (T2) or H:M:S (T3) text.
bool IsTimeTotalType(const QString &totalType)
{
    return totalType == u"T2" || totalType == u"T3";
}

// Floating decimals get a wider digit count, 18 against 15, which the capacity checks and the real
// accumulation both pass on. The two must use the same count, or a check could accept an operation
// that then fails.
int DigitsFor(int decimals)
{
    return decimals == qvExArOp::FloatingDecimals ? 18 : 15;
}

// Places taken from the content stop at 15: a content maximum of 15 stays 15, while 16 switches
// the block to floating decimals.
int CapDerivedDecimals(int decimals)
{
    return decimals > 15 ? qvExArOp::FloatingDecimals : decimals;
}

const QString TapeRuleText = QStringLiteral("==========");

} // namespace

// --- Arithmetic of the content -------------------------------------------------------------

void TTotalSeriesBase::SplitContentEntry(const QString &text, QChar &op, QString &rest) const
{
    op = QLatin1Char('+');
    rest = text;
    if (!rest.isEmpty() && IsOperatorChar(rest.at(0))) {
        op = rest.at(0);
        rest.remove(0, 1);
    }
}

// Tries plain number, then fraction, then time, and yields 0 for text that is none of these, so an
// unreadable entry never stops a sum. The text must already be free of its operator; see
// SplitContentEntry. Fractions and times are rounded here, while plain numbers come back unrounded
// and the callers round them with RoundValue.
long double TTotalSeriesBase::ContentEntryValue(const QString &text, int decimals, const QString &method)
{
    QString plain = NormalizeEntryText(text);
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    if (MathLib::IsNumberText(plain)) {
        long double value = 0.0L;
        return NumberScan::TextToFloat(plain, value) ? value : 0.0L;
    }
    if (qvGloPrc::IsFractionEntryText(plain))
        return qvGloPrc::RoundTo15Digits(decimals, method, MathLib::FractionTextToFloat(plain));
    if (MathLib::IsTimeText(plain))
        return qvGloPrc::RoundTo15Digits(decimals, method, MathLib::TimeTextToHours(plain));
    return 0.0L;
}

// Returns true when the operation would overflow. It performs the real operator on a copy of the
// accumulator, so the caller's total is untouched, and handles DE and SC totals only. On overflow
// parts receives three pieces, and the caller puts the line name between the first and the second.
bool TTotalSeriesBase::CheckDecimalCapacity(const QString &entryText, const QString &totalType, int decimals,
                                            long double accumulator, QStringList &parts)
{
    if (totalType != u"DE" && totalType != u"SC")
        return false;
    std::feclearexcept(FE_ALL_EXCEPT);
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    QChar op;
    QString rest;
    SplitContentEntry(entryText, op, rest);
    long double value = entryText.isEmpty() ? 0.0L : ContentEntryValue(rest, decimals, method);
    if (Calculator)
        value = Calculator->RoundValue(decimals, value);
    long double copy = accumulator;
    try {
        qvExArOp::ApplyOperator(copy, op, decimals, value, method, DigitsFor(decimals));
        // Reaching this return means the operation fitted. An EOverflow falls out of its empty
        // handler to the message below, while another math error is not a capacity problem and
        // reports false.
        return false;
    } catch (const EOverflow &) {
    } catch (const EMathError &) {
        return false;
    }
    parts = {QStringLiteral("Operation at line "), QStringLiteral(" not performed.  "),
             QStringLiteral("Performing this operation would produce a total that exceeds the calculator's capacity.")};
    return true;
}

// The counterpart of CheckDecimalCapacity for T2 and T3. It hands the normalized text, not a
// converted value, to ApplyTimeOperator, the same way ApplyToAccumulator does.
bool TTotalSeriesBase::CheckTimeCapacity(const QString &entryText, const QString &totalType, int decimals,
                                         long double accumulator, QStringList &parts)
{
    if (!IsTimeTotalType(totalType))
        return false;
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    QChar op;
    QString rest;
    SplitContentEntry(entryText, op, rest);
    long double copy = accumulator;
    try {
        qvExArOp::ApplyTimeOperator(copy, op, NormalizeEntryText(rest), totalType, DigitsFor(decimals), decimals,
                                    TrigDegrees ? 1 : 0, method, decimals);
        // Handlers are tried in order, so the general std::exception one has to stay last: placed
        // earlier it would swallow any overflow type derived from it and the line would pass as
        // fitting.
        return false;
    } catch (const ETimeValueOverflow &) {
    } catch (const EOverflow &) {
    } catch (const std::exception &) {
        return false;
    }
    parts = {QStringLiteral("Operation at line "), QStringLiteral(" not performed.  "),
             QStringLiteral("Performing this operation would produce a total too big for a time value.")};
    return true;
}

// Each check returns false for types that are not its own, so at most one of them tries the
// operation. A type outside DE, SC, T2 and T3 passes unchecked. Clearing parts first keeps an
// earlier message from surviving a successful check.
bool TTotalSeriesBase::CheckCapacity(const QString &entryText, const QString &totalType, int decimals,
                                     long double accumulator, QStringList &parts)
{
    parts.clear();
    return CheckDecimalCapacity(entryText, totalType, decimals, accumulator, parts)
           || CheckTimeCapacity(entryText, totalType, decimals, accumulator, parts);
}

// Takes the item both as text and as number because the routes differ: time totals use normalized
// and ignore value, the other types use value and ignore normalized. Exceptions end here, so one
// failing item does not abort the caller's loop; callers that must report an overflow run
// CheckCapacity first.
void TTotalSeriesBase::ApplyToAccumulator(long double &accumulator, QChar op, const QString &normalized,
                                          long double value, const QString &totalType, int decimals)
{
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    try {
        if (IsTimeTotalType(totalType))
            qvExArOp::ApplyTimeOperator(accumulator, op, normalized, totalType, DigitsFor(decimals), decimals,
                                        TrigDegrees ? 1 : 0, method, decimals);
        else
            qvExArOp::ApplyOperator(accumulator, op, decimals, value, method, DigitsFor(decimals));
    } catch (const std::exception &) {
        // The item stays out of the total.
    }
}

// Adds up the entries in list order, which matters because each carries its own operator. Unlike
// Recalculate, which skips an overflowing line and goes on, this gives up at the first overflow
// with sum 0, a message and false. Empty content succeeds with 0.
bool TTotalSeriesBase::SumContent(const TTotalSeriesContentList &content, const QString &totalType, int decimals,
                                  long double &sum, QString &msg)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    msg.clear();
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    long double accumulator = 0.0L;
    for (int i = 0; i < content.Count(); ++i) {
        const QString &entry = content.Items(i)->EntryText;
        QChar op;
        QString rest;
        SplitContentEntry(entry, op, rest);
        long double value = ContentEntryValue(rest, decimals, method);
        if (Calculator)
            value = Calculator->RoundValue(decimals, value);
        QStringList parts;
        // The check sees the accumulator as it stands before this item, so it has to run before
        // ApplyToAccumulator.
        if (CheckCapacity(entry, totalType, decimals, accumulator, parts)) {
            msg = QStringLiteral("Total exceeds the calculator's capacity.");
            sum = 0.0L;
            return false;
        }
        ApplyToAccumulator(accumulator, op, NormalizeEntryText(rest), value, totalType, decimals);
    }
    sum = accumulator;
    return true;
}

// For T2 and T3 the value is read as seconds, so 5400 stands for one and a half hours; for other
// types it is the plain number. A type that is not T2, T3 or SC is shown as a decimal number.
QString TTotalSeriesBase::FormatTotal(int decimals, const QString &totalType, long double value) const
{
    // Testing Calculator first keeps Settings from being read when there is no calculator;
    // separators are then left out.
    const bool thousands = Calculator && Settings->ThousandSeparators;
    const bool thousandths = Calculator && Settings->ThousandthSeparators;
    if (totalType == u"T2")
        return qvGloPrc::FitTimeTextToTotalType(MathLib::SecondsToHMText(value), totalType);
    if (totalType == u"T3")
        return qvGloPrc::FitTimeTextToTotalType(MathLib::SecondsToHMSText(value), totalType);
    if (totalType == u"SC") {
        const QString text = MathLib::FloatToSciText(value);
        return thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text;
    }
    return qvGloPrc::FormatNumber(decimals, thousands, thousandths, value);
}

// Finds the largest number of places among the items, 0 for an empty list. A time entry stored
// with 0 places still needs decimals once it is expressed in hours, so it counts as 4, or as 6
// when it has three parts. Items of 2 places and "+1:30" therefore give 4.
int TTotalSeriesBase::MaxContentDecimals(const TTotalSeriesContentList &content)
{
    int most = 0;
    for (int i = 0; i < content.Count(); ++i) {
        const TTotalSeriesContentListItem &item = *content.Items(i);
        int decimals = item.DecimalPlaces;
        if (decimals == 0 && MathLib::IsTimeText(item.EntryText)) {
            // The sign is cut off so that TimePartCount sees only the time itself.
            const QString time = item.EntryText.startsWith(u'+') || item.EntryText.startsWith(u'-')
                                     ? item.EntryText.mid(1)
                                     : item.EntryText;
            decimals = MathLib::TimePartCount(time) >= 3 ? 6 : 4;
        }
        most = std::max(most, decimals);
    }
    return most;
}

// Tells lines holding a value from empty ones and ones with only an operator. "5" and "+5" count,
// while "", "+" and a two-character text ending in an operator do not. Longer text is accepted
// without a look at its characters.
bool TTotalSeriesBase::IsContentValueText(const QString &text) const
{
    if (text.size() > 2)
        return true;
    if (text.size() == 1)
        return !IsOperatorChar(text.at(0));
    return text.size() == 2 && !IsOperatorChar(text.at(1));
}

// Source "V" means the places follow the content, while SetDecimalPlaces stores "F" to keep a
// chosen number. Without a calculator the answer is false.
bool TTotalSeriesBase::IsDecimalsDerived(int row) const
{
    return Calculator && Rows->GetTotalDecimalsSource(row) == u"V";
}

// Looks at the content as the block's own display mode gathers it. The result is the raw maximum,
// without the cap that TakeDerivedDecimals applies, and 0 when the row is in no valid block.
int TTotalSeriesBase::MaxDecimalPlacesNeeded(int row)
{
    TBlock block;
    if (!FindBlock(row, block))
        return 0;
    TTotalSeriesContentList content;
    Calculator->InfoLists().DetermineTotalSeriesContentAt(block.First, Rows->GetTotalDisplayMode(block.Last), content);
    return MaxContentDecimals(content);
}

// --- Blocks ------------------------------------------------------------------------------

bool TTotalSeriesBase::FindBlock(int row, TBlock &block) const
{
    if (!Calculator || !IsValid(row))
        return false;
    const TFoundRow own = Structure->ResolveLineGroupRow(row);
    if (!own || Structure->GetEffectiveSeriesType(*own) != SeriesTypeCode)
        return false;
    const TFoundRow first = Structure->FindSeriesStart(*own);
    const TFoundRow last = Structure->FindSeriesEnd(*own);
    if (!first || !last || *last < *first + 2 || !IsCloserChar(Rows->GetLineCodeChar(*last)))
        return false;
    block.First = *first;
    block.Last = *last;
    block.Total = *last - 1;
    return TotalLineChars.contains(Rows->GetLineCodeChar(block.Total));
}

// "SL" keeps just the total line between opening and closer; the other modes of DisplayModes also
// hold content lines and a rule line. An unknown mode is not itemised, so Recalculate treats it
// like "SL".
bool TTotalSeriesBase::IsItemisedMode(const QString &mode) const
{
    return mode != u"SL" && DisplayModes().contains(mode);
}

QString TTotalSeriesBase::LineName(int row) const
{
    return QString(Calculator->TapeLetter().toUpper()) + QString::number(Rows->LineNumberOfRow(row));
}

// Returns the places to calculate with. Fixed places come back unchanged. Derived ones replace
// them: a block at 2 whose content needs 4 has 4 written to its closing row and returned. The
// DecimalPlaces field describes the current series, so it follows only when this object is
// current.
int TTotalSeriesBase::TakeDerivedDecimals(const TBlock &block, int decimals, const TTotalSeriesContentList &content)
{
    if (!IsDecimalsDerived(block.Last))
        return decimals;
    const int derived = CapDerivedDecimals(MaxContentDecimals(content));
    if (derived != decimals) {
        SeriesSettings().WriteSeriesDecimalPlaces(derived, block.Last);
        if (IsCurrent())
            DecimalPlaces = derived;
    }
    return derived;
}

// Single exit for a new block total. The old text is read before it is overwritten, and the
// comparison uses normalized text, so a difference that normalizing removes does not set off the
// followers.
void TTotalSeriesBase::WriteBlockTotal(int totalRow, const QString &text, int count)
{
    const QString before = Rows->GetEntryText(totalRow);
    const bool changed = NormalizeEntryText(before) != NormalizeEntryText(text);
    // A linked total is queued while the cell still holds its old text; FollowChangedTotal comes
    // after the write, so whatever it updates can read the new total.
    if (changed && Structure->IsLinkSource(totalRow))
        Calculator->Hooks().QueueLinkSourceChange(totalRow);
    Rows->SetCellText(Layout->EntriesColumn(), totalRow, text);
    WriteTotalLineCode(totalRow, count);
    if (changed)
        Calculator->Recalc().FollowChangedTotal(totalRow);
}

// Computes the total straight from the included totals, for blocks that show no content lines.
// Empty content gives a zero total with count 0 and leaves the stored decimals alone. The running
// total cell is cleared because there are no lines to run over.
void TTotalSeriesBase::RecalculateFromContent(int row)
{
    TBlock block;
    if (!FindBlock(row, block))
        return;
    TCalculator &calc = *Calculator;
    const QString totalType = calc.GetInnermostTotalType(block.Total);
    int decimals = calc.GetDecimalPlacesForRow(block.Total);
    TTotalSeriesContentList content;
    calc.InfoLists().DetermineTotalSeriesContentAt(block.First, QStringLiteral("SL"), content);
    const bool runningShown = Layout->IsRunningTotalShown();
    if (content.IsEmpty()) {
        WriteBlockTotal(block.Total, FormatTotal(decimals, totalType, 0.0L), 0);
        if (runningShown)
            Rows->ClearRunningTotalCell(block.Total);
        return;
    }
    decimals = TakeDerivedDecimals(block, decimals, content);
    long double sum = 0.0L;
    QString msg;
    // Overflow writes a zero total and adds a message to the shared list instead of beeping;
    // SetDisplayMode, for one, posts the request to show that list. The blank entry separates it
    // from the next message.
    if (!SumContent(content, totalType, decimals, sum, msg)) {
        TZor_MultMsgList &messages = tMultMsg::MultMsgList();
        messages.Add((IsTimeTotalType(totalType) ? QStringLiteral("The time total at line ")
                                                 : QStringLiteral("The decimal total at line "))
                     + LineName(block.Total) + QStringLiteral(" exceeds the calculator's capacity."));
        messages.Add(QString());
        sum = 0.0L;
    }
    WriteBlockTotal(block.Total, FormatTotal(decimals, totalType, sum), content.Count());
    if (runningShown)
        Rows->ClearRunningTotalCell(block.Total);
}

// Rebuilds an itemised block from its content lines: it refreshes their entries, settles the
// decimals, then reformats and accumulates line by line before writing the total. Blocks in "SL"
// go to RecalculateFromContent. An itemised block without its rule line, or with an invalid total
// type, is left as it is.
void TTotalSeriesBase::Recalculate(int row)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    TBlock block;
    if (!FindBlock(row, block))
        return;
    const TTapeTyping::TRewriteScope rewrite(Calculator->Typing());
    const QString mode = Rows->GetTotalDisplayMode(block.Last);
    if (!IsItemisedMode(mode)) {
        RecalculateFromContent(block.Total);
        return;
    }
    // The content rows run from first up to, but not including, rule. With the opening at row 10
    // and three items they are 11 to 13, the rule is 14 and the total 15.
    const int first = block.First + 1;
    const int rule = block.Total - 1;
    if (rule < first || !Structure->IsTotalIndicatorLine(rule))
        return;
    const QString totalType = SeriesSettings().SeriesTotalType(block.Total);
    if (!SeriesSettings().IsValidTotalType(totalType))
        return;
    TTotalSeriesContentList content;
    Calculator->InfoLists().DetermineTotalSeriesContentAt(block.First, mode, content);
    // The content lines show the included totals as they are now; a link
    // manager writes the same values when it follows the links. Lines not
    // yet brought in line with the content wait for RefreshContent.
    for (int i = 0, r = first; content.Count() == rule - first && i < content.Count(); ++i, ++r) {
        const TTotalSeriesContentListItem &item = *content.Items(i);
        // Only a line whose code matches the item's kind is overwritten, so a row of another kind
        // keeps its text.
        if (!item.LineKind.isEmpty() && Rows->GetLineCodeChar(r) == item.LineKind.front())
            Rows->SetCellText(Layout->EntriesColumn(), r, item.EntryText);
    }
    // Decimals must be settled before the loop, since each line is rounded and formatted with
    // them.
    int decimals = SeriesSettings().SeriesDecimalPlaces(block.Total);
    if (!content.IsEmpty())
        decimals = TakeDerivedDecimals(block, decimals, content);

    const QString method = Calculator->TapeSettings().GetRoundingMethodName();
    const bool thousands = Settings->ThousandSeparators;
    const bool thousandths = Settings->ThousandthSeparators;
    const bool runningShown = Layout->IsRunningTotalShown();
    long double accumulator = 0.0L;
    int count = 0;
    for (int r = first; r < rule; ++r) {
        const QString entry = Rows->GetEntryText(r);
        // Lines without a value are neither rewritten nor counted, so the count stored with the
        // total covers only lines that hold one.
        if (!IsContentValueText(entry))
            continue;
        QChar op;
        QString rest;
        SplitContentEntry(entry, op, rest);
        const long double value = Calculator->RoundValue(decimals, ContentEntryValue(rest, decimals, method));
        const QString normalized = NormalizeEntryText(rest);
        QString shown;
        // The shown text keeps the kind of the entry: fractions stay fractions and times stay
        // times, the latter fitted to T2 or T3 only when the total is a time. Everything else
        // appears as the rounded number.
        if (qvGloPrc::IsFractionEntryText(normalized))
            shown = Calculator->FormatMixedFraction(normalized);
        else if (MathLib::IsTimeText(normalized))
            shown = IsTimeTotalType(totalType) ? qvGloPrc::FitTimeTextToTotalType(normalized, totalType) : normalized;
        else
            shown = qvGloPrc::FormatNumber(decimals, thousands, thousandths, value);
        // The operator is put back in front because the next recalculation splits it off again.
        const QString rewritten = op + shown;
        Rows->SetCellText(Layout->EntriesColumn(), r, rewritten);
        QStringList parts;
        // An overflowing line is reported by name and left out, and the loop goes on. Its running
        // total therefore repeats the previous one, and it still counts as a line. Without
        // overflow, "+2.5" followed by "-1" runs 2.5, then 1.5.
        if (CheckCapacity(rewritten, totalType, decimals, accumulator, parts)) {
            tMultMsg::MultMsgList().Add(parts.value(0) + LineName(r) + parts.value(1) + parts.value(2));
            tMultMsg::MultMsgList().Add(QString());
        } else {
            ApplyToAccumulator(accumulator, op, normalized, value, totalType, decimals);
        }
        if (runningShown)
            Rows->SetRunningTotalCellText(FormatTotal(decimals, totalType, accumulator), r);
        ++count;
    }
    const QString text = FormatTotal(decimals, totalType, accumulator);
    WriteBlockTotal(block.Total, text, count);
    if (runningShown)
        Rows->SetRunningTotalCellText(text, block.Total);
}

// Fills rows that must already exist, one per item from firstRow on, and links each to the total
// it shows. It stops at the first invalid row. The source rows are used as stored in the content,
// so they must still be right after any insertion or deletion made since it was gathered.
void TTotalSeriesBase::LinkContentRows(int firstRow, const TTotalSeriesContentList &content)
{
    if (!Calculator)
        return;
    for (int i = 0; i < content.Count(); ++i) {
        const TTotalSeriesContentListItem &item = *content.Items(i);
        const int row = firstRow + i;
        if (!IsValid(row))
            return;
        Rows->SetLineCode(item.LineKind.left(1), row);
        Rows->SetCellText(Layout->EntriesColumn(), row, item.EntryText);
        QString linkText;
        // The source is set up first because that call supplies the link text its destination
        // needs.
        if (Calculator->Links().SetAsTotalLinkSource(item.Row, linkText))
            Calculator->Links().SetAsTotalLinkDestination(row, item.Row, linkText);
    }
}

// Lists the lines now on the tape between the opening and the rule, whatever the included totals
// say. RefreshContent compares its count with the wanted content. A block in "SL" gives an empty
// list, as its total follows the opening directly.
void TTotalSeriesBase::BuildPhysicalContent(int row, TTotalSeriesPhysicalContentList &list)
{
    list.Clear();
    TBlock block;
    if (!FindBlock(row, block))
        return;
    for (int r = block.First + 1; r < block.Total && !Structure->IsTotalIndicatorLine(r); ++r)
        list.Add(TTotalSeriesPhysicalContentListItem{Calculator->TapeLetter(), r, Rows->GetLinkId(r),
                                                     QString(Rows->GetLineCodeChar(r)), Rows->GetEntryText(r)});
}

// Inserts a new block at row, with total type DE and places derived from the content. Nothing is
// changed when the row is out of range, the content is empty or the mode is unknown.
bool TTotalSeriesBase::InsertTotalSeries(int row, const TTotalSeriesContentList &content, const QString &mode)
{
    if (!Calculator || row < Rows->FirstDataRow() || row > Rows->LastRow() || content.IsEmpty()
        || !DisplayModes().contains(mode))
        return false;
    const int n = content.Count();
    const int decimals = CapDerivedDecimals(MaxContentDecimals(content));
    if (mode == u"SL") {
        long double sum = 0.0L;
        QString msg;
        // The sum is taken before any rows are inserted. On overflow the block is still created,
        // with a zero total and a beep.
        if (!SumContent(content, QStringLiteral("DE"), decimals, sum, msg)) {
            qvMsgSto::SetLastBeepMessage(KindPrefix() + msg);
            qvCalObj::Beep();
            sum = 0.0L;
        }
        Calculator->InsertRows(3, row, SeriesTypeCode);
        Rows->SetLineCode(QString(OpeningChar()), row);
        Rows->SetCellText(Layout->EntriesColumn(), row + 1, FormatTotal(decimals, QStringLiteral("DE"), sum));
        WriteTotalLineCode(row + 1, n);
        const int close = row + 2;
        Rows->SetLineCode(QString(CloserChar), close);
        Rows->SetRowParam(RowParam::TotalType, QStringLiteral("DE"), close);
        Rows->SetRowParam(RowParam::TrigUnits, QStringLiteral("D"), close);
        Rows->SetRowParam(RowParam::DecimalPlaces, QString::number(decimals), close);
        Rows->SetRowParam(RowParam::TotalDisplayMode, mode, close);
        Rows->SetRowParam(RowParam::TotalDecimalsSource, QStringLiteral("V"), close);
        return true;
    }
    // The extra four rows are opening, rule, total and closer. For three items at row 10 that
    // makes seven rows: opening 10, content 11 to 13, rule 14, total 15, closer 16.
    Calculator->InsertRows(n + 4, row, SeriesTypeCode);
    Rows->SetLineCode(QString(OpeningChar()), row);
    const int close = row + n + 3;
    Rows->SetLineCode(QString(CloserChar), close);
    Rows->SetRowParam(RowParam::TotalType, QStringLiteral("DE"), close);
    Rows->SetRowParam(RowParam::DecimalPlaces, QString::number(decimals), close);
    Rows->SetRowParam(RowParam::TotalDisplayMode, mode, close);
    Rows->SetRowParam(RowParam::TotalDecimalsSource, QStringLiteral("V"), close);
    Rows->MakeTotalIndicatorLine(row + n + 1);
    Rows->SetLineCode(TotalLineChars.left(1), row + n + 2);
    // A zero as placeholder; Recalculate below replaces it. That call depends on the closing row's
    // settings, the rule line and the content lines being in place, hence its position near the
    // end.
    Rows->SetCellText(Layout->EntriesColumn(), row + n + 2, FormatTotal(2, QStringLiteral("DE"), 0.0L));
    LinkContentRows(row + 1, content);
    Recalculate(row);
    Calculator->Recalc().RefreshTotalsAndLinks();
    return true;
}

// Brings the number and text of the content lines in line with content, but does not sum them; the
// total is left to a later Recalculate. Returns false, with nothing changed, for empty content, a
// block in "SL" or a missing rule line.
bool TTotalSeriesBase::RefreshContent(int row, const TTotalSeriesContentList &content)
{
    TBlock block;
    if (content.IsEmpty() || !FindBlock(row, block) || !IsItemisedMode(Rows->GetTotalDisplayMode(block.Last)))
        return false;
    const int first = block.First + 1;
    if (!Structure->IsTotalIndicatorLine(block.Total - 1))
        return false;
    TTotalSeriesPhysicalContentList physical;
    BuildPhysicalContent(first, physical);
    // Five wanted against three present inserts two rows, the reverse deletes two. Working at the
    // top of the content is fine because LinkContentRows then rewrites every content row, and the
    // rule and total below just shift.
    const int difference = content.Count() - physical.Count();
    if (difference > 0)
        Calculator->InsertRows(difference, first, SeriesTypeCode);
    else if (difference < 0)
        Calculator->DeleteRows(-difference, first);
    LinkContentRows(first, content);
    if (IsCurrent())
        SelectLine(FocusRow());
    Calculator->SetModified(true);
    return true;
}

// --- Display modes ------------------------------------------------------------------------

void TTotalSeriesBase::SetDisplayMode(const QString &mode)
{
    if (!Calculator || !IsCurrent() || mode == DisplayMode || !DisplayModes().contains(mode))
        return;
    TBlock block;
    if (!FindBlock(FocusRow(), block))
        return;
    TCalculator &calc = *Calculator;
    TTotalSeriesContentList content;
    calc.InfoLists().DetermineTotalSeriesContentAt(block.First, mode, content);
    if (content.IsEmpty())
        return;
    // The content, rule and total lines against those the block has now.
    if (mode != u"SL" && !calc.CheckRoomForLines((content.Count() + 2) - (block.Last - block.First - 1)))
        return;
    const int first = block.First + 1;
    Calculator->Focus().MoveFocusQuietly(first);
    if (mode == u"SL") {
        // Removes every inner row but the last, which is the total. With the opening at 10 and the
        // closer at 16, four rows go from row 11 and the total moves up from 15 to 11.
        calc.DeleteRows(block.Last - block.First - 2, first);
        const int total = first;
        Rows->ClearRunningTotalCell(total);
        SelectLine(total);
        DisplayMode = mode;
        Rows->SetTotalDisplayMode(mode, total);
        Rows->RewriteLineNumbers(Rows->FirstDataRow());
        calc.Hooks().NotifyLineCountChanged();
        calc.Hooks().NotifyLinkAnnotationsChanged();
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Links().RemoveBrokenLinks();
        calc.SetModified(true);
        RecalculateFromContent(total);
        // Recalculating may have queued overflow messages; they are shown through a posted
        // message, after this switch has finished.
        if (tMultMsg::MultMsgList().Count() > 0)
            calc.PostMainFormMessage(nullptr, qvCalObj::UM_ShowMultipleMessages, 0, 0);
        return;
    }
    const int n = content.Count();
    const int have = block.Last - block.First - 1; // content, rule and total rows now
    // Three items in place of "SL" need five inner rows against one, so four are inserted above
    // the total. It moves from row 11 to 15, and row 14 becomes the rule.
    const int difference = (n + 2) - have;
    if (difference > 0)
        calc.InsertRows(difference, first, SeriesTypeCode);
    else if (difference < 0) {
        calc.DeleteRows(-difference, first);
        Rows->RewriteLineNumbers(Rows->FirstDataRow());
        calc.Hooks().NotifyLineCountChanged();
        calc.Hooks().NotifyLinkAnnotationsChanged();
    }
    Rows->MakeTotalIndicatorLine(first + n);
    LinkContentRows(first, content);
    const int total = first + n + 1;
    Calculator->Focus().MoveFocusQuietly(total);
    SelectLine(total);
    DisplayMode = mode;
    // The mode has to be stored before Recalculate, which reads it from the block to choose
    // between the two ways of summing.
    Rows->SetTotalDisplayMode(mode, total);
    Recalculate(first);
    calc.Recalc().RefreshTotalsAndLinks();
    calc.Links().UpdateLinksDisplay();
    calc.Hooks().NotifyDecimalPlacesChanged();
    calc.Links().RemoveBrokenLinks();
    calc.SetModified(true);
}

// --- Keys and commands on a block ---------------------------------------------------------------

bool TTotalSeriesBase::InsertLine()
{
    if (!Calculator || !Structure->IsBlockOpeningLine(FocusRow()))
        return false;
    Calculator->PostMainFormMessage(nullptr, qvCalObj::UM_InsertSeries, 0, 0);
    return true;
}

bool TTotalSeriesBase::FocusedCellTakesTyping()
{
    return false;
}

// Always refuses. The message joins KindPrefix directly to "total", so the prefix has to bring its
// own trailing space.
bool TTotalSeriesBase::CanDeleteEntryChars(QString &msg)
{
    msg = QStringLiteral("Cannot delete characters from a ") + KindPrefix().toLower()
          + QStringLiteral("total line entries column.");
    return false;
}

// Enter and '=' step to the next display mode, Backspace and other keys beep with a message, and
// Tab is swallowed silently. An operator key on the closing line returns false with the key
// intact, leaving it to the caller. Handled keys are cleared and marked consumed.
bool TTotalSeriesBase::KeyPressNotEditing(QChar &key, bool &consumed)
{
    if (!Calculator)
        return false;
    if (key == QChar(13) || key == u'=') {
        const QStringList modes = DisplayModes();
        const int at = modes.indexOf(DisplayMode);
        // The modulo wraps from the last mode to the first. If DisplayMode is not in the list,
        // indexOf gives -1 and the step lands on index 0. DisplayModes must not be empty, or this
        // would divide by zero.
        SetDisplayMode(modes.at((at + 1) % modes.size()));
    } else if (key == QChar(8)) {
        QString msg;
        CanDeleteEntryChars(msg);
        qvMsgSto::SetLastBeepMessage(msg);
        qvCalObj::Beep();
    } else if (key != QChar(9)) {
        if (Calculator->Typing().IsOperatorKeyChar(key) && IsCloserChar(Rows->GetLineCodeChar(FocusRow())))
            return false;
        qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot change the contents of the entries column in a ")
                                     + KindPrefix().toLower() + QStringLiteral("total line."));
        qvCalObj::Beep();
    }
    key = QChar();
    consumed = true;
    return true;
}

// --- Settings of a block ---------------------------------------------------------------------------

bool TTotalSeriesBase::SetDecimalPlaces(int decimals)
{
    if (!Calculator || !IsCurrent())
        return false;
    if (decimals == DecimalPlaces)
        return true;
    if (decimals != qvExArOp::FloatingDecimals && (decimals < MinDecimalPlaces || decimals > MaxDecimalPlaces))
        return false;
    TBlock block;
    if (!FindBlock(FocusRow(), block))
        return false;
    DecimalPlaces = decimals;
    SeriesSettings().WriteSeriesDecimalPlaces(decimals, block.Last);
    // The source must be "F" before Recalculate runs; with "V" still stored, TakeDerivedDecimals
    // would replace the chosen number with the one the content needs.
    DecimalsSource = QStringLiteral("F");
    Rows->SetTotalDecimalsSource(DecimalsSource, block.Last);
    // Only itemised blocks have content lines that are link destinations, so "SL" has nothing to
    // refresh here.
    if (DisplayMode != u"SL")
        Calculator->Hooks().RefreshLinkDestinationsOfSeries(block.First + 1);
    Recalculate(FocusRow());
    Calculator->Recalc().RefreshTotalsAndLinks();
    return true;
}

// Changes the type of the current block's total. The new type is written to the block before
// Recalculate, which reads it from there rather than from the TotalType field. Choosing the
// present type succeeds without any work.
bool TTotalSeriesBase::SetTotalType(const QString &totalType)
{
    if (!Calculator || !IsCurrent() || !SeriesSettings().IsValidTotalType(totalType))
        return false;
    if (totalType == TotalType)
        return true;
    TBlock block;
    if (!FindBlock(FocusRow(), block))
        return false;
    TotalType = totalType;
    SeriesSettings().WriteSeriesTotalType(totalType, block.Last);
    if (DisplayMode != u"SL")
        Calculator->Hooks().RefreshLinkDestinationsOfSeries(block.First + 1);
    Recalculate(FocusRow());
    Calculator->Recalc().RefreshTotalsAndLinks();
    return true;
}

// Returns the block to places derived from its content, undoing a number fixed with
// SetDecimalPlaces, and sums it again.
void TTotalSeriesBase::RefreshTotal()
{
    if (!Calculator || !IsCurrent())
        return;
    TBlock block;
    if (!FindBlock(FocusRow(), block))
        return;
    DecimalsSource = QStringLiteral("V");
    Rows->SetTotalDecimalsSource(DecimalsSource, block.Last);
    Calculator->Hooks().RefreshLinkDestinationsOfSeries(block.First + 1);
    Recalculate(FocusRow());
    // Read back after Recalculate, because that may just have derived and stored a new number of
    // places.
    DecimalPlaces = SeriesSettings().SeriesDecimalPlaces(block.Last);
    Calculator->Recalc().RefreshTotalsAndLinks();
}
