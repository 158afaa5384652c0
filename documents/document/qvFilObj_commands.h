#pragma once

#include "qvFilObj_part.h"

#include <QChar>
#include <QString>

class TEntryFunctionInsertInfo;
class TEntryFunctionPickListInfo;
class TFunctionPickListWindowStateInfo;

// A document's commands on its tapes: edits of the focused cell through the
// clipboard, tape commands by their command words with the clean-up the
// document adds, the settings of every tape, the rounding method, going to
// a line, the function pick list, and the link commands on the focus line.
class TDocumentCommands : public TDocumentPart {
public:
    explicit TDocumentCommands(TQvFile &doc) : TDocumentPart(doc) {}

    // A tape command by its word ("LineCopy", "DeleteLine", ...) on the
    // current tape, with the document's clean-up after it; false for a
    // word that names none. done, when given, tells whether the tape did
    // the command (an embedded series it refused to insert is not done).
    bool RunTapeCommand(const QString &word, bool *done = nullptr);
    // The quick copy a tape stored while it was typed, carried out when
    // its posted message runs.
    void DoCopyPasteWithStoredEntryCommand();
    // The quick link a tape stored while it was typed, made when its posted
    // message runs.
    void DoLinkWithStoredEntryData();
    // The current tape's focus line as link source, as link destination
    // of the remembered source, or unlinked (permanent ends stay). A
    // refusal records its message with a beep.
    bool CopyAsLinkSource();
    bool PasteAsLinkDest();
    void Unlink();
    // Edits of the focused cell through the system clipboard; a refusal
    // hides the warning sign and beeps.
    void ClearEntry();
    void SelCopy();
    void SelCut();
    void SelDelete();
    // An annotation takes the text as one line; the clipboard is only
    // read.
    void SelPaste();
    void InsertNewSeries();
    // Every tape, every table; the main tape's state is reported.
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);
    // Nothing when unchanged; otherwise every tape recalculated once and
    // the document modified.
    void SetRoundingMethod(int method);
    void SetAddingMachineCentsMode(bool on);
    // The current tape's series settings, data entry option (1 to 5) and
    // item counts; a refusal is the tape's.
    void SpecifyTapeDecimalPlaces(int decimals);
    void SpecifyTapeTotalType(const QString &code);
    void SpecifyTapeTrigUnits(QChar units);
    void SetCurrentTapeDataEntryOption(int option);
    void SetCurrentTapeGrandTotalItemCountState(bool on);
    void SetCurrentTapeGroupTotalItemCountState(bool on);
    void SetCurrentTapeSeriesTotalItemCountState(bool on);
    // 0 portrait, 1 landscape for the visible tape's or table's report.
    void SetCurrDocPageOrient(int orientation);
    void PageLayoutSettingsApplied();
    void SetTapeLabelByTapeName(const QString &name, const QString &label);
    QString GetTapeLabelByTapeName(const QString &name) const;
    // The line box's text: digits, or a tape letter and digits; a number
    // beyond the tape's end goes to its last line.
    void GoToTapeLine(const QString &text);
    void MoveCurrentTapeToLineNum(int line);
    void SelectTapeGridRow(int row);
    void SelectTableColsCell(int row);
    void InsertFunctionNameIntoCurrentEntry(const TEntryFunctionInsertInfo &info);
    void NotePickListWindowState(const TFunctionPickListWindowStateInfo &info);
    void GetFunctionPickListInfo(TEntryFunctionPickListInfo &info);
    bool CanCurrentEntryReceiveFunction();
    // The print targets; printing works from the print parameters.
    void PrintToPrinterStub() {}
    void PrintToHtmlStub(const QString &) {}
    void PrintToNewWordStub(const QString &) {}
    void PrintToActiveWordStub() {}
};
