/*
 * Passes the page layout defaults through to an ini object that is loaded from and saved to the
 * settings file. OpenForReading or OpenForWriting has to come first to fill m_ini, and written
 * values reach the file through Save. The settings object is held by reference, so it must outlive
 * the store.
 */
#include "PageLayoutDefaultsIniStore.h"

#include "qvAplCtl.h"

#include <QFileInfo>

bool TPageLayoutDefaultsIniStore::OpenForReading()
{
    // Any result but Loaded counts as failure, so the caller learns that there is nothing to read.
    return m_ini.LoadFromFile(m_settings.GetIniFileName(), TApplControlData::MaxFileBytes) ==
           TZor_IniFile::TLoadResult::Loaded;
}

QString TPageLayoutDefaultsIniStore::ReadString(const QString &section, const QString &key,
                                                const QString &defaultValue)
{
    return m_ini.ReadString(section, key, defaultValue);
}

bool TPageLayoutDefaultsIniStore::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return m_ini.ReadBool(section, key, defaultValue);
}

qint32 TPageLayoutDefaultsIniStore::ReadInteger(const QString &section, const QString &key, qint32 defaultValue)
{
    return m_ini.ReadInteger(section, key, defaultValue);
}

long double TPageLayoutDefaultsIniStore::ReadFloat(const QString &section, const QString &key,
                                                   long double defaultValue)
{
    return m_ini.ReadFloat(section, key, defaultValue);
}

bool TPageLayoutDefaultsIniStore::OpenForWriting()
{
    // Folders are created only when the settings folder is missing; if that fails, nothing is
    // loaded and the caller must not go on to write.
    if (!QFileInfo(m_settings.SettingsFolder()).isDir() && !m_settings.CreateSettingsFolders())
        return false;
    // The result does not decide the outcome: with no file yet, as on a first save, writing still
    // goes ahead.
    m_ini.LoadFromFile(m_settings.GetIniFileName(), TApplControlData::MaxFileBytes);
    return true;
}

void TPageLayoutDefaultsIniStore::WriteString(const QString &section, const QString &key, const QString &value)
{
    m_ini.WriteString(section, key, value);
}

void TPageLayoutDefaultsIniStore::WriteBool(const QString &section, const QString &key, bool value)
{
    m_ini.WriteBool(section, key, value);
}

void TPageLayoutDefaultsIniStore::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    m_ini.WriteInteger(section, key, value);
}

void TPageLayoutDefaultsIniStore::WriteFloat(const QString &section, const QString &key, long double value)
{
    m_ini.WriteFloat(section, key, value);
}

bool TPageLayoutDefaultsIniStore::Save()
{
    return m_ini.SaveToFile(m_settings.GetIniFileName());
}
