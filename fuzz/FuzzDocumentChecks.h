// What a user sees on the tapes of a document, checked by the command
// harness once a command is done: the Line column, the Links texts, the
// values of link destinations, the external total lines of embedded series,
// the itemised group and grand totals, the entries, and a save and an open
// that give the same document back. Each check stops the run with the
// tape's lines when it fails.
#pragma once

#include "FuzzSupport.h"

#include "DocumentSnapshot.h"

#include "NumberScan.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"
#include "qvFilObj.h"
#include "qvFilObj_file.h"
#include "qvGloPrc_numbers.h"
#include "qvLnkMgr.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Fuzz {

// A tape's lines as "line code|entry|links", for messages.
inline QString Listing(const TCalculator &tape)
{
    const TTapeRows &rows = tape.Rows();
    const bool links = tape.Layout().IsLinksShown();
    QString text = tape.TapeName();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        text += QStringLiteral("\n%1 %2|%3").arg(rows.LineNumberOfRow(row)).arg(rows.GetLineCode(row),
                                                                                 rows.GetEntryText(row));
        if (links)
            text += u'|' + tape.Grid().Cells(tape.Layout().LinksColumn(), row);
        if (const QString command = rows.GetLinkId(row); !command.isEmpty())
            text += u' ' + command;
    }
    return text;
}

[[noreturn]] inline void FailOn(const char *property, const TCalculator &tape, const QString &what,
                                const QString &step)
{
    Fail(property, step + QStringLiteral(": ") + what + u'\n' + Listing(tape));
}

