// Commands and keys on a document with a main, memory, side and auxiliary
// tape. The input's first line is the clipboard text ("\r", "\n" and "\t"
// written as such), its second the line box's text, every further line a
// command word (a tape command, a side or memory command, "GoToTapeLine",
// "Page0" to "Page3", "Enter", "AddingMachine" for the current tape's data
// entry option, "CentsMode" for the adding machine's cents) or, for any
// other line, keys typed into the current tape. After each step: no
// annotation holds a control character, the clipboard changed only by the
// tape's own copy, cut and paste commands, and the focus of every tape lies
// on a tape line. At the end, once the line being typed is completed and
// an uncompleted last line cleared, every entry is valid and a full
// recalculation of every tape changes none of its lines.
#include "FuzzDocument.h"

#include "GridTyping.h"
#include "Exceptions.h"
#include "FakePageHost.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "tExtGrid_keys.h"


#include <functional>
#include <map>
#include <memory>
#include <optional>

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

// The external total line of a completed embedded series keeps only its
// operator until the link manager feeds it the embedded total through the
// permanent link; the document has no link manager yet.
bool IsUnfedExternalTotal(const TCalculator &tape, int row)
{
    const TTapeStructure &structure = tape.Structure();
    if (!structure.IsEmbeddedSeriesExternalTotalRow(row) || !tape.Rows().IsOperatorOnlyAt(row))
        return false;
    const TFoundRow total = structure.FindPreviousRowOutsideLineGroup(row - 1);
    return total && structure.IsTotalKindLine(*total);
}

