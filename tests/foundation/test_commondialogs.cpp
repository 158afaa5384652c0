// The colour dialog's custom colours as the settings keep them, the seams
// of the common dialogs and of the help, the radio group and the "What's
// This?" menu of the forms.
#include "CommonDialogs.h"
#include "HelpContext.h"
#include "RadioGroup.h"
#include "WhatsThisMenu.h"
#include "tZorHint.h"

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace CommonDialogs;

// The letter gives the place: A is index 0 and P is index 15. A place that no valid entry fills
// stays white. The last text is made of entries to be ignored: Q lies past the sixteenth letter,
// XYZ000 is not hexadecimal, and 12345 and 1234567 have five and seven digits where six are
// needed.
TEST(CustomColors, ReadFromTheSettingsText)
{
    struct TCase {
        const char *Text;
        int Index;
        QColor Color;
    };
    const TCase cases[] = {
        // Blue, green, red: "99CCFF" is red FF, green CC, blue 99.
        {"ColorA=C0C0C0,ColorB=CCFFCC,ColorC=CCFFFF,ColorD=FFFFCC,ColorE=99CCFF", 4, QColor(0xFF, 0xCC, 0x99)},
        {"ColorA=C0C0C0,ColorB=CCFFCC,ColorC=CCFFFF,ColorD=FFFFCC,ColorE=99CCFF", 2, QColor(0xFF, 0xFF, 0xCC)},
        {"ColorP=0000FF", 15, QColor(0xFF, 0, 0)},
        {"ColorP=0000FF", 0, QColor(Qt::white)},
        {"ColorQ=000000,ColorA=XYZ000,ColorB=12345,ColorC=1234567", 0, QColor(Qt::white)},
        {"ColorQ=000000,ColorA=XYZ000,ColorB=12345,ColorC=1234567", 1, QColor(Qt::white)},
        {"ColorQ=000000,ColorA=XYZ000,ColorB=12345,ColorC=1234567", 2, QColor(Qt::white)},
        {"", 7, QColor(Qt::white)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CustomColorsFromText(QString::fromLatin1(c.Text))[size_t(c.Index)], c.Color) << c.Text << " " << c.Index;
}

TEST(CustomColors, WrittenAsAllSixteenAndReadBack)
{
    TCustomColors colors = CustomColorsFromText(QStringLiteral("ColorA=C0C0C0,ColorE=99CCFF"));
    // Index 9 is the letter J. Red 12, green 34 and blue 56 are written blue first, so the text
    // holds 563412.
    colors[9] = QColor(0x12, 0x34, 0x56);
    const QString text = CustomColorsToText(colors);
    EXPECT_TRUE(text.startsWith(QStringLiteral("ColorA=C0C0C0,ColorB=FFFFFF,")));
    EXPECT_TRUE(text.contains(QStringLiteral(",ColorE=99CCFF,")));
    EXPECT_TRUE(text.contains(QStringLiteral(",ColorJ=563412,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",ColorP=FFFFFF")));
    // Sixteen entries need fifteen commas, so a comma after the last entry would fail here.
    EXPECT_EQ(text.count(u','), 15);
    EXPECT_EQ(CustomColorsFromText(text), colors);
}

// Setting a handler returns the one it replaces. Each part puts that one back, since the handlers
// outlive the test and would otherwise answer calls made by later tests.
TEST(CommonDialogSeams, HandlersAnswerInPlaceOfTheDialogs)
{
    // The request goes both ways: the handler reads the title, writes the colour into the caller's
    // object, and its result becomes that of ExecuteColorDialog.
    const auto previous = SetColorDialogHandler([](TColorDialogRequest &request) {
        request.Color = Qt::red;
        return request.Title == QStringLiteral("Font Color");
    });
    TColorDialogRequest request{QStringLiteral("Font Color"), Qt::blue, QString()};
    EXPECT_TRUE(ExecuteColorDialog(request, nullptr));
    EXPECT_EQ(request.Color, QColor(Qt::red));
    SetColorDialogHandler(previous);

    std::vector<int> contexts;
    // The handler keeps a reference to the local vector, so it must be out of place before the
    // test returns.
    const auto help = SetHelpContextHandler([&contexts](int context) { contexts.push_back(context); });
    ShowHelpContext(13080);
    SetHelpContextHandler(nullptr);
    ShowHelpContext(11100); // no help in place: nothing
    SetHelpContextHandler(help);
    EXPECT_EQ(contexts, std::vector<int>{13080});

    QDialog dialog;
    // Showing the dialog without an event loop lets the test go on without a user. The 7 only has
    // to come back unchanged.
    const auto modal = SetModalHandler([](QDialog &d) {
        d.show();
        return 7;
    });
    EXPECT_EQ(ExecuteModal(dialog), 7);
    EXPECT_TRUE(dialog.isVisible());
    SetModalHandler(modal);
}

// An index of -1 stands for no choice, both when read and when set. Setting the index from code
// stays silent, while a click on a button emits ItemClicked with that button's index.
TEST(RadioGroup, ItemIndexReadAndSet)
{
    TRadioGroup group(QStringLiteral(" Default Rounding Method "),
                      {QStringLiteral("Round &Up"), QStringLiteral("Round &Even")}, 2);
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.ItemIndex(), -1);
    std::vector<int> clicked;
    QObject::connect(&group, &TRadioGroup::ItemClicked, [&clicked](int index) { clicked.push_back(index); });
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(clicked.empty()) << "only a user's click is reported";
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Going back to no choice must also uncheck the button that was clicked before.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
    // With two buttons, index 2 is the first one out of range and gives null.
    EXPECT_EQ(group.Button(2), nullptr);
}

// The long part is what follows the bar; a hint without a bar is used whole.
TEST(WhatsThisMenu, ShowsTheLongPartOfTheHint)
{
    EXPECT_EQ(TWhatsThisMenu::LongHint(QStringLiteral("Short|The long part")), QStringLiteral("The long part"));
    EXPECT_EQ(TWhatsThisMenu::LongHint(QStringLiteral("Only one part")), QStringLiteral("Only one part"));

    QWidget form;
    TZor_HintWindow hint;
    TWhatsThisMenu menu(&form, [&hint] { return &hint; });
    // The form owns both check boxes as their parent, so the test does not delete them.
    auto *box = new QCheckBox(QStringLiteral("&Bold Font"), &form);
    auto *plain = new QCheckBox(QStringLiteral("Plain"), &form);
    menu.Attach(box, QStringLiteral("Bold|Checking this box displays the totals in bold."));
    EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(menu.WhatsThisItem()->text(), QStringLiteral("What's This?"));

    // The two cases that show nothing come before the one that does, because the same hint window
    // is checked each time and must still be hidden.
    menu.WhatsThisItem()->trigger(); // opened on no control: nothing
    EXPECT_FALSE(hint.HintWindowShowing());
    menu.SetPopupComponent(plain); // a control without a hint: nothing
    menu.WhatsThisItem()->trigger();
    EXPECT_FALSE(hint.HintWindowShowing());
    menu.SetPopupComponent(box);
    menu.WhatsThisItem()->trigger();
    EXPECT_TRUE(hint.HintWindowShowing());
    EXPECT_EQ(hint.text(), QStringLiteral("Checking this box displays the totals in bold."));
    hint.HideHint();
}

} // namespace
