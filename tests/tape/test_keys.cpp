// The keystroke road of a tape, driven through the grid's key events.
#include "TapeDriver.h"

#include "Exceptions.h"

namespace {

const QString Entries = QString();

// Most tests here build a tape, select the series of a row, focus its entry and send keys through
// the driver. They then check three things together: the editor's text, the number of beeps and
// the last beep message.
class KeysTest : public TTapeDriverTest {
protected:
    // A tape of entry lines and the focus on the last line's entry.
    void TypingTape(std::initializer_list<TTapeLine> lines)
    {
        // The series is selected before its entry is focused. Text already in the last line ends
        // up fully selected, so the first character typed replaces it: on a last line "4", typing
        // "-5" gives "-5".
        Tape.Build(lines);
        Tape->SelectCurrentSeries(Tape->Rows().LastRow());
        Driver.FocusEntry(Tape->Rows().LastRow(), 0);
        if (Driver.Editor())
            Driver.Editor()->SetSelLength(Driver.EditorText().size());
    }
    void SetDecimals(int decimals)
    {
        // The setting is changed first and the series selected again after it, so other settings a
        // test has changed just before also take part. Tests that go on typing focus the entry
        // again afterwards.
        Tape.Calc->Settings().DefaultDecimalPlaces = decimals;
        Tape->SelectCurrentSeries(Tape.Grid.Row());
    }
};

TEST_F(KeysTest, DigitsAndSeparatorsAreTypedIntoTheEntry)
{
    TypingTape({{" "}});
    Driver.Type(QStringLiteral("12.5"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("12.5"));
    // The cell is compared along with the editor: typed text reaches the grid without Enter.
    EXPECT_EQ(Tape.Grid.Cells(Tape->Layout().EntriesColumn(), 1), QStringLiteral("12.5"));
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_TRUE(Driver.LastMessage().isEmpty());
}

TEST_F(KeysTest, AKeyNobodyTakesIsRefusedWithItsCharacterOrName)
{
    struct TCase {
        QString typedFirst;
        int key;
        QString chars;
        QString quoted;
    };
    // "#" arrives as Shift+3 behind a typed "5". Enter is sent to an empty first line, where there
    // is nothing to complete, and its control character is quoted by name.
    const std::vector<TCase> cases = {
        {QStringLiteral("5"), '3', QStringLiteral("#"), QStringLiteral("#")},
        {QString(), VK_RETURN, QStringLiteral("\r"), QStringLiteral("Enter")},
    };
    for (const TCase &c : cases) {
        TypingTape({{" "}});
        Driver.Type(c.typedFirst);
        // The beep counter runs on through the cases, so the check is for one more than before.
        const int beeps = Driver.Beeps;
        Driver.Key(c.key, c.chars == u"#" ? TShiftState(ssShift) : TShiftState(0), c.chars);
        EXPECT_EQ(Driver.EditorText(), c.typedFirst) << c.quoted.toStdString();
        EXPECT_EQ(Driver.Beeps, beeps + 1) << c.quoted.toStdString();
        EXPECT_EQ(Driver.LastMessage(),
                  QStringLiteral("Keypress \"") + c.quoted
                      + QStringLiteral("\" not valid in this entry position.  The largest possible number is "
                                       "\"1.1E4932\".  The maximum number of significant digits is 18.  If you "
                                       "are trying to enter a fraction, make sure the numerator is preceded by a "
                                       "single space (or underscore if appropriate)."))
            << c.quoted.toStdString();
    }
}

// A lone "+" holds no number, so the "-" can't complete the line and open the next one. The key is
// dropped and the "+" stays.
TEST_F(KeysTest, AnOperatorAfterAnOperatorOnlyEntryAtTheTapeEndIsRefusedAsIncomplete)
{
    TypingTape({{" "}});
    Driver.Type(QStringLiteral("+"));
    const int beeps = Driver.Beeps;
    Driver.Key(VK_OEM_MINUS, TShiftState(0), QStringLiteral("-"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+"));
    EXPECT_EQ(Driver.Beeps, beeps + 1);
    EXPECT_TRUE(Driver.LastMessage().startsWith(
        QStringLiteral("The entry with the focus highlight does not contain a valid number.")));
}

// With 2 decimal places the limit is 15 digits, but automatic increase of the decimal places lifts
// it to 18 at the same setting. The hint about "float" belongs to the 15 digit message alone.
TEST_F(KeysTest, TheDigitLimitFollowsTheDecimalsSetting)
{
    const QString message15 = QStringLiteral(
        "Any more digits in this entry would exceed the calculator's capacity of 15 significant digits. You can "
        "set decimal places to \"float\" to enter up to 18 significant digits.");
    const QString message18 =
        QStringLiteral("Any more digits in this entry would exceed the calculator's capacity of 18 significant digits.");
    struct TCase {
        int decimals;
        bool autoIncrease;
        int accepted; // digits that go in
        QString message;
    };
    for (const TCase &c : std::vector<TCase>{{2, false, 15, message15}, {99, false, 18, message18},
                                             {2, true, 18, message18}}) {
        TypingTape({{" "}});
        Tape.Calc->Settings().AutoIncreaseDecimalPlaces = c.autoIncrease;
        SetDecimals(c.decimals);
        Driver.FocusEntry(1, 0);
        // The string has 19 digits, one more than the highest limit. For 15 it gives
        // "123456789012345", and the "7" typed next is the digit too many.
        const QString digits = QStringLiteral("1234567890123456789").left(c.accepted);
        Driver.Type(digits);
        ASSERT_EQ(Driver.EditorText(), digits) << c.decimals;
        EXPECT_EQ(Driver.Beeps, 0) << c.decimals;
        Driver.Type(QStringLiteral("7"));
        EXPECT_EQ(Driver.EditorText(), digits) << c.decimals;
        EXPECT_EQ(Driver.Beeps, 1) << c.decimals;
        EXPECT_EQ(Driver.LastMessage(), c.message) << c.decimals;
        // The checks above expect exact counts, so the counter starts each case at zero.
        Driver.Beeps = 0;
    }
}

TEST_F(KeysTest, ZerosAfterTheDecimalSeparatorCountAsDigits)
{
    // 0.00 followed by 16 digits counts 18 significant digits.
    TypingTape({{" "}});
    SetDecimals(99);
    Driver.FocusEntry(1, 0);
    // The two zeros behind the separator count and the one before it doesn't: 2 + 16 = 18, so the
    // next digit is refused.
    Driver.Type(QStringLiteral("0.001234567890123456"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("0.001234567890123456"));
    EXPECT_EQ(Driver.Beeps, 0);
    Driver.Type(QStringLiteral("7"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("0.001234567890123456"));
    EXPECT_EQ(Driver.Beeps, 1);
}

TEST_F(KeysTest, EntryLinesOfAnEmbeddedSeriesTakeTyping)
{
    // Row 3 is the empty entry line between the boundary lines on rows 2 and 4, and row 5 is the
    // external total line.
    Tape.Build({{" ", QStringLiteral("5")}, {"(", QStringLiteral("+"), QStringLiteral("STYP=e")},
                {" ", QString(), QStringLiteral("STYP=e")}, {")", QString(), QStringLiteral("STYP=e,SDP=2")},
                {" ", QStringLiteral("+0")}, {" "}});
    ASSERT_TRUE(Tape->SelectCurrentSeries(3));
    Driver.FocusEntry(3, 0);
    ASSERT_TRUE(Tape->CurrentSeries()->FocusedCellTakesTyping());
    Driver.Type(QStringLiteral("42"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("42"));
    QString msg;
    // Typing and deleting are separate permissions, so the second is asked for too.
    EXPECT_TRUE(Tape->CurrentSeries()->CanDeleteEntryChars(msg));
}

// The third decimal is a warning and no refusal. Unlike a digit beyond the capacity, it beeps and
// still goes into the entry.
TEST_F(KeysTest, MoreDecimalsThanTheSeriesShowsWarnButKeepTheKey)
{
    TypingTape({{" "}});
    SetDecimals(2);
    Driver.FocusEntry(1, 0);
    Driver.Type(QStringLiteral("1.23"));
    EXPECT_EQ(Driver.Beeps, 0);
    Driver.Type(QStringLiteral("4"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("1.234"));
    EXPECT_EQ(Driver.Beeps, 1);
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Entering more decimal places than specified.  The number will "
                                                   "be rounded unless the decimal places setting is increased."));
}

TEST_F(KeysTest, ASecondTimeSeparatorInAnHoursMinutesSeriesWarns)
{
    TypingTape({{" "}});
    // Both total type settings are changed before SetDecimals, whose new selection of the series
    // comes after them.
    Tape.Calc->Settings().DefaultTotalType = QStringLiteral("T2");
    Tape.Calc->Settings().AutoSetTotalType = false;
    SetDecimals(2);
    Driver.FocusEntry(1, 0);
    Driver.Type(QStringLiteral("1:30"));
    EXPECT_EQ(Driver.Beeps, 0);
    Driver.Type(QStringLiteral(":1"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("1:30:1"));
    // ":1" is two keys and either may warn, so the exact number of beeps is left open.
    EXPECT_GE(Driver.Beeps, 1);
    EXPECT_TRUE(Driver.LastMessage().startsWith(QStringLiteral("Entering hours:minutes:seconds time value")));
}

TEST_F(KeysTest, TheKeypadDivideKeyTypesTheDivideOperator)
{
    TypingTape({{" "}});
    // The layout's character for the key is replaced.
    Driver.Key(VK_DIVIDE, 0, QStringLiteral("-"));
    EXPECT_EQ(Driver.EditorText(), Divide);
    // The keypad mark must not outlast its key, or a later key could be taken for the keypad's.
    EXPECT_FALSE(Tape->Typing().IsNumericKeypadDivide());
}

TEST_F(KeysTest, OperatorsStandOnlyWhereTheEntryTakesThem)
{
    struct TCase {
        QString typed;
        QString expected;
    };
    // "x" and "*" both become "X". A minus is accepted after "X" as the sign of the number, but
    // not after "+", where the key is dropped and "+" remains.
    const std::vector<TCase> cases = {
        {QStringLiteral("x-5"), QStringLiteral("X-5")},
        {QStringLiteral("+-"), QStringLiteral("+")},
        {QStringLiteral("-5"), QStringLiteral("-5")},
        {QStringLiteral("*"), QStringLiteral("X")},
    };
    for (const TCase &c : cases) {
        // The focus goes to the second line, whose "4" is selected and gives way to the typed
        // text. An operator therefore opens an entry here that has a line above it.
        TypingTape({{" "}, {" ", QStringLiteral("4")}});
        Driver.Type(c.typed);
        EXPECT_EQ(Driver.EditorText(), c.expected) << c.typed.toStdString();
    }
}

TEST_F(KeysTest, DeleteIsRefusedWhereTheEntryCannotChange)
{
    struct TCase {
        std::vector<TTapeLine> lines;
        int row;
        QString message;
    };
    // The rule on row 2 is refused with the same message as the total value on row 3. A zero total
    // line has its own wording.
    const std::vector<TCase> cases = {
        {{{" ", QStringLiteral("5")}, {"=", QString(10, u'=')}, {"T", QStringLiteral("5.00")}, {" "}},
         3,
         QStringLiteral("Cannot delete characters in the entry cell of a total line.")},
        {{{" ", QStringLiteral("5")}, {"=", QString(10, u'=')}, {"T", QStringLiteral("5.00")}, {" "}},
         2,
         QStringLiteral("Cannot delete characters in the entry cell of a total line.")},
        {{{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" "}},
         2,
         QStringLiteral("Cannot delete characters in the entry cell of a zero total line.")},
    };
    for (const TCase &c : cases) {
        Tape.Build(c.lines);
        Tape->SelectCurrentSeries(c.row);
        Driver.FocusEntry(c.row, 0);
        // The text is read from the editor after focusing, so the comparison holds whatever the
        // line shows.
        const QString before = Driver.EditorText();
        const int beeps = Driver.Beeps;
        Driver.Key(VK_DELETE);
        EXPECT_EQ(Driver.EditorText(), before) << c.row;
        EXPECT_EQ(Driver.Beeps, beeps + 1) << c.row;
        EXPECT_EQ(Driver.LastMessage(), c.message) << c.row;
    }
}

TEST_F(KeysTest, OnlyTheOperatorOfAnExternalTotalLineMayBeDeleted)
{
    struct TCase {
        int caret;
        int length;
        QString after;
        bool message;
    };
    // The text "+5.00" has five characters. Caret 5 has nothing behind it, so Delete does nothing
    // and gives no message, while a selection of two characters covers "+5" and is refused as a
    // whole, operator included.
    const std::vector<TCase> cases = {
        {0, 0, QStringLiteral("5.00"), false}, // the operator after the caret
        {1, 0, QStringLiteral("+5.00"), true},  // a digit
        {5, 0, QStringLiteral("+5.00"), false}, // at the end: silent
        {0, 1, QStringLiteral("5.00"), false},  // the operator selected
        {0, 2, QStringLiteral("+5.00"), true},  // a digit selected too
    };
    for (const TCase &c : cases) {
        Tape.Build({{" ", QStringLiteral("3")}, {"(", QStringLiteral("+"), QStringLiteral("STYP=e")},
                    {" ", QStringLiteral("5"), QStringLiteral("STYP=e")},
                    {")", QString(), QStringLiteral("STYP=e,SDP=2")}, {" ", QStringLiteral("+5.00")}, {" "}});
        // The cases make sense only if row 5 is the external total line, so the test stops here if
        // the tape was read differently.
        ASSERT_TRUE(Tape->Structure().IsEmbeddedSeriesExternalTotalRow(5));
        Tape->SelectCurrentSeries(5);
        Driver.FocusEntry(5, c.caret);
        Driver.Editor()->SetSelLength(c.length);
        // An empty message is one of the expected results, so the message of the case before must
        // be gone.
        qvMsgSto::SetLastBeepMessage(QString());
        Driver.Key(VK_DELETE);
        EXPECT_EQ(Driver.EditorText(), c.after) << c.caret << " " << c.length;
        EXPECT_EQ(Driver.LastMessage().isEmpty(), !c.message) << c.caret << " " << c.length;
        if (c.message) {
            EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Only the arithmetic operator can be deleted from an "
                                                           "embedded series' external total line."));
        }
    }
}

TEST_F(KeysTest, DeleteInAnEntryLineEditsTheText)
{
    TypingTape({{" ", QStringLiteral("125")}});
    Driver.FocusEntry(1, 1);
    // With no selection, Delete takes the one character after the caret: in "125" at caret 1 that
    // is the "2".
    Driver.Editor()->SetSelLength(0);
    Driver.Key(VK_DELETE);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("15"));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(KeysTest, AddingMachineModeProtectsMultiplicativeAndFunctionEntries)
{
    // The option is set before the tapes are built, and the question is put to the current series
    // directly, without a Delete key.
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    struct TCase {
        QString entry;
        bool allowed;
        QString start;
    };
    // Parentheses count as a function entry, so "(4)" gets the same refusal as "sqrt 4". A plain
    // "+5" and an empty entry may be changed.
    for (const TCase &c : std::vector<TCase>{{QStringLiteral("X5"), false, QStringLiteral("An entry that contains an X, ") + Divide},
                                             {QStringLiteral("sqrt 4"), false, QStringLiteral("An entry that contains a function name")},
                                             {QStringLiteral("(4)"), false, QStringLiteral("An entry that contains a function name")},
                                             {QStringLiteral("+5"), true, QString()},
                                             {QString(), true, QString()}}) {
        Tape.Build({{" ", QStringLiteral("3")}, {" ", c.entry}, {" "}});
        Tape->SelectCurrentSeries(2);
        Driver.FocusEntry(2, 0);
        QString msg;
        EXPECT_EQ(Tape->CurrentSeries()->CanDeleteEntryChars(msg), c.allowed) << c.entry.toStdString();
        EXPECT_TRUE(msg.startsWith(c.start)) << msg.toStdString();
    }
}

// A recognised letter is consumed, which sets the key to null, and leads to exactly one posted
// message without parameters.
TEST_F(KeysTest, RecallKeysPostTheirMessages)
{
    TypingTape({{" "}});
    for (const auto &[key, message] : std::vector<std::pair<QChar, int>>{
             {u'm', qvMsgSto::WM_USER + 103}, {u's', qvMsgSto::WM_USER + 104}, {u'e', qvMsgSto::WM_USER + 111}}) {
        QChar k = key;
        Tape->HandleRecallKey(k);
        EXPECT_TRUE(k.isNull());
        // Draining in each round keeps the messages apart, so the size check covers this key
        // alone.
        const auto posted = Driver.DrainPosted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].Message, message);
        EXPECT_EQ(posted[0].WParam, 0);
        EXPECT_EQ(posted[0].LParam, 0);
    }
    // The letters are matched by case: "M" is consumed like "m" but posts nothing.
    QChar other = u'M';
    Tape->HandleRecallKey(other);
    EXPECT_TRUE(other.isNull());
    EXPECT_TRUE(Driver.DrainPosted().empty());
}

// With everything selected the arrows work from the end of the text, not from its start. In "1234"
// Left drops the selection and stops at 3, one step before the end, and Right stops at 4.
TEST_F(KeysTest, LeftAndRightWithTheWholeEntrySelected)
{
    TypingTape({{" ", QStringLiteral("1234")}});
    Driver.Editor()->SelectAll();
    Driver.Key(VK_LEFT);
    EXPECT_EQ(Driver.Editor()->SelStart(), 3);
    EXPECT_EQ(Driver.Editor()->SelLength(), 0);
    Driver.Editor()->SelectAll();
    Driver.Key(VK_RIGHT);
    EXPECT_EQ(Driver.Editor()->SelStart(), 4);
    EXPECT_EQ(Driver.Editor()->SelLength(), 0);
}

// A standard series whose key filter raises.
class TRaisingSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;
    // It throws before it sets the key or the consumed flag, so the caller gets neither an answer
    // nor changed arguments.
    bool FilterEntryKey(QChar &, int, int, const QString &, bool &) override
    {
        throw EOverflow(QStringLiteral("Overflow while typing"));
    }
};

TEST_F(KeysTest, AnExceptionWhileAKeyIsHandledBecomesTheBeepMessage)
{
    // The replacement is in place before the tape is built and its series selected, so the
    // selection can pick it up.
    Tape.Calc->ReplaceSeriesObject(0, std::make_unique<TRaisingSeries>(Tape.Calc.get(), &Typed));
    TypingTape({{" "}});
    // Without this check the test could pass a key to an ordinary series and never reach the
    // exception.
    ASSERT_NE(dynamic_cast<TRaisingSeries *>(Tape->CurrentSeries()), nullptr);
    // The exception is caught on the way out of the key handling. The character doesn't reach the
    // entry, and the exception's text is shown with one beep.
    EXPECT_NO_THROW(Driver.Type(QStringLiteral("5")));
    EXPECT_EQ(Driver.EditorText(), QString());
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Overflow while typing"));
    EXPECT_EQ(Driver.Beeps, 1);
}

TEST_F(KeysTest, PastingIntoTheEntriesCellChecksTheClipboardText)
{
    TypingTape({{" "}});
    // The "#" is the 30th of the 40 characters. The message quotes the first 30, so the quotation
    // ends with it.
    const QString text = QStringLiteral("12345678901234567890123456789#1234567890");
    ASSERT_EQ(text.size(), 40);
    Driver.Clipboard.SetText(text);
    // Character 22 is what Ctrl+V produces as a key press. It goes straight to the grid, and the
    // null key afterwards shows that it was consumed.
    QChar key = QChar(22);
    Tape.Grid.KeyPress(key);
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("Clipboard text \"") + text.left(30) + QStringLiteral("\" not valid in the entries column."));
    EXPECT_EQ(Driver.EditorText(), QString());
}

TEST_F(KeysTest, PasteAndCutAreRefusedOnLinesWithoutAnEntryToChange)
{
    // The paste and cut refusals share this list and differ in their first words.
    const QString kinds = QStringLiteral("\r\n  --  a total line\r\n  --  a zero total line\r\n  --  an external total "
                                         "line\r\n  --  a boundary line\r\n  --  a group total line\r\n  --  a grand "
                                         "total line\r\n  --  an enclosed function line\r\n  --  a "
                                         "statistical-function-group line.");
    Tape.Build({{" ", QStringLiteral("5")}, {"=", QString(10, u'=')}, {"T", QStringLiteral("5.00")}, {" "}});
    Tape->SelectCurrentSeries(3);
    Driver.FocusEntry(3, 0);
    Driver.Clipboard.SetText(QStringLiteral("12"));
    Driver.Ctrl('V');
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Cannot paste to the entries column of a:") + kinds);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("5.00"));
    // A refused cut must not copy either: the clipboard still holds "12" afterwards and not
    // "5.00".
    Driver.Ctrl('X');
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Cannot cut the entry contents from:") + kinds);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("5.00"));
    EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), QStringLiteral("12"));
    EXPECT_EQ(Driver.Beeps, 2);
}

