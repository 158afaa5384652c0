// A stretch in which lines of several tapes are handed on whole (a file
// written, a print or export, a copy to the table): a change typed into a
// focus line and not completed is set aside, so that each line reads as it
// was last completed, and shows again at the end.
#pragma once

#include "qvCalObj_keys.h"

#include <memory>
#include <vector>

class TCalculator;

class TCompletedEntriesScope {
public:
    explicit TCompletedEntriesScope(const std::vector<TCalculator *> &tapes);
    ~TCompletedEntriesScope();
    TCompletedEntriesScope(const TCompletedEntriesScope &) = delete;
    TCompletedEntriesScope &operator=(const TCompletedEntriesScope &) = delete;

private:
    std::vector<std::unique_ptr<TTapeTyping::TRewriteScope>> m_scopes;
};
