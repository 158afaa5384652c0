// Keys typed into the call line of a statistics group, as the group hands
// them to the function of the line: refused keys leave a message, a beep,
// the key dropped and the keys typed ahead thrown away.
#include "FunctionTapeFixture.h"
#include "SimKeys.h"
#include "StatisticsFunctions.h"
#include "qvCalObj_series.h"
#include "qvMsgSto.h"

namespace {

constexpr QChar Enter{13};
constexpr QChar Esc{27};
constexpr QChar Backspace{8};

// What the cell held when the editing began.
const QString Remembered = QStringLiteral("remembered");

struct TEditCase {
    const char *Function;
    const char *CellText;
    int SelStart;
    int SelLength;
    QChar Key;
    bool Result;
    bool Refused; // message, beep, key 0, typed-ahead keys dropped, handled
    const char *Message;
    bool Restored;
};

class TStatisticsEditTest : public TFunctionTapeTest {
protected:
    // Runs the hook of the function on the tape's focused cell holding
    // the cell text; the series remembers another text.
    void Run(const TEditCase &c, bool addingMachine = false)
    {
        SCOPED_TRACE(std::string(c.Function) + " \"" + c.CellText + "\" key " + std::to_string(c.Key.unicode()));
        NewTape();
        // An entry line above the tape's end: one whose cell can be put back.
        TypeEntries({QStringLiteral("5")});
        Driver->FocusEntry(1);
        ASSERT_NE(Driver->Editor(), nullptr);
        Driver->Editor()->SetText(QString::fromUtf8(c.CellText));
        TCalculator &tape = **Tape;
        TSeriesBase *series = tape.CurrentSeries();
        ASSERT_NE(series, nullptr);
        series->SetRememberedEntryText(Remembered);
        if (addingMachine)
            Tape->Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
        TFunctionBase *function = m_registry.TypedNames().FindFunction(QString::fromUtf8(c.Function));
        ASSERT_NE(function, nullptr);
        qvMsgSto::SetLastBeepMessage(QString());
        Driver->Beeps = 0;
        SimKeys::TypeText(QStringLiteral("12"));
        ASSERT_TRUE(SimKeys::HasQueuedKeys());

        QChar key = c.Key;
        bool handled = false;
        const bool result = function->HandleEntryCellEdit(&tape, series, tape.FocusRow(),
                                                          QString::fromUtf8(c.CellText), c.SelStart, c.SelLength,
                                                          key, handled);
        const bool queued = SimKeys::HasQueuedKeys();
        SimKeys::FlushKeyboardMessages();

        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(handled, c.Refused);
        EXPECT_EQ(key, c.Refused ? QChar(0) : c.Key);
        EXPECT_EQ(Driver->Beeps, c.Refused ? 1 : 0);
        EXPECT_EQ(queued, !c.Refused);
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), c.Message);
        EXPECT_EQ(Driver->EditorText(), c.Restored ? Remembered : QString::fromUtf8(c.CellText));
    }
};

TEST_F(TStatisticsEditTest, AddingMachineRefusesEveryKeyOfEveryFunction)
{
    const std::string tail = "\" argument cannot be done while the \"Simulate Adding Machine\" data entry option "
                             "is in effect.";
    const TEditCase cases[] = {
        {"ZscoreFor", "ZscoreFor 1", 11, 0, u'2', true, true, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, Enter, true, true, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, Esc, true, true, "", false},
        {"TrimMean", "TrimMean 10", 0, 8, u'x', true, true, "", false},
        {"Average", "Average", 7, 0, u'1', true, true, "", false},
    };
    for (const TEditCase &c : cases) {
        const std::string message = "Modifying function \"" + std::string(c.Function) + tail;
        TEditCase adding = c;
        adding.Message = message.c_str();
        Run(adding, true);
    }
}

TEST_F(TStatisticsEditTest, KeysOnTheCallLine)
{
    const TEditCase cases[] = {
        // Enter and "=": the name must stay; otherwise the series completes.
        {"ZscoreFor", "ZscoreFor 1", 11, 0, Enter, false, false, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, u'=', false, false, "", false},
        {"ZscoreFor", "1.5", 3, 0, Enter, true, true,
         "The function name \"ZscoreFor\" cannot be removed from this entry.", true},
        {"TrimMean", "", 0, 0, u'=', true, true, "The function name \"TrimMean\" cannot be removed from this entry.",
         true},
        // Esc puts the remembered text back and leaves the key to the series.
        {"ZscoreFor", "ZscoreFor 1x", 12, 0, Esc, false, false, "", true},
        // The name is kept exactly.
        {"ZscoreFor", "ZscoreFor 1", 0, 1, u'z', true, true, "The function name \"ZscoreFor\" cannot be changed.",
         true},
        {"ZscoreFor", "ZscoreFor 1", 9, 0, Backspace, true, true,
         "The function name \"ZscoreFor\" cannot be changed.", true},
        {"ZscoreFor", "ZscoreFor 1", 0, 11, u'5', true, true, "The function name \"ZscoreFor\" cannot be changed.",
         true},
        // Plain and z-score kinds: empty, a sign alone or a number.
        {"ZscoreFor", "ZscoreFor ", 10, 0, u'-', true, false, "", false},
        {"ZscoreFor", "ZscoreFor ", 10, 0, u'+', true, false, "", false},
        {"ZscoreFor", "ZscoreFor -", 11, 0, u'1', true, false, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, u'.', true, false, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, Backspace, true, false, "", false},
        {"RankFromHighestFor", "RankFromHighestFor 1,00", 23, 0, u'0', true, false, "", false},
        {"ZscoreFor", "ZscoreFor 1", 11, 0, u'x', true, true, "The argument for function \"ZscoreFor\" must be a number.",
         false},
        {"ZscoreFor", "ZscoreFor -", 11, 0, u'-', true, true,
         "The argument for function \"ZscoreFor\" must be a number.", false},
        {"RankFromLowestFor", "RankFromLowestFor 5", 19, 0, u'%', true, true,
         "The argument for function \"RankFromLowestFor\" must be a number.", false},
        // Percentage kind: "%" ignored, no blank between digits.
        {"TrimMean", "TrimMean ", 9, 0, u'%', true, false, "", false},
        {"TrimMean", "TrimMean 10", 11, 0, u'%', true, false, "", false},
        {"ValueAtPercentile", "ValueAtPercentile 2", 19, 0, u'5', true, false, "", false},
        {"TrimMean", "TrimMean 10", 11, 0, u' ', true, false, "", false},
        {"TrimMean", "TrimMean 10 ", 12, 0, u'5', true, true,
         "The argument for function \"TrimMean\" must be a number without spaces between the digits.", false},
        {"TrimMean", "TrimMean 10", 11, 0, u'-', true, true, "The argument for function \"TrimMean\" must be a number.",
         false},
    };
    for (const TEditCase &c : cases)
        Run(c);
}

} // namespace
