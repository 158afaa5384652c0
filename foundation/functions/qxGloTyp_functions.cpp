/*
 * Keeps lists of functions found by name whatever the case, and gives TFunctionBase the behaviour
 * its family describes. A list holds every name in a vector sorted for prefix questions and in a
 * hash table for exact ones, and AddFunction updates both together with the sets of characters
 * names use. For a function, ValidateArgumentText picks a rule, splits the text and checks the
 * argument, handing back a message and a position; CheckArguments later tests the values.
 * Process-wide parameters and error state, and a list of operator line entries, stand beside
 * these.
 */
#include "qxGloTyp_functions.h"

#include "MathLib_numbers.h"
#include "ProgramObject.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <algorithm>

namespace {

// The sorted order of the entries rests on this comparison, so searches have to use it too.
int CompareNames(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

// A character as the case-insensitive comparison sees it.
char16_t FoldedChar(QChar c)
{
    const char16_t u = c.unicode();
    // A short way for ASCII, where a capital differs from its small letter by the bit 0x20: "A" is
    // 0x41 and becomes 0x61. Other characters take Qt's case folding.
    if (u < 128)
        return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u | 0x20) : u;
    return c.toCaseFolded().unicode();
}

// Equal ignoring case, for texts of the same length.
bool SameFolded(QStringView a, QStringView b)
{
    // The loop runs over the length of the first text, so the second must not be shorter; FindSlot
    // compares the sizes before calling.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldedChar(a[i]) != FoldedChar(b[i]))
            return false;
    }
    return true;
}

bool InCategories(const TFunctionBase *function, quint32 categories)
{
    // The mask has one bit for each category, and 0 means no filter, which even an entry without a
    // function passes.
    if (categories == 0)
        return true;
    // With a mask of 6, bits 1 and 2 are set and categories 1 and 2 pass. The test against 32
    // comes first because shifting a 32-bit value by 32 or more is undefined.
    return function && function->Category < 32 && ((categories >> function->Category) & 1u) != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Entry-cell error state

void TEntryCellErrorInfo::SetHasError(bool value)
{
    // Clearing the error also clears its place, so no old position remains. Setting it leaves
    // start and length as they are.
    if (!value) {
        m_errorLength = 0;
        m_errorStart = 0;
    }
    m_hasError = value;
}

namespace {

TProgramObject<TFunctionParams> g_functionParams;
TProgramObject<TEntryCellErrorInfo> g_entryCellErrorInfo;

} // namespace

TFunctionParams &GlobalFunctionParams()
{
    return g_functionParams.Get();
}

TFunctionParams *SetGlobalFunctionParams(TFunctionParams *params)
{
    return g_functionParams.Install(params);
}

TEntryCellErrorInfo *SetGlobalEntryCellErrorInfo(TEntryCellErrorInfo *info)
{
    return g_entryCellErrorInfo.Install(info);
}

const TFunctionParams &ParamsOrDefaults(const TFunctionParams *params)
{
    // One default object, built on first use, serves every call with nullptr, so the reference
    // stays valid after the return.
    static const TFunctionParams defaults;
    return params ? *params : defaults;
}

TEntryCellErrorInfo &GlobalEntryCellErrorInfo()
{
    return g_entryCellErrorInfo.Get();
}

// ---------------------------------------------------------------------------
// Function lists

size_t TEntryFunctionList::LowerBound(QStringView name) const
{
    // A binary search for the first entry not before the name. The result is also the place where
    // a new name must be inserted, and equals the number of entries when the name sorts after them
    // all.
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                                     [](const TEntry &entry, QStringView key) {
                                         return CompareNames(entry.first, key) < 0;
                                     });
    return static_cast<size_t>(it - m_entries.begin());
}

bool TEntryFunctionList::IsAt(size_t index, QStringView name) const
{
    // Takes the index one past the end as well, so a result of LowerBound can be passed in
    // unchecked.
    return index < m_entries.size() && CompareNames(m_entries[index].first, name) == 0;
}

void TEntryFunctionList::AddFunction(const QString &name, TFunctionBase *function)
{
    if (name.isEmpty())
        return;
    const QString lower = name.toLower();
    const size_t at = LowerBound(lower);
    // Names that differ only in case are duplicates. The throw comes before anything is changed,
    // so the list stays as it was.
    if (IsAt(at, lower))
        throw EDuplicateFunctionName(lower);
    // Done before the insert, because IndexName counts the name being added as one more than the
    // entries present.
    IndexName(lower, function);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), TEntry(lower, function));
    AddNameChars(lower);
}

