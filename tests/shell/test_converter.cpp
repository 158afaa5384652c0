// The fractions, decimals and time converter: its arithmetic as one table
// of cases, and the dialog in the main window: the preset from the focused
// entry, the focus on showing, the key filters, Tab and Shift+Tab, paste,
// Help, What's This, and a tape left as it was.
#include "WindowFixture.h"

#include "CalcToolsMenu.h"
#include "HelpSystem.h"
#include "MessageBoxRecorder.h"
#include "QvCnvDlg.h"
#include "Qvconvrt.h"
#include "QvconvrtConvert.h"
#include "qxGloObj.h"
#include "tZorHint.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>

#include <optional>
#include <string>
#include <vector>

namespace {

using Qvconvrt::TConversion;
using Qvconvrt::TConvertRounding;

// Short names keep each table row on one line. NoDocument stands for a conversion with no document
// to supply the rounding method: the equivalent over a denominator then stays empty, while the
// time, which does not depend on that method, is still given.
constexpr TConvertRounding Up = TConvertRounding::HalfUp;
constexpr TConvertRounding Even = TConvertRounding::HalfEven;
constexpr TConvertRounding NoDocument = TConvertRounding::Unknown;

// One row holds three inputs and the two texts they must give. An empty Denominator asks for the
// decimal form, and an empty Equivalent or Time means that the text must come out empty.
struct TConversionCase {
    const char *Name;
    const char *Original;
    const char *Denominator;
    TConvertRounding Rounding;
    const char *Equivalent;
    const char *Time;
};

// The numerator is the fractional part times the denominator, rounded and never reduced: 1 3/8
// over 4 gives 0.375 * 4 = 1.5, so 2 and "1 2/4". 0.03125 * 16 is exactly 0.5, which becomes 1
// half up and 0 half to even. The time reads the value as hours: 1.375 is 01:22:30. 0.03125 hours
// is 112.5 seconds, shown as 53 seconds past the minute in the Even row too, so the seconds do not
// follow the rounding argument.
const TConversionCase ConversionCases[] = {
    {"a fraction", "1 3/8", "", Up, "1.375", "01:22:30"},
    {"a fraction without a whole part", "3/8", "", Up, "0.375", "00:22:30"},
    {"a fraction over a denominator", "1 3/8", "4", Up, "1 2/4", "01:22:30"},
    {"a half sixteenth rounded up", "0.03125", "16", Up, "1/16", "00:01:53"},
    {"a half sixteenth rounded to even", "0.03125", "16", Even, "0", "00:01:53"},
    {"tenths in sixteenths", "0.3", "16", Up, "5/16", "00:18:00"},
    {"a time", "1:30", "", Up, "1.5", "01:30:00"},
    {"a time with seconds over a denominator", "1:30:00", "2", Up, "1 1/2", "01:30:00"},
    {"a grouped number", "1,234.5", "", Up, "1234.5", "1234:30:00"},
    {"the same number ungrouped", "1234.5", "", Up, "1234.5", "1234:30:00"},
    {"a negative number", "-2.25", "4", Up, "-2 1/4", "-02:15:00"},
    {"a large whole part is grouped", "1234567.5", "2", Up, "1,234,567 1/2", ""},
    {"a denominator with leading zeros", "1.5", "002", Up, "1 1/2", "01:30:00"},
    {"no document to ask for the rounding", "2.25", "4", NoDocument, "", "02:15:00"},
    {"an empty text", "", "", Up, "", ""},
    {"an empty text over a denominator", "", "8", Up, "", ""},
    {"letters", "abc", "", Up, "", ""},
    {"a function entry", "sqrt 2", "", Up, "", ""},
    // Values the fraction routines cannot take, and denominators that are
    // no integer of digits, end in empty boxes without an exception.
    {"a whole part beyond 32 bits", "5000000000", "4", Up, "", ""},
    {"a value beyond every range", "1E400", "2", Up, "", ""},
    {"a huge value without a denominator", "1E400", "", Up, "1.0E400", ""},
    // A denominator of 0 is taken as 1.
    {"a zero denominator", "1.5", "0", Up, "2", "01:30:00"},
    {"a zero denominator rounding half to even", "2.5", "0", Even, "2", "02:30:00"},
    {"a time over a zero denominator", "1:30", "0", Up, "2", "01:30:00"},
    {"a fraction over a zero denominator", "1 3/8", "00", Up, "1", "01:22:30"},
    {"a signed denominator", "1.5", "-8", Up, "", ""},
    {"the smallest integer as denominator", "1.5", "-2147483648", Up, "", ""},
    {"a denominator beyond 32 bits", "1.5", "2147483648", Up, "", ""},
    {"a hexadecimal denominator", "1.5", "0x10", Up, "", ""},
    {"a dollar-hexadecimal denominator", "1.5", "$10", Up, "", ""},
    {"a denominator with a blank", "1.5", " 8", Up, "", ""},
};

// Fixes the locale, so that the points and commas in the table mean the same on every machine.
// Members are built in order and destroyed in reverse, so the entry characters are set up and
// given back while the standard locale is still in force.
class ConverterTable : public ::testing::Test {
protected:
    LocaleInfo::TScopedLocale m_locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters m_characters;
};

TEST_F(ConverterTable, EveryCaseGivesItsTwoTexts)
{
    for (const TConversionCase &c : ConversionCases) {
        // Names the row in each failure message, since all the cases share the same expectations.
        SCOPED_TRACE(c.Name);
        // Declared outside the macro, because ASSERT_NO_THROW puts its statement in a block of its
        // own. An exception ends the whole loop there, while a wrong text is reported and the next
        // row still runs.
        TConversion result;
        ASSERT_NO_THROW(result = Qvconvrt::ConvertNumber(QString::fromUtf8(c.Original),
                                                         QString::fromUtf8(c.Denominator), c.Rounding));
        EXPECT_EQ(result.Equivalent, QString::fromUtf8(c.Equivalent));
        EXPECT_EQ(result.Time, QString::fromUtf8(c.Time));
    }
}

TEST_F(ConverterTable, CommaDecimalLocaleReadsAndWritesItsSeparators)
{
    // This scope nests inside the fixture's: it ends with the test body, before the fixture gives
    // back its own locale.
    const LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    // The fixture's entry characters were set up under the standard locale, so they have to be set
    // again after the switch and before the first conversion.
    qvGloCon::SetEntryCharacters();
    // The point groups and the comma is the decimal sign here, so this is 1234.5 hours. The
    // decimal result drops the grouping but keeps the comma.
    EXPECT_EQ(Qvconvrt::ConvertNumber(QStringLiteral("1.234,5"), QString(), Up),
              (TConversion{QStringLiteral("1234,5"), QStringLiteral("1234:30:00")}));
    // The same sum as in the table, 0.3 * 16 = 4.8 rounded to 5, read through the other separator.
    EXPECT_EQ(Qvconvrt::ConvertNumber(QStringLiteral("0,3"), QStringLiteral("16"), Up),
              (TConversion{QStringLiteral("5/16"), QStringLiteral("00:18:00")}));
}

TEST_F(ConverterTable, PresetKeepsOnlyNumbersFractionsAndTimes)
{
    // Each text is either kept as it is or dropped whole: "12abc" must give an empty text, not 12.
    const std::pair<const char *, const char *> cases[] = {
        {"1 3/8", "1 3/8"}, {"1,234.5", "1,234.5"}, {"1:30", "1:30"}, {"-2.5", "-2.5"},
        {"sqrt 2", ""},     {"(1+2)", ""},          {"", ""},         {"12abc", ""},
    };
    for (const auto &[text, kept] : cases) {
        TConvertNumberDlg dialog;
        // A leftover value shows that a refused text clears the field. Starting from an empty
        // field, a setter that merely ignored the text would pass as well.
        dialog.OriginalNumber = QStringLiteral("old");
        dialog.SetOriginalNumber(QString::fromUtf8(text));
        EXPECT_EQ(dialog.OriginalNumber, QString::fromUtf8(kept)) << text;
    }
}

// --- The dialog in the main window -------------------------------------------

class ConverterWindow : public WindowFixture {
protected:
    ~ConverterWindow() override
    {
        // The runner is static and its lambda refers to locals of RunConverter that are gone by
        // now, so it must not stay installed for a later test. The help window is also reached
        // through a static call and would otherwise stay open after the test that showed it.
        TConvertNumberDlg::SetRunner({});
        HelpSystem::CloseHelpWindow();
    }

