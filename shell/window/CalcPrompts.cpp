/*
 * Decides whether a destructive command may go ahead, asking the user where needed. The methods
 * typically fetch facts about the current document through the mediator, weigh them against the
 * confirmation switches in the settings, and pick a text; true means proceed. Confirm treats an
 * empty text as nothing to ask and agrees at once, so a method can fall through its cases without
 * choosing one. What a missing answer means differs from method to method: some refuse, some go
 * on, and some assume facts that lead to a question. The save questions return the full answer,
 * because No and Cancel lead to different things.
 */
#include "CalcPrompts.h"

#include "CalcFiles.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"

#include <QFileInfo>

namespace {

const QString ConfirmCaption = QStringLiteral("Tallivorne - Confirm");

// The pieces of the delete-line texts; the position word ("leading" or
// "trailing") goes between them.
const QString E1 = QStringLiteral(
    "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns \r\n"
    "containing data.  Lines within the embedded \r\ncalculation series and/or its external total line \r\n"
    "and/or the external total line's ");
// The spaces around the position word belong to the pieces: E1 ends with one and E2 begins with
// one, so E1, "leading" and E2 read as "the external total line's leading total line". Trimming a
// piece would run the words together.
const QString E2 = QStringLiteral(
    " total \r\nline are assigned to table columns.  Deleting \r\nthis embedded calculation series will cause \r\n"
    "these table columns to be removed from \r\nthe table if you proceed.");
const QString E3 = QStringLiteral("Confirm delete of embedded calculation series \r\nwhose external total line's ");
const QString E4 = QStringLiteral(" total \r\nline is assigned to a table column that \r\ncontains data.  That ");
const QString E5 = QStringLiteral(" total line's table \r\ncolumn will be removed from the table if \r\nyou proceed.");
// This text stands alone and takes no position word, as it is used when the leading or trailing
// total's column holds no data.
const QString E6 = QStringLiteral(
    "Confirm delete embedded calculation series \r\nthat will also delete one or more table \r\n"
    "columns containing data.  The table columns \r\nwill be removed from the table if you proceed.");
const QString L1 = QStringLiteral(
    "Confirm delete tape line assigned to a table \r\ncolumn that contains data, and whose ");
const QString L2 = QStringLiteral(
    " \r\ntotal line is assigned to a table column that \r\ncontains data.  Deleting this line will also \r\n"
    "delete the ");
const QString L3 = QStringLiteral(
    " total line. Both table columns \r\nwill be removed from the table if you proceed.");
const QString L4 = QStringLiteral(
    "Confirm delete tape line assigned to a table \r\ncolumn that contains data.  The table column \r\n"
    "will be removed from the table if you proceed.");
const QString L5 = QStringLiteral("Confirm delete tape line whose ");
// The position word goes in twice, after L5 and after this piece, which is why it ends with a
// space.
const QString L6 = QStringLiteral(
    " total \r\nline is assigned to a table column that \r\ncontains data.  Deleting this line will delete \r\nthe ");
const QString L7 = QStringLiteral(
    " total line. The table column \r\nwill be removed from the table if you proceed.");

// The pointer is dereferenced without a test, so the settings must exist before a prompt that
// reads them is called.
const TApplControlData &Settings()
{
    return *qxGloObj::ApplControlData();
}

// The fact record the manager fills; nullopt when the event has no handler.
template <class TRecord>
std::optional<TRecord> Ask(const TfrmCalc &window, const QString &event, const TMedParam *in = nullptr)
{
    return window.Mediator().Ask<TRecord>(event, in);
}

} // namespace

TCalcPrompts::TCalcPrompts(TfrmCalc &window) : m_window(window) {}

// Anything but OK counts as a refusal, including closing the box.
bool TCalcPrompts::Confirm(const QString &text) const
{
    if (text.isEmpty())
        return true;
    MessageBeep();
    return ShowMessageBox(text, ConfirmCaption, TMsgButtons::OkCancel, TMsgIcon::Question) == TMsgResult::Ok;
}

