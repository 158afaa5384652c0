// Row predicates and finders on hand-built tapes.
#include "TapeFixture.h"

#include "qvGloCon.h"

namespace {

using namespace std::placeholders;

// Entry text for rule lines. It is separate from the "=" line code in the first column, which the
// row predicates tell apart by series type as well.
const QString Rule = QStringLiteral("==========");

// Two entries, rule, total, zero total, and an open series of one entry.
void BuildPlainTape(TTestTape &tape)
{
    // Rows 1 to 5 form a closed series (5 + 3 = 8), and row 6 starts one with no zero total.
    // Finders that need a closing line therefore succeed up to row 5 and return -1 from row 6.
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
    // The inner series adds up to 2 + 3 = 5, which row 8 brings out as +5.000, and the outer one
    // to 5 + 5 = 10.00. The decimal places sit on the closing lines, SDP=3 on row 7 and SDP=2 on
    // row 11, so a lookup that picks the wrong closing line gives a visibly different number.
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
    // The first group splits the entries 5 ft and 3, and the second stands between the total in
    // row 7 and the zero total in row 14. A walk over entry rows has to jump from 1 to 5 and from
    // 7 to 14. Row 11 has the "=" code of a rule line but belongs to the statistics group.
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
    // A catalogue of line codes and series types, not a tape that adds up. Some codes appear twice
    // under different types, so that a predicate reading only the code, or only the type, gives a
    // wrong row: "=" in rows 5 and 11, "Z" in rows 6 and 19.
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
    // trueRows is the complete answer: a row that is not listed is required to be false, so adding
    // a row to the tape above means going through all the lists again.
    struct TCase {
        const char *name;
        bool (TTapeStructure::*test)(int) const;
        std::vector<int> trueRows;
    };
    // The near misses matter most. Row 10, labelled "Total" in a line group, is a total code line
    // but no total kind line. The rule in row 11 counts as a line-group rule and not as a total
    // indicator. The zero total in row 19 is embedded, so it ends a series but not a top one.
    // Among the total blocks, rows 14 and 17 are top-level rows while their bracket lines are not.
    const std::vector<TCase> cases = {
        {"IsEmbeddedSeriesStart", &TTapeStructure::IsEmbeddedSeriesStart, {7}},
        {"IsEmbeddedSeriesEnd", &TTapeStructure::IsEmbeddedSeriesEnd, {8}},
        {"IsLineGroupStart", &TTapeStructure::IsLineGroupStart, {9}},
        {"IsLineGroupEnd", &TTapeStructure::IsLineGroupEnd, {12}},
        {"IsGroupTotalRangeStart", &TTapeStructure::IsGroupTotalRangeStart, {13}},
        {"IsGroupTotalRangeEnd", &TTapeStructure::IsGroupTotalRangeEnd, {15}},
        {"IsGrandTotalRangeStart", &TTapeStructure::IsGrandTotalRangeStart, {16}},
        {"IsGrandTotalRangeEnd", &TTapeStructure::IsGrandTotalRangeEnd, {18}},
        {"IsBoundaryLine", &TTapeStructure::IsBoundaryLine, {7, 8, 9, 12, 13, 15, 16, 18}},
        {"IsLeadingBoundaryLine", &TTapeStructure::IsLeadingBoundaryLine, {7, 9, 13, 16}},
        {"IsBlockOpeningLine", &TTapeStructure::IsBlockOpeningLine, {9, 13, 16}},
        {"IsTrailingBoundaryLine", &TTapeStructure::IsTrailingBoundaryLine, {8, 12, 15, 18}},
        {"IsSeriesBoundaryLine", &TTapeStructure::IsSeriesBoundaryLine, {7, 8, 13, 15, 16, 18}},
        {"IsSeriesEndLine", &TTapeStructure::IsSeriesEndLine, {6, 15, 18, 19}},
        {"IsClosingLine", &TTapeStructure::IsClosingLine, {6, 8, 15, 18, 19}},
        {"IsTopSeriesEndLine", &TTapeStructure::IsTopSeriesEndLine, {6, 15, 18}},
        {"IsZeroTotalLine", &TTapeStructure::IsZeroTotalLine, {6, 19}},
        {"IsZeroTotalRow", &TTapeStructure::IsZeroTotalRow, {6, 19}},
        {"IsOrdinaryEntryLine", &TTapeStructure::IsOrdinaryEntryLine, {1, 2}},
        {"IsTotalKindLine", &TTapeStructure::IsTotalKindLine, {3, 4, 14, 17}},
        {"IsTotalIndicatorLine", &TTapeStructure::IsTotalIndicatorLine, {5}},
        {"IsTotalCodeLine", &TTapeStructure::IsTotalCodeLine, {4, 10}},
        {"IsLineGroupRuleLine", &TTapeStructure::IsLineGroupRuleLine, {11}},
        {"IsGroupTotalLine", &TTapeStructure::IsGroupTotalLine, {14}},
        {"IsGrandTotalLine", &TTapeStructure::IsGrandTotalLine, {17}},
        {"IsEmbeddedSeriesRow", &TTapeStructure::IsEmbeddedSeriesRow, {7, 8, 19}},
        {"IsGroupTotalSeriesRow", &TTapeStructure::IsGroupTotalSeriesRow, {13, 14, 15}},
        {"IsGrandTotalSeriesRow", &TTapeStructure::IsGrandTotalSeriesRow, {16, 17, 18}},
        {"IsLineGroupRow", &TTapeStructure::IsLineGroupRow, {9, 10, 11, 12}},
        {"IsStatisticsGroupRow", &TTapeStructure::IsStatisticsGroupRow, {}},
        {"IsStandardSeriesRow", &TTapeStructure::IsStandardSeriesRow, {0, 1, 2, 3, 4, 5, 6, 20}},
        // The heading row is no tape line: its Symbols heading is no line code.
        {"IsTopLevelSeriesRow", &TTapeStructure::IsTopLevelSeriesRow, {1, 2, 3, 4, 5, 6, 14, 17, 20}},
    };
    for (const TCase &test : cases) {
        // Runs from one row before the heading to one row after the 20 built ones, so the
        // out-of-range answers are checked together with the real rows.
        for (int row = -1; row <= 21; ++row) {
            const bool expected = std::find(test.trueRows.begin(), test.trueRows.end(), row) != test.trueRows.end();
            // The parentheses around the member access are required, because a function call binds
            // more tightly than the .* operator.
            EXPECT_EQ((c.Structure().*test.test)(row), expected) << test.name << " row " << row;
        }
    }
    EXPECT_TRUE(c.Structure().IsTotalKindLine(4)) << "a total line with its item count";
    EXPECT_FALSE(c.Structure().IsTotalKindLine(10)) << "a line-group label beginning with T";
}

TEST(TapePredicates, StypVariantsAndStatisticsGroup)
{
    TTestTape tape;
    BuildLineGroupTape(tape);
    // Not const, since line codes are changed further down to turn a result row into a clearable
    // one.
    TCalculator &c = *tape;
    EXPECT_TRUE(c.Structure().IsStatisticsGroupRow(9));
    // A boundary here is the "<" or ">" line of a statistics group. Row 9 lies inside the group
    // and row 2 opens a group of another type, so both are refused.
    EXPECT_TRUE(c.Structure().IsStatisticsGroupBoundary(8));
    EXPECT_TRUE(c.Structure().IsStatisticsGroupBoundary(13));
    EXPECT_FALSE(c.Structure().IsStatisticsGroupBoundary(9));
    EXPECT_FALSE(c.Structure().IsStatisticsGroupBoundary(2)) << "another line group";
    EXPECT_TRUE(c.Structure().IsClearableStatisticsLine(8));
    EXPECT_TRUE(c.Structure().IsClearableStatisticsLine(13));
    EXPECT_FALSE(c.Structure().IsClearableStatisticsLine(9)) << "a result row with its label";
    EXPECT_FALSE(c.Structure().IsClearableStatisticsLine(10)) << "a call line followed by its rule line";
    EXPECT_FALSE(c.Structure().IsClearableStatisticsLine(3)) << "not a statistics group";
    c.Rows().SetLineCode(QStringLiteral("="), 11);
    // Row 11 already has the "=" code from the builder, so what changes the answer is this blank
    // code replacing the label "Tot". Row 10 has a blank code too but stands right above the rule
    // line; row 12 is followed by ">", and so it becomes clearable.
    c.Rows().SetLineCode(QStringLiteral(" "), 12);
    EXPECT_TRUE(c.Structure().IsClearableStatisticsLine(12));

    TTestTape variants;
    // All three rows have blank line codes, so the answers can come only from the series type. The
    // two variants are kept apart from each other, and "h" is not a standard series although its
    // rows look like ordinary entries.
    variants.Build({{" ", "", "STYP=groc"}, {" ", "", "STYP=grac"}, {" ", "", "STYP=h"}});
    EXPECT_TRUE(variants->Structure().IsGroupTotalVariantRow(1));
    EXPECT_TRUE(variants->Structure().IsGrandTotalVariantRow(2));
    EXPECT_FALSE(variants->Structure().IsGroupTotalVariantRow(2));
    EXPECT_FALSE(variants->Structure().IsStandardSeriesRow(3));
    EXPECT_FALSE(variants->Structure().IsGroupTotalVariantRow(-1));
}

TEST(TapePredicates, CharactersAndTexts)
{
    qvGloCon::TScopedEntryCharacters keep;
    // The divide character is global state that the static predicates below read, so it is set to
    // a known value first.
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);
    TTestTape tape;
    TCalculator &c = *tape;

