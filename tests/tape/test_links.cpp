// The tape's side of links and copy commands: requests to the managers,
// values written back into entries, the link part of annotations, and the
// link of an entry that was changed.
#include "SeriesFixture.h"

namespace {

// Ids are sixteen digits long, the length the link calls accept: InvalidLinkIdsAndRowsAreNotSent
// has 15 and 17 digits refused. Each id repeats its own digit, so a failed comparison shows at
// once which id landed where.
const QString SourceId = QStringLiteral("1111111111111111");
const QString DestId = QStringLiteral("2222222222222222");
const QString ExternalId = QStringLiteral("4444444444444444");

// The document's link, copy and table managers as far as the tape talks to
// them: every request and hook the tape fires is written to Log as one
// line, and the Boolean answers and texts are the test's to choose.
class TFakeLinkManager {
public:
    // The handlers and hooks capture this, so the fake has to stay alive while the tape can still
    // call them. The hooks go onto the calculator the tape holds at this moment, which is why the
    // tests build the tape first and create the fake afterwards.
    explicit TFakeLinkManager(TTestTape &tape) : m_tape(tape)
    {
        TStMediator &m = tape.Mediator;
        m.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
            QStringLiteral("LinkMgr_SetAsLinkSource"), [this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                // The suffix reaches the log only when it is not empty: a request with "P" for row
                // 2 reads "dest 2 P", one without a suffix for row 1 reads "source 1".
                Record(QStringLiteral("source"), in->Tape, in->Row, in->Suffix);
                out->Value = Answer;
            });
        m.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
            QStringLiteral("LinkMgr_SetAsLinkDest"), [this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                Record(QStringLiteral("dest"), in->Tape, in->Row, in->Suffix);
                out->Value = Answer;
            });
        m.AddTyped<TMedLnkMgr_SetTotalLinkSourceData_In, TMedLnkMgr_SetTotalLinkSourceData_Out>(
            QStringLiteral("LinkMgr_SetAsTotalLinkSource"),
            [this](const TMedLnkMgr_SetTotalLinkSourceData_In *in, TMedLnkMgr_SetTotalLinkSourceData_Out *out) {
                // This request has two results. Done becomes the return value of
                // SetAsTotalLinkSource and Message comes back to the caller as its link text.
                Record(QStringLiteral("total source"), in->Tape, in->Row, QString());
                out->Done = Answer;
                out->Message = Message;
            });
        m.AddTyped<TMedLnkMgr_SetTotalLinkDestData_In, TMedBoolean>(
            QStringLiteral("LinkMgr_SetAsTotalLinkDest"),
            [this](const TMedLnkMgr_SetTotalLinkDestData_In *in, TMedBoolean *out) {
                EXPECT_EQ(in->SourceTape, m_tape.Calc.get());
                // The line leads with the destination row, then the source row and the link id. A
                // request from row 10 to row 2 therefore reads "total dest 2 10 " followed by the
                // id; swapped rows would show up as "10 2".
                Record(QStringLiteral("total dest"), in->DestinationTape, in->DestinationRow,
                       QString::number(in->SourceRow) + u' ' + in->Text);
                out->Value = Answer;
            });
        m.AddTyped<TMedLnkMgr_UnLinkData_In, TMedParam>(
            QStringLiteral("LinkMgr_Unlink"), [this](const TMedLnkMgr_UnLinkData_In *in, TMedParam *out) {
                // Unlinking expects no answer, so the tape passes a null output object and the
                // handler must not write through it.
                EXPECT_EQ(out, nullptr);
                Record(QStringLiteral("unlink"), in->Tape, in->Row, QString(QLatin1Char(in->Option)));
            });
        m.AddTyped<TMedLnkMgr_StoreEntryLinkCommand_In, TMedParam>(
            QStringLiteral("LinkMgr_StoreEntryLinkCommand"),
            [this](const TMedLnkMgr_StoreEntryLinkCommand_In *in, TMedParam *) {
                // The bars keep an empty field visible: with no series type the line becomes
                // "store link 8 +l1||=", so a missing value cannot be mistaken for a shifted one.
                Record(QStringLiteral("store link"), in->Tape, in->Row,
                       in->EntryText + u'|' + in->SeriesType + u'|' + in->Terminator);
                StoredFunctionList = in->FunctionList;
                // Kept only to compare addresses between requests. The values are copied into the
                // log during the call, because the next request refills the same object.
                StoredLinkObject = in;
            });
        m.AddTyped<TMedCopyMgr_StoreEntryCopyCommand_In, TMedParam>(
            QStringLiteral("CopyMgr_StoreEntryCopyCommand"),
            [this](const TMedCopyMgr_StoreEntryCopyCommand_In *in, TMedParam *) {
                Record(QStringLiteral("store copy"), in->Tape, in->Row, in->EntryText + u'|' + in->Terminator);
                StoredFunctionList = in->FunctionList;
                StoredCopyObject = in;
            });
        m.AddTyped<TMedLnkMgr_RefreshLinkDestsInSeries_In, TMedParam>(
            QStringLiteral("LinkMgr_RefreshLinkDestsInSeries"),
            [this](const TMedLnkMgr_RefreshLinkDestsInSeries_In *in, TMedParam *) {
                Record(QStringLiteral("refresh"), in->Tape, in->Row, QString());
            });
        m.Add(QStringLiteral("LinkMgr_RemoveBrokenLinks"), [this](const TMedParam *in, TMedParam *out) {
            EXPECT_EQ(in, nullptr);
            EXPECT_EQ(out, nullptr);
            Log << QStringLiteral("remove broken");
        });
        m.AddTyped<TMedLnkMgr_ZTLDeletionCircLink_In, TMedBoolean>(
            QStringLiteral("LinkMgr_ZTLDeletionCircLink"),
            [this](const TMedLnkMgr_ZTLDeletionCircLink_In *in, TMedBoolean *out) {
                Record(QStringLiteral("zero total"), in->Tape, in->Row, QString());
                // The message travels back inside the input object, since the output holds just a
                // Boolean. The handler receives the input as const and has to cast that away to
                // fill it.
                const_cast<TMedLnkMgr_ZTLDeletionCircLink_In *>(in)->Message = Message;
                // Leaving the output untouched lets a test see the value the tape put there before
                // dispatching.
                if (SetZeroTotalAnswer)
                    out->Value = Answer;
            });
        m.Add(QStringLiteral("LinkMgr_UpdateLinksDisplay"),
              [this](const TMedParam *, TMedParam *) { Log << QStringLiteral("links display"); });
        TCalculator &calc = *tape;
        // The hooks write to the same log as the manager requests, so a test can check the order
        // between the two kinds, such as "dest changed 2" coming before "links display".
        calc.Hooks().OnLinkSourceChangeQueued = [this](const QString &command) {
            Log << QStringLiteral("queue ") + command;
        };
        calc.Hooks().OnLinkDestinationChanged = [this](TCalculator &sender, int row) {
            EXPECT_EQ(&sender, m_tape.Calc.get());
            Log << QStringLiteral("dest changed %1").arg(row);
        };
    }

    QStringList Log;
    bool Answer = true;
    // When false, the zero total handler still logs and sets the message but gives no Boolean
    // answer.
    bool SetZeroTotalAnswer = true;
    QString Message = QStringLiteral("from the manager");
    // The function list the last store request carried. Link and copy commands share this field,
    // so a test has to check it before sending the next one.
    const TEntryFunctionList *StoredFunctionList = nullptr;
    const TMedParam *StoredLinkObject = nullptr;
    const TMedParam *StoredCopyObject = nullptr;

