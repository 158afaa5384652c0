// The margin and column-group boxes of the Page Layout window: any text,
// under either decimal separator. A text that passes the check converts to
// a value in range, exactly as the number scanner reads its number part;
// a column-group text that passes is a whole number of 32 bits.
#include "FuzzSupport.h"

#include "NumberScan.h"
#include "PageLayoutValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const QChar separator = in.ConsumeBool() ? QChar(u',') : QChar(u'.');
    const long double limit = in.ConsumeIntegralInRange(0, 2000) / 4.0L;
    const QString text = ConsumeText(in, 64);

    long double value = -1.0L;
    if (PageLayoutValues::MarginValue(text, separator, limit, value)) {
        Check(std::isfinite(value) && value >= 0.0L && value <= limit, "a passing margin lies in range", text);
        long double scanned = 0.0L;
        Check(NumberScan::TextToFloat(PageLayoutValues::NumberPartOf(text), scanned, separator),
              "a passing margin converts", text);
        Check(scanned == value, "the check gives the scanner's value", text);
        // What the box shows of the value reads back.
        for (int unit : {0, 1}) {
            QString shown = PageLayoutValues::FormatMargin(value, unit);
            if (separator != u'.')
                shown.replace(u'.', separator);
            long double again = 0.0L;
            Check(PageLayoutValues::MarginValue(shown, separator, std::numeric_limits<long double>::max(), again),
                  "a shown margin passes", shown);
        }
    } else {
        Check(value == -1.0L, "a failing margin leaves the value", text);
    }

    qint32 groups = -1;
    if (PageLayoutValues::ColGroupValue(text, groups)) {
        Check(groups >= 1, "column groups are at least 1", text);
        const std::string digits = text.toStdString();
        long long parsed = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        Check(error == std::errc() && end == digits.data() + digits.size(), "a passing box is digits only", text);
        Check(parsed <= std::numeric_limits<qint32>::max(), "a passing box fits 32 bits", text);
        Check(groups == (parsed < 1 ? 1 : parsed), "the box's number is taken", text);
    } else {
        Check(groups == -1, "a failing box leaves the value", text);
    }
    return 0;
}
