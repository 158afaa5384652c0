/*
 * Pins what the shared records and parameter objects hold when new, how they copy, and which of
 * them merely refer to something owned elsewhere. It also follows them through their carriers: a
 * question put to TStMediator comes back as an optional answer, empty when nobody handles the
 * event, and an observer passes its record to the callbacks added to it. The last tests cover
 * TDivideOperCharRules, which picks the division sign from platform and language, and answers its
 * event on the mediator for as long as it exists.
 */
#include "qxGloTyp.h"

#include <QLocale>
#include <QObject>
#include <gtest/gtest.h>

namespace {

const QString RulesEvent = QStringLiteral("GloObj_GetDivideOperCharRulesObj");
// The division sign, given by its code so that it does not depend on the encoding of the source
// file.
const QChar Divide(0x00F7);

} // namespace

TEST(ParameterObjects, DefaultsThatAreNotEmpty)
{
    // These members start with something other than false, zero or empty, so clearing such a
    // record to zeros is not the same as making a new one.
    EXPECT_TRUE(TMedFileMgr_TableState().CurrentTableEmpty);
    EXPECT_TRUE(TMedFileMgr_ConfigTableMenuDecisionInfo().TableUndefined);
    EXPECT_TRUE(TMedFileMgr_DisablingTapeState().TableColumnHoldsData);
    EXPECT_FALSE(TMedFileMgr_DisablingTapeState().TapeEmpty);
    EXPECT_EQ(TMedTableColDecimalPlacesState().DecimalPlaces, 2);
    EXPECT_EQ(TMedTotalMgr_DetermineTotalSeriesContent_In().Row, -1);

    const TMedLnkMgr_PasteMultipleSeriesCircLink_In paste;
    EXPECT_EQ(paste.PastedLineCount, 0);
    // The two range ends start at -1 while the count and the row start at 0, so the members cannot
    // all be reset to one value.
    EXPECT_EQ(paste.LastGrandTotalRangeEnd, -1);
    EXPECT_EQ(paste.LastGroupTotalRangeEnd, -1);
    EXPECT_EQ(paste.PasteRow, 0);

    EXPECT_EQ(TMedFont().Font.family(), "System");
    // A default QChar is the null character, not a space.
    EXPECT_EQ(TMedChar().Value, QChar());
    EXPECT_TRUE(TMedFontStyles().Styles == TFontStyles());
}

TEST(ParameterObjects, NewMemoryStateHasEveryFlagFalse)
{
    // A const object without an initializer compiles only if the type sets its own members, so no
    // flag is left undefined.
    const TMedFileMgr_MemoryState m;
    // The flags are listed by hand; one added to the record is checked only once it is added here
    // too.
    for (bool flag : {m.CurrentDocumentHasMemory, m.SomeDocumentHasMemory, m.EntryToEntryActive,
                      m.MemoryTapeVisible, m.PlusTotalLock, m.MinusTotalLock, m.AutoAnnotateTotal,
                      m.EntryToEntryPossible, m.TableColumnHoldsMemoryData, m.MemoryTapeEmpty})
        EXPECT_FALSE(flag);
}

TEST(ParameterObjects, UnhandledEventLeavesTheSenderToItsFallback)
{
    TStMediator mediator;
    const TMedString in(QStringLiteral("Tape"));
    const auto answer = mediator.Ask<TMedFileMgr_DisablingTapeState>("FileMgr_GetDisablingTapeState", &in);
    // No answer differs from a default answer. A new TMedFileMgr_DisablingTapeState says that the
    // table column holds data, so a sender given one in place of the empty optional would act on
    // something nobody said.
    EXPECT_FALSE(answer.has_value());
    // value_or supplies the sender's own fallback when the optional is empty.
    EXPECT_TRUE(mediator.Ask<TMedBoolean>("FileMgr_IsSomething").value_or(TMedBoolean(true)).Value);
}

TEST(ParameterObjects, ReferencesAreNotOwned)
{
    QStringList list{"kept"};
    {
        // The pointer object ends before the list is checked. The list lives on the stack, so a
        // holder that deleted it would break the test here.
        TMedStringListPointer pointer;
        pointer.List = &list;
        pointer.List->append("added by the handler");
    }
    EXPECT_EQ(list, (QStringList{"kept", "added by the handler"}));

    TMedObjectReference ref;
    EXPECT_TRUE(ref.IsNil());
    EXPECT_EQ(ref.Get<QStringList>(), nullptr);
    // Set keeps the type of its argument along with the address, and Get returns the address only
    // when asked for that same type.
    ref.Set(&list);
    EXPECT_EQ(ref.Get<QStringList>(), &list);
    EXPECT_EQ(ref.Get<QString>(), nullptr); // another type reads as nil
    ref.Clear();
    EXPECT_TRUE(ref.IsNil());
}