private:
    // Builds one log line as the request's name, the row and, if there is any, the text. A wrong
    // tape is reported without stopping, so the line is still logged and the later comparison of
    // the whole log stays meaningful.
    void Record(const QString &what, const TCalculator *tape, int row, const QString &text)
    {
        EXPECT_EQ(tape, m_tape.Calc.get()) << what.toStdString();
        QString line = what + QStringLiteral(" %1").arg(row);
        if (!text.isEmpty())
            line += u' ' + text;
        Log << line;
    }

    TTestTape &m_tape;
};

} // namespace

class TapeLinksTest : public TSeriesTapeTest {
protected:
    // A source, a destination, an embedded series whose external total line
    // is a permanent destination, the series total and an open last line.
    void BuildLinkedTape()
    {
        // Rows count from 1 because row 0 holds the headings. "AS" in a link id marks a source and
        // "AD" a destination. Row 10 is the last valid row, and several tests use row 11 as the
        // first one outside the tape.
        Tape.Build({
            {" ", "5", "LID=AS+" + SourceId}, // 1
            {" ", "+3", "LID=AD+" + DestId},  // 2
            {"(", "+", "STYP=e"},             // 3
            {" ", "2", "STYP=e"},             // 4
            {")", "", "STYP=e"},              // 5
            {" ", "+2"},                      // 6 external total line
            {"=", TapeRule},                  // 7
            {" ", "10"},                      // 8 not linked
            {"=", TapeRule},                  // 9
            {"T", "20"},                      // 10
        });
        // In the parameter text a comma separates items, as in "STYP=e,LID=...", and this id
        // contains a comma itself, so it is set directly. The ",P" suffix makes the destination
        // permanent, which changes how UpdateLinkOnEntryChange treats row 6.
        Tape->Rows().SetLinkId(6, QStringLiteral("AD+") + ExternalId + QStringLiteral(",P"));
    }
};

// --- Requests to the managers ----------------------------------------------------------------