    for (QChar ch : QStringLiteral("TSHBDgG"))
        EXPECT_TRUE(TTapeStructure::IsTotalKindChar(ch));
    // Of these characters only the capital G is a total kind. The small t and s are refused
    // although T and S are accepted, so case matters; g and G are both listed in their own right.
    for (QChar ch : QStringLiteral(" Z=tsG2"))
        EXPECT_EQ(TTapeStructure::IsTotalKindChar(ch), ch == u'G');
    EXPECT_FALSE(TTapeStructure::IsTotalKindChar(QChar()));

    struct TTextCase {
        const char *text;
        bool total;
    };
    // A total code is a single kind letter, alone or followed by an item count in brackets. "Tot"
    // begins with T too, but the letters after it make it a label.
    for (const TTextCase t : {TTextCase{"T", true}, TTextCase{"T(12)", true}, TTextCase{"g(3)", true},
                              TTextCase{"Tot", false}, TTextCase{"", false}, TTextCase{"Z", false},
                              TTextCase{"avg", false}})
        EXPECT_EQ(TTapeStructure::IsTotalCodeText(QString::fromLatin1(t.text)), t.total) << t.text;

    const QChar divide = qvGloCon::StandardDivideChar;
    for (QChar ch : {QChar(u'+'), QChar(u'-'), QChar(u'X'), QChar(u'R'), QChar(u'P'), divide})
        EXPECT_TRUE(TTapeStructure::IsOperatorChar(ch));
    // The operators of an entry are matched exactly: small x and r are refused, and so are the
    // asterisk and the slash while the standard divide character is in force.
    for (QChar ch : {QChar(u'x'), QChar(u'*'), QChar(u'/'), QChar(u'r'), QChar()})
        EXPECT_FALSE(TTapeStructure::IsOperatorChar(ch));
    EXPECT_TRUE(TTapeStructure::IsMultiplicativeOperatorChar(divide));
    EXPECT_FALSE(TTapeStructure::IsMultiplicativeOperatorChar(u'+'));
    // Only one divide character counts at a time. After the switch the slash becomes an operator
    // and the standard character stops being one.
    qvGloCon::SetDivideOperChar(qvGloCon::AlternativeDivideChar);
    EXPECT_TRUE(TTapeStructure::IsOperatorChar(u'/'));
    EXPECT_FALSE(TTapeStructure::IsOperatorChar(divide));
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);

    // The key test is wider than the operator test above: x, *, / and r are accepted here although
    // IsOperatorChar refused them. The slash is taken with the standard divide character set, so a
    // key need not be the character that counts as operator in an entry.
    for (QChar ch : QStringLiteral("+-*xX\u00D7\u00F7/rRpP^"))
        EXPECT_TRUE(c.Typing().IsOperatorKeyChar(ch));
    EXPECT_FALSE(c.Typing().IsOperatorKeyChar(u'a'));
    EXPECT_FALSE(c.Typing().IsOperatorKeyChar(u'5'));
    // The letter a was refused two lines earlier. The setting turns both its small and its capital
    // form into operator keys.
    tape.Calc->Settings().AKeyIsPlusKey = true;
    EXPECT_TRUE(c.Typing().IsOperatorKeyChar(u'a'));
    EXPECT_TRUE(c.Typing().IsOperatorKeyChar(u'A'));

    EXPECT_TRUE(TTapeStructure::IsFractionChar(u'/'));
    EXPECT_TRUE(TTapeStructure::IsFractionChar(qvGloCon::FractionLeaderChar()));
    EXPECT_FALSE(TTapeStructure::IsFractionChar(u'.'));
    EXPECT_EQ(TCalculator::FractionSeparator(), qvGloCon::FractionLeaderChar());
    EXPECT_TRUE(TTapeStructure::IsMinusChar(u'-'));
    EXPECT_FALSE(TTapeStructure::IsMinusChar(u'+'));

    // Codes are compared whole and by case: "de" fails against "DE", and the first letter alone is
    // not enough.
    for (const char *code : {"DE", "T2", "T3", "SC"})
        EXPECT_TRUE(TTapeStructure::IsTotalTypeCode(QString::fromLatin1(code)));
    for (const char *code : {"de", "T", "", "D"})
        EXPECT_FALSE(TTapeStructure::IsTotalTypeCode(QString::fromLatin1(code)));
    EXPECT_TRUE(TTapeStructure::IsTrigUnitsChar(u'R'));
    EXPECT_TRUE(TTapeStructure::IsTrigUnitsChar(u'D'));
    EXPECT_FALSE(TTapeStructure::IsTrigUnitsChar(u'd'));

    EXPECT_FALSE(c.Layout().IsFixedColumn(0));
    // No column is fixed until one is placed that way. Only index 0 changes; its neighbour and the
    // invalid index -1 stay unfixed.
    c.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    EXPECT_TRUE(c.Layout().IsFixedColumn(0));
    EXPECT_FALSE(c.Layout().IsFixedColumn(1));
    EXPECT_FALSE(c.Layout().IsFixedColumn(-1));
}