TEST(ParameterObjects, CopiesAreIndependent)
{
    TMedFont a;
    TMedFont b = a;
    // QFont shares its data between copies until one is changed; the change must detach b and
    // leave a as it was.
    b.Font.setFamily("Other");
    EXPECT_EQ(a.Font.family(), "System");

    TFileStateVariables s;
    s.AuxNames << "Aux A";
    TFileStateVariables copy = s;
    // The copied list shares its data with the first one as well, so clearing the copy must not
    // empty s.AuxNames.
    copy.AuxNames.clear();
    EXPECT_EQ(s.AuxNames, QStringList{"Aux A"});
}

TEST(SharedRecords, Defaults)
{
    const TFileStateVariables state;
    EXPECT_EQ(state.AngleUnits, QLatin1Char('D'));
    EXPECT_TRUE(state.OpenDocuments.empty());
    EXPECT_EQ(state.CurrentNumber, 0);
    EXPECT_FALSE(state.Untitled);
    EXPECT_TRUE(state.AuxLabels.isEmpty());
    EXPECT_TRUE(state.AuxNames.isEmpty());
    EXPECT_TRUE(state.TableNames.isEmpty());

    const TGenlOptionsVariables options;
    EXPECT_EQ(options.MaxMRUFiles, 5);
    EXPECT_EQ(options.MaxTableDataCols, 20);
    EXPECT_EQ(options.GrandTotalCreationDisplayState, "SL");
    EXPECT_EQ(options.GroupTotalCreationDisplayState, "SL");
    EXPECT_EQ(options.StartupRoundingMethod, 0);
    EXPECT_FALSE(options.AkeyIsPluskey);
    EXPECT_TRUE(options.AutoIncreaseDecimalPlaces);
    EXPECT_TRUE(options.AutosetTotalType);
    EXPECT_FALSE(options.ConfirmDeleteLine);
    EXPECT_TRUE(options.ConfirmEraseTape);
    EXPECT_TRUE(options.ConfirmDisableAnnot);
    EXPECT_TRUE(options.ConfirmDeleteSeries);
    EXPECT_FALSE(options.ConfirmDeleteTableLine);
    EXPECT_TRUE(options.ConfirmDeleteTableColumn);
    EXPECT_TRUE(options.ConfirmEmptyResetTable);
    EXPECT_EQ(options.TapeScreenFont.family(), "System");
    EXPECT_EQ(options.TapeScreenColorScheme.GetCellColor(TapeCellState::Focus, 0, 0), clAqua);

    // This constructor takes no window, so the handle must start as null and not undefined. The
    // message number is the plain sum, 1024 + 117 = 1141.
    const TOsMsgVariables msg(1024 + 117, 0, 0);
    EXPECT_EQ(msg.WindowHandle, nullptr);
    EXPECT_EQ(msg.Message, 1141);
}

TEST(SharedRecords, InsertInfoConstructorTakesItsArgumentsInItsOwnOrder)
{
    // The length comes before the start: 3 becomes SelLength and 7 becomes SelStart. Both are
    // plain numbers, so a caller that swaps them still compiles and selects the wrong text.
    const TEntryFunctionInsertInfo info("Sqrt", 3, 7, "+12 sq");
    EXPECT_EQ(info.Name, "Sqrt");
    EXPECT_EQ(info.EntryText, "+12 sq");
    EXPECT_EQ(info.SelStart, 7);
    EXPECT_EQ(info.SelLength, 3);
}

TEST(SharedRecords, ExpressionErrorCarriesPositionAndCode)
{
    try {
        // Thrown as the derived type and caught as its base.
        throw EExpressionError("Invalid expression", 5, 155);
    } catch (const ETallivorneError &e) {
        // The cast works because the exception is caught by reference; caught by value it would be
        // cut down to the base, and the cast would throw std::bad_cast.
        const auto &x = dynamic_cast<const EExpressionError &>(e);
        EXPECT_EQ(x.Message(), "Invalid expression");
        EXPECT_EQ(x.Position(), 5);
        EXPECT_EQ(x.ErrorCode(), 155);
    }
}

