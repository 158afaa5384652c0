/*
 * Turns the name tables and the families' makers into the two lists through which functions are
 * found. The vocabulary and the factory come first; from them the master list gets one object per
 * canonical name, and the typed-name list then points names and aliases at those objects. A name
 * given twice, a listed name without a maker or a maker without a listed name raises
 * ERegistryError. TScopedFunctionLists makes a finished registry the program's current one and
 * brings back the previous lists when it ends.
 */
#include "qvEntFun.h"

#include "ConversionFunctions.h"
#include "ConversionNames.h"
#include "ArithmeticFunctions.h"
#include "IntegerDivisionFunctions.h"
#include "LimitFunctions.h"
#include "LineGroupDescriptors.h"
#include "LogarithmFunctions.h"
#include "RoundingFunctions.h"
#include "TrigFunctions.h"
#include "NormalFunctions.h"
#include "StatisticsFunctions.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace {

// Not owned: it points into the registry of the innermost TScopedFunctionLists and is null when
// there is none.
TEntryFunctionList *g_typedNames = nullptr;

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// A name given twice: to the function already listed under it and to
// another.
[[noreturn]] void RaiseCollision(const QString &name, const TFunctionBase *listed, const QString &other)
{
    const QString first = listed ? listed->FunctionName : QString();
    throw ERegistryError(QStringLiteral("The function name ") + Quoted(name) + QStringLiteral(" is given to both ")
                         + Quoted(first) + QStringLiteral(" and ") + Quoted(other)
                         + QStringLiteral("; the program cannot start."));
}

// The two spellings of the metric conversion names, by either spelling
// lower-cased: the metres-and-litres spelling first.
const QHash<QString, std::pair<QString, QString>> &MetricSpellings()
{
    // Built on the first call and kept, since the factory comes here for every key it makes.
    static const QHash<QString, std::pair<QString, QString>> spellings = [] {
        QHash<QString, std::pair<QString, QString>> map;
        for (const qvGloCon::TConversionNamePair &pair : qvGloCon::ConversionNamePairs()) {
            // A pair may come in either order, so the test on its first name decides which
            // spelling leads; both names then serve as keys to the same result.
            const bool firstIsMetre = pair.First.contains(QLatin1StringView("metre"), Qt::CaseInsensitive)
                || pair.First.contains(QLatin1StringView("litre"), Qt::CaseInsensitive);
            const auto both = firstIsMetre ? std::pair(pair.First, pair.Second) : std::pair(pair.Second, pair.First);
            map.insert(pair.First.toLower(), both);
            map.insert(pair.Second.toLower(), both);
        }
        return map;
    }();
    return spellings;
}

} // namespace

