/*
 * Turns the lines of a file into a checked model, stopping at the first fault. The parser first
 * cuts the lines into blocks by their section headers, then reads the separators, then hands the
 * blocks in file order to the reader of their kind. Cells placed by grid index wait until the
 * sections are read, and the closing checks of tapes and tables come last, because they need
 * complete parameters and cells. Cell numbers go into the model in the separators in force, not in
 * those of the file. Unknown keys are passed over and unknown sections are kept as text.
 */
#include "DocumentFileReader.h"

#include "DocumentFileKeys.h"
#include "DocumentFileText.h"
#include "NumberSeparatorRewrite.h"
#include "TableSectionCheck.h"
#include "TapeStructureCheck.h"

#include "LocaleInfo.h"
#include "StringLb.h"
#include "qvAuxMgr.h"
#include "qvGloPrc_probes.h"
#include "qvTblTyp.h"
#include "qxGloTyp_records.h"

// The line limit of a file is reckoned from the first constant, while ReadBlock counts tapes
// against the second; if they differed, a document with a permitted number of tapes could exceed
// the line limit.
static_assert(DocumentFile::MaxAuxTapes == TAuxiliaryCalculatorManager::MaxAuxTapes,
              "the file's count of auxiliary tapes is the manager's");

using namespace DocumentFile;

namespace {

// Where the lines of a section go.
enum class TState {
    Skip,
    Global,
    TapeParams,
    Report,
    AllTables,
    Notes,
    PrintColumns,
    TapeData,
    TableParams,
    TableReport,
    TableNotes,
    TableData,
};

// One section as it stands in the file. Blank lines are left out, yet the others keep their own
// line numbers, so a fault still points at the right place.
struct TBlock {
    QString Header;
    int HeaderLine = 0;
    std::vector<std::pair<int, QString>> Lines; // 1-based line number, text
};

// A tape data line whose column is a grid index, resolved once the tape's
// columns are known.
struct TPendingCell {
    // Points into the model, so the tape must not move before Run resolves the cell. The main tape
    // is a member, the optional tapes stay in their slots, and the auxiliary vector is reserved to
    // its full size.
    TTapeFileSection *Tape;
    int Row;
    int Index;
    QString Text;
    int FileLine;
};

TDocumentFileFault Fault(int line, const QString &message)
{
    return {line, message};
}

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Serves one reading: its blocks, pending cells and record count are never reset. It keeps
// references to the context and the model, which must both outlive it.
class TParser {
public:
    TParser(const TDocumentFileReadContext &context, TDocumentFileModel &model) : m_context(context), m_model(model)
    {
    }

    std::optional<TDocumentFileFault> Run(const QStringList &lines, bool lastLineEnded);

private:
    std::optional<TDocumentFileFault> Split(const QStringList &lines);
    std::optional<TDocumentFileFault> ReadGlobal(const TBlock &block);
    std::optional<TDocumentFileFault> ReadBlock(const TBlock &block);
    std::optional<TDocumentFileFault> ReadParam(std::span<const TKeyInfo> keys, TFileParams &params, int line,
                                                const QString &text);
    std::optional<TDocumentFileFault> ReadWidth(TTapeFileSection &tape, int line, const QString &value);
    std::optional<TDocumentFileFault> ReadPrintColumn(int line, const QString &text);
    std::optional<TDocumentFileFault> ReadNote(QStringList &notes, int line, const QString &text);
    std::optional<TDocumentFileFault> ReadTapeData(TTapeFileSection &tape, int line, const QString &text);
    std::optional<TDocumentFileFault> ReadTableData(TTableFileSection &table, int line, const QString &text);
    std::optional<TDocumentFileFault> FinishTape(TTapeFileSection &tape);
    std::optional<TDocumentFileFault> FinishTable(TTableFileSection &table);
    std::optional<TDocumentFileFault> SetCell(TTapeFileSection &tape, int row, int kind, const QString &text,
                                              int line);
    QString EntryFromFile(const QString &text) const;
    QString RewriteAccumulatedTotal(const QString &properties) const;

