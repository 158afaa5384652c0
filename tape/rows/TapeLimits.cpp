/*
 * Keeps the current line bound in one file-wide variable, which a scoped object overrides and puts
 * back, and words the refusals.
 */
#include "TapeLimits.h"

#include <algorithm>

namespace TapeLimits {

namespace {

int Bound = MaxLines;

} // namespace

int LineBound()
{
    return Bound;
}

TScopedLineBound::TScopedLineBound(int lines) : m_previous(Bound)
{
    // A bound below 17 becomes 17, so one line still fits beside the reserve.
    Bound = std::clamp(lines, ReservedLines + 1, MaxLines);
}

TScopedLineBound::~TScopedLineBound()
{
    Bound = m_previous;
}

QString FullTapeMessage()
{
    return QStringLiteral("The tape is full.  A tape holds at most %1 lines; delete lines to make room for new ones.")
        .arg(Bound);
}

QString TextTooLongMessage()
{
    return QStringLiteral("The text is too long.  A cell of a tape holds at most %1 characters.").arg(MaxTextLength);
}

} // namespace TapeLimits
