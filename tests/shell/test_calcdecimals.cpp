// The decimal places, total type and angle units of the visible tape's
// current series through the main window: the decimals box and its arrows,
// the Float box, the questions the pop-ups ask and what their answers do,
// and the line-number box.
#include "WindowFixture.h"

#include "CalcDecimalBoxes.h"
#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcGeometry.h"
#include "MediatorRecorder.h"
#include "MessageBoxRecorder.h"
#include "ScreenPixels.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qvNewDec.h"
#include "qvNewTot.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "SpinArrows.h"
#include "zorspin.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

class CalcDecimals : public WindowFixture {
protected:
    // The window for typing, with the places the document is sent counted
    // on their way to it.
    void SetUp() override
    {
        OpenForTyping();
        Window->Mediator().Add(QStringLiteral("FileMgr_SpecifyTapeDecimalPlaces"),
                               [this](const TMedParam *in, TMedParam *) {
                                   const int places = static_cast<const TMedInteger *>(in)->Value;
                                   SentPlaces.push_back(places);
                                   Files().CurrentDocument()->Commands().SpecifyTapeDecimalPlaces(places);
                               });
    }

    int Places() const { return Tape().CurrentSeriesDecimalPlaces(); }
    QString TotalType() const { return Tape().CurrentSeriesTotalType(); }
    TzorSpinEdit &Box() const { return *Form().spnDecimals; }
    QCheckBox &Float() const { return *Form().chkDecimalFloat; }
    QLineEdit &LineBox() const { return *Form().mmoTapeLineNum; }
    QTimer &ExitTimer() const { return *Form().tmrDecimalExit; }
    TCalcDecimals &Decimals() const { return Window->Decimals(); }

    // The places of the current series, set without a question.
    void SetPlaces(int places)
    {
        Document().Commands().SpecifyTapeDecimalPlaces(places);
        Window->Display().ShowDecimalPlaces(places);
        RunPosted();
        ASSERT_EQ(Places(), places);
        SentPlaces.clear();
    }
    // A new document, current, with the entries typed on its main tape.
    void NewDocumentWith(const QString &typed)
    {
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        Type(typed);
    }
    void FocusLine(int line)
    {
        Tape().Focus().MoveToLineNumber(line);
        RunPosted();
    }
    // The box entered with a click-free focus, its text replaced by typing.
    void TypeIntoBox(const QString &text)
    {
        Box().setFocus(Qt::TabFocusReason);
        RunPosted();
        Box().selectAll();
        QTest::keyClicks(&Box(), text);
    }
    // A click on the up arrow of the decimals box.
    void ClickUpArrow()
    {
        QTest::mouseClick(&Box(), Qt::LeftButton, {}, SpinArrows::Centre(Box(), QStyle::SC_SpinBoxUp));
        RunPosted();
    }
    // The tape's lines as entries of 1, written straight into its grid.
    static void FillLines(TCalculator &tape, int lines)
    {
        TZor_ExtStringGrid &grid = tape.Grid();
        const int entries = tape.Layout().EntriesColumn();
        grid.SetRowCount(lines + 1);
        for (int row = 1; row <= lines; ++row)
            grid.SetCells(entries, row, QStringLiteral("+1.00"));
    }
    // Lets the arrows' timer fire.
    void WaitForTimer() { ASSERT_TRUE(QTest::qWaitFor([&] { return !ExitTimer().isActive(); }, 5000)); }

    static TfrmConfirmNewDecimals *DecimalsQuestion() { return qvNewDec::ConfirmNewDecimalsForm(); }
    static TfrmConfirmNewTotalType *TotalTypeQuestion() { return qvNewTot::ConfirmNewTotalTypeForm(); }
    // The answer as the user clicks it; the posted answer runs.
    static void Answer(TfrmConfirmPopup *popup, bool ok)
    {
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(ok ? popup->btnOk : popup->btnCancel, Qt::LeftButton);
        RunPosted();
    }

    static QString DecimalsText(int places, const QString &lines)
    {
        const QString n = QString::number(places);
        return QStringLiteral("More than ") + n + QStringLiteral(" significant decimal places were entered at line(s): ")
               + lines + QStringLiteral(".  The value(s) will be rounded to ") + n
               + QStringLiteral(" decimal places if you continue.");
    }
    static QString DigitsText(const QString &lines)
    {
        return QStringLiteral("More than 15 whole number digits were entered at line(s): ") + lines
               + QStringLiteral(".  The number(s) will be reduced to 15 whole number digits if you continue.");
    }

