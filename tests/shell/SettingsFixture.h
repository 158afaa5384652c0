// A settings object on folders of a temporary folder, with its message
// boxes recorded, the screen's colour depth and the palette pinned.
#pragma once

#include "ColorLib.h"
#include "MessageBoxRecorder.h"
#include "StMediator.h"
#include "SettingsRanges.h"
#include "TemporaryUserFolders.h"
#include "qvAplCtl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Gives each test a settings object that works on folders inside a temporary folder and talks to
// the fixture's own mediator. The constructor fixes what defaults could depend on, the colour
// depth and the application palette, and fills in the folder paths before a test can call Make.
// LoadFrom chains the helpers: write the bytes, make an object, load it. The objects made hold the
// address of the fixture's mediator, so they must not outlive the fixture.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() : m_depth(24), m_oldPalette(QApplication::palette())
    {
        // The palette belongs to the whole application, so the old one, taken in the initializer
        // list before this change, is put back by the destructor.
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(palette);
        Folders.UserConfig = User.Path(QStringLiteral("config"));
        Folders.UserDocuments = User.Path(QStringLiteral("documents"));
        Folders.SharedData = User.Path(QStringLiteral("share"));
        QDir().mkpath(Folders.UserConfig);
    }
    ~SettingsFixture() override { QApplication::setPalette(m_oldPalette); }

    std::unique_ptr<TApplControlData> Make()
    {
        return std::make_unique<TApplControlData>(&Mediator, Folders);
    }

    QString IniPath() const { return User.IniPath(); }
    void WriteIni(const QByteArray &bytes) const { User.WriteIni(bytes); }
    QByteArray IniBytes() const { return User.IniBytes(); }
    // Blank lines are dropped, so an index here is not a line number of the file: "a\n\nb\n" gives
    // two entries.
    QStringList IniLines() const { return QString::fromUtf8(IniBytes()).split(u'\n', Qt::SkipEmptyParts); }

    // A file that exists, in the temporary folder.
    QString MakeFile(const QString &relative) const
    {
        const QString path = User.Path(relative);
        // Opening a file for writing does not create its folder, so the folder comes first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    QString TempPath(const QString &relative) const { return User.Path(relative); }

    // Loads a settings file of the given text into a new object.
    std::unique_ptr<TApplControlData> LoadFrom(const QByteArray &bytes)
    {
        WriteIni(bytes);
        auto settings = Make();
        settings->LoadSettings();
        return settings;
    }

    TTemporaryUserFolders User;
    ColorLib::TScopedScreenColorDepth m_depth;
    QPalette m_oldPalette;
    TShellFolderPaths Folders;
    TStMediator Mediator;
    TMessageBoxRecorder Boxes;
    // A reference into Boxes, which must therefore stay declared above it.
    std::vector<TMessageBoxRequest> &Shown = Boxes.Shown;
};

