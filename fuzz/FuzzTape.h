// The tape of the tape harnesses: a series tape with its headless driver
// under settings and separators taken from an input's head, a script of
// keys typed into it, its lines, and the check that a recalculation of
// every series leaves them as they are.
#pragma once

#include "FuzzSupport.h"

#include "TapeHarness.h"

#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Fuzz {

// The series tape with its driver, the focus on the empty first line.
class TFuzzTape : public TSeriesTape {
public:
    TFuzzTape() : Driver(Tape)
    {
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
        GlobalEntryCellErrorInfo().SetHasError(false);
        tMultMsg::MultMsgList().Clear();
    }
    ~TFuzzTape()
    {
        GlobalEntryCellErrorInfo().SetHasError(false);
        tMultMsg::MultMsgList().Clear();
        qvGloPrc::SetFunctionPickListOpen(false);
    }

    // A new calculator under the separators of a byte.
    void PickSeparators(std::uint8_t choice)
    {
        PickLocale(choice);
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
    }

    void Start()
    {
        Tape.Build({{" "}});
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(Tape->Rows().LastRow());
        Driver.FocusEntry(Tape->Rows().LastRow(), 0);
    }

    TTapeDriver Driver;
};

inline void ApplySettings(FuzzedDataProvider &in, TTestCalculator &calc)
{
    static const int Decimals[] = {0, 1, 2, 3, 4, 6, 15, 99};
    static const char *const TotalTypes[] = {"DE", "SC", "T2", "T3"};
    auto &s = calc.Settings();
    const std::uint16_t bits = in.ConsumeIntegral<std::uint16_t>();
    s.DefaultDecimalPlaces = Decimals[bits % std::size(Decimals)];
    s.DefaultTotalType = QString::fromLatin1(TotalTypes[(bits >> 3) % std::size(TotalTypes)]);
    s.AutoIncreaseDecimalPlaces = (bits >> 5) & 1;
    s.ThousandSeparators = (bits >> 6) & 1;
    s.ThousandthSeparators = (bits >> 7) & 1;
    s.RoundingMethod = (bits >> 8) & 1;
    s.ShowSeriesTotalItemCount = (bits >> 9) & 1;
    s.AutoSetTotalType = (bits >> 10) & 1;
    s.AddingMachineCents = (bits >> 11) & 1;
    s.DataEntryOption = DataEntryOptionOfNumber(1 + (bits >> 12) % 5).value_or(TDataEntryOption::ManualStart);
}

// The script's control characters; any other character is typed, "." and
// "," as the decimal and thousands separators in force.
enum TScriptKey : char16_t {
    KeyLeft = 0x01, KeyRight = 0x02, KeyUp = 0x03, KeyDown = 0x04, KeyHome = 0x05, KeyEnd = 0x06,
    KeyBackspace = 0x08, KeyTab = 0x09, KeyEnter = 0x0A,
    PadPlus = 0x0B, PadMinus = 0x0C, PadTimes = 0x0E, PadDivide = 0x0F, PadDecimal = 0x10,
    KeyShiftEnter = 0x11, ZeroTotal = 0x12, CtrlC = 0x13, CtrlX = 0x14, CtrlV = 0x15, CtrlZ = 0x16,
    SetClipboard = 0x17, // the text up to the next one goes to the clipboard
    SelectLine = 0x18,   // the next two characters give the line and the caret
    KeyEscape = 0x1B, KeyDelete = 0x7F,
};

// What the main window does with the keys and messages the tape queued:
// Ctrl+O is Edit > Zero Total, other keys go to the grid, posted messages to
// the driver's main-window stand-in. Bounded, so that keys that keep queuing
// themselves again end the round instead of the run.
inline void RunPending(TFuzzTape &t)
{
    for (int round = 0; round < 1000; ++round) {
        SimKeys::TKeyMessage m;
        for (int keys = 0; keys < 10000 && SimKeys::TakeNextMessage(m);) {
            if (m.Up || m.VirtualKey == VK_CONTROL)
                continue;
            ++keys;
            if (m.VirtualKey == 'O' && m.Text == QString(QChar(15)))
                t.Tape->InsertZeroTotalLine();
            else
                t.Driver.Key(m.VirtualKey, m.Shift, m.Text);
        }
        std::vector<TTapeDriver::TPosted> posted = t.Driver.DrainPosted();
        if (posted.empty())
            return;
        for (const TTapeDriver::TPosted &message : posted)
            t.Driver.RunAsMainWindow(message);
    }
    SimKeys::FlushKeyboardMessages();
}

