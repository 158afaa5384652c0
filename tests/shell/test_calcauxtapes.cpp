// The auxiliary tapes from the main window: enabling one adds its items to
// View, Disable Auxiliary Tape and Label Auxiliary Tape; the label dialog
// worked as the user works it; the About box.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcForm.h"
#include "MessageBoxRecorder.h"
#include "ModalDialog.h"
#include "ScreenPixels.h"
#include "Qxabout.h"
#include "qvAuxMgr.h"
#include "qvTapLbl.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

using F = TCalcForm;

// Runs the program's modal dialogs through the test's hands.
class TScopedDialogs {
public:
    explicit TScopedDialogs(std::function<void(QDialog &)> work)
        : m_replaced(ModalDialog::SetRunner([this, work](QDialog &dialog) {
              ++Shown;
              dialog.show();
              work(dialog);
              return dialog.result();
          }))
    {
    }
    ~TScopedDialogs() { ModalDialog::SetRunner(m_replaced); }
    int Shown = 0;

private:
    ModalDialog::TRunner m_replaced;
};

class CalcAuxTapes : private TRegistryInForce, public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    std::array<QMenu *, 3> Menus() const
    {
        return {Form().mnuView, Form().mniOptionsDisableAuxiliaryTape->menu(),
                Form().mniOptionsLabelAuxiliaryTape->menu()};
    }
    // The captions of a menu's auxiliary-tape items.
    QStringList AuxCaptions(const QMenu &menu) const
    {
        QStringList captions;
        for (QAction *item : menu.actions())
            if (!TCalcAuxTapes::AuxTapeName(*item).isEmpty())
                captions << item->text();
        return captions;
    }
    void EnableTapes(int count)
    {
        for (int i = 0; i < count; ++i)
            Click(Form().mniOptionsEnableNewAuxiliaryTape);
    }
    QAction *LabelItem(const QString &name) const
    {
        return TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mniOptionsLabelAuxiliaryTape->menu(), name);
    }
    // The label dialog for the tape: the box's text replaced by the
    // text typed, then OK or Cancel.
    void Label(const QString &name, const QString &typed, bool ok)
    {
        TScopedDialogs dialogs([&](QDialog &dialog) {
            auto &label = dynamic_cast<TfrmLabelAuxTape &>(dialog);
            label.edtTapeLabel->selectAll();
            if (typed.isEmpty())
                QTest::keyClick(label.edtTapeLabel, Qt::Key_Delete);
            else
                QTest::keyClicks(label.edtTapeLabel, typed);
            QTest::mouseClick(ok ? label.btnOk : label.btnCancel, Qt::LeftButton);
        });
        QAction *item = LabelItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        Click(item);
        ASSERT_EQ(dialogs.Shown, 1);
    }
    QString StoredLabel(const QString &name) const { return Document().Commands().GetTapeLabelByTapeName(name); }

    TMessageBoxRecorder Boxes;
};

TEST_F(CalcAuxTapes, EnablingATapeAddsItsItemsUpToTheSeventeenth)
{
    const QString letters = QStringLiteral("ABCDEFGIJKPQUVWYZ");
    for (const QChar letter : letters) {
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        const QString name = QStringLiteral("Aux ") + letter;
        for (QMenu *menu : Menus()) {
            QAction *last = menu->actions().constLast();
            EXPECT_EQ(last->text(), QStringLiteral("Aux &") + letter) << menu->objectName().toStdString();
            EXPECT_EQ(TCalcAuxTapes::AuxTapeName(*last), name);
        }
        EXPECT_EQ(Document().CurrentTape().TapeLabel(), QString());
    }
    EXPECT_TRUE(Window->updatesEnabled());
    Click(Form().mniOptionsEnableNewAuxiliaryTape);
    for (QMenu *menu : Menus())
        EXPECT_EQ(AuxCaptions(*menu).size(), 17) << "nothing after the seventeenth tape";
}

