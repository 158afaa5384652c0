// The function framework: the function base, the family descriptors and the
// abstract family bases built from them, the entry parser, the function
// lists and the small shared objects of the function road (series context,
// entry-cell error state, operator line entries).
//
// Every check answers false with a complete sentence in its message; every
// evaluation failure raises EEntryFunctionError with one. A message that
// names a function writes its canonical name between double quotation marks.
#pragma once

#include "Exceptions.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <bitset>
#include <memory>
#include <utility>
#include <vector>

class TFunctionBase;
class TCalculator;
class TSeriesBase;

using TExtendedArray = std::vector<long double>;
// The values of a series for the statistical functions, kept as the tape
// reads them so that a typed value compares equal with its line.
using TDoubleArray = std::vector<long double>;

// ---------------------------------------------------------------------------
// Series context and entry-cell error state

// The context a series hands to its functions; the series refreshes it
// before every check or evaluation.
class TFunctionParams {
public:
    quint8 TrigUnits = 1; // 1 degrees, anything else radians
    bool AutoIncreaseDecimalPlaces = true;
    bool ShowThousandthSeparators = false;
    bool ShowThousandSeparators = false;
    int DecimalPlaces = 99;           // 99: floating
    int StatisticsDecimalPlaces = 99; // decimals a statistical result is shown with
    QString RoundingMethod = QStringLiteral("up"); // "up" or "even"
    QString TotalType = QStringLiteral("DE");      // "DE", "SC", "T2", "T3"
};

// The faulty part of the entry being edited (start 1-based, in characters).
class TEntryCellErrorInfo {
public:
    bool HasError() const { return m_hasError; }
    // Clearing the flag also clears start and length.
    void SetHasError(bool value);
    void SetErrorLength(int length) { m_errorLength = length; }
    void SetErrorStart(int start) { m_errorStart = start; }
    // 0 while there is no error.
    int GetErrorLength() const { return m_hasError ? m_errorLength : 0; }
    int GetErrorStart() const { return m_hasError ? m_errorStart : 0; }

private:
    bool m_hasError = false;
    int m_errorLength = 0;
    int m_errorStart = 0;
};

// The program's one series context and one entry-cell error state: the
// ones put in place, else ones made on first use.
TFunctionParams &GlobalFunctionParams();
TEntryCellErrorInfo &GlobalEntryCellErrorInfo();
// Each gives the one replaced; nullptr puts none in place.
TFunctionParams *SetGlobalFunctionParams(TFunctionParams *params);
TEntryCellErrorInfo *SetGlobalEntryCellErrorInfo(TEntryCellErrorInfo *info);
// The series' params, or the defaults where there is no series (nullptr).
const TFunctionParams &ParamsOrDefaults(const TFunctionParams *params);

// ---------------------------------------------------------------------------
// Function lists

// A name added twice to a function list: a fault of the program that builds
// the list. The list is left as it was.
class EDuplicateFunctionName : public ETallivorneError {
public:
    explicit EDuplicateFunctionName(const QString &lowerName)
        : ETallivorneError(QStringLiteral("Dupe function name in function list: ") + lowerName)
    {
    }
};

// Lower-cased names (canonical names and aliases) mapped to function
// objects, in sorted order, with the characters the names use. Does not own
// the objects.
class TEntryFunctionList {
public:
    TEntryFunctionList() = default;
    virtual ~TEntryFunctionList() = default;
    TEntryFunctionList(const TEntryFunctionList &) = delete;
    TEntryFunctionList &operator=(const TEntryFunctionList &) = delete;

    // Ignored for an empty name. Raises EDuplicateFunctionName for a name
    // already listed.
    void AddFunction(const QString &name, TFunctionBase *function);
    void AddNameChars(const QString &name);

    TFunctionBase *FindFunction(QStringView name) const;
    bool ContainsName(QStringView name) const;
    // The text is a name or the beginning of one (case ignored).
    bool IsNameOrPrefix(QStringView text) const;
    // Some name longer than the text begins with it and, unless categories
    // is 0, its function's category is in the set (bit n for category n).
    bool HasLongerName(QStringView text, quint32 categories) const;
    bool IsNameStartChar(QChar c) const;
    bool IsNameChar(QChar c) const;
    // Canonical names (aliases skipped) of the functions in the categories,
    // every category for 0, in list order.
    void ListNamesByCategory(quint32 categories, QStringList &names) const;

