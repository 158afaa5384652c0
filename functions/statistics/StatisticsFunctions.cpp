/*
 * Turns the statistics of a data series into calculator functions: two constant tables describe
 * them, and AddMakers registers one maker for each row. A function without an argument runs
 * through EvaluateDataSet to Compute; one with an argument is checked while typed, then parsed in
 * EvaluateWithResultText and worked out in EvaluateAt. The numbers come from StStat and are
 * rounded by the series' own decimals and method, held in TSeries. Faults inside a computation
 * travel as EStatisticFailure from Run to its caller, which turns them into a short text or an
 * EEntryFunctionError. The decimals a result should show go back through StatisticsDecimalPlaces
 * in the parameters.
 */
#include "StatisticsFunctions.h"

#include "FunctionFactory.h"
#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StStat.h"
#include "StringLb.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvGloPrc_stats.h"
#include "qvCalObj.h"
#include "qvCalObj_series.h"
#include "qvMsgSto.h"
#include "SimKeys.h"

#include <array>
#include <cmath>

namespace {

using enum TDataSetStatistic;
using enum TValueStatistic;

// Each row holds the name, abbreviation, label, least number of values and the statistic. The
// least number protects the formulas in Compute: skewness divides by n - 2 and needs 3 values,
// kurtosis also by n - 3 and needs 4.
constexpr std::array DataSetStatisticRows = {
    TDataSetStatisticRow{"Average", "avg", "Average", 2, Mean},
    TDataSetStatisticRow{"Mean", "mean", "Arithmetic Mean", 2, Mean},
    TDataSetStatisticRow{"Median", "median", "Median", 2, Median},
    TDataSetStatisticRow{"Mode", "mode", "Mode", 2, Mode},
    TDataSetStatisticRow{"Count", "count", "Count Of Observations", 2, Count},
    TDataSetStatisticRow{"Range", "range", "Range", 2, Range},
    TDataSetStatisticRow{"Midrange", "midrange", "Midrange", 2, Midrange},
    TDataSetStatisticRow{"MinimumValue", "min", "Minimum Value", 2, Minimum},
    TDataSetStatisticRow{"MaximumValue", "max", "Maximum Value", 2, Maximum},
    TDataSetStatisticRow{"Variance", "var", "Sample Variance", 2, SampleVariance},
    TDataSetStatisticRow{"PopnVariance", "pvar", "Population Variance", 2, PopulationVariance},
    TDataSetStatisticRow{"StdDeviation", "sdev", "Sample Standard Deviation", 2, SampleStdDeviation},
    TDataSetStatisticRow{"PopnStdDeviation", "psdev", "Population Standard Deviation", 2, PopulationStdDeviation},
    TDataSetStatisticRow{"CoefOfVariation", "coefvar", "Sample Coefficient Of Variation", 2, CoefOfVariation},
    TDataSetStatisticRow{"PopnCoefOfVariation", "pcoefvar", "Population Coefficient Of Variation", 2,
                         PopnCoefOfVariation},
    TDataSetStatisticRow{"AverageDeviation", "avgdev", "Average Deviation", 2, AverageDeviation},
    TDataSetStatisticRow{"Quartile1", "Q1", "Quartile 1", 2, Quartile1},
    TDataSetStatisticRow{"Quartile3", "Q3", "Quartile 3", 2, Quartile3},
    TDataSetStatisticRow{"InterQuartileRange", "IQR", "Interquartile Range", 2, InterQuartileRange},
    TDataSetStatisticRow{"Kurtosis", "kurt", "Kurtosis", 4, Kurtosis},
    TDataSetStatisticRow{"Skewness", "skew", "Skewness", 3, Skewness},
    TDataSetStatisticRow{"PearsonSkewness", "pearskew", "Pearson coefficient of skewness", 3, PearsonSkewness},
};

// The fourth column selects the argument rules: Plain takes a number, Zscore limits its decimals
// to 6, and Percentage wants a value between 0 and 100 and tolerates a percent sign. These
// functions share a minimum of two values, set in their constructor.
constexpr std::array ValueStatisticRows = {
    TValueStatisticRow{"PercentileRankFor", "pctile", "Percentile Rank", TStatisticArgument::Plain, PercentileRank},
    TValueStatisticRow{"RankFromHighestFor", "rankhigh", "Rank From Highest Data Value", TStatisticArgument::Plain,
                       RankFromHighest},
    TValueStatisticRow{"RankFromLowestFor", "ranklow", "Rank From Lowest Data Value", TStatisticArgument::Plain,
                       RankFromLowest},
    TValueStatisticRow{"ZscoreFor", "zscore", "Sample Standard Score", TStatisticArgument::Plain,
                       TValueStatistic::Zscore},
    TValueStatisticRow{"PZscoreFor", "pzscore", "Population Standard Score", TStatisticArgument::Plain, PopnZscore},
    TValueStatisticRow{"InverseOfZscore", "invzscore", "Inverse Of Sample Standard Score",
                       TStatisticArgument::Zscore, InverseOfZscore},
    TValueStatisticRow{"InverseOfPZscore", "invpzscore", "Inverse Of Population Standard Score",
                       TStatisticArgument::Zscore, InverseOfPZscore},
    TValueStatisticRow{"TrimMean", "tmean", "Trimmed Mean", TStatisticArgument::Percentage, TValueStatistic::TrimMean},
    TValueStatisticRow{"ValueAtPercentile", "valpctl", "Value At Percentile", TStatisticArgument::Percentage,
                       ValueAtPercentile},
};

constexpr TFunctionFamily DataSetFamily{.ArgumentForm = 1,
                                        .Category = 8,
                                        .ArgumentText = TArgumentTextRule::NoArgument,
                                        .RefusesTypedArguments = true};
// Its argument text, list check and call text are its class's.
constexpr TFunctionFamily ValueArgumentFamily{.ArgumentCount = 1, .ArgumentForm = 1, .Category = 8, .LineCount = 3};

// Used for skewness, kurtosis and z-scores, which have no unit and so do not follow the decimals
// of the series.
constexpr int ShapeDecimals = 6;
constexpr int PercentDecimals = 2;

// A computation that failed; its kind chooses the text or message.
enum class TFailure { Overflow, ZeroDivide, Invalid, Other };
// It stays inside this file: each call of Run sits in a try block that catches it and decides what
// the user gets to see.
struct EStatisticFailure {
    TFailure Kind;
};

[[noreturn]] void Fail(TFailure kind)
{
    throw EStatisticFailure{kind};
}

long double Finite(long double value)
{
    // Floating-point arithmetic yields NaN and infinity without an exception, so they have to be
    // looked for before a result is used.
    if (std::isnan(value))
        Fail(TFailure::Invalid);
    if (std::isinf(value))
        Fail(TFailure::Overflow);
    return value;
}

long double Quotient(long double a, long double b)
{
    // 0 / 0 is Invalid and 5 / 0 is ZeroDivide. The coefficients of variation show a different
    // text for each, so the two must stay apart.
    if (b == 0.0L)
        Fail(a == 0.0L ? TFailure::Invalid : TFailure::ZeroDivide);
    return Finite(a / b);
}

// Runs a computation; every fault becomes a failure of its kind.
template <class Computation>
long double Run(Computation computation)
{
    try {
        return Finite(computation());
    } catch (const EStatisticFailure &) {
        // A failure raised inside the computation already has its kind. Without this clause the
        // last handler would turn it into Other.
        throw;
    } catch (const EOverflow &) {
        Fail(TFailure::Overflow);
    } catch (const EZeroDivide &) {
        Fail(TFailure::ZeroDivide);
    } catch (const EInvalidOp &) {
        Fail(TFailure::Invalid);
    } catch (...) {
        // Errors of StStat, such as an argument out of range, arrive here because they are none of
        // the kinds above.
        Fail(TFailure::Other);
    }
}

// The series' side of a computation: decimals, method, precision.
struct TSeries {
    int Decimals;
    QString Method;

