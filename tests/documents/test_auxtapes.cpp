// The auxiliary-tape manager: ids and names, the limit of seventeen tapes,
// the names it refuses, the settings new tapes take and the changes it
// passes to all of them, and its mediator events.
#include "DocumentFixture.h"

#include "qvAuxMgr.h"

namespace {

// Builds one auxiliary-tape manager on a bare mediator for each test and compares the ids, names,
// error texts and tape settings it gives with literal expectations. A tape is made by handing the
// manager a new grid, either under the next free letter or under a given name, and is then reached
// through the pointer returned. The manager starts with no tapes, so letters run from "a" in order
// of adding. The mediator carries traffic both ways: the manager registers its own events there,
// and a test can register handlers that answer what a new tape asks for.
class TAuxTapes : public ::testing::Test {
protected:
    // A grid that takes typing, as the document makes them.
    static std::unique_ptr<TZor_ExtStringGrid> NewGrid()
    {
        auto grid = std::make_unique<TZor_ExtStringGrid>(nullptr);
        // The two flags are or-ed into the options the grid already has, so its other defaults
        // stay as they are.
        grid->SetOptions(grid->Options() | goEditing | goAlwaysShowEditor);
        return grid;
    }
    // Returns nullptr when the manager refuses, with the reason written to error if one is passed.
    // Tests assert the result before using it.
    TCalculator *Add(QString *error = nullptr) { return Manager->AddNewAuxTape(NewGrid(), error); }
    TCalculator *AddByName(const QString &name, QString *error = nullptr)
    {
        return Manager->AddAuxTapeByName(name, NewGrid(), error);
    }

    TGridKeys Keys;
    TStMediator Mediator;
    // Members are destroyed in reverse order, so the manager goes while the mediator it points to
    // still exists; keep it declared last. It is held by pointer so that a test can end it early.
    std::unique_ptr<TAuxiliaryCalculatorManager> Manager = std::make_unique<TAuxiliaryCalculatorManager>(&Mediator);
};

TEST_F(TAuxTapes, NamesOfIds)
{
    // An id is taken in either case and the name shows it in upper case. Reserved letters, a
    // digit, a space and a letter outside ASCII give an empty name.
    const std::vector<std::pair<QChar, const char *>> cases{
        {u'a', "Aux A"}, {u'z', "Aux Z"}, {u'B', "Aux B"}, {u'h', ""}, {u'm', ""},
        {u'x', ""},      {u'1', ""},      {u' ', ""},      {QChar(0x00E9), ""},
    };
    for (const auto &[id, name] : cases)
        EXPECT_EQ(TAuxiliaryCalculatorManager::GetAuxTapeNameForId(id), QString::fromLatin1(name)) << name;
}

TEST_F(TAuxTapes, SeventeenTapesTakeTheFreeLettersInOrder)
{
    // The 26 letters less the nine reserved ones, H, L, M, N, O, R, S, T and X, leave these 17. A
    // change to the reserved set changes this string, the limit and the error text below together.
    const QString letters = QStringLiteral("abcdefgijkpquvwyz");
    for (int i = 0; i < 17; ++i) {
        ASSERT_TRUE(Manager->CanAddAuxTape());
        // Asked before the add, this must name the very letter the add then takes. Asking reserves
        // nothing.
        EXPECT_EQ(Manager->GetNextFreeAuxTapeId(), letters.at(i));
        TCalculator *tape = Add();
        ASSERT_NE(tape, nullptr) << i;
        EXPECT_EQ(tape->TapeLetter(), letters.at(i));
        EXPECT_EQ(tape->TapeName(), QStringLiteral("Aux ") + letters.at(i).toUpper());
    }
    // Letters a to g fill places 0 to 6, i takes 7 and j takes 8.
    EXPECT_EQ(Manager->Tapes()[8]->TapeName(), QStringLiteral("Aux J")) << "h is reserved";
    EXPECT_EQ(Manager->GetUsedAuxTapeIds(), letters);
    EXPECT_EQ(Manager->GetAuxTapeCount(), 17);
    EXPECT_FALSE(Manager->CanAddAuxTape());
    // A space stands for "no free letter", so a caller has to check for it, or ask CanAddAuxTape
    // first.
    EXPECT_EQ(Manager->GetNextFreeAuxTapeId(), QChar(u' '));

    QString error;
    // The refused add must return null, explain itself and leave the count at 17.
    EXPECT_EQ(Add(&error), nullptr);
    EXPECT_EQ(error, QStringLiteral("A document can hold at most 17 auxiliary tapes."));
    EXPECT_EQ(Manager->GetAuxTapeCount(), 17);
}

TEST_F(TAuxTapes, ADeletedIdIsReusedAndItsTapeComesLast)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Add(), nullptr);
    // B is made the current tape first, so that the deletion has to deal with a current tape that
    // goes away.
    ASSERT_TRUE(Manager->SelectAuxTapeByName(QStringLiteral("Aux B")));
    EXPECT_TRUE(Manager->DeleteAuxTapeByName(QStringLiteral("Aux B")));
    // Deleting the current tape leaves none current; the manager does not move on to a neighbour.
    EXPECT_EQ(Manager->CurrentAuxTape(), nullptr);
    EXPECT_EQ(Manager->GetUsedAuxTapeIds(), QStringLiteral("acd"));
    EXPECT_TRUE(Manager->DeleteAuxTapeByName(QStringLiteral("Aux B"))) << "true when none was found";
    // With a, c and d in use the lowest free letter is b. The new tape gets that letter but goes
    // to the end of the list, so list order and letter order differ from here on.
    TCalculator *again = Add();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TapeName(), QStringLiteral("Aux B"));
    EXPECT_EQ(Manager->ListAuxTapeNames(),
              (QStringList{QStringLiteral("Aux A"), QStringLiteral("Aux C"), QStringLiteral("Aux D"),
                           QStringLiteral("Aux B")}));
    std::vector<QString> walked;
    // GetNextAuxTape takes no argument, so the manager itself keeps the place in the walk. Two
    // walks at once would disturb each other.
    for (TCalculator *t = Manager->GetFirstAuxTape(); t; t = Manager->GetNextAuxTape())
        walked.push_back(t->TapeName());
    EXPECT_EQ(walked.size(), 4u);
    EXPECT_EQ(walked.back(), QStringLiteral("Aux B"));
    Manager->DeleteAllAuxTapes();
    EXPECT_EQ(Manager->GetAuxTapeCount(), 0);
    // Checked after a complete walk, so a place left over from it must not bring back a deleted
    // tape.
    EXPECT_EQ(Manager->GetFirstAuxTape(), nullptr);
}

