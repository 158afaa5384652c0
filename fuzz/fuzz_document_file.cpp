// The document file reader. Any bytes are either refused with a fault that
// names a line of the file (or the file as a whole) or read into a model
// whose tapes passed their checks. A model read is written, read again and
// written again to the same lines.
//
// The same bytes are then read as a file by documents: a new one, and one
// that already holds a memory tape, a side tape and auxiliary tapes with
// lines, an auxiliary tape's page showing. A refused file leaves that
// document as it was; an accepted one gives both documents the same tapes,
// leaves no circle of links and no link without its one source, recalculates
// to the same lines, shows what its lines and links hold (the Line and Links
// columns, link values, external total lines fed by their embedded series,
// group and grand totals), and what a document read is saved and read again
// to the same tapes and the same table records.
#include "FuzzSupport.h"

#include "DocumentSnapshot.h"
#include "FuzzDocumentChecks.h"

#include "DocumentFileModel.h"
#include "DocumentFileReader.h"
#include "DocumentFileWriter.h"
#include "LinkCircleCheck.h"
#include "TapeFileMapping.h"

#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace Fuzz;

namespace {

// The bytes as the text file reads them: UTF-8 when valid, else
// Windows-1252 (Latin-1 is near enough here), lines at LF with CR dropped.
QStringList LinesOf(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDocumentFileReadContext Context()
{
    TDocumentFileReadContext context;
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    context.Current = {locale.DecimalSeparator, locale.ThousandSeparator, locale.ListSeparator, u' ',
                       TCalculator::FractionSeparator()};
    context.ColumnKindOfIndex = TapeFileMapping::ColumnKindOfIndex;
    return context;
}

// The reader and the writer agree on the model.
void CheckModel(const QStringList &lines)
{
    const TDocumentFileReadContext context = Context();
    TDocumentFileModel model;
    if (const auto fault = TDocumentFileReader(context).Read(lines, model)) {
        Check(fault->Line >= 0 && fault->Line <= lines.size(), "a fault names a line of the file",
              fault->Message);
        Check(!fault->Message.isEmpty(), "a fault says what is wrong");
        return;
    }
    BreakLinkCircles(model);
    model.Separators = context.Current;
    const QStringList written = DocumentFileWriter::Write(model);

    TDocumentFileModel again;
    const auto fault = TDocumentFileReader(context).Read(written, again);
    Check(!fault, "a written model reads again", fault ? fault->Message : QString());
    BreakLinkCircles(again);
    Check(again.Notices.isEmpty(), "a written model has no circle left");
    const QStringList rewritten = DocumentFileWriter::Write(again);
    Check(rewritten == written, "writing what was read gives the same lines",
          written.join(u'\n') + QStringLiteral("\n---\n") + rewritten.join(u'\n'));
}

// A document on a page host of its own, without an open-documents manager.
struct TDocument {
    explicit TDocument(int number)
        : Doc(std::make_unique<TQvFile>(Host, nullptr, number, QStringLiteral("Untitled(%1)").arg(number),
                                        std::make_shared<TFixedTextMetrics>()))
    {
    }
    TFakePageHost Host; // outlives the document
    std::unique_ptr<TQvFile> Doc;
};

void WriteLines(TCalculator &tape, const std::vector<std::pair<const char *, const char *>> &lines)
{
    TTapeFileSection section;
    for (const auto &[code, entry] : lines) {
        TTapeFileLine &line = section.Lines.emplace_back();
        line.Code = QString::fromLatin1(code);
        line.Entry = QString::fromLatin1(entry);
        line.HasCode = true;
    }
    TapeFileMapping::ApplyTape(section, tape);
    tape.Recalc().RecalculateAllSeries();
}

// Columns and decimal places of the main tape other than a new one's, a
// memory tape with stored values, a side tape and two auxiliary tapes with
// series, the second auxiliary tape's page showing.
void Fill(TQvFile &doc)
{
    TCalculator &main = doc.MainTape();
    main.Layout().PlaceColumnKind(TTapeColumn::Annotations, !main.Layout().IsAnnotationsShown());
    main.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
    main.SetDefaultDecimalPlaces(5);
    WriteLines(main, {{" ", "+2"}, {" ", "+3"}, {"=", "=="}, {"T", "5"}, {" ", ""}});
    doc.PageSet().EnableMemory(true);
    doc.MemoryCalculator()->MemoryPlus(QStringLiteral("+4"), 2, u'D', QStringLiteral("DE"), QString(),
                                       QStringLiteral("kept"));
    doc.PageSet().EnableSideTape(true);
    WriteLines(*doc.SideTape(), {{" ", "+1.5"}, {" ", ""}});
    for (const char *name : {"Aux B", "Aux C"}) {
        doc.PageSet().AddAuxTapePage(QString::fromLatin1(name));
        if (TCalculator *aux = doc.AuxTapeManager().FindAuxTapeByName(QString::fromLatin1(name)))
            WriteLines(*aux, {{" ", "+7"}, {" ", "X2"}, {"=", "=="}, {"T", "14"}, {" ", ""}});
    }
    doc.PageSet().ShowTapeByName(QStringLiteral("Aux C"));
}

// Every table's records as the file keeps them (the stored cells with a
// text), with its title, page heading and notes.
std::vector<std::string> TableRecords(TQvFile &doc)
{
    std::vector<std::string> records;
    for (TResultsTable *table : doc.TableManager().Tables()) {
        records.push_back((table->TableName + u'|' + table->Title + u'|' + table->PageHeader + u'|' +
                           table->NoteLines.join(u'|'))
                              .toStdString());
        TStoredCell cell;
        for (bool more = table->Cells().GetFirstStoredCell(cell); more; more = table->Cells().GetNextStoredCell(cell))
            if (!cell.Text.isEmpty())
                records.push_back(
                    QStringLiteral("%1,%2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text).toStdString());
    }
    return records;
}

QString Difference(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    QString text;
    for (const std::string &line : a)
        text += QString::fromStdString(line) + u'\n';
    text += QStringLiteral("---\n");
    for (const std::string &line : b)
        text += QString::fromStdString(line) + u'\n';
    return text;
}

// The links of a document read: no circle is left, every link has one
// source, and a full recalculation of every tape, with the changed link
// sources worked off, changes no line.
void CheckLinks(TQvFile &doc)
{
    TLinkManager &links = doc.LinkManager();
    links.RebuildMergedLinkList();
    Check(!links.FindCircularLink(), "no circle of links survives reading", links.LastCircularPath());
    QHash<QString, int> sources;
    QSet<QString> destinations;
    const TMergedLinkInfoList &merged = links.MergedLinks();
    for (int i = 0; i < merged.Count(); ++i) {
        const TMergedLinkInfoListItem &item = *merged.Items(i);
        if (item.Suffix == u"D")
            continue;
        // A damaged command that names no link end is neither.
        if (item.Kind == u'S')
            ++sources[item.LinkId];
        else if (item.Kind == u'D')
            destinations.insert(item.LinkId);
    }
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        Check(it.value() == 1, "a link has one source", it.key());
    for (const QString &id : destinations)
        Check(sources.contains(id), "a destination has its source", id);

    const std::vector<std::string> before = DocumentLines(doc);
    for (TCalculator *tape : doc.Tapes())
        tape->Recalc().RecalculateAllSeries();
    links.ProcessPendingLinkSources();
    const std::vector<std::string> after = DocumentLines(doc);
    Check(after == before, "a full recalculation changes nothing", Difference(before, after));
}

// What a user sees on the tapes of a document read agrees with its lines
// and links.
void CheckWhatAUserSees(TQvFile &doc)
{
    const QString step = QStringLiteral("read");
    for (TCalculator *tape : doc.Tapes()) {
        CheckLineNumbers(*tape, step);
        CheckExternalTotals(*tape, step);
        CheckTotalBlocks(*tape, step);
    }
    const std::vector<TLinkEnd> ends = LinkEnds(doc);
    CheckLinksTexts(doc, ends, step);
    CheckLinkValues(ends, step);
}

// The documents read the bytes as a file.
void CheckDocuments(const std::uint8_t *data, std::size_t size)
{
    const QString path = WriteInputFile(QStringLiteral("input.tlv"), data, size);

    TDocument fresh(1);
    const TDocumentFileResult read = fresh.Doc->FileIO().LoadFromFile(path);

    TDocument full(2);
    Fill(*full.Doc);
    const std::vector<std::string> before = DocumentLines(*full.Doc);
    const TDocumentFileResult readIntoFull = full.Doc->FileIO().LoadFromFile(path);
    Check(readIntoFull.Done == read.Done, "a file is read into any document or into none",
          read.Message + u'\n' + readIntoFull.Message);
    if (!readIntoFull.Done) {
        Check(!readIntoFull.Message.isEmpty(), "a refusal says why");
        const std::vector<std::string> after = DocumentLines(*full.Doc);
        Check(after == before, "a refused file leaves the document as it was", Difference(before, after));
        return;
    }
    CheckLinks(*fresh.Doc);
    CheckWhatAUserSees(*fresh.Doc);
    const std::vector<std::string> lines = DocumentLines(*fresh.Doc);
    const std::vector<std::string> linesOfFull = DocumentLines(*full.Doc);
    Check(linesOfFull == lines, "a new document and one holding tapes read the same", Difference(lines, linesOfFull));

    const QString saved = Folder().filePath(QStringLiteral("saved.tlv"));
    const TDocumentFileResult save = fresh.Doc->FileIO().SaveAs(saved);
    Check(save.Done, "a document read is saved", save.Message);
    TDocument again(3);
    const TDocumentFileResult reread = again.Doc->FileIO().LoadFromFile(saved);
    Check(reread.Done, "a saved document reads", reread.Message);
    const std::vector<std::string> linesAgain = DocumentLines(*again.Doc);
    Check(linesAgain == lines, "saving and reading again gives the same lines", Difference(lines, linesAgain));
    const std::vector<std::string> table = TableRecords(*fresh.Doc);
    const std::vector<std::string> tableAgain = TableRecords(*again.Doc);
    Check(tableAgain == table, "a table read, written and read again gives the same records",
          Difference(table, tableAgain));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    qvCalObj::SetProcessMessagesHandler([] {});
    if (!Folder().isValid())
        Fail("a folder for the files", Folder().errorString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    PickLocale(data[0]);
    CheckModel(LinesOf(data + 1, size - 1));
    CheckDocuments(data + 1, size - 1);
    return 0;
}
