// A settings object on folders of a temporary folder, with its message
// boxes recorded, the screen's colour depth and the palette pinned.
#pragma once

#include "ColorLib.h"
#include "MessageBoxRecorder.h"
#include "StMediator.h"
#include "SettingsRanges.h"
#include "qvAplCtl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() : m_depth(24), m_oldPalette(QApplication::palette())
    {
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(palette);
        Folders.UserConfig = m_dir.filePath(QStringLiteral("config"));
        Folders.UserDocuments = m_dir.filePath(QStringLiteral("documents"));
        Folders.SharedData = m_dir.filePath(QStringLiteral("share"));
        QDir().mkpath(Folders.UserConfig);
    }
    ~SettingsFixture() override { QApplication::setPalette(m_oldPalette); }

    std::unique_ptr<TApplControlData> Make()
    {
        return std::make_unique<TApplControlData>(&Mediator, Folders);
    }

    QString IniPath() const { return Folders.UserConfig + QStringLiteral("/Wendlecroft/Tallivorne/tallivrn.ini"); }

    void WriteIni(const QByteArray &bytes) const
    {
        QDir().mkpath(Folders.UserConfig + QStringLiteral("/Wendlecroft/Tallivorne"));
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray IniBytes() const
    {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList IniLines() const { return QString::fromUtf8(IniBytes()).split(u'\n', Qt::SkipEmptyParts); }

    // A file that exists, in the temporary folder.
    QString MakeFile(const QString &relative) const
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    QString TempPath(const QString &relative) const { return m_dir.filePath(relative); }

    // Loads a settings file of the given text into a new object.
    std::unique_ptr<TApplControlData> LoadFrom(const QByteArray &bytes)
    {
        WriteIni(bytes);
        auto settings = Make();
        settings->LoadSettings();
        return settings;
    }

    QTemporaryDir m_dir;
    ColorLib::TScopedScreenColorDepth m_depth;
    QPalette m_oldPalette;
    TShellFolderPaths Folders;
    TStMediator Mediator;
    TMessageBoxRecorder Boxes;
    std::vector<TMessageBoxRequest> &Shown = Boxes.Shown;
};

