// The open-documents manager on fake file tabs, with an application
// mediator that records what the manager posts to the main window, and
// document files in a temporary folder.
#pragma once

#include "DocumentFixture.h"
#include "DocumentSnapshot.h"
#include "FakeFilePageControl.h"
#include "qvFilMgr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        App.AddTyped<TOsMsgVariables, TMedParam>(QStringLiteral("UI_PostMainFormWindowsMsg"),
                                                 [this](const TOsMsgVariables *in, TMedParam *) {
                                                     if (in)
                                                         Posted.push_back(in->Message);
                                                 });
        App.Add(QStringLiteral("UI_VisibleFileChanged"), [this](const TMedParam *, TMedParam *) { ++FileChanges; });
    }

    // Posted holds the manager's own posts; the documents' posts are kept
    // apart unless they are to go through the manager's relay.
    void Start(bool relayDocumentPosts = false)
    {
        Manager = std::make_unique<TFileManager>(App, Files);
        if (!relayDocumentPosts)
            Manager->ManagerMediator().Add(QStringLiteral("FileMgr_PostMainFormWindowsMsg"),
                                           [this](const TMedParam *, TMedParam *) { ++DocumentPosts; });
        Posted.clear();
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }
    // A document file with a main tape of the given entries, each its own
    // line of one open series, then the blank line to type on.
    QString WriteDocument(const QString &name, const QStringList &entries = {QStringLiteral("+3.00")}) const
    {
        QStringList lines{QStringLiteral("[Tallivorne File Version 4]"), QStringLiteral("[TapeData]")};
        int line = 0;
        for (const QString &entry : entries + QStringList{QString()}) {
            ++line;
            lines << QStringLiteral("%1 E %2").arg(line).arg(entry) << QStringLiteral("%1 S  ").arg(line);
        }
        return WriteText(name, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    QString WriteText(const QString &name, const QString &text) const
    {
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
        return path;
    }

    TQvFile &Current() const { return *Manager->CurrentDocument(); }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const auto &doc : Manager->Documents())
            numbers.push_back(doc->DocumentNumber());
        return numbers;
    }
    // The invariants: one sheet per document tied by its number, the
    // active sheet the current document's.
    void ExpectTabsMatchDocuments() const
    {
        std::vector<int> tags = Files.Tags();
        std::vector<int> numbers = Numbers();
        std::sort(tags.begin(), tags.end());
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(tags, numbers);
        ASSERT_GE(Files.ActiveIndex(), 0);
        EXPECT_EQ(Files.SheetTag(Files.ActiveIndex()), Current().DocumentNumber());
    }
    bool Open(const QString &name)
    {
        Keys.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        const bool opened = Manager->OpenFile(name);
        if (opened)
            ExpectRecalculationKeepsTapes(Current(), name.toStdString());
        ExpectTabsMatchDocuments();
        return opened;
    }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }

    QTemporaryDir Dir;
    TGridKeys Keys;
    TStMediator App;
    TFakeFilePageControl Files;
    std::unique_ptr<TFileManager> Manager;
    std::vector<int> Posted;
    int DocumentPosts = 0;
    int FileChanges = 0;
};