    // Runs Tools > "Convert Fractions - Decimals - Time" with the form shown
    // (not modally); the check runs on it, then it closes.
    void RunConverter(const std::function<void(TfrmConvertFractionsDecimals &)> &check)
    {
        // Expectations inside the check count only if the check is called. This flag fails the
        // test when the menu item never reaches the runner.
        bool ran = false;
        // The captures by reference hold only while RunConverter is on the stack, and each call
        // installs a fresh runner. An ASSERT that fails in the check returns from the check alone,
        // so the form is still closed.
        TConvertNumberDlg::SetRunner([&](TfrmConvertFractionsDecimals &form) {
            ran = true;
            form.show();
            // Lets the events posted by showing the form run first, so that the check sees the
            // form with its focus settled.
            RunPosted();
            check(form);
            form.close();
        });
        Click(Window->ToolsMenu().mniFractionsDecimals);
        EXPECT_TRUE(ran);
    }
};

TEST_F(ConverterWindow, ItemSitsInTheToolsMenuWithTheFormsCaption)
{
    Open();
    EXPECT_TRUE(Form().mnuTools->actions().contains(Window->ToolsMenu().mniFractionsDecimals));
    EXPECT_EQ(Window->ToolsMenu().mniFractionsDecimals->text(), QStringLiteral("Convert Fractions - Decimals - Time"));
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallivorne - Convert Fractions - Decimals - Time"));
        // The results cannot be edited but can still take the focus, which other tests rely on for
        // the focus on showing and for Copy.
        EXPECT_TRUE(form.edtEquivalent->isReadOnly());
        EXPECT_TRUE(form.edtEquivalentTime->isReadOnly());
    });
}