    int Count() const { return static_cast<int>(m_entries.size()); }
    QString Name(int index) const { return m_entries.at(static_cast<size_t>(index)).first; }
    TFunctionBase *Function(int index) const { return m_entries.at(static_cast<size_t>(index)).second; }

protected:
    using TEntry = std::pair<QString, TFunctionBase *>;
    // Index of the name, or of where it would be inserted.
    size_t LowerBound(QStringView name) const;
    bool IsAt(size_t index, QStringView name) const;

    std::vector<TEntry> m_entries;
    std::bitset<256> m_nameChars;
    std::bitset<256> m_startChars;

private:
    // A hash index beside the sorted names, so that a name is found without
    // a search: open addressing over case-folded names.
    struct TSlot {
        size_t Hash = 0;
        TFunctionBase *Function = nullptr;
        QString Name; // empty: a free slot
    };
    static size_t FoldedHash(QStringView name);
    const TSlot *FindSlot(QStringView name) const;
    void IndexName(const QString &name, TFunctionBase *function);

    std::vector<TSlot> m_slots;
};

// The list of canonical names, owning its function objects.
class TEntryFunctionMasterList : public TEntryFunctionList {
public:
    ~TEntryFunctionMasterList() override;
    // Takes the object; it is freed at once when the name is empty or
    // already listed (EDuplicateFunctionName).
    void AddFunction(const QString &name, std::unique_ptr<TFunctionBase> function);

private:
    std::vector<std::unique_ptr<TFunctionBase>> m_owned;
};

// ---------------------------------------------------------------------------
// Function families

// With how many arguments typed after its name a function still works on
// the entry's operand (ArgumentAllowed).
enum class TOperandUse {
    Never,
    Always,
    WithoutArguments, // only when nothing follows the name
};

// The check of the text after the name when the entry is completed
// (ValidateArgumentText).
enum class TArgumentTextRule {
    Undefined,         // refused: "Function operation not defined."
    Nothing,           // only an empty text; else the no-number message
    NoArgument,        // only an empty text; else "does not accept an argument"
    OneNumber,         // nothing or one numeric argument
    OneRequiredNumber, // one numeric argument
};

// The check of the values before evaluation (CheckArguments), made after
// the total-type check where the family has one.
enum class TValueRule {
    Undefined,   // refused: "Function operation not defined."
    Any,         // passes
    Present,     // at least one value, else the missing-argument message
    OperandOnly, // exactly one value, else the no-number message
};

// The message a fault of a family's formula gives.
enum class TFormulaFault {
    Range,    // the argument is invalid or out of the function's range
    Infinity, // the function calculated a result of infinity
    Capacity, // the result would exceed the calculator's capacity
};

// How the functions of a formula family evaluate. Any fault other than a
// division by zero or an overflow gives the range message.
struct TFormulaRules {
    TFormulaFault OnZeroDivide = TFormulaFault::Range;
    TFormulaFault OnOverflow = TFormulaFault::Range;
    // The argument is an angle, turned into radians when the series counts
    // in degrees.
    bool AngleArgument = false;
    // The result is an angle in radians, turned into degrees when the series
    // counts in degrees.
    bool AngleResult = false;
    // The result is rounded half to even to 18 decimals; from 1E18 on it is
    // infinity.
    bool RoundResult = false;
};

// A function family: what its constructor sets on each of its functions,
// and the rules by which the function base checks, writes and evaluates
// them. The defaults are those of a plain function base.
struct TFunctionFamily {
    int ArgumentCount = 0;
    quint8 ArgumentForm = 0;
    quint8 Category = 0;
    // Sets both LastArgMayBeLink and LastArgMayBeCopy.
    bool LastArgMayBeLinkOrCopy = false;
    int LineCount = 1;

    TOperandUse Operand = TOperandUse::Never;
    TArgumentTextRule ArgumentText = TArgumentTextRule::Undefined;
    // The series' total type must be decimal or scientific.
    bool ChecksTotalType = false;
    TValueRule Values = TValueRule::Undefined;
    // The call text is the name and the first argument, else the name alone.
    bool CallTextWithArgument = false;
    // The typing check refuses any text after the name.
    bool RefusesTypedArguments = false;
    TFormulaRules Formula = {};
};