    const TDocumentFileReadContext &m_context;
    TDocumentFileModel &m_model;
    std::vector<TBlock> m_blocks;
    // Empty until the file's separators are known; EntryFromFile, RewriteAccumulatedTotal and
    // FinishTable use it without a check, so none of them may run before Run has set it.
    std::optional<TNumberSeparatorRewrite> m_rewrite;
    std::vector<TPendingCell> m_pending;
    // Set by the header of the main tape's data section, even when no line follows it: an empty
    // tape is valid, a missing section is not.
    bool m_hasMainData = false;
    qint64 m_tableRecords = 0;
};

// The order of the steps matters: separators before values, all sections before grid columns, and
// all cells before the tapes are finished. On a fault the model is left partly filled.
std::optional<TDocumentFileFault> TParser::Run(const QStringList &lines, bool lastLineEnded)
{
    if (lines.isEmpty())
        return Fault(0, QStringLiteral("The file is empty."));
    if (lines.size() > TDocumentFileReader::MaxFileLines)
        return Fault(0, QStringLiteral("The file has more lines than a document can hold."));
    QString header = lines.first();
    // A byte order mark before the header would otherwise count as part of it when the version is
    // read.
    if (header.startsWith(QChar(0xFEFF)))
        header.remove(0, 1);
    m_model.Version = qvGloPrc::FileVersionFromHeader(header);
    if (!qvGloPrc::IsReadableFileVersion(m_model.Version))
        return Fault(0, QStringLiteral("The first line of the file is not the header of a document this program reads."));
    // Every line of a written file ends with a line break: a file without
    // one lost its end.
    if (!lastLineEnded)
        return Fault(static_cast<int>(lines.size()),
                     QStringLiteral("The file ends in the middle of this line, so it was cut short and the rest of "
                                    "the document is missing."));
    if (auto fault = Split(lines))
        return fault;

    // The separators in force stand for those the file doesn't name, so a file without global
    // parameters is read with the user's own.
    m_model.Separators = m_context.Current;
    // The global sections are read ahead of the others wherever they stand, since margins need the
    // decimal separator and tape entries need the rewrite.
    for (const TBlock &block : m_blocks)
        if (block.Header == u"[GlobalParameters]")
            if (auto fault = ReadGlobal(block))
                return fault;
    m_rewrite.emplace(m_model.Separators, m_context.Current);

    m_model.MainTape.Name = QStringLiteral("Tape");
    // File order counts here: a section for a tape or table is refused when the parameters that
    // create its target haven't come yet.
    for (const TBlock &block : m_blocks)
        if (auto fault = ReadBlock(block))
            return fault;
    if (!m_hasMainData)
        return Fault(0, QStringLiteral("The file holds no tape data: it is incomplete."));

    // What a grid index means is asked of the context with the tape itself, so the question waits
    // until its parameters have been read. These cells are set after the lettered ones and win
    // over them: an entry given by index replaces one given by "E" for the same line, whatever
    // their order in the file.
    for (TPendingCell &cell : m_pending) {
        const std::optional<int> kind =
            m_context.ColumnKindOfIndex ? m_context.ColumnKindOfIndex(*cell.Tape, cell.Index) : std::nullopt;
        if (!kind)
            return Fault(cell.FileLine, QStringLiteral("The column %1 does not exist on the tape.").arg(cell.Index));
        if (auto fault = SetCell(*cell.Tape, cell.Row, *kind, cell.Text, cell.FileLine))
            return fault;
    }
    // A column given by letter has Index -1 and passes. Without a lookup function in the context,
    // every column given by index is refused.
    auto columnExists = [&](const TTapeFileSection &tape, const TFileColumnRef &column) {
        return column.Index < 0 ||
               (m_context.ColumnKindOfIndex && m_context.ColumnKindOfIndex(tape, column.Index).has_value());
    };
    if (m_model.PrintColumns)
        for (const TFilePrintColumn &column : *m_model.PrintColumns)
            if (!columnExists(m_model.MainTape, column.Column))
                return Fault(column.FileLine,
                             QStringLiteral("The column %1 does not exist on the tape.").arg(column.Column.Index));
    // Finishing comes after the pending cells because it demands a code on each line, and that
    // code may have come by grid index.
    for (TTapeFileSection *tape : m_model.AllTapes()) {
        for (const TFileColumnWidth &width : tape->Widths)
            if (!columnExists(*tape, width.Column))
                return Fault(width.FileLine,
                             QStringLiteral("The column %1 does not exist on the tape.").arg(width.Column.Index));
        if (auto fault = FinishTape(*tape))
            return fault;
    }
    for (TTableFileSection &table : m_model.Tables)
        if (auto fault = FinishTable(table))
            return fault;
    return std::nullopt;
}

// Checks every line after the header and sorts it under the last section header before it.
// Characters and length are checked even for lines that are then dropped, so the later steps can
// rely on both.
std::optional<TDocumentFileFault> TParser::Split(const QStringList &lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &text = lines.at(i);
        const int line = static_cast<int>(i + 1);
        for (const QChar c : text)
            if (IsForbiddenChar(c))
                return Fault(line, QStringLiteral("The line holds characters no document file holds."));
        if (text.size() > MaxValueLength)
            return Fault(line, QStringLiteral("The line is longer than any value of a document."));
        // No content is lost with a blank line: an empty note still has "NoteLine=" on its line
        // and reaches ReadNote.
        if (text.isEmpty())
            continue;
        if (text.startsWith(u'[')) {
            m_blocks.push_back({text, line, {}});
            continue;
        }
        // Lines ahead of the first section belong to none and are dropped.
        if (!m_blocks.empty())
            m_blocks.back().Lines.emplace_back(line, text);
    }
    return std::nullopt;
}