TEST_F(ConverterWindow, FractionEntryIsPresetAndConvertedWithTheFocusOnTheEquivalent)
{
    OpenForTyping();
    Type(QStringLiteral("1 3/8"));
    // Taken after the typing, so that the comparison at the end covers just the opening,
    // converting and closing of the dialog.
    const QStringList before = Lines();
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        EXPECT_EQ(form.edtOriginalNumber->text(), QStringLiteral("1 3/8"));
        EXPECT_EQ(form.edtEquivalent->text(), QStringLiteral("1.375"));
        EXPECT_EQ(form.edtEquivalentTime->text(), QStringLiteral("01:22:30"));
        // The results are there without any key or click. An entry that is already a fraction
        // needs no denominator, so the focus skips that box.
        EXPECT_EQ(form.focusWidget(), form.edtEquivalent);
    });
    EXPECT_EQ(Lines(), before);
}

TEST_F(ConverterWindow, FocusOnShowingFollowsWhatTheEntryHolds)
{
    struct TCase {
        const char *Entry;
        // A pointer to member lets the table name a box before any form exists; form.*c.Focus
        // picks it on the form being checked.
        QLineEdit *TfrmConvertFractionsDecimals::*Focus;
        const char *Preset;
    };
    // The focus goes to the next thing the user has to supply: the number when nothing usable was
    // typed, the denominator for a decimal, and nothing more for a time, whose equivalent is
    // ready. "sqrt 2" is not kept as a preset, so it behaves like an empty entry.
    const TCase cases[] = {
        {"", &TfrmConvertFractionsDecimals::edtOriginalNumber, ""},
        {"2.5", &TfrmConvertFractionsDecimals::edtDenominator, "2.5"},
        {"1:30", &TfrmConvertFractionsDecimals::edtEquivalent, "1:30"},
        {"sqrt 2", &TfrmConvertFractionsDecimals::edtOriginalNumber, ""},
    };
    OpenForTyping();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Entry);
        Type(QString::fromUtf8(c.Entry));
        const QStringList before = Lines();
        RunConverter([&c](TfrmConvertFractionsDecimals &form) {
            EXPECT_EQ(form.edtOriginalNumber->text(), QString::fromUtf8(c.Preset));
            EXPECT_EQ(form.focusWidget(), form.*c.Focus);
        });
        EXPECT_EQ(Lines(), before);
        // The entry outlives the dialog. Without clearing it, the next case would be typed onto
        // the end of this one.
        Window->Commands().PerformEditTapeAction(QStringLiteral("ClearEntry"));
        RunPosted();
    }
}