// Here the caller supplies the caption, and the box is shown even for an empty text, unlike in
// Confirm.
bool TCalcPrompts::AnswerDocumentQuestion(const QString &text, const QString &caption)
{
    MessageBeep();
    return ShowMessageBox(text, caption, TMsgButtons::OkCancel, TMsgIcon::Question) == TMsgResult::Ok;
}

// --- Saving ---------------------------------------------------------------------------------------

QString TCalcPrompts::ListFileNames(const QStringList &fileNames)
{
    // Folders are left out, so a/one.txt and b/two.txt are listed as one.txt and two.txt, with a
    // comma and a line break between them.
    QStringList names;
    for (const QString &name : fileNames)
        names << QFileInfo(name).fileName();
    return names.join(QStringLiteral(",\r\n"));
}

TMsgResult TCalcPrompts::ConfirmSaveFile(const QString &fileName)
{
    const QString text = QStringLiteral("File \"") + QFileInfo(fileName).fileName() +
                         QStringLiteral("\" changed.  \r\nDo you want to save the changes?");
    const TMsgResult answer = ShowMessageBox(text, ConfirmCaption, TMsgButtons::YesNoCancel, TMsgIcon::Question);
    // No and Cancel go back unchanged, so the caller can tell going on without saving from
    // stopping altogether.
    if (answer != TMsgResult::Yes)
        return answer;
    // After Yes the result of the saving itself is returned, so a Cancel that comes from SaveFile
    // also reaches the caller.
    return m_window.CalcFiles().SaveFile(fileName);
}

// Yes to the first question saves nothing yet; it only leads to a separate question for each file.
// The result is the answer for the last file asked about. With three files answered Yes, then
// Cancel, the result is Cancel: the third is not asked about, and a first file already saved stays
// saved. An empty list answered with Yes returns Yes.
TMsgResult TCalcPrompts::ConfirmSaveFiles(const QStringList &fileNames)
{
    const QString text = QStringLiteral("Files \r\n\"") + ListFileNames(fileNames) +
                         QStringLiteral("\" changed.  \r\nDo you want to save one or more of the changed files?");
    TMsgResult answer = ShowMessageBox(text, ConfirmCaption, TMsgButtons::YesNoCancel, TMsgIcon::Question);
    if (answer != TMsgResult::Yes)
        return answer;
    for (const QString &name : fileNames) {
        answer = ConfirmSaveFile(name);
        if (answer == TMsgResult::Cancel)
            break;
    }
    return answer;
}

// --- Lines and series -----------------------------------------------------------------------------

bool TCalcPrompts::ConfirmDeleteLine()
{
    const auto line = Ask<TMedFileMgr_TapeLineStateVariables>(m_window, QStringLiteral("FileMgr_GetCurrentTapeLineState"));
    // Without the facts about the line nothing can be judged, so the deletion is refused.
    if (!line)
        return false;
    // The last line is refused outright instead of being asked about. The reason is stored before
    // the beep, so it is already in place when the user hears it.
    if (line->OnLastLine) {
        qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot delete the last tape line."));
        MessageBeep();
        return false;
    }
    const TApplControlData &settings = Settings();
    const bool tableColumns = settings.ConfirmDeleteTableColumn();
    const bool H = line->LineColumnHoldsData;
    const bool G = line->SeriesTotalColumnHoldsData;
    const bool A = line->EmbeddedSeriesColumnHoldsData;
    const QString &W = line->TotalPosition;

    // The first case that fits decides, so the order matters. The statistics cases come first
    // because there the deletion takes more than the line itself. The two about a total line next
    // to statistical functions ask whatever the settings say; the group boundary asks only with
    // the series switch on, and otherwise the line is judged by the cases further down.
    QString text;
    if (line->InnerZeroTotalAfterStatistics)
        text = QStringLiteral("Deleting this zero total line will \r\ndelete the statistical functions that \r\n"
                              "precede it if you proceed.");
    else if (line->OnStatisticsGroupBoundary && settings.ConfirmDeleteSeries())
        text = QStringLiteral("Confirm delete statistical function group.");
    else if (line->TotalPrecedesStatistics)
        text = QStringLiteral("Deleting this total line will \r\ndelete the statistical functions that \r\n"
                              "follow it if you proceed.");
    else if (line->OnExternalTotalLine) {
        // With data in the leading or trailing total's column and in another one, the text is E1
        // to E2. With only that total's column it is E3 to E5, and without it E6. If the table
        // column switch is off, only the series question remains; the plain line question further
        // down is not reached from an external total line.
        if (tableColumns && (H || G || A)) {
            if (G && (A || H))
                text = E1 + W + E2;
            else if (G)
                text = E3 + W + E4 + W + E5;
            else
                text = E6;
        } else if (settings.ConfirmDeleteSeries())
            text = QStringLiteral("Confirm delete embedded calculation series.");
    } else if (tableColumns && (H || G)) {
        // For an ordinary line with both columns holding data and the position "trailing", the
        // text says that the trailing total line is deleted as well and both columns are removed.
        // With just one of them filled, L4 or L5 to L7 names the single column that goes.
        if (H && G)
            text = L1 + W + L2 + W + L3;
        else if (H)
            text = L4;
        else
            text = L5 + W + L6 + W + L7;
    } else if (settings.ConfirmDeleteLine())
        text = QStringLiteral("Confirm delete tape line.");
    // When no case has set a text, this returns true without showing a box.
    return Confirm(text);
}