// Adds the table and annotation columns, so that keys can be sent to cells outside the entries
// column.
class KeysColumnsTest : public KeysTest {
protected:
    void ShowColumns()
    {
        for (TTapeColumn kind : {TTapeColumn::TableColumns, TTapeColumn::Annotations}) {
            // A column kind that is already shown is left alone. A failed assertion below ends
            // this helper but not the test that called it.
            if (!Tape->Layout().IsColumnKindShown(kind)) {
                ASSERT_TRUE(Tape->Layout().PlaceColumnKind(kind, true));
            }
        }
    }
};

TEST_F(KeysColumnsTest, PastingIntoAnAnnotationKeepsTheClipboard)
{
    Tape.Build({{" ", QStringLiteral("5")}, {" "}});
    ShowColumns();
    Tape->SelectCurrentSeries(1);
    Driver.Focus(Tape->Layout().AnnotationsColumn(), 1, 0);
    // The text mixes the line ends CR LF, LF and CR. Each character becomes one space, so CR LF
    // leaves two spaces and the others one.
    const QString clip = QStringLiteral("one\r\ntwo\nthree\rfour");
    Driver.Clipboard.SetText(clip);
    Driver.Ctrl('V');
    // The line ends are replaced on the way into the cell. The clipboard keeps its original text,
    // so it can be pasted elsewhere unchanged.
    EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), clip);
    EXPECT_EQ(Tape.Grid.Cells(Tape->Layout().AnnotationsColumn(), 1), QStringLiteral("one  two three four"));
    EXPECT_TRUE(Tape->IsModified());
}