TEST_F(TapeLinksTest, WithoutManagersEveryRequestIsSilent)
{
    BuildLinkedTape();
    TCalculator &calc = *Tape;
    // Parameters and entry text of the destination row are joined into one string, so a single
    // comparison at the end shows that none of the unanswered requests altered its link or its
    // entry.
    const QString before = calc.Rows().GetRowParams(2) + calc.Rows().GetEntryText(2);
    EXPECT_FALSE(calc.Links().SetAsLinkSource(1, QString()));
    EXPECT_FALSE(calc.Links().SetAsLinkDestination(2, QStringLiteral("P")));
    // The text starts out non-empty so that the check below proves it was cleared, not merely left
    // alone.
    QString linkText = QStringLiteral("stale");
    EXPECT_FALSE(calc.Links().SetAsTotalLinkSource(10, linkText));
    EXPECT_EQ(linkText, QString()) << "nothing dispatched leaves the text empty";
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 10, DestId));
    calc.Links().Unlink(2, QLatin1Char('u'));
    calc.Links().StoreEntryLinkCommand(QStringLiteral("l1"), 8, QStringLiteral("="));
    calc.Links().StoreEntryCopyCommand(QStringLiteral("c1"), 8, QStringLiteral("="));
    calc.Links().RefreshLinkDestinationsInSeries(1);
    calc.Links().RemoveBrokenLinks();
    QString msg = QStringLiteral("kept");
    // Here the unanswered result is true, unlike the Boolean requests above, which return false
    // when nobody handles them. The message is cleared all the same.
    EXPECT_TRUE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg)) << "without a link manager nothing is joined";
    EXPECT_EQ(msg, QString());
    EXPECT_EQ(calc.Rows().GetRowParams(2) + calc.Rows().GetEntryText(2), before);
}

TEST_F(TapeLinksTest, RequestsCarryTheTapeTheRowAndTheTexts)
{
    BuildLinkedTape();
    TFakeLinkManager manager(Tape);
    TCalculator &calc = *Tape;
    // The function lists below are compared with the current series, so a series must be selected
    // before CurrentSeries() is dereferenced. The assertion ends the test if that fails.
    ASSERT_TRUE(calc.SelectCurrentSeries(8));

    EXPECT_TRUE(calc.Links().SetAsLinkSource(1, QString()));
    EXPECT_TRUE(calc.Links().SetAsLinkDestination(2, QStringLiteral("P")));
    QString linkText;
    EXPECT_TRUE(calc.Links().SetAsTotalLinkSource(10, linkText));
    EXPECT_EQ(linkText, QStringLiteral("from the manager"));
    EXPECT_TRUE(calc.Links().SetAsTotalLinkDestination(2, 10, DestId));
    calc.Links().Unlink(2, QLatin1Char('u'));
    // Row 6 is the external total line. The option letter is handed on unchanged, so "u" and "p"
    // each appear in the log as given.
    calc.Links().Unlink(6, QLatin1Char('p'));
    calc.Links().StoreEntryLinkCommand(QStringLiteral("+l1"), 8, QStringLiteral("="));
    EXPECT_EQ(manager.StoredFunctionList, calc.CurrentSeries()->FunctionList);
    calc.Links().StoreEntryCopyCommand(QStringLiteral("c2"), 8, QStringLiteral("+"));
    EXPECT_EQ(manager.StoredFunctionList, calc.CurrentSeries()->FunctionList);
    calc.Links().RefreshLinkDestinationsInSeries(4);
    calc.Links().RemoveBrokenLinks();
    QString msg;
    // Switched only now, because the requests above need true answers. A circle check that nobody
    // answers returns true, so the false below can only come from the manager.
    manager.Answer = false;
    EXPECT_FALSE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg));
    EXPECT_EQ(msg, QStringLiteral("from the manager"));

    // Comparing the complete list fixes the number and the order of the requests as well as their
    // contents; an extra or repeated dispatch would fail here too.
    const QStringList expected{
        "source 1",
        "dest 2 P",
        "total source 10",
        "total dest 2 10 " + DestId,
        "unlink 2 u",
        "unlink 6 p",
        "store link 8 +l1||=",
        "store copy 8 c2|+",
        "refresh 4",
        "remove broken",
        "zero total 10",
    };
    EXPECT_EQ(manager.Log, expected);
}

TEST_F(TapeLinksTest, TheBooleanAnswersAreTheManagers)
{
    BuildLinkedTape();
    TFakeLinkManager manager(Tape);
    TCalculator &calc = *Tape;
    // The previous test sees these four requests return true. Repeating them with false rules out
    // a result that merely reports that something was dispatched.
    manager.Answer = false;
    EXPECT_FALSE(calc.Links().SetAsLinkSource(1, QString()));
    EXPECT_FALSE(calc.Links().SetAsLinkDestination(2, QString()));
    QString linkText;
    EXPECT_FALSE(calc.Links().SetAsTotalLinkSource(10, linkText));
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 10, DestId));
    QString msg;
    EXPECT_FALSE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg));
    manager.Answer = true;
    EXPECT_TRUE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg));
    // An answer left over from the last check does not stand in for a
    // manager that gives none.
    manager.Answer = false;
    EXPECT_FALSE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg));
    manager.SetZeroTotalAnswer = false;
    // The check just before returned false, so a leftover answer would give false again. Getting
    // true shows that the output is set back to true before each dispatch.
    EXPECT_TRUE(calc.Links().ZeroTotalDeletionClosesCircle(10, msg));
}

