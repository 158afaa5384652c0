// The page layout defaults' store over the settings file: its
// [PageLayoutDefaults] section, read and written with the settings' own
// folder and file.
#pragma once

#include "IniFile.h"
#include "PageLayoutDefaultsStore.h"

class TApplControlData;

class TPageLayoutDefaultsIniStore : public IPageLayoutDefaultsStore {
public:
    // The settings object gives the folder and file name; not owned.
    explicit TPageLayoutDefaultsIniStore(const TApplControlData &settings) : m_settings(settings) {}

    bool OpenForReading() override;
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) override;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) override;
    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) override;
    // A number written under any locale (the settings file's rule).
    long double ReadFloat(const QString &section, const QString &key, long double defaultValue) override;

    // Reads the file afresh, so that the rest of it is kept as it is now.
    bool OpenForWriting() override;
    void WriteString(const QString &section, const QString &key, const QString &value) override;
    void WriteBool(const QString &section, const QString &key, bool value) override;
    void WriteInteger(const QString &section, const QString &key, qint32 value) override;
    void WriteFloat(const QString &section, const QString &key, long double value) override;
    bool Save() override;

private:
    const TApplControlData &m_settings;
    TZor_IniFile m_ini;
};
