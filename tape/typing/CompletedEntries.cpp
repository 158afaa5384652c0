/*
 * Opens one rewrite scope for each non-null tape on construction, holds them all meanwhile, and
 * drops them last to first on destruction.
 */
#include "CompletedEntries.h"

#include "qvCalObj.h"

TCompletedEntriesScope::TCompletedEntriesScope(const std::vector<TCalculator *> &tapes)
{
    for (TCalculator *tape : tapes)
        if (tape)
            m_scopes.push_back(std::make_unique<TTapeTyping::TRewriteScope>(tape->Typing()));
}

TCompletedEntriesScope::~TCompletedEntriesScope()
{
    // Closed in the reverse order of opening.
    while (!m_scopes.empty())
        m_scopes.pop_back();
}
