// Row model of a tape: the column kinds, the names of the row properties and
// the property object that rides on a row's Entries cell.
#pragma once

#include "tExtGrid.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// The kinds of tape column. Entries and Symbols are always shown;
// NarrowAnnotation is the narrow fixed column 0 that stands beside a shown
// Annotations column. The colour scheme has keys of its own for the columns
// (TapeCellColumnKind); the layout maps the kinds to them.
enum class TTapeColumn {
    Entries,
    Symbols,
    RunningTotal,
    Annotations,
    LineNumbers,
    Links,
    NarrowAnnotation,
    TableColumns,
};

inline constexpr std::array<TTapeColumn, 8> AllTapeColumns = {
    TTapeColumn::Entries,     TTapeColumn::Symbols, TTapeColumn::RunningTotal,     TTapeColumn::Annotations,
    TTapeColumn::LineNumbers, TTapeColumn::Links,   TTapeColumn::NarrowAnnotation, TTapeColumn::TableColumns,
};

// A kind the tape knows (a value cast from a number may be none).
constexpr bool IsKnownTapeColumn(TTapeColumn kind)
{
    return static_cast<unsigned>(kind) < AllTapeColumns.size();
}

// The number of a kind where a list or a file keeps it as a number.
constexpr int TapeColumnNumber(TTapeColumn kind)
{
    return static_cast<int>(kind);
}

// One value for each kind of tape column.
template <class T>
class TPerTapeColumn {
public:
    T &operator[](TTapeColumn kind) { return m_items[static_cast<size_t>(kind)]; }
    const T &operator[](TTapeColumn kind) const { return m_items[static_cast<size_t>(kind)]; }

private:
    std::array<T, AllTapeColumns.size()> m_items{};
};

// Names of the row properties (written in upper case, compared without case).
namespace RowParam {
inline constexpr QStringView SeriesType{u"STYP"};
inline constexpr QStringView DecimalPlaces{u"SDP"};
inline constexpr QStringView TotalType{u"TT"};
inline constexpr QStringView TrigUnits{u"TU"};
inline constexpr QStringView LinkId{u"LID"};
inline constexpr QStringView TableColumnId{u"TCID"};
inline constexpr QStringView TableColumnNumber{u"TCN"};
inline constexpr QStringView TotalDisplayMode{u"TSD"};
inline constexpr QStringView TotalDecimalsSource{u"TSDS"};
inline constexpr QStringView TotalLineStatus{u"TLSF"};
inline constexpr QStringView LineGroupStatus{u"LGSF"};
} // namespace RowParam

namespace qvCalObj {
// The text without the characters up to the blank at either end, as entry
// texts are compared and column headings measured.
QString TrimText(const QString &text);
} // namespace qvCalObj

// The properties of one tape row: a comma list of name=value pairs. The
// list text is kept as given; the pairs are read once when it is set, so
// that a lookup costs no parsing.
class TCalcParams : public TGridCellObject {
public:
    explicit TCalcParams(const QString &text = QString()) { SetText(text); }

    const QString &Text() const { return m_text; }
    void SetText(const QString &text);
    // The value of the first pair of that name (case ignored); empty when
    // there is none.
    QString Value(QStringView name) const;
    // STYP, read once with the list.
    const QString &SeriesType() const { return m_seriesType; }

private:
    struct TPair {
        QString Name;
        QString Value;
    };
    const TPair *Find(QStringView name) const;

    QString m_text;
    std::vector<TPair> m_pairs;
    QString m_seriesType;
};