// Overwrites just the separators the section names, then checks the resulting set, so a clash
// between a named separator and one in force is found too. A second global section builds on the
// first.
std::optional<TDocumentFileFault> TParser::ReadGlobal(const TBlock &block)
{
    m_model.HasGlobalParameters = true;
    bool listNamed = false;
    for (const auto &[line, text] : block.Lines) {
        const qsizetype eq = text.indexOf(u'=');
        // A key with nothing after it counts as not given and leaves the value in force.
        if (eq < 0 || eq + 1 == text.size())
            continue;
        const QStringView key = QStringView(text).left(eq + 1);
        const QString value = text.mid(eq + 1);
        // Stays null for the rounding and for unknown keys, which keeps them clear of the
        // one-character rule below.
        QChar *target = nullptr;
        if (key == u"DecimalSeparator=")
            target = &m_model.Separators.Decimal;
        else if (key == u"ThousandSeparator=")
            target = &m_model.Separators.Thousand;
        else if (key == u"ListSeparator=")
            target = &m_model.Separators.List;
        else if (key == u"ThousandthSeparator=")
            target = &m_model.Separators.Thousandth;
        else if (key == u"FractionLeader=")
            target = &m_model.Separators.FractionLeader;
        else if (key == u"Rounding=")
            m_model.Rounding = value;
        if (!target)
            continue;
        // A digit as separator would make numbers ambiguous, and an accepted value has exactly one
        // character for at(0).
        if (value.size() != 1 || value.at(0).isDigit())
            return Fault(line, QStringLiteral("The separator %1 must be one character and no digit.").arg(Quoted(value)));
        *target = value.at(0);
        listNamed = listNamed || target == &m_model.Separators.List;
    }
    // Files of earlier versions name no list separator: the one in force
    // stands for it, unless it is the file's decimal separator; then the
    // locale rule gives the one beside it.
    if (!listNamed && m_model.Separators.List == m_model.Separators.Decimal)
        m_model.Separators.List = TLocaleSnapshot::ListSeparatorBeside(m_model.Separators.Decimal);
    // Each pair checked includes the decimal separator. Others may be equal: a comma can serve as
    // both thousands and list separator.
    const TFileSeparators &s = m_model.Separators;
    const int line = block.HeaderLine;
    if (s.Decimal == s.Thousand)
        return Fault(line, QStringLiteral("The decimal and thousands separators of the file are the same."));
    if (s.Decimal == s.List)
        return Fault(line, QStringLiteral("The decimal and list separators of the file are the same."));
    if (s.Decimal == s.FractionLeader)
        return Fault(line, QStringLiteral("The decimal separator and fraction leader of the file are the same."));
    return std::nullopt;
}