TEST_F(TAuxTapes, NamesThatAreRefused)
{
    // This tape makes the last case below a duplicate; the other cases fail on the name alone.
    ASSERT_NE(AddByName(QStringLiteral("Aux B")), nullptr);
    const QString notAName = QStringLiteral(
        "\"%1\" is not an auxiliary tape name.  An auxiliary tape name is \"Aux \" followed by an upper-case "
        "letter, such as \"Aux A\".");
    // A reserved letter in a well-formed name gets its own message, and so does a name in use. A
    // wrong prefix, a digit, a lower-case or second letter and the empty name share the general
    // one, which quotes the text as given.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Aux H"), QStringLiteral("\"Aux H\" is not an auxiliary tape name.  The letters H, L, M, N, "
                                                 "O, R, S, T and X are reserved for other tapes.")},
        {QStringLiteral("Aux 1"), notAName.arg(QStringLiteral("Aux 1"))},
        {QStringLiteral("aux A"), notAName.arg(QStringLiteral("aux A"))},
        {QStringLiteral("Aux AB"), notAName.arg(QStringLiteral("Aux AB"))},
        {QStringLiteral("Aux a"), notAName.arg(QStringLiteral("Aux a"))},
        {QStringLiteral(""), notAName.arg(QString())},
        {QStringLiteral("Aux B"), QStringLiteral("The auxiliary tape \"Aux B\" already exists.")},
    };
    for (const auto &[name, message] : cases) {
        // Declared inside the loop, so a message from one case cannot pass for the next one's.
        QString error;
        EXPECT_EQ(AddByName(name, &error), nullptr) << name.toStdString();
        EXPECT_EQ(error, message) << name.toStdString();
    }
    // No refused name has left a tape or used up a letter.
    EXPECT_EQ(Manager->GetUsedAuxTapeIds(), QStringLiteral("b"));
    // Adding by name takes the letter asked for, although a is still free. The tape's letter is
    // lower case while its name shows upper case.
    TCalculator *z = AddByName(QStringLiteral("Aux Z"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->TapeLetter(), u'z');
}

