/*
 * Splits a list of texts into consecutive index ranges, measures them on pool threads and on the
 * calling thread, and returns when the whole list is done. Widths and LineCounts bring the work
 * and the result vector; Run decides the split, starts the workers and waits for them.
 */
#include "ParallelMeasure.h"

#include "PageTextWrap.h"
#include "qvPrtrPg.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// A copy of the font that shares no data with it, so that another thread
// can measure with it while this one goes on with the original.
QFont Unshared(const QFont &font)
{
    // A QFont copy shares its data until it is changed. Setting the word spacing to another value
    // detaches the copy; the second call puts the real value back.
    QFont own(font);
    const qreal spacing = font.wordSpacing();
    own.setWordSpacing(spacing + 1);
    own.setWordSpacing(spacing);
    return own;
}

} // namespace

void TParallelMeasure::Run(const QFont &font, int count, const TWork &work) const
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = m_dpiX > 0 && m_dpiY > 0 ? pool->maxThreadCount() : 1;
    // 1000 texts on 8 threads give 1000 / 256 = 3 shares, beginning at 0, 333 and 666. Below 512
    // texts there is one share and no worker is started.
    const int shares = std::clamp(count / SmallestShare, 1, std::max(threads, 1));
    if (shares <= 1) {
        work(m_here, font, 0, count);
        return;
    }
    const auto begin = [count, shares](int share) {
        return static_cast<int>(static_cast<qint64>(count) * share / shares);
    };
    QSemaphore done;
    int started = 0;
    std::vector<int> here{0};
    for (int share = 1; share < shares; ++share) {
        const int b = begin(share), e = begin(share + 1);
        // Everything of Qt's the worker measures with is made, used and
        // dropped on the worker's thread.
        const bool ok = pool->tryStart([own = Unshared(font), b, e, &work, &done, dpiX = m_dpiX, dpiY = m_dpiY] {
            {
                TRememberedTextMetrics metrics(std::make_shared<TPrinterTextMetrics>(dpiX, dpiY));
                work(metrics, own, b, e);
            }
            done.release();
        });
        if (ok)
            ++started;
        else
            here.push_back(share); // no thread free: measured here
    }
    for (const int share : here)
        work(m_here, font, begin(share), begin(share + 1));
    // The workers hold references to work and done, so Run has to wait here for each one it
    // started.
    done.acquire(started);
}

std::vector<int> TParallelMeasure::Widths(const QFont &font, const std::vector<QString> &texts) const
{
    // Given its full size before the work starts: each share writes only its own indices, so the
    // threads need no lock.
    std::vector<int> widths(texts.size(), 0);
    Run(font, static_cast<int>(texts.size()), [&texts, &widths](const ITextMetrics &m, const QFont &f, int b, int e) {
        for (int i = b; i < e; ++i)
            widths[static_cast<size_t>(i)] = m.TextWidth(f, texts[static_cast<size_t>(i)]);
    });
    return widths;
}

std::vector<int> TParallelMeasure::LineCounts(const QFont &font, const std::vector<QString> &texts, int width) const
{
    std::vector<int> counts(texts.size(), 0);
    Run(font, static_cast<int>(texts.size()),
        [&texts, &counts, width](const ITextMetrics &m, const QFont &f, int b, int e) {
            for (int i = b; i < e; ++i)
                counts[static_cast<size_t>(i)] =
                    static_cast<int>(PageTextWrap::Lines(m, f, texts[static_cast<size_t>(i)], width).size());
        });
    return counts;
}
