/*
 * Builds the file as a list of lines, without line breaks of their own, from a model that it only
 * reads. Write fixes the order of the sections and passes each part of the model to TWriter, whose
 * methods append to one shared list, so the order of the calls is the order in the file. Key
 * tables decide which parameters are written and in which order. Optional tapes leave no trace
 * when absent, while the main tape's section headings are written even if nothing follows them.
 */
#include "DocumentFileWriter.h"

#include "DocumentFileKeys.h"
#include "DocumentFileText.h"

#include "qvGloPrc_probes.h"

using namespace DocumentFile;

namespace {

// Holds only a reference to the caller's list, which must outlive the writer. Line appends its
// text unchanged, so whatever may contain a line break has to be escaped before it gets there.
class TWriter {
public:
    explicit TWriter(QStringList &out) : m_out(out) {}

    void Line(const QString &text) { m_out.append(text); }

    void Params(std::span<const TKeyInfo> keys, const TFileParams &params)
    {
        // The unit is looked up once, ahead of the loop, because it sets the decimals of every
        // margin in this set: one for millimetres, two for anything else, including a missing
        // unit.
        const bool millimetres = params.Text(QStringLiteral("MarginUnits=")).value_or(QString()) == u"mm";
        for (const TKeyInfo &info : keys) {
            const QString key = QLatin1StringView(info.Key);
            // The loop runs over the key table, not over the stored values. A key without a value
            // gives no line, and a value whose key is not in the table is not written.
            const TFileValue *value = params.Find(key);
            if (!value)
                continue;
            // The stored type picks the text form. The last branch takes the value to be a
            // QString; std::get throws for any other type, so a new value type needs its own
            // branch.
            if (const bool *b = std::get_if<bool>(value))
                Line(key + BoolText(*b));
            else if (const qint64 *i = std::get_if<qint64>(value))
                Line(key + QString::number(*i));
            else if (const long double *m = std::get_if<long double>(value))
                Line(key + MarginText(*m, millimetres ? 1 : 2));
            else
                Line(key + EscapeValue(std::get<QString>(*value)));
        }
    }

    void Notes(const QStringList &notes)
    {
        for (const QString &note : notes)
            Line(QStringLiteral("NoteLine=") + EscapeValue(note));
    }

    void TapeParams(const TTapeFileSection &tape)
    {
        Params(TapeParameterKeys(), tape.Params);
        for (const TFileColumnWidth &width : tape.Widths) {
            // A kind of 0 or more is written as its letter, a negative one means that the column
            // is known by its index. Width 12 gives "E 12" for kind 0 and "9 12" for index 9.
            const QString column = width.Column.Kind >= 0 ? QString(ColumnLetter(width.Column.Kind))
                                                          : QString::number(width.Column.Index);
            Line(QStringLiteral("TapeColNumWidth=") + column + u' ' + QString::number(width.Width));
        }
    }

    void TapeData(const TTapeFileSection &tape)
    {
        const bool annotations = tape.Params.Bool(QStringLiteral("AnnotationsCol=")).value_or(false);
        // Row numbers follow the position in the list, starting at 1. The E and S lines are
        // written even when empty, so every tape line keeps its row; the third line with entry 5
        // and code + gives "3 E 5" and "3 S +".
        int row = 1;
        for (const TTapeFileLine &line : tape.Lines) {
            const QString number = QString::number(row++);
            Line(number + QStringLiteral(" E ") + EscapeValue(line.Entry));
            Line(number + QStringLiteral(" S ") + EscapeValue(line.Code));
            if (!line.Params.isEmpty())
                Line(number + QStringLiteral(" C ") + EscapeValue(line.Params));
            // Annotations are written only while the tape's own parameters switch their column on.
            if (annotations && !line.Annotation.isEmpty())
                Line(number + QStringLiteral(" A ") + EscapeValue(line.Annotation));
        }
    }

    // The memory, side and auxiliary tapes: four sections.
    void OtherTape(const TTapeFileSection &tape, const QString &prefix, const QString &parameters,
                   const QString &report, const QString &notes, const QString &data)
    {
        // The prefix and the section name join without a blank: "Aux A" and "TapeData" give "[Aux
        // ATapeData]", the form IsAuxTapeSection accepts.
        Line(u'[' + prefix + parameters + u']');
        TapeParams(tape);
        Line(u'[' + prefix + report + u']');
        // Only the first two report keys apply to these tapes and to tables, so the order of that
        // key table matters here.
        Params(ReportParameterKeys().first(2), tape.Report);
        Line(u'[' + prefix + notes + u']');
        Notes(tape.Notes);
        Line(u'[' + prefix + data + u']');
        TapeData(tape);
    }