// Works in two steps: the header picks the state and the tape or table to fill, then each line
// goes to the reader for that state. A new kind of section needs a branch in the first step and a
// case in the second.
std::optional<TDocumentFileFault> TParser::ReadBlock(const TBlock &block)
{
    const QString &h = block.Header;
    TState state = TState::Skip;
    TTapeFileSection *tape = nullptr;
    TTableFileSection *table = nullptr;
    // Points tape at the slot's tape, or gives a fault when no parameter section has created it;
    // the caller must return that fault before using tape.
    auto needTape = [&](std::optional<TTapeFileSection> &slot, const char *parameters) {
        if (!slot)
            return std::optional(Fault(block.HeaderLine, QStringLiteral("The section %1 comes before its section %2.")
                                                              .arg(h, QLatin1StringView(parameters))));
        tape = &*slot;
        return std::optional<TDocumentFileFault>();
    };
    auto newTape = [&](std::optional<TTapeFileSection> &slot, const char *name) {
        slot.emplace();
        slot->Name = QLatin1StringView(name);
        slot->FileLine = block.HeaderLine;
        // A repeated parameter section starts the tape anew at the same address. Cells still
        // pending from the earlier tape would then be set on the new one, so they are removed.
        std::erase_if(m_pending, [&](const TPendingCell &c) { return c.Tape == &*slot; });
        tape = &*slot;
    };

    // Remembers the first of the two sections to appear, as the place to report faults of the
    // whole tape.
    if ((h == u"[TapeParameters]" || h == u"[TapeData]") && m_model.MainTape.FileLine == 0)
        m_model.MainTape.FileLine = block.HeaderLine;
    if (h == u"[GlobalParameters]") {
        return std::nullopt;
    } else if (h == u"[TapeParameters]") {
        state = TState::TapeParams, tape = &m_model.MainTape;
    } else if (h == u"[ReportParameters]") {
        state = TState::Report, tape = &m_model.MainTape;
    } else if (h == u"[AllTablesReportParameters]") {
        state = TState::AllTables;
    } else if (h == u"[NoteText]") {
        state = TState::Notes, tape = &m_model.MainTape;
    } else if (h == u"[PrintColumns]") {
        state = TState::PrintColumns;
        // Marks the section as present even if it lists no column; a second such section discards
        // the columns of the first.
        m_model.PrintColumns.emplace();
    } else if (h == u"[TapeData]") {
        state = TState::TapeData, tape = &m_model.MainTape;
        m_hasMainData = true;
    } else if (h == u"[MemTapeParameters]") {
        state = TState::TapeParams;
        newTape(m_model.MemoryTape, "Memory");
    } else if (h == u"[MemTapeReportParameters]" || h == u"[MemTapeNoteText]" || h == u"[MemTapeData]") {
        if (auto fault = needTape(m_model.MemoryTape, "[MemTapeParameters]"))
            return fault;
        // The closing bracket is part of the test: "[MemTapeData]" ends in "Data]",
        // "[MemTapeNoteText]" in "Text]", and what is left is the report section.
        state = h.endsWith(u"Data]") ? TState::TapeData : h.endsWith(u"Text]") ? TState::Notes : TState::Report;
    } else if (h == u"[SideTapeParameters]") {
        state = TState::TapeParams;
        newTape(m_model.SideTape, "Side Tape");
    } else if (h == u"[SideTapeReportParameters]" || h == u"[SideTapeNoteText]" || h == u"[SideTapeData]") {
        if (auto fault = needTape(m_model.SideTape, "[SideTapeParameters]"))
            return fault;
        state = h.endsWith(u"Data]") ? TState::TapeData : h.endsWith(u"Text]") ? TState::Notes : TState::Report;
    } else if (IsAuxTapeSection(h, u"TapeParameters")) {
        const QString name = AuxTapeNameOfSection(h);
        // The auxiliary-tape manager's rules: the document takes every tape
        // the file names.
        if (const QString why = TAuxiliaryCalculatorManager::CheckAuxTapeName(name); !why.isEmpty())
            return Fault(block.HeaderLine, why);
        for (const TTapeFileSection &aux : m_model.AuxTapes)
            if (aux.Name == name)
                return Fault(block.HeaderLine, QStringLiteral("The auxiliary tape %1 appears twice.").arg(Quoted(name)));
        if (static_cast<int>(m_model.AuxTapes.size()) >= TAuxiliaryCalculatorManager::MaxAuxTapes)
            return Fault(block.HeaderLine, QStringLiteral("The file has more auxiliary tapes than a document can hold."));
        // The tapes are kept in a vector: pointers to earlier ones stay valid
        // because the list is reserved up front.
        m_model.AuxTapes.reserve(TAuxiliaryCalculatorManager::MaxAuxTapes);
        m_model.AuxTapes.emplace_back();
        tape = &m_model.AuxTapes.back();
        tape->Name = name;
        tape->FileLine = block.HeaderLine;
        state = TState::TapeParams;
    } else if (IsAuxTapeSection(h, u"ReportParameters") || IsAuxTapeSection(h, u"NoteText") ||
               IsAuxTapeSection(h, u"TapeData")) {
        // These sections join the auxiliary tape opened last, so each must follow its own tape's
        // parameters and come before the next tape's.
        if (m_model.AuxTapes.empty())
            return Fault(block.HeaderLine,
                         QStringLiteral("The section %1 comes before the parameters of its auxiliary tape.").arg(h));
        tape = &m_model.AuxTapes.back();
        state = h.endsWith(u"Data]") ? TState::TapeData : h.endsWith(u"Text]") ? TState::Notes : TState::Report;
    } else if (IsTableSection(h, u"Parameters")) {
        const QString name = TableNameOfSection(h);
        if (name != u"Table A")
            return Fault(block.HeaderLine, QStringLiteral("%1 is no name of a table.").arg(Quoted(name)));
        // With one permitted name, a table already in the model can only be a repeat.
        if (!m_model.Tables.empty())
            return Fault(block.HeaderLine, QStringLiteral("The table %1 appears twice.").arg(Quoted(name)));
        m_model.Tables.emplace_back();
        table = &m_model.Tables.back();
        table->Name = name;
        table->FileLine = block.HeaderLine;
        state = TState::TableParams;
    } else if (IsTableSection(h, u"ReportParameters") || IsTableSection(h, u"NoteText") ||
               IsTableSection(h, u"Data")) {
        if (m_model.Tables.empty())
            return Fault(block.HeaderLine,
                         QStringLiteral("The section %1 comes before the parameters of its table.").arg(h));
        table = &m_model.Tables.back();
        state = h.endsWith(u"Data]") ? TState::TableData
                : h.endsWith(u"Text]") ? TState::TableNotes
                                       : TState::TableReport;
    } else {
        TRawFileSection raw{h, {}};
        for (const auto &[line, text] : block.Lines)
            raw.Lines.append(text);
        m_model.UnknownSections.push_back(std::move(raw));
        return std::nullopt;
    }

    for (const auto &[line, text] : block.Lines) {
        std::optional<TDocumentFileFault> fault;
        switch (state) {
        case TState::TapeParams:
            // 16 is the length of "TapeColNumWidth=". The key can occur once per column, so it
            // goes to a list rather than to the parameters, where each line would replace the one
            // before. Without a value it goes on to ReadParam, which drops it.
            if (text.startsWith(u"TapeColNumWidth=") && text.size() > 16)
                fault = ReadWidth(*tape, line, text.mid(16));
            else
                fault = ReadParam(TapeParameterKeys(), tape->Params, line, text);
            break;
        case TState::Report: fault = ReadParam(ReportParameterKeys(), tape->Report, line, text); break;
        case TState::AllTables: fault = ReadParam(AllTablesReportKeys(), m_model.AllTablesReport, line, text); break;
        case TState::Notes: fault = ReadNote(tape->Notes, line, text); break;
        case TState::PrintColumns: fault = ReadPrintColumn(line, text); break;
        case TState::TapeData: fault = ReadTapeData(*tape, line, text); break;
        case TState::TableParams: fault = ReadParam(TableParameterKeys(), table->Params, line, text); break;
        // A table's report section takes just the title and the page heading; its other keys are
        // passed over as unknown.
        case TState::TableReport: fault = ReadParam(ReportParameterKeys().first(2), table->Report, line, text); break;
        case TState::TableNotes: fault = ReadNote(table->Notes, line, text); break;
        case TState::TableData: fault = ReadTableData(*table, line, text); break;
        case TState::Skip:
        case TState::Global: break;
        }
        if (fault)
            return fault;
    }
    return std::nullopt;
}