// Asks less than a deletion does: only the column of the leading or trailing total matters here. A
// cut line whose own column holds data is let through without a question.
bool TCalcPrompts::ConfirmCutLine()
{
    const auto line = Ask<TMedFileMgr_TapeLineStateVariables>(m_window, QStringLiteral("FileMgr_GetCurrentTapeLineState"));
    if (!line)
        return false;
    if (!line->SeriesTotalColumnHoldsData || !Settings().ConfirmDeleteTableColumn())
        return true;
    const QString &W = line->TotalPosition;
    return Confirm(QStringLiteral("Confirm cut of tape line whose ") + W +
                   QStringLiteral(" total \r\nline is assigned to a table column that \r\ncontains data.  Cutting "
                                  "this line will delete \r\nthe ") +
                   W + QStringLiteral(" total line. The table column \r\nwill be removed from the table if you proceed."));
}

bool TCalcPrompts::ConfirmCutEmbeddedSeries()
{
    const auto series = Ask<TMedFileMgr_SeriesStateVariables>(m_window, QStringLiteral("FileMgr_GetCurrentSeriesState"));
    // A series that is not embedded can't be cut by this command, and a missing answer is treated
    // the same way: both refuse.
    if (!series || !series->SeriesIsEmbedded)
        return false;
    const QString &T = series->ColumnText;
    // An empty position word also skips the question, since the sentence names the total line by
    // it in two places.
    if (!Settings().ConfirmDeleteTableColumn() || !series->EmbeddedSeriesColumnHoldsData || T.isEmpty())
        return true;
    return Confirm(QStringLiteral("Confirm cut of embedded calculation series \r\nwhose external total line's ") + T +
                   QStringLiteral(" total \r\nline is assigned to a table column that \r\ncontains data.  That ") + T +
                   QStringLiteral(" total line's table \r\ncolumn will be removed from the table if \r\nyou proceed."));
}

