// Records pasted through the Edit menu that hold an entry the tape cannot
// read, or a line code where their series cannot hold it: each is refused
// as damaged with its message, and the tape, its saved document and the
// clipboard stay as they were.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "QtLocaleScope.h"

#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace {

using F = TCalcForm;

class PastedRecordsWindow : public WindowFixture {
protected:
    ~PastedRecordsWindow() override { Window.reset(); }
    // A new window under the separators Qt gives the locale, typing on
    // its main tape.
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
    }
    // The menu item as the user picks it from its opened menu.
    void Choose(QMenu *F::*menu, QAction *F::*item)
    {
        emit (Form().*menu)->aboutToShow();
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
    // The number of the first line whose code and entry read so.
    int LineOf(const QString &line) const { return static_cast<int>(Lines().indexOf(line)) + 1; }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }
    QByteArray Saved(const QString &name)
    {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(Document().FileIO().SaveToFile(path).Done);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The clipboard's text pasted by the item at the end of the tape: it
    // is refused with the message, and nothing changes.
    void ExpectRefusedAtTheEnd(const QString &clip, QAction *F::*paste, const std::string &message)
    {
        QGuiApplication::clipboard()->setText(clip);
        Press(Qt::Key_End, Qt::ControlModifier);
        const int focus = Tape().CurrentLineNumber();
        const QStringList lines = Lines();
        const QByteArray before = Saved(QStringLiteral("before.tlv"));
        qvMsgSto::SetLastBeepMessage(QString());

        Choose(&F::mnuEdit, paste);
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(Tape().CurrentLineNumber(), focus);
        EXPECT_EQ(Saved(QStringLiteral("after.tlv")), before);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clip);
    }

    QTemporaryDir Dir;

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// "5+", an embedded series of 3 and 4, "+1=" (13.00 T), its group total
// and its grand total; each record copied from it through its Edit menu
// item, with its first entry line changed to an entry typing refuses,
// then pasted at the end through each item that pastes it.
TEST_F(PastedRecordsWindow, ARecordHoldingAnEntryTheTapeCannotReadIsRefused)
{
    ASSERT_TRUE(Dir.isValid());
    for (const char *locale : {"en_US", "sv_SE"}) {
        SCOPED_TRACE(locale);
        OpenUnder(locale);
        const QString d(LocaleInfo::Locale().DecimalSeparator);
        Type(QStringLiteral("5+"));
        Choose(&F::mnuEdit, &F::mniEmbeddedInsertNew);
        Type(QStringLiteral("3+4="));
        Type(QStringLiteral("+1="));
        ASSERT_EQ(Lines().value(10), QStringLiteral("T|13") + d + QStringLiteral("00"));
        // Enter on the blank last line closes the series, then adds a
        // group total, then a grand total.
        Type(QStringLiteral("\r\r\r"));
        const int group = LineOf(QStringLiteral("g|13") + d + QStringLiteral("00"));
        const int grand = LineOf(QStringLiteral("G|13") + d + QStringLiteral("00"));
        ASSERT_GT(group, 11);
        ASSERT_GT(grand, group);

        const struct {
            const char *Name;
            QAction *F::*Copy;
            int Line;
            const char *Entry; // the entry changed, whole units
            int RecordLine;    // its tape line in the record; 0: a line record
            std::vector<QAction *F::*> Pastes;
        } kinds[] = {
            {"tape line", &F::mniEditCopyLine, 1, "+5", 0, {&F::mniEditPasteLine}},
            {"calculation series", &F::mniEditCopySeries, 1, "+5", 1, {&F::mniEditPasteSeries}},
            {"embedded series", &F::mniEmbeddedCopy, 3, "+3", 2,
             {&F::mniEmbeddedPaste, &F::mniEditPasteEmbeddedSeries}},
            {"tape", &F::mniEditCopyTape, 1, "+5", 1, {&F::mniEditPasteTape}},
            {"group total range", &F::mniGroupTotalCopy, group, "+5", 1,
             {&F::mniGroupTotalPaste, &F::mniEditPasteGroupTotal}},
            {"grand total range", &F::mniGrandTotalCopy, grand, "+5", 1,
             {&F::mniGrandTotalPaste, &F::mniEditPasteGrandTotal}},
        };
        const QString entries[] = {QStringLiteral("abc"), QStringLiteral("+2") + d + QStringLiteral("0x0"),
                                   QStringLiteral("+1e999999"), QStringLiteral("+ nosuch 4"), QStringLiteral("+(1+2")};
        for (const auto &kind : kinds) {
            ClickLine(kind.Line);
            Choose(&F::mnuEdit, kind.Copy);
            const QStringList record = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
            const qsizetype at =
                record.indexOf(QStringLiteral("Entry=") + QLatin1StringView(kind.Entry) + d + QStringLiteral("00"));
            ASSERT_GE(at, 0) << kind.Name;
            for (const QString &entry : entries) {
                QStringList damaged = record;
                damaged[at] = QStringLiteral("Entry=") + entry;
                const std::string quoted = "\"" + entry.toStdString() + "\"";
                const std::string reason =
                    kind.RecordLine == 0 ? "its entry " + quoted + " is one the tape cannot read"
                                         : "its tape line " + std::to_string(kind.RecordLine) + " holds the entry "
                                               + quoted + ", which the tape cannot read";
                for (QAction *F::*paste : kind.Pastes) {
                    SCOPED_TRACE(std::string(kind.Name) + ", " + entry.toStdString() + ", "
                                 + (Form().*paste)->text().toStdString());
                    ExpectRefusedAtTheEnd(damaged.join(QStringLiteral("\r\n")), paste,
                                          std::string("The clipboard does not hold a valid ") + kind.Name + ": "
                                              + reason + ". Nothing was pasted.");
                }
            }
        }
    }
}

