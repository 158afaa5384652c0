// Embedded series copied, cut and pasted through the Edit menu of the main
// window: the pasted external total line keeps the text the paste gives it
// when the focus leaves, and a record whose lines carry a code that cannot
// stand where they are is refused as damaged with the tape as it was.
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

// The embedded series of 3 and 4 in a series of 5 and 1 (13.00), copied;
// in its record one line at a time carries another code, and the record is
// pasted at the end by both paste commands. A code that cannot stand on
// that line makes the record damaged: refused with the message, the tape
// and its saved document text as they were. Inside the embedded series (on
// its rule line) only a rule line can stand: a total or a subtotal there
// has no "=" line before it.
TEST_F(EmbeddedPasteWindow, ARecordLineCarryingACodeThatCannotStandThereIsRefused)
{
    ASSERT_TRUE(Dir.isValid());
    const auto build = [this] {
        OpenWindow();
        Type(QStringLiteral("5+"));
        Choose(&F::mniEmbeddedInsertNew);
        Type(QStringLiteral("3+4="));
        Type(QStringLiteral("+1="));
        ASSERT_EQ(Line(11), QStringLiteral("T|13.00"));
        ClickLine(3);
        Choose(&F::mniEmbeddedCopy);
    };
    build();
    const QStringList record = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // The "Symbol=" lines of the record's tape lines.
    std::vector<qsizetype> symbols;
    for (qsizetype i = 0; i < record.size(); ++i)
        if (record[i].startsWith(QStringLiteral("Symbol=")))
            symbols.push_back(i);
    ASSERT_EQ(symbols.size(), 7u);
    ASSERT_EQ(record[symbols[6]], QStringLiteral("Symbol= "));

    const struct {
        const char *Name;
        int TapeLine;
        const char *Where;
    } places[] = {
        {"inside", 4, "inside an embedded series"},
        {"the ( line", 1, "where its embedded series opens"},
        {"the ) line", 6, "where its embedded series closes"},
        {"the external total line", 7, "on the external total line of an embedded series"},
    };
    const char *const codes[] = {"Z", "[", "]", "{", "}", "g", "G", "T", "S", "=", "div"};
    for (const auto &place : places) {
        for (const char *code : codes) {
            for (QAction *F::*paste : {&F::mniEmbeddedPaste, &F::mniEditPasteEmbeddedSeries}) {
                SCOPED_TRACE(std::string(code) + " on " + place.Name
                             + (paste == &F::mniEmbeddedPaste ? ", Edit > Embedded Series > Paste"
                                                              : ", Edit > Paste > Embedded Series"));
                QStringList damaged = record;
                const qsizetype at = symbols[static_cast<size_t>(place.TapeLine - 1)];
                damaged[at] = QStringLiteral("Symbol=") + QLatin1StringView(code);
                const QString clip = damaged.join(QStringLiteral("\r\n"));
                QGuiApplication::clipboard()->setText(clip);
                Press(Qt::Key_End, Qt::ControlModifier);
                const int focus = Tape().CurrentLineNumber();
                const QStringList lines = Lines();
                const QByteArray before = Saved(QStringLiteral("before.tlv"));
                qvMsgSto::SetLastBeepMessage(QString());

                Choose(paste);
                const bool canStand = place.TapeLine == 4 && QByteArray(code) == "=";
                if (canStand) {
                    EXPECT_EQ(Message(), "");
                    EXPECT_EQ(Lines().size(), lines.size() + 6);
                    Type(QStringLiteral("="));
                    ExpectRecalculationKeepsTapes(Document(), "after the paste");
                    build();
                    continue;
                }
                const bool total = place.TapeLine == 4 && QByteArray("TS").contains(code);
                const std::string reason =
                    QByteArray(code) == "div"
                        ? "line " + std::to_string(at + 1) + " holds no line code"
                        : "its tape line " + std::to_string(place.TapeLine) + " holds the line code \"" + code
                              + "\" " + (total ? "without a \"=\" line before it" : place.Where);
                EXPECT_EQ(Message(),
                          "The clipboard does not hold a valid embedded series: " + reason + ". Nothing was pasted.");
                EXPECT_EQ(Lines(), lines);
                EXPECT_EQ(Tape().CurrentLineNumber(), focus);
                EXPECT_EQ(Saved(QStringLiteral("after.tlv")), before);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), clip);
            }
        }
    }
}

} // namespace
