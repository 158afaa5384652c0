// The series rule base: the constants of the three kinds, selecting a line
// with its bounds, settings and editing context, the key classes, the key
// normalisation, the dispatch by context, the key filter and the
// complete-operand test.
#include "SeriesFixture.h"

#include "qvMsgSto.h"


namespace {

// Two standard series: the first holds a completed embedded series, the
// open last one an embedded series still being typed.
void BuildEmbeddedTape(TTestTape &tape)
{
    // Rows are numbered from 1, and the tests below hard-code those numbers, so inserting a row
    // here shifts their expectations. The closing row of a series carries its settings: row 7 has
    // them as parameters for rows 3 to 7, while row 11 has none and only shows four decimals in
    // its text. Rows 12 to 17 have no closing "Z" row, which is what leaves that series open.
    tape.Build({
        {" ", "5"},                                  // 1
        {" ", "X3"},                                 // 2
        {"(", "+", "STYP=e"},                        // 3 completed embedded series
        {" ", "2", "STYP=e"},                        // 4
        {"=", TapeRule, "STYP=e"},                   // 5
        {"T", "2", "STYP=e"},                        // 6
        {")", "", "STYP=e,SDP=3,TT=T2,TU=R"},        // 7
        {" ", "+2"},                                 // 8 external total line
        {"=", TapeRule},                             // 9
        {"T", "17"},                                 // 10
        {"Z", "0.0000"},                             // 11
        {" ", "4"},                                  // 12 the open last series
        {"(", "-", "STYP=e"},                        // 13 embedded series being typed
        {" ", "1", "STYP=e"},                        // 14
        {" ", "2", "STYP=e"},                        // 15
        {")", "", "STYP=e,SDP=1"},                   // 16
        {" ", "-"},                                  // 17 external total line, last line
    });
}

// A standard series whose handlers and typing checks report what they
// were asked.
class TProbeSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;

    // Answer given by IsKeyAllowed. Setting it to false shows that the key filter stops before any
    // text is checked.
    bool AllowKeys = true;
    // Decides the result of CheckTypedText. It accepts every text until a test puts its own rule
    // here.
    std::function<bool(const QString &)> Accept = [](const QString &) { return true; };
    // Texts in the order they were checked. Nothing here empties the list, so a test must clear it
    // before it compares a new sequence.
    QStringList Checked;
    // Name of the handler that ran last. It keeps its value when no handler runs, so it has to be
    // cleared before each key that is expected to reach none.
    QString Handler;

    bool IsKeyAllowed(QChar) override { return AllowKeys; }
    // The text is recorded before the answer is worked out, so refused candidates appear in the
    // list as well as accepted ones.
    bool CheckTypedText(const QString &text) override
    {
        Checked << text;
        return Accept(text);
    }
    // The digit in each recorded name stands for an editing context: 6 is a completed embedded
    // series, 5 a line of an open one, 4 its end, 3 a tape line and 2 the tape end. The prefix
    // tells the Enter handler from the one for other keys.
    bool EnterOnCompletedEmbeddedLine(QChar &k, const QString &t, bool &c) override { return Note("Enter6", k, t, c); }
    bool KeyOnCompletedEmbeddedLine(QChar &k, const QString &t, bool &c) override { return Note("Key6", k, t, c); }
    bool EnterOnEmbeddedLine(QChar &k, const QString &t, bool &c) override { return Note("Enter5", k, t, c); }
    bool KeyOnEmbeddedLine(QChar &k, const QString &t, bool &c) override { return Note("Key5", k, t, c); }
    bool EnterAtEmbeddedEnd(QChar &k, const QString &t, bool &c) override { return Note("Enter4", k, t, c); }
    bool KeyAtEmbeddedEnd(QChar &k, const QString &t, bool &c) override { return Note("Key4", k, t, c); }
    bool EnterOnTapeLine(QChar &k, const QString &t, bool &c) override { return Note("Enter3", k, t, c); }
    bool KeyOnTapeLine(QChar &k, const QString &t, bool &c) override { return Note("Key3", k, t, c); }
    bool EnterAtTapeEnd(QChar &k, const QString &t, bool &c) override { return Note("Enter2", k, t, c); }
    bool KeyAtTapeEnd(QChar &k, const QString &t, bool &c) override { return Note("Key2", k, t, c); }

private:
    // Reports every key as handled and consumed, so a false result from the dispatch can only mean
    // that no handler was called.
    bool Note(const char *name, QChar &, const QString &, bool &consumed)
    {
        Handler = QLatin1String(name);
        consumed = true;
        return true;
    }
};

// Adds the probe to the fixture. Tests that do not call UseProbe work with the fixture's ordinary
// series objects.
class SeriesBaseTest : public TSeriesTapeTest {
protected:
    // Puts a probe in place of the standard rule object.
    TProbeSeries &UseProbe()
    {
        auto probe = std::make_unique<TProbeSeries>(Tape.Calc.get(), &Typed);
        // The reference is taken before the move, because the unique pointer is null afterwards.
        // It stays usable only while the calculator keeps the object.
        TProbeSeries &raw = *probe;
        // Index 0 is the place of the standard kind. Select a line after this call, since a
        // replaced series object can leave the calculator without a current series.
        Tape.Calc->ReplaceSeriesObject(0, std::move(probe));
        return raw;
    }
};

} // namespace

// --- Constants -------------------------------------------------------------------------