TEST_F(ConverterWindow, LettersBeepAndChangeNothingWhileDigitsAndEnterWork)
{
    OpenForTyping();
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        TMessageBoxRecorder boxes;
        // Each box takes the 3 and refuses both A and Ctrl+X, so two boxes give four beeps. The 3
        // stays in both boxes for the steps below.
        for (QLineEdit *box : {form.edtOriginalNumber, form.edtDenominator}) {
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("3"));
            QTest::keyClick(box, Qt::Key_A);
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QStringLiteral("3"));
        }
        EXPECT_EQ(boxes.Beeps, 4);
        // The denominator takes no sign or fraction character the original
        // number takes.
        form.edtOriginalNumber->setFocus();
        // Typed onto the end of the 3 already there, which makes "3 1/2". None of these characters
        // may beep, so the two beeps added by the count of 6 come from "-" and "/" in the
        // denominator.
        QTest::keyClicks(form.edtOriginalNumber, QStringLiteral(" 1/2"));
        form.edtDenominator->setFocus();
        QTest::keyClicks(form.edtDenominator, QStringLiteral("-/"));
        EXPECT_EQ(form.edtOriginalNumber->text(), QStringLiteral("3 1/2"));
        EXPECT_EQ(form.edtDenominator->text(), QStringLiteral("3"));
        EXPECT_EQ(boxes.Beeps, 6);
        // Enter converts and selects the box's text.
        QTest::keyClick(form.edtDenominator, Qt::Key_Return);
        // 3 1/2 over 3 gives 0.5 * 3 = 1.5, which is 2 under either rounding, hence "3 2/3". The
        // time comes from the unrounded 3.5 hours.
        EXPECT_EQ(form.edtEquivalent->text(), QStringLiteral("3 2/3"));
        EXPECT_EQ(form.edtEquivalentTime->text(), QStringLiteral("03:30:00"));
        EXPECT_EQ(form.edtDenominator->selectedText(), QStringLiteral("3"));
        // Enter in a box converts and must not close the dialog as a default button would.
        EXPECT_TRUE(form.isVisible());
    });
}

TEST_F(ConverterWindow, TabAndShiftTabLeaveEitherBoxWhichThenConverts)
{
    struct TCase {
        const char *Name;
        QLineEdit *TfrmConvertFractionsDecimals::*Box;
        const char *Original; // before typing
        const char *Typed;    // into the box, before the key
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char *TypedAfter; // into whatever has the focus then
        // An object name and not a pointer to member, because the focus can also land on the Help
        // button, which is no line edit.
        const char *Focus;
        const char *WantOriginal;
        const char *WantDenominator;
        const char *WantEquivalent;
    };
    // The first row types 4 only after Tab has left the number. The equivalent is still "1.5",
    // which shows that the conversion ran on leaving the box and not on the later typing. The
    // other rows convert with both boxes filled: 0.5 * 4 = 2 gives "1 2/4" and 0.5 * 2 = 1 gives
    // "1 1/2".
    const TCase cases[] = {
        {"Tab from the original number", &TfrmConvertFractionsDecimals::edtOriginalNumber, "", "1.5", Qt::Key_Tab,
         Qt::NoModifier, "4", "edtDenominator", "1.5", "4", "1.5"},
        {"Tab from the denominator", &TfrmConvertFractionsDecimals::edtDenominator, "1.5", "4", Qt::Key_Tab,
         Qt::NoModifier, "", "edtEquivalent", "1.5", "4", "1 2/4"},
        {"Shift+Tab from the denominator", &TfrmConvertFractionsDecimals::edtDenominator, "1.5", "2", Qt::Key_Backtab,
         Qt::ShiftModifier, "", "edtOriginalNumber", "1.5", "2", "1 1/2"},
        {"Shift+Tab from the original number", &TfrmConvertFractionsDecimals::edtOriginalNumber, "", "2.5",
         Qt::Key_Backtab, Qt::ShiftModifier, "", "btnHelp", "2.5", "", "2.5"},
    };
    OpenForTyping();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        RunConverter([&c](TfrmConvertFractionsDecimals &form) {
            TMessageBoxRecorder boxes;
            // Set in code and not typed, so the box under test is the only one that gets keys
            // before Tab.
            form.edtOriginalNumber->setText(QString::fromUtf8(c.Original));
            QLineEdit *box = form.*c.Box;
            box->setFocus();
            QTest::keyClicks(box, QString::fromUtf8(c.Typed));
            QTest::keyClick(box, c.Key, c.Modifiers);
            // Goes to whatever holds the focus after the key, as a user's typing would.
            QTest::keyClicks(form.focusWidget(), QString::fromUtf8(c.TypedAfter));
            ASSERT_NE(form.focusWidget(), nullptr);
            EXPECT_EQ(form.focusWidget()->objectName(), QString::fromUtf8(c.Focus));
            EXPECT_EQ(form.edtOriginalNumber->text(), QString::fromUtf8(c.WantOriginal));
            EXPECT_EQ(form.edtDenominator->text(), QString::fromUtf8(c.WantDenominator));
            EXPECT_EQ(form.edtEquivalent->text(), QString::fromUtf8(c.WantEquivalent));
            EXPECT_EQ(boxes.Beeps, 0);
        });
    }
}