void TEntryFunctionList::AddNameChars(const QString &name)
{
    if (name.isEmpty())
        return;
    const QString lower = name.toLower();
    // Characters from 256 up are left out of both sets, so IsNameStartChar and IsNameChar answer
    // false for them even when a name contains one.
    if (lower.at(0).unicode() < 256)
        m_startChars.set(lower.at(0).unicode());
    for (QChar c : lower) {
        if (c.unicode() < 256)
            m_nameChars.set(c.unicode());
    }
}

TFunctionBase *TEntryFunctionList::FindFunction(QStringView name) const
{
    const TSlot *slot = FindSlot(name);
    // nullptr means either an unknown name or one added without a function; ContainsName tells the
    // two apart.
    return slot ? slot->Function : nullptr;
}

bool TEntryFunctionList::ContainsName(QStringView name) const
{
    return FindSlot(name) != nullptr;
}

size_t TEntryFunctionList::FoldedHash(QStringView name)
{
    size_t hash = 14695981039346656037ull;
    for (QChar c : name) {
        // Works on folded characters, so names that differ only in case get the same hash, as the
        // comparison in FindSlot needs. The multiplication may wrap around, which is defined for
        // an unsigned type.
        hash ^= FoldedChar(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

const TEntryFunctionList::TSlot *TEntryFunctionList::FindSlot(QStringView name) const
{
    // An empty name marks a free slot and so can never be looked up.
    if (name.isEmpty() || m_slots.empty())
        return nullptr;
    const size_t hash = FoldedHash(name);
    // The number of slots is a power of two, so this mask does the work of a remainder: with 64
    // slots, mask 63 keeps the low six bits of the hash.
    const size_t mask = m_slots.size() - 1;
    // Starts at the slot the hash names and steps on, wrapping at the end of the table. A free
    // slot ends the search, which has two consequences: some slot must always be free, or an
    // unknown name would loop forever, and emptying a slot in the middle of a run would hide the
    // names behind it.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot &slot = m_slots[at];
        if (slot.Name.isEmpty())
            return nullptr;
        // The stored hash is compared first because it rules out nearly every other name cheaply;
        // the equal sizes are what SameFolded relies on.
        if (slot.Hash == hash && slot.Name.size() == name.size() && SameFolded(slot.Name, name))
            return &slot;
    }
}

void TEntryFunctionList::IndexName(const QString &name, TFunctionBase *function)
{
    // At most half the slots are used, so that every probe ends soon.
    if ((m_entries.size() + 1) * 2 > m_slots.size()) {
        std::vector<TSlot> old;
        old.swap(m_slots);
        // Starts with 64 slots and doubles, which keeps the count a power of two. The 32nd name
        // still fits, as 32 * 2 is not more than 64; the 33rd gives 66 and the table grows to 128.
        m_slots.resize(std::max<size_t>(64, old.size() * 2));
        // Every name has to be placed anew, since its slot depends on the size of the table. The
        // calls below find the table already large enough, so they do not grow it again.
        for (TSlot &slot : old) {
            if (!slot.Name.isEmpty())
                IndexName(slot.Name, slot.Function);
        }
    }
    const size_t hash = FoldedHash(name);
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    // Takes the first free slot on the same path FindSlot follows. Duplicates are not looked for
    // here; AddFunction has already refused them.
    while (!m_slots[at].Name.isEmpty())
        at = (at + 1) & mask;
    m_slots[at] = TSlot{hash, function, name};
}

bool TEntryFunctionList::IsNameOrPrefix(QStringView text) const
{
    if (text.isEmpty() || m_entries.empty())
        return false;
    // In sorted order the names that begin with the text stand together from this position on, so
    // looking at one entry is enough. With "cos", "sin" and "sinh", the text "si" lands on "sin"
    // and gives true, while "sx" lands past the end and gives false.
    const size_t at = LowerBound(text);
    return at < m_entries.size() && QStringView(m_entries[at].first).startsWith(text, Qt::CaseInsensitive);
}

bool TEntryFunctionList::HasLongerName(QStringView text, quint32 categories) const
{
    if (text.isEmpty() || m_entries.empty())
        return false;
    // With "sin" and "sinh" in the list, the text "sin" lands on its own entry, steps over it and
    // finds "sinh".
    size_t at = LowerBound(text);
    if (IsAt(at, text))
        ++at;
    for (; at < m_entries.size(); ++at) {
        const TEntry &entry = m_entries[at];
        // The names sharing the prefix stand together, so the first one without it ends the
        // search.
        if (!QStringView(entry.first).startsWith(text, Qt::CaseInsensitive))
            return false;
        // A longer name outside the wanted categories does not count, and the loop goes on to the
        // next.
        if (entry.first.size() > text.size() && InCategories(entry.second, categories))
            return true;
    }
    return false;
}

bool TEntryFunctionList::IsNameStartChar(QChar c) const
{
    // The sets hold small letters, so the character is lowered before it is looked up.
    const char16_t lower = c.toLower().unicode();
    return lower < 256 && m_startChars.test(lower);
}

bool TEntryFunctionList::IsNameChar(QChar c) const
{
    const char16_t lower = c.toLower().unicode();
    return lower < 256 && m_nameChars.test(lower);
}

void TEntryFunctionList::ListNamesByCategory(quint32 categories, QStringList &names) const
{
    names.clear();
    for (const TEntry &entry : m_entries) {
        const TFunctionBase *function = entry.second;
        // An entry stored under a name other than the function's own is an alias and is skipped,
        // so a function with several names is listed under its own.
        if (!function || CompareNames(entry.first, function->FunctionName) != 0)
            continue;
        // The function's own spelling is given, not the lower-case key, while the order is that of
        // the sorted entries.
        if (InCategories(function, categories))
            names.append(function->FunctionName);
    }
}

TEntryFunctionMasterList::~TEntryFunctionMasterList() = default;

void TEntryFunctionMasterList::AddFunction(const QString &name, std::unique_ptr<TFunctionBase> function)
{
    if (name.isEmpty())
        return;
    // Room is made first so that push_back below cannot fail for lack of memory once the list
    // already holds the plain pointer.
    m_owned.reserve(m_owned.size() + 1);
    // The base list keeps a plain pointer and m_owned owns the object. If a duplicate name throws
    // here, the unique_ptr still holds the function and frees it.
    TEntryFunctionList::AddFunction(name, function.get());
    m_owned.push_back(std::move(function));
}

// ---------------------------------------------------------------------------
// Operator line entries

int TOperatorLineEntriesList::AddEntry(const QString &text, QChar tapeLetter, bool isFocusRow, int row)
{
    auto item = std::make_unique<TOperatorLineEntriesListItem>();
    item->IsFocusRow = isFocusRow;
    item->TapeLetter = tapeLetter;
    item->Row = row;
    try {
        // An exception while adding becomes a return value here, whereas a direct call of
        // AddObject lets it through to the caller.
        return AddObject(text, std::move(item));
    } catch (const std::exception &) {
        return UnsuccessfulAddItemSignal;
    }
}

int TOperatorLineEntriesList::AddObject(const QString &text, std::unique_ptr<TOperatorLineEntriesListItem> item)
{
    // Refused at the door, so no entry is stored without its item.
    if (!item)
        throw ETallivorneError(QStringLiteral("List item object must be a TOperatorLineEntriesListItem."));
    m_entries.emplace_back(text, std::move(item));
    // New entries go to the end, so the index returned is that of the last one.
    return Count() - 1;
}

void TOperatorLineEntriesList::Clear()
{
    m_entries.clear();
}

void TOperatorLineEntriesList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Entries behind the deleted one move down, so an index kept by a caller may now mean another
    // entry.
    m_entries.erase(m_entries.begin() + index);
}

// ---------------------------------------------------------------------------
// Function base

TFunctionBase::TFunctionBase(QString name)
    : FunctionName(std::move(name))
{
}

// The family sets the starting values. Both flags for the last argument come from one family
// value, so a link and a copy start out allowed or refused together.
TFunctionBase::TFunctionBase(QString name, const TFunctionFamily &family)
    : LastArgMayBeLink(family.LastArgMayBeLinkOrCopy), LastArgMayBeCopy(family.LastArgMayBeLinkOrCopy),
      LineCount(family.LineCount), ArgumentCount(family.ArgumentCount), FunctionName(std::move(name)),
      ArgumentForm(family.ArgumentForm), Category(family.Category), m_family(family)
{
}

TFunctionBase::~TFunctionBase() = default;

void TFunctionBase::Evaluate(const TExtendedArray &, const TFunctionParams *, long double &result) const
{
    result = 0.0L;
}

// Leaves the result as the caller passed it, unlike Evaluate, which sets it to zero.
void TFunctionBase::EvaluateDataSet(const TDoubleArray &, TFunctionParams *, long double &) const
{
}

void TFunctionBase::EvaluateWithResultText(const TDoubleArray &data, const QStringList &, TFunctionParams *params,
                                           long double &result, QString &resultText) const
{
    // The number comes from EvaluateDataSet and the text is left empty; the list of strings is not
    // used.
    EvaluateDataSet(data, params, result);
    resultText.clear();
}

void TFunctionBase::BuildCallText(const QStringList &arguments, QString &text) const
{
    text = FunctionName;
    // Adds the first argument alone, after a space, however many there are; a family without
    // CallTextWithArgument gives the bare name.
    if (m_family.CallTextWithArgument && !arguments.isEmpty()) {
        text += u' ';
        text += arguments.first();
    }
}

bool TFunctionBase::ArgumentAllowed(int count) const
{
    switch (m_family.Operand) {
    case TOperandUse::Always:
        return true;
    // The operand is allowed only as long as no argument was given.
    case TOperandUse::WithoutArguments:
        return count <= 0;
    case TOperandUse::Never:
        break;
    }
    return false;
}

bool TFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                                         int &errorPos) const
{
    switch (m_family.ArgumentText) {
    case TArgumentTextRule::Nothing:
        return NoArgumentText(argumentText, msg, errorPos);
    case TArgumentTextRule::NoArgument:
        if (argumentText.isEmpty())
            return true;
        msg = QStringLiteral("Function ") + Quoted() + QStringLiteral(" does not accept an argument.");
        errorPos = 1;
        return false;
    // The empty message passed on means that a missing argument is accepted; the next rule passes
    // a text and so requires one.
    case TArgumentTextRule::OneNumber:
        return ValidateOneNumericArgument(argumentText, params, msg, errorPos, QString(), 0);
    case TArgumentTextRule::OneRequiredNumber:
        return ValidateOneNumericArgument(argumentText, params, msg, errorPos,
                                          QStringLiteral("Function ") + Quoted()
                                              + QStringLiteral(" requires one argument."),
                                          0);
    case TArgumentTextRule::Undefined:
        break;
    }
    // Reached by the undefined rule. The message is set, but errorPos keeps the caller's value.
    msg = QStringLiteral("Function operation not defined.");
    return false;
}

