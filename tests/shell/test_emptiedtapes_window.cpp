// Tapes that a road empties (File > Close of the only document, Erase
// Tape, Clear Memory), wherever their focus was and whether their page
// showed or not, type like new ones: the keys typed at their end leave
// what they leave on a tape of a new window, and the status panels show
// the emptied tape's state at once.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "MessageBoxRecorder.h"

#include <QToolButton>

#include <functional>
#include <map>

namespace {

using F = TCalcForm;

enum class TTape { Main, Side, Memory, Aux };

const char *NameOf(TTape tape)
{
    switch (tape) {
    case TTape::Main: return "the main tape";
    case TTape::Side: return "the side tape";
    case TTape::Memory: return "the memory tape";
    case TTape::Aux: return "an auxiliary tape";
    }
    return "";
}

// What typing left: the lines of the tape typed on, the status panels and
// the last beep message.
struct TTyped {
    QStringList Lines;
    QStringList Panels;
    QString Beep;
};

class EmptiedTapes : private TRegistryInForce, public WindowFixture {
protected:
    // A new window on fresh settings, with a memory tape, a side tape and
    // one auxiliary tape; the main tape shows.
    void OpenWithEveryTape()
    {
        Window.reset();
        Open();
        Click(Form().mniOptionsEnableMemory);
        Click(Form().mniOptionsEnableSideTape);
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        Show(TTape::Main);
        qvMsgSto::SetLastBeepMessage(QString());
    }
    void Show(TTape tape)
    {
        switch (tape) {
        case TTape::Main: Click(Form().mniViewTape); break;
        case TTape::Side: Click(Form().mniViewSideTape); break;
        case TTape::Memory: Click(Form().mniViewMemory); break;
        case TTape::Aux: Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mnuView, QStringLiteral("Aux A"))); break;
        }
        View().setFocus();
        RunPosted();
    }
    TCalculator &TapeOf(TTape tape) const
    {
        switch (tape) {
        case TTape::Main: return Document().MainTape();
        case TTape::Side: return *Document().SideTape();
        case TTape::Memory: return *Document().MemoryTape();
        case TTape::Aux: return *Document().PageSet().FindTapeByName(QStringLiteral("Aux A"));
        }
        return Document().MainTape();
    }
    static std::string Text(const QStringList &texts) { return texts.join(QStringLiteral(" / ")).toStdString(); }
    static QStringList LinesOf(const TCalculator &tape)
    {
        QStringList lines;
        for (int row = 1; row <= tape.Rows().LastRow(); ++row)
            lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
        return lines;
    }
    void ClickKey(const char *name)
    {
        QTest::mouseClick(Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
        DeliverTypedKeys();
    }
    // The keys typed on the tape: characters on its page, or, for the
    // memory tape, each number stored from the main tape by the M + E key.
    TTyped TypeOn(TTape tape, const QString &keys)
    {
        if (tape == TTape::Memory) {
            Show(TTape::Main);
            for (const QString &number : keys.split(u' ')) {
                Type(number);
                ClickKey("btnMemPlusEntry");
                Press(Qt::Key_Return);
            }
        } else {
            Show(tape);
            Type(keys);
        }
        return {LinesOf(TapeOf(tape)), StatusPanels(), qvMsgSto::LastBeepMessage()};
    }
    // What the keys leave on the tape of a new window, typed once.
    const TTyped &OnANewTape(TTape tape, const QString &keys)
    {
        const auto key = std::make_pair(tape, keys);
        if (auto found = m_new.find(key); found != m_new.end())
            return found->second;
        OpenWithEveryTape();
        return m_new[key] = TypeOn(tape, keys);
    }
    // The status panels of a new window's main tape.
    QStringList NewPanels()
    {
        if (m_newPanels.isEmpty()) {
            OpenWithEveryTape();
            m_newPanels = StatusPanels();
        }
        return m_newPanels;
    }
    // Lines on the tape with its focus on the first of them.
    void FillWithFocusAbove(TTape tape)
    {
        TypeOn(tape, tape == TTape::Memory ? QStringLiteral("10 20") : QStringLiteral("1:30+2:45\r10+20\r"));
        Show(tape);
        for (int up = 0; up < 8; ++up)
            Press(Qt::Key_Up);
        ASSERT_LT(TapeOf(tape).FocusRow(), TapeOf(tape).Rows().LastRow()) << NameOf(tape);
    }
    void CloseWithoutSaving()
    {
        Boxes.Answers = {TMsgResult::No};
        Click(Form().mniFileClose);
        ASSERT_EQ(Files().GetDocumentTabCount(), 1);
        ASSERT_TRUE(Document().IsEmpty());
    }
    void ExpectTypedAsNew(TTape tape, const QString &keys)
    {
        const TTyped typed = TypeOn(tape, keys);
        const TTyped &expected = OnANewTape(tape, keys);
        EXPECT_EQ(Text(typed.Lines), Text(expected.Lines));
        // Numbers stored in memory are typed on the main tape, whose lines
        // an emptied memory tape does not take away.
        const int panels = tape == TTape::Memory ? 5 : -1;
        EXPECT_EQ(Text(typed.Panels.mid(0, panels)), Text(expected.Panels.mid(0, panels)));
        EXPECT_EQ(typed.Beep.toStdString(), expected.Beep.toStdString());
    }

    TMessageBoxRecorder Boxes;

private:
    std::map<std::pair<TTape, QString>, TTyped> m_new;
    QStringList m_newPanels;
};