bool TCalcPrompts::ConfirmDeleteSeries()
{
    // Without an answer every fact counts as false.
    const TMedFileMgr_SeriesStateVariables series =
        Ask<TMedFileMgr_SeriesStateVariables>(m_window, QStringLiteral("FileMgr_GetCurrentSeriesState"))
            .value_or(TMedFileMgr_SeriesStateVariables());
    const TApplControlData &settings = Settings();
    // The loss of table data is checked first and is asked about even for a series of one item.
    // Without such a loss, a group or grand total series or a series with a single item goes
    // without a question. Other series are asked about only when the series switch is on.
    QString text;
    if (settings.ConfirmDeleteTableColumn() &&
        (series.TableColumnHoldsSeriesData || series.EmbeddedSeriesColumnHoldsData)) {
        // All three texts warn of the same loss; only the kind of series they name differs, and
        // being embedded takes precedence over being a total series.
        if (series.SeriesIsEmbedded)
            text = QStringLiteral(
                "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns \r\n"
                "containing data.  Lines within the embedded \r\ncalculation series and/or its external total line \r\n"
                "and/or the external total line's leading or \r\ntrailing total line are assigned to table columns.\r\n"
                "Deleting this embedded calculation series will \r\ncause these table columns to be removed from \r\n"
                "the table if you proceed.");
        else if (series.FocusInTotalSeries)
            text = QStringLiteral(
                "Confirm delete group or grand total series that \r\nwill also delete one or more table columns \r\n"
                "containing data.  The table columns will be \r\nremoved from the table if you proceed.");
        else
            text = QStringLiteral(
                "Confirm delete calculation series that \r\nwill also delete one or more table columns \r\n"
                "containing data.  The table columns will be \r\nremoved from the table if you proceed.");
    } else if (series.FocusInTotalSeries || series.ItemCount == 1) {
        // Nothing to ask.
    } else if (settings.ConfirmDeleteSeries())
        text = series.SeriesIsEmbedded ? QStringLiteral("Confirm delete embedded calculation series.")
                                       : QStringLiteral("Confirm delete calculation series.");
    return Confirm(text);
}

bool TCalcPrompts::ConfirmEmptyEmbeddedSeries()
{
    // Without an answer: an embedded series feeding a table column that
    // holds data, of more than one entry line.
    TMedFileMgr_SeriesStateVariables unknown;
    // These values make a missing answer lead to the strongest question, as long as the table
    // column switch is on, rather than to silent emptying.
    unknown.SeriesIsEmbedded = true;
    unknown.TableColumnHoldsSeriesData = true;
    const TMedFileMgr_SeriesStateVariables series =
        Ask<TMedFileMgr_SeriesStateVariables>(m_window, QStringLiteral("FileMgr_GetCurrentSeriesState")).value_or(unknown);
    // Only an embedded series can be emptied here, so any other is refused without a message.
    if (!series.SeriesIsEmbedded)
        return false;
    const TApplControlData &settings = Settings();
    QString text;
    // A series with an item count of 1 that feeds no filled column is emptied without asking. If
    // it does feed one and the table column switch is on, the question comes all the same.
    if (settings.ConfirmDeleteTableColumn() && series.TableColumnHoldsSeriesData)
        text = QStringLiteral("Confirm empty embedded series that will \r\nalso delete one or more table columns \r\n"
                              "containing data.  The table columns will \r\nbe removed from the table if you proceed.");
    else if (series.ItemCount == 1) {
        // Nothing to ask.
    } else if (settings.ConfirmDeleteSeries())
        text = QStringLiteral("Confirm empty embedded calculation series.");
    return Confirm(text);
}

// --- Tapes ------------------------------------------------------------------------------------------

bool TCalcPrompts::ConfirmEraseTape()
{
    const bool tableData =
        Ask<TMedBoolean>(m_window, QStringLiteral("FileMgr_ATableColHasCurrTapeData")).value_or(TMedBoolean()).Value;
    const TApplControlData &settings = Settings();
    // With this switch off, a tape that feeds table columns is treated like any other: the plain
    // erase question below follows if its own switch is on. With both off the tape is erased
    // without asking.
    if (tableData && settings.ConfirmDeleteTableColumn())
        return Confirm(QStringLiteral("Confirm erase Tape that will also delete \r\none or more table columns "
                                      "containing data.  \r\nThe table columns will be removed from the \r\n"
                                      "table if you proceed."));
    if (settings.ConfirmEraseTape())
        return Confirm(QStringLiteral("Confirm erase tape."));
    return true;
}