TEST_F(SeriesBaseTest, ConstantsOfTheThreeKinds)
{
    const QString digits = QStringLiteral("0123456789");
    // One row of expectations for each kind. The fields follow the order of the initialisers
    // below, and many share the type QString, so swapping two of them would still compile.
    struct TCase {
        TSeriesBase *Series;
        QString SignChars, SignedOperatorChars, EntryLineChars;
        QChar Closer;
        QString TypeCode, Multiplicative, MultiplicativeKeys, TotalLineChars, OperatorChars, OperatorKeys,
            EntryChars;
    };
    // Built with the Divide character rather than a literal, as the expected strings have to use
    // the same divide sign as the series.
    const QString standardOps = QStringLiteral("+-X") + Divide + QStringLiteral("PR");
    // The two total kinds have no sign characters and no multiplicative operators, which leaves
    // "+" and "-" as their only operators. Their entry characters also lack the brackets, "^" and
    // "*" of the standard kind.
    const TCase cases[] = {
        {&Standard(), QStringLiteral("-"), QStringLiteral("X") + Divide + QStringLiteral("PR"), QStringLiteral(" "),
         u'Z', QString(), QStringLiteral("X") + Divide + QStringLiteral("PR"),
         QStringLiteral("*xX") + QChar(0xD7) + Divide + QStringLiteral("/rRpP^"), QStringLiteral("ST"), standardOps,
         QStringLiteral("+aA-*xX") + QChar(0xD7) + Divide + QStringLiteral("/rRpP^"),
         standardOps + digits + QStringLiteral(" /:,.  ()eE^*")},
        {&Group(), QString(), QString(), QStringLiteral("T"), u']', QStringLiteral("gro"), QString(), QString(),
         QStringLiteral("g"), QStringLiteral("+-"), QStringLiteral("+aA-"),
         QStringLiteral("+-") + digits + QStringLiteral(" /eE:, .")},
        {&Grand(), QString(), QString(), QStringLiteral("Tg"), u'}', QStringLiteral("gra"), QString(), QString(),
         QStringLiteral("G"), QStringLiteral("+-"), QStringLiteral("+aA-"),
         QStringLiteral("+-") + digits + QStringLiteral(" /eE:, .")},
    };
    // The checks against literals in this loop are the values the three kinds share. The trace
    // text is the type code, which is empty for the standard kind.
    for (const TCase &c : cases) {
        const TSeriesBase &s = *c.Series;
        SCOPED_TRACE(s.SeriesTypeCode.toStdString());
        EXPECT_EQ(s.MaxDecimalPlaces, 15);
        EXPECT_EQ(s.MinDecimalPlaces, 0);
        EXPECT_EQ(s.SignChars, c.SignChars);
        EXPECT_EQ(s.SignedOperatorChars, c.SignedOperatorChars);
        EXPECT_EQ(s.EntryLineChars, c.EntryLineChars);
        EXPECT_EQ(s.CloserChar, c.Closer);
        EXPECT_EQ(s.SeriesTypeCode, c.TypeCode);
        EXPECT_EQ(s.MultiplicativeOperators, c.Multiplicative);
        EXPECT_EQ(s.MultiplicativeKeys, c.MultiplicativeKeys);
        EXPECT_EQ(s.TotalLineChars, c.TotalLineChars);
        EXPECT_EQ(s.OperatorChars, c.OperatorChars);
        EXPECT_EQ(s.OperatorKeys, c.OperatorKeys);
        EXPECT_EQ(s.EntryChars, c.EntryChars);
        EXPECT_EQ(s.TotalTypes, QStringLiteral("DE,T2,T3,SC"));
        EXPECT_EQ(s.TrigUnitCodes, QStringLiteral("R,D"));
        // "DE" is the first element of the total type list checked above, and a later test relies
        // on that first element being the fallback.
        EXPECT_EQ(s.SeriesSettings().DefaultTotalType(), QStringLiteral("DE"));
        EXPECT_TRUE(s.TrigDegrees);
        EXPECT_EQ(s.TotalTimeText, QStringLiteral("00:00:00"));
        // -1 means that no embedded series is held. Real rows start at 1, so it cannot be mistaken
        // for one.
        EXPECT_EQ(s.EmbeddedStart, -1);
        EXPECT_EQ(s.EmbeddedEnd, -1);
    }
    // The cast is to a reference, so an object of the wrong type throws std::bad_cast and fails
    // the test instead of yielding a null pointer.
    const auto &standard = dynamic_cast<TStandardSeries &>(Standard());
    EXPECT_EQ(standard.TotalChar, QLatin1Char('T'));
    EXPECT_EQ(standard.SubtotalChar, QLatin1Char('S'));
    const auto &group = dynamic_cast<TTotalSeriesBase &>(Group());
    EXPECT_EQ(group.DisplayMode, QStringLiteral("SL"));
    EXPECT_EQ(group.DecimalsSource, QStringLiteral("V"));
}

TEST_F(SeriesBaseTest, EntryCharactersFollowTheLocaleAndTheDivideCharacter)
{
    // The locale and the divide character are changed before the two series below are constructed,
    // so that their character strings are built from the new values.
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    qvGloCon::SetEntryCharacters(qvGloCon::AlternativeDivideChar);
    TStandardSeries standard(&*Tape, &Typed);
    // The group series gets a null second argument. This test only reads its character strings.
    TGroupTotalSeries group(&*Tape, nullptr);
    EXPECT_EQ(standard.OperatorChars, QStringLiteral("+-X/PR"));
    // Compared with the default strings, the comma and the point have changed places and "/"
    // stands where the default divide character was. It therefore occurs twice in the standard
    // string, once as the operator and once among the other entry characters.
    EXPECT_EQ(standard.EntryChars, QStringLiteral("+-X/PR0123456789 /:.,  ()eE^*"));
    EXPECT_EQ(group.EntryChars, QStringLiteral("+-0123456789 /eE:. ,"));
    // The typed key is the division sign, yet the result is "/", because the operator comes from
    // the divide character in force and not from the key.
    EXPECT_EQ(standard.OperatorForKey(QChar(0xF7)), QLatin1Char('/'));
}

// --- Selecting lines ----------------------------------------------------------------------

TEST_F(SeriesBaseTest, EditingContextsOfEveryKindOfLine)
{
    BuildEmbeddedTape(Tape);
    TCalculator &calc = *Tape;
    using C = TEditingContext;
    struct TCase {
        int Row;
        TEditingContext Context;
        int Start, End;          // series bounds
        int EmbeddedStart, EmbeddedEnd;
    };
    // In the open embedded series, its last entry line (15) and its closing row (16) both count as
    // the end, while 13 and 14 are ordinary embedded lines. The completed one makes no such
    // difference: 3, 4, 6 and 7 share one context. On the tape itself only the last row, 17, is
    // the tape end.
    const TCase cases[] = {
        {1, C::TapeLine, 1, 11, -1, -1},        {2, C::TapeLine, 1, 11, -1, -1},
        {3, C::CompletedEmbedded, 1, 11, 3, 7}, {4, C::CompletedEmbedded, 1, 11, 3, 7},
        {6, C::CompletedEmbedded, 1, 11, 3, 7}, {7, C::CompletedEmbedded, 1, 11, 3, 7},
        {8, C::TapeLine, 1, 11, -1, -1},        {10, C::TapeLine, 1, 11, -1, -1},
        {11, C::TapeLine, 1, 11, -1, -1},       {12, C::TapeLine, 12, 17, -1, -1},
        {13, C::EmbeddedLine, 12, 17, 13, 16},  {14, C::EmbeddedLine, 12, 17, 13, 16},
        {15, C::EmbeddedEnd, 12, 17, 13, 16},   {16, C::EmbeddedEnd, 12, 17, 13, 16},
        {17, C::TapeEnd, 12, 17, -1, -1},
    };
    // Rows are visited in order on the same series object, so moving from row 7 to row 8 also
    // proves that the embedded bounds go back to -1 when the selection leaves the embedded series.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        ASSERT_TRUE(calc.SelectCurrentSeries(c.Row));
        TSeriesBase &s = *calc.CurrentSeries();
        EXPECT_EQ(&s, &Standard());
        EXPECT_EQ(s.EditingContext, c.Context);
        EXPECT_EQ(s.SeriesStart, c.Start);
        EXPECT_EQ(s.SeriesEnd, c.End);
        EXPECT_EQ(s.EmbeddedStart, c.EmbeddedStart);
        EXPECT_EQ(s.EmbeddedEnd, c.EmbeddedEnd);
        // InEmbedded and EmbeddedStart have to agree: the flag is set exactly when the start is
        // not -1.
        EXPECT_EQ(s.InEmbedded, c.EmbeddedStart != -1);
        EXPECT_EQ(s.RememberedEntryText, calc.Rows().GetEntryText(c.Row));
        // Rows of a standard series must be refused by the total kinds, otherwise two series
        // objects could claim the same line. The refusal leaves the group object without an
        // editing context.
        EXPECT_FALSE(Group().SelectLine(c.Row));
        EXPECT_EQ(Group().EditingContext, TEditingContext::None);
        EXPECT_FALSE(Grand().SelectLine(c.Row));
    }
    // The tape has 17 rows, so -1 and 18 lie just outside it on either side. Both are refused with
    // a plain false.
    EXPECT_FALSE(Standard().SelectLine(-1));
    EXPECT_FALSE(Standard().SelectLine(18));
}