// The embedded series of 3 and 4 copied, its 3 changed to a function call
// and to an expression worth 3: the tape reads them, and the record pastes
// at the end with its total.
TEST_F(PastedRecordsWindow, ARecordHoldingAFunctionCallOrAnExpressionPastes)
{
    for (const char *entry : {"+ SquareRoot 9", "+(1+2)"}) {
        SCOPED_TRACE(entry);
        OpenUnder("en_US");
        Type(QStringLiteral("5+"));
        Choose(&F::mnuEdit, &F::mniEmbeddedInsertNew);
        Type(QStringLiteral("3+4="));
        Type(QStringLiteral("+1="));
        ClickLine(3);
        Choose(&F::mnuEdit, &F::mniEmbeddedCopy);
        QString record = QGuiApplication::clipboard()->text();
        ASSERT_TRUE(record.contains(QStringLiteral("\r\nEntry=+3.00\r\n")));
        record.replace(QStringLiteral("\r\nEntry=+3.00\r\n"),
                       QStringLiteral("\r\nEntry=") + QLatin1StringView(entry) + QStringLiteral("\r\n"));
        QGuiApplication::clipboard()->setText(record);
        Press(Qt::Key_End, Qt::ControlModifier);
        Choose(&F::mnuEdit, &F::mniEmbeddedPaste);
        EXPECT_EQ(Message(), "");
        EXPECT_TRUE(Lines().contains(QStringLiteral(" |") + QLatin1StringView(entry))) << Lines().join(u'/').toStdString();
        Type(QStringLiteral("="));
        EXPECT_EQ(Lines().value(Lines().size() - 2), QStringLiteral("T|20.00"));
    }
}

// A series of 5, 3 and 4 (12.00 T) copied as a series and as a tape; in
// the record a line carries a code where the series cannot hold it: a
// zero total amid the entries, a total without its "=" line, a zero total
// under the "=" line. Each is refused as damaged.
TEST_F(PastedRecordsWindow, ARecordWhoseSeriesCannotHoldALineCodeIsRefused)
{
    ASSERT_TRUE(Dir.isValid());
    OpenUnder("en_US");
    Type(QStringLiteral("5+3+4="));
    ASSERT_EQ(Lines(), (QStringList{" |+5.00", " |+3.00", " |+4.00", "=|==========", "T|12.00", " |"}));
    const struct {
        const char *Name;
        QAction *F::*Copy;
        QAction *F::*Paste;
    } kinds[] = {
        {"calculation series", &F::mniEditCopySeries, &F::mniEditPasteSeries},
        {"tape", &F::mniEditCopyTape, &F::mniEditPasteTape},
    };
    const struct {
        int TapeLine;
        const char *Code;
        const char *Reason;
    } damages[] = {
        {2, "Z", "its tape line 2 holds the line code \"Z\" without a total line before it"},
        {4, " ", "its tape line 5 holds the line code \"T\" without a \"=\" line before it"},
        {5, "Z", "its tape line 5 holds the line code \"Z\" without a total line before it"},
    };
    for (const auto &kind : kinds) {
        ClickLine(1);
        Choose(&F::mnuEdit, kind.Copy);
        const QStringList record = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        std::vector<qsizetype> symbols;
        for (qsizetype i = 0; i < record.size(); ++i)
            if (record[i].startsWith(QStringLiteral("Symbol=")))
                symbols.push_back(i);
        ASSERT_EQ(symbols.size(), 6u) << kind.Name;
        for (const auto &damage : damages) {
            SCOPED_TRACE(std::string(kind.Name) + ", line " + std::to_string(damage.TapeLine) + " \"" + damage.Code
                         + "\"");
            QStringList damaged = record;
            damaged[symbols[static_cast<size_t>(damage.TapeLine - 1)]] =
                QStringLiteral("Symbol=") + QLatin1StringView(damage.Code);
            ExpectRefusedAtTheEnd(damaged.join(QStringLiteral("\r\n")), kind.Paste,
                                  std::string("The clipboard does not hold a valid ") + kind.Name + ": "
                                      + damage.Reason + ". Nothing was pasted.");
        }
    }
}

} // namespace