// No control character reaches an annotation: a tab would split the
// columns of the tab-separated exports.
TEST_F(KeysColumnsTest, PastingIntoAnAnnotationLeavesNoControlCharacter)
{
    struct TCase {
        QString clip;
        QString annotation;
    };
    // Each control character gives one space, DEL (7f) included, so CR LF and a tab leave three.
    // The literal is split before "b" because "b" is a hex digit and would be read as part of the
    // escape.
    const std::vector<TCase> cases = {
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QString::fromLatin1("a\x01\x16" "b\x7f"), QStringLiteral("a  b ")},
        {QStringLiteral("one\r\n\ttwo"), QStringLiteral("one   two")},
    };
    Tape.Build({{" ", QStringLiteral("5")}, {" "}});
    ShowColumns();
    Tape->SelectCurrentSeries(1);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        // The cell is emptied before each paste, so the result comes from this clipboard text
        // alone.
        Tape.Grid.SetCells(Tape->Layout().AnnotationsColumn(), 1, QString());
        Driver.Focus(Tape->Layout().AnnotationsColumn(), 1, 0);
        Driver.Clipboard.SetText(c.clip);
        Driver.Ctrl('V');
        EXPECT_EQ(Tape.Grid.Cells(Tape->Layout().AnnotationsColumn(), 1), c.annotation);
        EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), c.clip);
    }
}

