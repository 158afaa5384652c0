// The often used functions dialog on a settings object of its own: the two
// lists, Add and Remove, Close storing the sorted list, Cancel and the
// close box storing nothing, Help.
#include "DialogRecorder.h"
#include "SettingsFixture.h"

#include "qvOftUsd.h"
#include "tMlButtn.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtMath>

#include <string>

namespace {

// Drives the dialog through its own buttons and list selections, then reads the result from its
// lists, from the settings object or from the recorded help calls. Each test opens the dialog from
// the same starting point, six offered names and two stored ones, with nothing carried over from
// another test. Settings are read back only after the dialog has been closed and freed, since that
// is when storing or discarding shows. The layout test instead measures the laid out controls
// against their font metrics at two window sizes.
const QStringList Available{QStringLiteral("sqrt"), QStringLiteral("abs"),   QStringLiteral("Round"),
                            QStringLiteral("sin"),  QStringLiteral("ftoin"), QStringLiteral("avg")};

class OftenUsedFunctions : public SettingsFixture {
protected:
    OftenUsedFunctions() : Settings(Make())
    {
        // Stored out of order and with "ABS" against the master list's "abs", so sorting and
        // matching without regard to case both become visible in the results.
        Settings->SetOftenUsedFunctions({QStringLiteral("sin"), QStringLiteral("ABS")});
    }
    // Runs before the members are destroyed, so a dialog left open goes before the settings it was
    // given. After a test that closed it the pointer is null and the delete does nothing.
    ~OftenUsedFunctions() override { delete Dialog.data(); }

    TfrmOftenUsedFunctions &Open()
    {
        // The dialog has no parent to free it, and this overwrites the pointer to any earlier one.
        // A test that opens it twice must therefore have the first one freed before.
        Dialog = new TfrmOftenUsedFunctions(nullptr, *Settings, Available);
        Dialog->show();
        return *Dialog;
    }
    void SelectAvailable(const QStringList &names)
    {
        for (int i = 0; i < Dialog->lstAvailableFunctions->count(); ++i) {
            QListWidgetItem *item = Dialog->lstAvailableFunctions->item(i);
            // Sets the state of each item both ways, so exactly the given names end up selected
            // and an empty list clears the selection. The match is by exact case: "ABS" would
            // select nothing here.
            item->setSelected(names.contains(item->text()));
        }
    }
    void SelectOftenUsed(const QStringList &names)
    {
        for (int i = 0; i < Dialog->lstOftenUsedFunctions->count(); ++i) {
            QListWidgetItem *item = Dialog->lstOftenUsedFunctions->item(i);
            // This list shows the stored spelling, so "ABS" is the name that matches here, not
            // "abs".
            item->setSelected(names.contains(item->text()));
        }
    }
    void Add(const QStringList &names)
    {
        SelectAvailable(names);
        Dialog->mlbtnAddSelectedFunctions->click();
    }

    std::unique_ptr<TApplControlData> Settings;
    TDialogRecorder Dialogs;
    // Turns null by itself when the dialog is destroyed, which is how the tests see that closing
    // freed it.
    QPointer<TfrmOftenUsedFunctions> Dialog;
};

TEST_F(OftenUsedFunctions, ShowsTheMasterListAndTheStoredListSorted)
{
    TfrmOftenUsedFunctions &d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tallivorne - Specify Often Used Functions"));
    QStringList available;
    for (int i = 0; i < d.lstAvailableFunctions->count(); ++i)
        available << d.lstAvailableFunctions->item(i)->text();
    // The master list is not alphabetical, so a dialog that sorted it would put "abs" before
    // "sqrt" and fail here.
    EXPECT_EQ(available, Available) << "in the master list's order";
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("sin")}));
    EXPECT_EQ(d.mlbtnAddSelectedFunctions->Caption(), QStringLiteral("&Add Selected Function(s) ----->"));
    EXPECT_EQ(d.lstAvailableFunctions->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(OftenUsedFunctions, AddTakesEachMissingFunctionOnce)
{
    TfrmOftenUsedFunctions &d = Open();
    // Two of the four names are already listed, "abs" under its other spelling, so only "Round"
    // and "sqrt" join and the list grows from 2 to 4.
    Add({QStringLiteral("abs"), QStringLiteral("sin"), QStringLiteral("sqrt"), QStringLiteral("Round")});
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("Round"), QStringLiteral("sin"),
                                               QStringLiteral("sqrt")}))
        << "\"abs\" is listed as \"ABS\"";
    Add({QStringLiteral("sqrt")});
    EXPECT_EQ(d.lstOftenUsedFunctions->count(), 4);
}

