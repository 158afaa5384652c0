// TapeLimits: the most lines a tape holds and the longest text a user gives
// one of its cells. The tape and the document file take them from here, so
// that every tape the program builds is one a saved document reads back.
#pragma once

#include <QString>

namespace TapeLimits {

// Lines of one tape.
constexpr int MaxLines = 250000;
// The lines a step that adds lines keeps free besides those it counts: the
// open line, subtotal and total lines it may add around them and the lines
// group and grand totals give the totals it makes. The steps that close the
// series being typed (its total, zero total, group and grand totals) take
// them: they count only their own lines against the bound.
constexpr int ReservedLines = 16;
// Characters a user types or pastes into a cell. Whatever line breaks such
// a text holds, its line in a document file stays within the longest line
// a file may have.
constexpr int MaxTextLength = 20000;

// The lines a tape takes: MaxLines. A test may lower it for a while, to
// reach it with a short tape.
int LineBound();
class TScopedLineBound {
public:
    explicit TScopedLineBound(int lines);
    ~TScopedLineBound();
    TScopedLineBound(const TScopedLineBound &) = delete;
    TScopedLineBound &operator=(const TScopedLineBound &) = delete;

private:
    int m_previous;
};

// The refusal of a step that would take a tape past its bound.
QString FullTapeMessage();
// The refusal of an edit that would make a text longer than MaxTextLength.
QString TextTooLongMessage();

} // namespace TapeLimits