    std::vector<int> SentPlaces;
    TMessageBoxRecorder Boxes;
};

} // namespace

// --- Decimal places and their questions --------------------------------------------------------

TEST_F(CalcDecimals, FewerPlacesAskFirstWithTheLinesThatWouldChange)
{
    Type(QStringLiteral("1.2345+1234567890123456+7+"));
    SetPlaces(4);
    struct TCase {
        int Places;
        QString Question; // empty: applied at once
    } const cases[] = {
        {2, DecimalsText(2, QStringLiteral("1")) + QStringLiteral("\r\n\r\n") + DigitsText(QStringLiteral("2"))},
        {3, DecimalsText(3, QStringLiteral("1")) + QStringLiteral("\r\n\r\n") + DigitsText(QStringLiteral("2"))},
        {99, QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Places);
        Boxes.Beeps = 0;
        Decimals().ApplyTapeDecimalPlaces(c.Places);
        RunPosted();
        if (c.Question.isEmpty()) {
            EXPECT_EQ(DecimalsQuestion(), nullptr);
            EXPECT_EQ(Places(), c.Places);
            continue;
        }
        ASSERT_NE(DecimalsQuestion(), nullptr);
        EXPECT_EQ(DecimalsQuestion()->Message().toStdString(), c.Question.toStdString());
        EXPECT_EQ(DecimalsQuestion()->NewDecimals(), c.Places);
        EXPECT_EQ(Boxes.Beeps, 1);
        EXPECT_EQ(Places(), 4) << "nothing changes before the answer";
        EXPECT_TRUE(SentPlaces.empty());
        Answer(DecimalsQuestion(), false);
        EXPECT_EQ(Places(), 4);
        EXPECT_EQ(Box().value(), 4);
    }
}

TEST_F(CalcDecimals, OkAppliesTheAskedPlacesAndFloatingNeverAsks)
{
    Type(QStringLiteral("1.2345+1234567890123456+"));
    SetPlaces(4);
    Decimals().ApplyTapeDecimalPlaces(2);
    RunPosted();
    Answer(DecimalsQuestion(), true);
    EXPECT_EQ(Places(), 2);
    EXPECT_EQ(Box().value(), 2);
    EXPECT_EQ(SentPlaces, std::vector<int>({2}));
    EXPECT_EQ(DecimalsQuestion(), nullptr);

    Decimals().ApplyTapeDecimalPlaces(99);
    RunPosted();
    EXPECT_EQ(DecimalsQuestion(), nullptr);
    EXPECT_EQ(Places(), 99);
    EXPECT_TRUE(Float().isChecked());
}

TEST_F(CalcDecimals, OnlyPlacesTheDocumentTakesAreSent)
{
    Type(QStringLiteral("1.5+"));
    SetPlaces(2);
    const struct {
        int Asked;
        int Sent;
    } cases[] = {{20, 15}, {16, 15}, {-1, 0}, {7, 7}, {99, 99}, {100, 15}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Asked);
        SentPlaces.clear();
        Decimals().ApplyTapeDecimalPlaces(c.Asked);
        RunPosted();
        if (DecimalsQuestion())
            Answer(DecimalsQuestion(), true);
        EXPECT_EQ(SentPlaces, std::vector<int>({c.Sent}));
        EXPECT_EQ(Places(), c.Sent);
        ExpectRecalculationKeepsTapes(Document(), "after the change");
    }
}

// --- The decimals box ------------------------------------------------------------------------

TEST_F(CalcDecimals, TwoArrowClicksChangeTheSeriesOnceASecondAfterTheLast)
{
    Type(QStringLiteral("1.5+"));
    SetPlaces(2);
    ClickUpArrow();
    ClickUpArrow();
    EXPECT_EQ(Window->focusWidget(), &View()) << "the tape keeps the focus";
    EXPECT_TRUE(ExitTimer().isActive());
    EXPECT_EQ(ExitTimer().interval(), 1000);
    EXPECT_EQ(Places(), 2) << "nothing before the second is up";
    EXPECT_TRUE(SentPlaces.empty());
    WaitForTimer();
    RunPosted();
    EXPECT_EQ(SentPlaces, std::vector<int>({4}));
    EXPECT_EQ(Places(), 4);
}

