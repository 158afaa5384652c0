// The boxes of the status area and the keyboard focus: a click into a box
// gives it the keys.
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

    QStringList LineCodes() const
    {
        QStringList codes;
        for (int row = 1; row <= Tape().Rows().LastRow(); ++row)
            codes << Tape().Rows().GetLineCode(row);
        return codes;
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

} // namespace
