/*
 * Reads one tape's lines in file order and returns the first fault found, or nullopt when the
 * whole tape fits together. It works as a small state machine: whether a line group, an embedded
 * series or a total block is open is carried from line to line, and each line is judged against
 * what the lines before it left open. The end of the tape is then held against the same state,
 * since a tape may not stop inside something still open.
 */
#include "TapeStructureCheck.h"

#include "qvCalObj_rows.h"
#include "qvCalObj_structure.h"

#include <utility>

namespace {

// Line kinds a row outside a line group may have.
constexpr QStringView KnownKinds = u" STHBDhbd=Z()<>[]{}gG";
// The kinds of an entry line.
constexpr QStringView EntryKinds = u" hbd";

// Good for one run over one tape: the state is set up by the member initialisers and Run does not
// reset it. The section is held by reference and must outlive the checker. An embedded series and
// a total block are never open together, because each refuses the line that opens the other, while
// a line group may stand inside either.
class TChecker {
public:
    explicit TChecker(const TTapeFileSection &tape) : m_tape(tape) {}

    std::optional<TDocumentFileFault> Run()
    {
        const auto &lines = m_tape.Lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            m_index = i;
            if (auto fault = CheckLine(lines[i], i + 1 == lines.size()))
                return fault;
        }
        if (m_lineGroup)
            return Fail(u"a line group is not closed");
        if (m_embedded)
            return Fail(u"an embedded series is not closed");
        if (m_block != 0)
            return Fail(m_block == u'[' ? u"a group total block is not closed" : u"a grand total block is not closed");
        return std::nullopt;
    }

private:
    std::optional<TDocumentFileFault> CheckLine(const TTapeFileLine &line, bool last)
    {
        const TCalcParams params(line.Params);
        const QString &styp = params.SeriesType();
        // Only the first character of the code decides the kind, so a code must hold at least one
        // character by the time it gets here.
        const QChar kind = line.Code.at(0);
        if (auto fault = CheckSettings(params))
            return fault;
        const bool lineGroupRow = styp.startsWith(u"lg");
        // The line after an embedded series is its external total line,
        // an entry line of the series around it.
        if (std::exchange(m_externalTotalNext, false) && (lineGroupRow || !EntryKinds.contains(kind)))
            return Fail(u"the line after an embedded series is no entry line");
        // Rows of a line group are handled before the other states and leave them untouched. Every
        // row up to the closing one must repeat the series type of the opening row exactly, so a
        // row of type "lg2" inside a group opened as "lg1" is refused. The kinds between '<' and
        // '>' are not looked at.
        if (lineGroupRow) {
            if (kind == u'<') {
                if (m_lineGroup)
                    return Fail(u"a line group opens inside another");
                m_lineGroup = true;
                m_lineGroupType = styp;
            } else if (!m_lineGroup || styp != m_lineGroupType) {
                return Fail(u"a line of a line group stands outside it");
            } else if (kind == u'>') {
                m_lineGroup = false;
            }
            return std::nullopt;
        }
        if (m_lineGroup)
            return Fail(u"a line group is not closed");
        // '<' and '>' are in the list of known kinds but belong to line groups, whose rows have
        // already returned above.
        if (!KnownKinds.contains(kind) || kind == u'<' || kind == u'>')
            return Fail(u"the line code is unknown");
        if (!styp.isEmpty() && styp != u"e" && styp != u"gro" && styp != u"gra")
            return Fail(u"the series type is unknown");

        if (m_embedded) {
            if (styp != u"e")
                return Fail(u"an embedded series is not closed");
            // m_embedded is a plain flag with no depth, so a second '(' could not be matched with
            // its own ')'.
            if (kind == u'(' || kind == u'Z' || QStringView(u"[]{}gG").contains(kind))
                return Fail(u"an embedded series holds a line it cannot hold");
            if (kind == u')') {
                m_embedded = false;
                // Holds for exactly one line: the next call of CheckLine takes the flag back,
                // whatever that line is. With the states now closed, that line must also have an
                // empty series type to pass the switch below.
                m_externalTotalNext = true;
                // Has to be caught here, as the checks after the loop in Run do not look at
                // m_externalTotalNext.
                if (last)
                    return Fail(u"an embedded series has no line after it");
            }
            return std::nullopt;
        }
        // A '[' block takes only rows of type "gro" and a '{' block only rows of type "gra". A 'g'
        // line may stand in both, a 'G' line only in a '{' block.
        if (m_block != 0) {
            const QString blockType = m_block == u'[' ? QStringLiteral("gro") : QStringLiteral("gra");
            if (styp != blockType)
                return Fail(u"a total block is not closed");
            const QChar close = m_block == u'[' ? u']' : u'}';
            if (kind == close)
                m_block = 0;
            else if (QStringView(u"([{Z)").contains(kind) || (kind == u'G' && m_block == u'['))
                return Fail(u"a total block holds a line it cannot hold");
            return std::nullopt;
        }
        switch (kind.unicode()) {
        case u'(':
            if (styp != u"e")
                return Fail(u"an embedded series line has the wrong series type");
            m_embedded = true;
            return std::nullopt;
        case u'[':
        case u'{':
            if (styp != (kind == u'[' ? u"gro" : u"gra"))
                return Fail(u"a total block line has the wrong series type");
            m_block = kind.unicode();
            return std::nullopt;
        case u')':
            return Fail(u"an embedded series closes that was never opened");
        case u']':
        case u'}':
            return Fail(u"a total block closes that was never opened");
        case u'g':
        case u'G':
            return Fail(u"a group or grand total line stands outside its block");
        default:
            if (!styp.isEmpty())
                return Fail(u"a line of a standard series has another series type");
            return std::nullopt;
        }
    }

    // An empty setting counts as not given and passes. Decimal places may be 0 to 15 or 99, so
    // "15" and "99" pass while "16" and "abc" do not.
    std::optional<TDocumentFileFault> CheckSettings(const TCalcParams &params)
    {
        const QString decimals = params.Value(RowParam::DecimalPlaces);
        if (!decimals.isEmpty()) {
            bool ok = false;
            const int value = decimals.toInt(&ok);
            if (!ok || !((value >= 0 && value <= 15) || value == 99))
                return Fail(u"the decimal places of a series are invalid");
        }
        const QString totalType = params.Value(RowParam::TotalType);
        if (!totalType.isEmpty() && !TTapeStructure::IsTotalTypeCode(totalType))
            return Fail(u"the total type of a series is invalid");
        const QString units = params.Value(RowParam::TrigUnits);
        if (!units.isEmpty() && units != u"D" && units != u"R")
            return Fail(u"the angle units of a series are invalid");
        return std::nullopt;
    }

    // The tape's line says where: the line of the file would be a second
    // line number for the same place.
    TDocumentFileFault Fail(QStringView what) const
    {
        return {0, QStringLiteral("Line %1 of the tape \"%2\" is damaged: %3.")
                    .arg(m_index + 1)
                    .arg(m_tape.Name, what.toString())};
    }

    const TTapeFileSection &m_tape;
    size_t m_index = 0;
    bool m_lineGroup = false;
    // Means something only while m_lineGroup is set; it keeps the last group's type afterwards.
    QString m_lineGroupType;
    bool m_embedded = false;
    bool m_externalTotalNext = false;
    // The opening character, '[' or '{', of the block now open; 0 when there is none.
    char16_t m_block = 0;
};

} // namespace

std::optional<TDocumentFileFault> CheckTapeStructure(const TTapeFileSection &tape)
{
    return TChecker(tape).Run();
}