TEST_F(TapeLinksTest, KeptParameterObjectsAreRefilledForEachRequest)
{
    BuildTotalsTape(Tape);
    TFakeLinkManager manager(Tape);
    TCalculator &calc = *Tape;
    // The two requests differ in command, row and terminator, so a field that was not refilled
    // would show up in the log of the second one.
    calc.Links().StoreEntryLinkCommand(QStringLiteral("l1"), 1, QStringLiteral("="));
    const TMedParam *first = manager.StoredLinkObject;
    calc.Links().StoreEntryLinkCommand(QStringLiteral("l2"), 10, QStringLiteral("+"));
    EXPECT_EQ(manager.StoredLinkObject, first) << "one object for the tape's life";
    calc.Links().StoreEntryCopyCommand(QStringLiteral("c1"), 1, QStringLiteral("="));
    const TMedParam *copy = manager.StoredCopyObject;
    calc.Links().StoreEntryCopyCommand(QStringLiteral("c3"), 12, QStringLiteral("="));
    EXPECT_EQ(manager.StoredCopyObject, copy);
    // Ends the test before at() reads past the end of a shorter log.
    ASSERT_EQ(manager.Log.size(), 4);
    EXPECT_EQ(manager.Log.at(1), QStringLiteral("store link 10 l2|gro|+")) << "the row's series type";
    EXPECT_EQ(manager.Log.at(3), QStringLiteral("store copy 12 c3|="));
}

TEST_F(TapeLinksTest, InvalidLinkIdsAndRowsAreNotSent)
{
    BuildLinkedTape();
    TFakeLinkManager manager(Tape);
    TCalculator &calc = *Tape;
    // The manager would answer true, so each false below comes from the tape's own checks. The
    // empty log at the end confirms that nothing was dispatched.
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 10, QStringLiteral("111111111111111"))) << "15 digits";
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 10, QStringLiteral("11111111111111111"))) << "17 digits";
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 10, QStringLiteral("111111111111111x")));
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(2, 11, DestId)) << "source row outside the tape";
    EXPECT_FALSE(calc.Links().SetAsTotalLinkDestination(-1, 10, DestId));
    // The link text is cleared even when the row is refused, so a caller never reads a text from
    // an earlier request.
    QString linkText = QStringLiteral("stale");
    EXPECT_FALSE(calc.Links().SetAsTotalLinkSource(99, linkText));
    EXPECT_EQ(linkText, QString());
    EXPECT_FALSE(calc.Links().SetAsLinkSource(-3, QString()));
    calc.Links().Unlink(11, QLatin1Char('u'));
    EXPECT_TRUE(manager.Log.isEmpty()) << manager.Log.join(u';').toStdString();
}

// --- Values written into entries -------------------------------------------------------------

TEST_F(TapeLinksTest, CopiedAndLinkedNumbersReplaceTheOperand)
{
    struct TCase {
        const char *Entry;
        const char *Text;
        bool Linked;
        const char *Expected;
    };
    // The number is replaced together with its sign, while an operator or function name in front
    // of it stays. "X-5" receiving "7" becomes "X7" and not "X-7", because the minus belongs to
    // the old number.
    const TCase cases[] = {
        {"+5", "7", false, "7"},        // the sign goes with the old number
        {"-5", "7", false, "7"},
        {"X5", "+7", false, "X7"},      // the operator stays, a leading plus goes
        {"X-5", "7", false, "X7"},
        {"5", "-7", true, "-7"},
        {"sqrt 9", "16", false, "sqrt 16"},
        {"sqrt 9", "16", true, "sqrt 16"},
        {"round 9", "16", true, "round 9"}, // its argument takes no link
    };
    for (const TCase &c : cases) {
        // A fresh tape for each case, so no entry depends on the one before. The tested entry is
        // on row 2, between a first value and a blank last line.
        Tape.Build({{" ", "1"}, {" ", QString::fromUtf8(c.Entry)}, {" ", ""}});
        if (c.Linked)
            Tape->Links().PutLinkedNumber(2, QString::fromUtf8(c.Text));
        else
            Tape->Links().PutCopiedNumber(2, QString::fromUtf8(c.Text));
        EXPECT_EQ(Tape->Rows().GetEntryText(2), QString::fromUtf8(c.Expected)) << c.Entry << " <- " << c.Text;
    }
}