// The value of a shown number: separators removed, read with the decimal
// separator in force; none for a fraction, a time or an expression.
inline std::optional<long double> ShownValue(const QString &text)
{
    long double value = 0.0L;
    if (!NumberScan::TextToFloat(qvGloPrc::RemoveDigitSeparators(text), value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Half a unit of the last decimal place a shown number has.
inline long double HalfUnitOf(const QString &text)
{
    const qsizetype point = text.indexOf(LocaleInfo::Locale().DecimalSeparator);
    int places = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < text.size() && text.at(i).isDigit(); ++i)
            ++places;
    return 0.5L * std::pow(10.0L, -places);
}

// The Line column numbers the lines 1, 2, 3, ...
inline void CheckLineNumbers(const TCalculator &tape, const QString &step)
{
    int column = -1;
    if (!tape.Layout().GetColumnOfKind(TTapeColumn::LineNumbers, column))
        return;
    const TTapeRows &rows = tape.Rows();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
        if (tape.Grid().Cells(column, row) != QString::number(rows.LineNumberOfRow(row)))
            FailOn("the Line column numbers the lines 1, 2, 3, ...", tape,
                   QStringLiteral("line %1 reads %2").arg(rows.LineNumberOfRow(row)).arg(tape.Grid().Cells(column, row)),
                   step);
}

// One end of a link as a line's link command holds it.
struct TLinkEnd {
    TCalculator *Tape = nullptr;
    int Row = 0;
    QChar Kind;
    QChar Sign;
    QString Id;
};

// The active link ends of the document's tapes in the order of the Links
// texts (main, memory, side, auxiliary tapes; each top to bottom), without
// the placeholders of embedded series.
inline std::vector<TLinkEnd> LinkEnds(TQvFile &doc)
{
    std::vector<TLinkEnd> ends;
    for (TCalculator *tape : doc.LinkManager().AllTapes()) {
        const TTapeRows &rows = tape->Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QString command = rows.GetLinkId(row);
            if (!qvCalObj::IsLinkCommand(command) || qvCalObj::IsDummyLink(command)
                || qvCalObj::GetLinkCommandState(command) != u'A')
                continue;
            ends.push_back({tape, row, qvCalObj::GetLinkCommandKind(command), qvCalObj::GetLinkCommandSign(command),
                            qvCalObj::GetLinkCommandId(command)});
        }
    }
    return ends;
}

// The source of a link id: the first active one.
inline const TLinkEnd *SourceOf(const std::vector<TLinkEnd> &ends, const QString &id)
{
    for (const TLinkEnd &end : ends)
        if (end.Kind == u'S' && end.Id == id)
            return &end;
    return nullptr;
}

// How a Links text names the line of an end seen from a line on tape.
inline QString LineName(const TLinkEnd &end, const TCalculator &tape)
{
    QString name;
    if (end.Tape != &tape)
        name += end.Tape->TapeLetter().toUpper();
    name += QString::number(end.Tape->Rows().LineNumberOfRow(end.Row));
    if (end.Sign == u'-')
        name += u'-';
    return name;
}

// The lines a Links text names after its prefix, sorted.
inline QStringList NamedLines(const QString &text, const QString &prefix)
{
    QStringList names = text.mid(prefix.size()).trimmed().split(QStringLiteral(", "));
    for (QString &name : names)
        name = name.trimmed();
    names.sort();
    return names;
}

// Every Links text names the lines where its link's ends stand: a source
// the lines of its destinations, a destination the line of its source; a
// line that is no link end shows none.
inline void CheckLinksTexts(TQvFile &doc, const std::vector<TLinkEnd> &ends, const QString &step)
{
    const QString from = QStringLiteral("From line ");
    const QString usedAt = QStringLiteral("Used at line ");
    for (TCalculator *tape : doc.LinkManager().AllTapes()) {
        if (!tape->Layout().IsLinksShown())
            continue;
        const TTapeRows &rows = tape->Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QString command = rows.GetLinkId(row);
            if (qvCalObj::IsDummyLink(command))
                continue;
            const auto end = std::find_if(ends.begin(), ends.end(),
                                          [&](const TLinkEnd &e) { return e.Tape == tape && e.Row == row; });
            QStringList expected;
            QString prefix;
            if (end != ends.end() && end->Kind == u'D') {
                if (const TLinkEnd *source = SourceOf(ends, end->Id)) {
                    prefix = from;
                    TLinkEnd named = *source;
                    named.Sign = end->Sign;
                    expected.append(LineName(named, *tape));
                }
            } else if (end != ends.end() && end->Kind == u'S' && SourceOf(ends, end->Id) == &*end) {
                prefix = usedAt;
                for (const TLinkEnd &other : ends)
                    if (other.Kind == u'D' && other.Id == end->Id)
                        expected.append(LineName(other, *tape));
                expected.sort();
            }
            const QString text = tape->Grid().Cells(tape->Layout().LinksColumn(), row);
            // A source whose destinations are gone keeps its text until the
            // broken link is cleared.
            if (prefix == usedAt && expected.isEmpty())
                continue;
            const bool agrees = expected.isEmpty() ? text.trimmed().isEmpty()
                                                   : text.startsWith(prefix) && NamedLines(text, prefix) == expected;
            if (!agrees)
                FailOn("every Links text names the lines where its link's ends stand", *tape,
                       QStringLiteral("line %1 reads \"%2\" where it names %3")
                           .arg(rows.LineNumberOfRow(row))
                           .arg(text, expected.isEmpty() ? QStringLiteral("nothing") : expected.join(QStringLiteral(", "))),
                       step);
        }
    }
}

// Every link destination holds its source's value with the link's sign.
inline void CheckLinkValues(const std::vector<TLinkEnd> &ends, const QString &step)
{
    for (const TLinkEnd &end : ends) {
        if (end.Kind != u'D')
            continue;
        const TLinkEnd *source = SourceOf(ends, end.Id);
        if (!source)
            continue;
        const QString sourceText = source->Tape->EntryViews().GetOperandTextAt(source->Row);
        const std::optional<long double> value = ShownValue(sourceText);
        if (!value)
            continue; // a fraction, a time or an expression goes over as text
        const QString text = end.Tape->EntryViews().GetOperandTextAt(end.Row);
        const std::optional<long double> held = ShownValue(text);
        const long double expected = end.Sign == u'-' ? -*value : *value;
        const long double tolerance = std::max(HalfUnitOf(text), HalfUnitOf(sourceText)) + std::fabs(expected) * 1e-15L;
        if (!held || std::fabs(*held - expected) > tolerance)
            FailOn("every link destination holds its source's value with the link's sign", *end.Tape,
                   QStringLiteral("line %1 holds \"%2\" where its source, line %3 of %4, holds \"%5\" (sign %6)")
                       .arg(end.Tape->Rows().LineNumberOfRow(end.Row))
                       .arg(end.Tape->Rows().GetEntryText(end.Row))
                       .arg(source->Tape->Rows().LineNumberOfRow(source->Row))
                       .arg(source->Tape->TapeName(), sourceText, QString(end.Sign)),
                   step);
    }
}

