// A page canvas that keeps what is drawn on it instead of drawing: every
// text with its rectangle, font, colours, format and laid-out lines, every
// line and frame, and every clearing.
#pragma once

#include "PageCanvas.h"

#include <vector>

class TRecordingCanvas : public IPageCanvas {
public:
    struct TLine {
        QPoint From;
        QPoint To;
        TPagePen Pen;
    };

    explicit TRecordingCanvas(QSize size = QSize(5100, 6600), bool printer = true) : CanvasSize(size), Printer(printer)
    {
    }

    QSize Size() const override { return CanvasSize; }
    bool IsPrinter() const override { return Printer; }
    void Clear(TColor) override { ++Clears; }
    void Line(QPoint from, QPoint to, const TPagePen &pen) override { Lines.push_back({from, to, pen}); }
    void Frame(const QRect &rect, const TPagePen &) override { Frames.push_back(rect); }
    void Text(const TCanvasText &text, qreal, qreal, int) override { Texts.push_back(text); }

    void Reset()
    {
        Texts.clear();
        Lines.clear();
        Frames.clear();
        Clears = 0;
    }
    // The texts drawn, in order.
    QStringList TextList() const
    {
        QStringList list;
        for (const TCanvasText &t : Texts)
            list << t.Text;
        return list;
    }
    const TCanvasText *Find(const QString &text) const
    {
        for (const TCanvasText &t : Texts)
            if (t.Text == text)
                return &t;
        return nullptr;
    }

    QSize CanvasSize;
    bool Printer;
    std::vector<TCanvasText> Texts;
    std::vector<TLine> Lines;
    std::vector<QRect> Frames;
    int Clears = 0;
};