TEST_F(TapeLinksTest, NumbersAreWrittenOnlyIntoEntryLines)
{
    BuildLinkedTape();
    TCalculator &calc = *Tape;
    // Covers the rows that must refuse a number: a rule line, a total line, the heading row and a
    // row far outside the tape. The last two must simply return.
    calc.Links().PutCopiedNumber(7, QStringLiteral("9"));
    calc.Links().PutLinkedNumber(10, QStringLiteral("9"));
    calc.Links().PutCopiedNumber(0, QStringLiteral("9"));
    calc.Links().PutLinkedNumber(42, QStringLiteral("9"));
    EXPECT_EQ(calc.Rows().GetEntryText(7), TapeRule);
    EXPECT_EQ(calc.Rows().GetEntryText(10), QStringLiteral("20"));
}

TEST_F(TapeLinksTest, AnOpenEditorFollowsTheNewEntry)
{
    Tape.Build({{" ", "1"}, {" ", "+c1"}, {" ", ""}});
    FocusEntry(2);
    // The editor is dereferenced below, so the test stops here if focusing row 2 did not open one.
    ASSERT_NE(Tape.Grid.InplaceEditor(), nullptr);
    Tape->Links().PutCopiedNumber(2, QStringLiteral("4"));
    // An open editor holds a text of its own. If only the row were updated, the editor would still
    // show "+c1", so both places are checked. The plus goes along with the command, leaving "4".
    EXPECT_EQ(Tape.Grid.InplaceEditor()->Text(), QStringLiteral("4"));
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("4"));
}

TEST_F(TapeLinksTest, ALinkedNumberMarksTheLineGroupAfterItsRow)
{
    Tape.Build({
        {" ", "4"},                  // 1
        {"<", "", "STYP=lgte"},      // 2
        {">", "", "STYP=lgte"},      // 3
        {" ", "5"},                  // 4
        {" ", ""},                   // 5
    });
    std::vector<int> marked;
    // Collects the row of each reported line group, so the test sees both whether a group was
    // marked and which one.
    Tape->Hooks().OnLineGroupRecalcNeeded = [&](QChar, int row) { marked.push_back(row); };
    // The two calls that must mark nothing run first, while the list is still empty; after the
    // linked number on row 1 it would no longer be. Row 4 comes after the group on rows 2 and 3,
    // so no group is left below it.
    Tape->Links().PutLinkedNumber(4, QStringLiteral("6"));
    EXPECT_TRUE(marked.empty()) << "no line group follows line 4";
    Tape->Links().PutCopiedNumber(1, QStringLiteral("6"));
    EXPECT_TRUE(marked.empty()) << "a copied number marks nothing";
    Tape->Links().PutLinkedNumber(1, QStringLiteral("9"));
    EXPECT_EQ(Tape->Rows().GetEntryText(1), QStringLiteral("9"));
    // The group is marked on its opening line: the status "R" stands on row 2 and the hook reports
    // that same row.
    EXPECT_EQ(Tape->Rows().GetLineGroupStatus(2), QStringLiteral("R"));
    EXPECT_EQ(marked, std::vector<int>{2});
}

TEST_F(TapeLinksTest, RemovingACommandLeavesTheOperator)
{
    struct TCase {
        const char *Code;
        const char *Entry;
        bool Link;
        const char *Expected;
    };
    // Only the command goes and the operator before it stays, so "+c12" becomes "+" and a bare
    // "c2" becomes an empty entry. Each function leaves the other's commands alone: "+c2" survives
    // the link removal and "+l2" the copy removal.
    const TCase cases[] = {
        {" ", "+c12", false, "+"},
        {" ", "-cm3", false, "-"},
        {" ", "Xc2", false, "X"},
        {" ", "c2", false, ""},
        {" ", "+12", false, "+12"},  // no command
        {" ", "+l2", false, "+l2"},  // a link command is no copy command
        {"S", "+c2", false, "+c2"},  // not an ordinary entry line
        {" ", "+l2", true, "+"},
        {" ", "Xls4", true, "X"},
        {" ", "+c2", true, "+c2"},
        {" ", "7", true, "7"},
    };
    for (const TCase &c : cases) {
        Tape.Build({{" ", "1"}, {QString::fromUtf8(c.Code), QString::fromUtf8(c.Entry)}, {" ", ""}});
        if (c.Link)
            Tape->Links().RemoveLinkCommandAt(2);
        else
            Tape->Links().RemoveCopyCommandAt(2);
        EXPECT_EQ(Tape->Rows().GetEntryText(2), QString::fromUtf8(c.Expected))
            << c.Entry << (c.Link ? " (link)" : " (copy)");
    }
    // Nothing is compared here; the calls only have to return for rows outside the tape.
    Tape->Links().RemoveCopyCommandAt(-1);
    Tape->Links().RemoveLinkCommandAt(99);
}

// --- Annotations and link questions ----------------------------------------------------------