// Stores one "key=value" line under its typed value. Lines without "=", without a value or with a
// key the section doesn't know are no fault and leave nothing behind, so a getter later finds the
// parameter absent. A repeated key keeps its last value.
std::optional<TDocumentFileFault> TParser::ReadParam(std::span<const TKeyInfo> keys, TFileParams &params, int line,
                                                     const QString &text)
{
    // The first "=" ends the key, so a text may hold more of them: "Title=a=b" gives the key
    // "Title=" and the value "a=b".
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0 || eq + 1 == text.size())
        return std::nullopt;
    const QStringView key = QStringView(text).left(eq + 1);
    const TKeyInfo *info = FindKey(keys, key);
    if (!info)
        return std::nullopt;
    const QString value = text.mid(eq + 1);
    switch (info->Form) {
    case TKeyForm::Bool: params.Set(key.toString(), BoolOfText(value)); break;
    case TKeyForm::Text: params.Set(key.toString(), UnescapeValue(value)); break;
    case TKeyForm::Int: {
        // Both bounds are valid: "FontSize=1638" is taken, "FontSize=1639" is a fault.
        const auto number = IntOfText(value, info->Min, info->Max);
        if (!number)
            return Fault(line, QStringLiteral("The value of %1 is no whole number from %2 to %3.")
                                   .arg(Quoted(key.toString()))
                                   .arg(info->Min)
                                   .arg(info->Max));
        params.Set(key.toString(), *number);
        break;
    }
    case TKeyForm::Margin: {
        // Margins are read with the file's decimal separator and stored as numbers, so they need
        // no rewrite later.
        const auto number = MarginOfText(value, m_model.Separators.Decimal);
        if (!number)
            return Fault(line, QStringLiteral("The value of %1 is no margin.").arg(Quoted(key.toString())));
        params.Set(key.toString(), *number);
        break;
    }
    }
    return std::nullopt;
}