bool TCalcPrompts::ConfirmClearMemory()
{
    // Without an answer the memory tape counts as empty.
    TMedFileMgr_MemoryState unknown;
    // Set explicitly so that a missing answer ends at the empty test below, with no question and
    // permission to go on.
    unknown.MemoryTapeEmpty = true;
    const TMedFileMgr_MemoryState memory =
        Ask<TMedFileMgr_MemoryState>(m_window, QStringLiteral("FileMgr_GetMemoryState")).value_or(unknown);
    // An empty memory tape has nothing to lose, so the settings are not even looked at.
    if (memory.MemoryTapeEmpty)
        return true;
    const TApplControlData &settings = Settings();
    if (memory.TableColumnHoldsMemoryData && settings.ConfirmDeleteTableColumn())
        return Confirm(QStringLiteral("Confirm clear Memory that will also delete \r\none or more table columns "
                                      "containing data.  \r\nThe table columns will be removed from the \r\n"
                                      "table if you proceed."));
    // Clearing Memory has no switch of its own here; it follows the one for erasing a tape.
    if (settings.ConfirmEraseTape())
        return Confirm(QStringLiteral("Confirm clear Memory."));
    return true;
}

// Shared by the Memory, Side Tape and auxiliary tape prompts, which pass in their own wording. The
// tape name goes with the event to say which tape is meant.
bool TCalcPrompts::ConfirmDisablingTape(const QString &tapeName, const QString &tableColumnText,
                                        const QString &contentText) const
{
    const TMedString name(tapeName);
    const TMedFileMgr_DisablingTapeState tape =
        Ask<TMedFileMgr_DisablingTapeState>(m_window, QStringLiteral("FileMgr_GetDisablingTapeState"), &name)
            .value_or(TMedFileMgr_DisablingTapeState());
    // The switch governs only the warning about table columns. If it is off, a tape that isn't
    // empty still brings up the second question, because losing the contents is asked about
    // whatever the settings say.
    if (tape.TableColumnHoldsData && Settings().ConfirmDeleteTableColumn())
        return Confirm(tableColumnText);
    if (!tape.TapeEmpty)
        return Confirm(contentText);
    return true;
}

bool TCalcPrompts::ConfirmDisableMemory()
{
    const auto enabled =
        Ask<TMedFileMgr_DocumentEnabledState>(m_window, QStringLiteral("FileMgr_GetMemoryEnabledState"));
    // False here means there is nothing to disable, so the caller can't tell it from a refusal by
    // the user.
    if (!enabled || !enabled->EnabledInCurrentDocument)
        return false;
    return ConfirmDisablingTape(
        QStringLiteral("Memory"),
        QStringLiteral("Confirm disable Memory that will also delete \r\none or more table columns containing data.  "
                       "\r\nThe contents of the Memory Tape will be lost, \r\nand the table columns will be removed "
                       "from the \r\ntable if you proceed."),
        QStringLiteral("Confirm disable Memory.  The \r\ncontents of the Memory Tape \r\nwill be lost if you proceed."));
}

bool TCalcPrompts::ConfirmDisableSideTape()
{
    const auto side = Ask<TMedFileMgr_SideTapeState>(m_window, QStringLiteral("FileMgr_GetSideTapeState"));
    // As with Memory, a missing answer or a document without a side tape refuses the command and
    // shows no box.
    if (!side || !side->CurrentDocumentHasSideTape)
        return false;
    return ConfirmDisablingTape(
        QStringLiteral("Side Tape"),
        QStringLiteral("Confirm disable Side Tape that will also \r\ndelete one or more table columns containing "
                       "\r\ndata.  The contents of the Side Tape will \r\nbe lost, and the table columns will be "
                       "removed \r\nfrom the table if you proceed."),
        QStringLiteral("Confirm disable Side Tape.  \r\nThe contents of the Side Tape \r\nwill be lost if you proceed."));
}

// The cut to six characters comes before the ampersand is removed, so the accelerator sign counts
// as one of the six. A caption such as "Aux &1: Rent" is cut to "Aux &1" and becomes "Aux 1"; in
// the opposite order the colon would be kept too.
QString TCalcPrompts::AuxTapeNameFromCaption(const QString &caption)
{
    return caption.left(6).remove(u'&');
}

