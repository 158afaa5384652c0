// Empty lines the program itself leaves inside a series (the one Insert
// Line opens, the one adding-machine mode opens below a line completed
// inside the tape) saved through File > Save As and opened again through
// File > Open: they come back as they were and the Notify window does not
// call them unread; an entry that really cannot be read is still named,
// and only it.
#include "FilesWindowFixture.h"

#include "CalcForm.h"
#include "QtLocaleScope.h"
#include "qvMulMsg.h"

#include <QFile>

#include <optional>

namespace {

enum class TTapeKind { Main, Side, Aux };
enum class TLineKind { InsertedEmpty, AddingMachine, AddingMachineCents };

class EmptyEntryLinesWindow : private TRegistryInForce, public FilesWindowFixture {
protected:
    ~EmptyEntryLinesWindow() override { Window.reset(); }
    // A new window under the separators Qt gives the locale, typing on its
    // main tape.
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
    }
    static QString TapeName(TTapeKind tape)
    {
        switch (tape) {
        case TTapeKind::Main:
            return QStringLiteral("Tape");
        case TTapeKind::Side:
            return QStringLiteral("Side Tape");
        case TTapeKind::Aux:
            return QStringLiteral("Aux A");
        }
        return QString();
    }
    // The tape in view with the keyboard on it.
    void Reach(TTapeKind tape)
    {
        switch (tape) {
        case TTapeKind::Main:
            break;
        case TTapeKind::Side:
            Click(Form().mniOptionsEnableSideTape);
            Click(Form().mniViewSideTape);
            break;
        case TTapeKind::Aux:
            Click(Form().mniOptionsEnableNewAuxiliaryTape);
            break;
        }
        View().setFocus();
        RunPosted();
        ASSERT_EQ(Tape().TapeName(), TapeName(tape));
    }
    void InsertLine()
    {
        QTest::keyClick(&View(), Qt::Key_I, Qt::ControlModifier);
        RunPosted();
    }
    void Up(int times)
    {
        for (int i = 0; i < times; ++i)
            Press(Qt::Key_Up);
    }
    int FocusLine() const { return Tape().CurrentLineNumber(); }
    // Makes the line on the tape in view; its line number.
    int Make(TLineKind line)
    {
        switch (line) {
        case TLineKind::InsertedEmpty:
            Click(Form().mniDataEntryManualStart);
            Enter(QStringLiteral("5+3"));
            Up(3);
            InsertLine();
            break;
        case TLineKind::AddingMachine:
        case TLineKind::AddingMachineCents:
            Click(Form().mniDataEntryAddingMachine);
            if (Form().mniDataEntryAMCentsMode->isChecked() != (line == TLineKind::AddingMachineCents))
                Click(Form().mniDataEntryAMCentsMode);
            Type(line == TLineKind::AddingMachineCents ? QStringLiteral("500+300+") : QStringLiteral("5+3+"));
            Up(2);
            Type(line == TLineKind::AddingMachineCents ? QStringLiteral("700") : QStringLiteral("7"));
            Press(Qt::Key_Return);
            break;
        }
        return FocusLine();
    }
    QStringList LinesOf(const QString &tapeName) const
    {
        const TCalculator *tape = Document().PageSet().FindTapeByName(tapeName);
        EXPECT_NE(tape, nullptr) << tapeName.toStdString();
        QStringList lines;
        if (tape)
            for (int row = 1; row <= tape->Rows().LastRow(); ++row)
                lines << tape->Rows().GetLineCode(row) + QStringLiteral("|") + tape->Rows().GetEntryText(row);
        return lines;
    }
    void SaveAs(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        ScriptDialogs({path});
        Click(Form().mniFileSaveTapeAs);
        ASSERT_EQ(CurrentName(), path);
    }
    // File > Open of the file in a new window under the locale; the text of
    // the Notify window, empty without one.
    QString Reopen(const char *locale, const QString &path)
    {
        OpenUnder(locale);
        ScriptDialogs({path});
        Click(Form().mniFileOpenTape);
        EXPECT_EQ(CurrentName(), path);
        if (!qvMulMsg::NotifyWindowExists())
            return QString();
        const QString text = qvMulMsg::NotifyWindow()->MessageText();
        qvMulMsg::NotifyWindow()->close();
        RunPosted();
        return text;
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

TEST_F(EmptyEntryLinesWindow, ALineLeftWithoutANumberIsNoUnreadEntry)
{
    const struct {
        TTapeKind Tape;
        TLineKind Line;
    } cases[] = {
        {TTapeKind::Main, TLineKind::InsertedEmpty},      {TTapeKind::Main, TLineKind::AddingMachine},
        {TTapeKind::Main, TLineKind::AddingMachineCents}, {TTapeKind::Side, TLineKind::InsertedEmpty},
        {TTapeKind::Side, TLineKind::AddingMachine},      {TTapeKind::Side, TLineKind::AddingMachineCents},
        {TTapeKind::Aux, TLineKind::InsertedEmpty},       {TTapeKind::Aux, TLineKind::AddingMachine},
        {TTapeKind::Aux, TLineKind::AddingMachineCents},
    };
    for (const char *locale : {"en_US", "de_DE"})
        for (const auto &c : cases) {
            const QString name = TapeName(c.Tape);
            SCOPED_TRACE(std::string(locale) + " " + name.toStdString() + " kind " +
                         std::to_string(static_cast<int>(c.Line)));
            OpenUnder(locale);
            Reach(c.Tape);
            ASSERT_FALSE(HasFatalFailure());
            const int line = Make(c.Line);
            ASSERT_EQ(line, 2);
            ASSERT_TRUE(Tape().Rows().GetEntryText(Tape().Rows().FirstDataRow() + 1).isEmpty());
            const QStringList lines = LinesOf(name);
            const QString path = Doc(QStringLiteral("m.tlv"));
            SaveAs(path);
            EXPECT_EQ(Reopen(locale, path).toStdString(), "");
            EXPECT_EQ(LinesOf(name), lines);
        }
}

// An entry edited by hand into something that is no entry, below an empty
// line or one edited to hold only an operator: the notice names that
// entry's line only.
TEST_F(EmptyEntryLinesWindow, TheNoticeNamesOnlyTheEntriesThatCouldNotBeRead)
{
    const struct {
        const char *Locale;
        TTapeKind Tape;
        const char *Empty;  // line 2, empty as saved, as edited by hand
        const char *Saved;  // line 3 as the program saved it
        const char *Edited; // as edited by hand
    } cases[] = {
        {"en_US", TTapeKind::Main, "", "+3.00", "+4.7x5"},
        {"en_US", TTapeKind::Side, "-", "+3.00", "+3.oo"},
        {"de_DE", TTapeKind::Aux, "X-", "+3,00", "+4,7x5"},
        {"de_DE", TTapeKind::Main, "+", "+3,00", "+2,5,5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Edited);
        OpenUnder(c.Locale);
        Reach(c.Tape);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Make(TLineKind::InsertedEmpty), 2);
        const QString path = Doc(QStringLiteral("m.tlv"));
        SaveAs(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            const QByteArray saved = QByteArray("\r\n2 E \r\n2 S  \r\n3 E ") + c.Saved + "\r\n";
            ASSERT_TRUE(bytes.contains(saved));
            bytes.replace(saved, QByteArray("\r\n2 E ") + c.Empty + "\r\n2 S  \r\n3 E " + c.Edited + "\r\n");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        EXPECT_EQ(Reopen(c.Locale, path).toStdString(),
                  "Some entries in \"m.tlv\" could not be read. The totals that include them may be wrong.\n" +
                      TapeName(c.Tape).toStdString() + ": line 3\n");
    }
}

} // namespace
