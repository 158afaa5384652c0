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

class TTabPageControl : public QTabWidget, public IPageControl {
    Q_OBJECT
public:
    explicit TTabPageControl(QWidget *parent = nullptr);
    // The handlers are detached before the pages go.
    ~TTabPageControl() override;

    int AddPage(const QString &name, const QString &caption, TZor_ExtStringGrid *grid) override;
    void RemovePage(int index) override;
    int PageCount() const override { return count(); }
    int ActivePageIndex() const override { return currentIndex(); }
    void SetActivePageIndex(int index) override;
    TZor_ExtStringGrid *PageGrid(int index) const override;
    void SetOnChange(std::function<void()> handler) override { m_onChange = std::move(handler); }
    void SetOnChanging(std::function<bool()> handler) override { m_onChanging = std::move(handler); }
    // 1 by 1 hides the tab bar; anything else shows it.
    void SetTabSize(int height, int width) override;
    void SetActiveTabHighlighted(bool highlighted) override;
    int Width() const override { return width(); }
    int PageWidth(int index) const override;
    void FocusPageGrid(int index) override;

    TVetoTabBar &TabBar() const { return *m_tabBar; }

protected:
    // Ctrl+Tab and Ctrl+Page Up / Down ask first as well.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PageChanged();
    void ShowHighlight();

    TVetoTabBar *m_tabBar;
    std::function<void()> m_onChange;
    std::function<bool()> m_onChanging;
    bool m_highlighted = false;
};

// The sheet a document lives on; its page control fills the sheet.
class TTabPageHost : public IPageHost {
public:
    explicit TTabPageHost(QWidget &sheet) : m_sheet(sheet) {}
    std::unique_ptr<IPageControl> CreatePageControl(const QString &name) override;

private:
    QWidget &m_sheet;
};