TEST_F(OftenUsedFunctions, NothingSelectedChangesNothing)
{
    TfrmOftenUsedFunctions &d = Open();
    Add({});
    SelectOftenUsed({});
    d.btnRemoveFunctions->click();
    EXPECT_EQ(d.OftenUsedNames(), (QStringList{QStringLiteral("ABS"), QStringLiteral("sin")}));
}

TEST_F(OftenUsedFunctions, CloseStoresTheListInAlphabeticalOrder)
{
    TfrmOftenUsedFunctions &d = Open();
    // Traced from ABS, sin: the three additions bring in sqrt, avg, ftoin and Round, and the
    // removal takes out sin and ftoin, leaving four names.
    Add({QStringLiteral("sqrt")});
    Add({QStringLiteral("avg")});
    Add({QStringLiteral("ftoin"), QStringLiteral("Round")});
    SelectOftenUsed({QStringLiteral("sin"), QStringLiteral("ftoin")});
    d.btnRemoveFunctions->click();
    d.btnClose->click();
    // From here on the reference d must not be used, because the dialog it names is expected to be
    // gone.
    TDialogRecorder::FreeClosed();
    EXPECT_TRUE(Dialog.isNull()) << "closing frees the dialog";
    // The order ignores case: "avg" stands before "Round", where a plain character comparison
    // would put the capital R first.
    EXPECT_EQ(Settings->OftenUsedFunctions(), (QStringList{QStringLiteral("ABS"), QStringLiteral("avg"),
                                                           QStringLiteral("Round"), QStringLiteral("sqrt")}));
}

TEST_F(OftenUsedFunctions, CancelAndTheCloseBoxStoreNothing)
{
    for (const bool closeBox : {false, true}) {
        TfrmOftenUsedFunctions &d = Open();
        Add({QStringLiteral("sqrt"), QStringLiteral("avg")});
        SelectOftenUsed({QStringLiteral("sin")});
        d.btnRemoveFunctions->click();
        if (closeBox)
            d.close();
        else
            d.btnCancel->click();
        TDialogRecorder::FreeClosed();
        EXPECT_TRUE(Dialog.isNull());
        // The unsorted order of the start is expected, so even storing the same two names sorted
        // would fail. It also gives the second pass the same starting list.
        EXPECT_EQ(Settings->OftenUsedFunctions(), (QStringList{QStringLiteral("sin"), QStringLiteral("ABS")}));
    }
}