// The check looks at the number that would result, not at the single digit: "2" is accepted, but
// "1" behind it would make 21, above the maximum of 20, so the cell keeps "2".
TEST_F(KeysColumnsTest, TableColumnNumbersAreCheckedAgainstTheMaximum)
{
    Tape.Build({{" ", QStringLiteral("5")}, {"=", QString(10, u'=')}, {"T", QStringLiteral("5.00")}, {" "}});
    ShowColumns();
    Tape->SelectCurrentSeries(1);
    Driver.Focus(Tape->Layout().TableColumnsColumn(), 1, 0);
    Driver.Type(QStringLiteral("2"));
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Tape.Grid.Cells(Tape->Layout().TableColumnsColumn(), 1), QStringLiteral("2"));
    Driver.Type(QStringLiteral("1"));
    EXPECT_EQ(Tape.Grid.Cells(Tape->Layout().TableColumnsColumn(), 1), QStringLiteral("2"));
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("The number you are trying to enter exceeds the maximum table column number of 20.  "
                             "(You can change this maximum number by changing the maximum number of table DATA "
                             "columns allowed in the General Options window.)"));
    Driver.Type(QStringLiteral("a"));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Only digits are permitted in the Table Columns column."));

    // Row 2 is the rule above the total. Even Backspace is refused there, because the line can't
    // have a column number at all.
    Driver.Focus(Tape->Layout().TableColumnsColumn(), 2, 0);
    Driver.Key(VK_BACK, 0, QStringLiteral("\b"));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("A total indicator line cannot be assigned to a table column."));
}

