// Row predicates and finders on hand-built tapes.
#include "TapeFixture.h"

#include "qvGloCon.h"

namespace {

using namespace std::placeholders;

const QString Rule = QStringLiteral("==========");

// Two entries, rule, total, zero total, and an open series of one entry.
void BuildPlainTape(TTestTape &tape)
{
    tape.Build({
        {" ", "5"},  // 1
        {" ", "3"},  // 2
        {"=", Rule}, // 3
        {"T", "8"},  // 4
        {"Z", "0"},  // 5
        {" ", "7"},  // 6
    });
}

// A series holding an embedded series that is closed by a total.
void BuildEmbeddedTape(TTestTape &tape)
{
    tape.Build({
        {" ", "5"},                                     // 1
        {"(", "+", "STYP=e"},                           // 2
        {" ", "2", "STYP=e"},                           // 3
        {" ", "3", "STYP=e"},                           // 4
        {"=", Rule, "STYP=e"},                          // 5
        {"T", "5", "STYP=e"},                           // 6
        {")", "", "STYP=e,SDP=3,TT=DE,TU=D"},           // 7
        {" ", "+5.000"},                                // 8 external total line
        {"=", Rule},                                    // 9
        {"T", "10.00"},                                 // 10
        {"Z", "0.00", "TT=DE,TU=R,SDP=2"},              // 11
        {" ", ""},                                      // 12
    });
}

// Line groups after an entry and after the final total of a series.
void BuildLineGroupTape(TTestTape &tape)
{
    tape.Build({
        {" ", "5 ft"},                      // 1
        {"<", "", "STYP=lgfi"},             // 2
        {" ", "5 ft 0 in", "STYP=lgfi"},    // 3
        {">", "", "STYP=lgfi"},             // 4
        {" ", "3"},                         // 5
        {"=", Rule},                        // 6
        {"T", "8"},                         // 7
        {"<", "avg", "STYP=lgst"},          // 8
        {"avg", "4", "STYP=lgst"},          // 9
        {" ", "stdev", "STYP=lgst"},        // 10
        {"=", Rule, "STYP=lgst"},           // 11
        {"Tot", "1.41", "STYP=lgst"},       // 12
        {">", "", "STYP=lgst"},             // 13
        {"Z", "0"},                         // 14
        {" ", ""},                          // 15
    });
}

} // namespace

// --- Line codes and STYP -----------------------------------------------------------

TEST(TapePredicates, LineCodeKinds)
{
    TTestTape tape;
    tape.Build({
        {" ", "5"},                  // 1
        {"h", "5"},                  // 2
        {"S", "5"},                  // 3
        {"T(12)", "5"},              // 4
        {"=", Rule},                 // 5
        {"Z", "0"},                  // 6
        {"(", "+", "STYP=e"},        // 7
        {")", "", "STYP=e"},         // 8
        {"<", "", "STYP=lgte"},      // 9
        {"Total", "1", "STYP=lgte"}, // 10
        {"=", Rule, "STYP=lgte"},    // 11
        {">", "", "STYP=lgte"},      // 12
        {"[", "", "STYP=gro"},       // 13
        {"g(2)", "5", "STYP=gro"},   // 14
        {"]", "", "STYP=gro"},       // 15
        {"{", "", "STYP=gra"},       // 16
        {"G", "5", "STYP=gra"},      // 17
        {"}", "", "STYP=gra"},       // 18
        {"Z", "0", "STYP=e"},        // 19
        {"", "5"},                   // 20
    });
    const TCalculator &c = *tape;
    struct TCase {
        const char *name;
        bool (TCalculator::*test)(int) const;
        std::vector<int> trueRows;
    };
    const std::vector<TCase> cases = {
        {"IsEmbeddedSeriesStart", &TCalculator::IsEmbeddedSeriesStart, {7}},
        {"IsEmbeddedSeriesEnd", &TCalculator::IsEmbeddedSeriesEnd, {8}},
        {"IsLineGroupStart", &TCalculator::IsLineGroupStart, {9}},
        {"IsLineGroupEnd", &TCalculator::IsLineGroupEnd, {12}},
        {"IsGroupTotalRangeStart", &TCalculator::IsGroupTotalRangeStart, {13}},
        {"IsGroupTotalRangeEnd", &TCalculator::IsGroupTotalRangeEnd, {15}},
        {"IsGrandTotalRangeStart", &TCalculator::IsGrandTotalRangeStart, {16}},
        {"IsGrandTotalRangeEnd", &TCalculator::IsGrandTotalRangeEnd, {18}},
        {"IsBoundaryLine", &TCalculator::IsBoundaryLine, {7, 8, 9, 12, 13, 15, 16, 18}},
        {"IsLeadingBoundaryLine", &TCalculator::IsLeadingBoundaryLine, {7, 9, 13, 16}},
        {"IsBlockOpeningLine", &TCalculator::IsBlockOpeningLine, {9, 13, 16}},
        {"IsTrailingBoundaryLine", &TCalculator::IsTrailingBoundaryLine, {8, 12, 15, 18}},
        {"IsSeriesBoundaryLine", &TCalculator::IsSeriesBoundaryLine, {7, 8, 13, 15, 16, 18}},
        {"IsSeriesEndLine", &TCalculator::IsSeriesEndLine, {6, 15, 18, 19}},
        {"IsClosingLine", &TCalculator::IsClosingLine, {6, 8, 15, 18, 19}},
        {"IsTopSeriesEndLine", &TCalculator::IsTopSeriesEndLine, {6, 15, 18}},
        {"IsZeroTotalLine", &TCalculator::IsZeroTotalLine, {6, 19}},
        {"IsZeroTotalRow", &TCalculator::IsZeroTotalRow, {6, 19}},
        {"IsOrdinaryEntryLine", &TCalculator::IsOrdinaryEntryLine, {1, 2}},
        {"IsTotalKindLine", &TCalculator::IsTotalKindLine, {3, 4, 14, 17}},
        {"IsTotalIndicatorLine", &TCalculator::IsTotalIndicatorLine, {5}},
        {"IsTotalCodeLine", &TCalculator::IsTotalCodeLine, {4, 10}},
        {"IsLineGroupRuleLine", &TCalculator::IsLineGroupRuleLine, {11}},
        {"IsGroupTotalLine", &TCalculator::IsGroupTotalLine, {14}},
        {"IsGrandTotalLine", &TCalculator::IsGrandTotalLine, {17}},
        {"IsEmbeddedSeriesRow", &TCalculator::IsEmbeddedSeriesRow, {7, 8, 19}},
        {"IsGroupTotalSeriesRow", &TCalculator::IsGroupTotalSeriesRow, {13, 14, 15}},
        {"IsGrandTotalSeriesRow", &TCalculator::IsGrandTotalSeriesRow, {16, 17, 18}},
        {"IsLineGroupRow", &TCalculator::IsLineGroupRow, {9, 10, 11, 12}},
        {"IsStatisticsGroupRow", &TCalculator::IsStatisticsGroupRow, {}},
        {"IsStandardSeriesRow", &TCalculator::IsStandardSeriesRow, {0, 1, 2, 3, 4, 5, 6, 20}},
        // The heading row is no tape line: its Symbols heading is no line code.
        {"IsTopLevelSeriesRow", &TCalculator::IsTopLevelSeriesRow, {1, 2, 3, 4, 5, 6, 14, 17, 20}},
    };
    for (const TCase &test : cases) {
        for (int row = -1; row <= 21; ++row) {
            const bool expected = std::find(test.trueRows.begin(), test.trueRows.end(), row) != test.trueRows.end();
            EXPECT_EQ((c.*test.test)(row), expected) << test.name << " row " << row;
        }
    }
    EXPECT_TRUE(c.IsTotalKindLine(4)) << "a total line with its item count";
    EXPECT_FALSE(c.IsTotalKindLine(10)) << "a line-group label beginning with T";
}

