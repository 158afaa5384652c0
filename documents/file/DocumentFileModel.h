// The document file as a model: every section of a file, parsed and checked,
// with typed values. The reader fills it from the lines of a file, the
// document fills it from itself before writing; the writer turns it into
// lines. A document takes a model only once the whole file has been read
// and checked, so a damaged file never changes an open document.
#pragma once

#include "NumberSeparatorRewrite.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// A fault of a file: the 1-based line of the file it was found at and what
// is wrong. Line is 0 when the message says where itself (a line of a
// tape) or the fault concerns the file as a whole.
struct TDocumentFileFault {
    int Line = 0;
    QString Message;

    // What the user reads: the line of the file, when there is one, and
    // what is wrong with it.
    QString Text() const;
};

// A typed parameter value: Yes/No, an integer, a margin, or a text.
using TFileValue = std::variant<bool, qint64, long double, QString>;

// Key=value parameters of one section, in the order they were given; a key
// set twice keeps its last value.
class TFileParams {
public:
    void Set(const QString &key, TFileValue value);
    const TFileValue *Find(const QString &key) const;
    std::optional<bool> Bool(const QString &key) const;
    std::optional<qint64> Int(const QString &key) const;
    std::optional<long double> Number(const QString &key) const;
    std::optional<QString> Text(const QString &key) const;
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<std::pair<QString, TFileValue>> m_items;
};

// One line of a tape: the four cells a file stores.
struct TTapeFileLine {
    QString Entry;
    QString Code;
    QString Params;
    QString Annotation;
    bool HasCode = false;
    int FileLine = 0; // its first record in the file; 0 when not read
};

// A column width or printed column given by a column letter's kind (0..7)
// or, in older files, by a grid column index.
struct TFileColumnRef {
    int Kind = -1;  // a column kind, or -1
    int Index = -1; // a grid column index, or -1
};

struct TFileColumnWidth {
    TFileColumnRef Column;
    int Width = 0;
    int FileLine = 0;
};

struct TFilePrintColumn {
    int Position = 0;
    TFileColumnRef Column;
    int FileLine = 0;
};

// A tape: its parameters, report parameters (title and page heading, and
// for the main tape the page layout keys), note lines and data lines.
struct TTapeFileSection {
    QString Name; // "Tape", "Memory", "Side Tape" or an auxiliary name "Aux B"
    int FileLine = 0;
    TFileParams Params;
    std::vector<TFileColumnWidth> Widths;
    TFileParams Report;
    QStringList Notes;
    std::vector<TTapeFileLine> Lines; // line n at index n - 1
};

// One cell record of a results table.
struct TTableFileRecord {
    int Row = 0;
    int Column = 0;
    QChar Kind; // "P" or "T"
    QString Text;
    int FileLine = 0;
};

struct TTableFileSection {
    QString Name; // "Table A"
    int FileLine = 0;
    TFileParams Params;
    TFileParams Report;
    QStringList Notes;
    std::vector<TTableFileRecord> Records;
};

// A section this program does not know, kept line for line.
struct TRawFileSection {
    QString Header; // the section line, brackets included
    QStringList Lines;
};

struct TDocumentFileModel {
    int Version = 0;
    TFileSeparators Separators;
    bool HasGlobalParameters = false;
    std::optional<QString> Rounding; // "up" or "even" as written
    TFileParams AllTablesReport;
    std::optional<std::vector<TFilePrintColumn>> PrintColumns; // absent: no section
    TTapeFileSection MainTape;
    std::optional<TTapeFileSection> MemoryTape;
    std::optional<TTapeFileSection> SideTape;
    std::vector<TTapeFileSection> AuxTapes;
    std::vector<TTableFileSection> Tables;
    std::vector<TRawFileSection> UnknownSections;
    // Messages for the user about what reading changed (links broken).
    QStringList Notices;

    // Every tape of the model: main, memory, side, auxiliary.
    std::vector<TTapeFileSection *> AllTapes();
};
