// Documents and series moved between locales through the window: typed
// and saved under the separators Qt gives one locale, or written by an
// earlier version, opened through File > Open under another's, every value
// kept and no entry left unread; a series copied under one locale and
// pasted under another with its values.
#include "FilesWindowFixture.h"

#include "CalcForm.h"
#include "PlainNumbers.h"
#include "QtLocaleScope.h"
#include "qvMulMsg.h"

#include <optional>

namespace {

class FileLocaleWindow : public FilesWindowFixture {
protected:
    ~FileLocaleWindow() override { Window.reset(); }
    // A new window under the separators Qt gives the locale, typing on its
    // main tape.
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
        Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    }
    // The visible tape's lines as PlainNumbers writes them.
    QStringList PlainLines() const
    {
        QStringList lines = Lines();
        for (QString &line : lines)
            line = PlainNumbers(line);
        return lines;
    }
    // Keys typed with "." for the decimal separator in force and "_" for
    // the fraction leader.
    void TypeKeys(QString keys)
    {
        keys.replace(u'.', LocaleInfo::Locale().DecimalSeparator);
        keys.replace(u'_', qvGloCon::FractionLeaderChar());
        Type(keys);
    }
    static std::string Shown(const QStringList &lines) { return lines.join(QStringLiteral(" / ")).toStdString(); }
    // File > Save As into the file.
    void SaveAs(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        ScriptDialogs({path});
        Click(Form().mniFileSaveTapeAs);
        ASSERT_EQ(CurrentName().toStdString(), path.toStdString());
    }
    // File > Open of the file.
    void OpenFile(const QString &path)
    {
        ScriptDialogs({path});
        Click(Form().mniFileOpenTape);
        ASSERT_EQ(CurrentName().toStdString(), path.toStdString());
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// A function's arguments are grouped by the program with the locale's
// thousands separator: a no-break space under sv_SE and fr_FR. A fraction
// is written with the locale's leader, "_" or a blank, also without a
// whole part.
TEST_F(FileLocaleWindow, ADocumentSavedUnderOneLocaleOpensThroughFileOpenUnderAnotherWithItsValues)
{
    const struct {
        const char *Writer;
        const char *Reader;
        const char *Keys;
        const char *Lines; // plain
    } cases[] = {
        {"sv_SE", "en_US", "Hypotenuse 1500.3 2000.4+1234.5=",
         " |+ Hypotenuse 1,500.3  2,000.4 /  |+1,234.50 / =|========== / T|3,735.00 /  |"},
        {"fr_FR", "de_CH", "logb 2 1024=", " |+ logb2  1,024 / =|========== / T|10.00 /  |"},
        {"sv_SE", "de_DE", "100+Square -1234.5=",
         " |+100.00 /  |+ Square -1,234.5 / =|========== / T|1,524,090.25 /  |"},
        {"fr_FR", "en_US", "_1/8+2_3/4+5=", " |+_1/8 /  |+2_3/4 /  |+5.00 / =|========== / T|7.88 /  |"},
        {"en_US", "fr_FR", "_1/8-_3/4+1=", " |+_1/8 /  |-_3/4 /  |+1.00 / =|========== / T|0.38 /  |"},
        {"sv_SE", "de_CH", "-_3/4+2=", " |-_3/4 /  |+2.00 / =|========== / T|1.25 /  |"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Writer) + " to " + c.Reader);
        const QString path = Doc(QString::fromLatin1(c.Writer) + QStringLiteral(".tlv"));
        OpenUnder(c.Writer);
        TypeKeys(QString::fromLatin1(c.Keys));
        ASSERT_EQ(Shown(PlainLines()), c.Lines);
        SaveAs(path);
        OpenUnder(c.Reader);
        OpenFile(path);
        EXPECT_FALSE(qvMulMsg::NotifyWindowExists()) << "no entry left unread";
        if (qvMulMsg::NotifyWindowExists())
            qvMulMsg::NotifyWindow()->close();
        EXPECT_EQ(Shown(PlainLines()), c.Lines);
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
    }
}

// A French file of an earlier version, which names no list separator,
// opened through File > Open under en_US, whose list separator is the
// file's decimal separator.
TEST_F(FileLocaleWindow, AFileThatNamesNoListSeparatorOpensUnderADecimalPointLocale)
{
    const QString path = Doc(QStringLiteral("earlier.tlv"));
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString narrow(QChar(0x202F));
        const QStringList lines = {"[Tallivorne File Version 3]", "[GlobalParameters]", "DecimalSeparator=,",
                                   "ThousandSeparator=" + narrow, "ThousandthSeparator= ", "FractionLeader=_",
                                   "[TapeParameters]", "TapeLineCount=7", "[TapeData]", "1 E +1" + narrow + "234,5",
                                   "1 S  ", "2 E +(hyp(3,0;4,0))", "2 S  ", "3 E + SquareRoot 2,25", "3 S  ",
                                   "4 E +_1/2", "4 S  ", "5 E ==========", "5 S =", "6 E 1" + narrow + "241,50",
                                   "6 S T", "7 E ", "7 S  "};
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    OpenUnder("en_US");
    OpenFile(path);
    EXPECT_TRUE(Boxes.Shown.empty()) << "no refusal";
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists()) << "no entry left unread";
    EXPECT_EQ(Shown(Lines()), " |+1,234.50 /  |+(hyp(3.0,4.0)) /  |+ SquareRoot 2.25 /  |+ 1/2 / =|========== / "
                              "T|1,241.50 /  |");
}

// Two instances of the program on one display share the clipboard: a
// series copied under sv_SE through Edit > Copy > Series, pasted under
// en_US through Edit > Paste > Series after a closed series.
TEST_F(FileLocaleWindow, ASeriesCopiedUnderOneLocalePastesUnderAnotherWithItsValues)
{
    const struct {
        const char *Writer;
        const char *Reader;
    } cases[] = {{"sv_SE", "en_US"}, {"en_US", "fr_FR"}, {"de_CH", "de_DE"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Writer) + " to " + c.Reader);
        OpenUnder(c.Writer);
        TypeKeys(QStringLiteral("7_3/4+_1/8+1234.5="));
        const char *const series = " |+7_3/4 /  |+_1/8 /  |+1,234.50 / =|========== / T|1,242.38";
        ASSERT_EQ(Shown(PlainLines()), std::string(series) + " /  |");
        for (int up = 0; up < 3; ++up)
            Press(Qt::Key_Up);
        ASSERT_EQ(Tape().CurrentLineNumber(), 3);
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEditCopySeries->isEnabled());
        Click(Form().mniEditCopySeries);

        OpenUnder(c.Reader);
        TypeKeys(QStringLiteral("1+2="));
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEditPasteSeries->isEnabled());
        Click(Form().mniEditPasteSeries);
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        // The paste goes in as a new series before the focus line's.
        EXPECT_EQ(Shown(PlainLines()),
                  std::string(series) + " / Z|0.00 /  |+1.00 /  |+2.00 / =|========== / T|3.00 /  |");
    }
}

} // namespace
