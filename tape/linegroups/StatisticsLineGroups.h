// The statistics group of a series and the test group.
//
// A series' statistics group ("lgst") sits below its final total line and
// shows the statistical functions entered for the series, one block of rows
// per function:
//   "<"                       a function may be typed here
//   <label>  result           a function without argument (label: "avg")
//   " "      call             a function with an argument ("ZscoreFor 1")
//   "="      rule
//   <label>  result
//   ">"                       a function may be typed here
// A result row's line code is the function's abbreviation; its annotation
// the function's title. The values are the entries of the series.
//
// The test group ("lgte") shows the value of its source line; no function
// builds it.
#pragma once

#include "LineGroupBase.h"

#include "qxGloTyp_functions.h"

class TStatisticsLineGroup : public TLineGroupBase {
public:
    TStatisticsLineGroup();

    bool HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                        const QString &text, int row, bool &consumed) const override;
    bool DeletesOneFunctionOnly(const TCalculator &calc, int row) const override;
    bool CanInsertLineAt(const TCalculator &calc, int row) const override;
    void BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                         const TFunctionBase *function) const override;
    bool ComputeFunctionRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                             const TFunctionBase *function) const override;
    bool IsEditableRow(const TCalculator &calc, int row) const override;
    bool CanInsertFunction(TCalculator &calc, TSeriesBase &series, const QString &id, int row,
                           QString &msg) const override;
    bool CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                         const TEntryFunctionList *functionList) const override;
    bool Recalculate(int row, TCalculator &calc, TSeriesBase &series) const override;
    bool WritesLabel(const QString &code) const override { return IsResultLabel(code); }
    // The data of the row's series can be handed to a statistical function:
    // checked before rows are added for one.
    bool CheckSourceValue(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                          QString &msg) const override;

    // The line code is the abbreviation of a statistical function (a result
    // row); letter case ignored.
    static bool IsResultLabel(const QString &code);
    // The name of the function an abbreviation stands for; empty for none.
    static QString FunctionNameOfLabel(const QString &code);

    // The data of the series that holds the row, as a statistical function
    // takes them.
    struct TDataSet {
        enum class TState {
            NotCollected, // the row is in no series of the rule object's kind
            Invalid,      // entries that are no numbers: Reasons
            NotConverted, // the numbers do not convert
            Ready,
        };
        TState State = TState::NotCollected;
        int Count = 0;     // entries collected
        QString Reasons;   // one per faulty entry, two line breaks between
        TDoubleArray Values;
    };
    static TDataSet ReadDataSet(const TCalculator &calc, TSeriesBase &series, int row);
    // Why the data cannot be used, as a refusal says it; empty when ready.
    static QString DataSetFault(const TDataSet &data);

private:
    // The rows of one function from its first row: call and rule rows when
    // it takes an argument, and the result row. False unless it computed.
    bool FillFunctionRows(TCalculator &calc, TSeriesBase &series, int first, const QStringList &arguments,
                          const TFunctionBase &function) const;
    // The statistical function a result row's label names in the series'
    // list; nullptr for none.
    static const TFunctionBase *FunctionOfLabel(const TSeriesBase &series, const QString &code);
};

class TTestLineGroup : public TLineGroupBase {
public:
    TTestLineGroup();

    void BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                         const TFunctionBase *function) const override;
    bool CanInsertFunction(TCalculator &calc, TSeriesBase &series, const QString &id, int row,
                           QString &msg) const override;
    bool Recalculate(int row, TCalculator &calc, TSeriesBase &series) const override;
};