// True when a copy command stands where it may not. The one allowed place is the last declared
// argument, and only with LastArgMayBeCopy.
bool TFunctionBase::ArgumentsHaveCopyCommand(const QString &argumentText) const
{
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!qvGloPrc::IsQuickCopyArgument(arguments.at(i)))
            continue;
        // Compared with the declared count, not the number typed: with ArgumentCount 2, a command
        // at index 1 passes (1 + 1 = 2), while one at index 0 makes the answer true.
        if (i + 1 == ArgumentCount && LastArgMayBeCopy)
            continue;
        return true;
    }
    return false;
}

bool TFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const
{
    // An undefined function is refused before the total type is looked at, so its message takes
    // precedence.
    if (m_family.Values == TValueRule::Undefined) {
        msg = QStringLiteral("Function operation not defined.");
        return false;
    }
    if (m_family.ChecksTotalType && !TotalTypeAllowsFunction(params, msg))
        return false;
    switch (m_family.Values) {
    case TValueRule::Present:
        return ValuePresent(args, msg);
    case TValueRule::OperandOnly:
        // Exactly one value may arrive, the operand itself; none or a second one gives the
        // message.
        if (args.size() != 1) {
            msg = NoNumberMessage();
            return false;
        }
        return true;
    case TValueRule::Any:
    case TValueRule::Undefined:
        break;
    }
    return true;
}

