/*
 * Tests whether a document fits the limits of the document file and answers with one message for
 * the user, empty when it fits. Check hands the model and the finished lines to a checker, which
 * walks the tapes, layouts and tables first and the lines last. Each test reports through Fail,
 * which keeps only the first fault, so the order of the walk decides which message the user sees.
 * Nothing in the model is changed.
 */
#include "DocumentFileBounds.h"

#include "DocumentFileKeys.h"
#include "DocumentFileText.h"

using namespace DocumentFile;

namespace {

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The length of a line of the file: the text in front of the value, then
// the value with its line breaks escaped.
qsizetype LineLength(qsizetype front, const QString &value)
{
    // Escaping can make a value longer, so the escaped text is measured and not the text as held
    // in memory.
    return front + EscapeValue(value).size();
}

// The bytes of a line at most: its UTF-8 bytes and the line ending. A line
// written as Windows-1252 takes no more.
qint64 LineBytes(const QString &line)
{
    // Starts with the two bytes of the line ending. The halves of a surrogate pair count 2 each,
    // giving the 4 bytes UTF-8 needs for the pair. Example: a line of "a", "é" and "€" takes 2 + 1
    // + 2 + 3 = 8 bytes.
    qint64 bytes = 2;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// Serves one run: the fault is not reset, so a second run on the same object would still report
// the first one's.
class TChecker {
public:
    explicit TChecker(const TDocumentFileModel &model) : m_model(model) {}

    QString Run(const QStringList &lines)
    {
        if (m_model.Rounding && LineLength(9, *m_model.Rounding) > MaxValueLength)
            Fail(TooLong(QStringLiteral("The rounding method")));
        // The main tape is checked against the full list of report keys, the other tapes only
        // against its first two.
        Tape(m_model.MainTape, true);
        Params(AllTablesReportKeys(), m_model.AllTablesReport, QStringLiteral("the tables' page layout"));
        PrintColumns();
        if (m_model.MemoryTape)
            Tape(*m_model.MemoryTape, false);
        if (m_model.SideTape)
            Tape(*m_model.SideTape, false);
        if (m_model.AuxTapes.size() > static_cast<size_t>(MaxAuxTapes))
            Fail(QStringLiteral("The document has %1 auxiliary tapes: a document file holds at most %2.")
                     .arg(m_model.AuxTapes.size())
                     .arg(MaxAuxTapes));
        for (const TTapeFileSection &aux : m_model.AuxTapes)
            Tape(aux, false);
        for (const TTableFileSection &table : m_model.Tables)
            Table(table);
        // The line check comes last because it can name only a line number; the checks before it
        // name the tape, table or value at fault.
        Lines(lines);
        return m_fault;
    }

private:
    // Later faults are dropped, so a check may carry on after a failure without overwriting the
    // message. The Failed tests in the loops only save work.
    void Fail(const QString &why)
    {
        if (m_fault.isEmpty())
            m_fault = why;
    }
    bool Failed() const { return !m_fault.isEmpty(); }

    static QString TooLong(const QString &what)
    {
        return QStringLiteral("%1 is too long to be saved: a line of a document file holds at most %2 characters.")
            .arg(what)
            .arg(MaxValueLength);
    }

    // Goes by the list of known keys and not by what the section holds: a key the section lacks
    // passes, and a value under a key outside the list is not looked at.
    void Params(std::span<const TKeyInfo> keys, const TFileParams &params, const QString &owner)
    {
        for (const TKeyInfo &info : keys) {
            if (Failed())
                return;
            const QString key = QLatin1StringView(info.Key);
            switch (info.Form) {
            case TKeyForm::Int:
                if (const auto value = params.Int(key); value && (*value < info.Min || *value > info.Max))
                    Fail(QStringLiteral("The value %1 of %2 of %3 is not one a document file takes: it must be a "
                                        "whole number from %4 to %5.")
                             .arg(*value)
                             .arg(Quoted(key), owner)
                             .arg(info.Min)
                             .arg(info.Max));
                break;
            case TKeyForm::Text:
                // The key stands on the same line as its value, so its length counts towards the
                // limit.
                if (const auto value = params.Text(key); value && LineLength(key.size(), *value) > MaxValueLength)
                    Fail(TooLong(QStringLiteral("The value of %1 of %2").arg(Quoted(key), owner)));
                break;
            case TKeyForm::Margin:
                // Written as "not inside the range" so that a value that is not a number, for
                // which every comparison is false, fails as well.
                if (const auto value = params.Number(key); value && !(*value >= 0.0L && *value <= 1000.0L))
                    Fail(QStringLiteral("The value of %1 of %2 is not one a document file takes: a margin is from 0 "
                                        "to 1000.")
                             .arg(Quoted(key), owner));
                break;
            // A yes or no value has no range or length to exceed.
            case TKeyForm::Bool: break;
            }
        }
    }

    void Notes(const QStringList &notes, const QString &owner)
    {
        if (notes.size() > MaxNoteLines)
            Fail(QStringLiteral("%1 has %2 note lines: a document file holds at most %3 note lines of a tape or a "
                                "table.")
                     .arg(Capitalised(owner))
                     .arg(notes.size())
                     .arg(MaxNoteLines));
        // The loop does not start when the count has already failed. Notes are numbered from 1 in
        // the message.
        for (qsizetype i = 0; i < notes.size() && !Failed(); ++i)
            if (LineLength(9, notes.at(i)) > MaxValueLength)
                Fail(TooLong(QStringLiteral("Note line %1 of %2").arg(i + 1).arg(owner)));
    }

    void Tape(const TTapeFileSection &tape, bool main)
    {
        const QString owner = QStringLiteral("the tape %1").arg(Quoted(tape.Name));
        // The reader gives a tape that does not end with its open line one.
        const qsizetype count = static_cast<qsizetype>(tape.Lines.size());
        // A last line whose code is a single blank is the open line. A tape holding exactly
        // MaxTapeLines lines without one therefore fails, since it would have one line too many
        // when read back; a tape with no lines gets no extra.
        const bool openLineAdded = count > 0 && tape.Lines.back().Code != u" ";
        if (count + (openLineAdded ? 1 : 0) > MaxTapeLines)
            Fail(QStringLiteral("%1 has %2 lines: a document file holds at most %3 lines of a tape.")
                     .arg(Capitalised(owner))
                     .arg(count)
                     .arg(MaxTapeLines));
        Params(TapeParameterKeys(), tape.Params, owner);
        for (const TFileColumnWidth &width : tape.Widths)
            if (width.Width < 0 || width.Width > MaxColumnWidth)
                Fail(QStringLiteral("A column of %1 is %2 pixels wide: a document file takes widths from 0 to %3.")
                         .arg(owner)
                         .arg(width.Width)
                         .arg(MaxColumnWidth));
        Params(main ? ReportParameterKeys() : ReportParameterKeys().first(2), tape.Report, owner);
        Notes(tape.Notes, owner);
        // Annotations are measured only when the tape's settings switch their column on; a missing
        // setting counts as off.
        const bool annotations = tape.Params.Bool(QStringLiteral("AnnotationsCol=")).value_or(false);
        for (qsizetype i = 0; i < count && !Failed(); ++i) {
            const TTapeFileLine &line = tape.Lines[static_cast<size_t>(i)];
            // The row, a blank, the column letter and a blank.
            const qsizetype front = QString::number(i + 1).size() + 3;
            // Measures one column's text of this line; the four texts of a tape line are separate
            // lines in the file, so each has the limit to itself.
            const auto check = [&](const QString &text, const char *what) {
                if (LineLength(front, text) > MaxValueLength)
                    Fail(TooLong(QStringLiteral("The %1 of line %2 of %3")
                                     .arg(QLatin1StringView(what))
                                     .arg(i + 1)
                                     .arg(owner)));
            };
            check(line.Entry, "entry");
            check(line.Code, "line code");
            check(line.Params, "properties");
            if (annotations)
                check(line.Annotation, "annotation");
        }
    }

    void PrintColumns()
    {
        // A document without its own column layout has nothing to check here.
        if (!m_model.PrintColumns)
            return;
        if (m_model.PrintColumns->size() > 64)
            Fail(QStringLiteral("The tape's page layout prints %1 columns: a document file holds at most 64.")
                     .arg(m_model.PrintColumns->size()));
        for (const TFilePrintColumn &column : *m_model.PrintColumns)
            if (column.Position < 0 || column.Position > 63 || column.Column.Index > 63)
                Fail(QStringLiteral("The tape's page layout prints a column at the place %1: a document file takes "
                                    "places from 0 to 63.")
                         .arg(column.Position));
    }

    void Table(const TTableFileSection &table)
    {
        const QString owner = QStringLiteral("the table %1").arg(Quoted(table.Name));
        Params(TableParameterKeys(), table.Params, owner);
        Params(ReportParameterKeys().first(2), table.Report, owner);
        Notes(table.Notes, owner);
        if (static_cast<qint64>(table.Records.size()) > MaxTableRecords)
            Fail(QStringLiteral("%1 has %2 cell records: a document file holds at most %3.")
                     .arg(Capitalised(owner))
                     .arg(table.Records.size())
                     .arg(MaxTableRecords));
        // Records are checked one by one until the first fault, so a table with too many records
        // is not walked at all.
        for (const TTableFileRecord &record : table.Records) {
            if (Failed())
                return;
            // Rows and columns count from 0, so the maximum itself is already outside.
            if (record.Row < 0 || record.Row >= MaxTableRows || record.Column < 0 || record.Column >= MaxTableColumns)
                Fail(QStringLiteral("A cell of %1 lies outside the rows and columns a document file takes.")
                         .arg(owner));
            // The row, the column and the kind, with a blank after each.
            const qsizetype front = QString::number(record.Row).size() + QString::number(record.Column).size() + 4;
            if (!record.Text.isEmpty() && LineLength(front, record.Text) > MaxValueLength)
                Fail(TooLong(QStringLiteral("The cell at row %1, column %2 of %3")
                                 .arg(record.Row)
                                 .arg(record.Column)
                                 .arg(owner)));
        }
    }

    void Lines(const QStringList &lines)
    {
        if (lines.size() > MaxFileLines)
            Fail(QStringLiteral("The document is too large to be saved: its file would have %1 lines, and a "
                                "document file holds at most %2.")
                     .arg(lines.size())
                     .arg(MaxFileLines));
        // The byte-order mark of a file written as UTF-8.
        qint64 bytes = 3;
        for (qsizetype i = 0; i < lines.size() && !Failed(); ++i) {
            // These lines are already in their written form, so their length is taken as it is,
            // without escaping again.
            if (lines.at(i).size() > MaxValueLength)
                Fail(TooLong(QStringLiteral("Line %1 of the file").arg(i + 1)));
            bytes += LineBytes(lines.at(i));
        }
        // The sum is complete only if no fault stopped the loop; after a fault the partial sum
        // does no harm, because Fail keeps the earlier message.
        if (bytes > MaxFileBytes)
            Fail(QStringLiteral("The document is too large to be saved: its file would have more than %1 bytes, the "
                                "most a document file may have.")
                     .arg(MaxFileBytes));
    }

    // Works on its own copy, so the owner text stays in lower case for use inside other sentences:
    // "the tape" becomes "The tape" only at the start of a message.
    static QString Capitalised(QString text)
    {
        if (!text.isEmpty())
            text[0] = text.at(0).toUpper();
        return text;
    }

    // Held by reference, so the model must outlive the checker; Check meets this by using a
    // temporary checker within one expression.
    const TDocumentFileModel &m_model;
    QString m_fault;
};

} // namespace

namespace DocumentFileBounds {

// The lines should be the ones produced from this same model: the two are checked separately and
// never compared with each other.
QString Check(const TDocumentFileModel &model, const QStringList &lines)
{
    return TChecker(model).Run(lines);
}

} // namespace DocumentFileBounds
