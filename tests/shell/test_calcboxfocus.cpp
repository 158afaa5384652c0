// The boxes of the status area and the keyboard focus: a click into a box
// gives it the keys, and a new, opened or switched-to document gives its
// tape the keys, also those typed before it appeared.
#include "FilesWindowFixture.h"

#include "CalcDisplay.h"
#include "MediatorRecorder.h"
#include "zorspin.h"

#include <QLineEdit>
#include <QWindow>

#include <functional>

namespace {

class CalcBoxFocus : public FilesWindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    TzorSpinEdit &DecimalsBox() const { return *Form().spnDecimals; }
    TzorSpinEdit &ColumnTotalBox() const { return *Form().spnTableColTotDecimals; }
    QLineEdit &LineBox() const { return *Form().mmoTapeLineNum; }
    int Places() const { return Tape().CurrentSeriesDecimalPlaces(); }

    // A key typed at the keyboard: it goes where the focus is.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window->windowHandle(), key, modifiers);
        RunPosted();
    }
    void Keys(const QString &text)
    {
        for (const QChar c : text) {
            QTest::keyClick(Window->windowHandle(), c.toLatin1());
            RunPosted();
        }
    }
    // A click at the right end of the box's text.
    void ClickInto(QWidget &box)
    {
        auto *text = qobject_cast<QLineEdit *>(&box);
        if (!text)
            text = box.findChild<QLineEdit *>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 3, text->height() / 2));
        RunPosted();
    }

    // A command queued as a menu or tab click is: it runs when its turn
    // comes, before the keys queued after it.
    void Queue(std::function<void()> command)
    {
        QMetaObject::invokeMethod(Window.get(), std::move(command), Qt::QueuedConnection);
    }
    QStringList LineCodes() const
    {
        QStringList codes;
        for (int row = 1; row <= Tape().Rows().LastRow(); ++row)
            codes << Tape().Rows().GetLineCode(row);
        return codes;
    }
    static QStringList LinesOf(const TCalculator &tape)
    {
        QStringList lines;
        for (int row = 1; row <= tape.Rows().LastRow(); ++row)
            lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
        return lines;
    }

    // The table page with its column-total box showing.
    void ShowTableWithColumnTotalBox()
    {
        Click(Form().mniOptionsEnableTable);
        Click(Form().mniViewResultsTable);
        ASSERT_EQ(Document().VisiblePageKind(), TVisiblePage::Table);
        Window->Display().ShowTableColTotalControls(true);
        Form().pnlTableControls->show();
        ColumnTotalBox().show();
        ASSERT_TRUE(ColumnTotalBox().isVisible());
        View().setFocus();
        RunPosted();
    }
};

// --- A click into a box ------------------------------------------------------------------------