    explicit TSeries(const TFunctionParams &params) : Decimals(params.DecimalPlaces), Method(params.RoundingMethod) {}
    long double Round(long double value, int decimals) const
    {
        // Results are rounded by the method set for the series, so a statistic follows the same
        // rule as its other figures.
        return qvExArOp::RoundToDecimals(decimals, Method, value);
    }
    // Significant digits of the exact sums.
    int Precision() const { return Decimals == qvExArOp::FloatingDecimals ? 18 : 15; }
    long double Apply(long double accumulator, QChar op, int decimals, long double operand, int precision) const
    {
        // The operator works on the accumulator in place. It is this function's own copy, so the
        // caller's value stays as it was.
        qvExArOp::ApplyOperator(accumulator, op, decimals, operand, Method, precision);
        return Finite(accumulator);
    }
};

long double SampleDeviationOf(const TDoubleArray &data)
{
    return StStat::SampleStdDeviation(data);
}

long double PopulationDeviationOf(const TDoubleArray &data)
{
    return StStat::PopulationStdDeviation(data);
}

// x minus the mean. With fixed decimals the mean is rounded to one decimal
// more and the difference taken by the series' exact subtraction; with
// floating decimals the difference is exact, since the mean's 18 digits
// would leave only as many decimals as a large mean shows.
long double DistanceFromMean(const TSeries &series, const TDoubleArray &data, long double x)
{
    const int d = series.Decimals;
    if (d == qvExArOp::FloatingDecimals)
        return StStat::DeviationFromMean(data, x);
    // With 2 decimals a mean of 3.33333 enters as 3.333. The extra digit keeps the rounding of the
    // mean out of the decimals that are shown.
    const long double mean = series.Round(StStat::ArrayMean(data), d + 1);
    return series.Apply(x, u'-', d, mean, series.Precision());
}

long double Smallest(const TDoubleArray &data)
{
    // Dereferencing needs at least one value; the count check made before each computation
    // provides it.
    return *std::min_element(data.begin(), data.end());
}

long double Largest(const TDoubleArray &data)
{
    return *std::max_element(data.begin(), data.end());
}

// A number text with the digit-group separators and outer blanks removed.
QString PlainNumberText(const QString &text)
{
    return StringLb::TrimSpaces(qvGloPrc::RemoveThousandthSeparators(qvGloPrc::RemoveThousandSeparators(text)));
}

QString WithoutTrailingPercent(const QString &text, bool *hadPercent = nullptr)
{
    // Only one sign at the very end is removed. The optional flag reports it, for callers to whom
    // 0.5 and 0.5% are different numbers.
    const bool has = text.endsWith(u'%');
    if (hadPercent)
        *hadPercent = has;
    return has ? text.left(text.size() - 1) : text;
}

QString FixedText(int decimals, long double value)
{
    // No more than 18 decimals are requested, whatever the series asks for.
    return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 15, std::min(decimals, 18), value);
}

