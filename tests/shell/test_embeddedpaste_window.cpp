// Embedded series copied, cut and pasted through the Edit menu of the main
// window: the pasted external total line keeps the text the paste gives it
// when the focus leaves.
#include "WindowFixture.h"

#include "CalcForm.h"

#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using F = TCalcForm;

class EmbeddedPasteWindow : public WindowFixture {
protected:
    void SetUp() override { OpenWindow(); }
    // A new window, typing on its main tape in the data entry mode a new
    // installation starts in.
    void OpenWindow()
    {
        Window.reset();
        OpenForTyping();
        Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    }
    // The menu item as the user picks it from the opened Edit menu.
    void Choose(QAction *F::*item)
    {
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE((Form().*item)->isEnabled());
        Click(Form().*item);
    }
    void ClickLine(int line)
    {
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line);
    }
    QString Line(int line) const { return Lines().value(line - 1); }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }
    QByteArray Saved(const QString &name)
    {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(Document().FileIO().SaveToFile(path).Done);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
};

// Steps (a): "100-", a new embedded series of 4 times 2.5 plus 1.125, "+0.75"
// and a total, a second series of 5.5 and 4.25; the embedded series copied
// (or cut) and pasted on the line of 4.25. The pasted external total line
// reads -11.13 and the second series totals -1.38, also once the focus left.
TEST_F(EmbeddedPasteWindow, APastedEmbeddedSeriesKeepsItsExternalTotalWhenTheFocusLeaves)
{
    const struct {
        const char *Name;
        QAction *F::*Take;
        int Receiving;
        int External;
    } cases[] = {
        {"copied", &F::mniEmbeddedCopy, 17, 26},
        {"cut", &F::mniEmbeddedCut, 7, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        OpenWindow();
        Type(QStringLiteral("100-"));
        Choose(&F::mniEmbeddedInsertNew);
        Type(QStringLiteral("4*2.5+1.125="));
        Type(QStringLiteral("+0.75="));
        Type(QStringLiteral("5.5+4.25="));
        ASSERT_EQ(Line(11), QStringLiteral(" |-11.13"));
        ASSERT_EQ(Line(14), QStringLiteral("T|89.62"));
        ASSERT_EQ(Line(19), QStringLiteral("T|9.75"));
        ClickLine(3);
        Choose(c.Take);
        ClickLine(c.Receiving);
        ASSERT_EQ(Line(c.Receiving), QStringLiteral(" |+4.25"));
        Choose(&F::mniEmbeddedPaste);
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(Tape().CurrentLineNumber(), c.External);
        EXPECT_EQ(Line(c.External), QStringLiteral(" |-11.13"));
        EXPECT_EQ(Line(c.External + 3), QStringLiteral("T|-1.38"));
        ClickLine(c.Receiving - 1);
        EXPECT_EQ(Line(c.External), QStringLiteral(" |-11.13")) << "after the focus left";
        EXPECT_EQ(Line(c.External + 3), QStringLiteral("T|-1.38")) << "after the focus left";
        EXPECT_EQ(Message(), "");
    }
}

// Steps (b): "7*", a new embedded series of 2 plus 2, copied; "200-" at the
// end and the embedded series pasted on the lone "-": the external total
// line reads -4.00, and "=" totals 196.00. Both roads of the Edit menu.
TEST_F(EmbeddedPasteWindow, AnEmbeddedSeriesPastedOnALoneMinusIsSubtracted)
{
    for (QAction *F::*paste : {&F::mniEmbeddedPaste, &F::mniEditPasteEmbeddedSeries}) {
        OpenWindow();
        Type(QStringLiteral("7*"));
        Choose(&F::mniEmbeddedInsertNew);
        Type(QStringLiteral("2+2="));
        ASSERT_EQ(Line(8), QStringLiteral(" |X4.00"));
        ASSERT_EQ(Line(10), QStringLiteral("T|28.00"));
        ClickLine(3);
        Choose(&F::mniEmbeddedCopy);
        Press(Qt::Key_End, Qt::ControlModifier);
        Type(QStringLiteral("200-"));
        Choose(paste);
        EXPECT_EQ(Message(), "");
        const int external = Tape().CurrentLineNumber();
        EXPECT_EQ(Line(external), QStringLiteral(" |-4.00"));
        Type(QStringLiteral("="));
        EXPECT_EQ(Line(external), QStringLiteral(" |-4.00"));
        EXPECT_EQ(Line(external + 2), QStringLiteral("T|196.00"));
        EXPECT_EQ(Message(), "");
    }
}

} // namespace