TEST(TapePredicates, TapeLettersInUse)
{
    TTestTape tape;
    TCalculator &c = *tape;
    // These three letters are taken even though no hook has been installed, while a is still free.
    for (QChar letter : {QChar(u'm'), QChar(u's'), QChar(u't')})
        EXPECT_TRUE(c.Links().IsTapeLetterInUse(letter));
    EXPECT_FALSE(c.Links().IsTapeLetterInUse(u'a'));
    // Copy and link commands have separate letters: c is not accepted for a link, nor l for a
    // copy. The letter t is accepted for a link and is also one of the letters in use.
    EXPECT_TRUE(c.Links().IsCopyCommandLetter(u'c'));
    EXPECT_FALSE(c.Links().IsCopyCommandLetter(u'l'));
    EXPECT_TRUE(c.Links().IsLinkCommandLetter(u'l'));
    EXPECT_TRUE(c.Links().IsLinkCommandLetter(u't'));
    EXPECT_FALSE(c.Links().IsLinkCommandLetter(u'c'));

    // The hook adds to the built-in letters. Once it reports a as used, a can name a tape in both
    // copy and link commands, and b stays free because the hook answers false for it.
    c.Hooks().OnIsAuxTapeIdUsed = [](QChar letter) { return letter == u'a'; };
    EXPECT_TRUE(c.Links().IsTapeLetterInUse(u'a'));
    EXPECT_TRUE(c.Links().IsCopyCommandLetter(u'a'));
    EXPECT_TRUE(c.Links().IsLinkCommandLetter(u'a'));
    EXPECT_FALSE(c.Links().IsTapeLetterInUse(u'b'));
}

TEST(TapePredicates, LinkAndTableColumnTests)
{
    // Link ids have 16 digits here. Row 4 uses five digits to show that a shorter id keeps the row
    // from being a link source.
    const QString id = QStringLiteral("1234567890123456");
    TTestTape tape;
    // Rows 1 and 2 hold well-formed links, a source and a permanent destination. Rows 3 and 4 each
    // break one part of the command, the state letter or the id. Rows 5 and 6 differ only in the
    // key, TCID against TCN.
    tape.Build({
        {" ", "5", "LID=" + LinkCmd(u'S', id)},
        {" ", "5", "\"LID=" + LinkCmd(u'D', id, QStringLiteral("P")) + "\""}, // quoted: holds a comma
        {" ", "5", "LID=XS+" + id},
        {" ", "5", "LID=AS+12345"},
        {" ", "5", "TCID=5555666677778888"},
        {" ", "5", "TCN=3"},
    });
    TCalculator &c = *tape;
    EXPECT_TRUE(c.Structure().IsLinkSource(1));
    EXPECT_FALSE(c.Structure().IsLinkDestination(1));
    EXPECT_FALSE(c.Structure().IsPermanentLinkAt(1));
    EXPECT_TRUE(c.Structure().IsLinkDestination(2));
    EXPECT_TRUE(c.Structure().IsPermanentLinkAt(2));
    EXPECT_FALSE(c.Structure().IsLinkSource(3)) << "bad state letter";
    EXPECT_FALSE(c.Structure().IsLinkSource(4)) << "short id";
    EXPECT_TRUE(c.Structure().HasTableColumnAt(5));
    // A TCN value alone does not tie a row to a table column; the TCID key does.
    EXPECT_FALSE(c.Structure().HasTableColumnAt(6));
    // The arguments are column, then row. The focus test must give the same answers as
    // HasTableColumnAt for rows 5 and 6.
    tape.Grid.SetCurrent(0, 5);
    EXPECT_TRUE(c.Structure().FocusHasTableColumn());
    tape.Grid.SetCurrent(0, 6);
    EXPECT_FALSE(c.Structure().FocusHasTableColumn());
}

// --- A plain tape ------------------------------------------------------------------------

