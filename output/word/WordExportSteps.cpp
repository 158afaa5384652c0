/*
 * Forwards one export's progress to the caller's display and turns a Cancel request into an
 * exception. Start comes first, Step marks the stages, and TapeRow or TableRow moves the bar
 * between two stages. The destructor closes a display that was started, also after a cancelled
 * export.
 */
#include "WordExportSteps.h"

#include <algorithm>
#include <cmath>

TWordExportSteps::TWordExportSteps(IExportProgress *progress) : m_progress(progress ? progress : &m_silent) {}

TWordExportSteps::~TWordExportSteps()
{
    if (m_started)
        m_progress->Finish();
}

void TWordExportSteps::Start(const QString &label)
{
    m_progress->Start(WordExport::ProgressCaption);
    m_started = true;
    m_progress->SetLabel(label);
    m_progress->SetPosition(0);
    m_lastRun = 0;
    m_progress->LetMessagesRun();
}

void TWordExportSteps::CheckCancel() const
{
    if (m_progress->CancelRequested())
        throw EExportCancelled();
}

void TWordExportSteps::Step(int position, const QString &label)
{
    m_progress->SetPosition(position);
    m_progress->SetLabel(label);
    m_lastRun = position;
    m_progress->LetMessagesRun();
}

int TWordExportSteps::RowPosition(int row, int rowCount, int first, int last)
{
    if (rowCount < 2)
        return last;
    // Row 3 of 11 rows, from 30 to 90: 3 / 10 is 30 percent, which is 18 of the 60 positions, so
    // 48.
    const double percent = std::nearbyint(static_cast<double>(row) / (rowCount - 1) * 100.0);
    const double position = first + std::nearbyint(percent * (last - first) / 100.0);
    // Keeps a row number outside the grid within the range; std::clamp needs its bounds in order,
    // so they are sorted in case first is above last.
    return static_cast<int>(std::clamp(position, static_cast<double>(std::min(first, last)),
                                       static_cast<double>(std::max(first, last))));
}

void TWordExportSteps::TapeRow(int row, int rowCount, int first, int last)
{
    const int position = RowPosition(row, rowCount, first, last);
    m_progress->SetPosition(position);
    if (position % 5 == 0)
        m_progress->LetMessagesRun();
}

void TWordExportSteps::TableRow(int row, int rowCount, int first, int last)
{
    const int position = RowPosition(row, rowCount, first, last);
    m_progress->SetPosition(position);
    if (position - m_lastRun > 4) {
        m_progress->LetMessagesRun();
        m_lastRun = position;
    }
}
