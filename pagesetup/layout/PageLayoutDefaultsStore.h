// What the page layout defaults need of the program's settings store: the
// values of one section of the settings file, in the file's own forms
// (Booleans, integers, floating-point numbers in the locale's format).
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class IPageLayoutDefaultsStore {
public:
    virtual ~IPageLayoutDefaultsStore() = default;

    // Opens the settings file for reading, or the predecessor's settings
    // file when the program's does not exist and the predecessor is
    // installed; false when there is none to read.
    virtual bool OpenForReading() = 0;
    // A value of the file opened for reading; the default when the key is
    // missing or its text is not of the type.
    virtual QString ReadString(const QString &section, const QString &key, const QString &defaultValue) = 0;
    virtual bool ReadBool(const QString &section, const QString &key, bool defaultValue) = 0;
    virtual qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) = 0;
    virtual long double ReadFloat(const QString &section, const QString &key, long double defaultValue) = 0;

    // Prepares writing the settings file, making its folder when needed;
    // false when the folder neither exists nor can be made.
    virtual bool OpenForWriting() = 0;
    // A written value replaces the key's value, or is added after the
    // section's last key; the rest of the file is kept.
    virtual void WriteString(const QString &section, const QString &key, const QString &value) = 0;
    virtual void WriteBool(const QString &section, const QString &key, bool value) = 0;
    virtual void WriteInteger(const QString &section, const QString &key, qint32 value) = 0;
    virtual void WriteFloat(const QString &section, const QString &key, long double value) = 0;
    // Saves the file with what was written; false when it could not be
    // saved, and the old file is as it was.
    virtual bool Save() = 0;
};

// A message box with an OK button: text and caption.
using TShowMessageBox = std::function<void(const QString &text, const QString &caption)>;
