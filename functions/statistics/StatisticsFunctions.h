// The statistical data-set functions: one statistic over the values of a
// series (Average, Variance, Kurtosis, ...), or one number typed after the
// name related to them (ZscoreFor, TrimMean, ...). A statistics group on the
// tape hands them the values and shows their results.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

// Base of the data-set functions: the name alone, at least a minimum count
// of values, the group's result line labelled by abbreviation and title.
class TStatisticsFunctionBase : public TFunctionBase {
public:
    TStatisticsFunctionBase(QString name, const char *abbreviation, const char *label, int minimumCount);

    // Checks the count, then computes; any failure of the computation gives
    // "Function "<name>" execution failed.".
    void EvaluateDataSet(const TDoubleArray &data, TFunctionParams *params, long double &result) const override;
    void EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments, TFunctionParams *params,
                                long double &result, QString &resultText) const override;
    bool CheckDataCount(const TDoubleArray &data, const TFunctionParams *params, QString &msg) const override;

    // The rounded result; leaves in params.StatisticsDecimalPlaces the
    // decimals it is shown with.
    virtual long double Compute(const TDoubleArray &data, TFunctionParams &params) const = 0;

    // While the tape simulates an adding machine every key is refused.
    bool HandleEntryCellEdit(TCalculator *calculator, TSeriesBase *series, int row, const QString &cellText,
                             int selStart, int selLength, QChar &key, bool &handled) const override;

protected:
    TStatisticsFunctionBase(QString name, const TFunctionFamily &family, const char *abbreviation,
                            const char *label, int minimumCount);
    QString ExecutionFailedMessage() const;
    // Raises EEntryFunctionError with the message of CheckDataCount when
    // there are too few values.
    void RequireDataCount(const TDoubleArray &data, const TFunctionParams &context) const;

private:
    int m_minimumCount;
};

// What a function over the values computes.
enum class TDataSetStatistic {
    Mean,
    Median,
    AverageDeviation,
    SampleVariance,
    PopulationVariance,
    SampleStdDeviation,
    PopulationStdDeviation,
    Midrange,
    Minimum,
    Maximum,
    Range,
    Quartile1,
    Quartile3,
    InterQuartileRange,
    Count,
    Skewness,
    Kurtosis,
    PearsonSkewness,
    CoefOfVariation,     // answers with a text
    PopnCoefOfVariation, // answers with a text
    Mode,                // answers with a text
};

struct TDataSetStatisticRow {
    const char *Name;
    const char *Abbreviation;
    const char *Label;
    int MinimumCount;
    TDataSetStatistic Statistic;
};

// The kind of number typed after a value-argument function's name.
enum class TStatisticArgument {
    Plain,      // any number
    Zscore,     // at most 6 decimals
    Percentage, // 0 < x < 100, "%" allowed after it
};

// What a value-argument function computes from the values and its number x.
enum class TValueStatistic {
    PercentileRank,
    RankFromHighest,
    RankFromLowest,
    Zscore,
    PopnZscore,
    InverseOfZscore,
    InverseOfPZscore,
    TrimMean,
    ValueAtPercentile,
};

struct TValueStatisticRow {
    const char *Name;
    const char *Abbreviation;
    const char *Label;
    TStatisticArgument Argument;
    TValueStatistic Statistic;
};

namespace StatisticsFunctions {

std::span<const TDataSetStatisticRow> DataSetRows();
std::span<const TValueStatisticRow> ValueRows();
// One maker for every row of both tables.
void AddMakers(TFunctionFactory &factory);

} // namespace StatisticsFunctions

// A statistic over the values of a series.
class TDataSetStatisticsFunction : public TStatisticsFunctionBase {
public:
    TDataSetStatisticsFunction(QString name, const TDataSetStatisticRow &row);
    long double Compute(const TDoubleArray &data, TFunctionParams &params) const override;
    // The coefficients of variation and the mode answer with a text.
    void EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments, TFunctionParams *params,
                                long double &result, QString &resultText) const override;

private:
    TDataSetStatistic m_statistic;
};

// A number typed after the name related to the values of a series; the
// result is always a text.
class TValueStatisticsFunction : public TStatisticsFunctionBase {
public:
    TValueStatisticsFunction(QString name, const TValueStatisticRow &row);

    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool ValidateArgumentList(const QString &argumentText) const override;
    void BuildCallText(const QStringList &arguments, QString &text) const override;
    void EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments, TFunctionParams *params,
                                long double &result, QString &resultText) const override;
    // Not used: every result is a text.
    long double Compute(const TDoubleArray &data, TFunctionParams &params) const override;

    // The check of the argument text while the call line is edited key by
    // key: empty, a sign alone or a number (percentages without blanks,
    // "%" ignored) passes.
    bool CheckEditedArgument(const QString &argumentText, QString &msg) const;
    // The call line keeps the name; Esc puts the remembered text back; any
    // other key must leave a number being typed after the name.
    bool HandleEntryCellEdit(TCalculator *calculator, TSeriesBase *series, int row, const QString &cellText,
                             int selStart, int selLength, QChar &key, bool &handled) const override;

private:
    // The text of the result for the number x, or a refusal.
    QString EvaluateAt(const TDoubleArray &data, long double x, bool percentSign, TFunctionParams &params,
                       long double &result) const;
    QString PercentageMessage() const;

    TStatisticArgument m_argument;
    TValueStatistic m_statistic;
};
