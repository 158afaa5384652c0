// The DivMod line group: the value of the line above divided by the divisor
// typed after the name, shown as a whole quotient and a remainder.
//
//   "<"
//   " "    value row: the dividend (without its sign once the divisor is valid)
//   " "    call row: "DivMod" and the divisor, the only row that takes typing
//   "="    rule row
//   "div"  quotient
//   "mod"  remainder
//   ">"
//
// A faulty operand never keeps the rows from being written; it leaves the
// quotient and the remainder empty and is reported (the last beep message
// while typing, the Notify window while recomputing).
#pragma once

#include "LineGroupBase.h"

class TDivModLineGroup : public TOneFunctionLineGroupBase {
public:
    TDivModLineGroup();

    bool HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                        const QString &text, int row, bool &consumed) const override;
    void BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                         const TFunctionBase *function) const override;
    bool IsEditableRow(const TCalculator &calc, int row) const override;
    bool CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                         const TEntryFunctionList *functionList) const override;
    bool Recalculate(int row, TCalculator &calc, TSeriesBase &series) const override;
    bool WritesLabel(const QString &code) const override;

    // The texts of the value, quotient and remainder rows for a dividend
    // (the source value text) and the call's arguments; results stay empty
    // unless both operands are usable.
    void ComputeDivMod(const TCalculator &calc, const QStringList &arguments, const QString &valueText,
                       QString &shown, QString &quotient, QString &remainder) const;
    // The first fault of the operands; reason says which.
    static bool CheckOperands(const QString &dividend, const QString &divisor, QString &reason);

private:
    // Computes and writes the value, quotient and remainder rows of the
    // group whose "<" row is start.
    void WriteResults(TCalculator &calc, int start, const QStringList &arguments, const QString &value) const;
    // The operand check of a new or edited call: the fault, or "" when the
    // operands are usable.
    static QString OperandFault(const QString &valueText, const QStringList &arguments);
};
