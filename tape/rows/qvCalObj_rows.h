// Row model of a tape: the column kinds, the names of the row properties and
// the property object that rides on a row's Entries cell.
#pragma once

#include "tExtGrid.h"

#include <QString>
#include <QStringView>
#include <vector>

// The kinds of tape column. Kinds 0 and 1 are always shown; kind 6 is the
// narrow fixed column 0 that stands beside a shown Annotations column.
namespace TapeColumn {
constexpr int Entries = 0;
constexpr int Symbols = 1;
constexpr int RunningTotal = 2;
constexpr int Annotations = 3;
constexpr int LineNumbers = 4;
constexpr int Links = 5;
constexpr int NarrowAnnotation = 6;
constexpr int TableColumns = 7;
constexpr int KindCount = 8;
} // namespace TapeColumn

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
