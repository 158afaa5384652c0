// A page renderer: what the print loop and the print preview drive. Page 0
// prepares a job without drawing; page n draws page n and says whether
// another page follows.
#pragma once

#include <QString>

class TQv_PrinterPage;

enum class TPageCheck { Exists, Missing, TooNarrow };

class IPageRenderer {
public:
    virtual ~IPageRenderer() = default;

    virtual void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) = 0;

    // Whether page n (from 1) exists, found by laying out without ink.
    // TooNarrow when not one column group fits (the user has been told).
    virtual TPageCheck CheckPage(int page, TQv_PrinterPage &canvas);

    // What the user is told when a chosen range holds no page.
    virtual QString NoSuchPagesText() const { return QStringLiteral("The chosen pages do not exist."); }
};