TEST(TapePredicates, StypVariantsAndStatisticsGroup)
{
    TTestTape tape;
    BuildLineGroupTape(tape);
    TCalculator &c = *tape;
    EXPECT_TRUE(c.IsStatisticsGroupRow(9));
    EXPECT_TRUE(c.IsStatisticsGroupBoundary(8));
    EXPECT_TRUE(c.IsStatisticsGroupBoundary(13));
    EXPECT_FALSE(c.IsStatisticsGroupBoundary(9));
    EXPECT_FALSE(c.IsStatisticsGroupBoundary(2)) << "another line group";
    EXPECT_TRUE(c.IsClearableStatisticsLine(8));
    EXPECT_TRUE(c.IsClearableStatisticsLine(13));
    EXPECT_FALSE(c.IsClearableStatisticsLine(9)) << "a result row with its label";
    EXPECT_FALSE(c.IsClearableStatisticsLine(10)) << "a call line followed by its rule line";
    EXPECT_FALSE(c.IsClearableStatisticsLine(3)) << "not a statistics group";
    c.SetLineCode(QStringLiteral("="), 11);
    c.SetLineCode(QStringLiteral(" "), 12);
    EXPECT_TRUE(c.IsClearableStatisticsLine(12));

    TTestTape variants;
    variants.Build({{" ", "", "STYP=groc"}, {" ", "", "STYP=grac"}, {" ", "", "STYP=h"}});
    EXPECT_TRUE(variants->IsGroupTotalVariantRow(1));
    EXPECT_TRUE(variants->IsGrandTotalVariantRow(2));
    EXPECT_FALSE(variants->IsGroupTotalVariantRow(2));
    EXPECT_FALSE(variants->IsStandardSeriesRow(3));
    EXPECT_FALSE(variants->IsGroupTotalVariantRow(-1));
}

