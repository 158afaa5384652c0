// The user's configuration and documents folders inside a temporary folder,
// pinned as the program's special folders for the object's life, with the
// settings file in them.
#pragma once

#include "ShellLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TTemporaryUserFolders {
public:
    TTemporaryUserFolders()
        : m_pinned([this](ShellLib::TSpecialFolder folder) {
              switch (folder) {
              case ShellLib::TSpecialFolder::AppData: return Path(QStringLiteral("config"));
              case ShellLib::TSpecialFolder::Personal: return Path(QStringLiteral("documents"));
              case ShellLib::TSpecialFolder::CommonAppData: return Path(QStringLiteral("share"));
              default: return QString();
              }
          })
    {
    }

    // A path inside the temporary folder.
    QString Path(const QString &relative) const { return m_dir.filePath(relative); }
    QString IniPath() const { return Path(QStringLiteral("config/Wendlecroft/Tallivorne/tallivrn.ini")); }
    void WriteIni(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(IniPath()).path());
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray IniBytes() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    ShellLib::TScopedSpecialFolders m_pinned;
};
