#include "TableCellValues.h"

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
        const int places = MathLib::DecimalPlacesOfText(plain);
        cell.Decimals = places >= FloatingFrom ? qvExArOp::FloatingDecimals : places;
        cell.Exponent = MathLib::IsSciNumberText(plain);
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
