// The function registry: the lists built from the name tables in both
// measurement systems, the lookups typing makes, and the refusal to start
// when the tables collide.
#include "qvEntFun.h"

#include "ArithmeticFunctions.h"
#include "IntegerDivisionFunctions.h"
#include "LimitFunctions.h"
#include "LineGroupDescriptors.h"
#include "LogarithmFunctions.h"
#include "NormalFunctions.h"
#include "RoundingFunctions.h"
#include "StatisticsFunctions.h"
#include "TrigFunctions.h"
#include "qvGloPrc_entry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using enum TFunctionCategory;

// Counts the canonical names of each category in a list.
std::map<int, int> CategoryCounts(const TEntryFunctionList &list)
{
    // The keys are category codes, and a category with no entry in the list gets no key. Comparing
    // two such maps therefore also fails when a category turns up that the expected map does not
    // name.
    std::map<int, int> counts;
    for (int i = 0; i < list.Count(); ++i) {
        // The list holds its names in lower case, so a canonical entry equals its function's name
        // once that is lowered. An alias does not: "abs" leads to a function whose lowered name is
        // "absolutevalue", and it is skipped. That is why the master list and the much longer
        // typed list must give equal counts.
        if (list.Name(i) == list.Function(i)->FunctionName.toLower())
            ++counts[list.Function(i)->Category];
    }
    return counts;
}