// GetEditingContext returns the context of a row within the series held, and uses its second
// argument to report whether the row belongs to a different embedded series from the one whose
// settings are loaded.
TEST_F(SeriesBaseTest, SelectingAnotherEmbeddedSeriesIsReported)
{
    BuildEmbeddedTape(Tape);
    TSeriesBase &s = Standard();
    ASSERT_TRUE(s.SelectLine(4));
    // Starts as true so that the false expected below must have been written by the call. Rows 4
    // and 6 both lie in the embedded series 3 to 7.
    bool other = true;
    EXPECT_EQ(s.GetEditingContext(6, other), TEditingContext::CompletedEmbedded);
    EXPECT_FALSE(other);
    // The second embedded series lies outside the series held.
    EXPECT_EQ(s.GetEditingContext(14, other), TEditingContext::None);
    // Row 12 is on the tape level, so no embedded series is held. Going from there to row 14
    // enters one for the first time, which does not count as changing to another.
    ASSERT_TRUE(s.SelectLine(12));
    EXPECT_EQ(s.GetEditingContext(14, other), TEditingContext::EmbeddedLine);
    EXPECT_FALSE(other);
    ASSERT_TRUE(s.SelectLine(15));
    EXPECT_EQ(s.GetEditingContext(14, other), TEditingContext::EmbeddedLine);
    EXPECT_FALSE(other);
    // Row 14 belongs to the embedded series that starts at 13. With 3 held instead, the two starts
    // differ and the flag becomes true, while the context itself stays the same.
    s.EmbeddedStart = 3; // settings of another embedded series held
    EXPECT_EQ(s.GetEditingContext(14, other), TEditingContext::EmbeddedLine);
    EXPECT_TRUE(other);
}

TEST_F(SeriesBaseTest, TotalBlocksAreServedByTheirOwnKind)
{
    BuildTotalsTape(Tape);
    TCalculator &calc = *Tape;
    struct TCase {
        int Row;
        TSeriesBase *Series;
        int Start, End;
        const char *DisplayMode;
        const char *DecimalsSource;
        int Places;
    };
    // Rows of one block give the same bounds and settings whichever of them is selected: 9, 10 and
    // 11 all give 9 to 11. The last case has an empty decimals source and two places, unlike the
    // other blocks.
    const TCase cases[] = {
        {9, &Group(), 9, 11, "SL", "V", 1},
        {10, &Group(), 9, 11, "SL", "V", 1},
        {11, &Group(), 9, 11, "SL", "V", 1},
        {16, &Grand(), 16, 21, "ST", "V", 1},
        {20, &Grand(), 16, 21, "ST", "V", 1},
        {27, &Group(), 26, 28, "ST", "", 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        ASSERT_TRUE(calc.SelectCurrentSeries(c.Row));
        // This must stop the case on a mismatch. The checks below read the expected object, and
        // they say something about the selected line only if that object is the current series.
        ASSERT_EQ(calc.CurrentSeries(), c.Series);
        const auto &total = dynamic_cast<const TTotalSeriesBase &>(*c.Series);
        EXPECT_EQ(total.EditingContext, TEditingContext::TapeLine);
        EXPECT_EQ(total.SeriesStart, c.Start);
        EXPECT_EQ(total.SeriesEnd, c.End);
        EXPECT_EQ(total.DisplayMode, QLatin1String(c.DisplayMode));
        EXPECT_EQ(total.DecimalsSource, QLatin1String(c.DecimalsSource));
        EXPECT_EQ(total.DecimalPlaces, c.Places);
        EXPECT_EQ(total.TotalType, QStringLiteral("DE"));
        // A row of a total block must be refused by the standard kind, so that only one kind
        // serves it.
        EXPECT_FALSE(Standard().SelectLine(c.Row));
    }
}

TEST_F(SeriesBaseTest, AnEmbeddedSeriesBelongsToTheKindOfItsContainer)
{
    // Rows 6 to 8 carry the same "STYP=e" as an embedded series in a standard series, so their own
    // parameters cannot tell the kind. It has to come from the surrounding rows 5 to 12, marked
    // "gro". The numbers agree: the total 5 of row 3 plus the external total +2 gives the 7 in row
    // 11.
    Tape.Build({
        {" ", "5"},                                  // 1
        {"=", TapeRule},                             // 2
        {"T", "5"},                                  // 3
        {"Z", "0"},                                  // 4
        {"[", "", "STYP=gro"},                       // 5
        {"(", "+", "STYP=e"},                        // 6
        {" ", "2", "STYP=e"},                        // 7
        {")", "", "STYP=e"},                         // 8
        {"T", "+2", "STYP=gro"},                     // 9 its external total line
        {"=", TapeRule, "STYP=gro"},                 // 10
        {"g", "7", "STYP=gro"},                      // 11
        {"]", "", "STYP=gro,TSD=ST"},                // 12
        {" ", ""},                                   // 13
    });
    TCalculator &calc = *Tape;
    // The group object holds two pairs of bounds at once here: 6 to 8 for the embedded series and
    // 5 to 12 for the block around it.
    for (int row : {6, 7, 8}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Standard().SelectLine(row));
        ASSERT_TRUE(calc.SelectCurrentSeries(row));
        EXPECT_EQ(calc.CurrentSeries(), &Group());
        EXPECT_TRUE(Group().InEmbedded);
        EXPECT_EQ(Group().EmbeddedStart, 6);
        EXPECT_EQ(Group().EmbeddedEnd, 8);
        EXPECT_EQ(Group().SeriesStart, 5);
        EXPECT_EQ(Group().SeriesEnd, 12);
    }
    // The loop ended on row 8, the closing row, which counts as the end of the embedded series.
    // Row 6, its opening row, does not.
    EXPECT_EQ(Group().EditingContext, TEditingContext::EmbeddedEnd);
    ASSERT_TRUE(calc.SelectCurrentSeries(6));
    EXPECT_EQ(Group().EditingContext, TEditingContext::EmbeddedLine);
}

TEST_F(SeriesBaseTest, SettingsOfTheSelectedLine)
{
    BuildEmbeddedTape(Tape);
    TTestCalculator &calc = *Tape.Calc;
    // These three defaults differ from the start-up values, degrees and "DE", and from the
    // settings stored on the tape. Each value read below therefore shows which source it came
    // from.
    calc.Settings().DefaultDecimalPlaces = 5;
    calc.Settings().DefaultTotalType = QStringLiteral("SC");
    calc.Settings().DefaultTrigUnits = QLatin1Char('R');
    TSeriesBase &s = Standard();

    // The zero total carries four decimals and no properties.
    ASSERT_TRUE(s.SelectLine(1));
    EXPECT_EQ(s.DecimalPlaces, 4);
    EXPECT_EQ(s.TotalType, QStringLiteral("DE"));
    EXPECT_TRUE(s.TrigDegrees);

    // Inside the embedded series: its own settings, the container's saved.
    ASSERT_TRUE(s.SelectLine(4));
    EXPECT_EQ(s.DecimalPlaces, 3);
    EXPECT_EQ(s.TotalType, QStringLiteral("T2"));
    EXPECT_FALSE(s.TrigDegrees);
    EXPECT_EQ(s.SavedDecimalPlaces, 4);
    EXPECT_EQ(s.SavedTotalType, QStringLiteral("DE"));
    EXPECT_TRUE(s.SavedTrigDegrees);
    // Leaving copies the saved values back and also clears the embedded state. Without the copy
    // the tape lines would go on with 3 places instead of 4.
    s.LeaveEmbeddedSeriesSettings();
    EXPECT_EQ(s.DecimalPlaces, 4);
    EXPECT_EQ(s.TotalType, QStringLiteral("DE"));
    EXPECT_TRUE(s.TrigDegrees);
    EXPECT_FALSE(s.InEmbedded);
    EXPECT_EQ(s.EmbeddedStart, -1);

    // The open last series takes the tape's current defaults, not the
    // start-up values.
    ASSERT_TRUE(s.SelectLine(12));
    EXPECT_EQ(s.DecimalPlaces, 5);
    EXPECT_EQ(s.TotalType, QStringLiteral("SC"));
    EXPECT_FALSE(s.TrigDegrees);
    // Row 16 stores only "SDP=1". The missing total type and units do not come from the series
    // around it or from the tape defaults, although both say "SC" and "R" here.
    ASSERT_TRUE(s.SelectLine(14));
    EXPECT_EQ(s.DecimalPlaces, 1);
    EXPECT_EQ(s.TotalType, QStringLiteral("DE")) << "the first of the kind's total types";
    EXPECT_TRUE(s.TrigDegrees) << "the start-up units";
    EXPECT_EQ(s.SavedDecimalPlaces, 5);

    // Keeping the saved settings while moving between embedded series.
    s.DecimalPlaces = 9;
    s.EnterEmbeddedSeriesSettings(4, true);
    EXPECT_EQ(s.SavedDecimalPlaces, 5);
    EXPECT_EQ(s.DecimalPlaces, 3);
    // With false the active settings are saved first. They are those loaded by the previous call,
    // hence 3, and the 5 of the surrounding series is gone. That is why a move between embedded
    // series has to pass true.
    s.EnterEmbeddedSeriesSettings(4, false);
    EXPECT_EQ(s.SavedDecimalPlaces, 3);
    // Row 12 is in no embedded series, so the call leaves the embedded state cleared.
    s.EnterEmbeddedSeriesSettings(12, false);
    EXPECT_FALSE(s.InEmbedded);
    EXPECT_EQ(s.EmbeddedStart, -1);
}

