// Reads the lines of a document file into a model, checking everything:
// the header, the separators, every value that must be a number, indices
// and counts, the sections' order and the structure of every tape. The
// first fault ends the reading with where it was found.
#pragma once

#include "DocumentFileKeys.h"
#include "DocumentFileModel.h"

#include <QStringList>

#include <functional>
#include <optional>

class TDivideOperCharRules;

struct TDocumentFileReadContext {
    // The separators and fraction leader in force.
    TFileSeparators Current;
    // Normalises a leading divide character of entries; nullptr: none.
    const TDivideOperCharRules *DivideRules = nullptr;
    // The column kind at a grid column index of a tape as its parameters
    // show the columns; nullopt for an index outside them. Without it,
    // column indices are refused.
    std::function<std::optional<int>(const TTapeFileSection &tape, int index)> ColumnKindOfIndex;
};

class TDocumentFileReader {
public:
    explicit TDocumentFileReader(TDocumentFileReadContext context) : m_context(std::move(context)) {}

    // lines: the file's lines, the header first; lastLineEnded: whether the
    // last of them ended with a line break, as every line the program
    // writes does. On a fault the model is left part-filled and must not be
    // used.
    std::optional<TDocumentFileFault> Read(const QStringList &lines, TDocumentFileModel &model,
                                           bool lastLineEnded = true) const;

    // The most lines a document file may have.
    static constexpr qsizetype MaxFileLines = DocumentFile::MaxFileLines;

private:
    TDocumentFileReadContext m_context;
};
