/*
 * Reads and writes text files by line while holding the text in memory. Opening for reading
 * decodes the file at once and splits it, and ReadLine then walks the list. Opening for writing
 * starts a QSaveFile, WriteLine gathers text, and the bytes are encoded and committed by Close,
 * TryClose or the destructor. The encoding of a file being appended to is kept from Open to Save,
 * because it decides whether the old bytes can stay as they are.
 */
#include "tTxtFile.h"

#include "SaveFileLib.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>
#include <array>
#include <exception>

namespace {

// Characters of Windows-1252 bytes 0x80 to 0x9F. The five bytes the code
// page leaves undefined map to the control character of the same number,
// so that every byte reads back to itself.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

// The header stores this value as a plain int, since the enum is known only here.
enum TEncoding { EncAscii = 0, EncCp1252, EncUtf8, EncUtf8Bom };

QString DecodeCp1252(const QByteArray &bytes)
{
    // The buffer may start uninitialized because each byte gives exactly one character. Byte 0x93,
    // for example, takes table entry 0x13 = 19, the character U+201C.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// The byte of ch in Windows-1252, or -1 when it has none.
int Cp1252Byte(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Searches the table backwards from character to byte: U+20AC is entry 0, which gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

// On false the bytes are only partly filled and must not be used.
bool EncodeCp1252(const QString &text, QByteArray &bytes)
{
    bytes.resize(text.size());
    char *out = bytes.data();
    for (QChar ch : text) {
        const int b = Cp1252Byte(ch);
        if (b < 0)
            return false;
        *out++ = static_cast<char>(b);
    }
    return true;
}

QByteArray EncodeUtf8(const QString &text)
{
    // The encoder writes no byte-order mark; Save puts one in front where it is wanted.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Decodes a whole file and tells how it was encoded.
QString DecodeFile(const QByteArray &bytes, TEncoding &encoding)
{
    if (bytes.startsWith(Utf8Bom)) {
        encoding = EncUtf8Bom;
        // The mark settles the encoding, so there is no error test and no fallback to Windows-1252
        // for bad bytes here.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes.mid(Utf8Bom.size()));
    }
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        encoding = EncAscii;
        return QString::fromLatin1(bytes);
    }
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being held for a next call that never comes.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        encoding = EncUtf8;
        return text;
    }
    // A lone byte E9, the "é" of Windows-1252, is no complete UTF-8 sequence and ends up here.
    encoding = EncCp1252;
    return DecodeCp1252(bytes);
}

// Bytes that a reading would take for UTF-8, with or without the mark.
bool ReadsAsUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return true;
    // Plain ASCII reads as itself; only other bytes need the decoder.
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // ASCII bytes mean the same in either encoding, so they give Save no reason to switch to
    // UTF-8.
    if (ascii)
        return false;
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The decoding runs when its result is taken.
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = lf;
        // One CR before the LF belongs to the line break; a CR elsewhere stays in the line. The
        // test against start keeps a text that begins with LF from being read at index -1.
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines.append(text.mid(start, end - start));
        // "a", CR, LF, "b", LF gives the two lines "a" and "b": after the second LF start is 5,
        // the size of the text, and the loop ends.
        start = lf + 1;
        if (start == text.size())
            break; // a final line break ends the last line, it starts none
    }
    return lines;
}

} // namespace

QString TextFileCodec::Decode(const QByteArray &bytes)
{
    TEncoding encoding = EncAscii;
    return DecodeFile(bytes, encoding);
}

QStringList TextFileCodec::SplitLines(const QString &text)
{
    // The leading :: reaches the file-local function; without it this function would call itself.
    return ::SplitLines(text);
}

TZor_TextFile::TZor_TextFile() = default;

TZor_TextFile::~TZor_TextFile()
{
    if (!m_open)
        return;
    if (m_mode != ModeRead) {
        // The count is compared with the one taken at Open, not with zero, so an object opened and
        // closed while another exception is already unwinding still saves its text.
        if (std::uncaught_exceptions() > m_uncaughtAtOpen) {
            Discard();
        } else {
            // A destructor must not throw, so a failed save is only logged here. Callers who need
            // to know of it must call Close or TryClose first.
            const QString fault = Save();
            if (!fault.isEmpty())
                qWarning("Text file %s not saved: %s", qPrintable(m_fileName), qPrintable(fault));
        }
    }
}