    void Table(const TTableFileSection &table)
    {
        Line(u'[' + table.Name + QStringLiteral("Parameters]"));
        Params(TableParameterKeys(), table.Params);
        Line(u'[' + table.Name + QStringLiteral("ReportParameters]"));
        Params(ReportParameterKeys().first(2), table.Report);
        Line(u'[' + table.Name + QStringLiteral("NoteText]"));
        Notes(table.Notes);
        Line(u'[' + table.Name + QStringLiteral("Data]"));
        for (const TTableFileRecord &record : table.Records) {
            // Each record carries its own row and column, so leaving out an empty one does not
            // shift the others.
            if (record.Text.isEmpty())
                continue;
            Line(QString::number(record.Row) + u' ' + QString::number(record.Column) + u' ' + record.Kind + u' ' +
                 EscapeValue(record.Text));
        }
    }

private:
    QStringList &m_out;
};

QString SeparatorValue(QChar c)
{
    // These characters are written without EscapeValue, so a control character such as a line feed
    // becomes an empty value here instead of splitting the line. A tab is kept.
    return c.isNull() || IsForbiddenChar(c) ? QString() : QString(c);
}

} // namespace

namespace DocumentFileWriter {

QStringList Write(const TDocumentFileModel &model)
{
    QStringList out;
    // Only an estimate to save reallocations; the list grows if more lines come.
    out.reserve(static_cast<qsizetype>(model.MainTape.Lines.size()) * 3 + 200);
    TWriter w(out);
    w.Line(QStringLiteral("[Tallivorne File Version %1]").arg(qvGloPrc::CurrentFileVersion));

    w.Line(QStringLiteral("[GlobalParameters]"));
    w.Line(QStringLiteral("DecimalSeparator=") + SeparatorValue(model.Separators.Decimal));
    w.Line(QStringLiteral("ThousandSeparator=") + SeparatorValue(model.Separators.Thousand));
    w.Line(QStringLiteral("ListSeparator=") + SeparatorValue(model.Separators.List));
    w.Line(QStringLiteral("ThousandthSeparator= "));
    w.Line(QStringLiteral("FractionLeader=") + SeparatorValue(model.Separators.FractionLeader));
    if (model.Rounding)
        w.Line(QStringLiteral("Rounding=") + EscapeValue(*model.Rounding));

    w.Line(QStringLiteral("[TapeParameters]"));
    w.TapeParams(model.MainTape);
    w.Line(QStringLiteral("[ReportParameters]"));
    w.Params(ReportParameterKeys(), model.MainTape.Report);
    w.Line(QStringLiteral("[AllTablesReportParameters]"));
    w.Params(AllTablesReportKeys(), model.AllTablesReport);
    w.Line(QStringLiteral("[NoteText]"));
    w.Notes(model.MainTape.Notes);
    w.Line(QStringLiteral("[PrintColumns]"));
    // The heading above stands in either case, so a missing list and an empty one give the same
    // lines.
    if (model.PrintColumns)
        for (const TFilePrintColumn &column : *model.PrintColumns) {
            const QString text = column.Column.Kind >= 0 ? QString(ColumnLetter(column.Column.Kind))
                                                         : QString::number(column.Column.Index);
            w.Line(QStringLiteral("PrintColNumTapeColNum=") + QString::number(column.Position) + u' ' + text);
        }
    w.Line(QStringLiteral("[TapeData]"));
    w.TapeData(model.MainTape);

    if (model.MemoryTape)
        w.OtherTape(*model.MemoryTape, QStringLiteral("MemTape"), QStringLiteral("Parameters"),
                    QStringLiteral("ReportParameters"), QStringLiteral("NoteText"), QStringLiteral("Data"));
    if (model.SideTape)
        w.OtherTape(*model.SideTape, QStringLiteral("SideTape"), QStringLiteral("Parameters"),
                    QStringLiteral("ReportParameters"), QStringLiteral("NoteText"), QStringLiteral("Data"));
    for (const TTapeFileSection &aux : model.AuxTapes)
        w.OtherTape(aux, aux.Name, QStringLiteral("TapeParameters"), QStringLiteral("ReportParameters"),
                    QStringLiteral("NoteText"), QStringLiteral("TapeData"));
    for (const TTableFileSection &table : model.Tables)
        w.Table(table);
    // Header and lines are copied without escaping, since they are already lines of a file;
    // escaping would alter any control characters in them.
    for (const TRawFileSection &raw : model.UnknownSections) {
        w.Line(raw.Header);
        for (const QString &line : raw.Lines)
            w.Line(line);
    }
    return out;
}

} // namespace DocumentFileWriter