TEST(TapeFinders, SeriesBoundsOnAPlainTape)
{
    TTestTape tape;
    BuildPlainTape(tape);
    const TCalculator &c = *tape;
    // Lets each check name a finder by member pointer. FindRow flattens the result to a plain row
    // number, with -1 when nothing was found.
    auto find = [&c](TFoundRow (TTapeStructure::*f)(int) const, int row) {
        return FindRow([&] { return (c.Structure().*f)(row); });
    };
    // The zero total belongs to the series it closes, so row 5 is its own end. The open series at
    // row 6 has no end, yet FindSeriesLastRow still gives its last line, 6.
    EXPECT_EQ(find(&TTapeStructure::FindSeriesEnd, 2), 5);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesEnd, 5), 5);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesEnd, 6), -1);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesLastRow, 6), 6);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesLastRow, 1), 5);
    // The next start is searched beyond the whole series: from row 1 it is 6, not 2. From the last
    // series there is none.
    EXPECT_EQ(find(&TTapeStructure::FindNextSeriesStart, 1), 6);
    EXPECT_EQ(find(&TTapeStructure::FindNextSeriesStart, 6), -1);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesStart, 4), 1);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesStart, 5), 1);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesStart, 6), 6);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesStart, 9), -1);
    // The walk stops at the zero total. Row 5 is reached from row 4, but the step from 5 to 6
    // would enter another series and finds nothing; going back from 6 fails for the same reason.
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 4), 5) << "the zero total is returned";
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 5), -1);
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 6), -1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 6), -1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 5), 4);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 1), -1);
    // The result row of a closed series is its zero total, row 5, while the total line is the T
    // row above it, row 4. In the open series both finders settle for its last line, row 6.
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRow, 2), 5);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRow, 6), 6);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRowOfRow, 3), 5);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 2), 5);
    // Settings are read from a closing line, and an open series has none yet. Unlike the result
    // row, this finder does not fall back to the last line.
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 6), -1);
    EXPECT_EQ(find(&TTapeStructure::FindStandardSeriesTotalLine, 2), 4);
    EXPECT_EQ(find(&TTapeStructure::FindStandardSeriesTotalLine, 6), 6);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRow, 4), 1);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRowOfSeries, 4), 1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousTopSeriesEnd, 6), 5);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousTopSeriesEnd, 4), -1);
    // Returns a plain int with -1 for no total, so it is called directly. For the open series it
    // gives -1, where FindStandardSeriesTotalLine gives row 6.
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(2), 4);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(6), -1);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(-1), -1);

    EXPECT_TRUE(c.Structure().IsSeriesFirstRow(1));
    EXPECT_FALSE(c.Structure().IsSeriesFirstRow(2));
    EXPECT_TRUE(c.Structure().IsSeriesFirstRow(6));
    EXPECT_FALSE(c.Structure().IsSeriesFirstRow(7));
    EXPECT_TRUE(c.Structure().IsFirstEntryOfSeries(1));
    EXPECT_FALSE(c.Structure().IsFirstEntryOfSeries(2));
    EXPECT_TRUE(c.Structure().IsFirstEntryOfSeries(6));
    EXPECT_TRUE(c.Structure().IsFirstEntryLine(6));
    EXPECT_FALSE(c.Structure().IsFirstEntryLine(4));
    EXPECT_TRUE(c.Structure().FollowsSeriesEnd(6));
    // The first row of the tape counts as following a series end although nothing stands above it,
    // so a new series can be recognised there as well.
    EXPECT_TRUE(c.Structure().FollowsSeriesEnd(1));
    EXPECT_FALSE(c.Structure().FollowsSeriesEnd(2));
    // This is the entry directly above the rule line, so only the second of the two entries
    // qualifies.
    EXPECT_TRUE(c.Structure().IsEntryBeforeTotalBlock(2));
    EXPECT_FALSE(c.Structure().IsEntryBeforeTotalBlock(1));
    EXPECT_TRUE(c.Structure().FollowsTotalLine(5));
    EXPECT_FALSE(c.Structure().FollowsTotalLine(2));
    EXPECT_TRUE(c.Structure().IsInLastSeries(6));
    EXPECT_FALSE(c.Structure().IsInLastSeries(2));
    EXPECT_TRUE(c.Structure().IsTopRowInLastSeries(6));
    EXPECT_FALSE(c.Structure().IsOneEntrySeries(1)) << "two entries";
    EXPECT_TRUE(c.Structure().IsFirstRow(1));
    EXPECT_TRUE(c.Structure().IsLastRow(6));
    EXPECT_TRUE(c.Structure().IsHeadingRow(0));
    EXPECT_FALSE(c.Structure().IsHeadingRow(1));
}

TEST(TapeFinders, OneEntrySeriesAndTheTotalOfAnOpenSeries)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {"=", Rule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    // Asked from the rule line, so the answer covers the whole series and not just its entry row.
    // The blank typing line in row 5 is no series of one entry.
    EXPECT_TRUE(tape->Structure().IsOneEntrySeries(2));
    EXPECT_FALSE(tape->Structure().IsOneEntrySeries(5));

    // A series totalled on the last lines but not yet closed.
    tape.Build({{" ", "5"}, {" ", "4"}, {"=", Rule}, {"T", "9"}, {" ", ""}});
    // The total is accepted without a zero total, as long as only a blank typing line follows it.
    EXPECT_EQ(tape->Structure().FindTotalLineOfRow(1), 4);
    // Filling row 5 turns the typing line into an entry, so the T line above it no longer ends the
    // series and the same query gives -1.
    tape->Rows().SetCellText(tape->Layout().EntriesColumn(), 5, QStringLiteral("3"));
    EXPECT_EQ(tape->Structure().FindTotalLineOfRow(1), -1) << "the last line holds an entry";

    // A one-line tape has no total even with a blank entry.
    tape.Build({{" ", ""}});
    EXPECT_EQ(tape->Structure().FindTotalLineOfRow(1), -1);
}

