// A page host without a screen for the document benchmarks: pages are
// only counted, none is ever shown.
#pragma once

#include "PageHost.h"

#include <memory>
#include <vector>

// Keeps the pages' grid pointers in page order and reports the first page as active whatever is
// asked for. The grids are not owned: removing a page drops its pointer and leaves the grid alone.
class TBenchPages : public IPageControl {
public:
    int AddPage(const QString &, const QString &, TZor_ExtStringGrid *grid) override
    {
        m_grids.push_back(grid);
        return static_cast<int>(m_grids.size()) - 1;
    }
    // Later pages move down by one. The index must be that of an existing page, as erase does not
    // check it.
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

// File tabs without a screen for the open-documents manager.
class TBenchFilePages : public IFilePageControl {
public:
    int AddSheet(const QString &, int tag, const QString &) override
    {
        // Each host lives on the heap, so a reference from SheetHost stays good when the vector
        // grows and moves its entries.
        m_sheets.push_back({tag, std::make_unique<TBenchHost>()});
        if (m_active < 0)
            m_active = 0;
        return SheetCount() - 1;
    }
    void RemoveSheet(int index) override
    {
        m_sheets.erase(m_sheets.begin() + index);
        // Keeps the active index on a sheet. With sheet 2 of four active, removing sheet 0 gives
        // 1; with the last one, 3, active, removing it gives 2; removing a sole sheet gives -1. If
        // an active sheet in the middle goes, the index stays and means the next sheet.
        if (index < m_active || m_active >= SheetCount())
            --m_active;
    }
    int SheetCount() const override { return static_cast<int>(m_sheets.size()); }
    QString SheetName(int) const override { return QString(); }
    int SheetTag(int index) const override { return m_sheets.at(static_cast<size_t>(index)).Tag; }
    QString SheetCaption(int) const override { return QString(); }
    void SetSheetCaption(int, const QString &) override {}
    IPageHost &SheetHost(int index) override { return *m_sheets.at(static_cast<size_t>(index)).Host; }
    int ActiveIndex() const override { return m_active; }
    // Stored unchecked, and no change handler is called.
    void SetActiveIndex(int index) override { m_active = index; }
    void SetOnChange(std::function<void()>) override {}
    void SetOnChanging(std::function<bool()>) override {}
    void SetTabSize(int height, int) override { m_tabHeight = height; }
    int TabHeight() const override { return m_tabHeight; }
    void SetActiveTabHighlighted(bool) override {}

private:
    struct TSheet {
        int Tag;
        std::unique_ptr<TBenchHost> Host;
    };
    std::vector<TSheet> m_sheets;
    int m_active = -1;
    int m_tabHeight = 0;
};