TEST(TapePredicates, CharactersAndTexts)
{
    qvGloCon::TScopedEntryCharacters keep;
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);
    TTestTape tape;
    TCalculator &c = *tape;

    for (QChar ch : QStringLiteral("TSHBDgG"))
        EXPECT_TRUE(TCalculator::IsTotalKindChar(ch));
    for (QChar ch : QStringLiteral(" Z=tsG2"))
        EXPECT_EQ(TCalculator::IsTotalKindChar(ch), ch == u'G');
    EXPECT_FALSE(TCalculator::IsTotalKindChar(QChar()));

    struct TTextCase {
        const char *text;
        bool total;
    };
    for (const TTextCase t : {TTextCase{"T", true}, TTextCase{"T(12)", true}, TTextCase{"g(3)", true},
                              TTextCase{"Tot", false}, TTextCase{"", false}, TTextCase{"Z", false},
                              TTextCase{"avg", false}})
        EXPECT_EQ(TCalculator::IsTotalCodeText(QString::fromLatin1(t.text)), t.total) << t.text;

    const QChar divide = qvGloCon::StandardDivideChar;
    for (QChar ch : {QChar(u'+'), QChar(u'-'), QChar(u'X'), QChar(u'R'), QChar(u'P'), divide})
        EXPECT_TRUE(TCalculator::IsOperatorChar(ch));
    for (QChar ch : {QChar(u'x'), QChar(u'*'), QChar(u'/'), QChar(u'r'), QChar()})
        EXPECT_FALSE(TCalculator::IsOperatorChar(ch));
    EXPECT_TRUE(TCalculator::IsMultiplicativeOperatorChar(divide));
    EXPECT_FALSE(TCalculator::IsMultiplicativeOperatorChar(u'+'));
    qvGloCon::SetDivideOperChar(qvGloCon::AlternativeDivideChar);
    EXPECT_TRUE(TCalculator::IsOperatorChar(u'/'));
    EXPECT_FALSE(TCalculator::IsOperatorChar(divide));
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);

    for (QChar ch : QStringLiteral("+-*xX\u00D7\u00F7/rRpP^"))
        EXPECT_TRUE(c.IsOperatorKeyChar(ch));
    EXPECT_FALSE(c.IsOperatorKeyChar(u'a'));
    EXPECT_FALSE(c.IsOperatorKeyChar(u'5'));
    tape.Calc->Settings().AKeyIsPlusKey = true;
    EXPECT_TRUE(c.IsOperatorKeyChar(u'a'));
    EXPECT_TRUE(c.IsOperatorKeyChar(u'A'));

    EXPECT_TRUE(TCalculator::IsFractionChar(u'/'));
    EXPECT_TRUE(TCalculator::IsFractionChar(qvGloCon::FractionLeaderChar()));
    EXPECT_FALSE(TCalculator::IsFractionChar(u'.'));
    EXPECT_EQ(TCalculator::FractionSeparator(), qvGloCon::FractionLeaderChar());
    EXPECT_TRUE(TCalculator::IsMinusChar(u'-'));
    EXPECT_FALSE(TCalculator::IsMinusChar(u'+'));

    for (const char *code : {"DE", "T2", "T3", "SC"})
        EXPECT_TRUE(TCalculator::IsTotalTypeCode(QString::fromLatin1(code)));
    for (const char *code : {"de", "T", "", "D"})
        EXPECT_FALSE(TCalculator::IsTotalTypeCode(QString::fromLatin1(code)));
    EXPECT_TRUE(TCalculator::IsTrigUnitsChar(u'R'));
    EXPECT_TRUE(TCalculator::IsTrigUnitsChar(u'D'));
    EXPECT_FALSE(TCalculator::IsTrigUnitsChar(u'd'));

    EXPECT_FALSE(c.IsFixedColumn(0));
    c.PlaceColumnKind(TapeColumn::Annotations, true);
    EXPECT_TRUE(c.IsFixedColumn(0));
    EXPECT_FALSE(c.IsFixedColumn(1));
    EXPECT_FALSE(c.IsFixedColumn(-1));
}

TEST(TapePredicates, TapeLettersInUse)
{
    TTestTape tape;
    TCalculator &c = *tape;
    for (QChar letter : {QChar(u'm'), QChar(u's'), QChar(u't')})
        EXPECT_TRUE(c.IsTapeLetterInUse(letter));
    EXPECT_FALSE(c.IsTapeLetterInUse(u'a'));
    EXPECT_TRUE(c.IsCopyCommandLetter(u'c'));
    EXPECT_FALSE(c.IsCopyCommandLetter(u'l'));
    EXPECT_TRUE(c.IsLinkCommandLetter(u'l'));
    EXPECT_TRUE(c.IsLinkCommandLetter(u't'));
    EXPECT_FALSE(c.IsLinkCommandLetter(u'c'));

    c.OnIsAuxTapeIdUsed = [](QChar letter) { return letter == u'a'; };
    EXPECT_TRUE(c.IsTapeLetterInUse(u'a'));
    EXPECT_TRUE(c.IsCopyCommandLetter(u'a'));
    EXPECT_TRUE(c.IsLinkCommandLetter(u'a'));
    EXPECT_FALSE(c.IsTapeLetterInUse(u'b'));
}

TEST(TapePredicates, LinkAndTableColumnTests)
{
    const QString id = QStringLiteral("1234567890123456");
    TTestTape tape;
    tape.Build({
        {" ", "5", "LID=" + LinkCmd(u'S', id)},
        {" ", "5", "\"LID=" + LinkCmd(u'D', id, QStringLiteral("P")) + "\""}, // quoted: holds a comma
        {" ", "5", "LID=XS+" + id},
        {" ", "5", "LID=AS+12345"},
        {" ", "5", "TCID=5555666677778888"},
        {" ", "5", "TCN=3"},
    });
    TCalculator &c = *tape;
    EXPECT_TRUE(c.IsLinkSource(1));
    EXPECT_FALSE(c.IsLinkDestination(1));
    EXPECT_FALSE(c.IsPermanentLinkAt(1));
    EXPECT_TRUE(c.IsLinkDestination(2));
    EXPECT_TRUE(c.IsPermanentLinkAt(2));
    EXPECT_FALSE(c.IsLinkSource(3)) << "bad state letter";
    EXPECT_FALSE(c.IsLinkSource(4)) << "short id";
    EXPECT_TRUE(c.HasTableColumnAt(5));
    EXPECT_FALSE(c.HasTableColumnAt(6));
    tape.Grid.SetCurrent(0, 5);
    EXPECT_TRUE(c.FocusHasTableColumn());
    tape.Grid.SetCurrent(0, 6);
    EXPECT_FALSE(c.FocusHasTableColumn());
}

// --- A plain tape ------------------------------------------------------------------------

