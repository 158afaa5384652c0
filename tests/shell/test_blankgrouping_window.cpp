// Locales that group digits with a no-break space (Qt gives French the
// narrow U+202F, Swedish U+00A0): typed blanks group digits, a mixed number
// is written with "_", and numbers pasted with any blank kind of grouping
// become a new series.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "QtLocaleScope.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>

#include <optional>
#include <string>

namespace {

// The window made under the separators Qt gives the locale.
class BlankGroupingWindow : public WindowFixture {
protected:
    ~BlankGroupingWindow() override { Window.reset(); }
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
        Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    }
    // The tape's lines, one text.
    std::string ShownLines() const { return Lines().join(QStringLiteral(" / ")).toStdString(); }
    // The lines, one text, with "'" as the locale's thousands separator.
    static std::string Grouped(const QStringList &lines)
    {
        return lines.join(QStringLiteral(" / ")).replace(u'\'', LocaleInfo::Locale().ThousandSeparator).toStdString();
    }
    void PasteDataAsNewSeries(const QString &clip)
    {
        QGuiApplication::clipboard()->setText(clip);
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEditPasteDataAsSeries->isEnabled());
        Click(Form().mniEditPasteDataAsSeries);
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

TEST_F(BlankGroupingWindow, TypedBlanksGroupAndTheFractionLeaderIsTheUnderscore)
{
    for (const char *locale : {"fr_FR", "sv_SE"}) {
        SCOPED_TRACE(locale);
        OpenUnder(locale);
        ASSERT_TRUE(qvGloCon::IsNoBreakSpace(LocaleInfo::Locale().ThousandSeparator));
        // Blanks between digits group them: the "/" after them divides.
        Enter(QStringLiteral("2 500 3/4+"));
        // A mixed number takes "_" between its whole part and its fraction.
        Enter(QStringLiteral("2 500_3/4+"));
        Enter(QStringLiteral("2_1/4+"));
        EXPECT_EQ(ShownLines(), Grouped({" |+25'003,00", " |\u00F74,00", "=|==========", "T|6'250,75", "Z|0,00",
                                         " |+2'500_3/4", "=|==========", "T|2'500,75", "Z|0,00", " |+2_1/4",
                                         "=|==========", "T|2,25", " |"}));
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    }
}

TEST_F(BlankGroupingWindow, NumbersGroupedByAnyBlankKindPasteAsANewSeries)
{
    const QString nbsp(qvGloCon::NoBreakSpaceChar);
    const QString narrow(qvGloCon::NarrowNoBreakSpaceChar);
    const struct {
        const char *Locale;
        QString Clip;
        QStringList Lines;
    } cases[] = {
        {"fr_FR", "1 234,56\r\n2" + narrow + "000,25\r\n3" + nbsp + "000,75",
         {" |+1'234,56", " |+2'000,25", " |+3'000,75", "=|==========", "T|6'235,56", "Z|0,00", " |"}},
        {"fr_FR", "3" + nbsp + "000,75\r\n4" + nbsp + "000,25",
         {" |+3'000,75", " |+4'000,25", "=|==========", "T|7'001,00", "Z|0,00", " |"}},
        {"sv_SE", "5" + narrow + "000,5\r\n6" + nbsp + "000,5",
         {" |+5'000,5", " |+6'000,5", "=|==========", "T|11'001,0", "Z|0,0", " |"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Clip.toStdString());
        OpenUnder(c.Locale);
        PasteDataAsNewSeries(c.Clip);
        EXPECT_EQ(ShownLines(), Grouped(c.Lines));
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    }
}

// "3_1/4" copied with Copy Series Entries As Data is written "3 1/4" for
// other programs; Paste Data As New Series reads that blank as the leader
// again, not as grouping (it read 31/4), so the new series has the values
// of the copied one.
TEST_F(BlankGroupingWindow, AMixedNumberCopiedAsDataPastesBackWithItsValue)
{
    for (const char *locale : {"fr_FR", "sv_SE"}) {
        SCOPED_TRACE(locale);
        OpenUnder(locale);
        Enter(QStringLiteral("3_1/4+1 234_5/8-2_3/4+1"));
        const QStringList typed = {" |+3_1/4", " |+1'234_5/8", " |-2_3/4", " |+1,00", "=|==========", "T|1'236,13",
                                   " |"};
        ASSERT_EQ(ShownLines(), Grouped(typed));
        for (int i = 0; i < 6; ++i)
            Press(Qt::Key_Up);
        ASSERT_EQ(Grid().Row(), 1);
        Click(Form().mniEditCopySeriesEntriesData);
        const QString thousands(LocaleInfo::Locale().ThousandSeparator);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  QString("3 1/4\r\n1" + thousands + "234 5/8\r\n-2 3/4\r\n1,00\r\n").toStdString());
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEditPasteDataAsSeries->isEnabled());
        Click(Form().mniEditPasteDataAsSeries);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(ShownLines(), Grouped(QStringList{" |+3_1/4", " |+1'234_5/8", " |-2_3/4", " |+1,000000",
                                                    "=|==========", "T|1'236,125000", "Z|0,000000"}
                                        + typed));
    }
}

} // namespace
