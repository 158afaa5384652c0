// The tape fixture of the clipboard tests: a series tape typed through its
// keys, an in-memory clipboard, the deletions the cuts end with counted.
#pragma once

#include "TapeDriver.h"

#include "qvCalObj_cliprecord.h"
#include "tExtGrid_keys.h"

#include <string>
#include <vector>

// A calculator that counts the edit commands the cuts end with.
class TCutCountingCalculator : public TTestCalculator {
public:
    using TTestCalculator::TTestCalculator;
    void DeleteLine() override { Deleted.push_back("line"); }
    void DeleteSeries() override { Deleted.push_back("series"); }
    void DeleteEmbeddedSeries() override { Deleted.push_back("embedded"); }
    void ClearTape() override { Deleted.push_back("tape"); }
    std::vector<std::string> Deleted;
};

class ClipboardTapeTest : public TTapeDriverTest {
protected:
    using Lines_t = std::vector<std::string>;

    ClipboardTapeTest()
    {
        Tape.Calc = std::make_unique<TCutCountingCalculator>(Tape.Grid, &Tape.Mediator);
        Tape->SetTapeLetter(QLatin1Char('t'));
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
    }

    TCutCountingCalculator &Counting() { return static_cast<TCutCountingCalculator &>(*Tape.Calc); }

    // A new tape with the focus on its only line.
    void Start()
    {
        Tape.Build({{" "}});
        Tape->ResetRunningTotal();
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
    }
    // Keys typed; "\r" is Enter, "^" and "v" the arrows Up and Down. What the
    // tape posted runs after each key.
    void Keys(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == u'\r')
                Driver.Enter();
            else if (c == u'^')
                Driver.Key(VK_UP);
            else if (c == u'v')
                Driver.Key(VK_DOWN);
            else
                Driver.Type(QString(c));
            Driver.RunPending();
        }
    }
    // The focus moved to a row as a click would.
    void FocusRow(int row)
    {
        Tape->SelectCurrentSeries(row);
        Driver.FocusEntry(row, 0);
    }

    Lines_t Lines() const
    {
        Lines_t lines;
        for (int r = 1; r <= Tape.Calc->Rows().LastRow(); ++r)
            lines.push_back((Tape.Calc->Rows().GetLineCode(r) + u'|' + Tape.Calc->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    // The clipboard's lines; the line ends must be CR LF.
    QStringList Clip() const
    {
        const QString text = Driver.Clipboard.Text().value_or(QString());
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
        return qvCalObj::ClipboardLines();
    }
    std::string Message() const { return Driver.LastMessage().toStdString(); }
    void ShowAnnotations() { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true)); }
    void ShowAnnotationsOff() { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, false)); }

    // A full recalculation leaves the lines as they are.
    void ExpectRecalculationAgrees()
    {
        const Lines_t before = Lines();
        Standard().Recalculate(1);
        EXPECT_EQ(Lines(), before);
    }

    // A series whose second entry is an embedded series (2 + 3) linked to
    // its external total line, closed by a zero total.
    static std::vector<TTapeLine> EmbeddedLines()
    {
        const QString rule = QStringLiteral("==========");
        return {
            {" ", "+5.00"},                                  // 1
            {"(", "+", "STYP=e"},                            // 2
            {" ", "+2.00", "STYP=e"},                        // 3
            {" ", "+3.00", "STYP=e"},                        // 4
            {"=", rule, "STYP=e"},                           // 5
            {"T", "5.00", "STYP=e,LID=AS+1111111111111111"}, // 6
            {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},            // 7
            {" ", "+5.00", "LID=AD+1111111111111111"},       // 8
            {"=", rule},                                     // 9
            {"T", "10.00"},                                  // 10
            {"Z", "0.00", "SDP=2"},                          // 11
        };
    }

    const QString Session = QStringLiteral("1111222233334444");
    const QString OtherSession = QStringLiteral("9999888877776666");
};

// A clipboard that keeps nothing (another program holds it open).
class TRefusingClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return m_text; }
    void SetText(const QString &) override {}
    std::optional<QString> m_text;
};