// Puts each field back to its initial value so that the object can be opened again. The error code
// and message go too, so an error meant for the caller has to be set afterwards.
void TZor_TextFile::Reset()
{
    m_atEnd = false;
    m_errorCode = ErrNone;
    m_errorMessage.clear();
    m_open = false;
    m_mode = ModeRead;
    m_fileName.clear();
    m_currentLine.clear();
    m_lines.clear();
    m_nextLine = 0;
    m_lastLineEnded = true;
    m_saveFile.reset();
    m_existing.clear();
    m_existingEncoding = EncAscii;
    m_written.clear();
    m_uncaughtAtOpen = 0;
}

void TZor_TextFile::SetError(quint8 code, const QString &message)
{
    m_errorCode = code;
    m_errorMessage = message;
}

void TZor_TextFile::SetError(quint8 code)
{
    switch (code) {
    case ErrFileNotFound: SetError(code, QStringLiteral("File not found.")); break;
    case ErrNotOpen: SetError(code, QStringLiteral("File is not open.")); break;
    case ErrAlreadyOpen: SetError(code, QStringLiteral("File is already open.")); break;
    case ErrNotOpenForWriting: SetError(code, QStringLiteral("File not open for writing.")); break;
    case ErrNotOpenForReading: SetError(code, QStringLiteral("File not open for reading.")); break;
    default: SetError(code, QString()); break;
    }
}

bool TZor_TextFile::Open(const QString &fileName, quint8 mode)
{
    // A second Open leaves the file already open as it is and changes only the error.
    if (m_open) {
        SetError(ErrAlreadyOpen);
        return false;
    }
    bool ok = false;
    switch (mode) {
    case ModeRead: ok = OpenForReading(fileName); break;
    case ModeRewrite: ok = OpenForWriting(fileName, false); break;
    case ModeAppend: ok = OpenForWriting(fileName, true); break;
    default:
        SetError(ErrOpenFault, QStringLiteral("Invalid file mode."));
        return false;
    }
    if (!ok)
        return false;
    // The state changes only after the helper has succeeded, so a failed Open leaves the object
    // closed and ready for another try.
    m_open = true;
    m_mode = mode;
    m_fileName = fileName;
    m_errorCode = ErrNone;
    m_errorMessage.clear();
    return true;
}

bool TZor_TextFile::OpenForReading(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        SetError(ErrFileNotFound);
        return false;
    }
    QFile file(fileName);
    // Tested before opening, so that a folder gets its own message.
    if (QFileInfo(fileName).isDir()) {
        SetError(ErrOpenFault, QStringLiteral("Is a directory"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(ErrOpenFault, file.errorString());
        return false;
    }
    // The whole file is taken in now and the handle closes on return; later changes on disk do not
    // reach ReadLine.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(ErrOpenFault, file.errorString());
        return false;
    }
    TEncoding encoding = EncAscii;
    const QString text = DecodeFile(bytes, encoding);
    m_lines = SplitLines(text);
    m_lastLineEnded = text.isEmpty() || text.endsWith(u'\n');
    m_nextLine = 0;
    // An empty file is at its end before the first ReadLine.
    m_atEnd = m_lines.isEmpty();
    return true;
}

bool TZor_TextFile::OpenForWriting(const QString &fileName, bool append)
{
    QByteArray existing;
    TEncoding encoding = EncAscii;
    if (append) {
        if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
            SetError(ErrFileNotFound);
            return false;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            SetError(ErrOpenFault, file.errorString());
            return false;
        }
        existing = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            SetError(ErrOpenFault, file.errorString());
            return false;
        }
        // Called for the encoding alone; the decoded text is dropped, as Save works from the
        // original bytes.
        DecodeFile(existing, encoding);
    }
    if (fileName.isEmpty()) {
        SetError(ErrOpenFault, QStringLiteral("No file name."));
        return false;
    }
    // Kept in a local until it is open, so a failure leaves the members untouched.
    auto saveFile = std::make_unique<QSaveFile>(fileName);
    if (const QString fault = SaveFileLib::Open(*saveFile); !fault.isEmpty()) {
        SetError(ErrOpenFault, fault);
        return false;
    }
    m_saveFile = std::move(saveFile);
    m_existing = std::move(existing);
    m_existingEncoding = encoding;
    m_written.clear();
    m_atEnd = true;
    // The destructor compares with this count to tell whether a new exception is ending the scope.
    m_uncaughtAtOpen = std::uncaught_exceptions();
    return true;
}

