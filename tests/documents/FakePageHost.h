// A page host and page control without a screen. Like the shell's tab
// widget, adding the first page makes it active, and removing the active
// page makes a neighbour active; both run the change handler.
#pragma once

#include "PageHost.h"

#include <QString>

#include <vector>

// Holds the pages and an active index, and sends every change to a valid active page through
// Activate, which counts it and runs the change handler. Adding the first page, removing the
// active one, selecting by index and clicking a tab all end there; the click alone asks the
// changing handler first. The remaining setters record their values for a test to read, and the
// widths reported are whatever the test has put in the fields.
class TFakePageControl : public IPageControl {
public:
    struct TPage {
        QString Name;
        QString Caption;
        // Not owned: removing the page leaves the grid alive.
        TZor_ExtStringGrid *Grid = nullptr;
    };

    explicit TFakePageControl(QString name) : Name(std::move(name)) {}

    int AddPage(const QString &name, const QString &caption, TZor_ExtStringGrid *grid) override
    {
        // The page is stored before Activate runs, so a change handler can already look it up. A
        // handler set after the first page was added is not told of that activation.
        Pages.push_back({name, caption, grid});
        if (m_active < 0)
            Activate(0);
        return static_cast<int>(Pages.size()) - 1;
    }
    void RemovePage(int index) override
    {
        if (index < 0 || index >= PageCount())
            return;
        Pages.erase(Pages.begin() + index);
        // A page before the active one only shifts the index; the same page stays active, so no
        // handler runs.
        if (index < m_active) {
            --m_active;
        } else if (index == m_active) {
            // The page that moves into the gap becomes active, or the new last one: removing
            // active page 2 of three gives min(2, 1) = 1. With no page left the result is -1, and
            // Activate stops before the handler.
            m_active = -1;
            Activate(std::min(index, PageCount() - 1));
        }
    }
    int PageCount() const override { return static_cast<int>(Pages.size()); }
    int ActivePageIndex() const override { return m_active; }
    void SetActivePageIndex(int index) override
    {
        if (index >= 0 && index < PageCount() && index != m_active)
            Activate(index);
    }
    TZor_ExtStringGrid *PageGrid(int index) const override
    {
        return index >= 0 && index < PageCount() ? Pages[static_cast<size_t>(index)].Grid : nullptr;
    }
    void SetOnChange(std::function<void()> handler) override { m_onChange = std::move(handler); }
    void SetOnChanging(std::function<bool()> handler) override { m_onChanging = std::move(handler); }
    bool HasChangeHandler() const { return static_cast<bool>(m_onChange); }
    void SetTabSize(int height, int width) override
    {
        TabHeight = height;
        TabWidth = width;
    }
    void SetActiveTabHighlighted(bool highlighted) override { Highlighted = highlighted; }
    int Width() const override { return ControlWidth; }
    int PageWidth(int index) const override { return index >= 0 && index < PageCount() ? PageClientWidth : 0; }
    void FocusPageGrid(int index) override { FocusedPage = index; }

    // A click on the tab of the page: the changing handler may refuse it.
    void ClickTab(int index)
    {
        if (index < 0 || index >= PageCount() || index == m_active)
            return;
        if (m_onChanging && !m_onChanging())
            return;
        Activate(index);
    }
    // The pages' captions in order.
    std::vector<QString> Captions() const
    {
        std::vector<QString> captions;
        for (const TPage &page : Pages)
            captions.push_back(page.Caption);
        return captions;
    }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const TPage &page : Pages)
            names.push_back(page.Name);
        return names;
    }

    QString Name;
    std::vector<TPage> Pages;
    // Counts activations even while no change handler is set, including those caused by adding or
    // removing pages.
    int Changes = 0;
    int ControlWidth = 0;
    int PageClientWidth = 0;
    int FocusedPage = -1;
    int TabHeight = -1;
    int TabWidth = -1;
    bool Highlighted = false;

private:
    void Activate(int index)
    {
        // The index is set before the handler runs, so the handler reads the new active page from
        // ActivePageIndex.
        m_active = index;
        if (index < 0)
            return;
        ++Changes;
        if (m_onChange)
            m_onChange();
    }

    int m_active = -1;
    std::function<void()> m_onChange;
    std::function<bool()> m_onChanging;
};

class TFakePageHost : public IPageHost {
public:
    std::unique_ptr<IPageControl> CreatePageControl(const QString &name) override
    {
        auto control = std::make_unique<TFakePageControl>(name);
        // Ownership goes to the caller; the bare pointer kept here refers to the control created
        // last.
        Control = control.get();
        return control;
    }
    // The control the document owns; valid while the document lives.
    TFakePageControl *Control = nullptr;
};
