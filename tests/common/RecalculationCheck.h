// The check that a full recalculation of every tape of a document changes
// none of its lines: what the typed, pasted or deleted lines hold is what
// the series rules compute from them.
#pragma once

#include "qvCalObj.h"
#include "qvFilObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A tape's lines as "code|entry|annotation".
inline std::vector<std::string> AnnotatedLines(const TCalculator &tape)
{
    std::vector<std::string> lines;
    for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
        lines.push_back((tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row) + u'|'
                         + tape.Rows().GetAnnotationText(row))
                            .toStdString());
    return lines;
}

// A full recalculation of every tape of the document changes none of its
// lines.
inline void ExpectRecalculationKeepsTapes(const TQvFile &doc, const std::string &what)
{
    for (TCalculator *tape : doc.Tapes()) {
        const auto before = AnnotatedLines(*tape);
        tape->Recalc().RecalculateAllSeries();
        EXPECT_EQ(AnnotatedLines(*tape), before) << what << ": " << tape->TapeName().toStdString();
    }
}
