// A document's pages on the screen: the page control on a QTabWidget, one
// tab per page showing its grid view, and the page host that puts it on a
// sheet. QTabWidget has no "about to change" signal: its tab bar asks the
// changing handler before a mouse click, a wheel turn or a key switches the
// page, so that a refused change never happens.
#pragma once

#include "PageHost.h"

#include <QTabBar>
#include <QTabWidget>

#include <functional>

class QWidget;

// The tab bar that asks before the user switches the page.
class TVetoTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TVetoTabBar(QWidget *parent = nullptr) : QTabBar(parent) {}
    // Asked before a change the user makes; false refuses it.
    std::function<bool()> MayChange;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool Allowed();
};

// A QTabWidget on the veto tab bar: a change the user asks for asks the
// changing handler first; every change of the current tab runs the change
// handler once, except inside a TQuietChanges scope. The active tab can be
// drawn highlighted.
class TVetoTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TVetoTabWidget(QWidget *parent = nullptr);
    // The handlers are detached before the pages go.
    ~TVetoTabWidget() override;

    TVetoTabBar &TabBar() const { return *m_tabBar; }

    // Runs before every change the user asks for is put to the changing
    // handler, on every tab widget of this kind: the main window applies
    // there what waits for the page still shown. Gives the one replaced.
    static std::function<void()> SetBeforeUserChange(std::function<void()> hook);

protected:
    // Ctrl+Tab and Ctrl+Page Up / Down ask first as well.
    void keyPressEvent(QKeyEvent *event) override;

    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void SetChangingHandler(std::function<bool()> handler) { m_onChanging = std::move(handler); }
    // 1 by 1 hides the tab bar; anything else shows it.
    void ShowTabsForSize(int height, int width);
    void SetHighlighted(bool highlighted);
    // The width the showing page takes at the control's present size. A
    // page not on show keeps the size it had when it last showed, so it
    // is no measure of the control's border.
    int PagesWidth() const;

    // Changes of the current tab inside the scope run no handler.
    class TQuietChanges {
    public:
        explicit TQuietChanges(TVetoTabWidget &owner) : m_owner(owner) { ++m_owner.m_quiet; }
        ~TQuietChanges() { --m_owner.m_quiet; }
        TQuietChanges(const TQuietChanges &) = delete;
        TQuietChanges &operator=(const TQuietChanges &) = delete;

    private:
        TVetoTabWidget &m_owner;
    };

private:
    // A change the user asks for: the hook, then the changing handler.
    bool UserMayChange();
    void PageChanged();
    void ShowHighlight();

    TVetoTabBar *m_tabBar;
    std::function<void()> m_onChange;
    std::function<bool()> m_onChanging;
    bool m_highlighted = false;
    int m_quiet = 0;
};

class TTabPageControl : public TVetoTabWidget, public IPageControl {
    Q_OBJECT
public:
    explicit TTabPageControl(QWidget *parent = nullptr) : TVetoTabWidget(parent) {}

    int AddPage(const QString &name, const QString &caption, TZor_ExtStringGrid *grid) override;
    void RemovePage(int index) override;
    int PageCount() const override { return count(); }
    int ActivePageIndex() const override { return currentIndex(); }
    void SetActivePageIndex(int index) override;
    TZor_ExtStringGrid *PageGrid(int index) const override;
    void SetOnChange(std::function<void()> handler) override { SetChangeHandler(std::move(handler)); }
    void SetOnChanging(std::function<bool()> handler) override { SetChangingHandler(std::move(handler)); }
    void SetTabSize(int height, int width) override { ShowTabsForSize(height, width); }
    void SetActiveTabHighlighted(bool highlighted) override { SetHighlighted(highlighted); }
    int Width() const override { return width(); }
    int PageWidth(int index) const override;
    void FocusPageGrid(int index) override;
};

// The sheet a document lives on; its page control fills the sheet.
class TTabPageHost : public IPageHost {
public:
    explicit TTabPageHost(QWidget &sheet) : m_sheet(sheet) {}
    std::unique_ptr<IPageControl> CreatePageControl(const QString &name) override;

private:
    QWidget &m_sheet;
};