// Every caption and text shows whole in the platform's font, at the size
// the window opens with and at the least size it allows, no smaller than
// designed, and no control covers another.
TEST_F(OftenUsedFunctions, EveryCaptionAndTextShowsWhole)
{
    TfrmOftenUsedFunctions &d = Open();
    EXPECT_GE(d.width(), 582);
    EXPECT_GE(d.height(), 407);
    const int mnemonic = Qt::TextShowMnemonic;
    // With the mnemonic flag an "&" counts as the underline mark and not as a drawn character, so
    // the width is that of the text as shown.
    const auto captionWidth = [mnemonic](const QWidget &control, const QString &text) {
        return control.fontMetrics().boundingRect(QRect(), mnemonic, text).width();
    };
    // Both sizes are copied before the loop starts, so the resizing inside it cannot change the
    // opening size.
    for (const QSize size : {d.size(), d.minimumSize()}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        d.resize(size);
        // Lets pending layout work finish, so the geometry read below belongs to the new size.
        QCoreApplication::processEvents();

        for (const QLabel *label : {d.lblAvailableFunctionsList, d.lblOftenUsedFunctionList}) {
            EXPECT_GE(label->width(), captionWidth(*label, label->text())) << label->text().toStdString();
            EXPECT_GE(label->height(), label->fontMetrics().height());
        }
        const QFontMetrics introduction = d.Label1->fontMetrics();
        EXPECT_GE(d.Label1->height(),
                  introduction.boundingRect(QRect(0, 0, d.Label1->width(), 10000), Qt::TextWordWrap, d.Label1->text())
                      .height());

        for (const QPushButton *button : {d.btnRemoveFunctions, d.btnClose, d.btnHelp, d.btnCancel}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The style's contents area leaves out the frame, so a caption that fits the button's
            // outer width but runs into its border still fails.
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            EXPECT_GE(contents.width(), captionWidth(*button, button->text())) << button->text().toStdString();
            EXPECT_GE(contents.height(), button->fontMetrics().height()) << button->text().toStdString();
        }

        // The Add button's caption on its two designed lines, no word cut.
        const TMultilineButton &add = *d.mlbtnAddSelectedFunctions;
        const int wrap = Qt::AlignCenter | Qt::TextWordWrap | mnemonic;
        const QRect area = add.CaptionRect();
        const QRect drawn = add.fontMetrics().boundingRect(area, wrap, add.text());
        // Wrapping breaks only between words, so a word wider than the area makes the drawn
        // rectangle stick out of it.
        EXPECT_TRUE(area.contains(drawn));
        // Two short lines measured with the same flags give the height limit; a caption wrapped to
        // a third line exceeds it.
        EXPECT_LE(drawn.height(), add.fontMetrics().boundingRect(area, wrap, QStringLiteral("X\nX")).height());

        // The procedure's lines each on one line, with no scroll bar.
        const QPlainTextEdit &memo = *d.mmoOftUsedListProcedure;
        const QFontMetrics memoMetrics = memo.fontMetrics();
        // Rounded up, so a fractional margin is never counted too small; it applies on both sides,
        // hence twice below.
        const int margin = qCeil(memo.document()->documentMargin());
        const QStringList lines = memo.toPlainText().split(u'\n');
        EXPECT_EQ(lines.size(), 6);
        for (const QString &line : lines)
            EXPECT_LE(memoMetrics.horizontalAdvance(line) + 2 * margin, memo.viewport()->width()) << line.toStdString();
        EXPECT_LE(int(lines.size()) * memoMetrics.lineSpacing() + 2 * margin, memo.viewport()->height());
        EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(memo.verticalScrollBar()->isVisible());

        const QWidget *controls[] = {d.Label1,
                                     d.lblAvailableFunctionsList,
                                     d.lblOftenUsedFunctionList,
                                     d.lstAvailableFunctions,
                                     d.lstOftenUsedFunctions,
                                     d.mmoOftUsedListProcedure,
                                     d.mlbtnAddSelectedFunctions,
                                     d.btnRemoveFunctions,
                                     d.btnClose,
                                     d.btnHelp,
                                     d.btnCancel};
        for (const QWidget *control : controls) {
            // Geometry is relative to a control's parent, so this comparison and the next hold for
            // direct children of the dialog.
            EXPECT_TRUE(d.rect().contains(control->geometry())) << control->objectName().toStdString();
            for (const QWidget *other : controls) {
                if (other != control) {
                    // Controls that merely touch pass, as rectangles intersect only when they
                    // share a pixel.
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << control->objectName().toStdString() << " and " << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(OftenUsedFunctions, HelpOpensItsTopic)
{
    Open().btnHelp->click();
    // Comparing the whole vector also proves that one click asks for help exactly once.
    EXPECT_EQ(Dialogs.HelpContexts, std::vector<int>{13080});
    EXPECT_FALSE(Dialog.isNull());
}

} // namespace
