// Hand-built tapes and a tape driven by keystrokes without a screen, free
// of any test framework so that the fuzz harnesses share them with the
// tests.
//
// A tape: a grid with fixed text metrics, a mediator, and a calculator whose
// rows are written line by line with their line codes, entries and
// properties. The series tape adds a small function list from its document,
// standard separators and entry characters. The driver sends keys through
// the grid's key-down and key-press events as the view would, collects the
// messages the tape posts to the main window, and delivers the keys the tape
// types again from the keystroke queue on request.
#pragma once

#include "ClpBdLib.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qvMsgSto.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// One tape line: its line code, entry text and property list.
struct TTapeLine {
    TTapeLine(QString code, QString entry = QString(), QString params = QString())
        : Code(std::move(code)), Entry(std::move(entry)), Params(std::move(params))
    {
    }
    QString Code;
    QString Entry;
    QString Params;
};

// A calculator whose protected state the tests may set.
class TTestCalculator : public TCalculator {
public:
    using TCalculator::TCalculator;
    TSettings &Settings() { return m_settings; }
    // Puts another rule object in place of one of the three; none is
    // current afterwards.
    void ReplaceSeriesObject(int index, std::unique_ptr<TSeriesBase> series)
    {
        m_currentSeries = nullptr;
        m_seriesList.at(static_cast<size_t>(index)) = std::move(series);
    }
};

class TTestTape {
public:
    explicit TTestTape(std::shared_ptr<TFixedTextMetrics> metrics = std::make_shared<TFixedTextMetrics>())
        : Metrics(std::move(metrics)), Grid(Metrics)
    {
        Grid.SetClientSize(600, 400);
        Calc = std::make_unique<TTestCalculator>(Grid, &Mediator);
    }

    // Replaces the tape's lines (line n is row n).
    TTestTape &Build(std::initializer_list<TTapeLine> lines) { return Build(std::vector<TTapeLine>(lines)); }
    TTestTape &Build(const std::vector<TTapeLine> &lines)
    {
        Calc->Rows().FreeAllRowParams();
        Grid.SetRowCount(static_cast<int>(lines.size()) + 1);
        int row = 1;
        for (const TTapeLine &line : lines) {
            Grid.SetCells(Calc->Layout().EntriesColumn(), row, line.Entry);
            Grid.SetCells(Calc->Layout().SymbolsColumn(), row, line.Code);
            Calc->Rows().SetRowParams(line.Params, row);
            ++row;
        }
        return *this;
    }

    TCalculator &operator*() { return *Calc; }
    TCalculator *operator->() { return Calc.get(); }

    std::shared_ptr<TFixedTextMetrics> Metrics;
    TZor_ExtStringGrid Grid;
    TStMediator Mediator;
    std::unique_ptr<TTestCalculator> Calc;
};

// A function with exactly the properties a test names.
class TTestFunction : public TFunctionBase {
public:
    struct TShape {
        int Arguments = 0;
        bool LinkLast = false;
        quint8 Form = 0;
        quint8 Category = 0;
        QString LineGroupId;
    };

    TTestFunction(const QString &name, const TShape &shape) : TFunctionBase(name)
    {
        ArgumentCount = shape.Arguments;
        LastArgMayBeLink = shape.LinkLast;
        ArgumentForm = shape.Form;
        Category = shape.Category;
        LineGroupId = shape.LineGroupId;
    }
    bool ArgumentAllowed(int count) const override { return count < ArgumentCount; }
    void BuildCallText(const QStringList &arguments, QString &text) const override
    {
        text = FunctionName;
        if (!arguments.isEmpty())
            text += u' ' + arguments.join(u' ');
    }
};

// A tape whose document gives it a small function list, with standard
// separators and entry characters, for the tests of the series rules.
class TSeriesTape {
public:
    TSeriesTape() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        // sqrt and hyp take a link as their last argument; round does not.
        Add(QStringLiteral("sqrt"), {1, true, 2, 0, {}});
        Add(QStringLiteral("hyp"), {2, true, 2, 0, {}});
        Add(QStringLiteral("round"), {1, false, 2, 0, {}});
        Add(QStringLiteral("pi"), {0, false, 1, 0, {}});
        Add(QStringLiteral("exp"), {1, true, 2, 0, {}});
        Add(QStringLiteral("mean"), {0, false, 1, 8, {}});
        Add(QStringLiteral("asfrac"), {0, false, 1, 13, QStringLiteral("lgaf")});
        Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
    }

    void Add(const QString &name, const TTestFunction::TShape &shape)
    {
        auto function = std::make_unique<TTestFunction>(name, shape);
        TFunctionBase *raw = function.get();
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }

    TSeriesBase &Standard() { return *Tape->FindSeriesObject(QString()); }
    TSeriesBase &Group() { return *Tape->FindSeriesObject(QStringLiteral("gro")); }
    TSeriesBase &Grand() { return *Tape->FindSeriesObject(QStringLiteral("gra")); }

    // Puts the focus on the entries cell of a row without running the
    // select-cell event, and opens the cell editor with the caret at a
    // position.
    void FocusEntry(int row, int caret = -1)
    {
        TZor_DetachSelectCell detach(Tape.Grid);
        Tape.Grid.SetOptions(Tape.Grid.Options() | goEditing | goAlwaysShowEditor);
        Tape.Grid.SetCurrent(Tape->Layout().EntriesColumn(), row);
        Tape.Grid.ShowEditor();
        if (caret >= 0 && Tape.Grid.InplaceEditor())
            Tape.Grid.InplaceEditor()->SetSelStart(caret);
    }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TEntryFunctionMasterList Master;
    TEntryFunctionList Typed;
    TTestTape Tape;
};

inline const QString Divide = QString(QChar(0x00F7));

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
    // total runs the tape's Zero Total command, a row selection moves the
    // focus there); true when it ran. Set OnPosted to call it to let
    // RunPending carry them out.
    bool RunAsMainWindow(const TPosted &posted)
    {
        if (posted.Message == qvCalObj::UM_SelectTapeGridRow) {
            if (posted.LParam >= Tape.Grid.FixedRows() && posted.LParam < Tape.Grid.RowCount())
                Tape.Grid.SetCurrent(Tape.Grid.Col(), posted.LParam);
            return true;
        }
        if (posted.Message != qvCalObj::UM_ZeroTotal)
            return false;
        Tape->InsertZeroTotalLine();
        return true;
    }

    // What the main window does with a posted embedded-series insert: Insert
    // Embedded Series, then the keys that asked for it typed into it; true
    // when it ran.
    bool RunEmbeddedSeriesInsert(const TPosted &posted)
    {
        if (posted.Message != qvCalObj::UM_InsertEmbeddedSeries)
            return false;
        const QString chars = posted.LParam == -1 ? StoredChars
                              : posted.LParam > 0 ? QString(QChar(posted.LParam))
                                                  : QString();
        StoredChars.clear();
        if (Tape->InsertEmbeddedSeries() && !chars.isEmpty())
            SimKeys::TypeText(chars);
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
