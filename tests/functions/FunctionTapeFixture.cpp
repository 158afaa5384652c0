/*
 * Builds a tape with its driver, types entries into it and reads the rows back as texts. NewTape
 * has to run before TypeEntries or Lines, which dereference Tape and Driver; ExpectRefused calls
 * it itself. The entry settings and the error flag are shared beyond one fixture, so the
 * constructor puts them into a known state for each test.
 */
#include "FunctionTapeFixture.h"

TFunctionTapeTest::TFunctionTapeTest()
{
    qvGloCon::SetEntryCharacters();
    qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
    qvGloPrc::SetFunctionPickListOpen(false);
    GlobalEntryCellErrorInfo().SetHasError(false);
}

TFunctionTapeTest::~TFunctionTapeTest()
{
    GlobalEntryCellErrorInfo().SetHasError(false);
}

void TFunctionTapeTest::NewTape(TFunctionRegistry &registry, int decimals, const char *method)
{
    // The driver was built on the old tape, so it goes first; replacing Tape before it would leave
    // the driver with a destroyed tape.
    Driver.reset();
    Tape = std::make_unique<TTestTape>();
    // The handler keeps a reference to the registry, which therefore has to outlive the tape.
    Tape->Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
        QStringLiteral("FileObj_GetFunctionLists"),
        [&registry](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &registry.TypedNames(); });
    Tape->Mediator.AddTyped<TMedParam, TMedInteger>(
        QStringLiteral("FileObj_GetStartupDecimalPlaces"),
        [decimals](const TMedParam *, TMedInteger *out) { out->Value = decimals; });
    Tape->Calc = std::make_unique<TTestCalculator>(Tape->Grid, &Tape->Mediator);
    Tape->Calc->Settings().RoundingMethod = std::string(method) == "even" ? 1 : 0;
    Driver = std::make_unique<TTapeDriver>(*Tape);
    Driver->FocusEntry(1);
}

void TFunctionTapeTest::TypeEntries(const std::vector<QString> &entries)
{
    for (const QString &entry : entries) {
        Driver->Type(entry);
        Driver->Enter();
    }
}

std::vector<std::string> TFunctionTapeTest::Lines()
{
    std::vector<std::string> lines;
    TCalculator &tape = **Tape;
    for (int r = 1; r <= tape.Rows().LastRow(); ++r)
        lines.push_back((tape.Rows().GetLineCode(r) + u'|' + tape.Rows().GetEntryText(r)).toStdString());
    return lines;
}

void TFunctionTapeTest::ExpectRefused(const QString &first, const QString &typed, const std::string &message)
{
    SCOPED_TRACE(typed.toStdString());
    NewTape();
    TypeEntries({first});
    const std::vector<std::string> before = Lines();
    Driver->Beeps = 0;
    Driver->Type(typed);
    Driver->Enter();
    EXPECT_EQ(Driver->LastMessage().toStdString(), message);
    EXPECT_GE(Driver->Beeps, 1);
    EXPECT_EQ(Driver->EditorText(), typed);
    std::vector<std::string> after = Lines();
    ASSERT_FALSE(after.empty());
    // The refused text still stands on the last line, which was empty before, so that line is
    // blanked for the comparison.
    after.back() = " |";
    EXPECT_EQ(after, before);
}