// Reads the column and the width on either side of the first blank: "E 80" is the column "E", 80
// pixels wide. Repeated columns are all kept, in file order.
std::optional<TDocumentFileFault> TParser::ReadWidth(TTapeFileSection &tape, int line, const QString &value)
{
    const qsizetype blank = value.indexOf(u' ');
    const QString column = blank < 0 ? value : value.left(blank);
    const auto width = IntOfText(blank < 0 ? QStringView() : QStringView(value).mid(blank + 1), 0, MaxColumnWidth);
    if (!width)
        return Fault(line, QStringLiteral("The column width is no whole number from 0 to %1.").arg(MaxColumnWidth));
    TFileColumnWidth item;
    item.Width = static_cast<int>(*width);
    item.FileLine = line;
    // Digits mean a grid index. The range here is just a first limit; whether the tape has that
    // column is checked in Run once its parameters are complete.
    if (IsDigits(column)) {
        const auto index = IntOfText(column, 0, 63);
        if (!index)
            return Fault(line, QStringLiteral("The column %1 does not exist on the tape.").arg(column));
        item.Column.Index = static_cast<int>(*index);
    } else {
        item.Column.Kind = ColumnKindOfText(column);
    }
    tape.Widths.push_back(item);
    return std::nullopt;
}

// Reads "PrintColNumTapeColNum=2 E" as print position 2 showing column "E". ReadBlock must have
// created the list before this runs, as it is used without a check.
std::optional<TDocumentFileFault> TParser::ReadPrintColumn(int line, const QString &text)
{
    static const QString Key = QStringLiteral("PrintColNumTapeColNum=");
    if (!text.startsWith(Key) || text.size() == Key.size())
        return std::nullopt;
    const QString value = text.mid(Key.size());
    const qsizetype blank = value.indexOf(u' ');
    const auto position = IntOfText(blank < 0 ? QStringView(value) : QStringView(value).left(blank), 0, 63);
    if (!position)
        return Fault(line, QStringLiteral("The print position is no whole number from 0 to 63."));
    const QString column = blank < 0 ? QString() : value.mid(blank + 1);
    TFilePrintColumn item;
    item.Position = static_cast<int>(*position);
    item.FileLine = line;
    if (IsDigits(column)) {
        const auto index = IntOfText(column, 0, 63);
        if (!index)
            return Fault(line, QStringLiteral("The column %1 does not exist on the tape.").arg(column));
        item.Column.Index = static_cast<int>(*index);
    } else {
        item.Column.Kind = ColumnKindOfText(column);
    }
    // Positions run from 0 to 63, so 64 entries fill them; repeated positions count towards the
    // limit as well.
    if (m_model.PrintColumns->size() >= 64)
        return Fault(line, QStringLiteral("The file chooses more printed columns than a tape has."));
    m_model.PrintColumns->push_back(item);
    return std::nullopt;
}

// Appends one note, 9 being the length of "NoteLine=". An empty text is kept as an empty note
// line, and lines without the key are passed over.
std::optional<TDocumentFileFault> TParser::ReadNote(QStringList &notes, int line, const QString &text)
{
    if (!text.startsWith(u"NoteLine="))
        return std::nullopt;
    if (notes.size() >= MaxNoteLines)
        return Fault(line, QStringLiteral("The file has more note lines than a tape can hold."));
    notes.append(UnescapeValue(text.mid(9)));
    return std::nullopt;
}

std::optional<TDocumentFileFault> TParser::ReadTapeData(TTapeFileSection &tape, int line, const QString &text)
{
    const qsizetype first = text.indexOf(u' ');
    if (first < 0)
        return Fault(line, QStringLiteral("The tape data line is incomplete."));
    const qsizetype second = text.indexOf(u' ', first + 1);
    const QStringView column =
        second < 0 ? QStringView(text).mid(first + 1) : QStringView(text).mid(first + 1, second - first - 1);
    // Without a second blank the cell is empty. With one, the text is taken untrimmed, so a code
    // that is itself a single blank survives.
    const QString cell = second < 0 ? QString() : UnescapeValue(text.mid(second + 1));
    const auto row = IntOfText(QStringView(text).left(first), 1, MaxTapeLines);
    if (!row)
        return Fault(line, QStringLiteral("The line number is no whole number from 1 to %1.").arg(MaxTapeLines));
    // The letters become the column kinds SetCell knows: 0 entry, 1 code, 3 annotation, 8
    // parameters. Columns under other letters are passed over without a fault.
    int kind = -1;
    if (column == u"E")
        kind = 0;
    else if (column == u"S")
        kind = 1;
    else if (column == u"A")
        kind = 3;
    else if (column == u"C")
        kind = 8;
    else if (IsDigits(column)) {
        const auto index = IntOfText(column, 0, 63);
        if (!index)
            return Fault(line, QStringLiteral("The column %1 does not exist on the tape.").arg(column.toString()));
        m_pending.push_back({&tape, static_cast<int>(*row), static_cast<int>(*index), cell, line});
        return std::nullopt;
    } else {
        return std::nullopt;
    }
    return SetCell(tape, static_cast<int>(*row), kind, cell, line);
}