// One numeric argument after the name, else the operand; the last
// argument may be a link or a copy command; the series' total type must be
// decimal or scientific unless checksTotalType is false.
constexpr TFunctionFamily NumericArgumentFamily(quint8 category, TFormulaRules formula = {},
                                                bool checksTotalType = true)
{
    return {.ArgumentCount = 1,
            .ArgumentForm = 2,
            .Category = category,
            .LastArgMayBeLinkOrCopy = true,
            .Operand = TOperandUse::WithoutArguments,
            .ArgumentText = TArgumentTextRule::OneNumber,
            .ChecksTotalType = checksTotalType,
            .Values = TValueRule::Present,
            .CallTextWithArgument = true,
            .Formula = formula};
}

// ---------------------------------------------------------------------------
// Function base

class TFunctionBase {
public:
    explicit TFunctionBase(QString name);
    virtual ~TFunctionBase();
    TFunctionBase(const TFunctionBase &) = delete;
    TFunctionBase &operator=(const TFunctionBase &) = delete;

    bool LastArgMayBeLink = false;
    bool LastArgMayBeCopy = false;
    bool OperatesOnLines = false; // no function sets it
    int LineCount = 1;
    int ArgumentCount = 0;
    QString FunctionName;
    QString Title;
    QString LineGroupId;
    QString ShortLabel = QStringLiteral(" ");
    // 0: works on the entry's operand; 1: the name alone is complete; 2: one
    // numeric argument follows the name.
    quint8 ArgumentForm = 0;
    quint8 Category = 0;

    // Params may be nullptr: no series context (angles in radians, no
    // total-type test).
    virtual void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const;
    virtual void EvaluateDataSet(const TDoubleArray &data, TFunctionParams *params, long double &result) const;
    virtual void EvaluateWithResultText(const TDoubleArray &data, const QStringList &arguments,
                                        TFunctionParams *params, long double &result, QString &resultText) const;
    virtual void BuildCallText(const QStringList &arguments, QString &text) const;
    virtual bool ArgumentAllowed(int count) const;
    // The check of the text after the name when the entry is completed;
    // errorPos is the 1-based position in the text for the caret.
    virtual bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                      QString &msg, int &errorPos) const;
    virtual bool ArgumentsHaveCopyCommand(const QString &argumentText) const;
    virtual bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const;
    virtual bool CheckDataCount(const TDoubleArray &data, const TFunctionParams *params, QString &msg) const;
    virtual bool ArgumentsHaveLinkCommand(const QString &argumentText) const;
    // The check made while the user types.
    virtual bool ValidateArgumentList(const QString &argumentText) const;
    // A key typed into the entry cell of the function's line of a line
    // group; true when the function has dealt with it (key possibly set to
    // 0). This one leaves every key to the series.
    virtual bool HandleEntryCellEdit(TCalculator *calculator, TSeriesBase *series, int row,
                                     const QString &cellText, int selStart, int selLength, QChar &key,
                                     bool &handled) const;

    bool IsArgumentFormOne() const { return ArgumentForm == 1; }
    bool IsArgumentFormTwo() const { return ArgumentForm == 2; }
    bool IsStatisticalDataSetFunction() const { return Category == 8; }
    bool HasLineGroupId() const { return !LineGroupId.isEmpty(); }

    // One numeric argument: a number of at most 18 significant digits (not
    // below the smallest magnitude), pi, a time, a fraction entry or a
    // bracketed expression that evaluates. exprErrorPos is the evaluator's
    // position when an expression failed, else 0.
    bool CheckNumericArgument(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &exprErrorPos) const;
    // The typing check of one argument: partial input passes.
    static bool IsValidArgumentText(const QString &argumentText);

