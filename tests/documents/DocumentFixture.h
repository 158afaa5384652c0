// A document on a fake page host, the open-documents manager's mediator
// with the answers a test gives it, and keys typed into a tape's grid as
// the view sends them.
#pragma once

#include "FakePageHost.h"
#include "GridTyping.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "TapeHarness.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qvMemObj.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "tExtGrid_keys.h"
#include "RecalculationCheck.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The open-documents manager as a document sees it: answers to register,
// and every notice it receives, as event name and value text.
class TFakeManager {
public:
    template <class Out, class Value>
    void Answer(const QString &event, Value value)
    {
        Mediator.AddTyped<TMedParam, Out>(event, [value](const TMedParam *, Out *out) {
            if (out)
                out->Value = value;
        });
    }
    // Records the notices of these events.
    void Record(const QStringList &events)
    {
        for (const QString &event : events)
            Mediator.Add(event, [this, event](const TMedParam *in, TMedParam *) {
                Notices.push_back({event, ValueText(in)});
            });
    }
    // The values of one event's notices, in order.
    std::vector<QString> Of(const QString &event) const
    {
        std::vector<QString> values;
        for (const auto &notice : Notices)
            if (notice.first == event)
                values.push_back(notice.second);
        return values;
    }

    static QString ValueText(const TMedParam *in)
    {
        if (auto *v = dynamic_cast<const TMedInteger *>(in))
            return QString::number(v->Value);
        if (auto *v = dynamic_cast<const TMedBoolean *>(in))
            return v->Value ? QStringLiteral("true") : QStringLiteral("false");
        if (auto *v = dynamic_cast<const TMedString *>(in))
            return v->Value;
        if (auto *v = dynamic_cast<const TMedChar *>(in))
            return QString(v->Value);
        if (auto *v = dynamic_cast<const TOsMsgVariables *>(in))
            return QStringLiteral("%1 %2 %3").arg(v->Message).arg(v->WParam).arg(v->LParam);
        if (auto *v = dynamic_cast<const TMedTableColDecimalPlacesState *>(in))
            return QStringLiteral("%1 %2").arg(v->DecimalPlaces).arg(v->SetByUser);
        return in ? QStringLiteral("?") : QString();
    }

    TStMediator Mediator;
    std::vector<std::pair<QString, QString>> Notices;
};

// Keys into a tape's grid, with standard separators and entry characters.
class TGridKeys {
public:
    TGridKeys() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        qvCalObj::SetBeepHandler([this] { ++Beeps; });
        qvCalObj::SetProcessMessagesHandler([] {});
        SimKeys::FlushKeyboardMessages();
        SimKeys::ResetKeyboard();
        qvMsgSto::SetLastBeepMessage(QString());
    }
    ~TGridKeys()
    {
        SimKeys::FlushKeyboardMessages();
        SimKeys::ResetKeyboard();
        qvCalObj::SetBeepHandler(nullptr);
        qvCalObj::SetProcessMessagesHandler(nullptr);
    }
    TGridKeys(const TGridKeys &) = delete;
    TGridKeys &operator=(const TGridKeys &) = delete;

    // Characters typed one by one into the focus cell of the tape's grid,
    // then Enter when asked.
    void Type(TCalculator &tape, const QString &text, bool enter = false)
    {
        TypeIntoGrid(tape.Grid(), text);
        if (enter)
            tape.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    }

    // The tape's lines as "code|entry".
    static std::vector<std::string> Lines(const TCalculator &tape)
    {
        std::vector<std::string> lines;
        for (int row = tape.Grid().FixedRows(); row <= tape.Rows().LastRow(); ++row)
            lines.push_back((tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row)).toStdString());
        return lines;
    }

    int Beeps = 0;

private:
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
};

class TDocumentTest : public ::testing::Test {
protected:
    std::unique_ptr<TQvFile> NewDocument(int number = 1, const QString &name = QStringLiteral("Untitled(1)"))
    {
        return std::make_unique<TQvFile>(Host, &Manager.Mediator, number, name);
    }

    TFakeManager Manager;
    TFakePageHost Host;
    TGridKeys Keys;
};

// A document with a memory, a side and an auxiliary tape, on an in-memory
// clipboard that holds "user text"; every tape recalculated at the end
// keeps its lines.
class TEveryTapeTest : public TDocumentTest {
protected:
    void SetUp() override
    {
        OpenEveryTape();
        Clip.SetText(QStringLiteral("user text"));
    }
    // A new document with its memory, side and auxiliary tape enabled.
    void OpenEveryTape()
    {
        Doc = NewDocument();
        Doc->PageSet().EnableMemory(true);
        Doc->PageSet().EnableSideTape(true);
        Aux = Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString()));
        ASSERT_NE(Aux, nullptr);
        Main = &Doc->MainTape();
        Side = Doc->SideTape();
        Memory = Doc->MemoryCalculator();
    }
    void TearDown() override { ExpectRecalculationKeepsTapes(*Doc, "after the test"); }

    void ClearMessage()
    {
        qvMsgSto::SetLastBeepMessage(QString());
        Keys.Beeps = 0;
    }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }
    // The keys the tape queued, as the main window runs them: Ctrl+O is
    // Edit > Zero Total, every other key goes to the tape.
    void RunQueuedKeys(TCalculator &tape)
    {
        SimKeys::TKeyMessage key;
        while (SimKeys::TakeNextMessage(key)) {
            if (key.Up || key.VirtualKey == VK_CONTROL)
                continue;
            if (key.Text == QChar(15))
                Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
            else
                tape.Grid().HandleKey(key.VirtualKey, key.Shift, key.Text);
        }
    }
    static std::vector<std::string> Lines(const TCalculator &tape) { return TGridKeys::Lines(tape); }

    TMemoryClipboard Clip;
    ClpBdLib::TScopedClipboard ClipScope{Clip};
    std::unique_ptr<TQvFile> Doc;
    TCalculator *Main = nullptr;
    TCalculator *Side = nullptr;
    TCalculator *Aux = nullptr;
    TCalculatorMemory *Memory = nullptr;
};

