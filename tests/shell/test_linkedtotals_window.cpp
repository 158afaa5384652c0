// Links whose source is a group or grand total, in the window: a line
// deleted or edited inside the range of the total reaches the linked line
// on another tape or below the block, with no circle reported, under the
// locale's separators, and a save writes the value shown.
#include "WindowFixture.h"

#include "QtLocaleScope.h"
#include "qvFilObj_file.h"
#include "qvFilObj_pages.h"
#include "qvMulMsg.h"

#include <QTemporaryDir>

#include <optional>

namespace {

const char *const Rule = "=|==========";

class LinkedTotalsWindow : public WindowFixture {
protected:
    ~LinkedTotalsWindow() override { Window.reset(); }
    // The window made under the locale, new series started by a number
    // typed after a total.
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
        Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    }
    void ClickLine(int line)
    {
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line);
    }
    // A click on a page tab of the document: 0 the tape, 1 the first
    // auxiliary tape.
    void ClickPage(int index)
    {
        TVetoTabBar &bar = Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>()->TabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
        RunPosted();
    }
    QString LinksText(int line) const
    {
        return Grid().Cells(Tape().Layout().LinksColumn(), Tape().Rows().RowOfLineNumber(line));
    }
    // "." in the text as the locale's decimal separator.
    static QString InLocale(const char *text)
    {
        return QString::fromUtf8(text).replace(u'.', LocaleInfo::Locale().DecimalSeparator);
    }
    static QStringList InLocale(std::initializer_list<const char *> lines)
    {
        QStringList out;
        for (const char *line : lines)
            out << InLocale(line);
        return out;
    }
    // No Notify window, so no circle reported.
    static std::string Notified()
    {
        return qvMulMsg::NotifyWindowExists() ? qvMulMsg::NotifyWindow()->MessageText().toStdString() : "";
    }
    // The document file as File > Save Tape writes it now.
    QString Saved()
    {
        const QString path = m_dir.filePath(QStringLiteral("linked.tlv"));
        EXPECT_TRUE(Document().FileIO().SaveToFile(path).Done);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
    QTemporaryDir m_dir;
};

// On Aux A 10 + 20 and 1 + 2 with a group and a grand total; the grand
// total's line copied as link source (Ctrl+L) and pasted on the main tape
// (Ctrl+K, Enter); the group total itemised by series, and the +2.00 line
// deleted with Ctrl+D: the main tape takes 31.00.
TEST_F(LinkedTotalsWindow, ALineDeletedInAnItemisedGroupReachesTheLinkedGrandTotalOnTheMainTape)
{
    for (const char *locale : {"en_US", "sv_SE"}) {
        SCOPED_TRACE(locale);
        OpenUnder(locale);
        TCalculator &main = Tape();
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        TCalculator &aux = Tape();
        ASSERT_EQ(aux.TapeLetter(), u'a');
        View().setFocus();
        Enter(QStringLiteral("10+20"));
        Enter(QStringLiteral("1+2"));
        for (int i = 0; i < 3; ++i)
            Press(Qt::Key_Return);
        ASSERT_EQ(Lines().mid(8, 8), InLocale({"T|3.00", "Z|0.00", "[|", "g|33.00", "]|", "{|", "G|33.00", "}|"}));

        ClickLine(15);
        Press(Qt::Key_L, Qt::ControlModifier);
        ClickPage(0);
        ASSERT_EQ(&Tape(), &main);
        View().setFocus();
        Press(Qt::Key_K, Qt::ControlModifier);
        Press(Qt::Key_Return);
        ASSERT_EQ(Lines(), InLocale({" |+33.00", Rule, "T|33.00", " |"}));
        Document().PageSet().ShowLinks(true);
        EXPECT_EQ(LinksText(1), QStringLiteral("From line  A15"));

        ClickPage(1);
        ASSERT_EQ(&Tape(), &aux);
        ClickLine(12);
        Click(Form().mniGroupTotalItemizedSeriesTotals);
        ClickLine(7);
        ASSERT_EQ(Lines()[6], InLocale(" |+2.00"));
        Press(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(Lines().mid(5, 13), InLocale({" |+1.00", Rule, "T|1.00", "Z|0.00", "[|",
                                                "T|+30.00", "T|+1.00", Rule, "g|31.00", "]|",
                                                "{|", "G|31.00", "}|"}));
        EXPECT_EQ(Notified(), "");

        ClickPage(0);
        EXPECT_EQ(Lines(), InLocale({" |+31.00", Rule, "T|31.00", " |"}));
        EXPECT_EQ(LinksText(1), QStringLiteral("From line  A17"));
        const QString saved = Saved();
        EXPECT_TRUE(saved.contains(InLocale("\r\n1 E +31.00\r\n"))) << saved.toStdString();
    }
}

// Main tape 10 and 20 in two series and a quick link "l3" to the first
// total; a grand total over the first two series, linked below with
// "l10"; line 1 changed to 11: the grand total and its linked line take
// 31.00.
TEST_F(LinkedTotalsWindow, AnEditAboveAGrandTotalReachesItsLinkBesideAQuickLinkToATotalItSums)
{
    for (const char *locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        OpenUnder(locale);
        Click(Form().mniConfigTapeLineNumbers);
        Click(Form().mniConfigTapeLinks);
        ASSERT_TRUE(Tape().Layout().IsLinksShown());
        Enter(QStringLiteral("10"));
        Enter(QStringLiteral("20"));
        Enter(QStringLiteral("l3"));
        DeliverTypedKeys();
        ASSERT_EQ(LinksText(9), QStringLiteral("From line  3"));
        ClickLine(Tape().Rows().LineCount());
        Click(Form().mniInsertGrandTotal);
        ASSERT_EQ(Lines().mid(8, 3), InLocale({"{|", "G|30.00", "}|"}));
        ClickLine(15);
        Enter(QStringLiteral("l10"));
        DeliverTypedKeys();
        ASSERT_EQ(Lines().mid(14, 4), InLocale({"Z|0.00", " |+30.00", Rule, "T|30.00"}));

        ClickLine(1);
        Press(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            Press(Qt::Key_Backspace);
        Type(QStringLiteral("11"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Lines(), InLocale({" |+11.00", Rule, "T|11.00", "Z|0.00", " |+20.00",
                                     Rule, "T|20.00", "Z|0.00", "{|", "G|31.00", "}|",
                                     " |+11.00", Rule, "T|11.00", "Z|0.00", " |+31.00",
                                     Rule, "T|31.00", " |"}));
        EXPECT_EQ(LinksText(16), QStringLiteral("From line  10"));
        EXPECT_EQ(Notified(), "");
        const QString saved = Saved();
        EXPECT_TRUE(saved.contains(InLocale("\r\n16 E +31.00\r\n"))) << saved.toStdString();
    }
}

} // namespace
