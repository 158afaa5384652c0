#include "qvCalObj_cliprecord.h"

#include "ClpBdLib.h"
#include "LineGroupManager.h"
#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberSeparatorRewrite.h"
#include "StringLb.h"
#include "qvCalObj_linkcmd.h"
#include "qvCalObj_rowcells.h"
#include "qvCalObj_rows.h"
#include "qvGloCon.h"

#include <QStringView>

#include <optional>

namespace qvCalObj {

namespace {

constexpr int LineRecordLength = 10;
// Line codes begin with one of these.
constexpr QStringView LineKindChars = u" hbd=STHBDZ()<>[]{}gG";
// Total lines may carry their item count after the kind.
constexpr QStringView TotalKindChars = u"THBDgG";
// The kinds of an ordinary entry line.
constexpr QStringView EntryKindChars = u" hbd";
// The kinds of the total lines of a standard series.
constexpr QStringView SeriesTotalKindChars = u"STHBD";

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString RecordName(const QString &header)
{
    if (header == qvGloCon::TapeLineHeader)
        return QStringLiteral("tape line");
    if (header == qvGloCon::CalcSeriesHeader)
        return QStringLiteral("calculation series");
    if (header == qvGloCon::EmbeddedSeriesHeader)
        return QStringLiteral("embedded series");
    if (header == qvGloCon::EntireTapeHeader)
        return QStringLiteral("tape");
    if (header == qvGloCon::GroupTotalRangeHeader)
        return QStringLiteral("group total range");
    if (header == qvGloCon::GrandTotalRangeHeader)
        return QStringLiteral("grand total range");
    return QStringLiteral("tape record");
}

QString Damaged(const QString &header, const QString &reason)
{
    return QStringLiteral("The clipboard does not hold a valid ") + RecordName(header) + QStringLiteral(": ")
           + reason + QStringLiteral(". Nothing was pasted.");
}

QString KeyLine(QLatin1StringView key, const QString &value)
{
    return key + RecordValue(value);
}

// Trailing empty lines (an editor's last line break) are no part of it.
QStringList WithoutTrailingEmptyLines(const QStringList &lines)
{
    qsizetype n = lines.size();
    while (n > 0 && lines.at(n - 1).isEmpty())
        --n;
    return lines.first(n);
}

// The value of the key at index; false with the reason when the line is
// missing or holds another key.
bool TakeKey(const QStringList &lines, qsizetype index, QLatin1StringView key, QString &value, QString &reason)
{
    if (index >= lines.size()) {
        reason = QStringLiteral("it ends before its ") + Quoted(QString(key)) + QStringLiteral(" line");
        return false;
    }
    if (!lines.at(index).startsWith(key)) {
        reason = QStringLiteral("line ") + QString::number(index + 1) + QStringLiteral(" does not begin with ")
                 + Quoted(QString(key));
        return false;
    }
    value = lines.at(index).mid(key.size());
    return true;
}

// A result row's label in place of a line kind, on a line whose properties
// (the line at paramsAt) name a line group that writes that label.
bool IsLineGroupLabel(const QString &code, const QStringList &lines, qsizetype paramsAt)
{
    if (paramsAt >= lines.size() || !lines.at(paramsAt).startsWith(qvGloCon::CalcParamsKey))
        return false;
    const QString id = StringLb::GetCommaListValue(RowParam::SeriesType.toString(),
                                                   lines.at(paramsAt).mid(qvGloCon::CalcParamsKey.size()));
    const TLineGroupBase *group = id.startsWith(QLatin1StringView("lg")) ? LineGroupManager().FindById(id) : nullptr;
    return group && group->WritesLabel(code);
}

// A line kind, alone or, on a total line, with its item count: "T(3)".
bool IsLineKindCode(const QString &code)
{
    if (code.isEmpty() || !LineKindChars.contains(code.at(0)))
        return false;
    if (code.size() == 1)
        return true;
    const QStringView count = QStringView(code).mid(1);
    return TotalKindChars.contains(code.at(0)) && count.size() > 2 && count.startsWith(u'(')
           && count.endsWith(u')') && MathLib::IsDigitString(count.mid(1, count.size() - 2).toString());
}

bool IsKnownSeriesType(const QString &type)
{
    return type.isEmpty() || type == u"h" || type == u"gro" || type == u"groc" || type == u"gra" || type == u"grac";
}

// The link and table column of a line's properties are what they claim.
bool CheckLineParams(const QString &params, qsizetype lineIndex, QString &reason)
{
    const QString link = StringLb::GetCommaListValue(RowParam::LinkId.toString(), params);
    const QString column = StringLb::GetCommaListValue(RowParam::TableColumnId.toString(), params);
    const QString number = StringLb::GetCommaListValue(RowParam::TableColumnNumber.toString(), params);
    const QString where = QStringLiteral("line ") + QString::number(lineIndex + 1);
    if (!link.isEmpty() && !IsLinkCommand(link)) {
        reason = where + QStringLiteral(" holds the link id ") + Quoted(link.left(30)) + QStringLiteral(", which is no link");
        return false;
    }
    if (column.isEmpty() != number.isEmpty() || (!number.isEmpty() && !MathLib::IsDigitString(number))) {
        reason = where + QStringLiteral(" holds a table column id and number that do not go together");
        return false;
    }
    return true;
}

// The lines of an embedded series, from its "(" line to its ")" line, are
// of type "e"; the others of the record's series type (any known type in a
// tape or range record). Line groups keep their own types. A line that
// names no type gets the one its place gives, so that what is pasted is
// what a recalculation keeps; a line that names another type is refused.
bool CheckLineSeriesTypes(std::vector<TRecordLine> &lines, const QString &header, const QString &seriesType,
                          QString &reason)
{
    const QString key = RowParam::SeriesType.toString();
    const bool oneSeries = BlockHeaderHasSeriesType(header);
    bool embedded = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        TRecordLine &line = lines[i];
        const QString type = StringLb::GetCommaListValue(key, line.Params);
        if (type.startsWith(QLatin1StringView("lg")))
            continue;
        const QChar kind = line.Symbol.at(0);
        if (kind == u'(')
            embedded = true;
        const bool inside = embedded || kind == u')';
        if (kind == u')')
            embedded = false;
        const QString expected = inside ? QStringLiteral("e") : seriesType;
        if (type.isEmpty() && !expected.isEmpty()) {
            line.Params = StringLb::SetCommaListValue(key, expected, line.Params);
            continue;
        }
        const bool fits = inside      ? type == u"e"
                          : oneSeries ? type == expected
                                      : type != u"e" && IsKnownSeriesType(type);
        if (!fits) {
            reason = QStringLiteral("its tape line ") + QString::number(i + 1) + QStringLiteral(" names the series type ")
                     + Quoted(type.left(30)) + QStringLiteral(", which does not fit its place");
            return false;
        }
    }
    return true;
}

bool IsLineGroupLine(const TRecordLine &line)
{
    return StringLb::GetCommaListValue(RowParam::SeriesType.toString(), line.Params).startsWith(QLatin1StringView("lg"));
}

QChar KindOf(const TRecordLine &line)
{
    return line.Symbol.isEmpty() ? QChar() : line.Symbol.at(0);
}

// The codes of the lines that frame an embedded series and of the lines it
// holds. It opens with a "(" line and closes with a ")" line; inside stands
// no second "(" and no line that ends or sums whole series (a zero total,
// the lines of group and grand total blocks); the line after its ")" line,
// its external total line, is an entry line of the series around it. An
// embedded series record runs from its "(" line to that external total
// line. Line groups keep the codes of their own rows.
bool CheckEmbeddedSeriesCodes(const std::vector<TRecordLine> &lines, const QString &header, QString &reason)
{
    const auto refuse = [&](size_t i, const char *where) {
        reason = QStringLiteral("its tape line ") + QString::number(i + 1) + QStringLiteral(" holds the line code ")
                 + Quoted(lines[i].Symbol.left(30)) + u' ' + QLatin1StringView(where);
        return false;
    };
    const auto frames = [&](size_t i, QChar kind) { return KindOf(lines[i]) == kind && !IsLineGroupLine(lines[i]); };
    const size_t count = lines.size();
    const bool record = header == qvGloCon::EmbeddedSeriesHeader;
    if (record) {
        if (!frames(0, u'('))
            return refuse(0, "where its embedded series opens");
        if (count < 3) {
            reason = QStringLiteral("it does not run from its \"(\" line to its external total line");
            return false;
        }
        if (!frames(count - 2, u')'))
            return refuse(count - 2, "where its embedded series closes");
    }
    std::optional<size_t> opened;
    for (size_t i = 0; i < count; ++i) {
        const TRecordLine &line = lines[i];
        const bool lineGroup = IsLineGroupLine(line);
        if (i > 0 && frames(i - 1, u')')
            && (lineGroup || line.Symbol.size() != 1 || !EntryKindChars.contains(line.Symbol.at(0))))
            return refuse(i, "on the external total line of an embedded series");
        if (lineGroup)
            continue;
        const QChar kind = KindOf(line);
        if (opened) {
            if (kind == u'(' || QStringView(u"Z[]{}gG").contains(kind) || (record && kind == u')' && i + 2 != count))
                return refuse(i, "inside an embedded series");
            if (kind == u')')
                opened.reset();
        } else if (kind == u'(') {
            opened = i;
        } else if (kind == u')') {
            return refuse(i, "outside an embedded series");
        }
    }
    if (opened) {
        reason = QStringLiteral("the embedded series that opens at its tape line ") + QString::number(*opened + 1)
                 + QStringLiteral(" does not close");
        return false;
    }
    if (count > 0 && frames(count - 1, u')')) {
        reason = QStringLiteral("the embedded series that closes at its tape line ") + QString::number(count)
                 + QStringLiteral(" has no external total line");
        return false;
    }
    return true;
}

// The codes of the lines of standard series, the series inside embedded
// series included: a total line stands under its "=" line and a zero
// total under a total (line groups between them aside). A series record
// is one series that its zero total closes, with no line of a group or
// grand total block. The lines of those blocks are the total series'.
bool CheckSeriesCodes(const std::vector<TRecordLine> &lines, const QString &header, QString &reason)
{
    const auto refuse = [&](size_t i, const char *where) {
        reason = QStringLiteral("its tape line ") + QString::number(i + 1) + QStringLiteral(" holds the line code ")
                 + Quoted(lines[i].Symbol.left(30)) + u' ' + QLatin1StringView(where);
        return false;
    };
    const bool series = header == qvGloCon::CalcSeriesHeader;
    QChar block; // the opening kind of the block the line stands in
    std::optional<size_t> previous; // the line before, line groups aside
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsLineGroupLine(lines[i]))
            continue;
        const QChar kind = KindOf(lines[i]);
        const QChar before = previous ? KindOf(lines[*previous]) : QChar();
        previous = i;
        if (series && QStringView(u"[]{}gG").contains(kind))
            return refuse(i, "in a calculation series");
        if (!block.isNull()) {
            if (kind == (block == u'[' ? u']' : u'}'))
                block = QChar();
            continue;
        }
        if (kind == u'[' || kind == u'{') {
            block = kind;
        } else if (SeriesTotalKindChars.contains(kind) && before != u'=') {
            return refuse(i, "without a \"=\" line before it");
        } else if (kind == u'Z') {
            if (before.isNull() || !SeriesTotalKindChars.contains(before))
                return refuse(i, "without a total line before it");
            if (series && i + 1 != lines.size())
                return refuse(i, "before the end of its calculation series");
        }
    }
    if (series && (lines.empty() || KindOf(lines.back()) != u'Z' || IsLineGroupLine(lines.back()))) {
        reason = QStringLiteral("it has no zero total");
        return false;
    }
    return true;
}