// A calculator that records the totals it is asked to insert.
class TRecordingCalculator : public TTestCalculator {
public:
    using TTestCalculator::TTestCalculator;
    // The total commands only note their row and report success. The tape stays as built, and a
    // test sees which command a key led to and for which row.
    bool InsertGroupTotal(int row) override
    {
        Inserted.append(QStringLiteral("group %1").arg(row));
        return true;
    }
    bool InsertGrandTotal(int row) override
    {
        Inserted.append(QStringLiteral("grand %1").arg(row));
        return true;
    }
    // Unlike the totals, this one really inserts a row, since the key that asked for the line is
    // to be typed into it.
    bool InsertLine() override
    {
        const int row = Row();
        Inserted.append(QStringLiteral("line %1").arg(row));
        m_grid.InsertRowsAt(row, 1);
        return true;
    }
    // Records the call and leaves the entry as it is.
    void ClearEntry() override { Inserted.append(QStringLiteral("clear entry")); }
    int Row() const { return m_grid.Row(); }
    QStringList Inserted;
};

class KeysSeriesEndTest : public KeysTest {
protected:
    // Puts the recording calculator in place of the one the tape came with. The plain pointer is
    // taken before the move, because the unique pointer is empty after it.
    KeysSeriesEndTest()
    {
        auto calc = std::make_unique<TRecordingCalculator>(Tape.Grid, &Tape.Mediator);
        Recorder = calc.get();
        Tape.Calc = std::move(calc);
    }
    // Not owned: the object belongs to Tape.Calc, so this is valid until that calculator is
    // replaced.
    TRecordingCalculator *Recorder = nullptr;
};