TEST_F(TapeLinksTest, TheLinkPartOfAnAnnotationIsReplaced)
{
    struct TCase {
        const char *Annotation;
        const char *Text;
        const char *Expected;
    };
    // The link part stands before the first bar and the user's part after it. For "old|a|b" and
    // "Src", the rest "|a|b" is kept and the result is "Src|a|b". Whatever follows a bar in the
    // new text is dropped, and without a bar in the old annotation none is added.
    const TCase cases[] = {
        {"old|mine", "Src|theirs", "Src|mine"},
        {"|mine", "Src|theirs", "Src|mine"},
        {"old|mine", "Src", "Src|mine"},
        {"old|mine", "|theirs", "|mine"},
        {"old|a|b", "Src", "Src|a|b"},       // only the first bar divides
        {"user text", "Src  |theirs", "Src"}, // no bar: the user's text is lost
        {"user text", "Src  ", "Src"},
        {"", "Src", "Src"},
        {"old|mine", "", "|mine"},
    };
    Tape.Build({{" ", "1"}, {" ", ""}});
    // The annotations column has to be on the tape, or there is no cell to write to and each case
    // would fail.
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    for (const TCase &c : cases) {
        Tape->Rows().SetAnnotationText(QString::fromUtf8(c.Annotation), 1);
        Tape->Links().SetLinkAnnotationPart(QString::fromUtf8(c.Text), 1);
        EXPECT_EQ(Tape->Rows().GetAnnotationText(1), QString::fromUtf8(c.Expected)) << c.Annotation << " + " << c.Text;
    }
    // Row 0 is the heading row, so writing there would overwrite the column's title.
    Tape->Links().SetLinkAnnotationPart(QStringLiteral("heading"), 0);
    EXPECT_NE(Tape.Grid.Cells(Tape->Layout().AnnotationsColumn(), 0), QStringLiteral("heading"));
    Tape->Links().SetLinkAnnotationPart(QStringLiteral("x"), 5); // outside the tape
}

TEST_F(TapeLinksTest, NoCellChangesWhileTheAnnotationsColumnIsHidden)
{
    Tape.Build({{" ", "1"}, {" ", ""}});
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true));
    // Reads the whole of row 1, because with no annotations column a misdirected text could land
    // in some other column.
    const auto cells = [this] {
        QStringList texts;
        for (int column = 0; column < Tape.Grid.ColCount(); ++column)
            texts << Tape.Grid.Cells(column, 1);
        return texts;
    };
    const QStringList before = cells();
    Tape->Links().SetLinkAnnotationPart(QStringLiteral("Src"), 1);
    Tape->Links().SetAnnotationText(QStringLiteral("Src"), 1);
    EXPECT_EQ(cells(), before);
    // The same call takes effect once the column is placed, which shows that the silence before
    // came from the hidden column and not from the row or the text.
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    Tape->Links().SetAnnotationText(QStringLiteral("Src"), 1);
    EXPECT_EQ(Tape->Rows().GetAnnotationText(1), QStringLiteral("Src"));
    Tape->Links().SetAnnotationText(QStringLiteral("heading"), 0);
    EXPECT_NE(Tape.Grid.Cells(Tape->Layout().AnnotationsColumn(), 0), QStringLiteral("heading"));
}