// A line's entry holds a number: it is neither blank nor an operator alone.
bool HoldsNumber(const QString &entry)
{
    return !entry.trimmed().isEmpty() && !TTapeRows::IsOperatorOnlyText(entry);
}

// The angle units of each line: those its series keeps on its ")" line
// (inside an embedded series) or on the line that ends it; null where the
// record holds no such line or the line names none.
std::vector<QChar> LineTrigUnits(const std::vector<TRecordLine> &lines)
{
    const QString key = RowParam::TrigUnits.toString();
    const auto unitsOf = [&](const TRecordLine &line) {
        const QString units = StringLb::GetCommaListValue(key, line.Params);
        return units.size() == 1 ? units.at(0) : QChar();
    };
    std::vector<QChar> units(lines.size());
    QChar outer;
    QChar inner;
    bool embedded = false;
    for (size_t i = lines.size(); i-- > 0;) {
        const TRecordLine &line = lines[i];
        const QChar kind = IsLineGroupLine(line) ? QChar() : KindOf(line);
        if (kind == u')') {
            inner = unitsOf(line);
            embedded = true;
        } else if (kind == u'(') {
            embedded = false;
        } else if (!embedded && QStringView(u"Z]}").contains(kind)) {
            outer = unitsOf(line);
        }
        units[i] = embedded ? inner : outer;
    }
    return units;
}

