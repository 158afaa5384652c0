// What a document needs of the screen for its pages: the tab sheet it lives
// on gives it a page control, on which it adds one page per tape or table.
// The shell implements both with QTabWidget; tests fake them.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class TZor_ExtStringGrid;

// The document's own pages. A change of the active page, by the user, by
// SetActivePageIndex or because the active page was removed, runs the
// change handler; the changing handler runs before a change the user asks
// for (a click on a tab) and may refuse it.
class IPageControl {
public:
    virtual ~IPageControl() = default;

    // Adds a page named name with a caption that shows the grid; its index.
    virtual int AddPage(const QString &name, const QString &caption, TZor_ExtStringGrid *grid) = 0;
    // Removes the page; removing the active page makes a neighbour active.
    virtual void RemovePage(int index) = 0;
    virtual int PageCount() const = 0;
    // -1 when there is no page.
    virtual int ActivePageIndex() const = 0;
    virtual void SetActivePageIndex(int index) = 0;
    // The grid a page shows; nullptr for an index out of range.
    virtual TZor_ExtStringGrid *PageGrid(int index) const = 0;

    // An empty handler detaches it.
    virtual void SetOnChange(std::function<void()> handler) = 0;
    virtual void SetOnChanging(std::function<bool()> handler) = 0;

    // The tabs' size in pixels: 1 by 1 all but hides them (a document with
    // only its main page), 0 by 0 gives them their natural size.
    virtual void SetTabSize(int /*height*/, int /*width*/) {}
    // Whether the active page's tab is shown highlighted.
    virtual void SetActiveTabHighlighted(bool /*highlighted*/) {}
    // Widths in pixels of the whole control and of a page's client area
    // at the control's present size, whether the page shows or not; 0
    // where there is no screen.
    virtual int Width() const { return 0; }
    virtual int PageWidth(int /*index*/) const { return 0; }
    // Gives the keyboard focus to the grid of a page.
    virtual void FocusPageGrid(int /*index*/) {}
};

// The open-documents manager's tab sheet that holds a document.
class IPageHost {
public:
    virtual ~IPageHost() = default;
    // A new page control on this sheet, named name, filling it.
    virtual std::unique_ptr<IPageControl> CreatePageControl(const QString &name) = 0;
};

// The open-documents manager's file tabs: one tab sheet per document, each
// with a tag (the document's number) and a caption, each the page host its
// document builds its pages on. Adding, removing and SetActiveIndex never
// run the handlers; a change the user asks for (a click on a tab, a key)
// runs the changing handler first and then the change handler, once.
class IFilePageControl {
public:
    virtual ~IFilePageControl() = default;

    // A new sheet at the end, named name; its index. The first sheet added
    // becomes active; any later one does not.
    virtual int AddSheet(const QString &name, int tag, const QString &caption) = 0;
    // Takes the sheet off and frees it; the page host it gave goes with it.
    // Removing the active sheet leaves a neighbour active.
    virtual void RemoveSheet(int index) = 0;
    virtual int SheetCount() const = 0;
    virtual QString SheetName(int index) const = 0;
    virtual int SheetTag(int index) const = 0;
    virtual QString SheetCaption(int index) const = 0;
    // The caption as it stands, "&" included.
    virtual void SetSheetCaption(int index, const QString &caption) = 0;
    // The sheet's page host; valid until the sheet is removed.
    virtual IPageHost &SheetHost(int index) = 0;
    // -1 when there is no sheet.
    virtual int ActiveIndex() const = 0;
    virtual void SetActiveIndex(int index) = 0;

    // An empty handler detaches it.
    virtual void SetOnChange(std::function<void()> handler) = 0;
    virtual void SetOnChanging(std::function<bool()> handler) = 0;

    // 1 by 1 hides the tab strip; 0 by 0 gives the tabs their natural size.
    virtual void SetTabSize(int height, int width) = 0;
    virtual int TabHeight() const = 0;
    // Whether the active sheet's tab is drawn highlighted.
    virtual void SetActiveTabHighlighted(bool highlighted) = 0;
    // Widths in pixels of the control and of a sheet's client area at the
    // control's present size, whether the sheet shows or not; 0 where
    // there is no screen.
    virtual int Width() const { return 0; }
    virtual int SheetWidth(int /*index*/) const { return 0; }
    // Notes the control that has the keyboard focus; gives it back (a
    // control that is gone is passed over).
    virtual void NoteFocus() {}
    virtual void RestoreFocus() {}
};
