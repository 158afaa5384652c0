// Editing a tape in the program window: keys go to the grid view through
// Qt's key events, as a user's keyboard sends them.
#include "TapeWindow.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TapeWindowEditing : public ::testing::Test {
protected:
    TapeWindowEditing() : m_locale(TLocaleSnapshot::Standard()), Window(QString())
    {
        Window.show();
        Window.View().setFocus();
        qvMsgSto::SetLastBeepMessage(QString());
    }

    // Characters as typed; the posted work runs after each key.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            QTest::keyClick(&Window.View(), c.toLatin1());
            RunPosted();
        }
    }
    void Press(Qt::Key key)
    {
        QTest::keyClick(&Window.View(), key);
        RunPosted();
    }
    static void RunPosted()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QStringList Lines()
    {
        QStringList lines;
        TCalculator &tape = Window.Tape();
        for (int row = 1; row <= tape.Rows().LastRow(); ++row)
            lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
        return lines;
    }
    int Focus() { return Window.Grid().Row(); }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_characters;
    TTapeWindow Window;
};

const QString Rule = QStringLiteral("=|==========");

TEST_F(TapeWindowEditing, TheLastLineTakesKeysAfterTheFocusCameBack)
{
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), 1);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), 2);
    Type(QStringLiteral("+5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+5.00"),
                                    Rule, QStringLiteral("T|24.00"), QStringLiteral(" |")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Window.Tape().GetRunningTotalValue(), 24.0L);
}

TEST_F(TapeWindowEditing, AnEarlierLineIsEditedWithEnterEscAndBackspace)
{
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 2);
    // Backspace and Esc: the old text comes back.
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Window.Tape().Rows().GetEntryText(2), QStringLiteral("+7"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Window.Tape().Rows().GetEntryText(2), QStringLiteral("+7.00"));
    // Enter completes a change and the total follows.
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Type(QStringLiteral("9"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+9.00"), Rule,
                                    QStringLiteral("T|21.00"), QStringLiteral(" |")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Window.Tape().GetRunningTotalValue(), 21.0L);
    // Back on the last line, the tape goes on from the new total.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Type(QStringLiteral("4"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Window.Tape().GetRunningTotalValue(), 25.0L);
}

// Adding-machine mode: the operator follows the number, an operator on an
// empty line repeats it, and X with a number opens an embedded series that
// the tape types on through its own key queue.
TEST_F(TapeWindowEditing, AnAddingMachineTapeTakesTheOperatorAfterTheNumber)
{
    Window.Tape().SetDataEntryOption(TDataEntryOption::AddingMachine);
    Type(QStringLiteral("12+7-+"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |-7.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral(" |")}));
    EXPECT_EQ(Window.Tape().GetRunningTotalValue(), 12.0L);
    Type(QStringLiteral("5*2"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |-7.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral("(|"), QStringLiteral(" |+5.00"), QStringLiteral(" |X2"),
                                    QStringLiteral(")|"), QStringLiteral(" |+")}));
    EXPECT_EQ(Focus(), 6);
    Press(Qt::Key_Return);
    // The embedded total closes it; the external total line has the focus.
    EXPECT_EQ(Window.Tape().Rows().GetEntryText(6), QStringLiteral("X2.00"));
    EXPECT_EQ(Window.Tape().Rows().GetEntryText(8), QStringLiteral("10.00"));
    EXPECT_EQ(Window.Tape().Rows().GetLineCode(8), QStringLiteral("T"));
    EXPECT_EQ(Window.Tape().Rows().GetLineCode(9), QStringLiteral(")"));
    EXPECT_EQ(Focus(), 10);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

} // namespace