// Every entry line holds an entry the tape reads; a line without a number
// holds none to read.
bool CheckLineEntries(const std::vector<TRecordLine> &lines, const TEntryReader &reads, QString &reason)
{
    const std::vector<QChar> units = LineTrigUnits(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TRecordLine &line = lines[i];
        if (IsLineGroupLine(line) || line.Symbol.size() != 1 || !EntryKindChars.contains(line.Symbol.at(0))
            || !HoldsNumber(line.Entry) || reads(line.Entry, units[i]))
            continue;
        reason = QStringLiteral("its tape line ") + QString::number(i + 1) + QStringLiteral(" holds the entry ")
                 + Quoted(line.Entry.left(30)) + QStringLiteral(", which the tape cannot read");
        return false;
    }
    return true;
}

bool IsBlockHeader(const QString &line)
{
    return line == qvGloCon::CalcSeriesHeader || line == qvGloCon::EmbeddedSeriesHeader
           || line == qvGloCon::EntireTapeHeader || line == qvGloCon::GroupTotalRangeHeader
           || line == qvGloCon::GrandTotalRangeHeader;
}

// The separator lines of a record and the field each names.
struct TSeparatorKey {
    QLatin1StringView Key;
    QChar TFileSeparators::*Field;
    const char *Name;
};
constexpr TSeparatorKey SeparatorKeys[] = {
    {qvGloCon::DecimalSeparatorKey, &TFileSeparators::Decimal, "decimal separator"},
    {qvGloCon::ThousandSeparatorKey, &TFileSeparators::Thousand, "thousands separator"},
    {qvGloCon::ListSeparatorKey, &TFileSeparators::List, "list separator"},
    {qvGloCon::FractionLeaderKey, &TFileSeparators::FractionLeader, "fraction leader"},
};

