// Line groups: blocks of tape lines, from a "<" line to a ">" line, that
// show a result spread over several lines (feet as feet and inches, a
// fraction, a ratio). Every line of a block carries the group's id in STYP.
// A group reads its source line, the nearest line above its "<" line that
// belongs to no line group, and rewrites its lines when that line changes.
//
// One stateless object per kind of group; everything a group knows lives in
// the rows of the calculator it is given. The series never call these
// objects directly but go through the line-group manager.
//
// Rows of a one-function group (n result lines, 4 here):
//   "<"            leading boundary
//   " "  "<" + 1   value row: the source's value as the group shows it
//   " "  "<" + 2   call row: the function call
//   "="  "<" + 3   rule row: ten "="
//   " "  "<" + 4   result row
//   ">"            trailing boundary
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TCalculator;
class TEntryFunctionList;
class TFunctionBase;
class TSeriesBase;

class TLineGroupBase {
public:
    TLineGroupBase(QString functionName, QString id, int resultRowCount = 4);
    virtual ~TLineGroupBase();
    TLineGroupBase(const TLineGroupBase &) = delete;
    TLineGroupBase &operator=(const TLineGroupBase &) = delete;

    // The name shown in messages and the id kept in STYP.
    const QString &FunctionName() const { return m_functionName; }
    const QString &LineGroupId() const { return m_id; }

    // A key typed into an editable row of the group. True: the group
    // decided (the key is typed unless consumed is set); false: the series
    // handles it as usual.
    virtual bool HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                                const QString &text, int row, bool &consumed) const;
    // Deleting at the row removes one function's rows, not the whole group.
    virtual bool DeletesOneFunctionOnly(const TCalculator &calc, int row) const;
    virtual bool CanInsertLineAt(const TCalculator &calc, int row) const;
    // Fills the rows of a new group; row is the first row after "<".
    virtual void BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                                 const TFunctionBase *function) const;
    virtual int ResultRowCount() const { return m_resultRowCount; }
    virtual bool ComputeFunctionRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                                     const TFunctionBase *function) const;
    virtual bool IsEditableRow(const TCalculator &calc, int row) const;
    // May the function of this group be entered at the row; msg says why
    // not.
    virtual bool CanInsertFunction(TCalculator &calc, TSeriesBase &series, const QString &id, int row,
                                   QString &msg) const;
    // Enter or "=" completed an edit of a row of the group.
    virtual bool CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                                 const TEntryFunctionList *functionList) const;
    // Rewrites the group whose "<" row is given from its source line.
    virtual bool Recalculate(int row, TCalculator &calc, TSeriesBase &series) const;
    // Before a group is built at an entry row: the value of the line above
    // can be shown; msg says why not.
    virtual bool CheckSourceValue(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                                  QString &msg) const;
    // The group writes the code as a result row's label, in place of a line
    // kind ("div", a statistical function's abbreviation).
    virtual bool WritesLabel(const QString &code) const;

    // The "<" and ">" rows around a line-group row; false (both -1) when the
    // row is none or a boundary is missing.
    static bool FindGroupBounds(const TCalculator &calc, int row, int &start, int &end);
    // The operand of the source line of the group whose "<" row is given;
    // false (text empty) without a source line that is an entry or total
    // line.
    static bool GetSourceValueText(const TCalculator &calc, const TSeriesBase &series, int startRow, QString &text);
    // The same, or the text for no number.
    static QString SourceValueOrNoNumber(const TCalculator &calc, const TSeriesBase &series, int startRow);
    // The text a group shows for a source line that holds no number.
    static QString NoNumberText() { return QStringLiteral("NoNumber"); }
    // The global function parameters from the series at the row.
    static void SetFunctionParams(const TCalculator &calc, const TSeriesBase &series, int row);
    // Writes an entries cell of a line-group row (nothing elsewhere); the
    // editor follows when it is open on the cell.
    static void WriteEntry(TCalculator &calc, int row, const QString &text);
    // The upper-case tape letter and the line number of the row ("T12").
    static QString LineReference(const TCalculator &calc, int row);
    // The group's function name in double quotation marks.
    QString QuotedName() const;

protected:
    // A refusal: the message recorded with a beep.
    static void Refuse(const QString &msg);

private:
    QString m_functionName;
    QString m_id;
    int m_resultRowCount;
};

// The group of one function: value, call, rule and result rows.
class TOneFunctionLineGroupBase : public TLineGroupBase {
public:
    TOneFunctionLineGroupBase(QString functionName, QString id, int resultRowCount = 4);

    bool HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                        const QString &text, int row, bool &consumed) const override;
    void BuildResultRows(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                         const TFunctionBase *function) const override;
    bool Recalculate(int row, TCalculator &calc, TSeriesBase &series) const override;
    bool CheckSourceValue(TCalculator &calc, TSeriesBase &series, int row, const QStringList &arguments,
                          QString &msg) const override;

    // The result text and the text of the value row for a source value
    // text. An unusable value gives an empty result; fault, when not empty,
    // says why a value cannot be shown at all (out of range). Runs after
    // the function parameters were set from the series at the row, and
    // never raises.
    virtual void FormatResult(int row, TCalculator &calc, TSeriesBase &series, const QStringList &arguments,
                              const QString &valueText, QString &shown, QString &result, QString &fault) const;

    // The rows between the boundaries suffice for the group.
    bool HasGroupRows(const TCalculator &calc, int row, int &start, int &end) const;
    // The row carries this group's id and its group has rows enough.
    bool IsOwnFullGroup(const TCalculator &calc, int row, int &start, int &end) const;

protected:
    // FormatResult for the source line above the row ("<", or the entry
    // row a group is about to replace), the parameters set from the series
    // there.
    void FormatFromSource(TCalculator &calc, TSeriesBase &series, int start, const QStringList &arguments,
                          QString &shown, QString &result, QString &fault) const;
};

// The group of a function that takes one whole number, a denominator: its
// call row takes typing.
class TOneFunctOneIntArgLineGroupBase : public TOneFunctionLineGroupBase {
public:
    using TOneFunctionLineGroupBase::TOneFunctionLineGroupBase;

    bool HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                        const QString &text, int row, bool &consumed) const override;
    bool IsEditableRow(const TCalculator &calc, int row) const override;
    bool CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                         const TEntryFunctionList *functionList) const override;

    // The denominator an argument list names: its first text read as the
    // function's check reads it; 0 when there is none.
    static int Denominator(const QStringList &arguments);
};