TEST(SharedRecords, PickListCloseNoticeReachesTheObservers)
{
    TPickListCloseObserver observer;
    QObject form;
    TFunctionPickListWindowStateInfo open;
    open.PickListForm = &form;
    open.Observer = &observer;
    // Starts as a non-null pointer, so the null at the end proves that the callback ran and
    // received the record with no form.
    QObject *seen = &form;
    observer.Add([&seen](const TFunctionPickListWindowStateInfo &info) { seen = info.PickListForm; });
    observer.Notify(TFunctionPickListWindowStateInfo{});
    EXPECT_EQ(seen, nullptr);
}

TEST(DivideCharRules, ChoiceByPlatformAndLanguage)
{
    // The language counts only when nt5 is true: 0x11 gives "/" with it and the division sign
    // without it.
    struct Case {
        bool nt5;
        int language;
        QChar expected;
    } cases[] = {
        {true, 0x11, QLatin1Char('/')}, // Japanese
        {true, 0x04, QLatin1Char('/')}, // Chinese
        {true, 0x12, QLatin1Char('/')}, // Korean
        {true, 0x09, Divide},           // English
        {true, 0x07, Divide},           // German
        {false, 0x11, Divide},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDivideOperCharRules::ChooseDivideChar(c.nt5, c.language), c.expected) << c.language;
}

TEST(DivideCharRules, NormalizeTurnsEitherSignIntoTheOneInForce)
{
    // Only the two division signs are changed into each other. Under 0x09 a typed "/" becomes the
    // division sign, under 0x11 the reverse happens, and a sign already in force, "+" or "X" stays
    // as typed.
    struct Case {
        int language;
        QChar typed;
        QChar expected;
    } cases[] = {
        {0x11, Divide, QLatin1Char('/')},
        {0x11, QLatin1Char('/'), QLatin1Char('/')},
        {0x09, QLatin1Char('/'), Divide},
        {0x09, Divide, Divide},
        {0x11, QLatin1Char('+'), QLatin1Char('+')},
        {0x09, QLatin1Char('+'), QLatin1Char('+')},
        {0x09, QLatin1Char('X'), QLatin1Char('X')},
    };
    for (const auto &c : cases) {
        // The rules work without a mediator; normalizing needs only the platform and the language.
        TDivideOperCharRules rules(nullptr, true, c.language);
        // NormalizeDivideChar changes its argument in place, so it gets a copy and the typed
        // character remains for the failure message.
        QChar ch = c.typed;
        rules.NormalizeDivideChar(ch);
        EXPECT_EQ(ch, c.expected) << c.language << " " << int(c.typed.unicode());
    }
}

TEST(DivideCharRules, AnswersItsEventWhileItLives)
{
    TStMediator mediator;
    {
        // Declared after the mediator and in an inner block, so the rules object is destroyed
        // first, while the mediator it was given still exists.
        TDivideOperCharRules rules(&mediator, true, 0x09);
        EXPECT_EQ(rules.DivideChar(), Divide);
        EXPECT_EQ(rules.StandardDivideChar(), Divide);
        EXPECT_EQ(rules.AlternativeDivideChar(), QLatin1Char('/'));
        // Asked in lower case, so the answer must not depend on the spelling used in RulesEvent.
        const auto answer = mediator.Ask<TMedObjectReference>("gloobj_getdivideopercharrulesobj");
        ASSERT_TRUE(answer.has_value());
        // The answer refers to the rules object itself and is no copy, so the pointer is good only
        // while that object lives.
        EXPECT_EQ(answer->Get<TDivideOperCharRules>(), &rules);
    }
    // The destructor must have withdrawn the handler, or the next question would reach a destroyed
    // object.
    EXPECT_FALSE(mediator.IsHandled(RulesEvent));

    // The probing constructor picks by the environment; here "/" only for a
    // Chinese, Japanese or Korean system.
    TDivideOperCharRules probed(&mediator);
    // The expected sign is worked out from the system's own language, so the test holds on a
    // machine set to any language.
    const QLocale::Language lang = QLocale::system().language();
    const bool cjk = lang == QLocale::Chinese || lang == QLocale::Japanese || lang == QLocale::Korean;
    EXPECT_EQ(probed.DivideChar(), cjk ? QChar(QLatin1Char('/')) : Divide);
}