// Puts a text into its cell, for lettered columns at once and for grid columns from Run. A cell
// given twice keeps the last text set. The row must be 1 or more, which ReadTapeData has checked.
std::optional<TDocumentFileFault> TParser::SetCell(TTapeFileSection &tape, int row, int kind, const QString &text,
                                                   int line)
{
    // Rows may come in any order or with gaps: row 5 on an empty tape makes five lines, and those
    // not filled later have no code and fail in FinishTape.
    if (static_cast<qsizetype>(tape.Lines.size()) < row)
        tape.Lines.resize(static_cast<size_t>(row));
    TTapeFileLine &item = tape.Lines[static_cast<size_t>(row - 1)];
    // Keeps the record that was set first, so that a fault of the line has one place to point at.
    if (item.FileLine == 0)
        item.FileLine = line;
    switch (kind) {
    case 0: item.Entry = EntryFromFile(text); break;
    case 1:
        item.Code = text;
        // Tells a code that was given from one that never came.
        item.HasCode = true;
        break;
    case 3: item.Annotation = text; break;
    case 8: item.Params = text; break;
    default: break; // recomputed after reading
    }
    return std::nullopt;
}

// A column's properties with its total in the separators in force, as its
// cells are: a column whose total was taken away keeps it.
QString TParser::RewriteAccumulatedTotal(const QString &properties) const
{
    const QString name = TableParam::AccumulatedTotal.toString();
    const QString total = StringLb::GetCommaListValue(name, properties);
    // When the rewrite changes nothing, the properties go back untouched rather than being put
    // together again.
    const QString rewritten = m_rewrite->Rewrite(total);
    return rewritten == total ? properties : StringLb::SetCommaListValue(name, rewritten, properties);
}

// Brings an entry into the separators in force, then lets the divide rules, if the context has
// them, settle its first character. An empty entry has no first character and skips that step.
QString TParser::EntryFromFile(const QString &text) const
{
    QString entry = m_rewrite->Rewrite(text);
    if (!entry.isEmpty() && m_context.DivideRules) {
        QChar c = entry.at(0);
        m_context.DivideRules->NormalizeDivideChar(c);
        entry[0] = c;
    }
    return entry;
}

// A record is row, column, kind and text, with rows and columns counted from 0. In "0 2 P CT=AN"
// the blanks at 1 and 3 give row 0 and column 2, the kind stands at 4 and the text starts at 6.
std::optional<TDocumentFileFault> TParser::ReadTableData(TTableFileSection &table, int line, const QString &text)
{
    const qsizetype first = text.indexOf(u' ');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u' ', first + 1);
    // Also makes sure that a character follows the second blank, which the kind is read from
    // below.
    if (second < 0 || second + 1 >= text.size())
        return Fault(line, QStringLiteral("The table data line is incomplete."));
    const auto row = IntOfText(QStringView(text).left(first), 0, MaxTableRows - 1);
    const auto column = IntOfText(QStringView(text).mid(first + 1, second - first - 1), 0, MaxTableColumns - 1);
    if (!row || !column)
        return Fault(line, QStringLiteral("The table cell's row or column is out of range."));
    const QChar kind = text.at(second + 1);
    if (kind != u'P' && kind != u'T')
        return Fault(line, QStringLiteral("The table record's kind must be \"P\" or \"T\"."));
    // The kind must be a single letter: "PX" is refused. A record may end right after it, and its
    // text is then empty.
    if (second + 2 < text.size() && text.at(second + 2) != u' ')
        return Fault(line, QStringLiteral("The table data line is malformed."));
    if (++m_tableRecords > MaxTableRecords)
        return Fault(line, QStringLiteral("The table has more cells than a table can hold."));
    table.Records.push_back(
        {static_cast<int>(*row), static_cast<int>(*column), kind, UnescapeValue(text.mid(second + 3)), line});
    return std::nullopt;
}