TEST_F(SeriesBaseTest, ReadingAndWritingTheSettingsOfASeries)
{
    BuildEmbeddedTape(Tape);
    TCalculator &calc = *Tape;
    TSeriesBase &s = Standard();
    // The argument may be any row of the series, as the settings are looked up on its closing row:
    // row 2 leads to row 11, and row 5 leads to row 7.
    EXPECT_EQ(s.SeriesSettings().SeriesDecimalPlaces(2), 4);
    EXPECT_EQ(s.SeriesSettings().SeriesDecimalPlaces(5), 3);
    EXPECT_EQ(s.SeriesSettings().SeriesTotalType(5), QStringLiteral("T2"));
    EXPECT_EQ(s.SeriesSettings().SeriesTrigUnits(5), QLatin1Char('R'));

    // The three writes made for row 2 all land in the parameters of row 11, in the order they were
    // made.
    s.SeriesSettings().WriteSeriesDecimalPlaces(7, 2);
    s.SeriesSettings().WriteSeriesTotalType(QStringLiteral("T3"), 2);
    s.SeriesSettings().WriteSeriesTrigUnits(QStringLiteral("R"), 2);
    EXPECT_EQ(calc.Rows().GetRowParams(11), QStringLiteral("SDP=7,TT=T3,TU=R"));
    // The stored "SDP=7" now takes precedence over the four decimals in the text of row 11.
    EXPECT_EQ(s.SeriesSettings().SeriesDecimalPlaces(2), 7);
    EXPECT_EQ(s.SeriesSettings().SeriesTotalType(2), QStringLiteral("T3"));
    EXPECT_EQ(s.SeriesSettings().SeriesTrigUnits(2), QLatin1Char('R'));

    // Invalid values and rows without a settings row write nothing.
    s.SeriesSettings().WriteSeriesDecimalPlaces(16, 2);
    s.SeriesSettings().WriteSeriesTotalType(QStringLiteral("XX"), 2);
    s.SeriesSettings().WriteSeriesTrigUnits(QStringLiteral("G"), 2);
    s.SeriesSettings().WriteSeriesDecimalPlaces(3, 12);
    s.SeriesSettings().WriteSeriesTotalType(QStringLiteral("DE"), 17);
    EXPECT_EQ(calc.Rows().GetRowParams(11), QStringLiteral("SDP=7,TT=T3,TU=R"));
    EXPECT_EQ(calc.Rows().GetRowParams(17), QString());
    // Row 14 lies in the embedded series, so the value goes to row 16 and replaces the 1 stored
    // there. 99 is accepted although it is far above 15.
    s.SeriesSettings().WriteSeriesDecimalPlaces(99, 14);
    EXPECT_EQ(calc.Rows().GetRowParam(RowParam::DecimalPlaces, 16), QStringLiteral("99"));
}

TEST_F(SeriesBaseTest, ValidSettingValues)
{
    TSeriesBase &s = Standard();
    // The valid values are the range 0 to 15 and the single value 99, so the refused ones are the
    // nearest neighbours of both.
    for (int d : {0, 1, 15, 99})
        EXPECT_TRUE(s.SeriesSettings().IsValidDecimalPlaces(d)) << d;
    for (int d : {-1, 16, 98, 100})
        EXPECT_FALSE(s.SeriesSettings().IsValidDecimalPlaces(d)) << d;
    for (const char *t : {"DE", "T2", "T3", "SC"})
        EXPECT_TRUE(Group().SeriesSettings().IsValidTotalType(QLatin1String(t))) << t;
    // "T" and "DE,T2" both occur inside the text "DE,T2,T3,SC", so a plain substring search would
    // accept them. A value must equal one whole element, in the same letter case.
    for (const char *t : {"", "de", "T", "DE,T2", "X"})
        EXPECT_FALSE(s.SeriesSettings().IsValidTotalType(QLatin1String(t))) << t;
    EXPECT_TRUE(s.SeriesSettings().IsValidTrigUnits(QStringLiteral("R")));
    EXPECT_TRUE(s.SeriesSettings().IsValidTrigUnits(QStringLiteral("D")));
    // The units are case-sensitive, and two valid letters together do not make a valid code.
    EXPECT_FALSE(s.SeriesSettings().IsValidTrigUnits(QStringLiteral("r")));
    EXPECT_FALSE(s.SeriesSettings().IsValidTrigUnits(QStringLiteral("RD")));
}

TEST_F(SeriesBaseTest, StoredTotalsAndTheEmptyEntryTemplate)
{
    TSeriesBase &s = Standard();
    // 5430 seconds are 1 hour, 30 minutes and 30 seconds. "T2" shows hours and minutes, and the
    // 90.5 minutes round up to 91, giving 01:31. "T3" keeps the seconds and gives 01:30:30.
    s.StoreTotalValue(QStringLiteral("T2"), 5430.0L);
    EXPECT_EQ(s.TotalValue, 5430.0L);
    EXPECT_EQ(s.TotalTimeText, QStringLiteral("01:31"));
    s.StoreTotalValue(QStringLiteral("T3"), 5430.0L);
    EXPECT_EQ(s.TotalTimeText, QStringLiteral("01:30:30"));
    // A decimal total changes the value but not the time text, which still shows the last time
    // total. It has a meaning only together with a time type.
    s.StoreTotalValue(QStringLiteral("DE"), 12.5L);
    EXPECT_EQ(s.TotalValue, 12.5L);
    EXPECT_EQ(s.TotalTimeText, QStringLiteral("01:30:30"));

    // The template is a plus sign, a zero and as many decimals as the setting asks for. With 99
    // there is neither sign nor decimals.
    s.DecimalPlaces = 2;
    EXPECT_EQ(s.GetEmptyEntryTemplate(), QStringLiteral("+0.00"));
    s.DecimalPlaces = 99;
    EXPECT_EQ(s.GetEmptyEntryTemplate(), QStringLiteral("0"));
    // No decimal places: no separator, as the tape writes "+0".
    s.DecimalPlaces = 0;
    EXPECT_EQ(s.GetEmptyEntryTemplate(), QStringLiteral("+0"));
    // The series object already exists when the locale changes, so the decimal separator must be
    // read when the template is made and not when the object is constructed.
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    s.DecimalPlaces = 3;
    EXPECT_EQ(s.GetEmptyEntryTemplate(), QStringLiteral("+0,000"));

    // Saving copies the text: the later change to "6" does not reach the saved "5".
    s.RememberedEntryText = QStringLiteral("5");
    s.SaveRememberedEntry();
    s.RememberedEntryText = QStringLiteral("6");
    s.RestoreSavedEntry();
    EXPECT_EQ(s.RememberedEntryText, QStringLiteral("5"));
}

