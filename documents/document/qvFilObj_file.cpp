// The document and its file: reading, writing, resetting to untitled.
#include "qvFilObj_file.h"

#include "qvFilObj.h"

#include "CompletedEntries.h"

#include "DocumentFileBounds.h"
#include "DocumentFileKeys.h"
#include "DocumentFileModel.h"
#include "DocumentFileReader.h"
#include "DocumentFileWriter.h"
#include "LinkCircleCheck.h"
#include "ReportFileMapping.h"
#include "TapeFileMapping.h"
#include "UnreadEntriesNotice.h"

#include "qvGloPrc_probes.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvLnkMgr.h"
#include "qvTblMgr.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "qxPLObj.h"
#include "tRptProp.h"
#include "tMultMsg.h"
#include "tTxtFile.h"

#include <QFileInfo>

namespace {

// Names the file once, then says why it was not read.
QString CannotOpenMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason);
}

// Writes the lines through a save file; empty, or why the file was not
// written (a sentence that names no file).
QString WriteFileLines(const QString &fileName, const QStringList &lines)
{
    try {
        TZor_TextFile file;
        if (!file.Open(fileName, TZor_TextFile::ModeRewrite))
            return file.ErrorMessage();
        // A refused line leaves through the exception: nothing is saved.
        for (const QString &line : lines)
            if (!file.WriteLine(line))
                throw EInOutError(file.ErrorMessage());
        if (!file.TryClose())
            return file.ErrorMessage();
    } catch (const ETallivorneError &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TDocumentFileIO::TDocumentFileIO(TQvFile &doc) : TDocumentPart(doc) {}

TDocumentFileIO::~TDocumentFileIO() = default;

void TDocumentFileIO::AssignRoundingMethod(int method)
{
    m_doc.m_roundingMethod = method;
    // The tape list holds the auxiliary tapes too.
    for (TCalculator *tape : m_tapes) {
        TTapeSettings settings = tape->TapeSettings();
        settings.RoundingMethod = method;
        tape->AssignSettings(settings);
    }
    // The table manager gives it to its tables and to every table added
    // later.
    m_tableManager->SetRoundingMethod(TQvFile::TableRoundingMethod(method));
}

// --- Reading ---------------------------------------------------------------------------

TDocumentFileResult TDocumentFileIO::LoadFromFile(const QString &fileName)
{
    TDocumentFileResult result;
    // Opening a pipe would wait for a writer; a device or a folder is no
    // document either.
    if (!qvGloPrc::IsRegularFile(fileName)) {
        result.Message = CannotOpenMessage(fileName, QFileInfo::exists(fileName)
                                                         ? QStringLiteral("It is not a Tallivorne file.")
                                                         : QStringLiteral("It does not exist."));
        return result;
    }
    if (const QFileInfo info(fileName); info.size() > DocumentFile::MaxFileBytes) {
        result.Message = CannotOpenMessage(fileName, QStringLiteral("It is larger than any document."));
        return result;
    }
    QStringList lines;
    bool lastLineEnded = true;
    {
        TZor_TextFile file;
        if (!file.Open(fileName, TZor_TextFile::ModeRead)) {
            result.Message = CannotOpenMessage(fileName, QStringLiteral("It cannot be read: ") + file.ErrorMessage());
            return result;
        }
        while (!file.AtEnd() && file.ReadLine()) {
            lines.append(file.CurrentLine());
            if (lines.size() > TDocumentFileReader::MaxFileLines)
                break;
        }
        lastLineEnded = file.LastLineEnded();
        file.Close();
    }

    TDocumentFileReadContext context;
    context.Current = TFileSeparators::InForce();
    context.DivideRules =
        m_doc.Ask(QStringLiteral("FileMgr_GetDivideOperCharRulesObj"), TMedObjectReference()).Get<TDivideOperCharRules>();
    context.ColumnKindOfIndex = TapeFileMapping::ColumnKindOfIndex;
    auto model = std::make_unique<TDocumentFileModel>();
    if (const auto fault = TDocumentFileReader(context).Read(lines, *model, lastLineEnded)) {
        result.Message = CannotOpenMessage(fileName, fault->Text());
        return result;
    }
    BreakLinkCircles(*model);

    // From here on the document holds only what the file gives.
    ResetForReading();
    m_convertNumbers = !(model->Separators == context.Current);
    ApplyFile(*model);
    result.Notices = model->Notices;
    m_keptSections = std::move(model);
    m_doc.m_fileName = fileName;
    m_doc.m_untitled = false;
    AfterLoad();
    if (const QString unread = UnreadEntriesNotice::Text(fileName, UnreadEntries()); !unread.isEmpty())
        result.Notices.prepend(unread);
    result.Done = true;
    return result;
}

std::vector<TUnreadEntries> TDocumentFileIO::UnreadEntries() const
{
    std::vector<TCalculator *> tapes{m_mainTape.get(), m_memoryTape.get(), m_sideTape.get()};
    tapes.insert(tapes.end(), m_auxManager->Tapes().begin(), m_auxManager->Tapes().end());
    std::vector<TUnreadEntries> unread;
    for (TCalculator *tape : tapes)
        if (tape)
            unread.push_back({tape->TapeName(), tape->Recalc().InvalidEntryLines()});
    return unread;
}

void TDocumentFileIO::EmptyTape(TCalculator &tape)
{
    TTapeFileSection empty;
    empty.Lines.resize(1);
    empty.Lines[0].Code = QStringLiteral(" ");
    empty.Lines[0].HasCode = true;
    TapeFileMapping::ApplyTape(empty, tape);
    tape.SetTapeLabel(QString());
}

void TDocumentFileIO::ResetForReading()
{
    TCalculator &main = *m_mainTape;
    // The main tape stays: what the file does not give it is what a new
    // tape has, whatever the document showed before, so that every
    // document reads a file alike.
    EmptyAsNewTape(main);
    for (const TTapeColumn kind : {TTapeColumn::LineNumbers, TTapeColumn::Links, TTapeColumn::RunningTotal,
                                   TTapeColumn::TableColumns, TTapeColumn::Annotations})
        main.Layout().PlaceColumnKind(kind, false);
    main.SetTapeFont(main.Grid().Font());
    if (const auto option = DataEntryOptionOfNumber(m_doc.Relays().GetDefaultDataEntryOption() & 0xFF))
        main.SetDataEntryOption(*option);
    main.SetDefaultPageHeader(QString());
    main.SetDefaultTitle(QString());
    main.AssignNoteLines({});
    m_pageLayout->SetDefaults();
    // The memory, side and auxiliary tapes and the table go with their
    // pages; a file that has them makes them again.
    m_doc.PageSet().ShowTapePage(m_mainTape.get());
    m_doc.PageSet().EnableMemory(false);
    m_doc.PageSet().EnableSideTape(false);
    m_doc.PageSet().DisableAllAuxTapes();
    m_doc.Table().DisableAllTables();
    m_keptSections.reset();
    m_doc.PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    AssignRoundingMethod(0);
}

void TDocumentFileIO::ApplyFile(TDocumentFileModel &model)
{
    if (model.Rounding == u"up")
        AssignRoundingMethod(0);
    else if (model.Rounding == u"even")
        AssignRoundingMethod(1);

    TapeFileMapping::ApplyTape(model.MainTape, *m_mainTape);
    ReportFileMapping::ApplyTapeReport(model.MainTape.Report, *m_pageLayout, *m_tapeReport);
    ReportFileMapping::ApplyTablesReport(model.AllTablesReport, *m_pageLayout, *m_tableReport);
    if (model.PrintColumns) {
        m_pageLayout->ClearPrintFields();
        m_pageLayout->RefreshTapeFields();
        for (const TFilePrintColumn &column : *model.PrintColumns) {
            int kind = column.Column.Kind;
            if (kind < 0) {
                const auto found = TapeFileMapping::ColumnKindOfIndex(model.MainTape, column.Column.Index);
                kind = found.value_or(-1);
            }
            if (kind >= 0)
                m_pageLayout->AddPrintField(static_cast<quint8>(kind), column.Position);
        }
    }
    // The memory tape takes no typed keys: its cells are written directly
    // and its refresh after loading closes its series.
    if (model.MemoryTape) {
        m_doc.PageSet().EnableMemory(true);
        TapeFileMapping::ApplyTape(*model.MemoryTape, *m_memoryTape);
        // The other tapes' report sections set the document's layout too.
        ReportFileMapping::ApplyTapeReport(model.MemoryTape->Report, *m_pageLayout, *m_tapeReport);
    }
    if (model.SideTape) {
        m_doc.PageSet().EnableSideTape(true);
        TapeFileMapping::ApplyTape(*model.SideTape, *m_sideTape);
        ReportFileMapping::ApplyTapeReport(model.SideTape->Report, *m_pageLayout, *m_tapeReport);
    }
    for (const TTapeFileSection &aux : model.AuxTapes) {
        // The reader refused every name the manager would refuse.
        QString error;
        const QString name = m_doc.PageSet().AddAuxTapePage(aux.Name, &error);
        TCalculator *tape = name.isEmpty() ? nullptr : m_auxManager->FindAuxTapeByName(name);
        if (!tape) {
            model.Notices.append(QStringLiteral("The auxiliary tape \"%1\" was not read: %2").arg(aux.Name, error));
            continue;
        }
        TapeFileMapping::ApplyTape(aux, *tape);
        ReportFileMapping::ApplyTapeReport(aux.Report, *m_pageLayout, *m_tapeReport);
    }
    m_doc.Table().ApplyTables(model);
    // Only what no part of the document owns stays in the model.
    model.MainTape = TTapeFileSection();
    model.MemoryTape.reset();
    model.SideTape.reset();
    model.AuxTapes.clear();
    model.PrintColumns.reset();
    model.Tables.clear();
}

void TDocumentFileIO::AfterLoad()
{
    // Each tape is recalculated twice below; what that gathers is said once.
    TZor_MultMsgList &gathered = tMultMsg::MultMsgList();
    const int gatheredBefore = gathered.Count();
    // Side, memory, auxiliary, main: the tapes links lead from first.
    std::vector<TCalculator *> tapes{m_sideTape.get(), m_memoryTape.get()};
    tapes.insert(tapes.end(), m_auxManager->Tapes().begin(), m_auxManager->Tapes().end());
    tapes.push_back(m_mainTape.get());
    for (TCalculator *tape : tapes) {
        if (!tape)
            continue;
        // Totals as the tape computes them, not as the file recorded them;
        // the memory tape's refresh closes its series with these totals.
        tape->Recalc().RecalculateAllSeries();
        tape->RefreshTape();
        tape->SelectCurrentSeries(tape->FocusRow());
    }
    // Link ends the file left without a partner go; destinations take
    // their sources' values, whatever the file recorded.
    m_linkManager->ClearBrokenLinks();
    m_linkManager->RefreshAllLinkDestinations();
    // A memory line that only now has its linked value closes its series
    // as a line the file gave a value does.
    if (m_memoryTape)
        m_memoryTape->RefreshTape();
    m_linkManager->RefreshLinkAnnotations();
    m_tableManager->CheckMaxDataColumns();
    m_tableManager->SyncWithTapes();
    m_tableManager->RefreshTapes();
    m_doc.ClearModified();
    m_doc.PageSet().AdjustTabs(true);
    gathered.RemoveRepeats(gatheredBefore);
}

// --- Writing ---------------------------------------------------------------------------

void TDocumentFileIO::CaptureFile(TDocumentFileModel &model) const
{
    if (m_keptSections)
        model.UnknownSections = m_keptSections->UnknownSections;
    model.Version = qvGloPrc::CurrentFileVersion;
    model.Separators = TFileSeparators::InForce();
    if (m_doc.m_roundingMethod == 0)
        model.Rounding = QStringLiteral("up");
    else if (m_doc.m_roundingMethod == 1)
        model.Rounding = QStringLiteral("even");
    model.MainTape.Name = QStringLiteral("Tape");
    TapeFileMapping::CaptureTape(*m_mainTape, model.MainTape);
    TFileParams report;
    report.Set(QStringLiteral("Title="), m_mainTape->DefaultTitle());
    report.Set(QStringLiteral("PageHeading="), m_mainTape->DefaultPageHeader());
    ReportFileMapping::CaptureTapeReport(*m_pageLayout, *m_tapeReport, report);
    model.MainTape.Report = report;
    ReportFileMapping::CaptureTablesReport(*m_pageLayout, *m_tableReport, model.AllTablesReport);
    std::vector<TFilePrintColumn> printColumns;
    const TPrintFieldsList &fields = m_pageLayout->PrintFields();
    for (int i = 0; i < fields.Count(); ++i)
        printColumns.push_back({fields[i]->PrintOrder, {fields[i]->ColumnKind, -1}, 0});
    model.PrintColumns = std::move(printColumns);
    if (m_memoryTape) {
        model.MemoryTape.emplace();
        model.MemoryTape->Name = QStringLiteral("Memory");
        TapeFileMapping::CaptureTape(*m_memoryTape, *model.MemoryTape);
    }
    if (m_sideTape) {
        model.SideTape.emplace();
        model.SideTape->Name = QStringLiteral("Side Tape");
        TapeFileMapping::CaptureTape(*m_sideTape, *model.SideTape);
    }
    for (const TCalculator *tape : m_auxManager->Tapes()) {
        TTapeFileSection &aux = model.AuxTapes.emplace_back();
        aux.Name = tape->TapeName();
        TapeFileMapping::CaptureTape(*tape, aux);
    }
    m_doc.Table().CaptureTables(model);
}

TDocumentFileResult TDocumentFileIO::SaveToFile(const QString &fileName)
{
    TDocumentFileResult result;
    TDocumentFileModel model;
    {
        // A line being changed is written as last completed, as its totals are.
        const TCompletedEntriesScope completed(m_doc.Tapes());
        CaptureFile(model);
    }
    const QStringList lines = DocumentFileWriter::Write(model);
    // The reason is a sentence of its own that names no file. A document
    // whose file would not read back is not written: the old file stays.
    QString reason = DocumentFileBounds::Check(model, lines);
    if (reason.isEmpty())
        reason = WriteFileLines(fileName, lines);
    if (!reason.isEmpty()) {
        result.Message = QStringLiteral("The file \"%1\" cannot be written: %2").arg(fileName, reason);
        return result;
    }
    result.Done = true;
    return result;
}

TDocumentFileResult TDocumentFileIO::Save()
{
    if (m_doc.m_untitled) {
        TDocumentFileResult result;
        result.Message = QStringLiteral("The document \"%1\" has no file name yet.").arg(m_doc.m_fileName);
        return result;
    }
    TDocumentFileResult result = SaveToFile(m_doc.m_fileName);
    if (result)
        m_doc.ClearModified();
    return result;
}

TDocumentFileResult TDocumentFileIO::SaveAs(const QString &fileName)
{
    TDocumentFileResult result = SaveToFile(fileName);
    if (result) {
        m_doc.m_fileName = fileName;
        m_doc.m_untitled = false;
        m_doc.ClearModified();
    }
    return result;
}

void TDocumentFileIO::EmptyAsNewTape(TCalculator &tape)
{
    using TKind = TQvFile::TTapeKind;
    const TKind kind = &tape == m_mainTape.get()     ? TKind::Main
                       : &tape == m_memoryTape.get() ? TKind::Memory
                       : &tape == m_sideTape.get()   ? TKind::Side
                                                     : TKind::Aux;
    // The settings first: the series the emptied tape starts is measured
    // by them.
    m_doc.ApplyNewTapeSettings(tape, kind);
    tape.SetDefaultDecimalPlaces(m_doc.Relays().FetchStartupDecimalPlaces());
    tape.SetDefaultTotalType(QStringLiteral("DE"));
    tape.SetDefaultTrigUnits(m_doc.Relays().FetchDefaultTrigUnits());
    EmptyTape(tape);
}

void TDocumentFileIO::ResetToUntitled(const QString &newFileName)
{
    m_doc.Side().EndSideCalculation();
    m_doc.Side().EndMemoryRecall();
    // An untitled document starts as a new one, whatever the closed
    // document had set.
    AssignRoundingMethod(m_doc.Relays().GetStartupRoundingMethod());
    if (m_sideTape)
        EmptyAsNewTape(*m_sideTape);
    if (m_memoryTape)
        EmptyAsNewTape(*m_memoryTape);
    for (TCalculator *tape : m_auxManager->Tapes())
        EmptyAsNewTape(*tape);
    m_tableManager->ClearTablesOnClose();
    EmptyAsNewTape(*m_mainTape);
    // The tape list holds the auxiliary tapes too.
    for (TCalculator *tape : m_tapes) {
        tape->SetDefaultPageHeader(m_doc.Relays().FetchDefaultTapePageHeader());
        tape->SetDefaultTitle(m_doc.Relays().FetchDefaultTapeTitle());
        tape->AssignNoteLines({});
        tape->Layout().AutoSizeColumns();
        tape->Layout().RefitLinkRowHeights();
    }
    m_keptSections.reset();
    m_doc.m_fileName = newFileName;
    m_doc.m_untitled = true;
    m_doc.ClearModified();
    m_pageLayout->SetDefaults();
    m_doc.ApplyPageLayoutDefaults();
    m_doc.PageSet().ShowTapePage(m_mainTape.get());
}
