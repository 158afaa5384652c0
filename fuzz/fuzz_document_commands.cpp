// Commands and keys on a document with a main, memory, side and auxiliary
// tape, the Line and Links columns shown. The input's first line is the
// clipboard text ("\r", "\n" and "\t" written as such), its second the
// line box's text, every further line a command word or, for any other
// line, keys typed into the current tape. The words: a tape command; a
// side, memory or link command; "GoToTapeLine" for the line box's text,
// "Line" and a number for that line; "Page0" to "Page3"; "Enter";
// "AddingMachine" and "DataEntry" with a number for the current tape's data
// entry option; "CentsMode" for the adding machine's cents; "Decimals" and
// a number for the current tape's decimal places; "SideTape", "MemoryTape",
// "ShowLineNums" and "ShowLinks" to switch those on or off; "AuxTape" for
// one more auxiliary tape.
//
// After each step (and each typed key) the messages the tapes posted and
// the keys they typed run as the main window runs them; a quick copy makes
// no link. Then: no annotation holds a control character, the clipboard
// changed only by the tape's own copy, cut and paste commands and quick
// copies, and the focus of every tape lies on a tape line. Once no entry is
// being typed on any tape, what a user sees holds too: every entry is
// valid, the Line column numbers the lines, every Links text names the
// lines of its link's ends, every link destination holds its source's
// value, every complete embedded series feeds its external total line,
// every group and grand total lists and sums its items, and (after every
// fourth such step) a save and an open give the same document back. At the
// end, once the line being typed is completed and an uncompleted last line
// cleared, the same hold, and a full recalculation of every tape changes
// none of its lines.
#include "FuzzDocument.h"
#include "FuzzDocumentChecks.h"

#include "GridTyping.h"
#include "Exceptions.h"
#include "FakePageHost.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvEntFun.h"
#include "qvFilObj.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "tExtGrid_keys.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

using namespace Fuzz;

namespace {

// The words whose work is the clipboard's.
bool ChangesClipboard(const QString &word)
{
    return word.contains(QStringLiteral("Copy")) || word.contains(QStringLiteral("Cut"))
           || word.contains(QStringLiteral("Paste"));
}

QString Unescaped(const QString &line)
{
    QString text = line;
    text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return text;
}

std::vector<std::string> LinesOf(const TCalculator &tape)
{
    std::vector<std::string> lines;
    for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
        lines.push_back((tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row)).toStdString());
    return lines;
}

void CheckTapes(const TQvFile &doc, const QString &step)
{
    for (const TCalculator *tape : doc.Tapes()) {
        const TTapeRows &rows = tape->Rows();
        const int focus = tape->FocusRow();
        Check(focus >= rows.FirstDataRow() && focus <= rows.LastRow(), "the focus lies on a tape line",
              tape->TapeName() + u' ' + step);
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
            for (const QChar c : rows.GetAnnotationText(row))
                Check(c.category() != QChar::Other_Control, "no annotation holds a control character",
                      rows.GetAnnotationText(row) + u' ' + step);
    }
}

