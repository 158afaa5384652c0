// Clipboard records of tape data: the text form of the six records, their
// writers and their checked readers, and the clipboard probes.
//
// A record is a header line and key=value lines. The clipboard is outside
// input: a reader checks a record completely (header, every key it needs in
// its place, counts that agree with the lines present, values valid for
// their key, entries the tape reads, line codes where their series can
// hold them) before anyone acts on it. Values are written on one line:
// line breaks and other control characters become blanks.
//
// Every record ends with the separators and fraction leader it was written
// under ("DecimalSeparator=", "ThousandSeparator=", "ListSeparator=",
// "FractionLeader=", as a document file names them); a reader rewrites the
// record's entries from them to the ones in force, as a document file's
// are read. A record without them is read as it stands.
#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qvCalObj {

// Whether the tape reads the text of an entry line as it reads a typed
// one: a number, fraction, time, function call or expression within its
// range. units: the line's angle units, 'D' or 'R', or null where the
// record does not say.
using TEntryReader = std::function<bool(const QString &entry, QChar units)>;

// More tape lines than a record may hold or announce.
inline constexpr int MaxRecordLines = 100000;

// The value as it is written after its key: control characters as blanks.
QString RecordValue(const QString &text);

// The clipboard's plain text begins with the header (case-sensitive).
bool ClipboardHoldsRecord(QLatin1StringView header);
// Puts the lines on the clipboard and reads them back; false when the
// clipboard did not take them as written.
bool PutRecordOnClipboard(const QStringList &lines);
// The clipboard's lines; empty when it holds no text.
QStringList ClipboardLines();

// The ten lines of a line record, by position.
struct TTapeLineRecord {
    QString SessionId;
    QString Operation; // "copy" or "cut"
    QString Entry;
    QString LinkId;
    QString TableColumnId;
    QString TableColumnNumber;
    QString Annotation;
    QString SeriesType;
    QChar TrigUnits = QLatin1Char('D');
};

// What a line paste takes from its record: the line as Edit > Paste > Line
// pastes it, or the value alone, as a quick copy takes it (no link).
enum class TLinePaste { Line, ValueOnly };

QStringList WriteTapeLineRecord(const TTapeLineRecord &record);
// False, with the reason, for anything but a complete and valid record.
bool ReadTapeLineRecord(const QStringList &lines, const TEntryReader &reads, TTapeLineRecord &record,
                        QString &msg);

// One tape line of a block record.
struct TRecordLine {
    QString Entry;
    QString Symbol;
    QString Params;          // written only when not empty
    QString Annotation;
    bool HasAnnotation = false; // written while the Annotations column is shown
};

// A series, embedded series, range or tape record.
struct TBlockRecord {
    QString Header;
    QString SessionId;
    QString Operation; // "copy", "cut" or "copytoside"
    QString SeriesType; // series and embedded series records only
    std::vector<TRecordLine> Lines;
};

// The header carries a "SeriesType=" line.
bool BlockHeaderHasSeriesType(const QString &header);
// LineCount is the number of lines.
QStringList WriteBlockRecord(const TBlockRecord &record);
bool ReadBlockRecord(const QStringList &lines, const TEntryReader &reads, TBlockRecord &record, QString &msg);

} // namespace qvCalObj