// Every complete embedded series' external total line is the destination
// of the permanent link its final total line is the source of.
inline void CheckExternalTotals(TCalculator &tape, const QString &step)
{
    const TTapeRows &rows = tape.Rows();
    const TTapeStructure &structure = tape.Structure();
    for (int row = rows.FirstDataRow(); row < rows.LastRow(); ++row) {
        if (rows.GetLineCodeChar(row) != u')' || !structure.IsEmbeddedSeriesExternalTotalRow(row + 1))
            continue;
        const TFoundRow total = structure.FindEmbeddedTotalLine(row);
        if (!total)
            continue; // still being typed
        const QString source = rows.GetLinkId(*total);
        const QString destination = rows.GetLinkId(row + 1);
        const bool linked = qvCalObj::GetLinkCommandKind(source) == u'S' && qvCalObj::IsPermanentLink(source)
                            && qvCalObj::GetLinkCommandKind(destination) == u'D'
                            && qvCalObj::IsPermanentLink(destination)
                            && qvCalObj::GetLinkCommandId(source) == qvCalObj::GetLinkCommandId(destination)
                            && qvCalObj::GetLinkCommandState(source) == u'A'
                            && qvCalObj::GetLinkCommandState(destination) == u'A';
        if (!linked)
            FailOn("every complete embedded series' external total line is fed by its final total line", tape,
                   QStringLiteral("the total on line %1 (%2) and the external total line %3 (%4)")
                       .arg(rows.LineNumberOfRow(*total))
                       .arg(source)
                       .arg(rows.LineNumberOfRow(row + 1))
                       .arg(destination),
                   step);
    }
}

// Every group and grand total block totals the series (or group) totals
// of its range, and an itemised one lists each of them once, in order.
inline void CheckTotalBlocks(const TCalculator &tape, const QString &step)
{
    const TTapeRows &rows = tape.Rows();
    const TTapeStructure &structure = tape.Structure();
    std::vector<QString> series;     // series totals since the last block
    std::vector<QString> sinceGrand; // series totals since the last grand total
    std::vector<QString> groups;     // group totals since the last grand total
    std::vector<QString> afterGroup; // series totals since the last group total
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        if (structure.IsInEmbeddedSeries(row) || structure.IsLineGroupRow(row))
            continue;
        const QChar code = rows.GetLineCodeChar(row);
        if (code == u'T') {
            for (auto *list : {&series, &sinceGrand, &afterGroup})
                list->push_back(rows.GetEntryText(row));
            continue;
        }
        if (code != u'[' && code != u'{')
            continue;
        const bool grand = code == u'{';
        const QChar closer = grand ? u'}' : u']';
        int last = row + 1;
        while (last <= rows.LastRow() && rows.GetLineCodeChar(last) != closer)
            ++last;
        if (last > rows.LastRow())
            FailOn("every group and grand total block is closed", tape,
                   QStringLiteral("the block at line %1").arg(rows.LineNumberOfRow(row)), step);
        const QString mode = rows.GetTotalDisplayMode(last);
        std::vector<QString> expected;
        if (!grand || mode == u"ST")
            expected = grand ? sinceGrand : series;
        else if (mode == u"GT" && !groups.empty()) {
            expected = groups;
            expected.insert(expected.end(), afterGroup.begin(), afterGroup.end());
        } else
            expected = sinceGrand;
        const int totalRow = last - 1;
        const QString total = rows.GetEntryText(totalRow);
        const QString block = QStringLiteral("the block at line %1 (%2)").arg(rows.LineNumberOfRow(row)).arg(mode);
        std::optional<long double> sum = 0.0L;
        long double tolerance = HalfUnitOf(total);
        for (const QString &item : expected) {
            const std::optional<long double> value = ShownValue(item);
            sum = value && sum ? std::optional<long double>(*sum + *value) : std::nullopt;
            tolerance += HalfUnitOf(item);
        }
        const std::optional<long double> shownTotal = ShownValue(total);
        if (sum && shownTotal && std::fabs(*shownTotal - *sum) > tolerance + std::fabs(*sum) * 1e-15L)
            FailOn("every group and grand total equals the sum of its items", tape, block, step);
        if (mode != u"SL") {
            std::vector<QString> shown;
            for (int r = row + 1; r < totalRow - 1; ++r)
                shown.push_back(rows.GetEntryText(r));
            bool same = shown.size() == expected.size();
            for (size_t i = 0; same && i < shown.size(); ++i) {
                const std::optional<long double> a = ShownValue(shown[i]);
                const std::optional<long double> b = ShownValue(expected[i]);
                same = a && b ? std::fabs(std::fabs(*a) - std::fabs(*b)) <= HalfUnitOf(shown[i]) + HalfUnitOf(expected[i])
                              : shown[i] == expected[i];
            }
            if (!same)
                FailOn("every itemised group and grand total lists each of its items once", tape,
                       block + QStringLiteral(" lists %1 items where its range holds %2").arg(shown.size()).arg(expected.size()),
                       step);
        }
        const QString value = total;
        series.clear();
        if (grand) {
            sinceGrand.clear();
            groups.clear();
            afterGroup.clear();
        } else {
            groups.push_back(value);
            afterGroup.clear();
        }
        row = last;
    }
}

