// Many texts measured at once at a printer's resolution, shared out over
// the threads of the global pool. Every worker measures with a font and
// metrics of its own, as fonts used in several threads must be; the
// calling thread measures one share itself, with its own metrics.
#pragma once

#include "tExtGrid_metrics.h"

#include <QFont>
#include <QString>

#include <functional>
#include <vector>

class TParallelMeasure {
public:
    // here: the calling thread's metrics, which must measure as a
    // TPrinterTextMetrics at the given resolution does. Without a
    // resolution every text is measured here.
    explicit TParallelMeasure(const ITextMetrics &here, int dpiX = 0, int dpiY = 0)
        : m_here(here), m_dpiX(dpiX), m_dpiY(dpiY)
    {
    }

    // The width of every text in pixels.
    std::vector<int> Widths(const QFont &font, const std::vector<QString> &texts) const;
    // How many lines every text breaks into in a width of pixels, as
    // PageTextWrap::Lines breaks it.
    std::vector<int> LineCounts(const QFont &font, const std::vector<QString> &texts, int width) const;

    // The fewest texts a worker is given; fewer are measured here alone.
    static constexpr int SmallestShare = 256;

private:
    using TWork = std::function<void(const ITextMetrics &metrics, const QFont &font, int begin, int end)>;
    void Run(const QFont &font, int count, const TWork &work) const;

    const ITextMetrics &m_here;
    int m_dpiX;
    int m_dpiY;
};