// The bool parameter is the measurement system, true for US. Each TEST_P body below runs once per
// system on a registry built for that run alone, so expectations that depend on the system are
// chosen inside the test through US().
class RegistryTest : public ::testing::TestWithParam<bool> {
protected:
    bool US() const { return GetParam(); }
    // GetParam() may be used in a member initialiser because GoogleTest sets the parameter before
    // it constructs the fixture. The full tables must fit together for this to succeed: a registry
    // that refuses to build throws here and fails the test before its body starts.
    TFunctionRegistry Registry{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(MeasurementSystems, RegistryTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The returned text becomes the suffix of the test name, so a failure
                             // reads "/US" or "/Other" instead of an index. GoogleTest accepts
                             // only letters, digits and underscores here, and the suffixes must
                             // differ.
                             return info.param ? std::string("US") : std::string("Other");
                         });

// Every function of the program, the conversions included.
TEST_P(RegistryTest, CountsOfEveryFunction)
{
    // The thirteen counts add up to 835, the length of the master list checked below. A new
    // function must raise its category's count here, that total and the typed-name totals
    // together.
    const std::map<int, int> expected = {{2, 660}, {3, 80}, {4, 11}, {5, 12}, {6, 6},   {7, 2},  {8, 31},
                                         {9, 3},   {10, 1}, {11, 12}, {12, 10}, {13, 3}, {14, 4}};
    EXPECT_EQ(CategoryCounts(Registry.MasterList()), expected);
    EXPECT_EQ(CategoryCounts(Registry.TypedNames()), expected);
    EXPECT_EQ(Registry.MasterList().Count(), 835);
    // 835 canonical names with 5236 aliases in a US-measurement locale,
    // 5228 in the others.
    EXPECT_EQ(Registry.TypedNames().Count(), US() ? 6071 : 6063);

    // The vocabulary is what the registry is built from, so counting it separately ties the two
    // stages together: 835 canonical names plus 5236 aliases make the 6071 typed names, and 835
    // plus 5228 make 6063. An alias lost between the table and the list would break one of these
    // sums.
    const std::vector<TFunctionNames> vocabulary = qvEntFun::FunctionVocabulary(US());
    int aliasLines = 0;
    int aliases = 0;
    for (const TFunctionNames &names : vocabulary) {
        // Counts the functions that have at least one alias. The 820 expected here and the fifteen
        // names in FunctionsWithoutAliases make up the 835 functions, so giving one of those
        // fifteen an alias changes both tests.
        aliasLines += names.Aliases.isEmpty() ? 0 : 1;
        aliases += static_cast<int>(names.Aliases.size());
    }
    EXPECT_EQ(aliasLines, 820);
    EXPECT_EQ(aliases, US() ? 5236 : 5228);
}

TEST_P(RegistryTest, PickListsListCanonicalNamesOnly)
{
    struct TCase {
        quint32 set;
        int count;
    };
    // Each set is a bit mask of categories and the count is what a pick list for it must show.
    // Categories in one mask add up, as 10 and 3 do for the thirteen names of the fifth row. A
    // mask of 0 means no filter and yields the whole 835, not an empty list.
    const TCase cases[] = {
        {CategorySet({UnitLineGroup}), 80},
        {CategorySet({RoundTruncate}), 11},
        {CategorySet({StatisticalDataSet}), 31},
        {CategorySet({Statistical}), 3},
        {CategorySet({Miscellaneous, LineGroup}), 13},
        {CategorySet({Limit}), 4},
        {0, 835},
        {CategorySet({Conversion}), 660},
    };
    for (const TCase &c : cases) {
        QStringList names;
        Registry.TypedNames().ListNamesByCategory(c.set, names);
        EXPECT_EQ(names.size(), c.count) << c.set;
        for (const QString &name : std::as_const(names)) {
            // The master list holds canonical names alone, so an alias that slipped into the pick
            // list is normally not found here. The check is an ASSERT because the next line
            // dereferences the result.
            ASSERT_NE(Registry.MasterList().FindFunction(name), nullptr) << name.toStdString();
            // The lookup ignores letter case but this comparison does not. A list that handed out
            // its lower-case key, such as "roundto", would be found above and still fail here
            // against "RoundTo".
            EXPECT_EQ(Registry.MasterList().FindFunction(name)->FunctionName, name) << "an alias was listed";
        }
    }
    // Comparing whole lists checks the order as well as the content: names come out
    // alphabetically, with a shorter name ahead of the longer ones that begin with it, as "Round"
    // before "RoundEven" before "RoundEvenTo".
    QStringList round;
    Registry.TypedNames().ListNamesByCategory(CategorySet({RoundTruncate}), round);
    EXPECT_EQ(round, (QStringList{"Ceiling", "Floor", "FractionalPart", "Round", "RoundEven", "RoundEvenTo", "RoundTo",
                                  "RoundUp", "RoundUpTo", "Truncate", "TruncateTo"}));
}

TEST_P(RegistryTest, TypedNamesFindTheirFunction)
{
    struct TCase {
        const char *typed;
        const char *us;    // canonical name found in a US-measurement locale
        const char *other; // ... in every other locale; nullptr: as us
    };
    // The rows mix canonical names and aliases in several letter cases, since typing is matched
    // without regard to case. The last four are typed names that belong to a different function in
    // each measurement system; the rest leave the third field null and mean the same function in
    // both.
    const TCase cases[] = {
        {"AbsoluteValue", "AbsoluteValue", nullptr},
        {"ABS", "AbsoluteValue", nullptr},
        {"Abs", "AbsoluteValue", nullptr},
        {"av", "AbsoluteValue", nullptr},
        {"int", "Truncate", nullptr},
        {"TRUNC", "Truncate", nullptr},
        {"var", "Variance", nullptr},
        {"pzs", "PZscoreFor", nullptr},
        {"PZSCOREFOR", "PZscoreFor", nullptr},
        {"q1", "Quartile1", nullptr},
        {"Q3", "Quartile3", nullptr},
        {"cosh", "cosh", nullptr},
        {"AntiLog", "antilog", nullptr},
        {"rt", "RoundTo", nullptr},
        {"roundto", "RoundTo", nullptr},
        {"CEIL", "Ceiling", nullptr},
        {"af", "AsFraction", nullptr},
        {"ar", "AsRatio", nullptr},
        {"dm", "DivMod", nullptr},
        {"SecAdm", "SecondsAsDegreesMinutes", nullptr},
        {"gukagouk", "GallonsUKAsGallonsOuncesUK", nullptr},
        {"galusasgalozus", "GallonsUSAsGallonsOuncesUS", nullptr},
        {"gallonsasgallonsounces", "GallonsUSAsGallonsOuncesUS", "GallonsUKAsGallonsOuncesUK"},
        {"GAGO", "GallonsUSAsGallonsOuncesUS", "GallonsUKAsGallonsOuncesUK"},
        {"ozasptoz", "OuncesUSAsPintsOuncesUS", "OuncesUKAsPintsOuncesUK"},
        {"qtasqo", "QuartsUSAsQuartsOuncesUS", "QuartsUKAsQuartsOuncesUK"},
    };
    for (const TCase &c : cases) {
        // The third field matters only outside the US system and only when it is set. "GAGO" thus
        // expects GallonsUSAsGallonsOuncesUS in the US run and GallonsUKAsGallonsOuncesUK in the
        // other, while "abs" expects AbsoluteValue in both.
        const char *expected = US() || !c.other ? c.us : c.other;
        const TFunctionBase *found = Registry.TypedNames().FindFunction(QString::fromLatin1(c.typed));
        ASSERT_NE(found, nullptr) << c.typed;
        EXPECT_EQ(found->FunctionName.toStdString(), expected) << c.typed;
        // Compares pointers, not names: both lists must lead to the same object. A registry that
        // made a second object for the alias entries would pass the name check above and fail
        // here.
        EXPECT_EQ(found, Registry.MasterList().FindFunction(QString::fromLatin1(expected))) << c.typed;
    }
}

TEST_P(RegistryTest, PrefixesAndLongerNames)
{
    const TEntryFunctionList &names = Registry.TypedNames();
    struct TCase {
        const char *text;
        bool found;
        bool nameOrPrefix;
    };
    // A full name also counts as a prefix, so "MEDIAN" is true in both columns, while "roundt"
    // only starts a name. "medianx" runs past a name and matches nothing. Empty text is the
    // special case: it is refused as a prefix although it trivially begins every string.
    const TCase cases[] = {
        {"medi", false, true}, {"MEDIAN", true, true}, {"mode", true, true},   {"roundt", false, true},
        {"r", false, true},    {"xyz", false, false}, {"zzzz", false, false}, {"", false, false},
        {"medianx", false, false},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(names.FindFunction(text) != nullptr, c.found) << c.text;
        EXPECT_EQ(names.ContainsName(text), c.found) << c.text;
        EXPECT_EQ(names.IsNameOrPrefix(text), c.nameOrPrefix) << c.text;
    }

    const quint32 dataSet = CategorySet({StatisticalDataSet});
    struct TLonger {
        const char *text;
        quint32 set;
        bool longer;
    };
    // A longer name must be strictly longer than the text and lie in the given categories. "sec"
    // has one when the mask is 0 but none among the data-set functions, and "mode" does not count
    // as longer than itself. Empty text again gives false.
    const TLonger longer[] = {
        {"mod", dataSet, true},  {"mode", dataSet, false}, {"median", dataSet, false}, {"sec", dataSet, false},
        {"sec", 0, true},        {"Mod", dataSet, true},   {"rou", CategorySet({RoundTruncate}), true},
        {"roundto", 0, false},   {"", 0, false},           {"cosh", 0, false},
    };
    for (const TLonger &c : longer)
        EXPECT_EQ(names.HasLongerName(QString::fromLatin1(c.text), c.set), c.longer) << c.text << " " << c.set;
}

TEST_P(RegistryTest, NameCharacters)
{
    const TEntryFunctionList &names = Registry.TypedNames();
    for (char c = 'a'; c <= 'z'; ++c) {
        // The accepted characters follow from the names in the tables: no name contains a "j".
        // Adding one that does would change this answer and the matching check for "j" further
        // down.
        EXPECT_EQ(names.IsNameChar(QChar(c)), c != 'j') << c;
        EXPECT_EQ(names.IsNameChar(QChar(c).toUpper()), c != 'j') << c;
    }
    for (char c = '0'; c <= '9'; ++c) {
        // Digits occur in names such as "q1" and "q3", and 1 and 3 are the only ones accepted.
        // They may continue a name but not begin one, which is why the next check refuses all ten
        // as a first character.
        EXPECT_EQ(names.IsNameChar(QChar(c)), c == '1' || c == '3') << c;
        EXPECT_FALSE(names.IsNameStartChar(QChar(c))) << c;
    }
    for (QChar c : {u'a', u'C', u'q', u's', u'z'})
        EXPECT_TRUE(names.IsNameStartChar(c)) << c.toLatin1();
    // None of these can stand inside a name or at its start. The space, the minus sign and the
    // point matter because they also occur in the text of arguments, as in "RoundTo -2".
    for (QChar c : {u'j', u' ', u'-', u'.'}) {
        EXPECT_FALSE(names.IsNameStartChar(c)) << c.toLatin1();
        EXPECT_FALSE(names.IsNameChar(c)) << c.toLatin1();
    }
}

TEST_P(RegistryTest, CanonicalNamesKeepTheirLetterCase)
{
    for (const char *name : {"AbsoluteValue", "antilog", "PZscoreFor", "ZscoreForArea", "pi", "arccosh", "Mode"}) {
        // Searching in upper case shows that the key and the name kept for display are separate:
        // "PZSCOREFOR" must lead to an object that still calls itself "PZscoreFor", and "PI" to
        // one called "pi".
        const TFunctionBase *function = Registry.TypedNames().FindFunction(QString::fromLatin1(name).toUpper());
        ASSERT_NE(function, nullptr) << name;
        EXPECT_EQ(function->FunctionName.toStdString(), name);
    }
}

// Fifteen functions are found by their canonical name alone.
TEST_P(RegistryTest, FunctionsWithoutAliases)
{
    const std::set<std::string> expected = {"cosh", "coth", "csch", "Cube", "div",  "ln",   "log", "logb",
                                            "mod",  "Mode", "pi",   "sec",  "sech", "sinh", "tanh"};
    // Entries are grouped by the object they lead to, since an alias shares its function's object.
    // A function reached through n aliases is counted n + 1 times, so a count of 1 means the
    // canonical name stands alone.
    std::map<const TFunctionBase *, int> namesPerFunction;
    const TEntryFunctionList &names = Registry.TypedNames();
    for (int i = 0; i < names.Count(); ++i)
        ++namesPerFunction[names.Function(i)];
    std::set<std::string> single;
    for (const auto &[function, count] : namesPerFunction) {
        if (count == 1)
            single.insert(function->FunctionName.toStdString());
    }
    EXPECT_EQ(single, expected);
}

// Every listed function is made by its family (the registry is not built
// otherwise); the line-group functions carry their group's id.
TEST_P(RegistryTest, ObjectsOfEachFamily)
{
    const TEntryFunctionList &master = Registry.MasterList();
    for (int i = 0; i < master.Count(); ++i) {
        const TFunctionBase *function = master.Function(i);
        const int category = function->Category;
        // The equality works both ways: a function in category 3, 8 or 13 without a group id
        // fails, and so does a function elsewhere that claims to have one.
        EXPECT_EQ(function->HasLineGroupId(), category == 3 || category == 8 || category == 13)
            << function->FunctionName.toStdString();
    }
    // The casts prove that the family's own maker supplied the object, because a plain
    // TFunctionBase with the right name and category would give null. The second lookup also uses
    // lower case on the master list.
    EXPECT_NE(dynamic_cast<TTruncateTo_Function *>(master.FindFunction(u"TruncateTo")), nullptr);
    EXPECT_NE(dynamic_cast<TDivModLineGroup_Function *>(master.FindFunction(u"divmod")), nullptr);
}

TEST(FunctionNames, AliasesOfARow)
{
    using enum TMeasurementFavour;
    struct TCase {
        TFunctionNameRow row;
        bool us;
        QStringList aliases;
    };
    // The third field of a row holds aliases valid in both systems. The fifth is added after them
    // only when the system matches the favour in the fourth, so "x,xx" with USMeasurement appears
    // for true and vanishes for false. Empty pieces between commas are dropped: ",a,,b," gives "a"
    // and "b".
    const TCase cases[] = {
        {{"AbsoluteValue", Miscellaneous, "abs,av"}, true, {"abs", "av"}},
        {{"Cube", Miscellaneous, ""}, false, {}},
        {{"X", Miscellaneous, ",a,,b,"}, true, {"a", "b"}},
        {{"XUS", UnitLineGroup, "xus", USMeasurement, "x,xx"}, true, {"xus", "x", "xx"}},
        {{"XUS", UnitLineGroup, "xus", USMeasurement, "x,xx"}, false, {"xus"}},
        {{"XUK", UnitLineGroup, "xuk", OtherMeasurement, "x,xx"}, true, {"xuk"}},
        {{"XUK", UnitLineGroup, "xuk", OtherMeasurement, "x,xx"}, false, {"xuk", "x", "xx"}},
        {{"XUK", UnitLineGroup, "", OtherMeasurement, "x"}, false, {"x"}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FunctionNames::Aliases(c.row, c.us), c.aliases) << c.row.Name << " " << c.us;
}

// --- Building from tables that do not fit together ------------------------------------------

// A plain function of the category.
std::unique_ptr<TFunctionBase> Made(const QString &name, TFunctionCategory category)
{
    auto function = std::make_unique<TFunctionBase>(name);
    // The registry compares this code with the category in the vocabulary, so a function left
    // without it could be refused for the wrong reason in the tests below.
    function->Category = CategoryCode(category);
    return function;
}

// Works on small hand-written vocabularies and factories instead of the program's tables, so that
// one misfit at a time can be staged. The helpers are static because the fixture keeps no state.
class RegistryRefusalTest : public ::testing::Test {
protected:
    static TFunctionFactory RoundingFactory()
    {
        TFunctionFactory factory;
        factory.Add(QStringLiteral("Round"), [](const QString &name) {
            // The row fixes the rounding shape while the name comes from the caller, so the object
            // carries the spelling the registry asked for.
            return RoundingFunctions::Make({"Round", TRoundingShape::Whole}, name);
        });
        return factory;
    }
    static std::string Refusal(const std::vector<TFunctionNames> &vocabulary, const TFunctionFactory &factory)
    {
        try {
            TFunctionRegistry registry(vocabulary, factory);
        } catch (const ERegistryError &e) {
            return e.Message().toStdString();
        }
        // Success is reported as a word so that a case that must build sits in the same table as
        // the refusals. The registry itself is gone by then; only whether its constructor threw is
        // of interest.
        return "built";
    }
};

TEST_F(RegistryRefusalTest, CollidingNamesStopTheStart)
{
    struct TCase {
        const char *name;
        std::vector<TFunctionNames> vocabulary;
        std::string message;
    };
    // In a collision the message gives the shared name in lower case, then the earlier holder,
    // then the later one. An alias repeated on one line therefore names "Round" twice. The
    // category case lists no "Abs" although the factory makes it, yet expects the category
    // message: listed functions are checked before makers that no table lists.
    const std::vector<TCase> cases = {
        {"two canonical names",
         {{"Round", RoundTruncate, {}}, {"Abs", Miscellaneous, {}}, {"ROUND", Miscellaneous, {}}},
         "The function name \"round\" is given to both \"Round\" and \"ROUND\"; the program cannot start."},
        {"an alias equal to a canonical name",
         {{"Round", RoundTruncate, {"r"}}, {"Abs", Miscellaneous, {"a", "Round"}}},
         "The function name \"round\" is given to both \"Round\" and \"Abs\"; the program cannot start."},
        {"an alias of two functions",
         {{"Round", RoundTruncate, {"r", "x"}}, {"Abs", Miscellaneous, {"a", "X"}}},
         "The function name \"x\" is given to both \"Round\" and \"Abs\"; the program cannot start."},
        {"an alias twice on one line",
         {{"Round", RoundTruncate, {"r", "r"}}, {"Abs", Miscellaneous, {}}},
         "The function name \"r\" is given to both \"Round\" and \"Round\"; the program cannot start."},
        {"a family making another category",
         {{"Round", Miscellaneous, {}}},
         "The function \"Round\" is listed in category 12 but made in category 4; the program cannot start."},
        {"a listed function no family makes",
         {{"Round", RoundTruncate, {}}, {"Abs", Miscellaneous, {}}, {"Sqrt", Miscellaneous, {}}},
         "The function \"Sqrt\" is listed but no function family makes it; the program cannot start."},
        {"a family making an unlisted function",
         {{"Abs", Miscellaneous, {}}},
         "A function family makes the function \"round\", which no name table lists; the program cannot start."},
        {"no collision", {{"Round", RoundTruncate, {"r", "", "rr"}}, {"Abs", Miscellaneous, {"a"}}}, "built"},
    };
    TFunctionFactory factory = RoundingFactory();
    // The factory now makes both "Round" and "Abs". A vocabulary has to list the two of them, and
    // nothing else, to pass the check of makers against names, as the last case does.
    factory.Add(QStringLiteral("Abs"), [](const QString &name) { return Made(name, Miscellaneous); });
    for (const TCase &c : cases)
        EXPECT_EQ(Refusal(c.vocabulary, factory), c.message) << c.name;
}

TEST_F(RegistryRefusalTest, TwoMakersForOneName)
{
    TFunctionFactory factory = RoundingFactory();
    try {
        // Maker names are compared without regard to case, so "ROUND" clashes with the "Round"
        // already present. The refusal comes from Add itself, before a registry exists, and quotes
        // the spelling of the second attempt.
        factory.Add(QStringLiteral("ROUND"), [](const QString &name) { return std::make_unique<TFunctionBase>(name); });
        ADD_FAILURE() << "accepted";
    } catch (const ERegistryError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("The function \"ROUND\" is made by two function families; the program cannot start."));
    }
    // The first maker stays.
    EXPECT_NE(dynamic_cast<TWholeRoundingFunction *>(factory.Make(QStringLiteral("round")).get()), nullptr);
}

TEST_F(RegistryRefusalTest, EmptyNamesAreIgnored)
{
    // A row without a canonical name is dropped together with its aliases, so "x" leads nowhere.
    // An empty alias is dropped alone: the second row leaves "round" and "r", which makes one
    // function and two typed names.
    TFunctionRegistry registry({{"", Miscellaneous, {"x"}}, {"Round", RoundTruncate, {"", "r"}}}, RoundingFactory());
    EXPECT_EQ(registry.MasterList().Count(), 1);
    EXPECT_EQ(registry.TypedNames().Count(), 2);
    EXPECT_EQ(registry.TypedNames().FindFunction(u"x"), nullptr);
}

// --- Names with two metric spellings ---------------------------------------------------------

TEST(LocaleSpelling, MetricNamesTakeTheLocalesSpelling)
{
    struct TCase {
        const char *name;
        const char *us;
        const char *other;
    };
    // Either spelling may go in, in any letter case, and the locale's spelling comes out: the
    // all-lower-case row returns with its capitals restored. Both units of a name change together,
    // as in CentimetresToMetres, and names without a metric unit pass through unchanged.
    const TCase cases[] = {
        {"AcreFeetToCuKilometers", "AcreFeetToCuKilometers", "AcreFeetToCuKilometres"},
        {"acrefeettocukilometres", "AcreFeetToCuKilometers", "AcreFeetToCuKilometres"},
        {"LitresToCups", "LitersToCups", "LitresToCups"},
        {"CentimetersToMeters", "CentimetersToMeters", "CentimetresToMetres"},
        {"RoundTo", "RoundTo", "RoundTo"},
        {"FeetToInches", "FeetToInches", "FeetToInches"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(qvEntFun::LocaleSpelling(QString::fromLatin1(c.name), true).toStdString(), c.us);
        EXPECT_EQ(qvEntFun::LocaleSpelling(QString::fromLatin1(c.name), false).toStdString(), c.other);
    }
}

// A further name table and its family slot in beside the built-in ones: its
// names take the locale's spelling and its maker serves either spelling.
TEST_P(RegistryTest, ANameTableOfConversionsSlotsIn)
{
    static const TFunctionNameRow conversions[] = {{"AcreFeetToCuKilometers", Conversion, "aftck"}};
    std::vector<TFunctionNames> vocabulary;
    // AddVocabulary appends, so the three calls build one list. The conversion is the only one of
    // its category here, which lets the pick list near the end be compared with a single name.
    qvEntFun::AddVocabulary(vocabulary, FunctionNames::EntryFunctions(), US());
    qvEntFun::AddVocabulary(vocabulary, FunctionNames::LineGroupFunctions(), US());
    qvEntFun::AddVocabulary(vocabulary, conversions, US());
    // Every family of the program but the conversions.
    TFunctionFactory factory;
    // Makers and names must match exactly, because the registry refuses a listed function that has
    // no maker as well as a maker that no table lists. Adding the program's conversion makers here
    // would therefore stop the registry from being built.
    RoundingFunctions::AddMakers(factory);
    LineGroupDescriptors::AddMakers(factory);
    ArithmeticFunctions::AddMakers(factory);
    LogarithmFunctions::AddMakers(factory);
    TrigFunctions::AddMakers(factory);
    IntegerDivisionFunctions::AddMakers(factory);
    LimitFunctions::AddMakers(factory);
    NormalFunctions::AddMakers(factory);
    StatisticsFunctions::AddMakers(factory);
    // The maker is registered under the "metres" spelling while the table row says "meters". In
    // the US run the registry asks for the other spelling than the one registered and must still
    // reach this maker.
    factory.Add(QStringLiteral("AcreFeetToCuKilometres"), [](const QString &name) { return Made(name, Conversion); });
    TFunctionRegistry registry(vocabulary, factory);
    const char *canonical = US() ? "AcreFeetToCuKilometers" : "AcreFeetToCuKilometres";
    const TFunctionBase *found = registry.TypedNames().FindFunction(u"AFTCK");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FunctionName.toStdString(), canonical);
    EXPECT_EQ(found, registry.MasterList().FindFunction(QString::fromLatin1(canonical)));
    QStringList listed;
    registry.TypedNames().ListNamesByCategory(CategorySet({Conversion}), listed);
    EXPECT_EQ(listed, QStringList{QString::fromLatin1(canonical)});
    // One conversion with one alias adds two entries to the 1060 from the two built-in tables. The
    // number is the same in both systems, so the gap of eight between the full lists does not come
    // from those tables.
    EXPECT_EQ(registry.TypedNames().Count(), 1062);
}

// --- The lists in place --------------------------------------------------------------------

TEST(FunctionLists, PutInPlaceForTheirLife)
{
    // The registry is declared outside the inner block because the global pointers lead into its
    // own lists; it has to outlive the scoped object that puts them in place.
    TFunctionRegistry registry(false);
    // These must hold first: a list left in place by an earlier test would make the null checks
    // after the block meaningless.
    ASSERT_EQ(qvEntFun::TypedNameList(), nullptr);
    ASSERT_EQ(qvGloPrc::EntryFunctionMasterList(), nullptr);
    {
        TScopedFunctionLists lists(registry);
        EXPECT_EQ(qvEntFun::TypedNameList(), &registry.TypedNames());
        EXPECT_EQ(qvGloPrc::EntryFunctionMasterList(), &registry.MasterList());
        // This call receives nothing but the entry text, so it can recognise "RoundTo" only
        // through the lists now in place.
        EXPECT_TRUE(qvGloPrc::EntryHasFunctionName(QStringLiteral("X RoundTo 2")));
    }
    EXPECT_EQ(qvEntFun::TypedNameList(), nullptr);
    EXPECT_EQ(qvGloPrc::EntryFunctionMasterList(), nullptr);
}

} // namespace
