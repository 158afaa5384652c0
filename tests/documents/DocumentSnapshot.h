// A document's tapes as text, to compare two documents: every tape's lines
// (code, entry, properties, annotation), with its name, title, page
// heading, label and notes, and the captions of the pages. The fuzz harness
// of the document file compares documents the same way.
#pragma once

#include "FakePageHost.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvFilObj.h"

#include <string>
#include <vector>

// A line as "code|entry|properties|annotation".
inline std::vector<std::string> FullLines(const TCalculator &tape)
{
    std::vector<std::string> lines;
    for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
        lines.push_back((tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row) + u'|' +
                         tape.Rows().GetRowParams(row) + u'|' + tape.Rows().GetAnnotationText(row))
                            .toStdString());
    return lines;
}

// The captions of a document's pages, in order.
inline std::vector<QString> Captions(const TQvFile &doc)
{
    return static_cast<const TFakePageControl &>(doc.Pages()).Captions();
}

// The main, memory, side and auxiliary tapes in this order ("-" for a tape
// the document does not have), after the pages' captions.
inline std::vector<std::string> DocumentLines(const TQvFile &doc)
{
    std::vector<std::string> out;
    for (const QString &caption : Captions(doc))
        out.push_back(caption.toStdString());
    std::vector<const TCalculator *> tapes{&doc.MainTape(), doc.MemoryTape(), doc.SideTape()};
    for (const TCalculator *aux : doc.AuxTapeManager().Tapes())
        tapes.push_back(aux);
    for (const TCalculator *tape : tapes) {
        if (!tape) {
            out.push_back("-");
            continue;
        }
        out.push_back(QStringLiteral("[%1] %2|%3|%4|%5")
                          .arg(tape->TapeName(), tape->DefaultTitle(), tape->DefaultPageHeader(), tape->TapeLabel(),
                               tape->NoteLines().join(u'/'))
                          .toStdString());
        const std::vector<std::string> lines = FullLines(*tape);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}