TEST(TapeFinders, SeriesBoundsOnAPlainTape)
{
    TTestTape tape;
    BuildPlainTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](bool (TCalculator::*f)(int, int &) const, int row) {
        return FindRow([&](int &r) { return (c.*f)(row, r); });
    };
    EXPECT_EQ(find(&TCalculator::FindSeriesEnd, 2), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesEnd, 5), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesEnd, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindSeriesLastRow, 6), 6);
    EXPECT_EQ(find(&TCalculator::FindSeriesLastRow, 1), 5);
    EXPECT_EQ(find(&TCalculator::FindNextSeriesStart, 1), 6);
    EXPECT_EQ(find(&TCalculator::FindNextSeriesStart, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindSeriesStart, 4), 1);
    EXPECT_EQ(find(&TCalculator::FindSeriesStart, 5), 1);
    EXPECT_EQ(find(&TCalculator::FindSeriesStart, 6), 6);
    EXPECT_EQ(find(&TCalculator::FindSeriesStart, 9), -1);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 4), 5) << "the zero total is returned";
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 5), -1);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 5), 4);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 1), -1);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRow, 2), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRow, 6), 6);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRowOfRow, 3), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 2), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindStandardSeriesTotalLine, 2), 4);
    EXPECT_EQ(find(&TCalculator::FindStandardSeriesTotalLine, 6), 6);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRow, 4), 1);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRowOfSeries, 4), 1);
    EXPECT_EQ(find(&TCalculator::FindPreviousTopSeriesEnd, 6), 5);
    EXPECT_EQ(find(&TCalculator::FindPreviousTopSeriesEnd, 4), -1);
    EXPECT_EQ(c.FindTotalLineOfRow(2), 4);
    EXPECT_EQ(c.FindTotalLineOfRow(6), -1);
    EXPECT_EQ(c.FindTotalLineOfRow(-1), -1);

    EXPECT_TRUE(c.IsSeriesFirstRow(1));
    EXPECT_FALSE(c.IsSeriesFirstRow(2));
    EXPECT_TRUE(c.IsSeriesFirstRow(6));
    EXPECT_FALSE(c.IsSeriesFirstRow(7));
    EXPECT_TRUE(c.IsFirstEntryOfSeries(1));
    EXPECT_FALSE(c.IsFirstEntryOfSeries(2));
    EXPECT_TRUE(c.IsFirstEntryOfSeries(6));
    EXPECT_TRUE(c.IsFirstEntryLine(6));
    EXPECT_FALSE(c.IsFirstEntryLine(4));
    EXPECT_TRUE(c.FollowsSeriesEnd(6));
    EXPECT_TRUE(c.FollowsSeriesEnd(1));
    EXPECT_FALSE(c.FollowsSeriesEnd(2));
    EXPECT_TRUE(c.IsEntryBeforeTotalBlock(2));
    EXPECT_FALSE(c.IsEntryBeforeTotalBlock(1));
    EXPECT_TRUE(c.FollowsTotalLine(5));
    EXPECT_FALSE(c.FollowsTotalLine(2));
    EXPECT_TRUE(c.IsInLastSeries(6));
    EXPECT_FALSE(c.IsInLastSeries(2));
    EXPECT_TRUE(c.IsTopRowInLastSeries(6));
    EXPECT_FALSE(c.IsOneEntrySeries(1)) << "two entries";
    EXPECT_TRUE(c.IsFirstRow(1));
    EXPECT_TRUE(c.IsLastRow(6));
    EXPECT_TRUE(c.IsHeadingRow(0));
    EXPECT_FALSE(c.IsHeadingRow(1));
}

TEST(TapeFinders, OneEntrySeriesAndTheTotalOfAnOpenSeries)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {"=", Rule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    EXPECT_TRUE(tape->IsOneEntrySeries(2));
    EXPECT_FALSE(tape->IsOneEntrySeries(5));

    // A series totalled on the last lines but not yet closed.
    tape.Build({{" ", "5"}, {" ", "4"}, {"=", Rule}, {"T", "9"}, {" ", ""}});
    EXPECT_EQ(tape->FindTotalLineOfRow(1), 4);
    tape->SetCellText(tape->EntriesColumn(), 5, QStringLiteral("3"));
    EXPECT_EQ(tape->FindTotalLineOfRow(1), -1) << "the last line holds an entry";

    // A one-line tape has no total even with a blank entry.
    tape.Build({{" ", ""}});
    EXPECT_EQ(tape->FindTotalLineOfRow(1), -1);
}

TEST(TapeFinders, CodeAndLineGroupWalks)
{
    TTestTape tape;
    BuildLineGroupTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](bool (TCalculator::*f)(int, int &) const, int row) {
        return FindRow([&](int &r) { return (c.*f)(row, r); });
    };
    auto code = [&c](bool (TCalculator::*f)(int, QChar, int &) const, int row, QChar ch) {
        return FindRow([&](int &r) { return (c.*f)(row, ch, r); });
    };
    EXPECT_EQ(code(&TCalculator::FindNextRowWithCode, 1, u'<'), 2);
    EXPECT_EQ(code(&TCalculator::FindNextRowWithCode, 2, u'<'), 8);
    EXPECT_EQ(code(&TCalculator::FindNextRowWithCode, 15, u'<'), -1);
    EXPECT_EQ(code(&TCalculator::FindNextRowWithCode, 1, QChar()), -1);
    EXPECT_EQ(code(&TCalculator::FindPreviousRowWithCode, 8, u'<'), 2);
    EXPECT_EQ(code(&TCalculator::FindPreviousRowWithCode, 2, u'<'), -1);
    EXPECT_EQ(code(&TCalculator::FindPreviousRowWithCode, 5, u' '), 3) << "a line-group row's code counts";

    EXPECT_EQ(find(&TCalculator::FindNextRowOutsideLineGroup, 1), 5);
    EXPECT_EQ(find(&TCalculator::FindPreviousRowOutsideLineGroup, 5), 1);
    EXPECT_EQ(find(&TCalculator::FindPreviousRowOutsideLineGroup, 1), -1);
    EXPECT_EQ(find(&TCalculator::FindNextRowOutsideLineGroup, 15), -1);
    EXPECT_EQ(find(&TCalculator::FindLineGroupStart, 3), 2);
    EXPECT_EQ(find(&TCalculator::FindLineGroupStart, 2), 2);
    EXPECT_EQ(find(&TCalculator::FindLineGroupEnd, 3), 4);
    EXPECT_EQ(find(&TCalculator::FindLineGroupEnd, 9), 13);
    EXPECT_EQ(find(&TCalculator::FindLineGroupStart, 5), -1);

    // Entry rows skip line groups.
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 1), 5);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 7), 14);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 5), 1);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRowInSeries, 14), 7);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRowInSeries, 9), 7);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRowInSeries, 3), 1);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRowInSeries, 3), 5);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRowInSeries, 12), 14);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 9), 14);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRowOfRow, 3), 14);
    EXPECT_EQ(c.FindTotalLineOfRow(3), 7);
    EXPECT_EQ(c.FindTotalLineOfRow(9), 7);

    EXPECT_EQ(c.GetSeriesTypeOfRow(3), QString());
    EXPECT_EQ(c.GetEffectiveSeriesType(9), QString());
    EXPECT_FALSE(c.FollowsSeriesEnd(3)) << "line-group rows";
    EXPECT_TRUE(c.FollowsSeriesEnd(15));
    EXPECT_FALSE(c.FollowsSeriesEnd(5));
    EXPECT_FALSE(c.IsFirstEntryOfSeries(5));
    EXPECT_FALSE(c.IsFirstEntryLine(3));
    EXPECT_TRUE(c.IsEntryBeforeTotalBlock(5));
    EXPECT_TRUE(c.FollowsTotalLine(14));
}

