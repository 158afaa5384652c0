#pragma once

#include "qvFilObj_part.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct TDocumentFileModel;
struct TUnreadEntries;

// What reading or writing a document file came to: done or not, the
// message for the user when not (naming the file once and, for a damaged
// file, where it is damaged), and notices about what reading changed or
// could not read (links removed, entries that are no entries).
struct TDocumentFileResult {
    bool Done = false;
    QString Message;
    QStringList Notices;
    explicit operator bool() const { return Done; }
};

// A document's file: reading it into the document, writing the document,
// and emptying the document to untitled. What the file gave that no part of
// the document owns is kept and written back.
class TDocumentFileIO : public TDocumentPart {
public:
    explicit TDocumentFileIO(TQvFile &doc);
    ~TDocumentFileIO();

    // Reads the file into the document. Only a regular file is opened
    // (a pipe or a device could block). The file is read and checked
    // whole first: a file that cannot be read or is damaged leaves the
    // document exactly as it was. Then the document is emptied, takes the
    // file, is recalculated and counts as unmodified under the file's name.
    TDocumentFileResult LoadFromFile(const QString &fileName);
    TDocumentFileResult LoadFile(const QString &fileName) { return LoadFromFile(fileName); }
    // Writes the whole document through a save file: a failed write keeps
    // the old file and is reported. Nothing of the document changes.
    TDocumentFileResult SaveToFile(const QString &fileName);
    // SaveToFile under the document's name; the modified flags are cleared
    // only when the file was written. An untitled document is never saved
    // under its name.
    TDocumentFileResult Save();
    // Writes under the new name first; the document takes that name and
    // counts as unmodified only when the file was written.
    TDocumentFileResult SaveAs(const QString &fileName);
    // Empties every tape, forgets sections kept from a file, takes the new
    // name, counts as unmodified, has the page layout defaults again and
    // shows the main tape; the memory, side and auxiliary tapes stay,
    // emptied.
    void ResetToUntitled(const QString &newFileName);
    // The document's rounding method for every tape as a file gives it
    // (0 up, 1 half even): assigned, nothing recalculated.
    void AssignRoundingMethod(int method);
    // The last file read recorded other separators or another fraction
    // leader than the ones in force: its numbers were rewritten.
    bool ConvertNumbers() const { return m_convertNumbers; }

private:
    // The document as the file model, sections kept from the last file
    // read included.
    void CaptureFile(TDocumentFileModel &model) const;
    // Empties the document for a file: the main tape, the layout, the
    // rounding; the memory, side and auxiliary tapes go with their pages.
    void ResetForReading();
    void ApplyFile(TDocumentFileModel &model);
    void EmptyTape(TCalculator &tape);
    // Empties the tape and gives it the settings a new tape of its kind has.
    void EmptyAsNewTape(TCalculator &tape);
    void AfterLoad();
    // The lines of every tape, tab by tab, whose entries are no valid
    // entries: a file edited by hand may hold any text there.
    std::vector<TUnreadEntries> UnreadEntries() const;

    // Tables and unknown sections of the last file read, kept until their
    // owners exist and written back unchanged.
    std::unique_ptr<TDocumentFileModel> m_keptSections;
    bool m_convertNumbers = false;
};
