/*
 * Checks one results table as parsed from a file and returns the first fault found, with its file
 * line and a message for the user, or nullopt when the table can be used. The size is checked
 * first, because the place of the rule and total lines is judged by the row count it stores. The
 * property records follow in the order of the file, and what they show is collected in flags and a
 * set of ids, by which second occurrences are noticed. Whether rule and total line come as a pair
 * is settled last, when the records have all been seen.
 */
#include "TableSectionCheck.h"

#include "NumberSeparatorRewrite.h"
#include "StringLb.h"
#include "TableLimits.h"
#include "qvTblTyp.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The value the table reads for a property: the first item of that name,
// names compared without case; nullopt when the string has none.
std::optional<QString> ValueOf(const QStringList &items, QStringView name)
{
    // The first item of the name decides, even if its value is empty; a later duplicate is not
    // looked at. The split is at the first '=', so "X=a=b" gives "a=b", and items without '=' are
    // passed over. The name asked for must come without its '='.
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals >= 0 && QStringView(item).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return item.mid(equals + 1);
    }
    return std::nullopt;
}

// A decimal or a count of seconds as written under the file's separators;
// the totals are recalculated after reading.
bool IsAccumulatedTotal(const QString &text, const TFileSeparators &separators)
{
    // The SumTooBig text passes as well as a number, since it can stand in place of a total.
    return text == qvTblTyp::SumTooBig || TNumberSeparatorRewrite::IsNumber(text, separators);
}

// Serves one table for one run: the flags and ids are not reset, so a second Run would take the
// same columns for duplicates. It keeps references, so the table and separators must outlive it.
class TChecker {
public:
    TChecker(const TTableFileSection &table, const TFileSeparators &separators)
        : m_table(table), m_separators(separators)
    {
    }

    std::optional<TDocumentFileFault> Run()
    {
        if (auto fault = CheckSize())
            return fault;
        for (const TTableFileRecord &record : m_table.Records) {
            // Only records of kind P carry property strings; the others pass unchecked.
            if (record.Kind != u'P')
                continue;
            const QStringList items = StringLb::ReadCommaList(record.Text);
            std::optional<QString> fault;
            // Row 0 holds the properties of the columns and column 0 those of the rows. The corner
            // at 0, 0 and the cells inside the table belong to neither and are let through.
            if (record.Row == 0 && record.Column > 0)
                fault = CheckColumn(items, record.Column);
            else if (record.Column == 0 && record.Row > 0)
                fault = CheckRow(items, record.Row);
            // A fault in a property string is reported at the line of its record; faults of the
            // table as a whole go through Fail and name the table's line.
            if (fault)
                return TDocumentFileFault{record.FileLine, *fault};
        }
        return CheckTotalLines();
    }

private:
    std::optional<TDocumentFileFault> CheckSize()
    {
        const auto rows = m_table.Params.Int(QStringLiteral("TableRowCount="));
        const auto columns = m_table.Params.Int(QStringLiteral("TableColCount="));
        // Kept for CheckRow. A table that gives no row count is taken to have 2 rows.
        m_rows = rows.value_or(2);
        // Both ends of the range are allowed, and a missing count is no fault.
        if (columns && (*columns < 2 || *columns > TableLimits::MaxColumns))
            return Fail(QStringLiteral("The table %1 asks for %2 columns; a table has 2 to %3.")
                            .arg(Quoted(m_table.Name))
                            .arg(*columns)
                            .arg(TableLimits::MaxColumns));
        if (rows && (*rows < 2 || *rows > TableLimits::MaxRows))
            return Fail(QStringLiteral("The table %1 asks for %2 rows; a table has 2 to %3.")
                            .arg(Quoted(m_table.Name))
                            .arg(*rows)
                            .arg(TableLimits::MaxRows));
        // Widened to 64 bits before multiplying. The two counts compared with it have passed their
        // own limits by now, so their product cannot overflow either.
        constexpr qint64 MaxCells = qint64(TableLimits::MaxRows) * TableLimits::MaxColumns;
        if (rows && columns && *rows * *columns > MaxCells)
            return Fail(QStringLiteral("The table %1 asks for more cells than a table can hold.")
                            .arg(Quoted(m_table.Name)));
        return std::nullopt;
    }

