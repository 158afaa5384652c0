// The converter's arithmetic for any original and denominator text, under
// both rounding methods and pinned separators. It never throws, and what it
// gives reads back: a decimal to its 18 digits, a fraction within half of
// one over the denominator, a time within half a second.
#include "FuzzSupport.h"

#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "QvconvrtConvert.h"
#include "qvGloPrc_numbers.h"

#include <cmath>
#include <exception>

using namespace Fuzz;
using Qvconvrt::TConvertRounding;

namespace {

// Reads each non-empty result back into a number and compares it with the value classified from
// the original. For a readable original and a usable denominator, an empty result passes, since
// there is nothing to read back.
void CheckReadsBack(const QString &original, const QString &denominator, const Qvconvrt::TConversion &result)
{
    long double value = 0;
    const bool readable = Qvconvrt::ClassifyOriginal(original, value) != Qvconvrt::TOriginalKind::None;
    const QString detail = original + QStringLiteral(" over ") + denominator + QStringLiteral(" gave ")
                           + result.Equivalent + QStringLiteral(" and ") + result.Time;
    if (!readable) {
        Check(result.Equivalent.isEmpty() && result.Time.isEmpty(), "an unreadable original gives nothing", detail);
        return;
    }
    // A negative result marks a bad denominator, zero asks for a decimal, and a positive one is
    // the divisor of the fraction.
    const int d = Qvconvrt::ReadDenominator(denominator);
    if (d < 0) {
        Check(result.Equivalent.isEmpty() && result.Time.isEmpty(), "a bad denominator gives nothing", detail);
        return;
    }
    if (!result.Equivalent.isEmpty()) {
        if (d == 0) {
            long double back = 0;
            Check(MathLib::NumberTextValue(result.Equivalent, back), "the decimal equivalent is a number", detail);
            // The tolerance is relative, so 2 may be off by 2e-17; the floor keeps it from
            // shrinking to nothing for values at or near zero.
            const long double scale = std::fmax(std::fabs(value), 1e-4930L);
            Check(std::fabs(back - value) <= scale * 1e-17L, "the decimal equivalent keeps 18 digits", detail);
        } else {
            const QString plain = qvGloPrc::RemoveThousandSeparators(result.Equivalent);
            long double back = 0;
            if (plain.contains(u'/'))
                back = MathLib::FractionTextToFloat(plain);
            else
                Check(MathLib::NumberTextValue(plain, back), "a whole equivalent is a number", detail);
            // With denominator 8 and value 2.3 the slack is 0.0625: 2 1/4 passes, being 0.05 away,
            // while 2 3/8 fails at 0.075. The second term allows for lost precision in large
            // values.
            const long double slack = 0.5L / d + std::fabs(value) * 1e-17L;
            Check(std::fabs(back - value) <= slack, "the fraction is within half a step", detail);
        }
    }
    if (!result.Time.isEmpty()) {
        Check(MathLib::IsTimeText(result.Time), "the time equivalent is a time", detail);
        const long double seconds = MathLib::TimeTextToSeconds(result.Time);
        // The value counts hours, so 1.5 must read back as 5400 seconds, give or take half a
        // second.
        Check(std::fabs(seconds - value * 3600.0L) <= 0.5L + std::fabs(value) * 1e-14L,
              "the time is within half a second", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The static initializer runs once, on the first input, and must come before any text is read.
    // The entry characters follow from the separators, so the locale is set first.
    static const bool pinned = [] {
        LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
        qvGloCon::SetEntryCharacters();
        return true;
    }();
    (void)pinned;
    // An empty input still works: the padded head gives choice 0, hence HalfUp, and both texts are
    // empty.
    TInput input(data, size, 1);
    const std::uint8_t choice = input.Head().ConsumeIntegral<std::uint8_t>();
    const TConvertRounding rounding = choice % 3 == 0   ? TConvertRounding::HalfUp
                                      : choice % 3 == 1 ? TConvertRounding::HalfEven
                                                        : TConvertRounding::Unknown;
    const QString text = input.TextUtf8();
    // The first line break divides the texts, so "2.5\n8" is 2.5 over 8; later breaks stay in the
    // denominator.
    const qsizetype split = text.indexOf(u'\n');
    const QString original = split < 0 ? text : text.left(split);
    const QString denominator = split < 0 ? QString() : text.mid(split + 1);
    Qvconvrt::TConversion result;
    try {
        result = Qvconvrt::ConvertNumber(original, denominator, rounding);
    } catch (const std::exception &error) {
        Fail("the conversion never throws", original + QStringLiteral(" / ") + QString::fromUtf8(error.what()));
    }
    CheckReadsBack(original, denominator, result);
    return 0;
}
