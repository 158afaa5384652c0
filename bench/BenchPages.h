// A page host without a screen for the document benchmarks: pages are
// only counted, none is ever shown.
#pragma once

#include "PageHost.h"

#include <memory>
#include <vector>

class TBenchPages : public IPageControl {
public:
    int AddPage(const QString &, const QString &, TZor_ExtStringGrid *grid) override
    {
        m_grids.push_back(grid);
        return static_cast<int>(m_grids.size()) - 1;
    }
    void RemovePage(int index) override { m_grids.erase(m_grids.begin() + index); }
    int PageCount() const override { return static_cast<int>(m_grids.size()); }
    int ActivePageIndex() const override { return m_grids.empty() ? -1 : 0; }
    void SetActivePageIndex(int) override {}
    TZor_ExtStringGrid *PageGrid(int index) const override { return m_grids.at(static_cast<size_t>(index)); }
    void SetOnChange(std::function<void()>) override {}
    void SetOnChanging(std::function<bool()>) override {}

private:
    std::vector<TZor_ExtStringGrid *> m_grids;
};

class TBenchHost : public IPageHost {
public:
    std::unique_ptr<IPageControl> CreatePageControl(const QString &) override
    {
        return std::make_unique<TBenchPages>();
    }
};