TEST(TapeFinders, CodeAndLineGroupWalks)
{
    TTestTape tape;
    BuildLineGroupTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](TFoundRow (TTapeStructure::*f)(int) const, int row) {
        return FindRow([&] { return (c.Structure().*f)(row); });
    };
    // Same helper as above for the finders that also take a line code.
    auto code = [&c](TFoundRow (TTapeStructure::*f)(int, QChar) const, int row, QChar ch) {
        return FindRow([&] { return (c.Structure().*f)(row, ch); });
    };
    // The search starts after the given row: from row 2, itself a "<" line, the answer is 8. Going
    // backwards from row 2 finds nothing for the same reason.
    EXPECT_EQ(code(&TTapeStructure::FindNextRowWithCode, 1, u'<'), 2);
    EXPECT_EQ(code(&TTapeStructure::FindNextRowWithCode, 2, u'<'), 8);
    EXPECT_EQ(code(&TTapeStructure::FindNextRowWithCode, 15, u'<'), -1);
    // A null character finds nothing; it is not taken for the blank code " " of ordinary entries.
    EXPECT_EQ(code(&TTapeStructure::FindNextRowWithCode, 1, QChar()), -1);
    EXPECT_EQ(code(&TTapeStructure::FindPreviousRowWithCode, 8, u'<'), 2);
    EXPECT_EQ(code(&TTapeStructure::FindPreviousRowWithCode, 2, u'<'), -1);
    EXPECT_EQ(code(&TTapeStructure::FindPreviousRowWithCode, 5, u' '), 3) << "a line-group row's code counts";

    // Steps over rows 2 to 4 in both directions. Past row 15 and before row 1 there is nothing
    // left.
    EXPECT_EQ(find(&TTapeStructure::FindNextRowOutsideLineGroup, 1), 5);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousRowOutsideLineGroup, 5), 1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousRowOutsideLineGroup, 1), -1);
    EXPECT_EQ(find(&TTapeStructure::FindNextRowOutsideLineGroup, 15), -1);
    // The start line counts as part of its group, so it finds itself. Rows outside a group, such
    // as 5, have no start.
    EXPECT_EQ(find(&TTapeStructure::FindLineGroupStart, 3), 2);
    EXPECT_EQ(find(&TTapeStructure::FindLineGroupStart, 2), 2);
    EXPECT_EQ(find(&TTapeStructure::FindLineGroupEnd, 3), 4);
    EXPECT_EQ(find(&TTapeStructure::FindLineGroupEnd, 9), 13);
    EXPECT_EQ(find(&TTapeStructure::FindLineGroupStart, 5), -1);

    // Entry rows skip line groups.
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 1), 5);
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 7), 14);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 5), 1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRowInSeries, 14), 7);
    // Starting inside a line group works too: rows 9 and 3 step back to the lines that stand
    // before their groups, 7 and 1.
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRowInSeries, 9), 7);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRowInSeries, 3), 1);
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRowInSeries, 3), 5);
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRowInSeries, 12), 14);
    // Rows in a line group use the settings, result and total of the series around them, here the
    // zero total in row 14 and the total in row 7.
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 9), 14);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRowOfRow, 3), 14);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(3), 7);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(9), 7);

    // The group's own STYP is not reported. The row takes the type of its container, which is
    // empty for a standard series.
    EXPECT_EQ(c.Structure().GetSeriesTypeOfRow(3), QString());
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(9), QString());
    EXPECT_FALSE(c.Structure().FollowsSeriesEnd(3)) << "line-group rows";
    // Row 15 stands after the zero total. Row 5 also comes right after a closing line, the ">" of
    // a group, but that ends no series.
    EXPECT_TRUE(c.Structure().FollowsSeriesEnd(15));
    EXPECT_FALSE(c.Structure().FollowsSeriesEnd(5));
    EXPECT_FALSE(c.Structure().IsFirstEntryOfSeries(5));
    EXPECT_FALSE(c.Structure().IsFirstEntryLine(3));
    EXPECT_TRUE(c.Structure().IsEntryBeforeTotalBlock(5));
    EXPECT_TRUE(c.Structure().FollowsTotalLine(14));
}

// --- Embedded series -------------------------------------------------------------------