// --- Embedded series -------------------------------------------------------------------

TEST(TapeFinders, EmbeddedSeries)
{
    TTestTape tape;
    BuildEmbeddedTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](bool (TCalculator::*f)(int, int &) const, int row) {
        return FindRow([&](int &r) { return (c.*f)(row, r); });
    };
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesStart, 4), 2);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesStart, 2), 2);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesStart, 8), -1);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesEnd, 4), 7);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesEnd, 7), 7);
    EXPECT_EQ(find(&TCalculator::FindExternalTotalRow, 3), 8);
    EXPECT_EQ(find(&TCalculator::FindFirstEmbeddedRow, 6), 3);
    EXPECT_EQ(find(&TCalculator::FindFirstEmbeddedRow, 1), -1);
    EXPECT_EQ(find(&TCalculator::FindLastEmbeddedRow, 3), 6);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedTotalLine, 3), 6);
    EXPECT_EQ(find(&TCalculator::FindNextEmbeddedRow, 3), 4);
    EXPECT_EQ(find(&TCalculator::FindNextEmbeddedRow, 6), -1) << "the ')' line follows";
    EXPECT_EQ(find(&TCalculator::FindNextEmbeddedRow, 7), -1);
    EXPECT_EQ(find(&TCalculator::FindNextEmbeddedRow, 1), -1);
    EXPECT_EQ(find(&TCalculator::FindPreviousEmbeddedRow, 4), 3);
    EXPECT_EQ(find(&TCalculator::FindPreviousEmbeddedRow, 3), -1) << "the '(' line precedes";
    EXPECT_EQ(find(&TCalculator::FindPreviousEmbeddedRow, 7), 6);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRowInSeries, 3), 4);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRowInSeries, 6), 5);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 4), 7);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 7), 7);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 8), 11);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 1), 11);
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 1), 8);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 8), 1);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRowOfRow, 4), 6);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRowOfRow, 8), 11);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRowOfSeries, 4), 3);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRowOfSeries, 10), 1);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRow, 4), 1);
    EXPECT_EQ(c.FindTotalLineOfRow(4), 6);
    EXPECT_EQ(c.FindTotalLineOfRow(8), 10);

    int found = 0;
    EXPECT_TRUE(c.FindEmbeddedSeriesStartInRange(1, 12, found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(c.FindEmbeddedSeriesStartInRange(3, 12, found));
    EXPECT_EQ(found, -1);
    EXPECT_FALSE(c.FindEmbeddedSeriesStartInRange(2, 2, found));
    EXPECT_FALSE(c.FindEmbeddedSeriesStartInRange(1, 13, found));

    EXPECT_TRUE(c.IsEmbeddedSeriesExternalTotalRow(8));
    EXPECT_FALSE(c.IsEmbeddedSeriesExternalTotalRow(9));
    EXPECT_FALSE(c.IsEmbeddedSeriesExternalTotalRow(1));
    EXPECT_TRUE(c.IsInEmbeddedSeries(4));
    EXPECT_TRUE(c.IsInEmbeddedSeries(2));
    EXPECT_FALSE(c.IsInEmbeddedSeries(8));
    EXPECT_TRUE(c.IsFirstEmbeddedEntryLine(3));
    EXPECT_FALSE(c.IsFirstEmbeddedEntryLine(4));
    EXPECT_FALSE(c.IsFirstEmbeddedEntryLine(2));
    EXPECT_TRUE(c.IsFirstEntryLine(3));
    EXPECT_TRUE(c.IsLastLineOfEmbeddedSeries(6));
    EXPECT_FALSE(c.IsLastLineOfEmbeddedSeries(5));
    EXPECT_FALSE(c.IsLastLineOfEmbeddedSeries(7));
    EXPECT_TRUE(c.IsEmbeddedTotalLine(6));
    EXPECT_FALSE(c.IsEmbeddedTotalLine(10));
    EXPECT_FALSE(c.IsTopLevelSeriesRow(4));
    EXPECT_TRUE(c.IsTopLevelSeriesRow(8));
    EXPECT_FALSE(c.IsFirstEntryOfSeries(8)) << "the series began at line 1";
    EXPECT_FALSE(c.IsInLastSeries(4)) << "embedded rows";
    EXPECT_FALSE(c.IsEntryBeforeTotalBlock(4)) << "no zero total inside an embedded series";
    EXPECT_TRUE(c.FollowsTotalLine(7));
    EXPECT_FALSE(c.FollowsTotalLine(8));
    EXPECT_TRUE(c.IsFinalTotalLine(10));
    EXPECT_FALSE(c.IsFinalTotalLine(6)) << "inside an embedded series";

    EXPECT_EQ(c.GetSeriesTypeOfRow(4), QStringLiteral("e"));
    EXPECT_EQ(c.GetEffectiveSeriesType(4), QString());
    EXPECT_EQ(c.GetEffectiveSeriesType(2), QString());
    EXPECT_EQ(c.GetEffectiveSeriesType(12), QString());
    EXPECT_EQ(c.GetEffectiveSeriesType(13), QStringLiteral("?"));
    EXPECT_EQ(c.GetSeriesTypeOfRow(-1), QStringLiteral("?"));

    EXPECT_EQ(c.GetDecimalPlacesForRow(4), 3);
    EXPECT_EQ(c.GetDecimalPlacesForRow(8), 2);
    EXPECT_EQ(c.GetDecimalPlacesForRow(12), 2) << "the tape default";
}

TEST(TapeFinders, EmbeddedSeriesAtTheStartOfASeriesAndEmptyOnes)
{
    TTestTape tape;
    tape.Build({
        {"(", "+", "STYP=e"},  // 1
        {" ", "", "STYP=e"},   // 2
        {")", "", "STYP=e"},   // 3
        {" ", "+0"},           // 4
        {" ", "4"},            // 5
    });
    TCalculator &c = *tape;
    EXPECT_TRUE(c.IsFirstEntryOfSeries(4));
    EXPECT_FALSE(c.IsFirstEntryOfSeries(5));
    EXPECT_TRUE(c.IsEmptyEmbeddedSeriesLine(2));
    EXPECT_TRUE(c.IsLastLineOfEmbeddedSeries(2));
    EXPECT_TRUE(c.IsFirstEmbeddedEntryLine(2));
    EXPECT_EQ(c.FindTotalLineOfRow(2), -1) << "the embedded series has no total";
    c.SetCellText(c.EntriesColumn(), 2, QStringLiteral("5"));
    EXPECT_FALSE(c.IsEmptyEmbeddedSeriesLine(2));

    // An embedded series that opens a series after a zero total.
    tape.Build({
        {" ", "5"},              // 1
        {"=", Rule},             // 2
        {"T", "5"},              // 3
        {"Z", "0"},              // 4
        {"(", "+", "STYP=e"},    // 5
        {" ", "2", "STYP=e"},    // 6
        {")", "", "STYP=e"},     // 7
        {" ", "+2"},             // 8
    });
    EXPECT_TRUE(c.IsFirstEntryOfSeries(8));
}

TEST(TapeFinders, LineGroupsAroundEmbeddedSeries)
{
    TTestTape tape;
    tape.Build({
        {" ", "5 ft", "STYP=gro"},        // 1 a row of a group total block
        {"<", "", "STYP=lgfi"},           // 2 line group before the '(' line
        {" ", "5 ft 0 in", "STYP=lgfi"},  // 3
        {">", "", "STYP=lgfi"},           // 4
        {"(", "+", "STYP=e"},             // 5
        {" ", "5 ft", "STYP=e"},          // 6
        {"<", "", "STYP=lgfi"},           // 7 line group inside the embedded series
        {" ", "5 ft 0 in", "STYP=lgfi"},  // 8
        {">", "", "STYP=lgfi"},           // 9
        {")", "", "STYP=e,SDP=4"},        // 10
        {" ", "+5", "STYP=gro"},          // 11
        {"]", "", "STYP=gro,SDP=1"},      // 12
    });
    const TCalculator &c = *tape;
    auto find = [&c](bool (TCalculator::*f)(int, int &) const, int row) {
        return FindRow([&](int &r) { return (c.*f)(row, r); });
    };
    EXPECT_EQ(c.GetSeriesTypeOfRow(8), QStringLiteral("e"));
    EXPECT_EQ(c.GetEffectiveSeriesType(8), QStringLiteral("gro"));
    EXPECT_TRUE(c.IsInEmbeddedSeries(8));
    EXPECT_EQ(c.GetSeriesTypeOfRow(3), QStringLiteral("gro")) << "the container's type";
    EXPECT_FALSE(c.IsInEmbeddedSeries(3));
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesStart, 8), 5);
    EXPECT_EQ(find(&TCalculator::FindEmbeddedSeriesEnd, 8), 10);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 8), 10);
    EXPECT_EQ(find(&TCalculator::FindLastEmbeddedRow, 6), 6);
    EXPECT_EQ(find(&TCalculator::FindNextEmbeddedRow, 8), -1) << "the ')' line follows the line group";
    EXPECT_EQ(find(&TCalculator::FindNextEntryRowInSeries, 8), -1);
    EXPECT_EQ(find(&TCalculator::FindPreviousEmbeddedRow, 8), 6);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRowInSeries, 6), -1);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRowOfRow, 8), 6);
    EXPECT_EQ(find(&TCalculator::FindFirstEmbeddedRow, 8), 6);
    EXPECT_EQ(find(&TCalculator::FindExternalTotalRow, 6), 11);
    EXPECT_TRUE(c.IsLastLineOfEmbeddedSeries(6));
    EXPECT_EQ(c.GetDecimalPlacesForRow(8), 4);

    // An embedded series opening with a line group.
    tape.Build({
        {"(", "+", "STYP=e"},              // 1
        {"<", "", "STYP=lgfi"},            // 2
        {">", "", "STYP=lgfi"},            // 3
        {" ", "5", "STYP=e"},              // 4
        {")", "", "STYP=e"},               // 5
        {" ", "+5"},                       // 6
    });
    EXPECT_EQ(find(&TCalculator::FindFirstEmbeddedRow, 4), 4);
}