TEST_F(TAuxTapes, FindingTapes)
{
    TCalculator *a = Add();
    TCalculator *b = Add();
    EXPECT_EQ(Manager->FindAuxTapeById(u'a'), a);
    EXPECT_EQ(Manager->FindAuxTapeById(u'A'), a) << "found by either case";
    EXPECT_EQ(Manager->FindAuxTapeById(u'c'), nullptr);
    EXPECT_TRUE(Manager->IsUsedId(u'a'));
    // IsUsedId compares exactly while FindAuxTapeById accepts either case, so the two disagree on
    // "A". Callers of IsUsedId must pass lower case.
    EXPECT_FALSE(Manager->IsUsedId(u'A')) << "upper case never matches";
    EXPECT_EQ(Manager->FindAuxTapeByName(QStringLiteral("Aux B")), b);
    EXPECT_EQ(Manager->FindAuxTapeByName(QStringLiteral("aux b")), nullptr);
    EXPECT_TRUE(Manager->ContainsTape(b));
    EXPECT_NE(Manager->GridOf(b), nullptr);
    // The tape and the manager refer to the same grid object, not to two copies.
    EXPECT_EQ(&b->Grid(), Manager->GridOf(b));

    // The tapes' question and the mediator events.
    EXPECT_TRUE(Manager->IsTapeIdInUse(u'b'));
    const TMedChar letter(u'b');
    // The question travels through the mediator: the letter goes in as the parameter and the
    // answer comes back in a result object of the type named.
    EXPECT_TRUE(Mediator.Ask<TMedBoolean>(QStringLiteral("AuxMgr_IsEnabledAuxTapeId"), &letter)->Value);
    const TMedChar other(u'q');
    EXPECT_FALSE(Mediator.Ask<TMedBoolean>(QStringLiteral("AuxMgr_IsEnabledAuxTapeId"), &other)->Value);
    EXPECT_EQ(
        Mediator.Ask<TMedFileObj_CalculatorObject_Out>(QStringLiteral("AuxMgr_GetAuxCalculatorById"), &letter)->Tape,
        b);
    // The mediator outlives the manager here, so a handler the manager failed to remove would
    // still be found by the checks that follow.
    Manager.reset();
    EXPECT_FALSE(Mediator.IsHandled(QStringLiteral("AuxMgr_IsEnabledAuxTapeId")));
    EXPECT_FALSE(Mediator.IsHandled(QStringLiteral("AuxMgr_GetAuxCalculatorById")));
}

TEST_F(TAuxTapes, ANewTapeTakesTheManagersSettings)
{
    // These handlers stand in for the document. They have to be registered before the tape is
    // added, because the heading and title are asked for then.
    Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("FileObj_GetDefaultTapePageHeader"),
                                             [](const TMedParam *, TMedString *out) { out->Value = "Heading"; });
    Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("FileObj_GetDefaultTapeTitle"),
                                             [](const TMedParam *, TMedString *out) { out->Value = "Title"; });
    const TColor yellow = TColor::FromRGB(255, 255, 0);
    TTapeColorScheme scheme;
    scheme.Element(TapeColorElement::Tape)->Text = yellow;
    scheme.Element(TapeColorElement::Tape)->TextMode = u'c';
    // The scheme and the three settings after it are given while no tape exists, so the new tape
    // can have them only from what the manager remembered.
    Manager->SetColorScheme(scheme);
    Manager->SetBoldTotalLines(fsBold);
    Manager->SetGrandTotalCreationDisplayState(QStringLiteral("GT"));
    Manager->SetGroupTotalCreationDisplayState(QStringLiteral("ST"));
    TCalculator *tape = Add();
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->DefaultPageHeader(), QStringLiteral("Heading"));
    EXPECT_EQ(tape->DefaultTitle(), QStringLiteral("Title"));
    EXPECT_EQ(tape->ColorScheme().Element(TapeColorElement::Tape)->Text, yellow);
    EXPECT_EQ(tape->TapeSettings().GetTotalLineFontStyle(), fsBold);
    EXPECT_EQ(tape->TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("GT"));
    EXPECT_EQ(tape->TapeSettings().GetGroupTotalCreationMode(), QStringLiteral("ST"));

    // A later scheme is for later tapes only.
    Manager->SetColorScheme(TTapeColorScheme());
    // The tape keeps the yellow it was made with. A colour scheme thus behaves unlike the setters
    // tried in the next test, which reach tapes already made.
    EXPECT_EQ(tape->ColorScheme().Element(TapeColorElement::Tape)->Text, yellow);
}