TEST(TapeFinders, EmbeddedSeries)
{
    TTestTape tape;
    BuildEmbeddedTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](TFoundRow (TTapeStructure::*f)(int) const, int row) {
        return FindRow([&] { return (c.Structure().*f)(row); });
    };
    // The bracket lines belong to the embedded series: row 2 is its own start and row 7 its own
    // end. The external total in row 8 is already outside.
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesStart, 4), 2);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesStart, 2), 2);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesStart, 8), -1);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesEnd, 4), 7);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesEnd, 7), 7);
    // The external total is the line after ")", and it is found from any row inside, here from row
    // 3.
    EXPECT_EQ(find(&TTapeStructure::FindExternalTotalRow, 3), 8);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEmbeddedRow, 6), 3);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEmbeddedRow, 1), -1);
    EXPECT_EQ(find(&TTapeStructure::FindLastEmbeddedRow, 3), 6);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedTotalLine, 3), 6);
    EXPECT_EQ(find(&TTapeStructure::FindNextEmbeddedRow, 3), 4);
    EXPECT_EQ(find(&TTapeStructure::FindNextEmbeddedRow, 6), -1) << "the ')' line follows";
    EXPECT_EQ(find(&TTapeStructure::FindNextEmbeddedRow, 7), -1);
    EXPECT_EQ(find(&TTapeStructure::FindNextEmbeddedRow, 1), -1);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEmbeddedRow, 4), 3);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEmbeddedRow, 3), -1) << "the '(' line precedes";
    // The walk is not symmetric at the closing bracket. From row 7 one can step back to row 6, but
    // not forward into the outer series.
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEmbeddedRow, 7), 6);
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRowInSeries, 3), 4);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRowInSeries, 6), 5);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 4), 7);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 7), 7);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 8), 11);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 1), 11);
    // For a walk over the outer series, rows 2 to 7 count as one step. The result comes in through
    // row 8, so the inner entries are not counted a second time.
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 1), 8);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 8), 1);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRowOfRow, 4), 6);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRowOfRow, 8), 11);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRowOfSeries, 4), 3);
    // From the total in row 10 the search goes back past the embedded block to row 1. From row 4
    // it stays inside and gives row 3, while FindFirstEntryRow leaves the embedded level and gives
    // 1.
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRowOfSeries, 10), 1);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRow, 4), 1);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(4), 6);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(8), 10);

    // A failed search sets found to -1 and does not keep the 2 found before. A range of one row
    // fails even though row 2 is the "(" line, and so does a range reaching row 13, past the last
    // row.
    int found = 0;
    EXPECT_TRUE(TakeRow(c.Structure().FindEmbeddedSeriesStartInRange(1, 12), found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(TakeRow(c.Structure().FindEmbeddedSeriesStartInRange(3, 12), found));
    EXPECT_EQ(found, -1);
    EXPECT_FALSE(TakeRow(c.Structure().FindEmbeddedSeriesStartInRange(2, 2), found));
    EXPECT_FALSE(TakeRow(c.Structure().FindEmbeddedSeriesStartInRange(1, 13), found));

    // Only the line directly after ")" qualifies. Row 8 looks like an ordinary entry, so the line
    // above it has to decide.
    EXPECT_TRUE(c.Structure().IsEmbeddedSeriesExternalTotalRow(8));
    EXPECT_FALSE(c.Structure().IsEmbeddedSeriesExternalTotalRow(9));
    EXPECT_FALSE(c.Structure().IsEmbeddedSeriesExternalTotalRow(1));
    EXPECT_TRUE(c.Structure().IsInEmbeddedSeries(4));
    EXPECT_TRUE(c.Structure().IsInEmbeddedSeries(2));
    EXPECT_FALSE(c.Structure().IsInEmbeddedSeries(8));
    EXPECT_TRUE(c.Structure().IsFirstEmbeddedEntryLine(3));
    EXPECT_FALSE(c.Structure().IsFirstEmbeddedEntryLine(4));
    EXPECT_FALSE(c.Structure().IsFirstEmbeddedEntryLine(2));
    EXPECT_TRUE(c.Structure().IsFirstEntryLine(3));
    // The last line is the one above the ")" line, whatever its code; here it is the total in row
    // 6. The bracket itself does not count.
    EXPECT_TRUE(c.Structure().IsLastLineOfEmbeddedSeries(6));
    EXPECT_FALSE(c.Structure().IsLastLineOfEmbeddedSeries(5));
    EXPECT_FALSE(c.Structure().IsLastLineOfEmbeddedSeries(7));
    EXPECT_TRUE(c.Structure().IsEmbeddedTotalLine(6));
    EXPECT_FALSE(c.Structure().IsEmbeddedTotalLine(10));
    EXPECT_FALSE(c.Structure().IsTopLevelSeriesRow(4));
    EXPECT_TRUE(c.Structure().IsTopLevelSeriesRow(8));
    EXPECT_FALSE(c.Structure().IsFirstEntryOfSeries(8)) << "the series began at line 1";
    EXPECT_FALSE(c.Structure().IsInLastSeries(4)) << "embedded rows";
    EXPECT_FALSE(c.Structure().IsEntryBeforeTotalBlock(4)) << "no zero total inside an embedded series";
    // The ")" line follows the embedded total in row 6. Row 8 follows the bracket, so it no longer
    // counts as following a total.
    EXPECT_TRUE(c.Structure().FollowsTotalLine(7));
    EXPECT_FALSE(c.Structure().FollowsTotalLine(8));
    EXPECT_TRUE(c.Structure().IsFinalTotalLine(10));
    EXPECT_FALSE(c.Structure().IsFinalTotalLine(6)) << "inside an embedded series";

    // The type of the row is "e", but the effective type is that of the series around it, empty
    // for a standard one. A row outside the grid gives "?", so an empty string can be relied on to
    // mean a standard series.
    EXPECT_EQ(c.Structure().GetSeriesTypeOfRow(4), QStringLiteral("e"));
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(4), QString());
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(2), QString());
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(12), QString());
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(13), QStringLiteral("?"));
    EXPECT_EQ(c.Structure().GetSeriesTypeOfRow(-1), QStringLiteral("?"));

    // Traced through the settings lines: row 4 reads SDP=3 from row 7, row 8 reads SDP=2 from row
    // 11, and row 12 has no closing line and falls back to the default.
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
    // Nothing stands before the "(" line, so the external total in row 4 is the first entry of the
    // outer series and row 5 is the second.
    EXPECT_TRUE(c.Structure().IsFirstEntryOfSeries(4));
    EXPECT_FALSE(c.Structure().IsFirstEntryOfSeries(5));
    // One blank line between the brackets is the first and the last line at once. As soon as it
    // has text, the series is no longer empty.
    EXPECT_TRUE(c.Structure().IsEmptyEmbeddedSeriesLine(2));
    EXPECT_TRUE(c.Structure().IsLastLineOfEmbeddedSeries(2));
    EXPECT_TRUE(c.Structure().IsFirstEmbeddedEntryLine(2));
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(2), -1) << "the embedded series has no total";
    c.Rows().SetCellText(c.Layout().EntriesColumn(), 2, QStringLiteral("5"));
    EXPECT_FALSE(c.Structure().IsEmptyEmbeddedSeriesLine(2));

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
    // The zero total in row 4 ended the earlier series, so the one opened by "(" begins with its
    // external total. The reference c was taken before this tape was built, so the check also
    // relies on Build keeping the same calculator.
    EXPECT_TRUE(c.Structure().IsFirstEntryOfSeries(8));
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
    auto find = [&c](TFoundRow (TTapeStructure::*f)(int) const, int row) {
        return FindRow([&] { return (c.Structure().*f)(row); });
    };
    // Two steps lead outwards from row 8: the line group lies in the embedded series, type "e",
    // and that in turn lies in the "gro" block, the effective type. Row 3 has the same STYP but
    // stands before the "(" line, so it resolves to "gro" at once.
    EXPECT_EQ(c.Structure().GetSeriesTypeOfRow(8), QStringLiteral("e"));
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(8), QStringLiteral("gro"));
    EXPECT_TRUE(c.Structure().IsInEmbeddedSeries(8));
    EXPECT_EQ(c.Structure().GetSeriesTypeOfRow(3), QStringLiteral("gro")) << "the container's type";
    EXPECT_FALSE(c.Structure().IsInEmbeddedSeries(3));
    // Both bracket lines are found from within the nested group, so the walks have to pass the "<"
    // and ">" lines without taking them for series boundaries.
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesStart, 8), 5);
    EXPECT_EQ(find(&TTapeStructure::FindEmbeddedSeriesEnd, 8), 10);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 8), 10);
    EXPECT_EQ(find(&TTapeStructure::FindLastEmbeddedRow, 6), 6);
    EXPECT_EQ(find(&TTapeStructure::FindNextEmbeddedRow, 8), -1) << "the ')' line follows the line group";
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRowInSeries, 8), -1);
    // Stepping back from row 8 leaves the group and gives the entry that feeds it, row 6. From row
    // 6 the next line up is the "(" line, so that walk ends there.
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEmbeddedRow, 8), 6);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRowInSeries, 6), -1);
    // With no total line inside the brackets, the last embedded entry serves as result row. It is
    // row 6 and not 9, as line-group rows do not count.
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRowOfRow, 8), 6);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEmbeddedRow, 8), 6);
    EXPECT_EQ(find(&TTapeStructure::FindExternalTotalRow, 6), 11);
    EXPECT_TRUE(c.Structure().IsLastLineOfEmbeddedSeries(6));
    // The 4 comes from SDP=4 on the ")" line. Reading the SDP=1 of the outer "]" line instead
    // would give 1.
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
    // The row directly below "(" opens a line group, so it cannot be the first embedded entry. The
    // search goes on past the ">" line to row 4.
    EXPECT_EQ(find(&TTapeStructure::FindFirstEmbeddedRow, 4), 4);
}

// --- Group and grand totals -----------------------------------------------------------