// Every ordinary entry line holds a valid entry, but a blank last line and
// an unfed external total line.
bool AreAllEntriesValid(TCalculator &tape)
{
    const TTapeRows &rows = tape.Rows();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        if (!tape.Structure().IsOrdinaryEntryLine(row) || IsUnfedExternalTotal(tape, row))
            continue;
        if (row == rows.LastRow() && rows.IsEntryBlank(row))
            continue;
        if (!tape.IsEntryValidAt(row))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartDocumentRun((*argv)[0]);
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

    TFakePageHost host;
    TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
    doc.PageSet().EnableMemory(true);
    doc.PageSet().EnableSideTape(true);
    doc.PageSet().AddAuxTapePage(QString());
    doc.PageSet().EnableAnnots(true);

    const std::map<QString, std::function<void()>> documentCommands{
        {QStringLiteral("BeginSide"), [&] { doc.Side().BeginSide(); }},
        {QStringLiteral("EndSide"), [&] { doc.Side().EndSide(); }},
        {QStringLiteral("CancelSide"), [&] { doc.Side().CancelSide(); }},
        {QStringLiteral("CopyToSide"), [&] { doc.Side().CopyToSide(); }},
        {QStringLiteral("CopyToSideLock"), [&] { doc.Side().CopyToSideLock(); }},
        {QStringLiteral("CopyToSideUnlock"), [&] { doc.Side().CopyToSideUnlock(); }},
        {QStringLiteral("SideToEntry"), [&] { doc.Side().SideToEntry(); }},
        {QStringLiteral("MemTotalToEntry"), [&] { doc.Side().MemTotalToEntry(); }},
        {QStringLiteral("MemEntryToEntry"), [&] { doc.Side().MemEntryToEntry(); }},
        {QStringLiteral("MemPlusEntry"), [&] { doc.Side().MemPlusEntry(); }},
        {QStringLiteral("MemMinusEntry"), [&] { doc.Side().MemMinusEntry(); }},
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
        {QStringLiteral("SelCopy"), [&] { doc.Commands().SelCopy(); }},
        {QStringLiteral("SelCut"), [&] { doc.Commands().SelCut(); }},
        {QStringLiteral("SelDelete"), [&] { doc.Commands().SelDelete(); }},
        {QStringLiteral("SelPaste"), [&] { doc.Commands().SelPaste(); }},
        {QStringLiteral("GoToTapeLine"), [&] { doc.Commands().GoToTapeLine(lineBox); }},
        {QStringLiteral("SetRoundingMethod"), [&] { doc.Commands().SetRoundingMethod(1 - doc.RoundingMethod()); }},
        {QStringLiteral("AddingMachine"), [&] { doc.Commands().SetCurrentTapeDataEntryOption(5); }},
        {QStringLiteral("CentsMode"), [&] { doc.Commands().SetAddingMachineCentsMode(true); }},
        {QStringLiteral("Annotations"), [&] { doc.CurrentTape().Focus().FocusColumnOfKind(TTapeColumn::Annotations); }},
        {QStringLiteral("Entries"), [&] { doc.CurrentTape().Focus().FocusColumnOfKind(TTapeColumn::Entries); }},
        {QStringLiteral("Enter"),
         [&] { doc.CurrentTape().Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r")); }},
    };

    std::optional<QString> expected = clipboard.Content;
    for (const QString &line : lines) {
        const QString step = line.left(40);
        try {
            if (line.size() == 5 && line.startsWith(QStringLiteral("Page")) && line.at(4).isDigit()) {
                host.Control->ClickTab(line.at(4).digitValue());
            } else if (const auto command = documentCommands.find(line); command != documentCommands.end()) {
                command->second();
            } else if (!doc.Commands().RunTapeCommand(line)) {
                TypeIntoGrid(doc.CurrentTape().Grid(), line.left(32));
            }
        } catch (const ETallivorneError &) {
            // The program's own faults are caught at the command boundary.
        }
        SimKeys::FlushKeyboardMessages();
        if (ChangesClipboard(line))
            expected = clipboard.Content;
        Check(clipboard.Content == expected, "the clipboard changes only by the tape's own clipboard commands",
              step);
        CheckTapes(doc, step);
    }

    if (doc.IsSideCalculationActive())
        doc.Side().CancelSide();
    doc.Side().TeardownForMemEntryToEntry();
    for (TCalculator *tape : doc.Tapes()) {
        // In the entries cell, a line being typed counts as typed once it is
        // completed; one that cannot be completed goes back to what it held,
        // as Esc takes it.
        tape->Focus().FocusColumnOfKind(TTapeColumn::Entries);
        if (!tape->Typing().CompleteFocusEntry())
            if (TSeriesBase *series = tape->CurrentSeries(); series && series->IsFocusedEntryChanged())
                tape->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
        // A line inserted inside the tape and left blank or holding only an
        // operator holds the focus until the user enters a number or deletes
        // the line, as the tape tells them when the focus would leave it: it
        // is deleted.
        if (TSeriesBase *series = tape->CurrentSeries()) {
            QString message;
            if (!series->CanLeaveLine(tape->FocusRow(), message))
                tape->DeleteLine();
        }
        // The last line may be left holding what was typed on it: the user
        // clears it by going there and pressing Esc. Where the focus cannot
        // go there yet (an incomplete embedded series holds it), the line is
        // cleared as Esc would clear it.
        TTapeRows &rows = tape->Rows();
        if (tape->Structure().IsOrdinaryEntryLine(rows.LastRow()) && !rows.IsEntryBlank(rows.LastRow())) {
            tape->Focus().MoveToLastLine();
            if (tape->FocusRow() == rows.LastRow())
                tape->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
            else
                rows.SetCellText(tape->Layout().EntriesColumn(), rows.LastRow(), QString());
        }
        // Every other line holds an entry its series takes, unless the focus
        // is held inside an embedded series still being typed.
        const TTapeStructure &structure = tape->Structure();
        const int focus = tape->FocusRow();
        const TFoundRow end = structure.IsInEmbeddedSeries(focus) ? structure.FindEmbeddedSeriesEnd(focus) : TFoundRow();
        const TFoundRow closing = end ? structure.FindPreviousRowOutsideLineGroup(*end) : TFoundRow();
        const bool typingEmbedded = closing && !structure.IsTotalKindLine(*closing);
        // What stands on that series' typing line is not part of it until
        // completed (Esc there can even put the empty-entry template back):
        // it is cleared, as the tape's last line is.
        if (typingEmbedded && structure.IsOrdinaryEntryLine(*closing) && !rows.IsEntryBlank(*closing))
            rows.SetCellText(tape->Layout().EntriesColumn(), *closing, QString());
        const auto before = LinesOf(*tape);
        if (!typingEmbedded && !AreAllEntriesValid(*tape)) {
            QString detail = tape->TapeName() + QStringLiteral(" focus %1").arg(tape->FocusRow());
            for (const std::string &line : before)
                detail += QStringLiteral("\n") + QString::fromStdString(line);
            Fail("every entry left on a tape is valid", detail);
        }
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