TEST_F(CalcAuxTapes, TheViewAndDisableItemsActOnTheirTape)
{
    EnableTapes(2);
    Click(Form().mniViewTape);
    ASSERT_EQ(&Tape(), &Document().MainTape());
    Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mnuView, QStringLiteral("Aux A")));
    EXPECT_EQ(&Tape(), Document().PageSet().FindTapeByName(QStringLiteral("Aux A")));

    Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mniOptionsDisableAuxiliaryTape->menu(), QStringLiteral("Aux A")));
    EXPECT_TRUE(Boxes.Shown.empty()) << "an empty tape goes without a question";
    EXPECT_EQ(Document().PageSet().FindTapeByName(QStringLiteral("Aux A")), nullptr);
    for (QMenu *menu : Menus())
        EXPECT_EQ(AuxCaptions(*menu), QStringList{QStringLiteral("Aux &B")}) << menu->objectName().toStdString();
    EXPECT_TRUE(Window->updatesEnabled());
}

// A line deleted on an auxiliary tape or the main tape, its focus highlight
// included, is gone from the screen as well: the tape shows what a fresh
// paint shows, and the line that comes under the focus starts its editor
// as when the focus arrives on it (a rule line with the caret at its end,
// an entry with its number selected), not with the deleted line's
// selection.
TEST_F(CalcAuxTapes, ALineDeletedEveryWayLeavesNothingOfItOnTheScreen)
{
    const struct {
        const char *Name;
        std::function<void()> Delete;
    } ways[] = {
        {"Ctrl+D", [this] { Press(Qt::Key_D, Qt::ControlModifier); }},
        {"Edit > Delete > Line", [this] { Click(Form().mniEditDeleteLine); }},
        {"the Delete Line tool button", [this] { Click(Form().tbtnDeleteLine); }},
    };
    const QString rule = QStringLiteral("=|==========");
    const struct {
        const char *Name;
        int Line;
        QStringList Left;
        int SelStart;
        int SelLength;
    } lines[] = {
        {"the rule line", 4, {" |+5.00", " |+3.00", " |+2.00", " |"}, 0, 0},
        {"the total line", 5, {" |+5.00", " |+3.00", " |+2.00", " |"}, 0, 0},
        {"an entry line", 2, {" |+5.00", " |+2.00", rule, "T|7.00", " |"}, 1, 4},
        {"the entry before the rule line", 3, {" |+5.00", " |+3.00", rule, "T|8.00", " |"}, 10, 0},
    };
    for (const bool auxiliary : {true, false})
        for (const auto &way : ways)
            for (const auto &line : lines) {
                SCOPED_TRACE(std::string(auxiliary ? "an auxiliary tape, " : "the main tape, ") + way.Name + ", "
                             + line.Name);
                Window.reset();
                OpenForTyping();
                if (auxiliary)
                    Click(Form().mniOptionsEnableNewAuxiliaryTape);
                Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
                View().setFocus();
                Type(QStringLiteral("5+3+2\r"));
                Tape().Focus().MoveToLineNumber(line.Line);
                RunPosted();
                way.Delete();
                EXPECT_EQ(Lines(), line.Left);
                EXPECT_EQ(ScreenPixels::StalePart(*View().viewport()), QRect());
                const TExtInplaceEdit *editor = Grid().InplaceEditor();
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->Text(), Grid().Cells(Tape().Layout().EntriesColumn(), Grid().Row()));
                EXPECT_EQ(editor->SelStart(), line.SelStart);
                EXPECT_EQ(editor->SelLength(), line.SelLength);
            }
}