TEST(TapeFinders, GroupAndGrandTotalRanges)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    const TCalculator &c = *tape;
    auto find = [&c](TFoundRow (TTapeStructure::*f)(int) const, int row) {
        return FindRow([&] { return (c.Structure().*f)(row); });
    };
    // Both variables are reused below, so each successful call must overwrite them and each failed
    // one must reset them.
    int first = 0;
    int last = 0;
    EXPECT_TRUE(TakeRange(c.Structure().FindGroupTotalRange(10), first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 11);
    // The "]" line belongs to the range it closes, so asking from row 11 gives the same end as
    // asking from row 10.
    EXPECT_TRUE(TakeRange(c.Structure().FindGroupTotalRange(11), first, last));
    EXPECT_EQ(last, 11);
    // The grand range contains the whole group range 1 to 11, whose "]" does not limit it.
    EXPECT_TRUE(TakeRange(c.Structure().FindGrandTotalRange(17), first, last));
    EXPECT_EQ(first, 1) << "a grand range starts after the previous '}' only";
    EXPECT_EQ(last, 21);
    EXPECT_TRUE(TakeRange(c.Structure().FindGroupTotalRange(27), first, last));
    EXPECT_EQ(first, 22) << "after the grand total block";
    EXPECT_EQ(last, 28);
    // Row 17 lies in a grand total block and row 10 in a group total block, so each finder refuses
    // the rows of the other kind. On failure both ends become -1.
    EXPECT_FALSE(TakeRange(c.Structure().FindGroupTotalRange(17), first, last));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_FALSE(TakeRange(c.Structure().FindGrandTotalRange(10), first, last));

    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRow, 9), 10) << "the 'g' line";
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRow, 17), 20);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesResultRow, 1), 4) << "the 'Z' line";
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(1), 3);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(10), 10);
    EXPECT_EQ(c.Structure().FindTotalLineOfRow(18), 20);
    EXPECT_EQ(find(&TTapeStructure::FindStandardSeriesTotalLine, 10), -1) << "not a standard series";
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 10), -1) << "']' stops the search";
    EXPECT_EQ(find(&TTapeStructure::FindNextEntryRow, 17), 18);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousEntryRow, 11), 10);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRow, 10), 10);
    EXPECT_EQ(find(&TTapeStructure::FindFirstEntryRow, 19), 17);
    // The starting row counts: from row 20 the answer is 20, and from the row after it there is no
    // grand total left.
    EXPECT_EQ(find(&TTapeStructure::FindGrandTotalLineFrom, 1), 20);
    EXPECT_EQ(find(&TTapeStructure::FindGrandTotalLineFrom, 20), 20);
    EXPECT_EQ(find(&TTapeStructure::FindGrandTotalLineFrom, 21), -1);
    // Takes whichever total comes next, group or grand, so the calls from 1, 11 and 21 give 10, 20
    // and 27 in turn.
    EXPECT_EQ(find(&TTapeStructure::FindTotalSeriesLineFrom, 1), 10);
    EXPECT_EQ(find(&TTapeStructure::FindTotalSeriesLineFrom, 11), 20);
    EXPECT_EQ(find(&TTapeStructure::FindTotalSeriesLineFrom, 21), 27);
    EXPECT_EQ(find(&TTapeStructure::FindPreviousTopSeriesEnd, 13), 11);
    // A starting row that is itself a series end is returned. From row 13 the search goes back to
    // the "]" line in row 11.
    EXPECT_EQ(find(&TTapeStructure::FindPreviousTopSeriesEnd, 4), 4);
    EXPECT_EQ(find(&TTapeStructure::FindSeriesSettingsRow, 10), 11);
    EXPECT_EQ(find(&TTapeStructure::FindNextSeriesStart, 10), 12);

    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(10), QStringLiteral("gro"));
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(18), QStringLiteral("gra"));
    EXPECT_EQ(c.Structure().GetEffectiveSeriesType(1), QString());
    EXPECT_TRUE(c.Structure().IsFinalTotalLine(3));
    EXPECT_TRUE(c.Structure().IsFinalTotalLine(10));
    EXPECT_TRUE(c.Structure().IsFinalTotalLine(20));
    // Rows 17 and 20 lie in the same block; only the line that totals the block is final, not the
    // totals brought into it.
    EXPECT_FALSE(c.Structure().IsFinalTotalLine(17)) << "a content line";
    EXPECT_FALSE(c.Structure().IsFinalTotalLine(2));
    // Row 12 comes right after the "]" line, so a closed total block also lets a new series begin.
    EXPECT_TRUE(c.Structure().IsFirstEntryOfSeries(12));
    EXPECT_FALSE(c.Structure().IsFirstEntryOfSeries(10));
    EXPECT_TRUE(c.Structure().IsTopRowInLastSeries(29));
    EXPECT_FALSE(c.Structure().IsTopRowInLastSeries(27));

    EXPECT_EQ(c.GetDecimalPlacesForRow(3), 0);
    EXPECT_EQ(c.GetDecimalPlacesForRow(7), 1) << "the zero total's own places";
    EXPECT_EQ(c.GetDecimalPlacesForRow(10), 1);
    EXPECT_EQ(c.GetDecimalPlacesForRow(27), 2) << "no SDP: the start-up places";
}

// --- Sortable segments -----------------------------------------------------------------