const TSeparatorKey *SeparatorKeyOf(const QString &line)
{
    for (const TSeparatorKey &key : SeparatorKeys)
        if (line.startsWith(key.Key))
            return &key;
    return nullptr;
}

// The separators and fraction leader in force, as the lines that end a
// record.
QStringList SeparatorLines()
{
    const TFileSeparators s = TFileSeparators::InForce();
    QStringList lines;
    for (const TSeparatorKey &key : SeparatorKeys) {
        const QChar c = s.*key.Field;
        lines.append(KeyLine(key.Key, c.isNull() ? QString() : QString(c)));
    }
    return lines;
}

// Takes the separator lines off the end of a record: the separators and
// fraction leader it was written under, each missing or empty one the one
// in force, as a document file reads them. A record without them was
// written before records named them: written stays empty.
bool TakeSeparatorLines(QStringList &lines, std::optional<TFileSeparators> &written, QString &reason)
{
    qsizetype first = lines.size();
    while (first > 1 && SeparatorKeyOf(lines.at(first - 1)))
        --first;
    if (first == lines.size())
        return true;
    TFileSeparators s = TFileSeparators::InForce();
    bool listNamed = false;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const TSeparatorKey &key = *SeparatorKeyOf(lines.at(i));
        const QString value = lines.at(i).mid(key.Key.size());
        if (value.isEmpty())
            continue;
        if (value.size() != 1 || value.at(0).isDigit()) {
            reason = QStringLiteral("its ") + QLatin1StringView(key.Name) + u' ' + Quoted(value.left(30))
                     + QStringLiteral(" is not one character other than a digit");
            return false;
        }
        s.*key.Field = value.at(0);
        listNamed = listNamed || key.Field == &TFileSeparators::List;
    }
    if (!listNamed && s.List == s.Decimal)
        s.List = TLocaleSnapshot::ListSeparatorBeside(s.Decimal);
    const char *same = s.Decimal == s.Thousand ? "thousands separator"
                       : s.Decimal == s.List   ? "list separator"
                       : s.Decimal == s.FractionLeader ? "fraction leader"
                                                       : nullptr;
    if (same) {
        reason = QStringLiteral("its decimal separator and its ") + QLatin1StringView(same)
                 + QStringLiteral(" are the same");
        return false;
    }
    lines.resize(first);
    written = s;
    return true;
}

