// Keys typed on the external total line of a completed embedded series in
// the main window and dropped by Esc: the line shows the total its link
// gives it, written as every entry of the tape, and the document saved,
// closed and opened again keeps it so.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "QtLocaleScope.h"

#include <optional>

namespace {

class ExternalTotalKeysWindow : public WindowFixture {
protected:
    ~ExternalTotalKeysWindow() override { Window.reset(); }
    // A new window under the separators Qt gives the locale, in its own
    // data entry mode.
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.reset();
        m_qtLocale.emplace(name);
        Open();
        View().setFocus();
        qvMsgSto::SetLastBeepMessage(QString());
    }
    // The lines joined by " / ", with "." for the decimal separator.
    std::string PlainLines() const
    {
        return Lines().join(QStringLiteral(" / ")).replace(LocaleInfo::Locale().DecimalSeparator, u'.').toStdString();
    }
    std::string EditorText() const
    {
        TExtInplaceEdit *editor = Grid().InplaceEditor();
        if (!editor || !editor->Visible())
            return "(no editor)";
        QString text = editor->Text();
        return text.replace(LocaleInfo::Locale().DecimalSeparator, u'.').toStdString();
    }
    std::string LinksText(int line) const
    {
        return Grid().Cells(Tape().Layout().LinksColumn(), Tape().Rows().RowOfLineNumber(line)).toStdString();
    }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// Edit > Embedded Series > Insert New, "3-5=" (or "3+5="), Up to the
// external total line, "ee", Esc.
TEST_F(ExternalTotalKeysWindow, EscAfterKeysOnTheExternalTotalLineLeavesWhatItsLinkGivesIt)
{
    const struct {
        const char *Locale;
        const char *Keys;
        const char *Lines;
        const char *External;
    } cases[] = {
        {"en_US", "3-5=", "(| /  |+3.00 /  |-5.00 / =|========== / T|-2.00 / )| /  |-2.00 /  |", "-2.00"},
        {"de_DE", "3-5=", "(| /  |+3.00 /  |-5.00 / =|========== / T|-2.00 / )| /  |-2.00 /  |", "-2.00"},
        {"sv_SE", "3+5=", "(| /  |+3.00 /  |+5.00 / =|========== / T|8.00 / )| /  |+8.00 /  |", "+8.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale);
        OpenUnder(c.Locale);
        ASSERT_EQ(Tape().TapeSettings().GetDataEntryOption(), TDataEntryOption::AutoStart);
        Document().PageSet().ShowLinks(true);
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEmbeddedInsertNew->isEnabled());
        Click(Form().mniEmbeddedInsertNew);
        Type(QString::fromLatin1(c.Keys));
        ASSERT_EQ(PlainLines(), c.Lines);
        Press(Qt::Key_Up);
        ASSERT_EQ(Tape().CurrentLineNumber(), 7);

        Type(QStringLiteral("e"));
        EXPECT_EQ(Tape().CurrentLineNumber(), 7);
        Type(QStringLiteral("e"));
        EXPECT_EQ(Tape().CurrentLineNumber(), 8) << "the second e opens the next line";
        EXPECT_EQ(Tape().Rows().GetEntryText(Tape().Rows().RowOfLineNumber(7)).replace(u',', u'.').toStdString(),
                  c.External)
            << "the line the key left";
        Press(Qt::Key_Escape);
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(PlainLines(), c.Lines);
        EXPECT_EQ(Tape().CurrentLineNumber(), 7);
        EXPECT_EQ(EditorText(), c.External);
        EXPECT_EQ(LinksText(5), "Used at line  7");
        EXPECT_EQ(LinksText(7), "From line  5");

        // The focus moves on, and the next keys go to the line below.
        Press(Qt::Key_Down);
        EXPECT_EQ(Tape().CurrentLineNumber(), 8);
        EXPECT_EQ(PlainLines(), c.Lines);

        SaveCloseAndReopen(QString::fromLatin1(c.Locale) + QStringLiteral(".tlv"));
        Document().PageSet().ShowLinks(true);
        EXPECT_EQ(PlainLines(), c.Lines) << "after a save and an open";
        EXPECT_EQ(LinksText(5), "Used at line  7");
        EXPECT_EQ(LinksText(7), "From line  5");
    }
}

// "3" typed, Edit > Embedded Series > Insert New, "3-5=" (or "3+5="): the
// focus stays on the external total line. "x", "t", the decimals box set to
// 5, back to the tape, Esc: the line shows its linked total at 5 places,
// before and after a save and an open.
TEST_F(ExternalTotalKeysWindow, EscAfterADecimalsChangeLeavesTheExternalTotalLineAsItsLinkGivesIt)
{
    const struct {
        const char *Locale;
        const char *Keys;
        const char *Typed;    // the line after "x" and "t"
        const char *External; // the line after Esc
    } cases[] = {
        {"en_US", "3-5=", "Xt-2.00", "-2.00000"},
        {"de_DE", "3-5=", "Xt-2.00", "-2.00000"},
        {"sv_SE", "3+5=", "Xt+8.00", "+8.00000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale);
        OpenUnder(c.Locale);
        Document().PageSet().ShowLinks(true);
        Type(QStringLiteral("3"));
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEmbeddedInsertNew->isEnabled());
        Click(Form().mniEmbeddedInsertNew);
        Type(QString::fromLatin1(c.Keys));
        ASSERT_EQ(Tape().CurrentLineNumber(), 7);
        Type(QStringLiteral("xt"));
        EXPECT_EQ(EditorText(), c.Typed);

        Form().spnDecimals->setFocus(Qt::TabFocusReason);
        RunPosted();
        Form().spnDecimals->selectAll();
        QTest::keyClicks(Form().spnDecimals, QStringLiteral("5"));
        QTest::keyClick(Form().spnDecimals, Qt::Key_Return);
        RunPosted();
        ASSERT_EQ(Tape().CurrentSeriesDecimalPlaces(), 5);
        View().setFocus();
        RunPosted();
        qvMsgSto::SetLastBeepMessage(QString());
        Press(Qt::Key_Escape);

        const QStringList lines = Lines();
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(Tape().CurrentLineNumber(), 7);
        EXPECT_EQ(EditorText(), c.External);
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(QString(lines[6]).replace(LocaleInfo::Locale().DecimalSeparator, u'.').toStdString(),
                  std::string(" |") + c.External);
        EXPECT_EQ(LinksText(5), "Used at line  7");
        EXPECT_EQ(LinksText(7), "From line  5");

        SaveCloseAndReopen(QString::fromLatin1(c.Locale) + QStringLiteral("-places.tlv"));
        Document().PageSet().ShowLinks(true);
        EXPECT_EQ(Lines(), lines) << "after a save and an open";
        EXPECT_EQ(LinksText(5), "Used at line  7");
        EXPECT_EQ(LinksText(7), "From line  5");
    }
}

} // namespace