protected:
    // Sets what the family sets on each of its functions; the family's rules
    // then govern the checks, the call text and the evaluation.
    TFunctionBase(QString name, const TFunctionFamily &family);
    const TFunctionFamily &Family() const { return m_family; }

    // Messages with the function name filled in.
    QString Quoted() const;
    QString TotalTypeMessage() const;
    QString MissingArgumentMessage() const;
    QString NoNumberMessage() const;
    QString TooManyArgumentsMessage() const;
    QString RangeMessage() const;
    QString InfinityMessage() const;

    // The series' total type is decimal or scientific (always without a
    // series context).
    bool TotalTypeAllowsFunction(const TFunctionParams *params, QString &msg) const;
    bool ValuePresent(const TExtendedArray &args, QString &msg) const;
    // Raises EEntryFunctionError with the message of CheckArguments when the
    // values fail it.
    void RequireValidArguments(const TExtendedArray &args, const TFunctionParams *params) const;
    // Empty passes; anything else: the no-number message at position 1.
    bool NoArgumentText(const QString &argumentText, QString &msg, int &errorPos) const;
    // The start of a check of the text after the name: clears msg, splits
    // the text into its arguments and their 1-based positions, refuses none
    // with `noneMessage` at position 1 (an empty message lets none pass) and
    // more than `most` with the too-many message at the first one too many.
    bool SplitArgumentText(const QString &argumentText, qsizetype most, const QString &noneMessage,
                           QStringList &arguments, std::vector<int> &positions, QString &msg, int &errorPos) const;
    // CheckNumericArgument on the argument that starts at `start`: on a
    // failure the not-valid message where the check gives none, and the
    // error position in the whole text.
    bool CheckNumericArgumentAt(const QString &argument, int start, const TFunctionParams *params, QString &msg,
                                int &errorPos) const;
    // One argument checked by CheckNumericArgument, none passing or failing
    // as `noneMessage` says (empty: passes), two or more refused.
    bool ValidateOneNumericArgument(const QString &argumentText, const TFunctionParams *params, QString &msg,
                                    int &errorPos, const QString &noneMessage, int nonePos) const;

private:
    TFunctionFamily m_family;
};

// ---------------------------------------------------------------------------
// Formula families

// The functions of a formula family: the formula works on one value, and
// one evaluation step, ruled by the family, serves them all.
class TFormulaFunctionBase : public TFunctionBase {
public:
    TFormulaFunctionBase(QString name, const TFunctionFamily &family);
    // Checks the arguments, runs the formula on the first and words its
    // faults as the family's rules say.
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    virtual long double Compute(long double x) const = 0;

private:
    QString FaultMessage(TFormulaFault fault) const;
};

// ---------------------------------------------------------------------------
// Abstract family bases: each is built from its family's descriptor and adds
// only the rules of its own.

// Unit conversions: no argument text; the formula works on the operand.
class TConversionFunctionBase : public TFormulaFunctionBase {
public:
    explicit TConversionFunctionBase(QString name);
};

// Rounding and truncating to the series' decimal places, no argument.
class TDPNoArgFunctionBase : public TFunctionBase {
public:
    explicit TDPNoArgFunctionBase(QString name);
};

// Rounding and truncating to a number of decimal places given after the
// name (-4932 to +4932).
class TDPOneArgFunctionBase : public TFunctionBase {
public:
    explicit TDPOneArgFunctionBase(QString name);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};

// Functions that work on the running value and take nothing after the name.
class TNoArgFunctionBase : public TFunctionBase {
public:
    explicit TNoArgFunctionBase(QString name);
};

// Functions of one numeric argument typed after the name (or the operand).
class TOneArgFunctionBase : public TFormulaFunctionBase {
public:
    explicit TOneArgFunctionBase(QString name);

protected:
    TOneArgFunctionBase(QString name, const TFunctionFamily &family);
};

// Inverse trigonometric functions: the formula gives radians.
class TArcTrigFunctionBase : public TOneArgFunctionBase {
public:
    explicit TArcTrigFunctionBase(QString name);
};

class THyperbolicFunctionBase : public TOneArgFunctionBase {
public:
    explicit THyperbolicFunctionBase(QString name);
    long double Compute(long double x) const override;
};

// Logarithms: zero and negative numbers are refused.
class TLogFunctionBase : public TOneArgFunctionBase {
public:
    explicit TLogFunctionBase(QString name);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};