bool CheckSessionId(const QString &id, QString &reason)
{
    if (IsValidLinkId(id))
        return true;
    reason = QStringLiteral("its session id ") + Quoted(id.left(30)) + QStringLiteral(" is not 16 digits");
    return false;
}

} // namespace

QString RecordValue(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

bool ClipboardHoldsRecord(QLatin1StringView header)
{
    const std::optional<QString> text = ClpBdLib::Clipboard().Text();
    return text && text->startsWith(header);
}

bool PutRecordOnClipboard(const QStringList &lines)
{
    ClpBdLib::StringsToClipboard(lines);
    return ClipboardLines() == lines;
}

QStringList ClipboardLines()
{
    QStringList lines;
    ClpBdLib::ClipboardToStrings(lines);
    return lines;
}

// --- Line record -------------------------------------------------------------------------

QStringList WriteTapeLineRecord(const TTapeLineRecord &record)
{
    return QStringList{qvGloCon::TapeLineHeader,
                       KeyLine(qvGloCon::SessionIdKey, record.SessionId),
                       KeyLine(qvGloCon::OperationKey, record.Operation),
                       KeyLine(qvGloCon::EntryKey, record.Entry),
                       KeyLine(qvGloCon::LinkIdKey, record.LinkId),
                       KeyLine(qvGloCon::TableColIdKey, record.TableColumnId),
                       KeyLine(qvGloCon::TableColNumKey, record.TableColumnNumber),
                       KeyLine(qvGloCon::AnnotKey, record.Annotation),
                       KeyLine(qvGloCon::SeriesTypeKey, record.SeriesType),
                       KeyLine(qvGloCon::TrigUnitsKey, QString(record.TrigUnits))}
           + SeparatorLines();
}

bool ReadTapeLineRecord(const QStringList &clipLines, const TEntryReader &reads, TTapeLineRecord &record,
                        QString &msg)
{
    const QString header = qvGloCon::TapeLineHeader;
    QStringList lines = WithoutTrailingEmptyLines(clipLines);
    QString reason;
    TTapeLineRecord r;
    QString trig;
    std::optional<TFileSeparators> written;
    const bool complete = [&] {
        if (lines.isEmpty() || lines.at(0) != header) {
            reason = QStringLiteral("its first line is not ") + Quoted(header);
            return false;
        }
        if (!TakeSeparatorLines(lines, written, reason))
            return false;
        if (lines.size() > LineRecordLength) {
            reason = QStringLiteral("it has ") + QString::number(lines.size())
                     + QStringLiteral(" lines instead of ") + QString::number(LineRecordLength);
            return false;
        }
        return TakeKey(lines, 1, qvGloCon::SessionIdKey, r.SessionId, reason)
               && TakeKey(lines, 2, qvGloCon::OperationKey, r.Operation, reason)
               && TakeKey(lines, 3, qvGloCon::EntryKey, r.Entry, reason)
               && TakeKey(lines, 4, qvGloCon::LinkIdKey, r.LinkId, reason)
               && TakeKey(lines, 5, qvGloCon::TableColIdKey, r.TableColumnId, reason)
               && TakeKey(lines, 6, qvGloCon::TableColNumKey, r.TableColumnNumber, reason)
               && TakeKey(lines, 7, qvGloCon::AnnotKey, r.Annotation, reason)
               && TakeKey(lines, 8, qvGloCon::SeriesTypeKey, r.SeriesType, reason)
               && TakeKey(lines, 9, qvGloCon::TrigUnitsKey, trig, reason);
    }();
    const bool valid = complete && [&] {
        if (!CheckSessionId(r.SessionId, reason))
            return false;
        if (r.Operation != qvGloCon::CopyOperation && r.Operation != qvGloCon::CutOperation) {
            reason = QStringLiteral("its operation ") + Quoted(r.Operation.left(30))
                     + QStringLiteral(" is neither copy nor cut");
            return false;
        }
        if (r.Entry.trimmed().isEmpty()) {
            reason = QStringLiteral("its entry is empty");
            return false;
        }
        if (!r.LinkId.isEmpty() && !IsLinkCommand(r.LinkId)) {
            reason = QStringLiteral("its link id ") + Quoted(r.LinkId.left(30)) + QStringLiteral(" is no link");
            return false;
        }
        if (r.TableColumnId.isEmpty() != r.TableColumnNumber.isEmpty()
            || (!r.TableColumnNumber.isEmpty() && !MathLib::IsDigitString(r.TableColumnNumber))) {
            reason = QStringLiteral("its table column id and number do not go together");
            return false;
        }
        if (!IsKnownSeriesType(r.SeriesType)) {
            reason = QStringLiteral("its series type ") + Quoted(r.SeriesType.left(30))
                     + QStringLiteral(" is unknown");
            return false;
        }
        if (trig != u"D" && trig != u"R") {
            reason = QStringLiteral("its angle units ") + Quoted(trig.left(30))
                     + QStringLiteral(" are neither D nor R");
            return false;
        }
        r.TrigUnits = trig.at(0);
        // Control characters become blanks, as a record writes them.
        r.Annotation = RecordValue(r.Annotation);
        if (written)
            r.Entry = TNumberSeparatorRewrite(*written, TFileSeparators::InForce()).Rewrite(r.Entry);
        if (HoldsNumber(r.Entry) && !reads(r.Entry, r.TrigUnits)) {
            reason = QStringLiteral("its entry ") + Quoted(r.Entry.left(30))
                     + QStringLiteral(" is one the tape cannot read");
            return false;
        }
        return true;
    }();
    if (!valid) {
        msg = Damaged(header, reason);
        return false;
    }
    record = r;
    msg.clear();
    return true;
}

// --- Block records -----------------------------------------------------------------------

bool BlockHeaderHasSeriesType(const QString &header)
{
    return header == qvGloCon::CalcSeriesHeader || header == qvGloCon::EmbeddedSeriesHeader;
}

QStringList WriteBlockRecord(const TBlockRecord &record)
{
    QStringList lines{record.Header, KeyLine(qvGloCon::SessionIdKey, record.SessionId),
                      KeyLine(qvGloCon::OperationKey, record.Operation),
                      qvGloCon::LineCountKey + QString::number(record.Lines.size())};
    if (BlockHeaderHasSeriesType(record.Header))
        lines.append(KeyLine(qvGloCon::SeriesTypeKey, record.SeriesType));
    for (const TRecordLine &line : record.Lines) {
        lines.append(KeyLine(qvGloCon::EntryKey, line.Entry));
        lines.append(KeyLine(qvGloCon::SymbolKey, line.Symbol));
        if (!line.Params.isEmpty())
            lines.append(KeyLine(qvGloCon::CalcParamsKey, line.Params));
        if (line.HasAnnotation)
            lines.append(KeyLine(qvGloCon::AnnotKey, line.Annotation));
    }
    return lines + SeparatorLines();
}

bool ReadBlockRecord(const QStringList &clipLines, const TEntryReader &reads, TBlockRecord &record, QString &msg)
{
    QStringList lines = WithoutTrailingEmptyLines(clipLines);
    const QString header = lines.isEmpty() ? QString() : lines.at(0);
    QString reason;
    TBlockRecord r;
    std::optional<TFileSeparators> written;
    const bool valid = [&] {
        if (!IsBlockHeader(header)) {
            reason = QStringLiteral("its first line is no record header");
            return false;
        }
        if (!TakeSeparatorLines(lines, written, reason))
            return false;
        r.Header = header;
        QString count;
        if (!TakeKey(lines, 1, qvGloCon::SessionIdKey, r.SessionId, reason)
            || !TakeKey(lines, 2, qvGloCon::OperationKey, r.Operation, reason)
            || !TakeKey(lines, 3, qvGloCon::LineCountKey, count, reason))
            return false;
        qsizetype at = 4;
        if (BlockHeaderHasSeriesType(header)) {
            if (!TakeKey(lines, at, qvGloCon::SeriesTypeKey, r.SeriesType, reason))
                return false;
            ++at;
        }
        if (!CheckSessionId(r.SessionId, reason))
            return false;
        const bool toSide = header == qvGloCon::CalcSeriesHeader && r.Operation == u"copytoside";
        if (r.Operation != qvGloCon::CopyOperation && r.Operation != qvGloCon::CutOperation && !toSide) {
            reason = QStringLiteral("its operation ") + Quoted(r.Operation.left(30)) + QStringLiteral(" is unknown");
            return false;
        }
        if (!IsKnownSeriesType(r.SeriesType)) {
            reason = QStringLiteral("its series type ") + Quoted(r.SeriesType.left(30))
                     + QStringLiteral(" is unknown");
            return false;
        }
        // The count is read only when it is a number a tape can hold.
        if (!MathLib::IsDigitString(count) || count.size() > 6 || count.toInt() < 1
            || count.toInt() > MaxRecordLines) {
            reason = QStringLiteral("its line count ") + Quoted(count.left(30))
                     + QStringLiteral(" is not a number of lines a tape can hold");
            return false;
        }
        const int announced = count.toInt();
        while (at < lines.size()) {
            if (static_cast<int>(r.Lines.size()) == announced) {
                reason = QStringLiteral("it holds more lines than its line count ") + count;
                return false;
            }
            TRecordLine line;
            if (!TakeKey(lines, at++, qvGloCon::EntryKey, line.Entry, reason)
                || !TakeKey(lines, at++, qvGloCon::SymbolKey, line.Symbol, reason))
                return false;
            if (!IsLineKindCode(line.Symbol) && !IsLineGroupLabel(line.Symbol, lines, at)) {
                reason = QStringLiteral("line ") + QString::number(at) + QStringLiteral(" holds no line code");
                return false;
            }
            // The opening line of an embedded series holds the operator that
            // applies its total, and nothing else.
            if (line.Symbol.at(0) == u'(' && !line.Entry.trimmed().isEmpty()
                && !TTapeRows::IsOperatorOnlyText(line.Entry)) {
                reason = QStringLiteral("line ") + QString::number(at - 1) + QStringLiteral(" opens an embedded series with ")
                         + Quoted(line.Entry.left(30)) + QStringLiteral(", which is no operator");
                return false;
            }
            if (at < lines.size() && lines.at(at).startsWith(qvGloCon::CalcParamsKey)) {
                line.Params = lines.at(at).mid(qvGloCon::CalcParamsKey.size());
                if (!CheckLineParams(line.Params, at, reason))
                    return false;
                ++at;
            }
            if (at < lines.size() && lines.at(at).startsWith(qvGloCon::AnnotKey)) {
                line.Annotation = RecordValue(lines.at(at++).mid(qvGloCon::AnnotKey.size()));
                line.HasAnnotation = true;
            }
            r.Lines.push_back(line);
        }
        if (static_cast<int>(r.Lines.size()) != announced) {
            reason = QStringLiteral("it holds ") + QString::number(r.Lines.size())
                     + QStringLiteral(" lines, not the ") + count + QStringLiteral(" its line count announces");
            return false;
        }
        if (written) {
            const TNumberSeparatorRewrite rewrite(*written, TFileSeparators::InForce());
            for (TRecordLine &line : r.Lines)
                line.Entry = rewrite.Rewrite(line.Entry);
        }
        return CheckEmbeddedSeriesCodes(r.Lines, header, reason) && CheckSeriesCodes(r.Lines, header, reason)
               && CheckLineSeriesTypes(r.Lines, header, r.SeriesType, reason)
               && CheckLineEntries(r.Lines, reads, reason);
    }();
    if (!valid) {
        msg = Damaged(header, reason);
        return false;
    }
    record = std::move(r);
    msg.clear();
    return true;
}

} // namespace qvCalObj