TEST_F(TapeLinksTest, SeriesWithALinkDestination)
{
    // Two series: rows 1 to 4 end with the total, and a second one starts after the "Z" line. The
    // embedded series on rows 7 to 9 has a destination of its own.
    Tape.Build({
        {" ", "5"},                          // 1
        {" ", "+3", "LID=AD+" + DestId},     // 2
        {"=", TapeRule},                     // 3
        {"T", "8"},                          // 4
        {"Z", "0"},                          // 5
        {" ", "1"},                          // 6
        {"(", "+", "STYP=e"},                // 7
        {" ", "2", "STYP=e,LID=AD+" + ExternalId}, // 8
        {")", "", "STYP=e"},                 // 9
        {" ", "+2"},                         // 10
        {" ", "4", "LID=AS+" + SourceId},    // 11
    });
    struct TCase {
        int Row;
        bool Expected;
    };
    // The search stays within the series of the asked row. Rows 6 and 11 give false although row 8
    // between them is a destination, because row 8 belongs to the embedded series. Rows 0, 12 and
    // -1 hold no entry and give false.
    const TCase cases[] = {
        {1, true}, {2, true}, {4, true},  // the destination on line 2
        {6, false}, {11, false},          // a source is no destination
        {8, true},                        // inside the embedded series
        {0, false}, {12, false}, {-1, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Tape->Links().SeriesHasLinkDestination(c.Row), c.Expected) << "row " << c.Row;
}

TEST(TapeLinkSigns, CombinedSignIsMinusForExactlyOneMinus)
{
    EXPECT_EQ(TTapeLinks::CombineSigns(u'-', u'+'), QLatin1Char('-'));
    EXPECT_EQ(TTapeLinks::CombineSigns(u'+', u'-'), QLatin1Char('-'));
    EXPECT_EQ(TTapeLinks::CombineSigns(u'-', u'-'), QLatin1Char('+'));
    // A null character counts as plus, so two missing signs combine to "+".
    EXPECT_EQ(TTapeLinks::CombineSigns(QChar(), QChar()), QLatin1Char('+'));
}

TEST(TapeLinkSigns, TheSignOfALinkCommand)
{
    // The sign is the third character, between the two letters and the sixteen digits.
    const QString plus = QStringLiteral("AD+") + DestId;
    const QString minus = QStringLiteral("AD-") + DestId + QStringLiteral(",P");
    EXPECT_EQ(qvCalObj::GetLinkCommandSign(plus), QLatin1Char('+'));
    EXPECT_EQ(qvCalObj::GetLinkCommandSign(minus), QLatin1Char('-'));
    // A text with too few digits has no sign, so the getter returns a null character; the setter,
    // checked at the end, hands such a text back unchanged.
    EXPECT_EQ(qvCalObj::GetLinkCommandSign(QStringLiteral("AD+123")), QChar()) << "no link command";
    EXPECT_EQ(qvCalObj::SetLinkCommandSign(u'-', plus), QStringLiteral("AD-") + DestId);
    // Only the sign character is exchanged; the id and the ",P" suffix stay as they were.
    EXPECT_EQ(qvCalObj::SetLinkCommandSign(u'+', minus), QStringLiteral("AD+") + DestId + QStringLiteral(",P"));
    EXPECT_EQ(qvCalObj::SetLinkCommandSign(u'x', plus), plus) << "only + and - are signs";
    EXPECT_EQ(qvCalObj::SetLinkCommandSign(u'-', QStringLiteral("AD+123")), QStringLiteral("AD+123"));
}

// --- Keeping a link consistent ---------------------------------------------------------------

TEST_F(TapeLinksTest, AChangedEntryKeepsItsLinkConsistent)
{
    const QString source = QStringLiteral("AS+") + SourceId;
    const QString dest = QStringLiteral("AD+") + DestId;
    const QString external = QStringLiteral("AD+") + ExternalId + QStringLiteral(",P");
    // Log holds the requests and hooks expected in order, and LinkAfter the row's link id after
    // the call.
    struct TCase {
        const char *Name;
        int Row;
        const char *OldText; // the entry before; the row's cell holds NewText
        const char *NewText;
        QStringList Log;
        QString LinkAfter;
    };
    // The fake manager only logs an unlink and does not clear the id, so LinkAfter still shows the
    // old link in those cases. An ordinary destination is unlinked by a new value, whereas the
    // permanent one on row 6 keeps its link and at most changes its sign. A source is queued with
    // its id unchanged, even when its sign turns.
    const TCase cases[] = {
        // Blank or operator-only entries lose their link.
        {"blank source", 1, "5", "", {"unlink 1 u"}, source},
        {"operator-only source", 1, "5", "+", {"unlink 1 u"}, source},
        {"blank destination", 2, "+3", "  ", {"unlink 2 u"}, dest},
        {"operator-only destination", 2, "+3", "X-", {"unlink 2 u"}, dest},
        // A new value.
        {"source value", 1, "5", "6", {"queue " + source}, source},
        {"source value and sign", 1, "5", "-6", {"queue " + source}, source},
        {"source loses its operand", 1, "sqrt 9", "sqrt", {"unlink 1 u"}, source},
        {"destination value", 2, "+3", "+4", {"unlink 2 u"}, dest},
        {"destination value and sign", 2, "+3", "-4", {"unlink 2 u"}, dest},
        // A new sign only.
        {"source sign", 1, "5", "-5", {"queue " + source}, source},
        {"destination sign", 2, "+3", "-3", {"dest changed 2", "links display"}, "AD-" + DestId},
        {"destination sign with operator", 2, "X3", "X-3", {"dest changed 2", "links display"}, "AD-" + DestId},
        {"destination loses plus", 2, "+3", "3", {}, dest}, // no sign is "+"
        // Nothing changed.
        {"same entry", 2, "+3", "+3", {}, dest},
        {"other operator", 2, "+3", "X3", {}, dest},
        // The external total line of an embedded series.
        {"external value", 6, "+2", "+5", {}, external},
        {"external value and sign", 6, "+2", "-5", {"dest changed 6"}, "AD-" + ExternalId + ",P"},
        {"external sign", 6, "+2", "-2", {"dest changed 6", "links display"}, "AD-" + ExternalId + ",P"},
        {"external blank", 6, "+2", "", {"unlink 6 u"}, external},
        // Rows without a link.
        {"unlinked row", 8, "10", "", {}, QString()},
    };
    for (const TCase &c : cases) {
        // Built anew for each case, because a sign change rewrites the row's link id and would
        // alter the starting point of the next case.
        BuildLinkedTape();
        TFakeLinkManager manager(Tape);
        // The new text goes into the cell before the call, since UpdateLinkOnEntryChange reads the
        // new entry from the row and receives only the old one as an argument.
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), c.Row, QString::fromUtf8(c.NewText));
        Standard().UpdateLinkOnEntryChange(c.Row, QString::fromUtf8(c.OldText));
        EXPECT_EQ(manager.Log, c.Log) << c.Name;
        EXPECT_EQ(Tape->Rows().GetLinkId(c.Row), c.LinkAfter) << c.Name;
    }
}