TEST_F(KeysSeriesEndTest, EnterAfterAClosedSeriesOrRangeInsertsTheBlockTotal)
{
    struct TCase {
        std::vector<TTapeLine> lines;
        QString key;
        QString inserted;
    };
    // Behind a zero total the blank line asks for a group total, with Enter and "=" alike. Behind
    // a closed range of group totals, "[" to "]", it asks for a grand total. The number is the
    // blank line's row.
    const std::vector<TCase> cases = {
        {{{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" "}}, QStringLiteral("\r"),
         QStringLiteral("group 3")},
        {{{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" "}}, QStringLiteral("="),
         QStringLiteral("group 3")},
        {{{"[", QString(), QStringLiteral("STYP=gro")},
          {"g", QStringLiteral("5.00"), QStringLiteral("STYP=gro")},
          {"]", QString(), QStringLiteral("STYP=gro")},
          {" "}},
         QStringLiteral("\r"), QStringLiteral("grand 4")},
    };
    for (const TCase &c : cases) {
        Recorder->Inserted.clear();
        Tape.Build(c.lines);
        Tape->SelectCurrentSeries(Tape->Rows().LastRow());
        Driver.FocusEntry(Tape->Rows().LastRow(), 0);
        // The key code has to match its character: "=" comes from the VK_OEM_PLUS key.
        const int vk = c.key == u"\r" ? VK_RETURN : VK_OEM_PLUS;
        Driver.Key(vk, 0, c.key);
        EXPECT_EQ(Recorder->Inserted, QStringList{c.inserted}) << c.key.toStdString();
        EXPECT_EQ(Driver.Beeps, 0);
    }
}

TEST_F(KeysSeriesEndTest, AddingMachineModeTakesOnlyEnterAfterAClosedSeries)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    Tape.Build({{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" ", QStringLiteral("7")}});
    Tape->SelectCurrentSeries(3);
    Driver.FocusEntry(3, 0);
    // The handler is called directly, so its result, the cleared key and the consumed flag can be
    // checked one by one.
    QChar key = u'=';
    bool consumed = false;
    EXPECT_TRUE(Tape->Typing().HandleEnterAtSeriesEnd(key, consumed));
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(key.isNull());
    // The group total is asked for at row 3 even though that line holds "7".
    EXPECT_EQ(Recorder->Inserted, QStringList{QStringLiteral("group 3")});
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("7")) << "the last line is not emptied first";

    // Any other key on the zero total line is not taken.
    Recorder->Inserted.clear();
    Driver.FocusEntry(2, 0);
    // The first call changed both variables, so they are set again before the second.
    key = u'4';
    consumed = false;
    EXPECT_FALSE(Tape->Typing().HandleEnterAtSeriesEnd(key, consumed));
    EXPECT_TRUE(Recorder->Inserted.isEmpty());
}

TEST(KeyRefusalText, ControlKeysAreNamed)
{
    // Control characters without a key name of their own are written as Ctrl and a letter, counted
    // from A: character 2 is Ctrl+B. A printable character is quoted as it is.
    const std::pair<QChar, const char *> cases[] = {
        {QChar(13), "Enter"}, {QChar(27), "Esc"}, {QChar(9), "Tab"}, {QChar(8), "Backspace"},
        {QChar(2), "Ctrl+B"}, {QChar(u'q'), "q"},
    };
    for (const auto &[key, name] : cases)
        EXPECT_TRUE(qvCalObj::KeyRefusalText(key).startsWith(QStringLiteral("Keypress \"") + QLatin1String(name)
                                                             + QStringLiteral("\" not valid")))
            << name;
}