TEST_F(SeriesBaseTest, RangesOfTheSeriesHeld)
{
    BuildEmbeddedTape(Tape);
    auto &s = dynamic_cast<TStandardSeries &>(Standard());
    // Row 14 gives two nested ranges, 12 to 17 for the series and 13 to 16 for the embedded one.
    // Both ends belong to each range.
    ASSERT_TRUE(s.SelectLine(14));
    EXPECT_TRUE(s.IsInSeriesRange(12));
    EXPECT_TRUE(s.IsInSeriesRange(17));
    EXPECT_FALSE(s.IsInSeriesRange(11));
    EXPECT_TRUE(s.IsInEmbeddedRange(13));
    EXPECT_TRUE(s.IsInEmbeddedRange(16));
    EXPECT_FALSE(s.IsInEmbeddedRange(17));
    EXPECT_TRUE(s.IsRowInEditRange(15));
    EXPECT_FALSE(s.IsRowInEditRange(12)) << "outside the embedded series held";
    EXPECT_FALSE(s.IsEmbeddedSeriesEmpty());
    EXPECT_FALSE(s.IsEmptySeries());

    // On the tape level the edit range is the series without the rows of its embedded series: 12
    // and 17 are in it, 14 is not. The answer for the same row thus depends on which line was
    // selected before.
    ASSERT_TRUE(s.SelectLine(12));
    EXPECT_TRUE(s.IsRowInEditRange(12));
    EXPECT_TRUE(s.IsRowInEditRange(17));
    EXPECT_FALSE(s.IsRowInEditRange(14)) << "inside an embedded series";
    EXPECT_FALSE(s.IsRowInEditRange(11));

    // Clearing the context does not clear the bounds. IsInSeriesRange and IsRowInEditRange need an
    // active context as well, while IsRowInSeriesBounds compares the row with the stored bounds
    // alone.
    s.EditingContext = TEditingContext::None;
    EXPECT_FALSE(s.IsInSeriesRange(12));
    EXPECT_TRUE(s.IsRowInSeriesBounds(12));
    EXPECT_FALSE(s.IsRowInEditRange(12));

    // The opening row holds "+", yet the embedded series counts as empty, because its one entry
    // line has no text.
    Tape.Build({{"(", "+", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}});
    ASSERT_TRUE(s.SelectLine(2));
    EXPECT_TRUE(s.IsEmbeddedSeriesEmpty());
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(s.SelectLine(1));
    EXPECT_TRUE(s.IsEmptySeries());
}

TEST_F(SeriesBaseTest, LeavingTheSeriesAsksForAnotherSelection)
{
    BuildTotalsTape(Tape);
    TCalculator &calc = *Tape;
    ASSERT_TRUE(calc.SelectCurrentSeries(1));
    TSeriesBase &s = Standard();
    // Both flags start as true, so the false expected for a move within the series must come from
    // the call.
    bool canSelect = true;
    bool reselect = true;
    s.FocusLineChanged(3, canSelect, reselect);
    EXPECT_FALSE(reselect);
    EXPECT_EQ(s.EditingContext, TEditingContext::TapeLine);
    // Row 5 lies outside the series selected from row 1. The object drops its context and asks for
    // a new selection, but does not forbid the move.
    s.FocusLineChanged(5, canSelect, reselect);
    EXPECT_TRUE(reselect);
    EXPECT_TRUE(canSelect);
    EXPECT_EQ(s.EditingContext, TEditingContext::None);
    // Not current: nothing.
    Group().FocusLineChanged(1, canSelect, reselect);
    EXPECT_FALSE(reselect);
}

TEST_F(SeriesBaseTest, SingleEntryLine)
{
    BuildEmbeddedTape(Tape);
    TCalculator &calc = *Tape;
    ASSERT_TRUE(calc.SelectCurrentSeries(1));
    EXPECT_FALSE(calc.CurrentSeriesHasSingleEntryLine()); // 1, 2 and 8
    // From row 4 the count covers the embedded series alone, and row 4 is its only entry line. The
    // other one has two, rows 14 and 15.
    ASSERT_TRUE(calc.SelectCurrentSeries(4));
    EXPECT_TRUE(calc.CurrentSeriesHasSingleEntryLine());
    ASSERT_TRUE(calc.SelectCurrentSeries(14));
    EXPECT_FALSE(calc.CurrentSeriesHasSingleEntryLine());
    ASSERT_TRUE(calc.SelectCurrentSeries(12));
    EXPECT_FALSE(calc.CurrentSeriesHasSingleEntryLine()); // 12 and 17
    auto &s = dynamic_cast<TStandardSeries &>(Standard());
    // The same span gives 2 on either level but from different rows: 12 and 17 on the tape level,
    // 14 and 15 in the embedded series.
    EXPECT_EQ(s.CountTopLevelEntryLines(12, 17), 2);
    EXPECT_EQ(s.CountEmbeddedEntryLines(12, 17), 2);
    // A span that begins outside the series held is not cut down to fit; the whole count becomes
    // 0. A reversed span also gives 0.
    EXPECT_EQ(s.CountTopLevelEntryLines(11, 17), 0) << "row 11 lies outside the series";
    EXPECT_EQ(s.CountTopLevelEntryLines(17, 12), 0);
    BuildTotalsTape(Tape);
    ASSERT_TRUE(calc.SelectCurrentSeries(10));
    EXPECT_FALSE(calc.CurrentSeriesHasSingleEntryLine());
}

// --- Keys ------------------------------------------------------------------------------------

TEST_F(SeriesBaseTest, KeyClassesWithAndWithoutTheAKeyOption)
{
    TTestCalculator &calc = *Tape.Calc;
    TSeriesBase &s = Standard();
    struct TCase {
        QChar Key;
        bool AIsPlus;
        bool Operator, StartsName, Multiplicative;
    };
    // "r" and "P" are operators and can also begin a function name, so the classes overlap. "a" is
    // never in both: the option moves it from the name letters to the operators.
    const TCase cases[] = {
        {u'+', false, true, false, false},     {u'-', false, true, false, false},
        {u'*', false, true, false, true},      {u'x', false, true, false, true},
        {QChar(0xD7), false, true, false, true}, {u'/', false, true, false, true},
        {QChar(0xF7), false, true, false, true}, {u'^', false, true, false, true},
        {u'r', false, true, true, true},       {u'P', false, true, true, true},
        {u'a', false, false, true, false},     {u'A', false, false, true, false},
        {u'a', true, true, false, false},      {u'A', true, true, false, false},
        {u's', false, false, true, false},     {u'5', false, false, false, false},
        {u'=', false, false, false, false},
    };
    for (const TCase &c : cases) {
        calc.Settings().AKeyIsPlusKey = c.AIsPlus;
        SCOPED_TRACE(QString(c.Key).toStdString() + (c.AIsPlus ? " A-key" : ""));
        EXPECT_EQ(s.IsOperatorKey(c.Key), c.Operator);
        EXPECT_EQ(s.StartsFunctionName(c.Key), c.StartsName);
        EXPECT_EQ(s.IsMultiplicativeKey(c.Key), c.Multiplicative);
    }
    calc.Settings().AKeyIsPlusKey = false;
    EXPECT_FALSE(Group().StartsFunctionName(u's')) << "no function list";
    EXPECT_TRUE(Group().IsOperatorKey(u'+'));
    EXPECT_FALSE(Group().IsOperatorKey(u'*'));

    // "q" is not in EntryChars and is allowed only because it occurs in function names such as
    // sqrt. "z" has neither reason.
    EXPECT_TRUE(s.IsEntryChar(u'q')) << "a function-name character";
    EXPECT_TRUE(s.IsEntryChar(u'('));
    EXPECT_FALSE(s.IsEntryChar(u'z'));
    EXPECT_FALSE(Group().IsEntryChar(u'('));
    EXPECT_TRUE(s.IsSignChar(u'-'));
    EXPECT_FALSE(s.IsSignChar(u'+'));
    EXPECT_FALSE(Group().IsSignChar(u'-'));
    EXPECT_TRUE(s.IsSignedOperatorChar(u'P'));
    EXPECT_FALSE(s.IsSignedOperatorChar(u'+'));
    EXPECT_TRUE(s.IsCloserChar(u'Z'));
    EXPECT_TRUE(Grand().IsCloserChar(u'}'));
    // A null character must not pass for a closing character.
    EXPECT_FALSE(Grand().IsCloserChar(QChar()));
    // The grand total kind accepts "g" lines as entries as well as "T" lines, while the group kind
    // takes "T" only.
    EXPECT_TRUE(Grand().IsEntryLineChar(u'g'));
    EXPECT_FALSE(Group().IsEntryLineChar(u'g'));
}

