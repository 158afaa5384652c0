// Exporting to word-processor documents: a 10,000-line tape (five printed
// columns, a zero total every tenth line, annotations) to a .docx file and
// onto the clipboard as rich text, and a results table of 1,000 rows and
// 20 columns to a .docx file.
#include "LongTape.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvPtWd00.h"
#include "qvTbWd00.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "tExtGrid.h"
#include "tRptProp.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times three exports over two fixtures, one holding a tape and one a results table. Each fixture
// builds its content once in its constructor, outside the timed loop, and registers a file name
// answer on its Application mediator. Its Job() then bundles pointers to its members, and each
// timed pass hands a new job to an export function and expects Done back.
constexpr int TapeLines = TBenchLongTape::Lines;
constexpr int TableRows = 1000;
constexpr int TableColumns = 20;

// The handler ignores its input and gives the same fixed path on every request, so no file manager
// has to stand behind the mediator.
void AnswerFileName(TStMediator &application)
{
    application.AddTyped<TMedParam, TMedString>(
        QStringLiteral("FileMgr_GetVisibleFileName"),
        [](const TMedParam *, TMedString *out) { out->Value = QStringLiteral("/home/user/budget.tlv"); });
}

class TLongTape : public TBenchLongTape {
public:
    // The tape's last line is its entry line: empty.
    TLongTape() : TBenchLongTape(TapeLines - 1, QStringLiteral("Paid 20 \u20AC at the caf\u00E9 & market, receipt <%1>"))
    {
        AnswerFileName(Application);
        Calc->SetDefaultTitle(QStringLiteral("Household;2026"));
        Calc->SetDefaultPageHeader(QStringLiteral("Budget"));
        Calc->AssignNoteLines({QStringLiteral("Every receipt of the year")});
        Calc->SetTapeName(QStringLiteral("Tape"));
    }

    // The job holds plain pointers into this object, so it must not outlive the tape. Settings
    // made on Layout or Report beforehand reach the export through those pointers.
    TTapeWordJob Job()
    {
        TTapeWordJob job;
        job.Tape = Calc.get();
        job.Layout = &Layout;
        job.Report = &Report;
        job.LinksSampleText = QStringLiteral("Used at line  M999-");
        job.ApplicationMediator = &Application;
        return job;
    }

    TStMediator Application;
    TZor_ReportProperties Report;
};

void BM_LongTapeToDocxFile(benchmark::State &state)
{
    TLongTape tape;
    tape.Layout.SetShowHorzLines(state.range(0) != 0);
    QTemporaryDir dir;
    // Every pass writes to this one path; the directory is removed with its contents when dir goes
    // out of scope.
    const QString path = dir.filePath(QStringLiteral("budget.docx"));
    for (auto _ : state)
        if (qvPtWd00::PrintTapeToWordFile(path, tape.Job()) != TWordExportResult::Done)
            state.SkipWithError("the file was not written");
}
// Without and with horizontal rules (an empty row after every zero total).
BENCHMARK(BM_LongTapeToDocxFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LongTapeToClipboard(benchmark::State &state)
{
    TLongTape tape;
    for (auto _ : state)
        if (qvPtWd00::PrintTapeToActiveWordDocument(tape.Job()) != TWordExportResult::Done)
            state.SkipWithError("nothing was put on the clipboard");
}
BENCHMARK(BM_LongTapeToClipboard)->Unit(benchmark::kMillisecond);

class TWideTable {
public:
    TWideTable() : Table(Grid)
    {
        // The first argument is the column number padded to 16 digits: column 7 passes
        // 0000000000000007.
        for (int c = 1; c <= TableColumns; ++c)
            Table.Editing().AddColumn(QString::number(c).rightJustified(16, u'0'), c,
                            QStringLiteral("Account %1\r\nnet").arg(c));
        // Appending stops at 1001 rows, so that rows 1 to 1000 exist for the fill below, which
        // leaves row 0 alone.
        while (Grid.RowCount() <= TableRows)
            Table.Editing().AppendRow();
        // Row 1, column 6 adds up to 7 and so gets a minus sign: -6.6. Row 2, column 3 gets 6.3.
        for (int r = 1; r <= TableRows; ++r)
            for (int c = 1; c <= TableColumns; ++c)
                Grid.SetCells(c, r, QStringLiteral("%1%2.%3").arg((r + c) % 7 == 0 ? "-" : "").arg(r * c).arg(c % 100));
        AnswerFileName(Application);
        Table.Title = QStringLiteral("Accounts");
    }

    TTableWordJob Job()
    {
        TTableWordJob job;
        job.Table = &Table;
        job.Layout = &Layout;
        job.Report = &Report;
        job.ApplicationMediator = &Application;
        return job;
    }

    // The order of these members matters: Table is constructed from Grid and Layout from the
    // address of Document, so each source is declared first.
    TZor_ExtStringGrid Grid;
    TResultsTable Table;
    TStMediator Document;
    TStMediator Application;
    TTapePageLayout Layout{&Document};
    TZor_ReportProperties Report;
};

void BM_WideTableToDocxFile(benchmark::State &state)
{
    TWideTable table;
    table.Layout.SetShowTableBlankLines(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("accounts.docx"));
    for (auto _ : state)
        if (qvTbWd00::PrintTableToWordFile(path, table.Job()) != TWordExportResult::Done)
            state.SkipWithError("the file was not written");
}
BENCHMARK(BM_WideTableToDocxFile)->Unit(benchmark::kMillisecond);

} // namespace
