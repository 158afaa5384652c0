// A completed embedded series reopened by an operator typed on its rule
// line and closed again by Enter, in the main window: the external total
// line shows the new embedded total, the tape totals it, the focus leaves
// the line, and the document saved, closed and opened again keeps it so.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "QtLocaleScope.h"

#include <optional>

namespace {

class EmbeddedReopenWindow : public WindowFixture {
protected:
    ~EmbeddedReopenWindow() override { Window.reset(); }
    // A new window under the separators Qt gives the locale, typing on its
    // main tape in the data entry mode.
    void OpenUnder(const char *name, TDataEntryOption mode)
    {
        Window.reset();
        m_qtLocale.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
        Tape().SetDataEntryOption(mode);
    }
    // Keys typed with "." for the decimal separator in force.
    void TypeKeys(QString keys)
    {
        keys.replace(u'.', LocaleInfo::Locale().DecimalSeparator);
        Type(keys);
    }
    // The lines joined by " / ", with "." for the decimal separator.
    std::string PlainLines() const
    {
        return Lines().join(QStringLiteral(" / ")).replace(LocaleInfo::Locale().DecimalSeparator, u'.').toStdString();
    }
    void ChooseEmbeddedInsertNew()
    {
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEmbeddedInsertNew->isEnabled());
        Click(Form().mniEmbeddedInsertNew);
    }
    void ClickLine(int line)
    {
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line);
    }
    std::string LinksText(int line) const
    {
        return Grid().Cells(Tape().Layout().LinksColumn(), Tape().Rows().RowOfLineNumber(line)).toStdString();
    }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// "5+", Edit > Embedded Series > Insert New, the embedded series typed and
// closed by "=", "+1=" (or "+5="); a click on the embedded series' rule line
// (line 5), "+", the new entry and Enter.
TEST_F(EmbeddedReopenWindow, AnOperatorOnTheRuleLineReopensTheSeriesAndEnterClosesItIntoTheExternalTotalLine)
{
    const struct {
        const char *Locale;
        TDataEntryOption Mode;
        const char *Inside;
        const char *After;
        const char *Added;
        const char *Lines;
    } cases[] = {
        {"en_US", TDataEntryOption::AutoStart, "2+3=", "+1=", "4",
         " |+5.00 / (| /  |+2.00 /  |+3.00 / =|========== / S|5.00 /  |+4.00 / =|========== / T|9.00 / )| / "
         " |+9.00 /  |+1.00 / =|========== / T|15.00 /  |"},
        {"de_CH", TDataEntryOption::ManualStart, "1.5*2=", "+5=", "1.5",
         " |+5.00 / (| /  |+1.50 /  |X2.00 / =|========== / S|3.00 /  |+1.50 / =|========== / T|4.50 / )| / "
         " |+4.50 /  |+5.00 / =|========== / T|14.50 /  |"},
        {"sv_SE", TDataEntryOption::AutoStart, "2+3=", "+1=", "0.25",
         " |+5.00 / (| /  |+2.00 /  |+3.00 / =|========== / S|5.00 /  |+0.25 / =|========== / T|5.25 / )| / "
         " |+5.25 /  |+1.00 / =|========== / T|11.25 /  |"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale);
        OpenUnder(c.Locale, c.Mode);
        Document().PageSet().ShowLinks(true);
        TypeKeys(QStringLiteral("5+"));
        ChooseEmbeddedInsertNew();
        TypeKeys(QString::fromLatin1(c.Inside));
        TypeKeys(QString::fromLatin1(c.After));
        ASSERT_EQ(Tape().Rows().LastRow(), 12);
        ClickLine(5);
        Type(QStringLiteral("+"));
        ASSERT_EQ(Tape().CurrentLineNumber(), 7);
        TypeKeys(QString::fromLatin1(c.Added));
        Press(Qt::Key_Return);
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(PlainLines(), c.Lines);
        EXPECT_EQ(Tape().CurrentLineNumber(), 11);
        EXPECT_EQ(LinksText(9), "Used at line  11");
        EXPECT_EQ(LinksText(11), "From line  9");
        // The focus moves on.
        Press(Qt::Key_Down);
        EXPECT_EQ(Tape().CurrentLineNumber(), 12);
        ClickLine(3);
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(PlainLines(), c.Lines);

        SaveCloseAndReopen(QString::fromLatin1(c.Locale) + QStringLiteral(".tlv"));
        Document().PageSet().ShowLinks(true);
        EXPECT_EQ(PlainLines(), c.Lines) << "after a save and an open";
        EXPECT_EQ(LinksText(9), "Used at line  11");
        EXPECT_EQ(LinksText(11), "From line  9");
    }
}

} // namespace