TEST_F(CalcBoxFocus, AClickIntoABoxGivesItTheKeys)
{
    const QString tableWord = QStringLiteral("FileMgr_SpecifyTableColTotDecPlaces");
    const struct {
        const char *Name;
        std::function<QWidget &()> Box;
        bool Table;
        // After "4" and Enter were typed into the box.
        std::function<void(const TMediatorRecorder &)> Check;
    } cases[] = {
        {"decimal places", [this]() -> QWidget & { return DecimalsBox(); }, false,
         [this](const TMediatorRecorder &) {
             EXPECT_EQ(Places(), 4);
             EXPECT_EQ(DecimalsBox().value(), 4);
         }},
        {"line number", [this]() -> QWidget & { return LineBox(); }, false,
         [this](const TMediatorRecorder &) { EXPECT_EQ(Tape().CurrentLineNumber(), 4); }},
        {"column total decimals", [this]() -> QWidget & { return ColumnTotalBox(); }, true,
         [tableWord](const TMediatorRecorder &sent) {
             EXPECT_EQ(sent.Sent, std::vector<TMediatorRecorder::TSent>({{tableWord, QStringLiteral("4")}}));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Window.reset();
        OpenForTyping();
        Type(QStringLiteral("1+2+3+4+5+6+"));
        Tape().Focus().MoveToLineNumber(1);
        if (c.Table)
            ShowTableWithColumnTotalBox();
        const QStringList codes = LineCodes();
        TMediatorRecorder sent(Window->Mediator(), {tableWord});
        QWidget &box = c.Box();

        ClickInto(box);
        EXPECT_EQ(QApplication::focusWidget(), &box);
        Key(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            Key(Qt::Key_Backspace);
        Keys(QStringLiteral("4"));
        Key(Qt::Key_Return);
        c.Check(sent);
        EXPECT_EQ(QApplication::focusWidget(), &box) << "Enter keeps the box";
        EXPECT_EQ(LineCodes().join(u'\n').toStdString(), codes.join(u'\n').toStdString()) << "no entry and no total";
        EXPECT_FALSE(Tape().Rows().GetEntryText(Tape().Rows().LastRow()).contains(u'4'));
        // Gone before the recorder it sends to.
        Window.reset();
    }
}

// --- A new, opened or switched-to document -------------------------------------------------

TEST_F(CalcBoxFocus, ANewOpenedOrSwitchedToDocumentTakesTheKeysTypedBeforeItAppeared)
{
    const QString saved = Doc(QStringLiteral("saved.tlv"));
    WriteDocument(saved, QStringLiteral("5+5+"));
    enum class TThen { New, OpenIntoEmptyWindow, OpenBeside, ClickOnTab, CtrlQ, CloseSoleDocument };
    const struct {
        const char *Name;
        TThen Then;
        // The lines of the document that takes the keys, after them.
        QStringList Lines;
    } commands[] = {
        {"File > New", TThen::New, {QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
        {"File > Open into the empty window", TThen::OpenIntoEmptyWindow,
         {QStringLiteral(" |+5.00"), QStringLiteral(" |+5.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
        {"File > Open beside a document", TThen::OpenBeside,
         {QStringLiteral(" |+5.00"), QStringLiteral(" |+5.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
        {"a click on the other tab", TThen::ClickOnTab,
         {QStringLiteral(" |+8.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
        {"Ctrl+Q", TThen::CtrlQ, {QStringLiteral(" |+8.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
        {"File > Close of the sole document", TThen::CloseSoleDocument, {QStringLiteral(" |+7.00"), QStringLiteral(" |+")}},
    };
    const struct {
        const char *Name;
        Qt::Key Shortcut; // with Alt
        const char *Typed;
        std::function<QWidget &()> Box;
    } boxes[] = {
        {"line-number box", Qt::Key_L, "1", [this]() -> QWidget & { return LineBox(); }},
        {"decimals box", Qt::Key_P, "2", [this]() -> QWidget & { return DecimalsBox(); }},
    };
    for (const auto &box : boxes)
        for (const auto &command : commands) {
            SCOPED_TRACE(std::string(box.Name) + ", then " + command.Name);
            Window.reset();
            OpenForTyping();
            // An empty untitled document is taken or closed without a question.
            const bool keepsDocument =
                command.Then == TThen::OpenIntoEmptyWindow || command.Then == TThen::CloseSoleDocument;
            if (!keepsDocument)
                Type(QStringLiteral("1+2+"));
            const bool switches = command.Then == TThen::ClickOnTab || command.Then == TThen::CtrlQ;
            if (switches) {
                Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
                RunPosted();
                Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
                Type(QStringLiteral("8+"));
                ClickTab(0);
            }
            TQvFile &first = Document();

            Key(box.Shortcut, Qt::AltModifier);
            QWidget &focused = box.Box();
            ASSERT_EQ(QApplication::focusWidget(), &focused);
            Keys(QString::fromLatin1(box.Typed));
            Key(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), &focused);
            const QStringList firstLines = LinesOf(first.CurrentTape());

            // The command, and the keys typed behind it before it ran.
            ScriptDialogs({saved});
            switch (command.Then) {
            case TThen::New:
                Queue([this] { Form().mniFileNewTape->trigger(); });
                break;
            case TThen::OpenIntoEmptyWindow:
            case TThen::OpenBeside:
                Queue([this] { Form().mniFileOpenTape->trigger(); });
                break;
            case TThen::ClickOnTab:
                Queue([this] {
                    TVetoTabBar &bar = Form().pgeFilesPageControl->TabBar();
                    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(1).center());
                });
                break;
            case TThen::CloseSoleDocument:
                Queue([this] { Form().mniFileClose->trigger(); });
                break;
            case TThen::CtrlQ:
                SimKeys::KeyDown(VK_CONTROL);
                SimKeys::PressKey('Q');
                SimKeys::KeyUp(VK_CONTROL);
                break;
            }
            SimKeys::TypeText(QStringLiteral("7+"));
            DeliverTypedKeys();

            if (keepsDocument)
                EXPECT_EQ(&Document(), &first);
            else
                EXPECT_NE(&Document(), &first);
            EXPECT_EQ(QApplication::focusWidget(), &View());
            EXPECT_EQ(Lines().join(u'\n').toStdString(), command.Lines.join(u'\n').toStdString());
            if (&Document() != &first) {
                EXPECT_EQ(LinesOf(first.CurrentTape()).join(u'\n').toStdString(), firstLines.join(u'\n').toStdString());
            }
            // The boxes show the document that took the keys.
            EXPECT_EQ(LineBox().text(), QString::number(Tape().CurrentLineNumber()));
            EXPECT_EQ(DecimalsBox().value(), Places());
            Window.reset();
        }
}

} // namespace
