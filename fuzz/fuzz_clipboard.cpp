// Clipboard texts pasted into a tape that holds a few typed series, as a
// line record, a series, an embedded series, a tape, a group or grand total
// range or as plain numbers, at a line the input's head picks. The head
// gives the separators, the series settings, the typed tape, the paste, the
// focus line, whether the record comes from the tape's own document and
// whether a link manager is there to allow pasted links; the rest is the
// clipboard's text, read as UTF-8.
//
// A refused paste leaves the tape's lines, the focus line and the clipboard
// as they were; an accepted one leaves entries the tape reads, and lines
// that a recalculation of every series does not change, once the focus is
// on the last line and an entry the paste left there is completed. Nothing
// may crash or trip a sanitizer.
#include "FuzzTape.h"

#include "ExprServices.h"
#include "qvEntFun.h"


#include <cstdlib>
#include <string>
#include <vector>

using namespace Fuzz;

namespace {

const QString Session = QStringLiteral("1111222233334444");
const QString OtherSession = QStringLiteral("9999888877776666");

// The typed tapes: keys in the script form of the tape harness; a tape may
// end with a group or a grand total inserted before its last line.
struct TTypedTape {
    const char *Script;
    const char *TotalBlock; // "gro", "gra" or none
};

const TTypedTape Tapes[] = {
    {"", nullptr},
    {"12+7\n", nullptr},
    {"12+7\n\x12" "5*3\n\x12" "2-1.5\n", nullptr},
    {"2\n**2+3\n\n", nullptr},
    {"5+\x12" "2\n**2+2\n\n\x12" "1/4\n", nullptr},
    {"12+7\n\x12" "5+5\n\x12", "gro"},
    {"12+7\n\x12" "5+5\n\x12" "3\n\x12", "gra"},
    {"1.5+(2*3)\nsqrt 9\n\x12" "0:30+1:15\n", nullptr},
};

enum TPaste : std::uint8_t { Line, Series, Embedded, Tape, GroupRange, GrandRange, Data, PasteKinds };

bool Paste(TCalculator &calc, std::uint8_t kind, const QString &session)
{
    switch (kind % PasteKinds) {
    case Line: return calc.PasteTapeLine(session);
    case Series: return calc.PasteSeries(session);
    case Embedded: return calc.PasteEmbeddedSeries(session);
    case Tape: return calc.PasteTape(session);
    case GroupRange: return calc.PasteGroupTotalRange(session);
    case GrandRange: return calc.PasteGrandTotalRange(session);
    default: return calc.PasteData();
    }
}

// A link manager that finds no circle, so that pasted links go in.
void AllowPastedLinks(TStMediator &mediator)
{
    mediator.AddTyped<TMedLnkMgr_PotentialCircLink_In, TMedBoolean>(
        QStringLiteral("LinkMgr_PotentialCircLink"),
        [](const TMedLnkMgr_PotentialCircLink_In *, TMedBoolean *answer) { answer->Value = false; });
    mediator.AddTyped<TMedLnkMgr_PasteSeriesCircLink_In, TMedLnkMgr_PasteSeriesCircLink_Out>(
        QStringLiteral("LinkMgr_PasteSeriesCircLink"),
        [](const TMedLnkMgr_PasteSeriesCircLink_In *, TMedLnkMgr_PasteSeriesCircLink_Out *out) {
            out->CircularLink = false;
        });
    mediator.AddTyped<TMedLnkMgr_PasteMultipleSeriesCircLink_In, TMedLnkMgr_PasteMultipleSeriesCircLink_Out>(
        QStringLiteral("LinkMgr_PasteMultSeriesCircLink"),
        [](const TMedLnkMgr_PasteMultipleSeriesCircLink_In *, TMedLnkMgr_PasteMultipleSeriesCircLink_Out *out) {
            out->CircularLink = false;
        });
}

// Every entry line holds an entry the tape reads, but a blank last line.
bool AreEntriesValid(TCalculator &calc)
{
    for (int r = 1; r <= calc.Rows().LastRow(); ++r) {
        if (!calc.Structure().IsOrdinaryEntryLine(r) || (r == calc.Rows().LastRow() && calc.Rows().IsEntryBlank(r)))
            continue;
        if (!calc.IsEntryValidAt(r))
            return false;
    }
    return true;
}

// Every line with its properties, for the refusals.
std::vector<std::string> FullLines(TCalculator &calc)
{
    std::vector<std::string> lines = Lines(calc);
    for (int r = 1; r <= calc.Rows().LastRow(); ++r)
        lines[static_cast<size_t>(r - 1)] += '|' + calc.Rows().GetRowParams(r).toStdString();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    static TExpressionServices expressions;
    // The program's named functions, for the tapes.
    static TFunctionRegistry registry(false);
    static TScopedFunctionLists lists(registry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 7);
    FuzzedDataProvider &head = input.Head();
    TFuzzTape t;
    // The tape reads entries with the program's functions, as in a
    // document: a pasted function entry is one the tape reads or not.
    t.Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
        QStringLiteral("FileObj_GetFunctionLists"),
        [](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = qvEntFun::TypedNameList(); });
    t.PickSeparators(head.ConsumeIntegral<std::uint8_t>());
    ApplySettings(head, *t.Tape.Calc);
    const TTypedTape &typed = Tapes[head.ConsumeIntegral<std::uint8_t>() % std::size(Tapes)];
    const std::uint8_t kind = head.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t focus = head.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t flags = head.ConsumeIntegral<std::uint8_t>();
    if (flags & 2)
        AllowPastedLinks(t.Tape.Mediator);
    TCalculator &calc = *t.Tape;