TEST_F(SeriesBaseTest, OperatorForAKey)
{
    TTestCalculator &calc = *Tape.Calc;
    struct TCase {
        QChar Key;
        bool AIsPlus;
        QChar Standard, Total;
    };
    // The standard kind folds every variant of a key into one operator, for example "^" and "p"
    // into "P". The total kinds convert only the letter "a", and do so with or without the option,
    // since they have no function names it could begin.
    const TCase cases[] = {
        {u'*', false, u'X', u'*'},
        {u'x', false, u'X', u'x'},
        {u'X', false, u'X', u'X'},
        {QChar(0xD7), false, u'X', QChar(0xD7)},
        {u'/', false, QChar(0xF7), u'/'},
        {QChar(0xF7), false, QChar(0xF7), QChar(0xF7)},
        {u'^', false, u'P', u'^'},
        {u'p', false, u'P', u'p'},
        {u'P', false, u'P', u'P'},
        {u'r', false, u'R', u'r'},
        {u'R', false, u'R', u'R'},
        {u'+', false, u'+', u'+'},
        {u'-', false, u'-', u'-'},
        {u'a', false, u'a', u'+'},
        {u'A', false, u'A', u'+'},
        {u'a', true, u'+', u'+'},
        {u'A', true, u'+', u'+'},
        {u'5', false, u'5', u'5'},
    };
    for (const TCase &c : cases) {
        calc.Settings().AKeyIsPlusKey = c.AIsPlus;
        SCOPED_TRACE(QString(c.Key).toStdString() + (c.AIsPlus ? " A-key" : ""));
        EXPECT_EQ(Standard().OperatorForKey(c.Key), c.Standard);
        EXPECT_EQ(Group().OperatorForKey(c.Key), c.Total);
    }
}

TEST_F(SeriesBaseTest, OperatorKeysAreNormalisedAtTheStartOfTheEntry)
{
    Tape.Build({{" ", "5"}, {" ", "12"}});
    TTestCalculator &calc = *Tape.Calc;
    ASSERT_TRUE(calc.SelectCurrentSeries(2));
    struct TCase {
        QChar Key;
        int Caret;
        bool AIsPlus;
        QChar Result;
    };
    // Conversion happens only at caret 0, where the operator of the entry belongs. With "12" in
    // the line, "/" typed at 1 stays "/", while at 0 it becomes the divide character.
    const TCase cases[] = {
        {u'*', 0, false, u'X'},
        {u'x', 0, false, u'X'},
        {u'X', 0, false, u'X'},
        {QChar(0xD7), 0, false, u'X'},
        {u'/', 0, false, QChar(0xF7)},
        {QChar(0xF7), 0, false, QChar(0xF7)},
        {u'^', 0, false, u'P'},
        {u'p', 0, false, u'P'},
        {u'P', 0, false, u'P'},
        {u'r', 0, false, u'R'},
        {u'R', 0, false, u'R'},
        {u'a', 0, false, u'a'},        // a function-name key, never "+"
        {u'A', 0, false, u'A'},
        {u'a', 0, true, u'+'},
        {u'A', 0, true, u'+'},
        {u'-', 0, false, u'-'},
        {u'5', 0, false, u'5'},
        {u'/', 1, false, u'/'},        // a fraction bar
        {u'/', 2, false, u'/'},
        {u'*', 1, false, u'*'},        // not a sign: left as typed
        {u'-', 1, false, u'-'},
        {u'x', 2, false, u'x'},
    };
    for (const TCase &c : cases) {
        calc.Settings().AKeyIsPlusKey = c.AIsPlus;
        FocusEntry(2, c.Caret);
        // The result depends on the caret, so a wrong position stops the test here and does not
        // show up as a wrong key.
        ASSERT_EQ(Tape.Grid.InplaceEditor()->SelStart(), c.Caret);
        // The key is passed by reference and may be replaced, so each case works on its own copy.
        QChar key = c.Key;
        bool consumed = false;
        Standard().NormalizeOperatorKey(key, consumed);
        EXPECT_EQ(key, c.Result) << int(c.Key.unicode()) << " at " << c.Caret;
        EXPECT_FALSE(consumed);
    }
    // Only the current series normalises.
    calc.Settings().AKeyIsPlusKey = false;
    FocusEntry(2, 0);
    QChar key = u'*';
    bool consumed = false;
    Group().NormalizeOperatorKey(key, consumed);
    EXPECT_EQ(key, QLatin1Char('*'));
    ASSERT_TRUE(calc.SelectCurrentSeries(2));
    // Replacing the group object also drops the current selection, although a line of the standard
    // series was selected. With no current series, the standard object leaves "*" alone at a caret
    // position where it would otherwise give "X".
    calc.ReplaceSeriesObject(1, calc.CreateSeriesObject(QStringLiteral("gro")));
    EXPECT_EQ(calc.CurrentSeries(), nullptr);
    Standard().NormalizeOperatorKey(key, consumed);
    EXPECT_EQ(key, QLatin1Char('*'));
}

TEST_F(SeriesBaseTest, TheDivideKeyGivesTheDivideCharacterInForce)
{
    qvGloCon::SetDivideOperChar(qvGloCon::AlternativeDivideChar);
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Tape->SelectCurrentSeries(1));
    FocusEntry(1, 0);
    // Both keys for division end up as the one character in force: "/" stays as it is and the
    // division sign is turned into it.
    for (QChar typed : {QChar(u'/'), QChar(0xF7)}) {
        QChar key = typed;
        bool consumed = false;
        Standard().NormalizeOperatorKey(key, consumed);
        EXPECT_EQ(key, QLatin1Char('/'));
    }
}

