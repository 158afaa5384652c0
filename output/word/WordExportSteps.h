// The run of one word-processor export: its progress labels and positions,
// the checks for Cancel, and how it ended.
#pragma once

#include "ExportProgress.h"
#include "PageLayoutDefaultsStore.h"

#include <QString>

enum class TWordExportResult : quint8 {
    Done,            // written (file mode) or put on the clipboard
    NothingToExport, // no line or row; the user has been told
    Cancelled,       // stopped by Cancel; nothing written
    Failed,          // not written; the user has been told why
};

// Thrown at a check when the user pressed Cancel; the export ends silently.
class EExportCancelled {};

namespace WordExport {

inline const QString ProgressCaption = QStringLiteral("Tallivorne");
inline const QString InformationCaption = QStringLiteral("Tallivorne - Information");

} // namespace WordExport

// The progress of one export from Start to its end, whatever the end.
class TWordExportSteps {
public:
    // A null progress shows nothing and never cancels.
    explicit TWordExportSteps(IExportProgress *progress);
    ~TWordExportSteps();
    TWordExportSteps(const TWordExportSteps &) = delete;
    TWordExportSteps &operator=(const TWordExportSteps &) = delete;

    // Shows the progress at position 0 with the label.
    void Start(const QString &label);
    // Throws EExportCancelled when the user pressed Cancel.
    void CheckCancel() const;
    // The position and the label; then messages run.
    void Step(int position, const QString &label);

    // The bar while rows load: the grid row of a grid of rowCount rows
    // gives a position from first to last. Tape: messages run at every
    // multiple of 5; table: once the position grew by more than 4.
    void TapeRow(int row, int rowCount, int first, int last);
    void TableRow(int row, int rowCount, int first, int last);
    static int RowPosition(int row, int rowCount, int first, int last);

private:
    IExportProgress *m_progress;
    TSilentExportProgress m_silent;
    bool m_started = false;
    int m_lastRun = 0;
};