const QString Keys[] = {QStringLiteral("5+6\r"), QStringLiteral("1:30+2:45+0:50\r")};

TEST_F(EmptiedTapes, AfterTheOnlyDocumentIsClosedEveryTapeTypesLikeANewOne)
{
    const QStringList newPanels = NewPanels();
    for (const TTape tape : {TTape::Main, TTape::Side, TTape::Aux})
        for (const bool shown : {true, false})
            for (const QString &keys : Keys) {
                SCOPED_TRACE(std::string(NameOf(tape)) + (shown ? ", shown" : ", not shown") + " at the close, typing "
                             + keys.toStdString());
                OpenWithEveryTape();
                FillWithFocusAbove(tape);
                qvMsgSto::SetLastBeepMessage(QStringLiteral("A message of the closed document."));
                if (!shown)
                    Show(tape == TTape::Aux ? TTape::Side : TTape::Aux);
                CloseWithoutSaving();
                EXPECT_EQ(Text(StatusPanels()), Text(newPanels)) << "at once after the close";
                EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
                EXPECT_FALSE(Window->Display().WarningSignShown());
                ExpectTypedAsNew(tape, keys);
            }
}

TEST_F(EmptiedTapes, AfterTheOnlyDocumentIsClosedTheMemoryTapeStoresLikeANewOne)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown at the close" : "not shown at the close");
        OpenWithEveryTape();
        FillWithFocusAbove(TTape::Memory);
        if (!shown)
            Show(TTape::Main);
        CloseWithoutSaving();
        ExpectTypedAsNew(TTape::Memory, QStringLiteral("5 6"));
    }
}

// The settings the closed document had set are not the new one's.
TEST_F(EmptiedTapes, AfterTheOnlyDocumentIsClosedItsTapesHaveTheSettingsOfNewOnes)
{
    const QStringList newPanels = NewPanels();
    OpenWithEveryTape();
    FillWithFocusAbove(TTape::Main);
    TCalcMessages &messages = Window->Messages();
    const TMedInteger places(4), even(1);
    const TMedString scientific(QStringLiteral("SC"));
    const TMedChar radians(QLatin1Char('R'));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeDecimalPlaces"), &places));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeTotalType"), &scientific));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeTrigUnits"), &radians));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SetRoundingMethod"), &even));
    RunPosted();
    ASSERT_NE(Text(StatusPanels()), Text(newPanels));
    CloseWithoutSaving();
    EXPECT_EQ(Text(StatusPanels()), Text(newPanels));
    ExpectTypedAsNew(TTape::Main, QStringLiteral("1/3\r"));
}

// Erase Tape and Clear Memory with the focus above the last line: the
// emptied tape types as a new one.
TEST_F(EmptiedTapes, AnErasedTapeOrClearedMemoryTypesLikeANewOne)
{
    const struct {
        TTape Tape;
        std::function<void()> Empty;
        QString Keys;
    } roads[] = {
        {TTape::Main, [this] { Click(Form().tbtnEraseTape); }, QStringLiteral("5+6\r")},
        {TTape::Side, [this] { Click(Form().mniEditEraseTape); }, QStringLiteral("5+6\r")},
        {TTape::Aux, [this] { Click(Form().tbtnEraseTape); }, QStringLiteral("5+6\r")},
        {TTape::Memory,
         [this] {
             Show(TTape::Main);
             ClickKey("btnMemClear");
         },
         QStringLiteral("5 6")},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(NameOf(road.Tape));
        OpenWithEveryTape();
        FillWithFocusAbove(road.Tape);
        Boxes.Answers = {TMsgResult::Ok};
        road.Empty();
        DeliverTypedKeys();
        ASSERT_EQ(TapeOf(road.Tape).Rows().LineCount(), 1);
        ExpectTypedAsNew(road.Tape, road.Keys);
    }
}

} // namespace