TEST_F(CalcDecimals, AnArrowClickInTheFocusedBoxAppliesAtOnceFromTheTape)
{
    Type(QStringLiteral("1.5+"));
    SetPlaces(2);
    TypeIntoBox(QStringLiteral("5"));
    ClickUpArrow();
    EXPECT_EQ(Window->focusWidget(), &View()) << "the focus goes back to the tape";
    EXPECT_FALSE(ExitTimer().isActive());
    EXPECT_EQ(SentPlaces, std::vector<int>({6}));
    EXPECT_EQ(Places(), 6);
}

// After a click on an arrow the keyboard is on the tape, and the box looks
// as it does without the keyboard: no selected number, no focus frame.
TEST_F(CalcDecimals, AfterAnArrowClickTheBoxLooksWithoutTheKeyboardAndTheNextDigitTypesOnTheTape)
{
    Type(QStringLiteral("1.5+"));
    const struct {
        const char *Name;
        bool BoxHadTheKeyboard;
        int Shown; // after the click
    } cases[] = {{"the tape had the keyboard", false, 3}, {"the box had the keyboard", true, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        SetPlaces(2);
        View().setFocus();
        RunPosted();
        // The box showing that number while the tape has the keyboard.
        Window->Display().ShowDecimalPlaces(c.Shown);
        RunPosted();
        const QImage look = ScreenPixels::OnScreen(Box());
        Window->Display().ShowDecimalPlaces(2);
        RunPosted();
        if (c.BoxHadTheKeyboard)
            TypeIntoBox(QStringLiteral("5"));

        ClickUpArrow();
        // The pointer leaves the arrow.
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
        QCoreApplication::sendEvent(&Box(), &leave);
        RunPosted();
        ASSERT_EQ(Box().value(), c.Shown);
        EXPECT_EQ(QApplication::focusWidget(), &View());
        const auto &edit = *Box().findChild<QLineEdit *>();
        EXPECT_FALSE(edit.hasSelectedText()) << edit.selectedText().toStdString();
        EXPECT_TRUE(ScreenPixels::OnScreen(Box()) == look) << "the box looks as it does without the keyboard";

        const int row = Tape().FocusRow();
        const QString entry = Tape().Rows().GetEntryText(row);
        QTest::keyClick(Window->windowHandle(), Qt::Key_7);
        RunPosted();
        EXPECT_EQ(Tape().Rows().GetEntryText(row), entry + QStringLiteral("7"));
        EXPECT_EQ(edit.text(), QString::number(c.Shown));
        // The digit goes, the arrows' change applies.
        Press(Qt::Key_Escape);
        if (ExitTimer().isActive())
            WaitForTimer();
        RunPosted();
    }
}

TEST_F(CalcDecimals, TypedPlacesApplyOnEnterOrEqualsBroughtIntoRange)
{
    Type(QStringLiteral("1.5+"));
    SetPlaces(2);
    const struct {
        const char *Typed;
        QChar Key; // 0: Enter
        int Applied;
    } cases[] = {{"20", QChar(), 15}, {"7", QChar(), 7}, {"5", QChar(u'='), 5}, {"19", QChar(u'='), 15}, {"0", QChar(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        SentPlaces.clear();
        TypeIntoBox(QString::fromLatin1(c.Typed));
        EXPECT_EQ(Box().text(), QString::fromLatin1(c.Typed)) << "two digits are taken as typed";
        if (c.Key.isNull())
            QTest::keyClick(&Box(), Qt::Key_Return);
        else
            QTest::keyClick(&Box(), c.Key.toLatin1());
        RunPosted();
        if (DecimalsQuestion())
            Answer(DecimalsQuestion(), true);
        EXPECT_EQ(SentPlaces, std::vector<int>({c.Applied}));
        EXPECT_EQ(Places(), c.Applied);
        EXPECT_EQ(Box().value(), c.Applied);
        EXPECT_EQ(Window->focusWidget(), &Box()) << "the box keeps the focus";
        ExpectRecalculationKeepsTapes(Document(), "after the change");
        View().setFocus();
        RunPosted();
    }
}

TEST_F(CalcDecimals, LeavingTheBoxAppliesItsPlaces)
{
    Type(QStringLiteral("1.5+"));
    SetPlaces(2);
    TypeIntoBox(QStringLiteral("6"));
    View().setFocus();
    RunPosted();
    EXPECT_EQ(SentPlaces, std::vector<int>({6}));
    EXPECT_EQ(Places(), 6);
}

// Leaving the box after Save As, or typing its places again, asks nothing
// at File > Exit; other places are asked about.
TEST_F(CalcDecimals, ExitAfterSaveAsAsksOnlyWhenTheBoxChangedTheTapeSinceTheSave)
{
    const auto typeIntoBox = [this](const char *places) {
        TypeIntoBox(QString::fromLatin1(places));
        QTest::keyClick(&Box(), Qt::Key_Return);
        RunPosted();
    };
    const auto openWithPlaces = [&]() -> QWidget & {
        if (!Window)
            OpenForTyping();
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
        Type(QStringLiteral("2.25+="));
        typeIntoBox("3");
        EXPECT_EQ(Places(), 3);
        return Box();
    };
    ExpectExitAfterSaveAsAsksOnlyAboutAChange(openWithPlaces, typeIntoBox, "3", "4");
}

TEST_F(CalcDecimals, UncheckingFloatAppliesThePlacesTheEntriesNeed)
{
    struct TCase {
        const char *Typed;
        int StartupDecimals;
        int Applied;
    } const cases[] = {
        {"1.125+", 2, 3}, {"1.125+", 5, 5}, {"1.125+", 99, 3}, {"0.00000000000000001+", 2, 15}, {"4+", 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed + std::string(" startup ") + std::to_string(c.StartupDecimals));
        NewDocumentWith(QString::fromLatin1(c.Typed));
        SetPlaces(99);
        ASSERT_TRUE(Float().isChecked());
        QApplication::setActiveWindow(Window.get());
        qxGloObj::ApplControlData()->SetStartupDecimals(c.StartupDecimals);
        SentPlaces.clear();
        QTest::mouseClick(&Float(), Qt::LeftButton);
        RunPosted();
        if (DecimalsQuestion())
            Answer(DecimalsQuestion(), true);
        EXPECT_EQ(SentPlaces, std::vector<int>({c.Applied}));
        EXPECT_EQ(Places(), c.Applied);
        EXPECT_FALSE(Float().isChecked());
        EXPECT_EQ(Window->focusWidget(), &View());
        ExpectRecalculationKeepsTapes(Document(), "after the change");
    }
}

TEST_F(CalcDecimals, CheckingFloatFloatsTheSeries)
{
    Type(QStringLiteral("1.125+"));
    SetPlaces(3);
    QTest::mouseClick(&Float(), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(SentPlaces, std::vector<int>({99}));
    EXPECT_EQ(Places(), 99);
    EXPECT_EQ(Window->focusWidget(), &View());
}

TEST_F(CalcDecimals, EnteringTheBoxWhileFloatIsCheckedUnchecksIt)
{
    Type(QStringLiteral("1.125+"));
    SetPlaces(99);
    qxGloObj::ApplControlData()->SetStartupDecimals(2);
    Box().setFocus(Qt::TabFocusReason);
    RunPosted();
    EXPECT_FALSE(Float().isChecked());
    EXPECT_EQ(Places(), 3);
    EXPECT_EQ(Window->focusWidget(), &Box());
}

// --- Total type ------------------------------------------------------------------------------

TEST_F(CalcDecimals, TheCheckedTotalTypeItemGivesTheCode)
{
    struct TCase {
        QAction *TCalcForm::*Item;
        const char *Code;
    } const cases[] = {
        {&TCalcForm::mniOptionsTotalTypeDecimal, "DE"},
        {&TCalcForm::mniOptionsTotalTypehhmm, "T2"},
        {&TCalcForm::mniOptionsTotalTypehhmmss, "T3"},
        {&TCalcForm::mniOptionsTotalTypeScientific, "SC"},
        {nullptr, "DE"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Code);
        Form().TotalTypeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction *item : Form().TotalTypeGroup->actions())
            item->setChecked(false);
        if (c.Item)
            (Form().*c.Item)->setChecked(true);
        EXPECT_EQ(Decimals().GetCheckedTotalTypeCode(), QString::fromLatin1(c.Code));
    }
}

TEST_F(CalcDecimals, ATimeTypeIsRefusedWhileADecimalValueIsTooBigForTime)
{
    Enter(QStringLiteral("600000+1"));
    FocusLine(1);
    ASSERT_EQ(TotalType(), QStringLiteral("DE"));
    for (QAction *item : {Form().mniOptionsTotalTypehhmmss, Form().mniOptionsTotalTypehhmm}) {
        SCOPED_TRACE(item->objectName().toStdString());
        Boxes.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        item->setChecked(true);
        Decimals().ApplyTapeTotalType(item == Form().mniOptionsTotalTypehhmm ? QStringLiteral("T2") : QStringLiteral("T3"));
        RunPosted();
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(),
                  QStringLiteral("Cannot change total type to hours:minutes or hours:minutes:seconds.  Line number(s): 4 "
                                 "contain(s) decimal value(s) too big for time values.").toStdString());
        ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
        EXPECT_EQ(qvMulMsg::NotifyWindow()->MessageText(), qvMsgSto::LastBeepMessage());
        EXPECT_EQ(Boxes.Beeps, 1);
        EXPECT_TRUE(Form().mniOptionsTotalTypeDecimal->isChecked()) << "the mark goes back";
        EXPECT_EQ(TotalType(), QStringLiteral("DE"));
        qvMulMsg::NotifyWindow()->close();
        RunPosted();
    }
}

TEST_F(CalcDecimals, HoursMinutesFromSecondsAsksBeforeRoundingThem)
{
    Document().Commands().SpecifyTapeTotalType(QStringLiteral("T3"));
    Type(QStringLiteral("1:02:03+2:00:00+"));
    RunPosted();
    ASSERT_EQ(TotalType(), QStringLiteral("T3"));
    Form().mniOptionsTotalTypehhmm->setChecked(true);
    Decimals().ApplyTapeTotalType(QStringLiteral("T2"));
    RunPosted();
    ASSERT_NE(TotalTypeQuestion(), nullptr);
    EXPECT_EQ(TotalTypeQuestion()->Message(),
              QStringLiteral("Hours:minutes:seconds Time Value(s) were entered at line(s): 1.  The value(s) will be "
                             "rounded to  hours:minutes if you continue."));
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_EQ(TotalType(), QStringLiteral("T3"));

    Answer(TotalTypeQuestion(), false);
    EXPECT_EQ(TotalType(), QStringLiteral("T3"));
    EXPECT_TRUE(Form().mniOptionsTotalTypehhmmss->isChecked()) << "the mark goes back";

    Form().mniOptionsTotalTypehhmm->setChecked(true);
    Decimals().ApplyTapeTotalType(QStringLiteral("T2"));
    RunPosted();
    Answer(TotalTypeQuestion(), true);
    EXPECT_EQ(TotalType(), QStringLiteral("T2"));
}

TEST_F(CalcDecimals, AngleUnitsAndRoundingGoToTheDocument)
{
    Type(QStringLiteral("1+"));
    Decimals().SpecifyTapeTrigUnits(u'R');
    RunPosted();
    EXPECT_EQ(Tape().GetSeriesTrigUnits(Tape().FocusRow()), u'R');
    EXPECT_EQ(Form().pnlRadiansDegrees->text(), QStringLiteral("Radians"));
    Decimals().SpecifyTapeTrigUnits(u'D');
    RunPosted();
    EXPECT_EQ(Tape().GetSeriesTrigUnits(Tape().FocusRow()), u'D');

    Decimals().SetRoundingMethod(1);
    RunPosted();
    EXPECT_EQ(Document().RoundingMethod(), 1);
    EXPECT_TRUE(Form().mniOptionsRoundEven->isChecked());
}

TEST_F(CalcDecimals, TheTableColumnTotalsSendTheirWordsAndPlaces)
{
    TMediatorRecorder recorder(Window->Mediator(), {QStringLiteral("FileMgr_PerformConfigureTableAction"),
                                                    QStringLiteral("FileMgr_SpecifyTableColTotDecPlaces")});
    const struct {
        const char *Code;
        const char *Word;
    } cases[] = {{"DE", "SetTableColTotalTypeDec"}, {"SC", "SetTableColTotalTypeSci"}, {"T2", "SetTableColTotalTypeHM"},
                 {"T3", "SetTableColTotalTypeHMS"}, {"XY", ""}};
    for (const auto &c : cases)
        Decimals().SetTableColTotalType(QString::fromLatin1(c.Code));
    Decimals().StartTableDecimalExitTimer(1000);
    Decimals().SpecifyTableColTotDecPlaces(3);
    EXPECT_FALSE(Form().tmrTableDecimalExit->isActive()) << "the timer stops";
    std::vector<TMediatorRecorder::TSent> expected;
    for (const auto &c : cases)
        expected.push_back({QStringLiteral("FileMgr_PerformConfigureTableAction"), QString::fromLatin1(c.Word)});
    expected.push_back({QStringLiteral("FileMgr_SpecifyTableColTotDecPlaces"), QStringLiteral("3")});
    EXPECT_EQ(recorder.Sent, expected);
}

// --- Changes for one series never reach another ----------------------------------------------

TEST_F(CalcDecimals, ArrowClicksThenAMoveIntoAFloatingSeriesLeaveItFloating)
{
    // Two series: Enter twice ends the first.
    Enter(QStringLiteral("1.125+2"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("3.5+"));
    const int second = Tape().CurrentLineNumber();
    SetPlaces(2);
    FocusLine(1);
    SetPlaces(99);
    FocusLine(second);
    ASSERT_EQ(Places(), 2) << Lines().join(QLatin1Char('\n')).toStdString();
    ClickUpArrow();
    FocusLine(1);
    ASSERT_TRUE(Float().isChecked());
    WaitForTimer();
    RunPosted();
    EXPECT_TRUE(SentPlaces.empty());
    EXPECT_EQ(Places(), 99) << "the floating series keeps floating";
    FocusLine(second);
    EXPECT_EQ(Places(), 2) << "the dropped change";
}

// Places typed into the box for the second document, without Enter, go to
// that document before a click on the first one's tab shows it; a line
// typed into the line box goes nowhere.
TEST_F(CalcDecimals, ABoxTypedForOneDocumentLeavesAnotherUnchanged)
{
    Type(QStringLiteral("1.5+1+"));
    SetPlaces(2);
    NewDocumentWith(QStringLiteral("2.5+1+"));
    SetPlaces(2);
    const int otherLine = Tape().CurrentLineNumber();
    // The lines asked for, on their way to the document.
    QStringList wentTo;
    Window->Mediator().Add(QStringLiteral("FileMgr_GoToTapeLine"), [&](const TMedParam *in, TMedParam *) {
        wentTo << static_cast<const TMedString *>(in)->Value;
        Files().CurrentDocument()->Commands().GoToTapeLine(wentTo.back());
    });
    struct TCase {
        const char *Name;
        QWidget *Box;
        const char *Typed;
        int OwnPlaces; // the second document's places afterwards
    } const cases[] = {{"places", &Box(), "7", 7}, {"line", &LineBox(), "1", 7}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(Files().CurrentDocument(), Files().Documents().back().get());
        c.Box->setFocus(Qt::TabFocusReason);
        RunPosted();
        QTest::keyClicks(c.Box, QString::fromLatin1(c.Typed));
        ClickTab(0);
        ASSERT_EQ(Files().CurrentDocument(), Files().Documents().front().get());
        View().setFocus();
        RunPosted();
        EXPECT_EQ(Places(), 2);
        EXPECT_EQ(Tape().CurrentLineNumber(), 3);
        EXPECT_EQ(Box().value(), 2);
        EXPECT_EQ(LineBox().text(), QStringLiteral("3"));
        ClickTab(1);
        EXPECT_EQ(Places(), c.OwnPlaces);
        EXPECT_EQ(Tape().CurrentLineNumber(), otherLine);
    }
    EXPECT_EQ(SentPlaces, std::vector<int>({7}));
    EXPECT_TRUE(wentTo.isEmpty()) << "nothing for a document nobody typed for";
}

TEST_F(CalcDecimals, ABoxTypedAfterAnotherDocumentWasShownIsForThatDocument)
{
    Type(QStringLiteral("1.5+1+1+"));
    SetPlaces(2);
    NewDocumentWith(QStringLiteral("2.5+"));
    SetPlaces(2);
    const struct {
        const char *Name;
        QWidget *Box;
        const char *Typed;
    } cases[] = {{"places", &Box(), "5"}, {"line", &LineBox(), "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ClickTab(1);
        c.Box->setFocus(Qt::TabFocusReason);
        RunPosted();
        ClickTab(0);
        ASSERT_EQ(Window->focusWidget(), &View()) << "the document shown takes the keys";
        c.Box->setFocus(Qt::TabFocusReason);
        RunPosted();
        QTest::keyClicks(c.Box, QString::fromLatin1(c.Typed));
        QTest::keyClick(c.Box, Qt::Key_Return);
        RunPosted();
    }
    ASSERT_EQ(Files().CurrentDocument(), Files().Documents().front().get());
    EXPECT_EQ(SentPlaces, std::vector<int>({5}));
    EXPECT_EQ(Places(), 5);
    EXPECT_EQ(Tape().CurrentLineNumber(), 2);
}

TEST_F(CalcDecimals, AnotherDocumentShownClosesAQuestionAsCancel)
{
    Type(QStringLiteral("1.2345+"));
    SetPlaces(4);
    NewDocumentWith(QStringLiteral("2.2345+"));
    SetPlaces(4);
    Decimals().ApplyTapeDecimalPlaces(2);
    RunPosted();
    ASSERT_NE(DecimalsQuestion(), nullptr);
    ClickTab(0);
    EXPECT_EQ(DecimalsQuestion(), nullptr);
    EXPECT_EQ(Places(), 4);
    EXPECT_EQ(Box().value(), 4);
    ClickTab(1);
    EXPECT_EQ(Places(), 4);
    EXPECT_TRUE(SentPlaces.empty());
}

TEST_F(CalcDecimals, ALineTypedWhileAQuestionIsOpenIsAskedAbout)
{
    Type(QStringLiteral("1.2345+"));
    SetPlaces(4);
    Decimals().ApplyTapeDecimalPlaces(2);
    RunPosted();
    ASSERT_NE(DecimalsQuestion(), nullptr);
    EXPECT_EQ(DecimalsQuestion()->Message(), DecimalsText(2, QStringLiteral("1")));
    Type(QStringLiteral("2.5678+"));
    Answer(DecimalsQuestion(), true);
    EXPECT_TRUE(SentPlaces.empty());
    EXPECT_EQ(Places(), 4);
    ASSERT_NE(DecimalsQuestion(), nullptr) << "asked again";
    EXPECT_EQ(DecimalsQuestion()->Message(), DecimalsText(2, QStringLiteral("1, 2")));
    Answer(DecimalsQuestion(), true);
    EXPECT_EQ(SentPlaces, std::vector<int>({2}));
    EXPECT_EQ(Places(), 2);
}

TEST_F(CalcDecimals, ATimeTypedWhileTheTotalTypeQuestionIsOpenIsAskedAbout)
{
    Document().Commands().SpecifyTapeTotalType(QStringLiteral("T3"));
    Type(QStringLiteral("1:02:03+"));
    Form().mniOptionsTotalTypehhmm->setChecked(true);
    Decimals().ApplyTapeTotalType(QStringLiteral("T2"));
    RunPosted();
    ASSERT_NE(TotalTypeQuestion(), nullptr);
    Type(QStringLiteral("2:00:30+"));
    Answer(TotalTypeQuestion(), true);
    EXPECT_EQ(TotalType(), QStringLiteral("T3"));
    ASSERT_NE(TotalTypeQuestion(), nullptr) << "asked again";
    EXPECT_EQ(TotalTypeQuestion()->Message(),
              QStringLiteral("Hours:minutes:seconds Time Value(s) were entered at line(s): 1, 2.  The value(s) will be "
                             "rounded to  hours:minutes if you continue."));
    Answer(TotalTypeQuestion(), true);
    EXPECT_EQ(TotalType(), QStringLiteral("T2"));
}

TEST_F(CalcDecimals, AStayOnTopChangeClosesTheQuestionsAsCancel)
{
    Type(QStringLiteral("1.2345+"));
    SetPlaces(4);
    Decimals().ApplyTapeDecimalPlaces(2);
    RunPosted();
    ASSERT_NE(DecimalsQuestion(), nullptr);
    Window->Geometry().SetStayOnTop(!Window->State().StayOnTop);
    RunPosted();
    EXPECT_EQ(DecimalsQuestion(), nullptr);
    EXPECT_EQ(Places(), 4);
    EXPECT_TRUE(SentPlaces.empty());
}

// --- The line-number box ---------------------------------------------------------------------

TEST_F(CalcDecimals, TheLineBoxTakesLettersAndSixDigits)
{
    const struct {
        const char *Text;
        bool Taken;
    } cases[] = {{"", true},         {"1", true},          {"123456", true},  {"1234567", false}, {"m3", true},
                 {"M999999", true},  {"m1000000", false},  {"mm3", true},     {"3m", true},       {"3t", true},
                 {"abc1234", true},  {"abcdefgh", false},  {"-5", false},     {"m-5", false},     {"1.5", false},
                 {"1 2", false},     {"\u0663", false},    {"\u00e91", false}};
    TTapeLineNumberValidator validator;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        QString text = QString::fromUtf8(c.Text);
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos) != QValidator::Invalid, c.Taken);
        // Typed or pasted into the box; the keys follow the work the focus
        // change posted.
        LineBox().setFocus();
        RunPosted();
        LineBox().selectAll();
        LineBox().del();
        QGuiApplication::clipboard()->setText(text);
        LineBox().paste();
        EXPECT_EQ(LineBox().text(), c.Taken ? text : QString());
        LineBox().selectAll();
        LineBox().del();
        if (text.toLatin1() != text.toUtf8())
            continue;
        QTest::keyClicks(&LineBox(), text);
        if (c.Taken)
            EXPECT_EQ(LineBox().text(), text);
        else
            EXPECT_NE(LineBox().text(), text);
        EXPECT_FALSE(LineBox().text().contains(u'-'));
    }
    View().setFocus();
    RunPosted();
}

TEST_F(CalcDecimals, TheLineBoxGoesToATapeLetterAndLine)
{
    const TMedBoolean on(true);
    Window->Messages().Send(QStringLiteral("FileMgr_EnableMemory"), &on);
    RunPosted();
    TCalculator &memory = *Document().MemoryTape();
    FillLines(memory, 5);
    View().setFocus();
    RunPosted();
    LineBox().setFocus(Qt::TabFocusReason);
    LineBox().selectAll();
    QTest::keyClicks(&LineBox(), QStringLiteral("m3"));
    QTest::keyClick(&LineBox(), Qt::Key_Tab);
    RunPosted();
    EXPECT_EQ(&Tape(), &memory);
    EXPECT_EQ(memory.CurrentLineNumber(), 3);
}

TEST_F(CalcDecimals, ALineTypedWithALetterAfterItsDigitsIsRefusedWhenGoingToIt)
{
    Type(QStringLiteral("1+2+3+4+5+"));
    const struct {
        const char *Typed;
        int Line;            // the focus line after Enter
        const char *Refusal; // the last beep message
    } cases[] = {
        {"3t", 6, "Invalid line number."},
        {"t3", 3, ""},
        {"2", 2, ""},
        {"q4", 2, "Invalid tape id."},
        {"4-", 4, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        qvMsgSto::SetLastBeepMessage(QString());
        // Alt+L and the line as the user types them.
        QTest::keyClick(Window->windowHandle(), Qt::Key_L, Qt::AltModifier);
        RunPosted();
        ASSERT_EQ(QApplication::focusWidget(), &LineBox());
        for (const char *key = c.Typed; *key; ++key)
            QTest::keyClick(Window->windowHandle(), *key);
        QTest::keyClick(Window->windowHandle(), Qt::Key_Return);
        RunPosted();
        EXPECT_EQ(Tape().CurrentLineNumber(), c.Line);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString::fromLatin1(c.Refusal));
        View().setFocus();
        RunPosted();
    }
}

TEST_F(CalcDecimals, TheLineBoxReachesLinePastTenThousand)
{
    FillLines(Tape(), 20000);
    LineBox().setFocus(Qt::TabFocusReason);
    RunPosted();
    LineBox().selectAll();
    QTest::keyClicks(&LineBox(), QStringLiteral("12345"));
    QTest::keyClick(&LineBox(), Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(Tape().CurrentLineNumber(), 12345);
    EXPECT_EQ(LineBox().text(), QStringLiteral("12345"));
    EXPECT_EQ(LineBox().selectedText(), QStringLiteral("12345")) << "selected again";
    // Ctrl+Tab types nothing and stays.
    QTest::keyClick(&LineBox(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Window->focusWidget(), &LineBox());
    EXPECT_EQ(LineBox().text(), QStringLiteral("12345"));
    View().setFocus();
    RunPosted();
    EXPECT_EQ(Tape().CurrentLineNumber(), 12345);
}