QString ResultText(const TFunctionParams &params, int decimals, long double value)
{
    return qvGloPrc::FormatNumber(decimals, params.ShowThousandSeparators, params.ShowThousandthSeparators, value);
}

} // namespace

// ---------------------------------------------------------------------------
// Base

TStatisticsFunctionBase::TStatisticsFunctionBase(QString name, const char *abbreviation, const char *label,
                                                 int minimumCount)
    : TStatisticsFunctionBase(std::move(name), DataSetFamily, abbreviation, label, minimumCount)
{
}

// The other constructor delegates to this one, so the labels and the line group are set in a
// single place for both kinds of function.
TStatisticsFunctionBase::TStatisticsFunctionBase(QString name, const TFunctionFamily &family,
                                                 const char *abbreviation, const char *label, int minimumCount)
    : TFunctionBase(std::move(name), family), m_minimumCount(minimumCount)
{
    ShortLabel = QString::fromLatin1(abbreviation);
    Title = QString::fromLatin1(label);
    LineGroupId = QStringLiteral("lgst");
}

QString TStatisticsFunctionBase::ExecutionFailedMessage() const
{
    return QStringLiteral("Function ") + Quoted() + QStringLiteral(" execution failed.");
}

bool TStatisticsFunctionBase::CheckDataCount(const TDoubleArray &data, const TFunctionParams *, QString &msg) const
{
    msg.clear();
    if (static_cast<int>(data.size()) >= m_minimumCount)
        return true;
    // The words are indexed by the minimum count, and the clamp keeps the index within the five
    // entries. A minimum of 2 reads "at least two numbers as data".
    static const char *const Counts[] = {"zero", "one", "two", "three", "four"};
    msg = QStringLiteral("Function ") + Quoted() + QStringLiteral(" requires at least ")
        + QString::fromLatin1(Counts[std::clamp(m_minimumCount, 0, 4)]) + QStringLiteral(" numbers as data.");
    return false;
}

void TStatisticsFunctionBase::RequireDataCount(const TDoubleArray &data, const TFunctionParams &context) const
{
    // Changes the refusal of the check into an exception with the same message, so an evaluation
    // can go on knowing there are enough values.
    QString msg;
    if (!CheckDataCount(data, &context, msg))
        throw EEntryFunctionError(msg);
}

void TStatisticsFunctionBase::EvaluateDataSet(const TDoubleArray &data, TFunctionParams *params,
                                              long double &result) const
{
    // The parameters are optional. Without them default settings apply, and the number of decimals
    // that Compute reports ends with this local object.
    TFunctionParams defaults;
    TFunctionParams &context = params ? *params : defaults;
    RequireDataCount(data, context);
    try {
        // The result is assigned only after Run returns, so a failed computation leaves the
        // caller's variable unchanged.
        result = Run([&] { return Compute(data, context); });
    } catch (const EStatisticFailure &) {
        throw EEntryFunctionError(ExecutionFailedMessage());
    }
}

void TStatisticsFunctionBase::EvaluateWithResultText(const TDoubleArray &data, const QStringList &,
                                                     TFunctionParams *params, long double &result,
                                                     QString &resultText) const
{
    // An empty text means there is only a number; statistics with a special text override this
    // method.
    resultText.clear();
    EvaluateDataSet(data, params, result);
}

// ---------------------------------------------------------------------------
// Statistics over the values

namespace StatisticsFunctions {

std::span<const TDataSetStatisticRow> DataSetRows()
{
    return DataSetStatisticRows;
}

std::span<const TValueStatisticRow> ValueRows()
{
    return ValueStatisticRows;
}

void AddMakers(TFunctionFactory &factory)
{
    // The makers keep a reference to their row, not a copy. That works because the tables are
    // constants that live as long as the program; rows built on the stack would leave the makers
    // with dangling references.
    for (const TDataSetStatisticRow &row : DataSetStatisticRows)
        factory.Add(QString::fromLatin1(row.Name),
                    [&row](const QString &name) { return std::make_unique<TDataSetStatisticsFunction>(name, row); });
    for (const TValueStatisticRow &row : ValueStatisticRows)
        factory.Add(QString::fromLatin1(row.Name),
                    [&row](const QString &name) { return std::make_unique<TValueStatisticsFunction>(name, row); });
}

} // namespace StatisticsFunctions