    t.Start();
    RunScript(QString::fromLatin1(typed.Script), t);
    if (typed.TotalBlock) {
        if (QLatin1StringView(typed.TotalBlock) == QLatin1StringView("gro"))
            calc.InsertGroupTotalAtFocus();
        else
            calc.InsertGrandTotalAtFocus();
        RunPending(t);
    }
    CheckRecalculation(t, "a recalculation leaves the typed tape as it is");

    // The focus line, selected as a click selects it.
    const int row = 1 + focus % calc.Rows().LastRow();
    t.Driver.Focus(calc.Layout().EntriesColumn(), row, -1, true);
    RunPending(t);
    const QString text = input.TextUtf8();
    t.Driver.Clipboard.SetText(text);
    const std::vector<std::string> before = FullLines(calc);
    const int focusBefore = t.Tape.Grid.Row();
    const bool validBefore = AreEntriesValid(calc);

    const bool pasted = Paste(calc, kind, (flags & 1) ? OtherSession : Session);
    RunPending(t);
    if (!pasted) {
        const std::vector<std::string> after = FullLines(calc);
        Check(after == before, "a refused paste leaves the tape as it was", Listed(before, after));
        Check(t.Tape.Grid.Row() == focusBefore, "a refused paste leaves the focus where it was",
              QString::number(focusBefore) + QStringLiteral(" -> ") + QString::number(t.Tape.Grid.Row()));
        Check(t.Driver.Clipboard.Text() == text, "a refused paste leaves the clipboard as it was");
        return 0;
    }
    // To the last line, as a click would move; a paste there leaves it
    // being edited: Enter completes it.
    const int last = calc.Rows().LastRow();
    if (t.Tape.Grid.Row() != last) {
        t.Driver.Focus(calc.Layout().EntriesColumn(), last, -1, true);
        RunPending(t);
    }
    if (t.Tape.Grid.Row() == last && !calc.Rows().GetEntryText(last).isEmpty()) {
        t.Driver.Enter();
        RunPending(t);
    }
    if (validBefore && !AreEntriesValid(calc))
        Fail("a paste leaves entries the tape reads", Listed(before, FullLines(calc)));
    CheckRecalculation(t, "a recalculation leaves the pasted lines as they are");
    return 0;
}
