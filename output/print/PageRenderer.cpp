/*
 * Tells whether a page exists by rendering the page before it without ink and asking if more
 * follow.
 */
#include "PageRenderer.h"

#include "qvPrtrPg.h"

TPageCheck IPageRenderer::CheckPage(int page, TQv_PrinterPage &canvas)
{
    if (page < 1)
        return TPageCheck::Missing;
    if (page == 1)
        return TPageCheck::Exists;
    const bool ink = canvas.Ink();
    canvas.SetInk(false);
    bool more = false;
    try {
        RenderPage(page - 1, canvas, more);
    } catch (...) {
        // The caller's ink setting is restored on failure too.
        canvas.SetInk(ink);
        throw;
    }
    canvas.SetInk(ink);
    return more ? TPageCheck::Exists : TPageCheck::Missing;
}