TEST_F(CalcAuxTapes, TheLabelDialogShowsStoresAndLeavesTheLabel)
{
    EnableTapes(3);
    Document().Commands().SetTapeLabelByTapeName(QStringLiteral("Aux C"), QStringLiteral("Rent"));
    TScopedDialogs look([](QDialog &dialog) {
        auto &label = dynamic_cast<TfrmLabelAuxTape &>(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tallivorne - Label Auxiliary Tape"));
        EXPECT_EQ(label.lblTapeLabel->text(), QStringLiteral("Specify label for tape Aux C"));
        EXPECT_EQ(label.edtTapeLabel->text(), QStringLiteral("Rent"));
        QTest::keyClicks(label.edtTapeLabel, QStringLiteral(" and more"));
        QTest::keyClick(label.edtTapeLabel, Qt::Key_Escape);
    });
    Click(LabelItem(QStringLiteral("Aux C")));
    ASSERT_EQ(look.Shown, 1);
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), QStringLiteral("Rent")) << "Esc leaves the label";

    Label(QStringLiteral("Aux C"), QStringLiteral("Water"), false);
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), QStringLiteral("Rent")) << "Cancel leaves the label";

    Label(QStringLiteral("Aux C"), QStringLiteral("Rent & fees"), true);
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), QStringLiteral("Rent & fees"));
    for (QMenu *menu : Menus()) {
        QAction *item = TCalcAuxTapes::FindAuxTapeMenuItem(*menu, QStringLiteral("Aux C"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Aux &C - Rent && fees")) << "the \"&\" shows as itself";
    }
    // The tape is still found by its item, whatever the label says.
    Label(QStringLiteral("Aux C"), QStringLiteral("Aux B"), true);
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), QStringLiteral("Aux B"));
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux B")), QString());

    Label(QStringLiteral("Aux C"), QString(), true);
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), QString());
    for (QMenu *menu : Menus())
        EXPECT_EQ(AuxCaptions(*menu),
                  (QStringList{QStringLiteral("Aux &A"), QStringLiteral("Aux &B"), QStringLiteral("Aux &C")}));
}

TEST_F(CalcAuxTapes, APastedMegabyteLabelIsKeptAsOneShortLine)
{
    EnableTapes(3);
    QString pasted;
    while (pasted.size() < 1024 * 1024)
        pasted += QStringLiteral("Rent\r\nand\tfees ");
    QApplication::clipboard()->setText(pasted);
    TScopedDialogs paste([](QDialog &dialog) {
        auto &label = dynamic_cast<TfrmLabelAuxTape &>(dialog);
        label.edtTapeLabel->selectAll();
        QTest::keyClick(label.edtTapeLabel, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(label.btnOk, Qt::LeftButton);
    });
    Click(LabelItem(QStringLiteral("Aux C")));
    const QString stored = StoredLabel(QStringLiteral("Aux C"));
    EXPECT_EQ(stored.size(), TAuxiliaryCalculatorManager::MaxTapeLabelLength);
    EXPECT_FALSE(stored.contains(u'\n') || stored.contains(u'\r') || stored.contains(u'\t'));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Rent  and fees Rent"))) << stored.toStdString();

    const QString file = User.Path(QStringLiteral("labelled.tlv"));
    ASSERT_TRUE(Document().FileIO().SaveToFile(file));
    ASSERT_TRUE(Files().OpenFile(file));
    RunPosted();
    EXPECT_EQ(StoredLabel(QStringLiteral("Aux C")), stored) << "the document opens again with it";
}

TEST_F(CalcAuxTapes, TheMendedLabel)
{
    const QString hundred(100, u'x');
    const struct {
        QString Label;
        QString Mended;
    } cases[] = {
        {QStringLiteral("Rent & fees"), QStringLiteral("Rent & fees")},
        {QStringLiteral("a\r\nb\tc\x01" "d"), QStringLiteral("a  b c d")},
        {QStringLiteral("one\u2028two"), QStringLiteral("one two")},
        {hundred + QStringLiteral("yz"), hundred},
        {QString(99, u'x') + QStringLiteral("\U0001F600"), QString(99, u'x')},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TAuxiliaryCalculatorManager::MendTapeLabel(c.Label), c.Mended) << c.Label.toStdString();
    EXPECT_EQ(TCalcAuxTapes::MakeAuxTapeMenuCaption(QStringLiteral("Aux Q"), QStringLiteral("R&D && more")),
              QStringLiteral("Aux &Q - R&&D &&&& more"));
}

TEST_F(CalcAuxTapes, HelpAboutShowsTheProductVersionAndDate)
{
    QString shown;
    TScopedDialogs about([&](QDialog &dialog) {
        auto &box = dynamic_cast<TfrmAboutBox &>(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tallivorne - About"));
        shown = box.lblProduct->text();
        QTest::mouseClick(box.btnOk, Qt::LeftButton);
    });
    Click(Form().mniHelpAbout);
    ASSERT_EQ(about.Shown, 1);
    EXPECT_EQ(shown, TfrmAboutBox::ProductText());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Tallivorne\nVersion "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Released "))) << shown.toStdString();
}

} // namespace