// --- Group and grand totals -----------------------------------------------------------

TEST(TapeFinders, GroupAndGrandTotalRanges)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](bool (TCalculator::*f)(int, int &) const, int row) {
        return FindRow([&](int &r) { return (c.*f)(row, r); });
    };
    int first = 0;
    int last = 0;
    EXPECT_TRUE(c.FindGroupTotalRange(10, first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 11);
    EXPECT_TRUE(c.FindGroupTotalRange(11, first, last));
    EXPECT_EQ(last, 11);
    EXPECT_TRUE(c.FindGrandTotalRange(17, first, last));
    EXPECT_EQ(first, 1) << "a grand range starts after the previous '}' only";
    EXPECT_EQ(last, 21);
    EXPECT_TRUE(c.FindGroupTotalRange(27, first, last));
    EXPECT_EQ(first, 22) << "after the grand total block";
    EXPECT_EQ(last, 28);
    EXPECT_FALSE(c.FindGroupTotalRange(17, first, last));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_FALSE(c.FindGrandTotalRange(10, first, last));

    EXPECT_EQ(find(&TCalculator::FindSeriesResultRow, 9), 10) << "the 'g' line";
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRow, 17), 20);
    EXPECT_EQ(find(&TCalculator::FindSeriesResultRow, 1), 4) << "the 'Z' line";
    EXPECT_EQ(c.FindTotalLineOfRow(1), 3);
    EXPECT_EQ(c.FindTotalLineOfRow(10), 10);
    EXPECT_EQ(c.FindTotalLineOfRow(18), 20);
    EXPECT_EQ(find(&TCalculator::FindStandardSeriesTotalLine, 10), -1) << "not a standard series";
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 10), -1) << "']' stops the search";
    EXPECT_EQ(find(&TCalculator::FindNextEntryRow, 17), 18);
    EXPECT_EQ(find(&TCalculator::FindPreviousEntryRow, 11), 10);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRow, 10), 10);
    EXPECT_EQ(find(&TCalculator::FindFirstEntryRow, 19), 17);
    EXPECT_EQ(find(&TCalculator::FindGrandTotalLineFrom, 1), 20);
    EXPECT_EQ(find(&TCalculator::FindGrandTotalLineFrom, 20), 20);
    EXPECT_EQ(find(&TCalculator::FindGrandTotalLineFrom, 21), -1);
    EXPECT_EQ(find(&TCalculator::FindTotalSeriesLineFrom, 1), 10);
    EXPECT_EQ(find(&TCalculator::FindTotalSeriesLineFrom, 11), 20);
    EXPECT_EQ(find(&TCalculator::FindTotalSeriesLineFrom, 21), 27);
    EXPECT_EQ(find(&TCalculator::FindPreviousTopSeriesEnd, 13), 11);
    EXPECT_EQ(find(&TCalculator::FindPreviousTopSeriesEnd, 4), 4);
    EXPECT_EQ(find(&TCalculator::FindSeriesSettingsRow, 10), 11);
    EXPECT_EQ(find(&TCalculator::FindNextSeriesStart, 10), 12);

    EXPECT_EQ(c.GetEffectiveSeriesType(10), QStringLiteral("gro"));
    EXPECT_EQ(c.GetEffectiveSeriesType(18), QStringLiteral("gra"));
    EXPECT_EQ(c.GetEffectiveSeriesType(1), QString());
    EXPECT_TRUE(c.IsFinalTotalLine(3));
    EXPECT_TRUE(c.IsFinalTotalLine(10));
    EXPECT_TRUE(c.IsFinalTotalLine(20));
    EXPECT_FALSE(c.IsFinalTotalLine(17)) << "a content line";
    EXPECT_FALSE(c.IsFinalTotalLine(2));
    EXPECT_TRUE(c.IsFirstEntryOfSeries(12));
    EXPECT_FALSE(c.IsFirstEntryOfSeries(10));
    EXPECT_TRUE(c.IsTopRowInLastSeries(29));
    EXPECT_FALSE(c.IsTopRowInLastSeries(27));

    EXPECT_EQ(c.GetDecimalPlacesForRow(3), 0);
    EXPECT_EQ(c.GetDecimalPlacesForRow(7), 1) << "the zero total's own places";
    EXPECT_EQ(c.GetDecimalPlacesForRow(10), 1);
    EXPECT_EQ(c.GetDecimalPlacesForRow(27), 2) << "no SDP: the start-up places";
}