TEST_F(ConverterWindow, PastedDenominatorTakesDigitsOnly)
{
    OpenForTyping();
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        form.edtOriginalNumber->setText(QStringLiteral("1.5"));
        form.edtDenominator->setFocus();
        // A text with anything but digits is refused as a whole. "1 6" must not shrink to 16, nor
        // "-8" to 8, so the box stays empty each time.
        for (const char *refused : {"-8", "$10", "0x10", "1 6"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(refused));
            form.mniPaste->trigger();
            EXPECT_EQ(form.edtDenominator->text(), QString()) << refused;
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("4"));
        // The menu item was used above and the shortcut is used here, so both ways of pasting are
        // covered.
        QTest::keyClick(form.edtDenominator, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.edtDenominator->text(), QStringLiteral("4"));
        form.btnConvert->click();
        EXPECT_EQ(form.edtEquivalent->text(), QStringLiteral("1 2/4"));
        // Copy takes the focused box's selection.
        form.edtEquivalent->setFocus();
        form.edtEquivalent->selectAll();
        form.mniCopy->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2/4"));
    });
}

TEST_F(ConverterWindow, ClearedOriginalEmptiesBothResultsOnConvert)
{
    OpenForTyping();
    Type(QStringLiteral("2.5"));
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        // Both results must be filled before the number is cleared; only then do the empty boxes
        // below show that Convert removes old results.
        EXPECT_EQ(form.edtEquivalent->text(), QStringLiteral("2.5"));
        form.edtOriginalNumber->clear();
        form.btnConvert->click();
        EXPECT_EQ(form.edtEquivalent->text(), QString());
        EXPECT_EQ(form.edtEquivalentTime->text(), QString());
    });
}

