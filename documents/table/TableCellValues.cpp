#include "TableCellValues.h"

#include "LocaleInfo.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"

#include <cmath>

namespace qvTblTyp {

namespace {

// From this many decimals on a number counts as floating.
constexpr int FloatingFrom = 18;
// Decimals counted for a fraction or a time cell.
constexpr int FractionAndTimeDecimals = 6;

} // namespace

TCellValue ReadCellValue(const QString &text)
{
    TCellValue cell;
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    if (plain.isEmpty())
        return cell;
    long double value = 0.0L;
    if (MathLib::NumberTextValue(plain, value)) {
        cell.Kind = TCellValueKind::Number;
        cell.Value = value;
        // The text is a number already: no need to read it again to tell
        // its form or count its decimals.
        cell.Exponent = plain.contains(u'e', Qt::CaseInsensitive);
        const qsizetype separator = plain.indexOf(LocaleInfo::Locale().DecimalSeparator);
        const int places = cell.Exponent ? MathLib::SciTextDecimalPlaces(plain)
                                         : (separator < 0 ? 0 : static_cast<int>(plain.size() - separator - 1));
        cell.Decimals = places >= FloatingFrom ? qvExArOp::FloatingDecimals : places;
    } else if (MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar())) {
        cell.Kind = TCellValueKind::Fraction;
        cell.Value = MathLib::FractionTextToFloat(plain);
        cell.Decimals = FractionAndTimeDecimals;
    } else if (MathLib::IsTimeText(plain)) {
        cell.Kind = TCellValueKind::Time;
        cell.Value = MathLib::TimeTextToHours(plain);
        cell.Decimals = FractionAndTimeDecimals;
        cell.TimeParts = MathLib::TimePartCount(plain);
    } else {
        cell.Kind = TCellValueKind::Other;
    }
    if (!std::isfinite(cell.Value))
        cell.Value = 0.0L;
    return cell;
}

} // namespace qvTblTyp