// No closed series stands above row 1, so Enter has nothing to total and is refused as an ordinary
// key.
TEST_F(KeysSeriesEndTest, EnterOnTheFirstLineInsertsNoTotal)
{
    Tape.Build({{" "}});
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1, 0);
    Driver.Enter();
    EXPECT_TRUE(Recorder->Inserted.isEmpty());
    EXPECT_EQ(Driver.Beeps, 1);
}

TEST_F(KeysSeriesEndTest, AKeyOnAZeroTotalLineOpensALineBelowAndIsTypedAgain)
{
    Tape.Build({{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" ", QStringLiteral("3")}, {" "}});
    Tape->SelectCurrentSeries(2);
    Driver.FocusEntry(2, 0);
    // A key typed ahead waits in the queue.
    SimKeys::TypeText(QStringLiteral("8"));
    // The zero total line takes no typing, so the focus moves to row 3 and a line is inserted
    // there, above the "3". The key then goes back into the queue.
    Driver.Key('7', 0, QStringLiteral("7"));
    EXPECT_EQ(Recorder->Inserted, QStringList{QStringLiteral("line 3")});
    EXPECT_EQ(Tape.Grid.Row(), 3);
    EXPECT_EQ(Driver.Beeps, 0);
    QString queued;
    SimKeys::CollectTypedChars(queued);
    // The repeated "7" must come before the "8" that was already waiting, or the digits would
    // reach the new line in the wrong order.
    EXPECT_EQ(queued, QStringLiteral("78"));
}

TEST_F(KeysSeriesEndTest, CtrlZOnTheLastLineClearsTheEntry)
{
    Tape.Build({{" ", QStringLiteral("5")}, {" ", QStringLiteral("12")}});
    Tape->SelectCurrentSeries(2);
    Driver.FocusEntry(2, 0);
    Driver.Ctrl('Z');
    EXPECT_EQ(Recorder->Inserted, QStringList{QStringLiteral("clear entry")});
    // The recording calculator doesn't clear anything, so the text shows that the key itself left
    // the entry alone.
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("12"));
}

// A standard series that refuses entries with a letter "q" and records the
// row changes it is asked about.
class TStrictSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;
    // Both outputs are reset first, so an accepted entry leaves no old message or position behind.
    // Text without a "q" passes, a division by zero included, which leaves that error to be found
    // at a later step. The position is always 1 on refusal, wherever the "q" stands.
    bool ValidateEntry(const QString &text, bool, QString &msg, int &errorPos) override
    {
        errorPos = 0;
        msg.clear();
        if (text.contains(u'q')) {
            msg = QStringLiteral("Not a valid entry.");
            errorPos = 1;
            return false;
        }
        return true;
    }
    // The row is noted before the standard handling runs, so it's recorded even if that refuses
    // the change.
    void FocusLineChanged(int row, bool &canSelect, bool &reselect) override
    {
        Asked.append(row);
        TStandardSeries::FocusLineChanged(row, canSelect, reselect);
    }
    QList<int> Asked;
};

// Closing checks the last entry first. On refusal the reason comes back in the message, and the
// tape keeps its two lines with no total added.
TEST_F(KeysTest, AnInvalidLastEntryKeepsTheSeriesOpen)
{
    auto strict = std::make_unique<TStrictSeries>(Tape.Calc.get(), &Typed);
    Tape.Calc->ReplaceSeriesObject(0, std::move(strict));
    Tape.Build({{" ", QStringLiteral("5")}, {" ", QStringLiteral("2q")}});
    Tape->SelectCurrentSeries(2);
    Driver.FocusEntry(2, 0);
    QString msg;
    EXPECT_FALSE(Tape->Typing().CloseLastSeries(msg));
    EXPECT_EQ(msg, QStringLiteral("Not a valid entry."));
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("2q"));
    EXPECT_EQ(Tape->Rows().LineCount(), 2);
}