// Runs the script's keys one by one; the tape's own keys and messages are
// delivered after each.
inline void RunScript(const QString &script, TFuzzTape &t)
{
    TTapeDriver &d = t.Driver;
    const QString decimal(LocaleInfo::Locale().DecimalSeparator);
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        switch (c.unicode()) {
        case KeyLeft: d.Key(VK_LEFT); break;
        case KeyRight: d.Key(VK_RIGHT); break;
        case KeyUp: d.Key(VK_UP); break;
        case KeyDown: d.Key(VK_DOWN); break;
        case KeyHome: d.Key(VK_HOME); break;
        case KeyEnd: d.Key(VK_END); break;
        case KeyBackspace: d.Key(VK_BACK, 0, QStringLiteral("\b")); break;
        case KeyTab: d.Key(VK_TAB, 0, QStringLiteral("\t")); break;
        case KeyEnter: d.Enter(); break;
        case PadPlus: d.Key(VK_ADD, 0, QStringLiteral("+")); break;
        case PadMinus: d.Key(VK_SUBTRACT, 0, QStringLiteral("-")); break;
        case PadTimes: d.Key(VK_MULTIPLY, 0, QStringLiteral("*")); break;
        case PadDivide: d.Key(VK_DIVIDE, 0, QStringLiteral("/")); break;
        case PadDecimal: d.Key(VK_DECIMAL, 0, decimal); break;
        case KeyShiftEnter: d.Key(VK_RETURN, ssShift, QStringLiteral("\r")); break;
        case ZeroTotal: t.Tape->InsertZeroTotalLine(); break;
        case CtrlC: d.Ctrl('C'); break;
        case CtrlX: d.Ctrl('X'); break;
        case CtrlV: d.Ctrl('V'); break;
        case CtrlZ: d.Ctrl('Z'); break;
        case SetClipboard: {
            qsizetype end = script.indexOf(QChar(SetClipboard), i + 1);
            if (end < 0)
                end = script.size();
            d.Clipboard.SetText(script.mid(i + 1, end - i - 1));
            i = end;
            break;
        }
        case SelectLine: {
            // As a click on the line would select it.
            const int lines = t.Tape->Rows().LastRow();
            const int row = i + 1 < script.size() ? 1 + script.at(i + 1).unicode() % lines : lines;
            const int caret = i + 2 < script.size() ? script.at(i + 2).unicode() % 16 - 1 : -1;
            i += 2;
            d.Focus(t.Tape->Layout().EntriesColumn(), row, caret, true);
            break;
        }
        case KeyEscape: d.Key(VK_ESCAPE, 0, QStringLiteral("\x1b")); break;
        case KeyDelete: d.Key(VK_DELETE); break;
        case u'.': d.Type(decimal); break;
        case u',':
            if (!LocaleInfo::Locale().ThousandSeparator.isNull())
                d.Type(QString(LocaleInfo::Locale().ThousandSeparator));
            break;
        default: d.Type(QString(c)); break;
        }
        RunPending(t);
    }
}

inline std::vector<std::string> Lines(TCalculator &calc)
{
    std::vector<std::string> lines;
    for (int r = 1; r <= calc.Rows().LastRow(); ++r)
        lines.push_back((calc.Rows().GetLineCode(r) + u'|' + calc.Rows().GetEntryText(r)).toStdString());
    return lines;
}

// Two listings of a tape, the changed lines marked.
inline QString Listed(const std::vector<std::string> &before, const std::vector<std::string> &after)
{
    QString detail;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string b = i < before.size() ? before[i] : "";
        const std::string a = i < after.size() ? after[i] : "";
        detail += QStringLiteral("\n    ") + QString::fromStdString(b);
        if (a != b)
            detail += QStringLiteral("  ->  ") + QString::fromStdString(a);
    }
    return detail;
}

// On a fresh last line, a recalculation of every series changes nothing.
inline void CheckRecalculation(TFuzzTape &t, const char *property)
{
    TCalculator &calc = *t.Tape;
    const int last = calc.Rows().LastRow();
    if (t.Tape.Grid.Row() != last || !calc.Rows().GetEntryText(last).isEmpty()
        || calc.Rows().GetLineCode(last) != QStringLiteral(" "))
        return;
    const std::vector<std::string> before = Lines(calc);
    const long double total = calc.Typing().GetRunningTotalValue();
    for (int r = 1; r <= calc.Rows().LastRow(); ++r) {
        const QChar code = r > 1 ? calc.Rows().GetLineCodeChar(r - 1) : QChar(u'Z');
        if (code == u'Z' || code == u']' || code == u'}')
            t.Standard().RecalculateRange(r);
    }
    const std::vector<std::string> after = Lines(calc);
    if (after == before && calc.Typing().GetRunningTotalValue() == total)
        return;
    Fail(property, QStringLiteral("total ") + QString::fromStdString(Show(total)) + QStringLiteral(" -> ")
                       + QString::fromStdString(Show(calc.Typing().GetRunningTotalValue())) + Listed(before, after));
}

} // namespace Fuzz
