// A tape driven by keystrokes without a screen: keys go through the grid's
// key-down and key-press events as the view would send them, the messages
// the tape posts to the main window are collected, and keys the tape types
// again are delivered from the keystroke queue on request.
#pragma once

#include "SeriesFixture.h"

#include "ClpBdLib.h"
#include "SimKeys.h"
#include "qvMsgSto.h"

#include <functional>
#include <optional>
#include <vector>

// A clipboard held in memory.
class TMemoryClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }
    void Clear() { m_text.reset(); }

private:
    std::optional<QString> m_text;
};

class TTapeDriver {
public:
    struct TPosted {
        int Message = 0;
        int WParam = 0;
        int LParam = 0;
    };

    explicit TTapeDriver(TTestTape &tape) : Tape(tape), m_clipboard(Clipboard)
    {
        Tape.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
            QStringLiteral("FileObj_PostMainFormWindowsMsg"), [this](const TOsMsgVariables *in, TMedParam *) {
                if (in)
                    Posted.push_back({in->Message, in->WParam, in->LParam});
            });
        Tape.Mediator.AddTyped<TMedString, TMedParam>(QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"),
                                                      [this](const TMedString *in, TMedParam *) {
                                                          if (in)
                                                              StoredChars = in->Value;
                                                      });
        qvCalObj::SetBeepHandler([this] { ++Beeps; });
        qvCalObj::SetProcessMessagesHandler([] {});
        SimKeys::FlushKeyboardMessages();
        SimKeys::ResetKeyboard();
        qvMsgSto::SetLastBeepMessage(QString());
    }
    ~TTapeDriver()
    {
        SimKeys::FlushKeyboardMessages();
        SimKeys::ResetKeyboard();
        qvCalObj::SetBeepHandler(nullptr);
        qvCalObj::SetProcessMessagesHandler(nullptr);
    }
    TTapeDriver(const TTapeDriver &) = delete;
    TTapeDriver &operator=(const TTapeDriver &) = delete;

    // Focus on a cell with the editor open (the select-cell event runs
    // unless detached); caret -1 leaves the editor's own selection.
    void Focus(int column, int row, int caret = -1, bool runSelectCell = false)
    {
        Tape.Grid.SetOptions(Tape.Grid.Options() | goEditing | goAlwaysShowEditor);
        if (runSelectCell) {
            Tape.Grid.SetCurrent(column, row);
        } else {
            TZor_DetachSelectCell detach(Tape.Grid);
            Tape.Grid.SetCurrent(column, row);
        }
        Tape.Grid.ShowEditor();
        if (caret >= 0 && Editor())
            Editor()->SetSelStart(caret);
    }
    void FocusEntry(int row, int caret = -1) { Focus(Tape->Layout().EntriesColumn(), row, caret); }

    TExtInplaceEdit *Editor() const { return Tape.Grid.InplaceEditor(); }
    QString EditorText() const { return Editor() ? Editor()->Text() : QString(); }

    // One key as the view sends it: down, then the characters it types.
    void Key(int virtualKey, TShiftState shift = 0, const QString &chars = QString())
    {
        Tape.Grid.HandleKey(virtualKey, shift, chars);
    }
    // Characters typed one by one; a character without a key of its own on
    // the keyboard arrives as a key press alone.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            int vk = 0;
            TShiftState shift = 0;
            if (SimKeys::KeyForChar(c, vk, shift))
                Key(vk, shift, QString(c));
            else {
                QChar key = c;
                Tape.Grid.KeyPress(key);
            }
        }
    }
    // A control character: Ctrl with its letter.
    void Ctrl(char letter) { Key(letter, ssCtrl, QString(QChar(letter - 'A' + 1))); }
    void Enter() { Key(VK_RETURN, 0, QStringLiteral("\r")); }

    // The keys the tape typed again, delivered until none is left.
    int DeliverQueuedKeys()
    {
        int count = 0;
        SimKeys::TKeyMessage message;
        while (SimKeys::TakeNextMessage(message)) {
            if (!message.Up) {
                Key(message.VirtualKey, message.Shift, message.Text);
                ++count;
            }
        }
        return count;
    }
    // The posted messages so far, in order; the list is emptied.
    std::vector<TPosted> DrainPosted()
    {
        std::vector<TPosted> out;
        out.swap(Posted);
        return out;
    }
    // Posted messages and queued keys until both are empty; each posted
    // message goes to OnPosted when set.
    void RunPending()
    {
        for (int guard = 0; guard < 1000; ++guard) {
            DeliverQueuedKeys();
            if (Posted.empty())
                return;
            for (const TPosted &posted : DrainPosted())
                if (OnPosted)
                    OnPosted(posted);
        }
    }
    QString LastMessage() const { return qvMsgSto::LastBeepMessage(); }
    // What the main window does with a posted message it knows (a zero
    // total runs the tape's Zero Total command); true when it ran. Set
    // OnPosted to call it to let RunPending carry them out.
    bool RunAsMainWindow(const TPosted &posted)
    {
        if (posted.Message != qvCalObj::UM_ZeroTotal)
            return false;
        Tape->InsertZeroTotalLine();
        return true;
    }

    TTestTape &Tape;
    TMemoryClipboard Clipboard;
    std::vector<TPosted> Posted;
    QString StoredChars;
    int Beeps = 0;
    std::function<void(const TPosted &)> OnPosted;

private:
    ClpBdLib::TScopedClipboard m_clipboard;
};

// The series tape with a driver on it.
class TTapeDriverTest : public TSeriesTapeTest {
protected:
    TTapeDriverTest() : Driver(Tape) {}
    TTapeDriver Driver;
};
