// Any text on the clipboard, then what opening the tape Edit menu computes
// without a window: the current tape's decision record and the Paste >
// Text rule, for a small tape with a series, a group total and a grand
// total. The input's first byte picks the focus line and whether the
// annotation cell has the focus; the rest is the clipboard's text, read as
// UTF-8.
//
// Neither the tape nor the clipboard changes; a tape record on the
// clipboard always disables Paste > Text. Nothing may crash or trip a
// sanitizer.
#include "FuzzDocument.h"

#include "CalcEditMenu.h"
#include "FakePageHost.h"
#include "GridTyping.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qxGloTyp.h"

#include <memory>
#include <optional>

using namespace Fuzz;

namespace {

QStringList LinesOf(const TCalculator &tape)
{
    QStringList lines;
    for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
        lines << tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row) + u'|'
                     + tape.Rows().GetAnnotationText(row);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartDocumentRun((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t head = data[0];
    TFuzzClipboard clipboard;
    ClpBdLib::TScopedClipboard scope(clipboard);

    TFakePageHost host;
    TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
    doc.PageSet().EnableAnnots(true);
    TCalculator &tape = doc.CurrentTape();
    TypeIntoGrid(tape.Grid(), QStringLiteral("12+7\r"));
    doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    TypeIntoGrid(tape.Grid(), QStringLiteral("5*3\r"));
    doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    doc.Commands().RunTapeCommand(QStringLiteral("InsertGroupTotal"));
    TypeIntoGrid(tape.Grid(), QStringLiteral("2-1.5\r"));
    doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    doc.Commands().RunTapeCommand(QStringLiteral("InsertGrandTotal"));
    const int lines = tape.Rows().LineCount();
    tape.Focus().MoveToRow(1 + (head & 0x7F) % lines);
    if (head & 0x80)
        tape.Focus().FocusColumnOfKind(TTapeColumn::Annotations);

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    clipboard.Content = text;
    const int writes = clipboard.Writes;
    const QStringList before = LinesOf(tape);
    const int focus = tape.Grid().Row();

    TMedFileMgr_EditTapeMenuDecisionInfo record;
    doc.States().GetEditTapeMenuDecisionInfo(record);
    const bool pasteText = TCalcEditMenu::PasteTextEnabled(record);

    if (clipboard.Content != text || clipboard.Writes != writes)
        Fail("the clipboard is unchanged", text);
    if (LinesOf(tape) != before || tape.Grid().Row() != focus)
        Fail("the tape is unchanged", text);
    const bool tapeRecord = record.ClipboardHoldsTapeLine || record.ClipboardHoldsCalcSeries
                            || record.ClipboardHoldsEmbeddedSeries || record.ClipboardHoldsEntireTape
                            || record.ClipboardHoldsGroupTotalRange || record.ClipboardHoldsGrandTotalRange;
    if (tapeRecord && pasteText)
        Fail("a tape record on the clipboard disables Paste > Text", text);
    if (pasteText && !record.AnnotationCellFocused && !record.ClipboardTextIsValidEntry)
        Fail("an entry cell takes only a valid entry text", text);
    return 0;
}
