// A settings store of texts for the tests of the page layout defaults: the
// values as the file would hold them, the keys in the order written, and
// switches for a missing file, a folder that cannot be made and a save that
// fails.
#pragma once

#include "PageLayoutDefaultsStore.h"

#include <QMap>
#include <QStringList>
#include <stdexcept>

class TFakeSettingsStore : public IPageLayoutDefaultsStore {
public:
    bool HasFile = true;
    bool CanMakeFolder = true;
    bool SaveFails = false;
    QString ThrowAtKey; // a write of this key throws
    QMap<QString, QString> Values; // "section/key" to the file's text
    QStringList Written;           // keys in the order written
    int Reads = 0;
    int Opens = 0;
    int Saves = 0;

    static QString Key(const QString &section, const QString &key) { return section + u'/' + key; }
    void Set(const QString &key, const QString &text) { Values[Key(QStringLiteral("PageLayoutDefaults"), key)] = text; }
    QString Get(const QString &key) const { return Values.value(Key(QStringLiteral("PageLayoutDefaults"), key)); }

    bool OpenForReading() override
    {
        ++Opens;
        return HasFile;
    }
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) override
    {
        ++Reads;
        return Values.value(Key(section, key), defaultValue);
    }
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) override
    {
        bool ok = false;
        const int value = ReadString(section, key, QString()).toInt(&ok);
        return ok ? value != 0 : defaultValue;
    }
    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) override
    {
        bool ok = false;
        const int value = ReadString(section, key, QString()).toInt(&ok);
        return ok ? value : defaultValue;
    }
    long double ReadFloat(const QString &section, const QString &key, long double defaultValue) override
    {
        bool ok = false;
        const double value = ReadString(section, key, QString()).toDouble(&ok);
        return ok ? static_cast<long double>(value) : defaultValue;
    }

    bool OpenForWriting() override
    {
        ++Opens;
        m_pending = Values;
        Written.clear();
        return CanMakeFolder;
    }
    void WriteString(const QString &section, const QString &key, const QString &value) override
    {
        if (key == ThrowAtKey)
            throw std::runtime_error("disk full");
        Written.append(key);
        m_pending[Key(section, key)] = value;
    }
    void WriteBool(const QString &section, const QString &key, bool value) override
    {
        WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void WriteInteger(const QString &section, const QString &key, qint32 value) override
    {
        WriteString(section, key, QString::number(value));
    }
    void WriteFloat(const QString &section, const QString &key, long double value) override
    {
        WriteString(section, key, QString::number(static_cast<double>(value), 'g', 17));
    }
    bool Save() override
    {
        if (SaveFails)
            return false;
        Values = m_pending;
        ++Saves;
        return true;
    }

private:
    QMap<QString, QString> m_pending;
};