TEST_F(TAuxTapes, SettingsChangesReachEveryTape)
{
    // A braced list is evaluated from left to right, so the tapes get a, b and c in this order.
    std::vector<TCalculator *> tapes{Add(), Add(), Add()};
    Keys.Type(*tapes[1], QStringLiteral("1234.5"), true);
    // The starting point for the check after the loop: 1234.5 is shown with two decimals and a
    // thousand separator.
    ASSERT_EQ(TGridKeys::Lines(*tapes[1]).front(), " |+1,234.50");

    struct TCase {
        const char *name;
        std::function<void()> change;
        std::function<bool(const TCalculator &)> holds;
    };
    // Each row pairs one call on the manager with a question put to a single tape, so a new
    // setting is covered by adding a row.
    const TCase cases[] = {
        {"grand total display", [&] { Manager->SetGrandTotalCreationDisplayState(QStringLiteral("IS")); },
         [](const TCalculator &t) { return t.TapeSettings().GetGrandTotalCreationMode() == u"IS"; }},
        {"group total display", [&] { Manager->SetGroupTotalCreationDisplayState(QStringLiteral("IS")); },
         [](const TCalculator &t) { return t.TapeSettings().GetGroupTotalCreationMode() == u"IS"; }},
        {"total-line style", [&] { Manager->SetBoldTotalLines(fsItalic); },
         [](const TCalculator &t) { return t.TapeSettings().GetTotalLineFontStyle() == fsItalic; }},
        {"cents mode", [&] { Manager->SetAddingMachineCentsMode(false); },
         [](const TCalculator &t) { return !t.TapeSettings().IsAddingMachineCents(); }},
        {"rounding", [&] { Manager->SetRoundingMethod(1); },
         [](const TCalculator &t) { return t.TapeSettings().GetRoundingMethod() == 1; }},
        {"thousand separators", [&] { Manager->SetThousandSeparators(false); },
         [](const TCalculator &t) { return !t.TapeSettings().IsThousandSeparatorsShown(); }},
        {"thousandth separators", [&] { Manager->SetThousandthSeparators(false); },
         [](const TCalculator &t) { return !t.TapeSettings().IsThousandthSeparatorsShown(); }},
        {"annotations", [&] { Manager->ShowAnnotationsColumns(true); },
         [](const TCalculator &t) { return t.Layout().IsAnnotationsShown(); }},
        {"line numbers", [&] { Manager->ShowLineNumbersColumns(true); },
         [](const TCalculator &t) { return t.Layout().IsLineNumbersShown(); }},
        {"links", [&] { Manager->ShowLinksColumns(true); },
         [](const TCalculator &t) { return t.Layout().IsLinksShown(); }},
        {"running total", [&] { Manager->ShowRunningTotalColumns(true); },
         [](const TCalculator &t) { return t.Layout().IsRunningTotalShown(); }},
        {"table columns", [&] { Manager->ShowTableColumnsColumns(true); },
         [](const TCalculator &t) { return t.Layout().IsTableColumnsShown(); }},
        {"modified", [&] { Manager->SetModified(true); }, [](const TCalculator &t) { return t.IsModified(); }},
    };
    // Nothing is undone between rows, so the changes add up, and the tapes end with all of them in
    // force.
    for (const TCase &c : cases) {
        c.change();
        for (const TCalculator *tape : tapes)
            EXPECT_TRUE(c.holds(*tape)) << c.name << " " << tape->TapeName().toStdString();
    }
    // The lines are written anew without the separators.
    EXPECT_EQ(TGridKeys::Lines(*tapes[1]).front(), " |+1234.50");
    // The last row of the table marked the tapes modified; one call with false clears them again.
    EXPECT_TRUE(Manager->AnyAuxTapeModified());
    Manager->SetModified(false);
    EXPECT_FALSE(Manager->AnyAuxTapeModified());
}

TEST_F(TAuxTapes, EmptyTapesAndAnnotations)
{
    // With no tapes both "all empty" questions are true and the width is 0.
    EXPECT_TRUE(Manager->AllAuxTapesEmpty());
    EXPECT_TRUE(Manager->AllAuxAnnotationsEmpty());
    EXPECT_EQ(Manager->GetMaxRequiredWidth(), 0);
    TCalculator *a = Add();
    TCalculator *b = Add();
    EXPECT_TRUE(Manager->AllAuxTapesEmpty());
    // A tape without content still counts as empty, yet its columns already need room.
    EXPECT_GT(Manager->GetMaxRequiredWidth(), 0);
    // The column is placed first and its index asked for afterwards, since the index depends on
    // which columns are shown.
    b->Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    b->Rows().SetCellText(b->Layout().AnnotationsColumn(), 1, QStringLiteral("note"));
    EXPECT_FALSE(Manager->AllAuxAnnotationsEmpty());
    // An annotation alone, with no entry on either tape, is enough to make the tapes count as not
    // empty.
    EXPECT_FALSE(Manager->AllAuxTapesEmpty());
    b->Layout().PlaceColumnKind(TTapeColumn::Annotations, false);
    EXPECT_TRUE(Manager->AllAuxAnnotationsEmpty()) << "a hidden annotation does not count";
    Keys.Type(*a, QStringLiteral("5"), true);
    EXPECT_FALSE(Manager->AllAuxTapesEmpty());
}

} // namespace