bool TFunctionBase::CheckDataCount(const TDoubleArray &, const TFunctionParams *, QString &) const
{
    // Refuses any data and leaves the message untouched.
    return false;
}

bool TFunctionBase::ArgumentsHaveLinkCommand(const QString &argumentText) const
{
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!qvGloPrc::IsQuickLinkArgument(arguments.at(i)))
            continue;
        // The same place rule as for the copy command, under its own flag.
        if (i + 1 == ArgumentCount && LastArgMayBeLink)
            continue;
        return true;
    }
    return false;
}

bool TFunctionBase::HandleEntryCellEdit(TCalculator *, TSeriesBase *, int, const QString &, int, int, QChar &,
                                        bool &) const
{
    return false;
}

bool TFunctionBase::ValidateArgumentList(const QString &argumentText) const
{
    // Comes before the test for empty text, so such a family refuses even that.
    if (m_family.RefusesTypedArguments)
        return false;
    if (argumentText.isEmpty())
        return true;
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    return std::all_of(arguments.cbegin(), arguments.cend(),
                       [](const QString &argument) { return IsValidArgumentText(argument); });
}

bool TFunctionBase::CheckNumericArgument(const QString &argumentText, const TFunctionParams *params, QString &msg,
                                         int &exprErrorPos) const
{
    msg.clear();
    exprErrorPos = 0;
    // The number tests work on the text without digit separators. If nothing is left, the result
    // is false with an empty message, which CheckNumericArgumentAt replaces with one of its own.
    const QString t = qvGloPrc::RemoveDigitSeparators(argumentText);
    if (t.isEmpty())
        return false;
    if (MathLib::IsNumberText(t)) {
        // The limit on significant digits does not apply to scientific notation.
        if (!MathLib::IsSciNumberText(t) && MathLib::SignificantDigitsOfText(t) > MathLib::MaxSignificantDigits) {
            msg = QStringLiteral("The argument for function ") + Quoted()
                + QStringLiteral(" exceeds the number of allowable significant digits of 18 for the current "
                                 "decimal place setting.");
            return false;
        }
        if (qvGloPrc::IsDenormalNumberText(t)) {
            msg = QStringLiteral("The argument for function ") + Quoted()
                + QStringLiteral(" is smaller than the calculator's minimum absolute value of 3.4E-4932");
            return false;
        }
        return true;
    }
    if (qvGloPrc::IsPiText(t) || qvGloPrc::IsTimeText(t) || qvGloPrc::IsFractionEntryText(t))
        return true;
    // Takes the text as typed, separators included, so that the position of an expression error
    // refers to what the user sees.
    if (qvGloPrc::IsBracketedExpression(argumentText)) {
        QString exprMessage;
        int exprPos = 0;
        // Evaluated only to learn whether it can be; no value is kept. Missing parameters are
        // replaced by the defaults.
        if (qvGloPrc::EvaluateExpressionSafely(argumentText, ParamsOrDefaults(params), exprMessage,
                                               exprPos))
            return true;
        msg = QStringLiteral("The argument for the ") + Quoted()
            + QStringLiteral(" function has an expression error - ") + exprMessage;
        exprErrorPos = exprPos;
        return false;
    }
    msg = QStringLiteral("The argument for the ") + Quoted() + QStringLiteral(" function is not valid.");
    return false;
}