bool TCalcPrompts::ConfirmDisableAuxTape(const QString &caption)
{
    const QString event = QStringLiteral("FileMgr_GetDisablingTapeState");
    // Without a handler the command goes ahead. Testing it here keeps ConfirmDisablingTape from
    // judging the tape by default values.
    if (!m_window.Mediator().IsHandled(event))
        return true;
    // The caption as the menu shows it: "&&" is one "&", a single "&"
    // marks the accelerator.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand is skipped and the character after it is taken as it stands. "R&&D &Tax"
        // becomes "R&D Tax": the first pair gives one ampersand and the single one disappears. An
        // ampersand at the very end has nothing after it and is kept, which also keeps the index
        // inside the text.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    const QString quoted = QStringLiteral("Confirm disable Auxiliary Tape \"") + shown + u'"';
    // Two forms of the caption are used on purpose: the short name identifies the tape for the
    // manager, while the full text as shown in the menu goes into the question.
    return ConfirmDisablingTape(
        AuxTapeNameFromCaption(caption),
        quoted + QStringLiteral(" \r\nthat will also delete one or more table \r\ncolumns containing data.  The "
                                "contents \r\nof the Auxiliary Tape will be lost, and the \r\ntable columns will be "
                                "removed from the \r\ntable if you proceed."),
        quoted + QStringLiteral(".  \r\nThe contents of the Auxiliary Tape \r\nwill be lost if you proceed."));
}

// --- The results table and annotations ----------------------------------------------------------------

bool TCalcPrompts::ConfirmDisableTable()
{
    const auto table = Ask<TMedFileMgr_TableState>(m_window, QStringLiteral("FileMgr_GetTableState"));
    // With no answer, no tables or an empty table there is nothing to lose, so the command
    // proceeds. Otherwise the question always comes, as no setting turns it off.
    if (!table || !table->CurrentDocumentHasTables || table->CurrentTableEmpty)
        return true;
    return Confirm(QStringLiteral("Confirm disable table.  The \r\ncontents of the table will \r\nbe lost if you proceed."));
}

bool TCalcPrompts::ConfirmDeleteTableColumn()
{
    // With the switch off the left side is already true, so Confirm is not called and there is
    // neither a beep nor a box.
    return !Settings().ConfirmDeleteTableColumn() || Confirm(QStringLiteral("Confirm delete table column."));
}

bool TCalcPrompts::ConfirmDeleteTableLine()
{
    return !Settings().ConfirmDeleteTableLine() || Confirm(QStringLiteral("Confirm delete table line."));
}

bool TCalcPrompts::ConfirmEmptyTable()
{
    // Emptying and resetting share this switch, so turning it off silences both questions,
    // although a reset also drops the column assignments.
    return !Settings().ConfirmEmptyResetTable() ||
           Confirm(QStringLiteral("Confirm empty table.\r\nEmptying the table removes all \r\ndata but leaves the "
                                  "table \r\ncolumns assigned to tape lines."));
}

bool TCalcPrompts::ConfirmResetTable()
{
    return !Settings().ConfirmEmptyResetTable() ||
           Confirm(QStringLiteral("Confirm reset table.\r\nResetting the table removes all \r\ndata and column "
                                  "assignments."));
}

bool TCalcPrompts::ConfirmDisableTapeAnnotations()
{
    // This switch also serves the table annotations below. Whether any annotations exist is not
    // checked, so the question comes for empty columns too.
    return !Settings().ConfirmDisableAnnot() ||
           Confirm(QStringLiteral("Confirm disable tape annotations.  The \r\ncontents of the annotations columns of "
                                  "\r\nall enabled tapes in this file will be \r\nlost if you proceed."));
}

bool TCalcPrompts::ConfirmDisableTableAnnotations()
{
    return !Settings().ConfirmDisableAnnot() ||
           Confirm(QStringLiteral("Confirm disable table annotations.  The \r\ncontents of the table annotations "
                                  "column \r\nwill be lost if you proceed."));
}
