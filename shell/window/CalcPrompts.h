// The main window's questions before a command destroys data or a changed
// document is lost. Each one reads the visible document's facts from the
// open-documents manager and the confirmation switches of the settings,
// picks its text, asks, and answers whether the command may go on; none of
// them changes anything itself.
#pragma once

#include "ShowMessageBox.h"

#include <QString>
#include <QStringList>

class TfrmCalc;

class TCalcPrompts {
public:
    explicit TCalcPrompts(TfrmCalc &window);

    // The save questions: Yes, No and Cancel, no beep of their own (the
    // callers beep). Yes saves through the window's SaveFile and gives its
    // result: Yes when saved, Cancel when not.
    TMsgResult ConfirmSaveFile(const QString &fileName);
    // One question for all; on Yes each file is asked in turn, and the
    // first Cancel stops and is the answer.
    TMsgResult ConfirmSaveFiles(const QStringList &fileNames);

    // The confirmations: true when the command may go on. A question is
    // OK and Cancel after the default beep.
    bool ConfirmDeleteLine();
    bool ConfirmCutLine();
    bool ConfirmCutEmbeddedSeries();
    bool ConfirmDeleteSeries();
    bool ConfirmEmptyEmbeddedSeries();
    bool ConfirmEraseTape();
    bool ConfirmClearMemory();
    bool ConfirmDisableMemory();
    bool ConfirmDisableSideTape();
    // The caption of the clicked Disable Auxiliary Tape item.
    bool ConfirmDisableAuxTape(const QString &caption);
    bool ConfirmDisableTable();
    bool ConfirmDeleteTableColumn();
    bool ConfirmDeleteTableLine();
    bool ConfirmEmptyTable();
    bool ConfirmResetTable();
    bool ConfirmDisableTapeAnnotations();
    bool ConfirmDisableTableAnnotations();
    // A document's own question (OK and Cancel) after the default beep;
    // true for OK.
    static bool AnswerDocumentQuestion(const QString &text, const QString &caption);

    // The names without their folders, joined by "," and a line break.
    static QString ListFileNames(const QStringList &fileNames);
    // An auxiliary tape's name from its menu caption: the first six
    // characters without the "&".
    static QString AuxTapeNameFromCaption(const QString &caption);

private:
    // Nothing to ask for an empty text (true); otherwise beep and ask.
    bool Confirm(const QString &text) const;
    // The disabling question of a tape: the table-column text, else the
    // text for a tape that is not empty, else none.
    bool ConfirmDisablingTape(const QString &tapeName, const QString &tableColumnText,
                              const QString &contentText) const;

    TfrmCalc &m_window;
};