    std::optional<QString> CheckColumn(const QStringList &items, int column)
    {
        const QString where = QStringLiteral("Column %1 of the table %2").arg(column).arg(Quoted(m_table.Name));
        // An empty type is as good as none. The codes are compared with case, unlike the property
        // names: "LN" is a line-number column, "ln" an unknown type.
        if (const auto type = ValueOf(items, TableParam::ColumnType)) {
            if (*type == u"LN") {
                if (m_lineNumberColumn)
                    return where + QStringLiteral(" is a second line-number column.");
                m_lineNumberColumn = true;
            } else if (*type == u"AN") {
                if (m_annotationColumn)
                    return where + QStringLiteral(" is a second annotation column.");
                m_annotationColumn = true;
            } else if (!type->isEmpty()) {
                return where + QStringLiteral(" has the unknown column type %1.").arg(Quoted(*type));
            }
        }
        // Columns without an id, or with an empty one, are not compared with each other; an id
        // that is given must be 16 digits and new in this table.
        if (const auto id = ValueOf(items, TableParam::ColumnId); id && !id->isEmpty()) {
            static const QRegularExpression sixteenDigits(QStringLiteral("^\\d{16}$"));
            if (!sixteenDigits.match(*id).hasMatch())
                return where + QStringLiteral(" has the column id %1, which is no 16 digits.").arg(Quoted(*id));
            if (m_ids.contains(*id))
                return where + QStringLiteral(" has the id %1 of another column.").arg(Quoted(*id));
            m_ids.insert(*id);
        }
        // TotalTypeOfCode answering None is taken as an unknown code, so a column without a total
        // has to leave the value empty or out.
        if (const auto total = ValueOf(items, TableParam::TotalType); total && !total->isEmpty()
                                                                      && qvTblTyp::TotalTypeOfCode(*total) == TTableTotalType::None)
            return where + QStringLiteral(" has the unknown total type %1.").arg(Quoted(*total));
        if (const auto at = ValueOf(items, TableParam::AccumulatedTotal); at && !at->isEmpty() && !IsAccumulatedTotal(*at, m_separators))
            return where + QStringLiteral(" has the total %1, which is no number.").arg(Quoted(*at));
        // The pattern is needed besides toInt, which also takes forms such as "+5". One or two
        // plain digits up to 18 pass: "0", "07" and "18" do, "19", "+5" and "007" do not.
        if (const auto decimals = ValueOf(items, TableParam::UserDecimals); decimals && !decimals->isEmpty()) {
            bool ok = false;
            const int n = decimals->toInt(&ok);
            static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
            if (!ok || !digits.match(*decimals).hasMatch() || n > 18)
                return where + QStringLiteral(" has %1 decimal places for its total; 0 to 18 are possible.")
                                   .arg(Quoted(*decimals));
        }
        // "Y" or nothing; a written "N" is refused.
        if (const auto print = ValueOf(items, TableParam::PrintSelected); print && !print->isEmpty() && *print != u"Y")
            return where + QStringLiteral(" has the print selection %1.").arg(Quoted(*print));
        // The mark must be A or D, and since one column at most may be sorted, a second valid mark
        // is a fault even when both are the same.
        if (const auto sort = ValueOf(items, TableParam::SortMark); sort && !sort->isEmpty()) {
            if (*sort != u"A" && *sort != u"D")
                return where + QStringLiteral(" has the sort mark %1.").arg(Quoted(*sort));
            if (m_sorted)
                return where + QStringLiteral(" is a second sorted column.");
            m_sorted = true;
        }
        return std::nullopt;
    }

    std::optional<QString> CheckRow(const QStringList &items, int row)
    {
        // A row without a type is an ordinary row and needs no check.
        const auto type = ValueOf(items, TableParam::RowType);
        if (!type || type->isEmpty())
            return std::nullopt;
        const QString where = QStringLiteral("Row %1 of the table %2").arg(row).arg(Quoted(m_table.Name));
        if (*type == u"TIL") {
            // Rows count from 0, so with a row count of 10 the rule line must be row 8 and the
            // total line row 9. In a table of 2 rows the rule line would fall on row 0, which
            // holds the column properties, so the pair needs at least 3 rows.
            if (row != m_rows - 2)
                return where + QStringLiteral(" is a rule line that is not the last but one row.");
            m_ruleLine = true;
        } else if (*type == u"TNL") {
            if (row != m_rows - 1)
                return where + QStringLiteral(" is a total line that is not the last row.");
            m_totalLine = true;
        } else {
            return where + QStringLiteral(" has the unknown row type %1.").arg(Quoted(*type));
        }
        return std::nullopt;
    }

    std::optional<TDocumentFileFault> CheckTotalLines() const
    {
        // The two flags must agree: both lines or neither. Each line's place was checked in
        // CheckRow, so agreement means the pair closes the table.
        if (m_ruleLine != m_totalLine)
            return Fail(QStringLiteral("The table %1 has a rule line without a total line or a total line without "
                                       "a rule line.")
                            .arg(Quoted(m_table.Name)));
        return std::nullopt;
    }

    TDocumentFileFault Fail(const QString &message) const { return {m_table.FileLine, message}; }

    const TTableFileSection &m_table;
    const TFileSeparators &m_separators;
    qint64 m_rows = 2;
    bool m_lineNumberColumn = false;
    bool m_annotationColumn = false;
    bool m_sorted = false;
    bool m_ruleLine = false;
    bool m_totalLine = false;
    QSet<QString> m_ids;
};

} // namespace

std::optional<TDocumentFileFault> CheckTableSection(const TTableFileSection &table, const TFileSeparators &separators)
{
    return TChecker(table, separators).Run();
}
