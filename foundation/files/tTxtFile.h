// tTxtFile: the line-oriented text file through which documents are read
// and written and the table and HTML exports are written.
//
// Failures to open, and reading or writing in the wrong state, are reported
// by an error code and message and a false result. A file opened for
// writing is written to a temporary file and put in place only when it is
// closed, so a failed save leaves the previous file as it was; the failure
// then reaches the caller of Close as EInOutError.
//
// Encoding: a file that begins with the UTF-8 byte-order mark, or that is
// valid UTF-8, is read as UTF-8, any other as Windows-1252. Text is written
// as Windows-1252 when every character fits and the file's bytes would not
// read back as UTF-8, otherwise as UTF-8 with a byte-order mark. Lines end with CR LF when written; LF alone is accepted
// when read.
#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSaveFile;

class TZor_TextFile {
public:
    // Open modes.
    static constexpr quint8 ModeRead = 0;
    static constexpr quint8 ModeRewrite = 1;
    static constexpr quint8 ModeAppend = 2;

    // Error codes.
    static constexpr quint8 ErrNone = 0;
    static constexpr quint8 ErrFileNotFound = 1;
    static constexpr quint8 ErrNotOpen = 2;
    static constexpr quint8 ErrAlreadyOpen = 3;
    static constexpr quint8 ErrNotOpenForWriting = 4;
    static constexpr quint8 ErrNotOpenForReading = 5;
    static constexpr quint8 ErrOpenFault = 6;
    static constexpr quint8 ErrWriteFault = 7; // the written text could not be saved

    TZor_TextFile();
    // Closes an open file. Written text is saved unless the object goes out
    // of scope because of an exception; then the previous file stays.
    ~TZor_TextFile();
    TZor_TextFile(const TZor_TextFile &) = delete;
    TZor_TextFile &operator=(const TZor_TextFile &) = delete;

    bool Open(const QString &fileName, quint8 mode);
    bool ReadLine();
    bool WriteLine(const QString &text);
    // Closes the file and resets the object. For a file opened for writing
    // this is when the text is saved; a failure raises EInOutError and the
    // previous file is left unchanged.
    void Close();
    // Close without raising: false when the text could not be saved, with
    // ErrWriteFault and the system's reason as the error message; the
    // previous file is left unchanged.
    bool TryClose();

    // Reading: no further line can be read. Writing: always true.
    bool AtEnd() const { return m_atEnd; }
    // Reading: whether the file's last line ended with a line break (an
    // empty file has no line that could lack one).
    bool LastLineEnded() const { return m_lastLineEnded; }
    quint8 ErrorCode() const { return m_errorCode; }
    const QString &ErrorMessage() const { return m_errorMessage; }
    bool IsOpen() const { return m_open; }
    quint8 Mode() const { return m_mode; }
    const QString &FileName() const { return m_fileName; }
    const QString &CurrentLine() const { return m_currentLine; }

private:
    void Reset();
    void SetError(quint8 code, const QString &message);
    void SetError(quint8 code);
    bool OpenForReading(const QString &fileName);
    bool OpenForWriting(const QString &fileName, bool append);
    // Encodes and commits the written text; empty on success, else the fault.
    QString Save();
    void Discard();

    bool m_atEnd = false;
    quint8 m_errorCode = ErrNone;
    QString m_errorMessage;
    bool m_open = false;
    quint8 m_mode = ModeRead;
    QString m_fileName;
    QString m_currentLine;

    // Reading.
    QStringList m_lines;
    qsizetype m_nextLine = 0;
    bool m_lastLineEnded = true;

    // Writing.
    std::unique_ptr<QSaveFile> m_saveFile;
    QByteArray m_existing;        // append: the file's bytes when opened
    int m_existingEncoding = 0;   // append: how those bytes are encoded
    QString m_written;            // the text written since Open
    int m_uncaughtAtOpen = 0;
};

namespace TextFileCodec {

// The text of a file's bytes, decoded as a TZor_TextFile reads them: UTF-8
// after a byte-order mark or when the bytes are valid UTF-8, otherwise
// Windows-1252.
QString Decode(const QByteArray &bytes);
// The lines of a text; LF and CR LF end a line, a final line break starts
// no further line.
QStringList SplitLines(const QString &text);

} // namespace TextFileCodec