TDataSetStatisticsFunction::TDataSetStatisticsFunction(QString name, const TDataSetStatisticRow &row)
    : TStatisticsFunctionBase(std::move(name), row.Abbreviation, row.Label, row.MinimumCount),
      m_statistic(row.Statistic)
{
}

long double TDataSetStatisticsFunction::Compute(const TDoubleArray &data, TFunctionParams &params) const
{
    const TSeries series(params);
    const int d = series.Decimals;
    const int spread = d + 1; // location and spread show one decimal more
    const long double n = static_cast<long double>(data.size());
    // Most cases end here: the finite check comes before the rounding, and the decimals to show
    // are stored next to the value. The two counts are separate arguments, though the cases in
    // this method pass them equal.
    auto result = [&](long double value, int decimals, int shown) {
        params.StatisticsDecimalPlaces = shown;
        return series.Round(Finite(value), decimals);
    };
    switch (m_statistic) {
    case Mean: return result(StStat::ArrayMean(data), spread, spread);
    case TDataSetStatistic::Median: return result(StStat::Median(data), spread, spread);
    case AverageDeviation: return result(StStat::AverageDeviation(data), spread, spread);
    case SampleVariance: return result(StStat::SampleVariance(data), spread, spread);
    case PopulationVariance: return result(StStat::PopulationVariance(data), spread, spread);
    case TDataSetStatistic::SampleStdDeviation: return result(SampleDeviationOf(data), spread, spread);
    case TDataSetStatistic::PopulationStdDeviation: return result(PopulationDeviationOf(data), spread, spread);
    case Midrange: {
        // The extremes are rounded first, so the midrange agrees with the minimum and maximum the
        // user sees. Halving adds one decimal at most: 2 and 5 give 3.5, which the extra decimal
        // of spread can hold.
        const long double sum =
            series.Apply(series.Round(Largest(data), d), u'+', d, series.Round(Smallest(data), d), series.Precision());
        return result(sum / 2.0L, spread, spread);
    }
    case Minimum: return result(Smallest(data), d, d);
    case Maximum: return result(Largest(data), d, d);
    case Range: {
        // Taken from the rounded extremes so the subtraction can be checked on the tape. With one
        // decimal and rounding to nearest, 7.46 and 2.44 give 7.5 - 2.4 = 5.1, where the unrounded
        // difference would show 5.0.
        const long double difference =
            series.Apply(series.Round(Largest(data), d), u'-', d, series.Round(Smallest(data), d), series.Precision());
        return result(difference, d, d);
    }
    case Quartile1: return result(StStat::Percentile(data, 0.25L), d, d);
    case Quartile3: return result(StStat::Percentile(data, 0.75L), d, d);
    case InterQuartileRange: {
        // Both quartiles are rounded before the subtraction, so the range equals the difference of
        // the Q3 and Q1 results as shown.
        const long double q1 = series.Round(StStat::Percentile(data, 0.25L), d);
        const long double q3 = series.Round(StStat::Percentile(data, 0.75L), d);
        params.StatisticsDecimalPlaces = d;
        return series.Apply(q3, u'-', d, q1, series.Precision());
    }
    case Count: params.StatisticsDecimalPlaces = 0; return n;
    case Skewness: {
        const StStat::TCentralMoments m = StStat::CentralMoments(data);
        // The third moment over the 1.5th power of the second has no unit. Equal values make both
        // moments 0, so the quotient fails as Invalid and the function reports a failed execution.
        const long double g = Quotient(m.M3, std::pow(m.M2, 1.5L));
        // The factor corrects the population skewness for the sample size; its n - 2 is why two
        // values are not enough.
        return result(std::sqrt(n * (n - 1.0L)) / (n - 2.0L) * g, ShapeDecimals, ShapeDecimals);
    }
    case Kurtosis: {
        const StStat::TCentralMoments m = StStat::CentralMoments(data);
        const long double b = Quotient(m.M4, m.M2 * m.M2);
        const long double denominator = (n - 2.0L) * (n - 3.0L);
        // This is the sample excess kurtosis, with the part due to a normal curve subtracted. For
        // 1, 2, 3, 4 the moments are 1.25 and 2.5625, b is 1.64 and the denominator 2, so the
        // result is 12.3 - 13.5 = -1.2.
        return result((n + 1.0L) * (n - 1.0L) / denominator * b - 3.0L * (n - 1.0L) * (n - 1.0L) / denominator,
                      ShapeDecimals, ShapeDecimals);
    }
    case PearsonSkewness: {
        const long double mean = series.Round(StStat::ArrayMean(data), spread);
        const long double deviation = series.Round(SampleDeviationOf(data), spread);
        const long double median = series.Round(StStat::Median(data), spread);
        // Three times the distance from median to mean, over the sample deviation: mean 5, median
        // 4 and deviation 2 give 1.5. The inputs are the rounded figures, so the result can be
        // repeated from what the other functions show.
        long double a = series.Apply(mean, u'-', spread, median, 15);
        a = series.Apply(a, u'X', spread, 3.0L, 15);
        return result(Quotient(a, deviation), ShapeDecimals, ShapeDecimals);
    }
    case CoefOfVariation:
    case PopnCoefOfVariation: {
        const long double mean = series.Round(StStat::ArrayMean(data), spread);
        const long double deviation = series.Round(
            m_statistic == CoefOfVariation ? SampleDeviationOf(data) : PopulationDeviationOf(data), spread);
        // A mean of 50 and a deviation of 5 give 10 percent. The zero test applies to the rounded
        // mean, so with no decimals in the series a mean of 0.04 becomes 0.0 and counts as zero.
        return series.Round(Quotient(100.0L * deviation, mean), PercentDecimals);
    }
    // Yields one value only, the smallest of several modes; the evaluation with a text goes
    // through ModesOfValues instead.
    case TDataSetStatistic::Mode: return series.Round(StStat::Mode(data), d);
    }
    // Reached only if the statistic is none of the listed ones. Since Fail does not return, the
    // function needs no value here.
    Fail(TFailure::Other);
}