// Typed into the dialog's boxes and Enter in the denominator box, under a
// point and a comma locale: a denominator of 0 is taken as 1, and the time
// box does not depend on the denominator.
TEST_F(ConverterWindow, TypedValuesOverDenominatorsIncludingZero)
{
    struct TCase {
        const char *Original;
        const char *Denominator;
        const char *Equivalent;
        const char *Time;
    };
    // The originals are written with each locale's own decimal sign. With 0 taken as 1 the value
    // is rounded to a whole number, and halves go away from zero: 2.5 gives 3 and -2.5 gives -3,
    // while 0.25 gives 0 and 1.375 gives 1. "1.234,5" is 1234.5 and gives 1235, shown without
    // grouping because it is below the size at which the table shows it.
    const struct {
        const char *Name;
        TLocaleSnapshot Locale;
        std::vector<TCase> Cases;
    } locales[] = {
        {"en_US",
         TLocaleSnapshot::FromQLocale(QLocale(QStringLiteral("en_US"))),
         {{"2.5", "0", "3", "02:30:00"},
          {"1:30", "0", "2", "01:30:00"},
          {"2.5", "", "2.5", "02:30:00"},
          {"2.5", "2", "2 1/2", "02:30:00"},
          {"2.5", "000", "3", "02:30:00"},
          {"-2.5", "0", "-3", "-02:30:00"},
          {"0.25", "0", "0", "00:15:00"},
          {"1 3/8", "0", "1", "01:22:30"},
          {"1:30", "4", "1 2/4", "01:30:00"}}},
        {"de_DE",
         TLocaleSnapshot::FromQLocale(QLocale(QStringLiteral("de_DE"))),
         {{"2,5", "0", "3", "02:30:00"},
          {"1:30", "0", "2", "01:30:00"},
          {"2,5", "", "2,5", "02:30:00"},
          {"2,5", "4", "2 2/4", "02:30:00"},
          {"1.234,5", "0", "1235", "1234:30:00"},
          {"1 3/8", "0", "1", "01:22:30"}}},
    };
    for (const auto &l : locales) {
        SCOPED_TRACE(l.Name);
        // Must be in force before the window opens, and the entry characters must be set from it
        // before anything is typed.
        const LocaleInfo::TScopedLocale locale(l.Locale);
        qvGloCon::SetEntryCharacters();
        OpenForTyping();
        RunConverter([&l](TfrmConvertFractionsDecimals &form) {
            TMessageBoxRecorder boxes;
            for (const TCase &c : l.Cases) {
                SCOPED_TRACE(std::string(c.Original) + " over " + c.Denominator);
                form.edtOriginalNumber->setFocus();
                // All the cases run in one open form, so the old text is selected for the typing
                // to replace it.
                form.edtOriginalNumber->selectAll();
                QTest::keyClicks(form.edtOriginalNumber, QString::fromUtf8(c.Original));
                form.edtDenominator->setFocus();
                form.edtDenominator->selectAll();
                // Some cases have an empty denominator. Typing nothing over a selection would
                // leave the previous case's text, so it is deleted first.
                QTest::keyClick(form.edtDenominator, Qt::Key_Backspace);
                QTest::keyClicks(form.edtDenominator, QString::fromUtf8(c.Denominator));
                QTest::keyClick(form.edtDenominator, Qt::Key_Return);
                // Typing and converting must leave both input boxes exactly as the user wrote
                // them.
                EXPECT_EQ(form.edtOriginalNumber->text(), QString::fromUtf8(c.Original));
                EXPECT_EQ(form.edtDenominator->text(), QString::fromUtf8(c.Denominator));
                EXPECT_EQ(form.edtEquivalent->text(), QString::fromUtf8(c.Equivalent));
                EXPECT_EQ(form.edtEquivalentTime->text(), QString::fromUtf8(c.Time));
            }
            EXPECT_EQ(boxes.Beeps, 0);
            EXPECT_TRUE(boxes.Shown.empty());
        });
        // Closes the window while its locale is still in force, as the locale object goes at the
        // end of this pass. The next pass then opens a new window under its own locale.
        Window.reset();
    }
}

TEST_F(ConverterWindow, RoundingFollowsTheDocument)
{
    OpenForTyping();
    Type(QStringLiteral("0.03125"));
    // 1 rounds half to even, 0 half up.
    const std::pair<int, const char *> methods[] = {{1, "0"}, {0, "1/16"}};
    for (const auto &[method, expected] : methods) {
        // Changed between two runs of the dialog with the same entry. 0.03125 * 16 is 0.5, so the
        // numerator is 0 or 1 depending on the method alone.
        Document().Commands().SetRoundingMethod(method);
        // The init capture makes a plain variable of the structured binding, which a lambda cannot
        // capture by name before C++20.
        RunConverter([expected = expected](TfrmConvertFractionsDecimals &form) {
            form.edtDenominator->setText(QStringLiteral("16"));
            form.ConvertNow();
            EXPECT_EQ(form.edtEquivalent->text(), QString::fromLatin1(expected));
        });
    }
}

TEST_F(ConverterWindow, HelpAndWhatsThis)
{
    OpenForTyping();
    RunConverter([](TfrmConvertFractionsDecimals &form) {
        form.btnHelp->click();
        TfrmHelp *help = HelpSystem::HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("converter.html"));

        // Built and sent by hand, so the menu opens for the denominator box wherever the mouse
        // pointer is.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(3, 3));
        QApplication::sendEvent(form.edtDenominator, &menu);
        EXPECT_TRUE(form.pmnuWhatsThis->isVisible());
        // The menu is hidden and its item triggered directly. The hint must still describe the box
        // that got the context menu event.
        form.pmnuWhatsThis->hide();
        form.pmniWhatsThis->trigger();
        TZor_HintWindow *hint = qxGloObj::HintWindow();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->HintWindowShowing());
        EXPECT_EQ(hint->text(), QStringLiteral("The denominator to use when displaying the fractional equivalent of "
                                               "the original number"));
        // The hint window is reached through a global call and is not part of the form, so it is
        // hidden here before the form closes.
        hint->HideHint();
    });
}

} // namespace