TEST_F(SeriesBaseTest, KeysAreDispatchedByEditingContext)
{
    BuildEmbeddedTape(Tape);
    TProbeSeries &probe = UseProbe();
    TTestCalculator &calc = *Tape.Calc;
    struct TCase {
        int Row;
        const char *Key, *Enter; // handler names for an operator key and for Enter
    };
    // One row stands for each context that has handlers. The names have to match those the probe
    // records.
    const TCase cases[] = {
        {17, "Key2", "Enter2"}, {1, "Key3", "Enter3"}, {15, "Key4", "Enter4"},
        {14, "Key5", "Enter5"}, {4, "Key6", "Enter6"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        ASSERT_TRUE(calc.SelectCurrentSeries(c.Row));
        ASSERT_EQ(calc.CurrentSeries(), &probe);
        // Operators and letters that may begin a function name go to the key handler, while
        // carriage return and "=" both go to the Enter handler.
        const std::pair<QChar, const char *> keys[] = {
            {u'+', c.Key}, {u'*', c.Key}, {u's', c.Key}, {QChar(13), c.Enter}, {u'=', c.Enter},
        };
        for (const auto &[typed, handler] : keys) {
            probe.Handler.clear();
            QChar key = typed;
            bool consumed = false;
            EXPECT_TRUE(probe.DispatchKeyPress(key, QStringLiteral("5"), consumed)) << int(typed.unicode());
            EXPECT_EQ(probe.Handler, QLatin1String(handler)) << int(typed.unicode());
            EXPECT_TRUE(consumed);
        }
        // Digits, the point, backspace (8) and escape (27) are not dispatched in any context. The
        // false result leaves them to the caller.
        for (QChar other : {QChar(u'5'), QChar(u'.'), QChar(8), QChar(27)}) {
            probe.Handler.clear();
            QChar key = other;
            bool consumed = false;
            EXPECT_FALSE(probe.DispatchKeyPress(key, QString(), consumed)) << int(other.unicode());
            EXPECT_TRUE(probe.Handler.isEmpty());
        }
    }
    // Contexts 0 and 1 and a series that is not current take nothing.
    QChar key = u'+';
    bool consumed = false;
    probe.EditingContext = TEditingContext::Prepared;
    EXPECT_FALSE(probe.DispatchKeyPress(key, QString(), consumed));
    probe.EditingContext = TEditingContext::None;
    EXPECT_FALSE(probe.DispatchKeyPress(key, QString(), consumed));
    // A valid context is selected again, so the refusal by the group object comes from its not
    // being the current series.
    ASSERT_TRUE(calc.SelectCurrentSeries(1));
    key = u'=';
    EXPECT_FALSE(Group().DispatchKeyPress(key, QString(), consumed));
    EXPECT_TRUE(probe.Handler.isEmpty());
}

TEST_F(SeriesBaseTest, TheKeyFilter)
{
    Tape.Build({{" ", "5"}, {" ", "X5"}, {" ", ""}});
    TProbeSeries &probe = UseProbe();
    TTestCalculator &calc = *Tape.Calc;
    ASSERT_TRUE(calc.SelectCurrentSeries(3));
    bool consumed = false;

    // A key the kind does not allow.
    probe.AllowKeys = false;
    // The permission is asked first, so a key refused here never reaches the text check and the
    // list stays empty.
    QChar key = u'5';
    EXPECT_FALSE(probe.FilterEntryKey(key, 0, 0, QString(), consumed));
    EXPECT_TRUE(probe.Checked.isEmpty());
    probe.AllowKeys = true;

    // The text with the key, then with its operator.
    probe.Accept = [](const QString &) { return true; };
    key = u'*';
    // The candidate is the text as it would read after the key: "*" at position 1 of "5" gives
    // "5*". It is accepted at once, so no second form is tried.
    EXPECT_TRUE(probe.FilterEntryKey(key, 1, 0, QStringLiteral("5"), consumed));
    EXPECT_EQ(probe.Checked, QStringList{QStringLiteral("5*")});
    probe.Checked.clear();
    // Accepts only the converted form. "*5" fails first, then the key is replaced by its operator
    // and "X5" passes, which explains the two entries in the list.
    probe.Accept = [](const QString &text) { return text.startsWith(u'X'); };
    key = u'*';
    EXPECT_TRUE(probe.FilterEntryKey(key, 0, 0, QStringLiteral("5"), consumed));
    EXPECT_EQ(probe.Checked, (QStringList{QStringLiteral("*5"), QStringLiteral("X5")}));
    EXPECT_EQ(key, QLatin1Char('*')) << "the filter does not change the key";
    probe.Checked.clear();
    probe.Accept = [](const QString &) { return false; };
    // Refusal is reported by the result alone. The consumed flag stays false when both forms fail.
    EXPECT_FALSE(probe.FilterEntryKey(key, 0, 0, QStringLiteral("5"), consumed));
    EXPECT_FALSE(consumed);

    // A sign over everything after a multiplicative operator.
    probe.Accept = [](const QString &) { return true; };
    probe.Checked.clear();
    struct TCase {
        const char *Text;
        int Start, Length;
        bool Passes;
    };
    // A "-" is refused when it would replace everything after the operator: "X55" with "55"
    // selected would shrink to "X-". With nothing selected, "X5" becomes "X-5" and keeps its
    // number, so it passes.
    const TCase signs[] = {
        {"X5", 1, 1, false},
        {"X55", 1, 2, false},
        {"X-", 1, 1, true},    // the selection is a sign already
        {"X55", 1, 1, true},   // not to the end
        {"X55", 2, 1, true},   // not right after the operator
        {"X5", 1, 0, true},    // nothing selected
        {"55", 1, 1, true},    // no operator
        {"X5", 0, 2, true},    // the operator selected too
    };
    for (const TCase &c : signs) {
        key = u'-';
        EXPECT_EQ(probe.FilterEntryKey(key, c.Start, c.Length, QLatin1String(c.Text), consumed), c.Passes)
            << c.Text << " " << c.Start << " " << c.Length;
    }

    // Adding-machine mode refuses an operator that would stand alone on the
    // last line or another line outside embedded series.
    calc.Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    // The text check still accepts everything, so the refusals come from the mode. "*" on an empty
    // line and "-" after "X" would leave operators without a number, while "5" and "5*" contain
    // one.
    for (int row : {3, 1}) {
        ASSERT_TRUE(calc.SelectCurrentSeries(row));
        key = u'*';
        EXPECT_FALSE(probe.FilterEntryKey(key, 0, 0, QString(), consumed)) << row;
        key = u'-';
        EXPECT_FALSE(probe.FilterEntryKey(key, 1, 0, QStringLiteral("X"), consumed)) << row;
        key = u'5';
        EXPECT_TRUE(probe.FilterEntryKey(key, 0, 0, QString(), consumed)) << row;
        key = u'*';
        EXPECT_TRUE(probe.FilterEntryKey(key, 1, 0, QStringLiteral("5"), consumed)) << row;
    }
    calc.Settings().DataEntryOption = TDataEntryOption::ManualStart;
    ASSERT_TRUE(calc.SelectCurrentSeries(3));
    key = u'*';
    // The same key on the same empty line passes once the mode is changed, so the rule belongs to
    // adding-machine mode.
    EXPECT_TRUE(probe.FilterEntryKey(key, 0, 0, QString(), consumed));
}

TEST_F(SeriesBaseTest, TotalSeriesRefuseTypingWithAMessage)
{
    BuildTotalsTape(Tape);
    ASSERT_TRUE(Tape->SelectCurrentSeries(10));
    int beeps = 0;
    // The handler refers to a local variable, so it has to be removed before the test ends. A
    // later beep would otherwise write to a counter that no longer exists.
    qvCalObj::SetBeepHandler([&] { ++beeps; });
    // Row 10 belongs to the group series, but the grand total object refuses typing in the same
    // way and with the same message.
    for (TSeriesBase *series : {&Group(), &Grand()}) {
        qvMsgSto::SetLastBeepMessage(QString());
        QChar key = u'5';
        bool consumed = false;
        // Here true goes together with consumed set and the key cleared: the object has dealt with
        // the key itself. For the keys let through below, the result is false and both key and
        // flag keep their values.
        EXPECT_TRUE(series->FilterEntryKey(key, 0, 0, QStringLiteral("8.5"), consumed));
        EXPECT_TRUE(consumed);
        EXPECT_TRUE(key.isNull());
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot change the entry in a group total line."));
        for (QChar passes : {QChar(13), QChar(u'='), QChar(9)}) {
            key = passes;
            consumed = false;
            EXPECT_FALSE(series->FilterEntryKey(key, 0, 0, QString(), consumed));
            EXPECT_FALSE(consumed);
            EXPECT_EQ(key, passes);
        }
        key = u'+';
        EXPECT_FALSE(series->DispatchKeyPress(key, QString(), consumed));
    }
    // One beep for each of the two objects, from the refused digit. The keys let through and the
    // undispatched "+" add none.
    EXPECT_EQ(beeps, 2);
    qvCalObj::SetBeepHandler(nullptr);
    qvMsgSto::SetLastBeepMessage(QString());
}

TEST_F(SeriesBaseTest, OperatorsValidAtARow)
{
    BuildEmbeddedTape(Tape);
    TSeriesBase &s = Standard();
    // A multiplicative operator needs an earlier entry line on its own level. Row 4 has none,
    // although row 2 comes before it on the tape. Row 8 has such lines before the embedded series.
    // "+" needs no earlier line.
    EXPECT_TRUE(s.IsOperatorValidAt(u'+', 1));
    EXPECT_FALSE(s.IsOperatorValidAt(u'*', 1)) << "the first entry line";
    EXPECT_TRUE(s.IsOperatorValidAt(u'*', 2));
    EXPECT_FALSE(s.IsOperatorValidAt(u'/', 4)) << "the first line of an embedded series";
    EXPECT_TRUE(s.IsOperatorValidAt(u'/', 8));
    EXPECT_FALSE(s.IsOperatorValidAt(u'5', 8));
    EXPECT_FALSE(Group().IsOperatorValidAt(u'+', 8));
}

// --- The complete-operand test ---------------------------------------------------------

TEST_F(SeriesBaseTest, KeysThatStartAnEmbeddedSeriesInAutoEmbedMode)
{
    // Three places to type in: row 6 is the empty last line, row 5 the external total line and row
    // 3 a line inside the embedded series.
    Tape.Build({{" ", "5"}, {"(", "+", "STYP=e"}, {" ", "2", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"},
                {" ", ""}});
    TTestCalculator &calc = *Tape.Calc;
    TSeriesBase &s = Standard();
    calc.Settings().DataEntryOption = TDataEntryOption::AutoEmbed;
    ASSERT_TRUE(calc.SelectCurrentSeries(6));
    FocusEntry(6);
    struct TCase {
        QChar Key;
        int Start, Length;
        const char *Text;
        bool Complete;
    };
    // The key is added to the text at the given position, and the result is true once that makes a
    // complete operand. "p" with "i" gives pi, which needs no argument, while "sqrt" with a space
    // still waits for one.
    const TCase cases[] = {
        {u'5', 0, 0, "", true},
        {u'+', 0, 0, "", false},
        {u's', 0, 0, "", false},         // may begin a function name
        {u'5', 1, 0, "+", false},        // an operator
        {u'5', 1, 0, "-", false},        // a sign
        {u'5', 1, 0, "1", true},
        {u'q', 1, 0, "s", false},        // the beginning of a name
        {u'2', 5, 0, "sqrt ", true},     // all its arguments
        {u' ', 4, 0, "sqrt", false},     // still takes its argument
        {u'i', 1, 0, "p", true},         // a name that is complete alone
        {u'n', 3, 0, "mea", false},      // a statistical data-set function
        {u'c', 5, 0, "asfra", false},    // a line-group function
        {u'7', 2, 0, "1/", true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(s.IsAutoEmbedKey(c.Key, c.Start, c.Length, QLatin1String(c.Text)), c.Complete)
            << c.Text << " + " << int(c.Key.unicode());

    // On an external total line only operator keys stay in place.
    FocusEntry(5);
    // The same key, position and text gave false on row 6 above. There "+5" is an entry still
    // being typed, but on an external total line a digit has no place beside the operator.
    EXPECT_TRUE(s.IsAutoEmbedKey(u'5', 1, 0, QStringLiteral("+")));
    EXPECT_FALSE(s.IsAutoEmbedKey(u'-', 0, 1, QStringLiteral("+")));
    // Inside an embedded series, and in another mode: never.
    FocusEntry(3);
    EXPECT_FALSE(s.IsAutoEmbedKey(u'5', 0, 0, QString()));
    FocusEntry(6);
    calc.Settings().DataEntryOption = TDataEntryOption::ManualStart;
    EXPECT_FALSE(s.IsAutoEmbedKey(u'5', 0, 0, QString()));
    EXPECT_FALSE(Group().IsAutoEmbedKey(u'5', 0, 0, QString()));
}

TEST_F(SeriesBaseTest, KeysThatStartANewSeriesInAutoStartMode)
{
    // Row 4 directly follows a total line with no closing "Z" row between them, so the earlier
    // series is still open there.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}});
    TTestCalculator &calc = *Tape.Calc;
    TSeriesBase &s = Standard();
    calc.Settings().DataEntryOption = TDataEntryOption::AutoStart;
    FocusEntry(4);
    // A digit cannot continue from the total, so it starts a new series. An operator can, and so
    // can a digit behind one, as in "X7".
    EXPECT_TRUE(s.IsAutoStartKey(u'7', 0, 0, QString()));
    EXPECT_FALSE(s.IsAutoStartKey(u'+', 0, 0, QString()));
    EXPECT_FALSE(s.IsAutoStartKey(u'7', 1, 0, QStringLiteral("X")));
    FocusEntry(1);
    EXPECT_FALSE(s.IsAutoStartKey(u'7', 0, 0, QString())) << "not the last line";
    calc.Settings().DataEntryOption = TDataEntryOption::ManualStart;
    FocusEntry(4);
    EXPECT_FALSE(s.IsAutoStartKey(u'7', 0, 0, QString()));

    // Not after an entry line, nor on the first line of a series.
    calc.Settings().DataEntryOption = TDataEntryOption::AutoStart;
    Tape.Build({{" ", "5"}, {" ", ""}});
    FocusEntry(2);
    EXPECT_FALSE(s.IsAutoStartKey(u'7', 0, 0, QString()));
    // Here the "Z" row has already closed the earlier series. Row 5 is the first line of a new
    // one, so there is nothing left to start.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    FocusEntry(5);
    EXPECT_FALSE(s.IsAutoStartKey(u'7', 0, 0, QString()));
    EXPECT_FALSE(Group().IsAutoStartKey(u'7', 0, 0, QString()));
}

TEST_F(SeriesBaseTest, EnterKeyStartPosition)
{
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", "3"}, {" ", ""}});
    TTestCalculator &calc = *Tape.Calc;
    calc.Settings().DataEntryOption = TDataEntryOption::EnterKeyStart;
    // The position counts when the focus is on the empty last line and the same series already has
    // an entry before it: row 6 follows the "3" in row 5.
    FocusEntry(6);
    EXPECT_TRUE(Standard().LineTests().IsEnterKeyStartPosition());
    FocusEntry(5);
    EXPECT_FALSE(Standard().LineTests().IsEnterKeyStartPosition());
    // Without the "3" line, row 5 is last and empty as before but has no entry of its own series
    // in front of it.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    FocusEntry(5);
    EXPECT_FALSE(Standard().LineTests().IsEnterKeyStartPosition()) << "the first line of a series";
    calc.Settings().DataEntryOption = TDataEntryOption::ManualStart;
    // The last line is empty and follows an entry, as in the accepted case, so the mode alone
    // makes the answer false.
    Tape.Build({{" ", "5"}, {" ", ""}});
    FocusEntry(2);
    EXPECT_FALSE(Standard().LineTests().IsEnterKeyStartPosition());
}