// Trigonometric functions: the formula takes radians; results are rounded
// half to even to 18 decimals.
class TTrigFunctionBase : public TOneArgFunctionBase {
public:
    explicit TTrigFunctionBase(QString name);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};

class TLimitFunctionBase : public TFunctionBase {
public:
    explicit TLimitFunctionBase(QString name);
};

// Descriptors of the line groups: the name alone makes the group.
class TLineGroupFunctionBase : public TFunctionBase {
public:
    explicit TLineGroupFunctionBase(QString name);

protected:
    TLineGroupFunctionBase(QString name, const TFunctionFamily &family);
};

// Line groups that take one whole number greater than zero.
class TOneArgLineGroupFunctionBase : public TLineGroupFunctionBase {
public:
    explicit TOneArgLineGroupFunctionBase(QString name);
    // The whole number of an argument text as the check reads it: blanks
    // trimmed, decimal zeros dropped ("8.00" is 8), a signed 32-bit value.
    static bool ReadWholeArgument(const QString &argumentText, int &value);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
};

// ---------------------------------------------------------------------------
// Entry parser

// One entry cell taken apart: operator, sign, function name with its
// arguments, or the number. Replacing the operand rewrites the entry text.
class TEntryContents {
public:
    // operatorChars: the series' operator characters ("+-X", the divide
    // character, "P", "R"). list may be nullptr: then no name is known.
    TEntryContents(const QString &entryText, const TEntryFunctionList *list, const QString &operatorChars);

    TFunctionBase *Function() const { return m_function; }
    const TEntryFunctionList *FunctionList() const { return m_functionList; }
    const QStringList &Arguments() const { return m_arguments; }
    QChar Sign() const { return m_sign; }
    QChar Operator() const { return m_operator; }
    const QString &EntryText() const { return m_entryText; }
    const QString &OperatorChars() const { return m_operatorChars; }
    // A plain entry's number; a function entry's argument text.
    const QString &NumberText() const { return m_numberText; }
    // As typed; empty for a plain entry.
    const QString &FunctionName() const { return m_functionName; }
    bool HasFunctionName() const { return !m_functionName.isEmpty(); }

    void GetNumberText(QString &text) const;
    void GetOperandText(QString &text) const;
    void ReplaceOperand(const QString &newOperand, QString &newEntryText);
    void ReplaceLinkOperand(const QString &newOperand, QString &newEntryText);

private:
    void Parse();
    void ReplacePlainOperand(const QString &newOperand);
    void ReplaceFunctionOperand(const QString &newOperand, bool clearWithoutArguments);
    void TakePlainParts();

    TFunctionBase *m_function = nullptr;
    const TEntryFunctionList *m_functionList = nullptr;
    QStringList m_arguments;
    QChar m_sign;
    QChar m_operator;
    QString m_entryText;
    QString m_operatorChars;
    QString m_numberText;
    QString m_functionName;
};

// ---------------------------------------------------------------------------
// Operator line entries

struct TOperatorLineEntriesListItem {
    bool IsFocusRow = false;
    QChar TapeLetter;
    int Row = 0;
};

// Entry texts with the tape line they come from; owns the items.
class TOperatorLineEntriesList {
public:
    static constexpr int UnsuccessfulAddItemSignal = -1;

    TOperatorLineEntriesList() = default;
    TOperatorLineEntriesList(const TOperatorLineEntriesList &) = delete;
    TOperatorLineEntriesList &operator=(const TOperatorLineEntriesList &) = delete;

    // The new index, or UnsuccessfulAddItemSignal.
    int AddEntry(const QString &text, QChar tapeLetter, bool isFocusRow, int row);
    // Raises ETallivorneError for a missing item; the list is then unchanged.
    int AddObject(const QString &text, std::unique_ptr<TOperatorLineEntriesListItem> item);
    void Clear();
    // An index out of range changes nothing.
    void Delete(int index);

    int Count() const { return static_cast<int>(m_entries.size()); }
    const QString &Strings(int index) const { return m_entries.at(static_cast<size_t>(index)).first; }
    TOperatorLineEntriesListItem *Objects(int index) const
    {
        return m_entries.at(static_cast<size_t>(index)).second.get();
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<TOperatorLineEntriesListItem>>> m_entries;
};