// Brings a tape to the state the document expects: as many lines as its count says, a code on
// each, a sound structure and an open line at the end. The line count is written back last, after
// the lines have stopped changing.
std::optional<TDocumentFileFault> TParser::FinishTape(TTapeFileSection &tape)
{
    const std::optional<qint64> count = tape.Params.Int(QStringLiteral("TapeLineCount="));
    // Without a count in the file, the highest row that was set stands for it.
    qsizetype lines = count ? *count : static_cast<qsizetype>(tape.Lines.size());
    if (lines < static_cast<qsizetype>(tape.Lines.size())) {
        // The first record in the file of a line beyond the count; lines
        // between records have none.
        int first = 0;
        for (size_t i = static_cast<size_t>(lines); i < tape.Lines.size(); ++i)
            if (const int at = tape.Lines[i].FileLine; at > 0 && (first == 0 || at < first))
                first = at;
        return Fault(first > 0 ? first : tape.FileLine,
                     QStringLiteral("The tape %1 has more lines than its line count says.").arg(Quoted(tape.Name)));
    }
    // The check above has ruled out stored lines here, so the tape is truly empty and gets one
    // open line, whose code is a blank.
    if (lines == 0) {
        lines = 1;
        tape.Lines.resize(1);
        tape.Lines[0].Code = QStringLiteral(" ");
        tape.Lines[0].HasCode = true;
    }
    tape.Lines.resize(static_cast<size_t>(lines));
    for (size_t i = 0; i < tape.Lines.size(); ++i)
        if (!tape.Lines[i].HasCode || tape.Lines[i].Code.isEmpty())
            return Fault(0, QStringLiteral("Line %1 of the tape %2 has no line code: the file is incomplete.")
                             .arg(i + 1)
                             .arg(Quoted(tape.Name)));
    if (auto fault = CheckTapeStructure(tape))
        return fault;
    // A tape ends with the line typing goes on at; a tape that ends with a
    // total or another line of a series gets one, as its refresh and a
    // second reading would otherwise make other lines of it.
    if (tape.Lines.back().Code != u" ") {
        // The extra line needs room: a full tape that doesn't end in an open line is refused
        // rather than taken over the limit.
        if (static_cast<qint64>(tape.Lines.size()) >= MaxTapeLines)
            return Fault(tape.FileLine,
                         QStringLiteral("The tape %1 has more lines than a tape can hold.").arg(Quoted(tape.Name)));
        TTapeFileLine &open = tape.Lines.emplace_back();
        open.Code = QStringLiteral(" ");
        open.HasCode = true;
    }
    // A tape always has a line: the count follows what the tape holds.
    tape.Params.Set(QStringLiteral("TapeLineCount="), qint64(tape.Lines.size()));
    return std::nullopt;
}

// Checks the table as the file wrote it, then puts its numbers into the separators in force.
std::optional<TDocumentFileFault> TParser::FinishTable(TTableFileSection &table)
{
    // Must come before the loop, since it checks the texts with the file's separators and the loop
    // replaces them.
    if (auto fault = CheckTableSection(table, m_model.Separators))
        return fault;
    // A missing count falls back to the largest size, which ReadTableData has already enforced for
    // every record.
    const qint64 rows = table.Params.Int(QStringLiteral("TableRowCount=")).value_or(MaxTableRows);
    const qint64 columns = table.Params.Int(QStringLiteral("TableColCount=")).value_or(MaxTableColumns);
    // No column matches -1. The loop runs once in file order, so a column counts as annotations
    // from its "P" record in row 0 onwards.
    int annotations = -1;
    for (TTableFileRecord &record : table.Records) {
        if (record.Row >= rows || record.Column >= columns)
            return Fault(record.FileLine, QStringLiteral("A cell of the table %1 lies outside its rows and columns.")
                                             .arg(Quoted(table.Name)));
        if (record.Kind == u'P' && record.Row == 0) {
            if (record.Text.contains(u"CT=AN"))
                annotations = record.Column;
            record.Text = RewriteAccumulatedTotal(record.Text);
        }
        // Texts in row 0 and in the annotations column stay as written; a rewrite could change the
        // punctuation of plain words there.
        if (record.Kind == u'T' && record.Row != 0 && record.Column != annotations)
            record.Text = m_rewrite->Rewrite(record.Text);
    }
    return std::nullopt;
}

} // namespace

// Each call uses a new parser, so one reader can read many files. The model should come in empty,
// because sections are added to what it holds, and should be thrown away when a fault comes back.
std::optional<TDocumentFileFault> TDocumentFileReader::Read(const QStringList &lines, TDocumentFileModel &model,
                                                           bool lastLineEnded) const
{
    TParser parser(m_context, model);
    return parser.Run(lines, lastLineEnded);
}