void TDataSetStatisticsFunction::EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments,
                                                        TFunctionParams *params, long double &result,
                                                        QString &resultText) const
{
    // Mode and the two coefficients of variation need a text of their own. The other statistics
    // take the base path, which delivers a number and an empty text.
    const bool coefficient = m_statistic == CoefOfVariation || m_statistic == PopnCoefOfVariation;
    if (!coefficient && m_statistic != TDataSetStatistic::Mode) {
        TStatisticsFunctionBase::EvaluateWithResultText(data, arguments, params, result, resultText);
        return;
    }
    TFunctionParams defaults;
    TFunctionParams &context = params ? *params : defaults;
    resultText.clear();
    // Set before anything can fail, so a coefficient that ends in an explanatory text comes with
    // the value 0.
    result = 0.0L;
    RequireDataCount(data, context);
    if (!coefficient) {
        try {
            // There may be more than one mode, so this call fills the number and the text
            // together. Whatever it throws is reported as a failed execution.
            qvGloPrc::ModesOfValues(data, context, result, resultText);
        } catch (...) {
            throw EEntryFunctionError(ExecutionFailedMessage());
        }
        return;
    }
    try {
        const long double value = Run([&] { return Compute(data, context); });
        result = value;
        resultText = FixedText(PercentDecimals, value) + u'%';
    } catch (const EStatisticFailure &failure) {
        // A coefficient that cannot be formed is an answer for the user, not an error, so its
        // reason goes into the text and no exception leaves the method. Zero over zero lands with
        // the invalid ones, not with the zero average.
        switch (failure.Kind) {
        case TFailure::Overflow: resultText = QStringLiteral("too big"); break;
        case TFailure::ZeroDivide: resultText = QStringLiteral("none - avg is zero"); break;
        case TFailure::Invalid:
        case TFailure::Other:
            resultText = m_statistic == CoefOfVariation ? QStringLiteral("avg / sdev invalid")
                                                        : QStringLiteral("avg / psdev invalid");
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Statistics of a typed number

TValueStatisticsFunction::TValueStatisticsFunction(QString name, const TValueStatisticRow &row)
    : TStatisticsFunctionBase(std::move(name), ValueArgumentFamily, row.Abbreviation, row.Label, 2),
      m_argument(row.Argument), m_statistic(row.Statistic)
{
}

QString TValueStatisticsFunction::PercentageMessage() const
{
    // TrimMean has a wording of its own, although the check in ValidateArgumentText leaves out
    // both limits for it as well.
    return m_statistic == TValueStatistic::TrimMean
               ? QStringLiteral("The argument for function \"TrimMean\" must be a number between zero and 100.")
               : QStringLiteral("The argument for function ") + Quoted()
                     + QStringLiteral(" must be a number between 0 and 100, exclusive.");
}

bool TValueStatisticsFunction::ValidateArgumentText(const QString &argumentText, const TFunctionParams *,
                                                    QString &msg, int &errorPos) const
{
    errorPos = 0;
    QStringList arguments;
    std::vector<int> positions;
    const QString none = QStringLiteral("Function ") + Quoted()
        + (m_argument == TStatisticArgument::Percentage
               ? QStringLiteral(" requires one, and only one, positive number for an argument.")
               : QStringLiteral(" requires one, and only one, number for an argument."));
    if (!SplitArgumentText(argumentText, 1, none, arguments, positions, msg, errorPos))
        return false;
    // From here on a refusal points to the start of the argument. The position is set once ahead
    // of the tests and goes back to 0 only when they have been passed.
    errorPos = 1;
    // Digit grouping is taken out first, since the number tests below see the text as a plain
    // number.
    QString number = PlainNumberText(arguments.front());
    if (m_argument == TStatisticArgument::Percentage) {
        // 25 and 25% are the same to this check. A fraction such as 0.2 passes too, as it lies
        // between 0 and 100; its meaning is settled in EvaluateAt.
        number = WithoutTrailingPercent(number);
        long double x = 0.0L;
        if (!MathLib::IsNumberText(number) || !NumberScan::TextToFloat(number, x)) {
            msg = QStringLiteral("Function ") + Quoted()
                + QStringLiteral(" requires a number between zero and 100 after it in its entry cell.");
            return false;
        }
        if (!(x > 0.0L && x < 100.0L)) {
            msg = PercentageMessage();
            return false;
        }
    } else {
        if (!MathLib::IsNumberText(number)) {
            msg = QStringLiteral("Only numbers are permitted after function ") + Quoted() + u'.';
            return false;
        }
        // Six decimals is also what the z-score functions deliver, so their results can be typed
        // back in.
        if (m_argument == TStatisticArgument::Zscore && MathLib::DecimalPlacesOfText(number) > 6) {
            msg = QStringLiteral("The zscore following function ") + Quoted()
                + QStringLiteral(" cannot have more than 6 decimal places.");
            return false;
        }
    }
    errorPos = 0;
    return true;
}

bool TValueStatisticsFunction::ValidateArgumentList(const QString &argumentText) const
{
    // A list without arguments is accepted here; the demand for exactly one is made when the
    // function is evaluated.
    if (argumentText.isEmpty())
        return true;
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    for (const QString &argument : arguments) {
        // A percent sign and grouping are removed before the test of each argument, because that
        // test is not told that this function takes percentages.
        const QString text =
            m_argument == TStatisticArgument::Percentage
                ? WithoutTrailingPercent(StringLb::TrimSpaces(qvGloPrc::RemoveDigitSeparators(argument)))
                : argument;
        if (!IsValidArgumentText(text))
            return false;
    }
    return true;
}

void TValueStatisticsFunction::BuildCallText(const QStringList &arguments, QString &text) const
{
    text = FunctionName;
    if (arguments.isEmpty())
        return;
    QString argument = PlainNumberText(arguments.front());
    if (m_argument == TStatisticArgument::Percentage) {
        // A leading decimal separator gets a zero in front, so .5 reads 0.5. The separator comes
        // from the locale and may be a comma.
        if (argument.size() > 1 && argument.front() == LocaleInfo::Locale().DecimalSeparator)
            argument.prepend(u'0');
        // A percentile is written without the sign: 25% becomes 25.
        if (m_statistic == ValueAtPercentile) {
            argument = WithoutTrailingPercent(argument);
        } else if (!argument.endsWith(u'%') && MathLib::IsNumberText(argument)) {
            long double value = 0.0L;
            // For TrimMean a number with a decimal part and below 1 is a fraction, so 0.2 becomes
            // 20%. Text made of digits only is already a percentage: 20 becomes 20%, and 1.5
            // becomes 1.5%.
            if (!MathLib::IsDigitString(argument) && NumberScan::TextToFloat(argument, value) && value < 1.0L)
                argument = qvGloPrc::FormatNumber(qvExArOp::FloatingDecimals, false, false, value * 100.0L);
            argument += u'%';
        }
    }
    text += u' ' + argument;
}

long double TValueStatisticsFunction::Compute(const TDoubleArray &, TFunctionParams &) const
{
    // The base class requires this method, but it receives no argument to work with; these
    // functions are worked out in EvaluateAt, which does.
    return 0.0L;
}

namespace {

constexpr QChar KeyReturn{13};
constexpr QChar KeyEscape{27};

// A refused key: the message to show, a beep, the key and the keys typed
// ahead dropped.
bool RefuseEditKey(const QString &msg, QChar &key, bool &handled)
{
    // Returns true in every case, so a caller can pass the refusal on as its own result. Clearing
    // the key stops the edit, and dropping the keys typed ahead keeps them from landing in a cell
    // the user has not looked at yet.
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    key = QChar(0);
    SimKeys::FlushKeyboardMessages();
    handled = true;
    return true;
}

} // namespace

bool TStatisticsFunctionBase::HandleEntryCellEdit(TCalculator *calculator, TSeriesBase *, int, const QString &,
                                                  int, int, QChar &key, bool &handled) const
{
    // The block applies only in adding machine mode. Without a calculator there is no such setting
    // to ask, and false lets the edit go on.
    if (!calculator || !calculator->TapeSettings().IsAddingMachineMode())
        return false;
    return RefuseEditKey(QStringLiteral("Modifying function ") + Quoted()
                             + QStringLiteral(" argument cannot be done while the \"Simulate Adding Machine\" "
                                              "data entry option is in effect."),
                         key, handled);
}

bool TValueStatisticsFunction::HandleEntryCellEdit(TCalculator *calculator, TSeriesBase *series, int row,
                                                   const QString &cellText, int selStart, int selLength,
                                                   QChar &key, bool &handled) const
{
    // The general block goes first; if it has refused the key, the tests of name and argument must
    // not replace its message.
    if (TStatisticsFunctionBase::HandleEntryCellEdit(calculator, series, row, cellText, selStart, selLength, key,
                                                     handled))
        return true;
    if (key == KeyReturn || key == u'=') {
        // The entry is about to be finished. If the function name is still in the cell, false
        // leaves the key to the normal handling; otherwise the cell is put back as it was.
        if (qvGloPrc::EntryHasFunctionName(cellText))
            return false;
        RefuseEditKey(QStringLiteral("The function name ") + Quoted()
                          + QStringLiteral(" cannot be removed from this entry."),
                      key, handled);
        if (series)
            series->RestoreEntryCell();
        return true;
    }
    if (key == KeyEscape) {
        if (series)
            series->RestoreEntryCell();
        // Escape restores the cell but is not marked as handled, so the caller can still act on
        // it.
        return false;
    }
    // The text the key would produce is built and judged beforehand, so a bad key is stopped
    // before it shows in the cell.
    const QString newText = TTapeTyping::BuildNewEntryText(key, selStart, selLength, cellText);
    const TEntryContents contents = series ? series->Parse(newText)
                                           : TEntryContents(newText, nullptr, QString());
    // The parsed name must still be this function's. Typing inside the name, or deleting one of
    // its letters, is refused and the cell restored.
    if (contents.FunctionName() != FunctionName) {
        RefuseEditKey(QStringLiteral("The function name ") + Quoted() + QStringLiteral(" cannot be changed."),
                      key, handled);
        if (series)
            series->RestoreEntryCell();
        return true;
    }
    QString msg;
    // Here the cell is not restored, since dropping the one key is enough. True is returned in
    // both cases, and only a refusal changes the key and the handled flag.
    if (!CheckEditedArgument(contents.NumberText(), msg))
        RefuseEditKey(msg, key, handled);
    return true;
}

bool TValueStatisticsFunction::CheckEditedArgument(const QString &argumentText, QString &msg) const
{
    // Looser than ValidateArgumentText because the number is still being typed: nothing, or a sign
    // alone for a plain number, is allowed, and limits such as 0 to 100 are left to the later
    // check.
    msg.clear();
    if (m_argument == TStatisticArgument::Percentage) {
        // The percent sign is removed wherever it stands, so digits can be typed in front of one
        // already there.
        const QString text = StringLb::RemoveChars(
            qvGloPrc::RemoveDigitSeparators(StringLb::TrimSpaces(argumentText)), QStringLiteral("%"));
        if (text.isEmpty())
            return true;
        // Blanks inside the number get their own message, since the general one would not tell the
        // user what is wrong.
        if (text.contains(u' ')) {
            msg = QStringLiteral("The argument for function ") + Quoted()
                + QStringLiteral(" must be a number without spaces between the digits.");
            return false;
        }
        if (MathLib::IsNumberText(text))
            return true;
    } else {
        const QString text = PlainNumberText(argumentText);
        if (text.isEmpty() || text == u"-" || text == u"+" || MathLib::IsNumberText(text))
            return true;
    }
    msg = QStringLiteral("The argument for function ") + Quoted() + QStringLiteral(" must be a number.");
    return false;
}

void TValueStatisticsFunction::EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments,
                                                      TFunctionParams *params, long double &result,
                                                      QString &resultText) const
{
    TFunctionParams defaults;
    TFunctionParams &context = params ? *params : defaults;
    resultText.clear();
    // The number and the text are cleared before the checks, so an exception leaves no values of
    // an earlier evaluation behind.
    result = 0.0L;
    RequireDataCount(data, context);
    if (arguments.size() != 1)
        throw EEntryFunctionError(
            QStringLiteral("Function ") + Quoted()
            + (m_argument == TStatisticArgument::Percentage
                   ? QStringLiteral(" requires one, and only one, positive number after it in its entry cell.")
                   : QStringLiteral(" requires one, and only one, number after it in its entry cell.")));
    // The sign is remembered, not just removed, because it decides how TrimMean reads a number
    // below 1.
    bool percentSign = false;
    QString number = PlainNumberText(arguments.front());
    if (m_argument == TStatisticArgument::Percentage)
        number = WithoutTrailingPercent(number, &percentSign);
    long double x = 0.0L;
    // The text is tested again here, so an evaluation does not depend on ValidateArgumentText
    // having been called.
    if (!MathLib::IsNumberText(number) || !NumberScan::TextToFloat(number, x))
        throw EEntryFunctionError(QStringLiteral("The argument for function ") + Quoted()
                                  + QStringLiteral(" is not a number."));
    resultText = EvaluateAt(data, x, percentSign, context, result);
}

QString TValueStatisticsFunction::EvaluateAt(const TDoubleArray &data, long double x, bool percentSign,
                                             TFunctionParams &params, long double &result) const
{
    const TSeries series(params);
    const int d = series.Decimals;
    const QString failed = ExecutionFailedMessage();
    switch (m_statistic) {
    case TValueStatistic::Zscore:
    case PopnZscore: {
        long double z = 0.0L;
        try {
            z = Run([&] {
                // The deviation is rounded to one decimal more than the series, as the standard
                // deviation functions show it. With mean 10, deviation 2 and x = 13 the score is 3
                // / 2, shown as 1.500000.
                const long double deviation = series.Round(
                    m_statistic == TValueStatistic::Zscore ? SampleDeviationOf(data) : PopulationDeviationOf(data),
                    d + 1);
                return series.Round(Quotient(DistanceFromMean(series, data, x), deviation), ShapeDecimals);
            });
        } catch (const EStatisticFailure &failure) {
            if (failure.Kind == TFailure::Overflow)
                return QStringLiteral("too big");
            if (failure.Kind == TFailure::Other)
                throw EEntryFunctionError(failed);
            // What remains is a division by zero, or zero by zero when x lies on the mean. Both
            // come from a deviation that is 0 after rounding, so one text fits both.
            return QStringLiteral("sdev is zero");
        }
        result = z;
        params.StatisticsDecimalPlaces = ShapeDecimals;
        return FixedText(ShapeDecimals, z);
    }
    case InverseOfZscore:
    case InverseOfPZscore: {
        long double a = 0.0L;
        try {
            a = Run([&] {
                const long double mean = series.Round(StStat::ArrayMean(data), d + 1);
                const long double deviation = series.Round(
                    m_statistic == InverseOfZscore ? SampleDeviationOf(data) : PopulationDeviationOf(data), d + 1);
                // The z-score is undone in reverse order, first times the deviation and then plus
                // the mean: 1.5 with deviation 2 and mean 10 leads back to 13.
                const long double product = series.Apply(x, u'X', d, deviation, series.Precision());
                return series.Apply(product, u'+', d, mean, series.Precision());
            });
        } catch (const EStatisticFailure &failure) {
            if (failure.Kind == TFailure::Overflow)
                return QStringLiteral("too big");
            throw EEntryFunctionError(failed);
        }
        return FixedText(d, a);
    }
    case PercentileRank: {
        try {
            // The share from 0 to 1 becomes a percentage before rounding, so 0.75 gives 75.00. An
            // x outside the data is refused by PercentRank, and the handler below reports it as
            // out of range.
            result = Run([&] { return series.Round(100.0L * StStat::PercentRank(data, x), PercentDecimals); });
        } catch (const EStatisticFailure &) {
            throw EEntryFunctionError(QStringLiteral("The argument for function ") + Quoted()
                                      + QStringLiteral(" is out of range."));
        }
        params.StatisticsDecimalPlaces = PercentDecimals;
        return FixedText(PercentDecimals, result);
    }
    case RankFromHighest:
    case RankFromLowest: {
        // One routine serves both directions; the flag is true for counting from the lowest value.
        const int rank = qvGloPrc::RankOfValue(data, m_statistic == RankFromLowest, x);
        params.StatisticsDecimalPlaces = 0;
        return QString::number(rank);
    }
    case TValueStatistic::TrimMean: {
        // A number below 1 without a sign is a fraction, anything else a percentage: 20 and 0.2
        // both mean 0.2, while 0.5% means 0.005. The number 1 itself is read as 1 percent.
        const long double fraction = percentSign || x >= 1.0L ? x / 100.0L : x;
        // Tested after the conversion, so one comparison covers both spellings; 100 becomes 1 and
        // is refused.
        if (!(fraction > 0.0L && fraction < 1.0L))
            throw EEntryFunctionError(QStringLiteral("The argument for function ") + Quoted()
                                      + QStringLiteral(" must be a number between zero and one or a percentage "
                                                       "between 0 and 100."));
        try {
            result = Run([&] { return series.Round(StStat::TrimMean(data, fraction), d + 1); });
        } catch (const EStatisticFailure &) {
            throw EEntryFunctionError(failed);
        }
        params.StatisticsDecimalPlaces = d + 1;
        return ResultText(params, d + 1, result);
    }
    case ValueAtPercentile: {
        if (!(x > 0.0L && x < 100.0L))
            throw EEntryFunctionError(QStringLiteral("The argument for function ") + Quoted()
                                      + QStringLiteral(" must be a number between 0 and 100, exclusive."));
        try {
            // Percentile expects a fraction, so 25 is passed as 0.25. The result has one decimal
            // more than the series, unlike the quartile functions, which keep to its decimals.
            result = Run([&] { return series.Round(StStat::Percentile(data, x / 100.0L), d + 1); });
        } catch (const EStatisticFailure &) {
            throw EEntryFunctionError(failed);
        }
        params.StatisticsDecimalPlaces = d + 1;
        return ResultText(params, d + 1, result);
    }
    }
    // Reached only for a statistic that none of the cases handles.
    throw EEntryFunctionError(failed);
}