// A document's tapes as DocumentLines gives them, without the pages'
// captions.
inline std::vector<std::string> TapeLines(const TQvFile &doc)
{
    std::vector<std::string> lines = DocumentLines(doc);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(Captions(doc).size()));
    return lines;
}

// The lines with the link commands of link ends without a partner taken
// out (a source copied but never pasted): opening a document drops them.
// Sets dropped when there was one.
inline std::vector<std::string> WithoutOrphanLinkEnds(const TQvFile &doc, std::vector<std::string> lines, bool &dropped)
{
    static const std::string key = "LID=";
    for (std::string &line : lines) {
        const size_t at = line.find(key);
        if (at == std::string::npos)
            continue;
        size_t end = line.find_first_of(",|", at);
        if (end == std::string::npos)
            end = line.size();
        const QString command = QString::fromStdString(line.substr(at + key.size(), end - at - key.size()));
        if (!doc.LinkManager().IsOrphanLinkEnd(command))
            continue;
        dropped = true;
        size_t from = at;
        if (end < line.size() && line[end] == ',')
            ++end;
        else if (from > 0 && line[from - 1] == ',')
            --from;
        line.erase(from, end - from);
    }
    return lines;
}

// A document saved and opened again: the same tapes, and a second save the
// same bytes (unless the open dropped a link end without a partner).
inline void CheckSaveAndOpen(TQvFile &doc, const QString &step)
{
    const QString first = Folder().filePath(QStringLiteral("commands-1.tlv"));
    const QString second = Folder().filePath(QStringLiteral("commands-2.tlv"));
    const TDocumentFileResult saved = doc.FileIO().SaveToFile(first);
    if (!saved)
        return; // too large a document is refused with its message
    TFakePageHost host;
    TQvFile reopened(host, nullptr, 2, QStringLiteral("Untitled(2)"), std::make_shared<TFixedTextMetrics>());
    const TDocumentFileResult read = reopened.FileIO().LoadFromFile(first);
    Check(read.Done, "a saved document opens", step + u'\n' + read.Message);
    // The tapes, without the order of the pages: a tape enabled again goes
    // to the end of the page row until the document is opened again.
    bool dropped = false;
    const std::vector<std::string> before = WithoutOrphanLinkEnds(doc, TapeLines(doc), dropped);
    const std::vector<std::string> after = TapeLines(reopened);
    if (after != before) {
        QString detail = step;
        for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string b = i < before.size() ? before[i] : "-";
            const std::string a = i < after.size() ? after[i] : "-";
            detail += QStringLiteral("\n") + QString::fromStdString(b);
            if (a != b)
                detail += QStringLiteral("  ->  ") + QString::fromStdString(a);
        }
        Fail("a save and an open give back the same lines", detail);
    }
    Check(reopened.FileIO().SaveToFile(second).Done, "an opened document saves", step);
    if (dropped)
        return;
    QFile a(first);
    QFile b(second);
    Check(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), "the saved files read", step);
    const QByteArray bytesA = a.readAll();
    const QByteArray bytesB = b.readAll();
    if (bytesA != bytesB)
        Fail("a second save writes the same bytes",
             step + QStringLiteral("\n") + QString::fromUtf8(bytesA) + QStringLiteral("\n---\n") + QString::fromUtf8(bytesB));
}

} // namespace Fuzz