namespace qvEntFun {

std::vector<TFunctionNames> FunctionVocabulary(bool usMeasurement)
{
    std::vector<TFunctionNames> vocabulary;
    AddVocabulary(vocabulary, FunctionNames::EntryFunctions(), usMeasurement);
    AddVocabulary(vocabulary, FunctionNames::LineGroupFunctions(), usMeasurement);
    ConversionNames::AddVocabulary(vocabulary, usMeasurement);
    return vocabulary;
}

void AddVocabulary(std::vector<TFunctionNames> &vocabulary, std::span<const TFunctionNameRow> rows,
                   bool usMeasurement)
{
    for (const TFunctionNameRow &row : rows) {
        vocabulary.push_back({LocaleSpelling(QString::fromLatin1(row.Name), usMeasurement), row.Category,
                              FunctionNames::Aliases(row, usMeasurement)});
    }
}

QString LocaleSpelling(const QString &name, bool usMeasurement)
{
    const auto it = MetricSpellings().constFind(name.toLower());
    if (it == MetricSpellings().constEnd())
        return name;
    return usMeasurement ? it->second : it->first;
}

TFunctionFactory FunctionFactory()
{
    // The families all add to this one factory, so a name claimed by two of them raises
    // ERegistryError here, before a list is built.
    TFunctionFactory factory;
    RoundingFunctions::AddMakers(factory);
    LineGroupDescriptors::AddMakers(factory);
    ConversionFunctions::AddMakers(factory);
    ArithmeticFunctions::AddMakers(factory);
    LogarithmFunctions::AddMakers(factory);
    TrigFunctions::AddMakers(factory);
    IntegerDivisionFunctions::AddMakers(factory);
    LimitFunctions::AddMakers(factory);
    NormalFunctions::AddMakers(factory);
    StatisticsFunctions::AddMakers(factory);
    return factory;
}

void BuildEntryFunctionMasterList(TEntryFunctionMasterList &master, const std::vector<TFunctionNames> &vocabulary,
                                  const TFunctionFactory &factory)
{
    // Holds factory keys rather than display names, so that it can be compared with
    // factory.Names() at the end.
    QSet<QString> made;
    for (const TFunctionNames &names : vocabulary) {
        if (names.Name.isEmpty())
            continue;
        if (TFunctionBase *listed = master.FindFunction(names.Name))
            RaiseCollision(names.Name.toLower(), listed, names.Name);
        // The factory finds the maker by its US-spelled key but hands it the name as given here,
        // in the locale's spelling.
        std::unique_ptr<TFunctionBase> function = factory.Make(names.Name);
        if (!function)
            throw ERegistryError(QStringLiteral("The function ") + Quoted(names.Name)
                                 + QStringLiteral(" is listed but no function family makes it; the program cannot start."));
        made.insert(TFunctionFactory::Key(names.Name));
        if (function->Category != CategoryCode(names.Category))
            throw ERegistryError(QStringLiteral("The function ") + Quoted(names.Name)
                                 + QStringLiteral(" is listed in category ")
                                 + QString::number(CategoryCode(names.Category))
                                 + QStringLiteral(" but made in category ") + QString::number(function->Category)
                                 + QStringLiteral("; the program cannot start."));
        master.AddFunction(names.Name, std::move(function));
    }
    // The reverse check: every listed name has found a maker by now, and here every maker must
    // have been listed. Without it a forgotten table row would go unnoticed.
    for (const QString &name : factory.Names()) {
        if (!made.contains(name))
            throw ERegistryError(QStringLiteral("A function family makes the function ") + Quoted(name)
                                 + QStringLiteral(", which no name table lists; the program cannot start."));
    }
}

void AddEntryFunctionWithAliases(const TFunctionNames &names, const TEntryFunctionMasterList &master,
                                 TEntryFunctionList &typedNames)
{
    // Without an object the aliases are skipped as well, since there is nothing for them to point
    // at.
    TFunctionBase *function = master.FindFunction(names.Name);
    if (!function)
        return;
    auto add = [&](const QString &name) {
        if (name.isEmpty())
            return;
        // This also stops an alias that repeats its own function's canonical name or another of
        // its aliases, so a table row must not hold a name twice.
        if (TFunctionBase *listed = typedNames.FindFunction(name))
            RaiseCollision(name.toLower(), listed, function->FunctionName);
        typedNames.AddFunction(name, function);
    };
    add(names.Name);
    for (const QString &alias : names.Aliases)
        add(alias);
}

void BuildEntryFunctionList(const TEntryFunctionMasterList &master, const std::vector<TFunctionNames> &vocabulary,
                            TEntryFunctionList &typedNames)
{
    for (const TFunctionNames &names : vocabulary)
        AddEntryFunctionWithAliases(names, master, typedNames);
}

TEntryFunctionList *TypedNameList()
{
    return g_typedNames;
}

} // namespace qvEntFun

// ---------------------------------------------------------------------------

TFunctionRegistry::TFunctionRegistry(bool usMeasurement)
    : TFunctionRegistry(qvEntFun::FunctionVocabulary(usMeasurement), qvEntFun::FunctionFactory())
{
}

TFunctionRegistry::TFunctionRegistry(const std::vector<TFunctionNames> &vocabulary, const TFunctionFactory &factory)
{
    // The master list has to be filled first, because the typed names point to the objects it
    // owns. The vocabulary and the factory are used only during construction, so the other
    // constructor can pass temporaries.
    qvEntFun::BuildEntryFunctionMasterList(m_master, vocabulary, factory);
    qvEntFun::BuildEntryFunctionList(m_master, vocabulary, m_typedNames);
}

TScopedFunctionLists::TScopedFunctionLists(TFunctionRegistry &registry)
    : m_previousMaster(qvGloPrc::EntryFunctionMasterList()), m_previousTypedNames(g_typedNames)
{
    // The previous lists were saved by the initialisers above, before being replaced here. Only
    // addresses are stored, so the registry must outlive this object.
    qvGloPrc::SetEntryFunctionMasterList(&registry.MasterList());
    g_typedNames = &registry.TypedNames();
}

TScopedFunctionLists::~TScopedFunctionLists()
{
    // Puts back what was current when this object was made, so nested objects must end in the
    // reverse of the order in which they began.
    g_typedNames = m_previousTypedNames;
    qvGloPrc::SetEntryFunctionMasterList(m_previousMaster);
}