// Looser than CheckNumericArgument and without messages: it also lets through copy and link
// commands, partial fractions, a lone "-" and empty text.
bool TFunctionBase::IsValidArgumentText(const QString &argumentText)
{
    if (argumentText.isEmpty())
        return true;
    const QString t = qvGloPrc::RemoveDigitSeparators(argumentText);
    if (!MathLib::IsNumberText(t)) {
        if (qvGloPrc::IsPiArgumentText(t) || qvGloPrc::IsQuickCopyCommand(t) || qvGloPrc::IsQuickLinkCommand(t)
            || qvGloPrc::IsTimeText(t))
            return true;
        return qvGloPrc::IsPartialFractionText(t) || qvGloPrc::IsBracketedExpression(argumentText)
            || t == QLatin1StringView("-");
    }
    // Fewer than 19 means at most 18 digits, the limit named in the message of
    // CheckNumericArgument; scientific notation is again exempt.
    return MathLib::IsSciNumberText(t) || MathLib::SignificantDigitsOfText(t) < 19;
}

// --- Messages ----------------------------------------------------------------

QString TFunctionBase::Quoted() const
{
    return u'"' + FunctionName + u'"';
}

QString TFunctionBase::TotalTypeMessage() const
{
    return QStringLiteral("Function ") + Quoted()
        + QStringLiteral(" can only operate when the series' total type is set to decimal or scientific format.");
}

QString TFunctionBase::MissingArgumentMessage() const
{
    return QStringLiteral("The argument for the ") + Quoted() + QStringLiteral(" function is missing.");
}