// --- Sortable segments -----------------------------------------------------------------

TEST(TapeFinders, SortableSegments)
{
    TTestTape tape;
    tape.Build({
        {" ", "5"},               // 1
        {" ", "-2"},              // 2
        {" ", "10"},              // 3
        {"(", "+", "STYP=e"},     // 4
        {" ", "1", "STYP=e"},     // 5
        {" ", "2", "STYP=e"},     // 6
        {" ", "3", "STYP=e"},     // 7
        {")", "", "STYP=e"},      // 8
        {" ", "+6"},              // 9
        {" ", "4"},               // 10
        {"=", Rule},              // 11
        {"T", "25"},              // 12
        {"Z", "0"},               // 13
        {" ", "1"},               // 14
        {" ", "2"},               // 15
        {" ", ""},                // 16
    });
    const TCalculator &c = *tape;
    struct TCase {
        int row;
        int first;
        int last;
    };
    for (const TCase t : {TCase{2, 1, 3}, TCase{1, 1, 3}, TCase{5, 5, 7}, TCase{6, 5, 7}, TCase{10, 10, 10},
                          TCase{14, 14, 15}, TCase{16, 14, 15}, TCase{7, -1, -1}, TCase{9, -1, -1},
                          TCase{4, -1, -1}, TCase{11, -1, -1}, TCase{12, -1, -1}, TCase{13, -1, -1},
                          TCase{0, -1, -1}, TCase{17, -1, -1}}) {
        int first = 0;
        int last = 0;
        const bool ok = c.FindSortableSegment(t.row, first, last);
        EXPECT_EQ(ok, t.first != -1) << t.row;
        EXPECT_EQ(first, t.first) << t.row;
        EXPECT_EQ(last, t.last) << t.row;
    }

    // The typing line after a total is no segment; nor is a one-line tape
    // or a row of a total block.
    tape.Build({{" ", "5"}, {"=", Rule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    int first = 0;
    int last = 0;
    EXPECT_FALSE(c.FindSortableSegment(5, first, last));
    tape.Build({{" ", "5"}});
    EXPECT_FALSE(c.FindSortableSegment(1, first, last));
    tape.Build({{" ", "5", "STYP=gro"}, {" ", "6", "STYP=grac"}, {" ", ""}});
    EXPECT_FALSE(c.FindSortableSegment(1, first, last));
    EXPECT_FALSE(c.FindSortableSegment(2, first, last));
    tape.Build({{" ", "5"}, {"<", "", "STYP=lgfi"}, {" ", "", "STYP=lgfi"}, {">", "", "STYP=lgfi"}, {" ", "6"}, {" ", ""}});
    EXPECT_FALSE(c.FindSortableSegment(3, first, last));
    EXPECT_TRUE(c.FindSortableSegment(1, first, last));
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(c.FindSortableSegment(6, first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
}

// Every finder and predicate is false on rows outside the grid.
TEST(TapeFinders, InvalidRowsFindNothing)
{
    TTestTape tape;
    BuildEmbeddedTape(tape);
    const TCalculator &c = *tape;
    using TFinder = bool (TCalculator::*)(int, int &) const;
    const std::vector<TFinder> finders = {
        &TCalculator::FindNextRowOutsideLineGroup,   &TCalculator::FindPreviousRowOutsideLineGroup,
        &TCalculator::FindSeriesStart,               &TCalculator::FindSeriesEnd,
        &TCalculator::FindSeriesLastRow,             &TCalculator::FindNextSeriesStart,
        &TCalculator::FindSeriesSettingsRow,         &TCalculator::FindEmbeddedSeriesStart,
        &TCalculator::FindEmbeddedSeriesEnd,         &TCalculator::FindExternalTotalRow,
        &TCalculator::FindFirstEmbeddedRow,          &TCalculator::FindLastEmbeddedRow,
        &TCalculator::FindEmbeddedTotalLine,         &TCalculator::FindNextEmbeddedRow,
        &TCalculator::FindPreviousEmbeddedRow,       &TCalculator::FindLineGroupStart,
        &TCalculator::FindLineGroupEnd,              &TCalculator::FindNextEntryRow,
        &TCalculator::FindPreviousEntryRow,          &TCalculator::FindNextEntryRowInSeries,
        &TCalculator::FindPreviousEntryRowInSeries,  &TCalculator::FindFirstEntryRow,
        &TCalculator::FindFirstEntryRowOfSeries,     &TCalculator::FindSeriesResultRow,
        &TCalculator::FindSeriesResultRowOfRow,      &TCalculator::FindStandardSeriesTotalLine,
        &TCalculator::FindGrandTotalLineFrom,        &TCalculator::FindTotalSeriesLineFrom,
        &TCalculator::FindPreviousTopSeriesEnd,
    };
    using TPredicate = bool (TCalculator::*)(int) const;
    const std::vector<TPredicate> predicates = {
        &TCalculator::IsBoundaryLine,          &TCalculator::IsSeriesEndLine,
        &TCalculator::IsOrdinaryEntryLine,     &TCalculator::IsTotalKindLine,
        &TCalculator::IsEmbeddedSeriesRow,     &TCalculator::IsStandardSeriesRow,
        &TCalculator::IsLineGroupRow,          &TCalculator::IsSeriesFirstRow,
        &TCalculator::FollowsSeriesEnd,        &TCalculator::IsTopLevelSeriesRow,
        &TCalculator::IsEmbeddedSeriesExternalTotalRow, &TCalculator::IsInEmbeddedSeries,
        &TCalculator::IsFirstEntryOfSeries,    &TCalculator::IsFirstEntryLine,
        &TCalculator::IsInLastSeries,          &TCalculator::IsOneEntrySeries,
        &TCalculator::FollowsTotalLine,        &TCalculator::IsEntryBeforeTotalBlock,
        &TCalculator::IsLastRow,               &TCalculator::IsFirstRow,
        &TCalculator::IsFinalTotalLine,        &TCalculator::IsLinkSource,
        &TCalculator::IsEntryBlank,            &TCalculator::IsNegativeEntryAt,
    };
    for (int row : {-5, -1, 13, 100}) {
        for (size_t i = 0; i < finders.size(); ++i)
            EXPECT_EQ(FindRow([&](int &r) { return (c.*finders[i])(row, r); }), -1) << "finder " << i << " row " << row;
        for (size_t i = 0; i < predicates.size(); ++i)
            EXPECT_FALSE((c.*predicates[i])(row)) << "predicate " << i << " row " << row;
        EXPECT_EQ(c.FindTotalLineOfRow(row), -1);
        EXPECT_EQ(c.GetEffectiveSeriesType(row), QStringLiteral("?"));
    }
}
