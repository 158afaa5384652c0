// Opening a file through the open-documents manager. The input (after a
// first byte that picks the locale and the documents) is written to a file
// and opened through "FileMgr_OpenFile" into a manager holding one empty
// document, or two holding data. The file is either opened or refused with
// one of the open's messages; afterwards there is one tab per document tied
// by its number, the active tab is the current document's and a document
// is open. A refused open leaves every document (lines, names, modified
// flags) as it was; an opened document's tapes do not change under a full
// recalculation.
#include "FuzzSupport.h"

#include "DocumentSnapshot.h"
#include "FakeFilePageControl.h"

#include "qvFilMgr.h"
#include "qvMemObj.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"


#include <algorithm>

using namespace Fuzz;

namespace {

// A document as its lines, name and modified flag.
std::vector<std::string> Snapshot(const TQvFile &doc)
{
    std::vector<std::string> out = DocumentLines(doc);
    out.push_back(doc.FileName().toStdString());
    out.push_back(doc.IsModified() ? "modified" : "unmodified");
    return out;
}

std::vector<std::vector<std::string>> Snapshots(const TFileManager &manager)
{
    std::vector<std::vector<std::string>> out;
    for (const auto &doc : manager.Documents())
        out.push_back(Snapshot(*doc));
    return out;
}

void HoldData(TQvFile &doc, const char *value)
{
    doc.PageSet().EnableMemory(true);
    doc.MemoryCalculator()->MemoryPlus(QString::fromLatin1(value), 2, u'D', QStringLiteral("DE"), QString(),
                                       QStringLiteral("kept"));
}

bool IsOpenMessage(const QString &message, const QString &path)
{
    const QString file = QStringLiteral("File \"%1\"").arg(path);
    return message == file + QStringLiteral(" does not exist.")
           || message == file + QStringLiteral(" is not a Tallivorne file.")
           || message.startsWith(file + QStringLiteral(" was created by a later version of Tallivorne."))
           || (message.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path)) && message.count(path) == 1);
}

void CheckTabs(const TFileManager &manager, const TFakeFilePageControl &files)
{
    Check(!manager.Documents().empty(), "a document is open");
    std::vector<int> tags = files.Tags();
    std::vector<int> numbers;
    for (const auto &doc : manager.Documents())
        numbers.push_back(doc->DocumentNumber());
    std::sort(tags.begin(), tags.end());
    std::sort(numbers.begin(), numbers.end());
    Check(tags == numbers, "one tab per document, tied by its number");
    Check(files.ActiveIndex() >= 0 && manager.CurrentDocument()
              && files.SheetTag(files.ActiveIndex()) == manager.CurrentDocument()->DocumentNumber(),
          "the active tab is the current document's");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    qvCalObj::SetProcessMessagesHandler([] {});
    if (!Folder().isValid())
        Fail("a folder for the files", Folder().errorString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    PickLocale(data[0]);
    const bool twoWithData = data[0] & 0x80;
    const QString path = WriteInputFile(QStringLiteral("input.tlv"), data + 1, size - 1);

    TStMediator application;
    TFakeFilePageControl files;
    TFileManager manager(application, files, QString(), std::make_shared<TFixedTextMetrics>());
    if (twoWithData) {
        HoldData(*manager.CurrentDocument(), "+4");
        manager.NewFile();
        HoldData(*manager.CurrentDocument(), "-2.5");
    }
    const auto before = Snapshots(manager);
    qvMsgSto::SetLastBeepMessage(QString());

    const TMedString name(path);
    TMedBoolean opened;
    application.Handle(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
    CheckTabs(manager, files);
    if (!opened.Value) {
        Check(IsOpenMessage(qvMsgSto::LastBeepMessage(), path), "a refusal gives one of the open's messages",
              qvMsgSto::LastBeepMessage());
        Check(Snapshots(manager) == before, "a refused open leaves every document as it was");
        return 0;
    }
    const TQvFile &doc = *manager.CurrentDocument();
    Check(doc.FileName() == path, "the opened document is current");
    for (TCalculator *tape : doc.Tapes()) {
        const auto lines = FullLines(*tape);
        tape->Recalc().RecalculateAllSeries();
        Check(FullLines(*tape) == lines, "a full recalculation changes no tape of the opened document",
              tape->TapeName());
    }
    return 0;
}