// The number of one or two digits after a word: "Decimals15".
std::optional<int> NumberAfter(const QString &line, const QString &word)
{
    const qsizetype digits = line.size() - word.size();
    if (!line.startsWith(word) || digits < 1 || digits > 2)
        return std::nullopt;
    int number = 0;
    for (const QChar c : line.mid(word.size())) {
        if (!c.isDigit() || c.unicode() > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The row of an embedded series still being typed on the tape: the line
// before its ")" line, which is no total yet.
TFoundRow EmbeddedTypingRow(const TCalculator &tape)
{
    const TTapeRows &rows = tape.Rows();
    const TTapeStructure &structure = tape.Structure();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        if (rows.GetLineCodeChar(row) != u')' || !structure.IsEmbeddedSeriesRow(row))
            continue;
        const TFoundRow closing = structure.FindPreviousRowOutsideLineGroup(row);
        if (closing && !structure.IsTotalKindLine(*closing))
            return closing;
    }
    return std::nullopt;
}

// An entry is still being typed on the tape: its focus line changed and
// not completed, something waiting on its last line, or an embedded series
// not yet closed.
bool IsTyping(TCalculator &tape)
{
    if (TSeriesBase *series = tape.CurrentSeries(); series && series->IsFocusedEntryChanged())
        return true;
    const TTapeRows &rows = tape.Rows();
    if (tape.Structure().IsOrdinaryEntryLine(rows.LastRow()) && !rows.IsEntryBlank(rows.LastRow()))
        return true;
    return EmbeddedTypingRow(tape).has_value();
}

bool IsAnyTapeTyping(const TQvFile &doc)
{
    return std::any_of(doc.Tapes().begin(), doc.Tapes().end(), [](TCalculator *tape) { return IsTyping(*tape); });
}

// Every ordinary entry line holds a valid entry, but a blank last line, and
// the blank typing line and the external total line of an embedded series
// still being typed.
bool AreAllEntriesValid(TCalculator &tape)
{
    const TTapeRows &rows = tape.Rows();
    const TTapeStructure &structure = tape.Structure();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        if (!structure.IsOrdinaryEntryLine(row))
            continue;
        if (row == rows.LastRow() && rows.IsEntryBlank(row))
            continue;
        if (structure.IsEmbeddedSeriesExternalTotalRow(row) && !structure.FindEmbeddedTotalLine(row - 1))
            continue;
        if (rows.IsEntryBlank(row) && EmbeddedTypingRow(tape) == row)
            continue;
        if (!tape.IsEntryValidAt(row))
            return false;
    }
    return true;
}

// What a user sees on every tape agrees with the tapes' lines and links.
void CheckWhatAUserSees(TQvFile &doc, const QString &step)
{
    for (TCalculator *tape : doc.Tapes()) {
        if (!AreAllEntriesValid(*tape))
            FailOn("every entry left on a tape is valid", *tape, QStringLiteral("focus %1").arg(tape->FocusRow()),
                   step);
        CheckLineNumbers(*tape, step);
        CheckExternalTotals(*tape, step);
        CheckTotalBlocks(*tape, step);
    }
    const std::vector<TLinkEnd> ends = LinkEnds(doc);
    CheckLinksTexts(doc, ends, step);
    CheckLinkValues(ends, step);
}

// The main window's part: the messages the tapes post and the keys they
// type.
class TMainWindow {
public:
    explicit TMainWindow(TStMediator &mediator)
    {
        mediator.AddTyped<TOsMsgVariables, TMedParam>(QStringLiteral("FileMgr_PostMainFormWindowsMsg"),
                                                      [this](const TOsMsgVariables *in, TMedParam *) {
                                                          if (in)
                                                              m_posted.push_back(*in);
                                                      });
        mediator.AddTyped<TMedString, TMedParam>(QStringLiteral("FileMgr_StoreNewEmbeddedSeriesChars"),
                                                 [this](const TMedString *in, TMedParam *) {
                                                     if (in)
                                                         m_embeddedChars = in->Value;
                                                 });
        mediator.AddTyped<TMedString, TMedParam>(QStringLiteral("FileMgr_StoreCharsToResend"),
                                                 [this](const TMedString *in, TMedParam *) {
                                                     if (in)
                                                         m_resendChars = in->Value;
                                                 });
    }

    // Runs the posted messages and typed keys, and what they post and type
    // in turn, a bounded number of rounds.
    void RunPending(TQvFile &doc)
    {
        for (int round = 0; round < 100; ++round) {
            SimKeys::TKeyMessage key;
            for (int keys = 0; keys < 1000 && SimKeys::TakeNextMessage(key);) {
                if (key.Up || key.VirtualKey == VK_CONTROL)
                    continue;
                ++keys;
                Guarded([&] {
                    if (key.Text == QChar(15))
                        doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                    else
                        doc.CurrentTape().Grid().HandleKey(key.VirtualKey, key.Shift, key.Text);
                });
            }
            std::vector<TOsMsgVariables> posted;
            posted.swap(m_posted);
            if (posted.empty())
                break;
            for (const TOsMsgVariables &message : posted)
                Guarded([&] { Run(doc, message.Message, message.LParam); });
        }
        SimKeys::FlushKeyboardMessages();
        m_posted.clear();
    }

    // A quick copy ran since this was last cleared.
    bool QuickCopied = false;

private:
    static void Guarded(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const ETallivorneError &) {
            // The main window catches the program's own faults too.
        }
    }

    void Run(TQvFile &doc, int message, int lParam)
    {
        const auto tapeCommand = [&doc](const char *word) {
            doc.Commands().RunTapeCommand(QString::fromLatin1(word));
        };
        switch (message) {
        case qvCalObj::UM_SelectTapeGridRow: doc.Commands().SelectTapeGridRow(lParam); break;
        case qvCalObj::UM_MemTotalToEntry: doc.Side().MemTotalToEntry(); break;
        case qvCalObj::UM_RecallSideTotal: doc.Side().SideToEntry(); break;
        case qvCalObj::UM_ZeroTotal: tapeCommand("ZeroTotal"); break;
        case qvCalObj::UM_DoLinkWithStoredEntry: doc.Commands().DoLinkWithStoredEntryData(); break;
        case qvCalObj::UM_DoCopyPasteWithStoredEntry: {
            // A quick copy takes its line over the clipboard, which keeps it,
            // and copies a value without a link.
            QuickCopied = true;
            const auto destinations = [&doc] {
                const std::vector<TLinkEnd> ends = LinkEnds(doc);
                return std::count_if(ends.begin(), ends.end(), [](const TLinkEnd &end) { return end.Kind == u'D'; });
            };
            const auto before = destinations();
            doc.Commands().DoCopyPasteWithStoredEntryCommand();
            if (destinations() > before)
                FailOn("a quick copy copies a value without a link", doc.CurrentTape(),
                       QStringLiteral("line %1").arg(doc.CurrentTape().FocusRow()), QStringLiteral("a quick copy"));
            break;
        }
        case qvCalObj::UM_SelectDifferentSeries: tapeCommand("SelectDifferentSeriesObject"); break;
        case qvCalObj::UM_InsertEmbeddedSeries: {
            bool inserted = false;
            doc.Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries"), &inserted);
            const QString chars = lParam == -1 ? m_embeddedChars : lParam > 0 ? QString(QChar(lParam)) : QString();
            if (inserted && !chars.isEmpty())
                SimKeys::TypeText(chars);
            break;
        }
        case qvCalObj::UM_DeleteBracketedSeries:
        case qvCalObj::UM_DeleteSeriesWithLine: tapeCommand("DeleteSeries"); break;
        case qvCalObj::UM_InsertSeries: tapeCommand("InsertNewSeries"); break;
        case ResendChars:
            if (!m_resendChars.isEmpty())
                SimKeys::TypeText(std::exchange(m_resendChars, QString()));
            break;
        default:
            // The window's own business: the Notify window, widths, the
            // memory entry list, the decimal places box.
            break;
        }
    }

    static constexpr int ResendChars = qvMsgSto::WM_USER + 135;
    std::vector<TOsMsgVariables> m_posted;
    QString m_embeddedChars;
    QString m_resendChars;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartDocumentRun((*argv)[0]);
    // The named functions, as the program has them.
    static TFunctionRegistry registry(false);
    static TScopedFunctionLists lists(registry);
    if (!Folder().isValid())
        Fail("a folder for the files", Folder().errorString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))
                            .split(u'\n');
    if (lines.size() < 2 || lines.size() > 64)
        return 0;
    TFuzzClipboard clipboard;
    ClpBdLib::TScopedClipboard scope(clipboard);
    clipboard.Content = Unescaped(lines.takeFirst());
    const QString lineBox = lines.takeFirst();

    TStMediator manager;
    TMainWindow window(manager);
    TFakePageHost host;
    TQvFile doc(host, &manager, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
    doc.PageSet().EnableMemory(true);
    doc.PageSet().EnableSideTape(true);
    doc.PageSet().AddAuxTapePage(QString());
    doc.PageSet().EnableAnnots(true);
    doc.PageSet().ShowLineNums(true);
    doc.PageSet().ShowLinks(true);

    const std::map<QString, std::function<void()>> documentCommands{
        {QStringLiteral("BeginSide"), [&] { doc.Side().BeginSide(); }},
        {QStringLiteral("EndSide"), [&] { doc.Side().EndSide(); }},
        {QStringLiteral("EndSideLink"), [&] { doc.Side().EndSideLink(); }},
        {QStringLiteral("CancelSide"), [&] { doc.Side().CancelSide(); }},
        {QStringLiteral("CopyToSide"), [&] { doc.Side().CopyToSide(); }},
        {QStringLiteral("CopyToSideLock"), [&] { doc.Side().CopyToSideLock(); }},
        {QStringLiteral("CopyToSideUnlock"), [&] { doc.Side().CopyToSideUnlock(); }},
        {QStringLiteral("SideToEntry"), [&] { doc.Side().SideToEntry(); }},
        {QStringLiteral("SideToEntryLink"), [&] { doc.Side().SideToEntryLink(); }},
        {QStringLiteral("MemTotalToEntry"), [&] { doc.Side().MemTotalToEntry(); }},
        {QStringLiteral("MemTotalToEntryLink"), [&] { doc.Side().MemTotalToEntryLink(); }},
        {QStringLiteral("MemEntryToEntry"), [&] { doc.Side().MemEntryToEntry(); }},
        {QStringLiteral("MemPlusEntry"), [&] { doc.Side().MemPlusEntry(); }},
        {QStringLiteral("MemMinusEntry"), [&] { doc.Side().MemMinusEntry(); }},
        {QStringLiteral("MemPlusEntryLink"), [&] { doc.Side().MemPlusEntryLink(); }},
        {QStringLiteral("MemMinusEntryLink"), [&] { doc.Side().MemMinusEntryLink(); }},
        {QStringLiteral("MemPlusTotal"), [&] { doc.Side().MemPlusTotal(); }},
        {QStringLiteral("MemMinusTotal"), [&] { doc.Side().MemMinusTotal(); }},
        {QStringLiteral("MemPlusTotalLock"), [&] { doc.Side().MemPlusTotalLock(); }},
        {QStringLiteral("MemMinusTotalLock"), [&] { doc.Side().MemMinusTotalLock(); }},
        {QStringLiteral("MemPlusTotalUnlock"), [&] { doc.Side().MemPlusTotalUnlock(); }},
        {QStringLiteral("MemMinusTotalUnlock"), [&] { doc.Side().MemMinusTotalUnlock(); }},
        {QStringLiteral("MemClear"), [&] { doc.Side().MemClear(); }},
        {QStringLiteral("MemDeleteLine"), [&] { doc.Side().MemDeleteLine(); }},
        {QStringLiteral("SetupForMemEntryToEntry"), [&] { doc.Side().SetupForMemEntryToEntry(); }},
        {QStringLiteral("TeardownForMemEntryToEntry"), [&] { doc.Side().TeardownForMemEntryToEntry(); }},
        {QStringLiteral("SetAutoAnnotMemTotalState"), [&] { doc.Side().SetAutoAnnotMemTotalState(true); }},
        {QStringLiteral("CopyAsLinkSource"), [&] { doc.Commands().CopyAsLinkSource(); }},
        {QStringLiteral("PasteAsLinkDest"), [&] { doc.Commands().PasteAsLinkDest(); }},
        {QStringLiteral("Unlink"), [&] { doc.Commands().Unlink(); }},
        {QStringLiteral("SelCopy"), [&] { doc.Commands().SelCopy(); }},
        {QStringLiteral("SelCut"), [&] { doc.Commands().SelCut(); }},
        {QStringLiteral("SelDelete"), [&] { doc.Commands().SelDelete(); }},
        {QStringLiteral("SelPaste"), [&] { doc.Commands().SelPaste(); }},
        {QStringLiteral("GoToTapeLine"), [&] { doc.Commands().GoToTapeLine(lineBox); }},
        {QStringLiteral("SetRoundingMethod"), [&] { doc.Commands().SetRoundingMethod(1 - doc.RoundingMethod()); }},
        {QStringLiteral("AddingMachine"), [&] { doc.Commands().SetCurrentTapeDataEntryOption(5); }},
        {QStringLiteral("CentsMode"), [&] { doc.Commands().SetAddingMachineCentsMode(true); }},
        {QStringLiteral("SideTape"), [&] { doc.PageSet().EnableSideTape(!doc.SideTape()); }},
        {QStringLiteral("MemoryTape"), [&] { doc.PageSet().EnableMemory(!doc.MemoryTape()); }},
        {QStringLiteral("AuxTape"), [&] { doc.PageSet().EnableNewAuxTape(); }},
        {QStringLiteral("ShowLineNums"),
         [&] { doc.PageSet().ShowLineNums(!doc.CurrentTape().Layout().IsLineNumbersShown()); }},
        {QStringLiteral("ShowLinks"), [&] { doc.PageSet().ShowLinks(!doc.CurrentTape().Layout().IsLinksShown()); }},
        {QStringLiteral("Annotations"), [&] { doc.CurrentTape().Focus().FocusColumnOfKind(TTapeColumn::Annotations); }},
        {QStringLiteral("Entries"), [&] { doc.CurrentTape().Focus().FocusColumnOfKind(TTapeColumn::Entries); }},
        {QStringLiteral("Enter"),
         [&] { doc.CurrentTape().Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r")); }},
    };

    std::optional<QString> expected = clipboard.Content;
    int settled = 0;
    for (const QString &line : lines) {
        const QString step = line.left(40);
        try {
            if (line.size() == 5 && line.startsWith(QStringLiteral("Page")) && line.at(4).isDigit()) {
                host.Control->ClickTab(line.at(4).digitValue());
            } else if (const auto command = documentCommands.find(line); command != documentCommands.end()) {
                command->second();
            } else if (const std::optional<int> places = NumberAfter(line, QStringLiteral("Decimals"))) {
                doc.Commands().SpecifyTapeDecimalPlaces(*places);
            } else if (const std::optional<int> option = NumberAfter(line, QStringLiteral("DataEntry"))) {
                doc.Commands().SetCurrentTapeDataEntryOption(*option);
            } else if (NumberAfter(line, QStringLiteral("Line"))) {
                doc.Commands().GoToTapeLine(line.mid(4));
            } else if (!doc.Commands().RunTapeCommand(line)) {
                // Key by key: what a key posts runs before the next key.
                for (const QChar c : line.left(32)) {
                    TypeIntoGrid(doc.CurrentTape().Grid(), QString(c));
                    window.RunPending(doc);
                }
            }
        } catch (const ETallivorneError &) {
            // The program's own faults are caught at the command boundary.
        }
        window.RunPending(doc);
        if (ChangesClipboard(line) || std::exchange(window.QuickCopied, false))
            expected = clipboard.Content;
        Check(clipboard.Content == expected, "the clipboard changes only by the tape's own clipboard commands",
              step);
        CheckTapes(doc, step);
        if (!IsAnyTapeTyping(doc)) {
            CheckWhatAUserSees(doc, step);
            if (++settled % 4 == 0)
                CheckSaveAndOpen(doc, step);
        }
    }

    if (doc.IsSideCalculationActive())
        doc.Side().CancelSide();
    doc.Side().TeardownForMemEntryToEntry();
    window.RunPending(doc);
    bool clearedByHand = false;
    for (TCalculator *tape : doc.Tapes()) {
        // In the entries cell, a line being typed counts as typed once it is
        // completed; one that cannot be completed goes back to what it held,
        // as Esc takes it.
        tape->Focus().FocusColumnOfKind(TTapeColumn::Entries);
        if (!tape->Typing().CompleteFocusEntry())
            if (TSeriesBase *series = tape->CurrentSeries(); series && series->IsFocusedEntryChanged())
                tape->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
        window.RunPending(doc);
        // A line inserted inside the tape and left blank or holding only an
        // operator holds the focus until the user enters a number or deletes
        // the line, as the tape tells them when the focus would leave it: it
        // is deleted.
        if (TSeriesBase *series = tape->CurrentSeries()) {
            QString message;
            if (!series->CanLeaveLine(tape->FocusRow(), message)) {
                tape->DeleteLine();
                window.RunPending(doc);
            }
        }
        // The last line may be left holding what was typed on it: the user
        // clears it by going there and pressing Esc. Where the focus cannot
        // go there yet (an incomplete embedded series holds it), the line is
        // cleared as Esc would clear it.
        TTapeRows &rows = tape->Rows();
        if (tape->Structure().IsOrdinaryEntryLine(rows.LastRow()) && !rows.IsEntryBlank(rows.LastRow())) {
            tape->Focus().MoveToLastLine();
            if (tape->FocusRow() == rows.LastRow()) {
                tape->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
                window.RunPending(doc);
            } else {
                rows.SetCellText(tape->Layout().EntriesColumn(), rows.LastRow(), QString());
                clearedByHand = true;
            }
        }
        // What stands on the typing line of an embedded series still being
        // typed is not part of it until completed (Esc there can even put
        // the empty-entry template back): it is cleared, as the tape's last
        // line is.
        if (const TFoundRow closing = EmbeddedTypingRow(*tape);
            closing && tape->Structure().IsOrdinaryEntryLine(*closing) && !rows.IsEntryBlank(*closing)) {
            rows.SetCellText(tape->Layout().EntriesColumn(), *closing, QString());
            clearedByHand = true;
        }
    }
    // Every other line holds an entry its series takes.
    for (TCalculator *tape : doc.Tapes())
        if (!AreAllEntriesValid(*tape))
            FailOn("every entry left on a tape is valid", *tape, QStringLiteral("focus %1").arg(tape->FocusRow()),
                   QStringLiteral("at the end"));
    // Lines cleared by hand are no state a user reaches.
    if (!clearedByHand && !IsAnyTapeTyping(doc)) {
        CheckWhatAUserSees(doc, QStringLiteral("at the end"));
        CheckSaveAndOpen(doc, QStringLiteral("at the end"));
    }
    for (TCalculator *tape : doc.Tapes()) {
        const auto before = LinesOf(*tape);
        try {
            tape->Recalc().RecalculateAllSeries();
        } catch (const ETallivorneError &) {
            return 0;
        }
        const auto after = LinesOf(*tape);
        if (after != before) {
            QString detail = tape->TapeName();
            for (size_t i = 0; i < std::max(before.size(), after.size()); ++i)
                detail += QStringLiteral("\n") + QString::fromStdString(i < before.size() ? before[i] : "-")
                          + QStringLiteral("  ->  ") + QString::fromStdString(i < after.size() ? after[i] : "-");
            Fail("a full recalculation changes no line", detail);
        }
    }
    return 0;
}