bool TZor_TextFile::ReadLine()
{
    if (!m_open) {
        SetError(ErrNotOpen);
        return false;
    }
    if (m_mode != ModeRead) {
        SetError(ErrNotOpenForReading);
        return false;
    }
    // Reading past the end succeeds with an empty line, so a loop must stop on AtEnd and not on
    // the result.
    if (m_atEnd) {
        m_currentLine.clear();
    } else {
        m_currentLine = m_lines.at(m_nextLine++);
        // The end is reported as soon as the last line is handed out: with two lines, the second
        // call makes m_nextLine 2 and sets it.
        m_atEnd = m_nextLine >= m_lines.size();
    }
    m_errorCode = ErrNone;
    m_errorMessage.clear();
    return true;
}

bool TZor_TextFile::WriteLine(const QString &text)
{
    if (!m_open) {
        SetError(ErrNotOpen);
        return false;
    }
    if (m_mode == ModeRead) {
        SetError(ErrNotOpenForWriting);
        return false;
    }
    m_currentLine = text;
    // The text only gathers in memory, so a full disk shows up when the file is closed, not here.
    m_written += text;
    m_written += QLatin1String("\r\n");
    m_errorCode = ErrNone;
    m_errorMessage.clear();
    return true;
}

QString TZor_TextFile::Save()
{
    QByteArray bytes;
    QByteArray tail;
    // A file that is already UTF-8 stays so, with its mark if it had one, as the old bytes are
    // kept in front. Otherwise Windows-1252 is tried, and the test runs on old and new bytes
    // joined: an old file ending in C3 followed by new text starting with A9 could become valid
    // UTF-8 only together.
    const bool existingIsUtf8 = m_existingEncoding == EncUtf8 || m_existingEncoding == EncUtf8Bom;
    if (existingIsUtf8) {
        bytes = m_existing + EncodeUtf8(m_written);
    } else if (EncodeCp1252(m_written, tail) && !ReadsAsUtf8(m_existing + tail)) {
        bytes = m_existing + tail;
    } else {
        // Text that Windows-1252 cannot hold, or whose bytes would read back
        // as UTF-8 (the bytes C3 A9 of two letters are the UTF-8 of one): the
        // whole file becomes UTF-8.
        const QString before = m_existingEncoding == EncCp1252 ? DecodeCp1252(m_existing)
                                                               : QString::fromLatin1(m_existing);
        // The old bytes are decoded by their own encoding first, so the old letters survive the
        // change to UTF-8.
        bytes = Utf8Bom + EncodeUtf8(before + m_written);
    }
    const QString fault = SaveFileLib::Commit(*m_saveFile, bytes);
    // Released whether or not the commit worked, so Save can run once per Open.
    m_saveFile.reset();
    return fault;
}

void TZor_TextFile::Discard()
{
    if (m_saveFile) {
        // Cancelled before it is destroyed, so nothing replaces the previous file.
        m_saveFile->cancelWriting();
        m_saveFile.reset();
    }
}

void TZor_TextFile::Close()
{
    if (!m_open)
        return;
    QString fault;
    if (m_mode != ModeRead)
        fault = Save();
    // Copied before Reset clears it, for the message below. Resetting before the throw leaves the
    // object closed and usable even when the save failed.
    const QString name = m_fileName;
    Reset();
    if (!fault.isEmpty())
        throw EInOutError(QStringLiteral("Could not save the file \"") + name + QStringLiteral("\": ") + fault);
}

bool TZor_TextFile::TryClose()
{
    if (!m_open) {
        SetError(ErrNotOpen);
        return false;
    }
    QString fault;
    if (m_mode != ModeRead)
        fault = Save();
    Reset();
    if (fault.isEmpty())
        return true;
    // Set after Reset, which would otherwise wipe the error the caller is to read.
    SetError(ErrWriteFault, fault);
    return false;
}