QString TFunctionBase::NoNumberMessage() const
{
    return QStringLiteral("No number is permitted after the function name ") + Quoted() + u'.';
}

QString TFunctionBase::TooManyArgumentsMessage() const
{
    return QStringLiteral("Too many arguments for function ") + Quoted()
        + QStringLiteral(".  Or an argument cannot contain thousandth separators. Or a fraction cannot be a "
                         "function argument.");
}

QString TFunctionBase::RangeMessage() const
{
    return QStringLiteral("The argument for the ") + Quoted()
        + QStringLiteral(" function is invalid or out of the function's range.");
}

QString TFunctionBase::InfinityMessage() const
{
    return QStringLiteral("Function ") + Quoted() + QStringLiteral(" calculated a result of infinity.");
}

// --- Common checks ----------------------------------------------------------

bool TFunctionBase::TotalTypeAllowsFunction(const TFunctionParams *params, QString &msg) const
{
    // Without parameters there is no total type to object to, and the check passes.
    if (params && params->TotalType != QLatin1StringView("DE") && params->TotalType != QLatin1StringView("SC")) {
        msg = TotalTypeMessage();
        return false;
    }
    return true;
}

bool TFunctionBase::ValuePresent(const TExtendedArray &args, QString &msg) const
{
    if (args.empty()) {
        msg = MissingArgumentMessage();
        return false;
    }
    return true;
}

void TFunctionBase::RequireValidArguments(const TExtendedArray &args, const TFunctionParams *params) const
{
    QString msg;
    // Turns a refusal by CheckArguments into an exception carrying the same message, for callers
    // that cannot go on with bad values.
    if (!CheckArguments(args, params, msg))
        throw EEntryFunctionError(msg);
}

bool TFunctionBase::NoArgumentText(const QString &argumentText, QString &msg, int &errorPos) const
{
    if (argumentText.isEmpty())
        return true;
    msg = NoNumberMessage();
    errorPos = 1;
    return false;
}

bool TFunctionBase::SplitArgumentText(const QString &argumentText, qsizetype most, const QString &noneMessage,
                                      QStringList &arguments, std::vector<int> &positions, QString &msg,
                                      int &errorPos) const
{
    msg.clear();
    qvGloPrc::SplitArgumentList(argumentText, arguments, positions);
    // An empty noneMessage says that having no arguments is fine, and the method then succeeds
    // with an empty list.
    if (arguments.isEmpty() && !noneMessage.isEmpty()) {
        msg = noneMessage;
        errorPos = 1;
        return false;
    }
    if (arguments.size() > most) {
        msg = TooManyArgumentsMessage();
        // Points at the first argument too many: with most at 1 that is positions[1], the second
        // argument.
        errorPos = positions[static_cast<size_t>(most)];
        return false;
    }
    return true;
}

bool TFunctionBase::ValidateOneNumericArgument(const QString &argumentText, const TFunctionParams *params,
                                               QString &msg, int &errorPos, const QString &noneMessage,
                                               int nonePos) const
{
    QStringList arguments;
    std::vector<int> positions;
    if (!SplitArgumentText(argumentText, 1, noneMessage, arguments, positions, msg, errorPos)) {
        // An empty list here means the argument was missing, and the caller's position replaces
        // the 1 set by SplitArgumentText. With too many arguments the position of the extra one
        // stays.
        if (arguments.isEmpty())
            errorPos = nonePos;
        return false;
    }
    if (arguments.isEmpty())
        return true;
    return CheckNumericArgumentAt(arguments.first(), positions[0], params, msg, errorPos);
}

bool TFunctionBase::CheckNumericArgumentAt(const QString &argument, int start, const TFunctionParams *params,
                                           QString &msg, int &errorPos) const
{
    int exprPos = 0;
    if (CheckNumericArgument(argument, params, msg, exprPos))
        return true;
    // An argument of nothing but separators is no number either.
    if (msg.isEmpty())
        msg = QStringLiteral("The argument for the ") + Quoted() + QStringLiteral(" function is not valid.");
    // Both positions count from 1, hence the minus one: an argument starting at 5 with an error at
    // its 3rd character gives 5 + 3 - 1 = 7. Without an expression position the start of the
    // argument is marked.
    errorPos = exprPos > 0 ? start + exprPos - 1 : start;
    return false;
}