TEST_F(TapeLinksTest, ADestinationWithAMinusLinkTurnsBackToPlus)
{
    BuildLinkedTape();
    TFakeLinkManager manager(Tape);
    // The link starts with a minus to match the old entry "-3". The new entry "+3" has the same
    // value and the other sign, so only the sign in the id changes.
    Tape->Rows().SetLinkId(2, QStringLiteral("AD-") + DestId);
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, QStringLiteral("+3"));
    Standard().UpdateLinkOnEntryChange(2, QStringLiteral("-3"));
    EXPECT_EQ(Tape->Rows().GetLinkId(2), QStringLiteral("AD+") + DestId);
    EXPECT_TRUE(Tape->IsModified());
}

TEST_F(TapeLinksTest, NoLinkUpdateWhileSuppressedOrOutsideTheTape)
{
    BuildLinkedTape();
    TFakeLinkManager manager(Tape);
    // A blank destination would normally be unlinked and a changed sign would turn the link's
    // sign. Both are tried while updates are suppressed, so neither path may get through.
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, QString());
    Tape->Typing().SetSuppressLinkUpdate(true);
    Standard().UpdateLinkOnEntryChange(2, QStringLiteral("+3"));
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, QStringLiteral("-3"));
    Standard().UpdateLinkOnEntryChange(2, QStringLiteral("+3"));
    EXPECT_TRUE(manager.Log.isEmpty()) << manager.Log.join(u';').toStdString();
    EXPECT_EQ(Tape->Rows().GetLinkId(2), QStringLiteral("AD+") + DestId);
    Tape->Typing().SetSuppressLinkUpdate(false);
    // Suppression is already lifted here, so it is the row check alone that keeps these two calls
    // silent.
    Standard().UpdateLinkOnEntryChange(-1, QStringLiteral("+3"));
    Standard().UpdateLinkOnEntryChange(11, QStringLiteral("+3"));
    EXPECT_TRUE(manager.Log.isEmpty());
    // The cell still holds "-3" from the suppressed part, so against "+3" this is a change of sign
    // only, giving the hook and then the display request.
    Standard().UpdateLinkOnEntryChange(2, QStringLiteral("+3"));
    EXPECT_EQ(manager.Log, QStringList({"dest changed 2", "links display"})) << "and once lifted it acts";
}

// --- Table columns -------------------------------------------------------------------------------

TEST_F(TapeLinksTest, TableColumnDataIsAskedByTheRowsColumnId)
{
    const QString column = QStringLiteral("5555666677778888");
    Tape.Build({{" ", "5", "TCID=" + column}, {" ", "6"}, {" ", ""}});
    TCalculator &calc = *Tape;
    EXPECT_FALSE(calc.HasTableColumnData(1)) << "nobody answers";

    QStringList asked;
    bool empty = false;
    // The handler captures the local variables by reference, so changing empty below changes the
    // next answer without registering again.
    Tape.Mediator.AddTyped<TMedString, TMedBoolean>(QStringLiteral("TableMgr_IsTableColumnEmpty"),
                                                    [&](const TMedString *in, TMedBoolean *out) {
                                                        asked << in->Value;
                                                        out->Value = empty;
                                                    });
    // The manager reports whether the column is empty and HasTableColumnData returns the opposite:
    // an answer of false gives true here.
    EXPECT_TRUE(calc.HasTableColumnData(1));
    empty = true;
    EXPECT_FALSE(calc.HasTableColumnData(1));
    EXPECT_FALSE(calc.HasTableColumnData(2)) << "no table column";
    EXPECT_FALSE(calc.HasTableColumnData(-1));
    EXPECT_FALSE(calc.HasTableColumnData(9));
    // Only the two calls for row 1 reached the manager. Row 2 has no column id, and rows -1 and 9
    // lie outside the tape, so they were answered without asking.
    EXPECT_EQ(asked, QStringList({column, column}));

    // A manager that leaves the answer alone finds the column empty.
    Tape.Mediator.Add(QStringLiteral("TableMgr_IsTableColumnEmpty"), [](const TMedParam *, TMedParam *) {});
    EXPECT_FALSE(calc.HasTableColumnData(1));
}