TEST(TapeFinders, SortableSegments)
{
    TTestTape tape;
    // The embedded series cuts the outer entries into separate runs. Rows 1 to 3 and 5 to 7 are
    // segments, row 10 stands alone, because row 9 is an external total that must stay next to its
    // brackets, and rows 14 and 15 form the open series.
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
    // A first row of -1 means that no segment is expected. The range is otherwise inclusive at
    // both ends.
    struct TCase {
        int row;
        int first;
        int last;
    };
    // Row 16 is the typing line and gives the segment above it, 14 to 15, without being in it. Row
    // 7 is the last line of the range 5 to 7, yet asking from row 7 itself finds none. Row 10
    // gives a segment of one line, so finding a segment does not mean there are two lines to swap.
    for (const TCase t : {TCase{2, 1, 3}, TCase{1, 1, 3}, TCase{5, 5, 7}, TCase{6, 5, 7}, TCase{10, 10, 10},
                          TCase{14, 14, 15}, TCase{16, 14, 15}, TCase{7, -1, -1}, TCase{9, -1, -1},
                          TCase{4, -1, -1}, TCase{11, -1, -1}, TCase{12, -1, -1}, TCase{13, -1, -1},
                          TCase{0, -1, -1}, TCase{17, -1, -1}}) {
        // Starting from 0 shows that a failed search really writes -1 into both ends.
        int first = 0;
        int last = 0;
        const bool ok = TakeRange(c.Structure().FindSortableSegment(t.row), first, last);
        EXPECT_EQ(ok, t.first != -1) << t.row;
        EXPECT_EQ(first, t.first) << t.row;
        EXPECT_EQ(last, t.last) << t.row;
    }

    // The typing line after a total is no segment; nor is a one-line tape
    // or a row of a total block.
    tape.Build({{" ", "5"}, {"=", Rule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    int first = 0;
    int last = 0;
    // The typing line would give the segment above it, but here that line is the zero total of a
    // closed series.
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(5), first, last));
    tape.Build({{" ", "5"}});
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(1), first, last));
    tape.Build({{" ", "5", "STYP=gro"}, {" ", "6", "STYP=grac"}, {" ", ""}});
    // Checked for a plain "gro" row and for the variant "grac"; neither gives a segment although
    // both hold ordinary numbers.
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(1), first, last));
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(2), first, last));
    tape.Build({{" ", "5"}, {"<", "", "STYP=lgfi"}, {" ", "", "STYP=lgfi"}, {">", "", "STYP=lgfi"}, {" ", "6"}, {" ", ""}});
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(3), first, last));
    // The line that feeds the group belongs to no segment.
    EXPECT_FALSE(TakeRange(c.Structure().FindSortableSegment(1), first, last));
    // The group cuts the run in two. The typing line in row 6 reaches only row 5, as the ">" line
    // stops the segment from growing upwards.
    EXPECT_TRUE(TakeRange(c.Structure().FindSortableSegment(6), first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
}

// Every finder and predicate is false on rows outside the grid.
TEST(TapeFinders, InvalidRowsFindNothing)
{
    TTestTape tape;
    BuildEmbeddedTape(tape);
    const TCalculator &c = *tape;
    using TFinder = TFoundRow (TTapeStructure::*)(int) const;
    // Finders are reported by their position in this list when a check fails, so counting starts
    // at 0 with the first entry.
    const std::vector<TFinder> finders = {
        &TTapeStructure::FindNextRowOutsideLineGroup,
        &TTapeStructure::FindPreviousRowOutsideLineGroup,
        &TTapeStructure::FindSeriesStart,
        &TTapeStructure::FindSeriesEnd,
        &TTapeStructure::FindSeriesLastRow,
        &TTapeStructure::FindNextSeriesStart,
        &TTapeStructure::FindSeriesSettingsRow,
        &TTapeStructure::FindEmbeddedSeriesStart,
        &TTapeStructure::FindEmbeddedSeriesEnd,
        &TTapeStructure::FindExternalTotalRow,
        &TTapeStructure::FindFirstEmbeddedRow,
        &TTapeStructure::FindLastEmbeddedRow,
        &TTapeStructure::FindEmbeddedTotalLine,
        &TTapeStructure::FindNextEmbeddedRow,
        &TTapeStructure::FindPreviousEmbeddedRow,
        &TTapeStructure::FindLineGroupStart,
        &TTapeStructure::FindLineGroupEnd,
        &TTapeStructure::FindNextEntryRow,
        &TTapeStructure::FindPreviousEntryRow,
        &TTapeStructure::FindNextEntryRowInSeries,
        &TTapeStructure::FindPreviousEntryRowInSeries,
        &TTapeStructure::FindFirstEntryRow,
        &TTapeStructure::FindFirstEntryRowOfSeries,
        &TTapeStructure::FindSeriesResultRow,
        &TTapeStructure::FindSeriesResultRowOfRow,
        &TTapeStructure::FindStandardSeriesTotalLine,
        &TTapeStructure::FindGrandTotalLineFrom,
        &TTapeStructure::FindTotalSeriesLineFrom,
        &TTapeStructure::FindPreviousTopSeriesEnd,
    };
    using TPredicate = bool (TTapeStructure::*)(int) const;
    // Only predicates that are false outside the grid belong here, including the negative-sounding
    // ones such as IsStandardSeriesRow, which must not take a missing STYP for a standard series.
    const std::vector<TPredicate> predicates = {
        &TTapeStructure::IsBoundaryLine,
        &TTapeStructure::IsSeriesEndLine,
        &TTapeStructure::IsOrdinaryEntryLine,
        &TTapeStructure::IsTotalKindLine,
        &TTapeStructure::IsEmbeddedSeriesRow,
        &TTapeStructure::IsStandardSeriesRow,
        &TTapeStructure::IsLineGroupRow,
        &TTapeStructure::IsSeriesFirstRow,
        &TTapeStructure::FollowsSeriesEnd,
        &TTapeStructure::IsTopLevelSeriesRow,
        &TTapeStructure::IsEmbeddedSeriesExternalTotalRow,
        &TTapeStructure::IsInEmbeddedSeries,
        &TTapeStructure::IsFirstEntryOfSeries,
        &TTapeStructure::IsFirstEntryLine,
        &TTapeStructure::IsInLastSeries,
        &TTapeStructure::IsOneEntrySeries,
        &TTapeStructure::FollowsTotalLine,
        &TTapeStructure::IsEntryBeforeTotalBlock,
        &TTapeStructure::IsLastRow,
        &TTapeStructure::IsFirstRow,
        &TTapeStructure::IsFinalTotalLine,
        &TTapeStructure::IsLinkSource,
    };
    using TRowPredicate = bool (TTapeRows::*)(int) const;
    // These belong to TTapeRows, and a pointer to a member of one class cannot be stored in a list
    // for another, so they have their own type and loop.
    const std::vector<TRowPredicate> rowPredicates = {&TTapeRows::IsEntryBlank, &TTapeRows::IsNegativeEntryAt};
    // The tape has 12 rows, so 13 is the first row past its end. The heading row 0 is left out,
    // because it lies in the grid and IsStandardSeriesRow is true for it.
    for (int row : {-5, -1, 13, 100}) {
        for (size_t i = 0; i < finders.size(); ++i)
            EXPECT_EQ(FindRow([&] { return (c.Structure().*finders[i])(row); }), -1)
                << "finder " << i << " row " << row;
        for (size_t i = 0; i < predicates.size(); ++i)
            EXPECT_FALSE((c.Structure().*predicates[i])(row)) << "predicate " << i << " row " << row;
        for (size_t i = 0; i < rowPredicates.size(); ++i)
            EXPECT_FALSE((c.Rows().*rowPredicates[i])(row)) << "row predicate " << i << " row " << row;
        // These two do not return a TFoundRow or a bool, so they are checked apart from the lists.
        // An empty type here would make a missing row look like a standard series.
        EXPECT_EQ(c.Structure().FindTotalLineOfRow(row), -1);
        EXPECT_EQ(c.Structure().GetEffectiveSeriesType(row), QStringLiteral("?"));
    }
}