// A new series closes the last one first. An operator alone on the last
// line holds no value: "0" takes its place before the zero total, also as
// its series' first line. A value that cannot be completed keeps its
// series open and the new series is refused with the reason and one beep,
// where the series' check finds it or where the zero total refuses it.
TEST_F(KeysTest, ANewSeriesClosesTheLastSeriesOrSaysWhyNot)
{
    const QString rule = QStringLiteral("==========");
    // In the first case "+" becomes "+0.00", so 5 + 0 gives the total 5.00, followed by the zero
    // total and a blank line. In the second the lone "X" opens its series, becomes "+0.00" and is
    // totalled as 0.00. The lines of the closed series above it keep their text.
    const struct TCase {
        const char *Name;
        std::vector<TTapeLine> Built;
        std::vector<std::string> Want; // empty: the tape as built
        const char *Message;
    } cases[] = {
        {"an operator alone",
         {{" ", QStringLiteral("5")}, {" ", QStringLiteral("+")}},
         {" |+5.00", " |+0.00", "=|==========", "T|5.00", "Z|0.00", " |"},
         ""},
        {"an operator alone as the series' first line",
         {{" ", QStringLiteral("+5")}, {"=", rule}, {"T", QStringLiteral("5")}, {"Z", QStringLiteral("0")},
          {" ", QStringLiteral("X")}},
         {" |+5", "=|==========", "T|5", "Z|0", " |+0.00", "=|==========", "T|0.00", "Z|0.00", " |"},
         ""},
        {"a value its series refuses", {{" ", QStringLiteral("5")}, {" ", QStringLiteral("2q")}}, {},
         "Not a valid entry."},
        {"a division by zero", {{" ", QStringLiteral("5")}, {" ", QString(qvGloCon::DivideOperChar()) + u'0'}}, {},
         "Cannot divide by zero."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The calculator takes over the object, so each case needs a new one.
        auto strict = std::make_unique<TStrictSeries>(Tape.Calc.get(), &Typed);
        Tape.Calc->ReplaceSeriesObject(0, std::move(strict));
        Tape.Build(c.Built);
        // Recalculated before the lines are read, so a difference found later is the work of
        // BeginNewSeries.
        Tape->Recalc().RecalculateAllSeries();
        Tape->SelectCurrentSeries(Tape->Rows().LastRow());
        Driver.FocusEntry(Tape->Rows().LastRow(), 0);
        // Gives each line as its code and entry with a bar between them, the form used in the
        // expected lists.
        const auto lines = [this] {
            std::vector<std::string> all;
            for (int row = 1; row <= Tape->Rows().LastRow(); ++row)
                all.push_back((Tape->Rows().GetLineCode(row) + u'|' + Tape->Rows().GetEntryText(row)).toStdString());
            return all;
        };
        const auto before = lines();
        // A successful start must leave the message empty and the counter at zero, so both are
        // cleared of what the setup or the case before left.
        qvMsgSto::SetLastBeepMessage(QString());
        Driver.Beeps = 0;
        // An empty message marks a case that should succeed. A refused one is compared with the
        // tape as it was just before the call.
        const bool refused = *c.Message != '\0';
        EXPECT_EQ(Tape->BeginNewSeries(QString()), !refused);
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.Message);
        EXPECT_EQ(Driver.Beeps, refused ? 1 : 0);
        EXPECT_EQ(lines(), refused ? before : c.Want);
    }
}

TEST_F(KeysTest, ARowChangeWithCompletionSuppressedAsksNoSeries)
{
    auto strict = std::make_unique<TStrictSeries>(Tape.Calc.get(), &Typed);
    // The pointer is kept for reading the record, since ownership moves to the calculator on the
    // next line.
    TStrictSeries *series = strict.get();
    Tape.Calc->ReplaceSeriesObject(0, std::move(strict));
    Tape.Build({{" ", QStringLiteral("5")}, {" ", QStringLiteral("6")}, {" "}});
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1, 0);
    Tape->Typing().SetPendingEntry(true);
    // While this is set, a row change goes through at once and the series isn't asked, although an
    // entry is marked as pending.
    Tape->Typing().SetSuppressEntryCompletion(true);
    Tape.Grid.SetRow(2);
    EXPECT_EQ(Tape.Grid.Row(), 2);
    EXPECT_TRUE(series->Asked.isEmpty());
    Tape->Typing().SetSuppressEntryCompletion(false);
    Tape.Grid.SetRow(3);
    // Row 2 is missing from the record because the move to it was suppressed. With the suppression
    // off, the move to row 3 is the first one the series hears of.
    EXPECT_EQ(series->Asked, QList<int>{3});
    EXPECT_FALSE(Tape->Typing().IsPendingEntry()) << "the last line clears the pending entry";
}

// The zero total on row 2 has already closed the series, so no line is added and no message given.
// The call still moves the focus from row 1 to the last line.
TEST_F(KeysTest, CloseLastSeriesAfterAZeroTotalNeedsNothing)
{
    Tape.Build({{" ", QStringLiteral("5")}, {"Z", QStringLiteral("0.00")}, {" "}});
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1, 0);
    QString msg;
    EXPECT_TRUE(Tape->Typing().CloseLastSeries(msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(Tape->Rows().LineCount(), 3);
    EXPECT_EQ(Tape.Grid.Row(), 3);
}

TEST_F(KeysTest, ANewSeriesIsRefusedWhileAChangedEntryIsPending)
{
    Tape.Build({{" ", QStringLiteral("5")}, {" ", QStringLiteral("6")}, {" "}});
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1, 0);
    // A changed entry is recognised by its text differing from the remembered one, here "7"
    // against "5". The cell is written directly, so no key handling gets to complete the change.
    Tape->CurrentSeries()->SetRememberedEntryText(QStringLiteral("5"));
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 1, QStringLiteral("7"));
    EXPECT_FALSE(Tape->BeginNewSeries(QString()));
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("The tape contains a changed entry value that has not been completed.  Press the Enter "
                             "key to complete the change before proceeding."));
    EXPECT_EQ(Driver.Beeps, 1);
    QString msg;
    // BeginNewSeries shows the refusal itself, with a beep, while CloseLastSeries hands the reason
    // back to its caller.
    EXPECT_FALSE(Tape->Typing().CloseLastSeries(msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("The tape contains a changed entry value")));
}

TEST_F(KeysTest, StoredCharactersReachTheDocument)
{
    // The characters arrive unchanged, with the operator at the end still in place.
    Tape->Typing().StoreNewEmbeddedSeriesChars(QStringLiteral("12+"));
    EXPECT_EQ(Driver.StoredChars, QStringLiteral("12+"));
}

} // namespace
