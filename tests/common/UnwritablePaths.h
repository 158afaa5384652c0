// Files and folders closed to writing for the object's life: their write
// permissions are taken away, and where the system would let this process
// write anyway (root ignores permissions), the save routine is told they
// may not be written, as the system tells any other user.
#pragma once

#include "SaveFileLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

class TUnwritablePaths {
public:
    explicit TUnwritablePaths(const QStringList &paths)
    {
        bool stillWritable = false;
        for (const QString &path : paths) {
            const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
            const QFileDevice::Permissions old = QFile::permissions(absolute);
            m_paths.emplace_back(absolute, old);
            QFile::setPermissions(absolute, old & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                    QFileDevice::WriteGroup | QFileDevice::WriteOther));
            stillWritable = stillWritable || QFileInfo(absolute).isWritable();
        }
        if (!stillWritable)
            return;
        m_installed = true;
        m_old = SaveFileLib::SetWritableProbe([this](const QString &path) {
            for (const auto &closed : m_paths)
                if (closed.first == QDir::cleanPath(path))
                    return false;
            return m_old ? m_old(path) : SaveFileLib::IsWritable(path);
        });
    }
    ~TUnwritablePaths()
    {
        if (m_installed)
            SaveFileLib::SetWritableProbe(std::move(m_old));
        for (const auto &[path, permissions] : m_paths)
            QFile::setPermissions(path, permissions);
    }
    TUnwritablePaths(const TUnwritablePaths &) = delete;
    TUnwritablePaths &operator=(const TUnwritablePaths &) = delete;

private:
    std::vector<std::pair<QString, QFileDevice::Permissions>> m_paths;
    bool m_installed = false;
    SaveFileLib::TWritableProbe m_old;
};
