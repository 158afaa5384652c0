// The Colors page of the Page Layout window: modes loaded from the page
// layout, the mode buttons and the colour dialog, what Apply and the
// default button store, and the element list painted in its colours.
#include "ColorLib.h"
#include "CommonDialogs.h"
#include "FakeSettingsStore.h"
#include "PageLayoutColors.h"
#include "qvPLDOb.h"
#include "qxPLObj.h"
#include "tExtGridView.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// List rows.
constexpr int NegativeNumbers = 0;
constexpr int TotalNumbers = 1;
constexpr int EmbeddedSeries = 2;
// Row 3, the enclosed lines, has no constant here, so group totals are row 4 and not the next
// number after the embedded series.
constexpr int GroupTotal = 4;

constexpr TColor Red = TColor::FromRGB(255, 0, 0);
constexpr TColor Blue = TColor::FromRGB(0, 0, 255);
const QString SettingsColors = QStringLiteral("ColorA=0000FF,ColorB=00FF00");
// Differs from SettingsColors in ColorA, so a test can tell what the dialog handed back from what
// was in the settings.
const QString DialogColors = QStringLiteral("ColorA=FF0000,ColorB=00FF00");

// Answers the colour dialog: the colour chosen, or a cancel; records the
// requests.
class TColorDialogScript {
public:
    // The handler captures this, so the script has to stay where it was built until the destructor
    // puts the former handler back.
    TColorDialogScript()
    {
        m_old = CommonDialogs::SetColorDialogHandler([this](TColorDialogRequest &request) {
            // Stored before the answer is looked at, so cancelled requests are counted too. The
            // copy keeps the request as the page sent it, without the colours written below.
            Requests.push_back(request);
            if (!Answer)
                return false;
            // The request is filled in place: the page reads both the chosen colour and the new
            // custom colours from it.
            request.Color = ColorLib::ToQColor(*Answer);
            request.CustomColors = DialogColors;
            return true;
        });
    }
    ~TColorDialogScript() { CommonDialogs::SetColorDialogHandler(m_old); }
    std::optional<TColor> Answer;
    std::vector<TColorDialogRequest> Requests;

private:
    CommonDialogs::TColorDialogHandler m_old;
};

// Holds a page layout, the defaults with a fake store, and the page shown on them. Page is
// declared last and so destroyed first, while the layout, the defaults and the context it was
// built from still exist.
class ColorsPage : public testing::Test {
protected:
    ColorsPage()
    {
        Context.PageLayout = &Layout;
        Context.Defaults = &Defaults;
        // The two seams stand in for the settings. Writes are counted as well, because writing
        // back the same text would not show in CustomColors.
        Context.Seams.GetCustomColors = [this] { return CustomColors; };
        Context.Seams.SetCustomColors = [this](const QString &text) {
            CustomColors = text;
            ++CustomColorWrites;
        };
        Page = std::make_unique<TPageLayoutColors>(Context);
        Page->resize(640, 480);
        Page->show();
        Page->activateWindow();
        // EXPECT rather than ASSERT, since the fatal form returns from the function and does not
        // compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Page.get()));
    }

    // Clicks near the left edge at half height. A radio button reacts over its indicator and
    // caption, so a click in the middle of a wide one could miss.
    void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }
    // Selects an element with the mouse.
    void ClickRow(int row)
    {
        TZor_ExtStringGridView *list = Page->grdTapeElementColors;
        // CellRect is used as viewport coordinates, so the click has to go to the viewport and not
        // to the view around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->Grid().CellRect(0, row).center());
    }
    // The checked background and font buttons, as their captions.
    std::pair<QString, QString> ShownModes() const
    {
        QString background, font;
        for (QRadioButton *b : {Page->rbtnBGDefaultColor, Page->rbtnBGSpecifiedColor, Page->rbtnBGTransparentColor})
            if (b->isChecked())
                background += b->text();
        for (QRadioButton *b : {Page->rbtnFontDefaultColor, Page->rbtnFontSpecifiedColor, Page->rbtnFontBlackColor})
            if (b->isChecked())
                font += b->text();
        return {background, font};
    }

    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TFakeSettingsStore Store;
    TPageLayoutDefaults Defaults{nullptr, &Store};
    QString CustomColors = SettingsColors;
    int CustomColorWrites = 0;
    TPageLayoutPageContext Context;
    std::unique_ptr<TPageLayoutColors> Page;
};

TEST_F(ColorsPage, ListsTheSixElementsInTheirPrintColours)
{
    const TZor_ExtStringGrid &list = Page->grdTapeElementColors->Grid();
    // The test has not called Load yet, so the six rows have to come from building the page.
    ASSERT_EQ(list.RowCount(), 6);
    const char *names[] = {"Negative Numbers", "Total Numbers", "Embedded Series Lines", "<  > Enclosed Lines",
                           "Group Total Lines", "Grand Total Lines"};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list.Cells(0, row), QString::fromLatin1(names[row]));

    Layout.PrintGroupTotalHiliteColor = true;
    Layout.GroupTotalPrintHiliteColor = Red;
    Layout.PrintGroupTotalFontColor = true;
    Layout.GroupTotalPrintFontColor = Blue;
    Page->Load();
    EXPECT_EQ(Page->lblSelectedElement->text(), QStringLiteral("Negative Numbers"));
    // CellPaint gives the colours the grid hands out for the cell; the pixel taken below checks
    // that the view really draws them.
    const TGridCellPaint cell = Page->grdTapeElementColors->Grid().CellPaint(0, GroupTotal);
    EXPECT_EQ(cell.Background, ColorLib::ToQColor(Red));
    EXPECT_EQ(cell.TextColor, ColorLib::ToQColor(Blue));
    // And on screen.
    const QImage shot = Page->grdTapeElementColors->viewport()->grab().toImage();
    const QRect rect = list.CellRect(0, GroupTotal);
    // Two pixels inside the top right corner. A border line or a letter under the sample would
    // give another colour than the background.
    EXPECT_EQ(shot.pixelColor(rect.right() - 2, rect.top() + 2), ColorLib::ToQColor(Red));
}

// A use flag and a colour for the background and for the font, and the captions they should lead
// to: Modes[0] for the background, Modes[1] for the font.
struct TLoadCase {
    const char *Name;
    int Row;
    bool BackgroundFlag;
    TColor Background;
    bool FontFlag;
    TColor Font;
    const char *Modes[2];
};

// A flag that is off gives "Transparent" or "Black" whatever the colour. With the flag on, the
// element's default colour is looked for before the plain one: white is the default of negative
// numbers and shows "Default Color", but for group totals it is just the plain background and
// shows "Transparent". Other colours show "Specified Color".
TEST_F(ColorsPage, ModesLoadFromUseFlagsAndColours)
{
    // Group totals default to silver behind black, negative numbers to
    // white behind black; the plain tape is black on white.
    const TLoadCase cases[] = {
        {"default colours", GroupTotal, true, clSilver, true, clBlack, {"Default Color", "Default Color"}},
        {"flags off", GroupTotal, false, Red, false, Blue, {"Transparent", "Black"}},
        {"plain colours", GroupTotal, true, clWhite, true, clBlack, {"Transparent", "Default Color"}},
        {"own colours", GroupTotal, true, Red, true, Blue, {"Specified Color", "Specified Color"}},
        {"negative default", NegativeNumbers, true, clWhite, true, clBlack, {"Default Color", "Default Color"}},
        {"negative flags off", NegativeNumbers, false, clWhite, false, clBlack, {"Transparent", "Black"}},
    };
    for (const TLoadCase &c : cases) {
        // Each case writes all four values of its element, so nothing left by an earlier case can
        // decide the result.
        if (c.Row == GroupTotal) {
            Layout.PrintGroupTotalHiliteColor = c.BackgroundFlag;
            Layout.GroupTotalPrintHiliteColor = c.Background;
            Layout.PrintGroupTotalFontColor = c.FontFlag;
            Layout.GroupTotalPrintFontColor = c.Font;
        } else {
            Layout.PrintNegNumHiliteColor = c.BackgroundFlag;
            Layout.NegNumPrintHiliteColor = c.Background;
            Layout.PrintNegNumFontColor = c.FontFlag;
            Layout.NegNumPrintFontColor = c.Font;
        }
        Page->Load();
        // The row is clicked after Load, because Load goes back to the first element.
        ClickRow(c.Row);
        EXPECT_EQ(ShownModes(), std::make_pair(QString::fromLatin1(c.Modes[0]), QString::fromLatin1(c.Modes[1])))
            << c.Name;
    }
}

TEST_F(ColorsPage, LoadShowsTheFirstElement)
{
    Layout.PrintNegNumHiliteColor = true;
    Layout.NegNumPrintHiliteColor = Red;
    // Moves the selection away from the first row, so that Load has something to reset.
    ClickRow(GroupTotal);
    Page->Load();
    EXPECT_EQ(Page->lblSelectedElement->text(), QStringLiteral("Negative Numbers"));
    // The mode 's' is the one behind the "Specified Color" button.
    EXPECT_EQ(Page->SelectedElement().BackgroundMode, u's');
    EXPECT_EQ(Page->lblSelectedElement->palette().color(QPalette::Window), ColorLib::ToQColor(Red));
}

// Background chooses between the background and the font button. FlagAfterApply is the use flag
// expected in the layout once the chosen colour has been applied.
struct TChooseCase {
    const char *Name;
    int Row;
    bool Background;
    TColor Chosen;
    bool FlagAfterApply;
};

TEST_F(ColorsPage, ChosenColoursApplyWithTheirUseFlags)
{
    // A line element in the plain colours is not coloured at all; the
    // number elements keep their flags whatever the colour.
    const TChooseCase cases[] = {
        {"group total on plain background", GroupTotal, true, clWhite, false},
        {"group total on red", GroupTotal, true, Red, true},
        {"negative numbers on plain background", NegativeNumbers, true, clWhite, true},
        {"embedded series in plain text", EmbeddedSeries, false, clBlack, false},
        {"total numbers in plain text", TotalNumbers, false, clBlack, true},
    };
    for (const TChooseCase &c : cases) {
        // Back to the default layout, so a flag set by the case before cannot carry over.
        Layout.SetDefaults();
        Page->Load();
        ClickRow(c.Row);
        // A new script per case starts with an empty request list, which is why exactly one
        // request is expected below.
        TColorDialogScript dialog;
        dialog.Answer = c.Chosen;
        // Clicking the "Specified Color" button is enough to open the dialog; no second button is
        // needed.
        Click(c.Background ? Page->rbtnBGSpecifiedColor : Page->rbtnFontSpecifiedColor);
        ASSERT_EQ(dialog.Requests.size(), 1u) << c.Name;
        EXPECT_EQ(dialog.Requests[0].Title, c.Background ? QStringLiteral("Background Color") : QStringLiteral("Font Color"));
        // Works both ways: a background case must end in "Specified Color", and a font case must
        // leave the background out of that mode.
        EXPECT_EQ(ShownModes().first == QStringLiteral("Specified Color"), c.Background) << c.Name;
        Page->Apply();
        // Takes the same flag of four elements as member pointers and reads the one for the case's
        // row. A new element in the cases needs its own branch, since any other row falls through
        // to the group total.
        const auto pick = [&](bool (TTapePrintColoring::*neg), bool(TTapePrintColoring::*total),
                              bool(TTapePrintColoring::*embed), bool(TTapePrintColoring::*group)) {
            switch (c.Row) {
            case NegativeNumbers: return Layout.*neg;
            case TotalNumbers: return Layout.*total;
            case EmbeddedSeries: return Layout.*embed;
            default: return Layout.*group;
            }
        };
        const bool flag = c.Background
                              ? pick(&TTapePrintColoring::PrintNegNumHiliteColor, &TTapePrintColoring::PrintTotalNumHiliteColor,
                                     &TTapePrintColoring::PrintEmbedHiliteColor,
                                     &TTapePrintColoring::PrintGroupTotalHiliteColor)
                              : pick(&TTapePrintColoring::PrintNegNumFontColor, &TTapePrintColoring::PrintTotalNumFontColor,
                                     &TTapePrintColoring::PrintEmbedFontColor,
                                     &TTapePrintColoring::PrintGroupTotalFontColor);
        EXPECT_EQ(flag, c.FlagAfterApply) << c.Name;
    }
    // The colour itself is stored either way.
    EXPECT_EQ(Layout.TotalNumPrintFontColor, clBlack);
}

TEST_F(ColorsPage, AConfirmedDialogStartsWithAndStoresTheCustomColours)
{
    Page->Load();
    ClickRow(GroupTotal);
    TColorDialogScript dialog;
    dialog.Answer = Red;
    Click(Page->btnChooseElementBGColor);
    ASSERT_EQ(dialog.Requests.size(), 1u);
    // The recorded request still holds the text from the settings, although the script has since
    // written its own into the live one.
    EXPECT_EQ(dialog.Requests[0].CustomColors, SettingsColors);
    EXPECT_EQ(CustomColors, DialogColors);
    // This button switches the mode to 's' by itself, without the radio button being clicked
    // first.
    EXPECT_EQ(Page->SelectedElement().BackgroundMode, u's');
    EXPECT_EQ(Page->lblSelectedElement->palette().color(QPalette::Window), ColorLib::ToQColor(Red));
    // The label and the list already show red here, before Apply is called.
    EXPECT_EQ(Page->grdTapeElementColors->Grid().CellPaint(0, GroupTotal).Background, ColorLib::ToQColor(Red));
    Page->Apply();
    EXPECT_TRUE(Layout.PrintGroupTotalHiliteColor);
    EXPECT_EQ(Layout.GroupTotalPrintHiliteColor, Red);
}

TEST_F(ColorsPage, ACancelledDialogChangesNothing)
{
    // With the flag on and silver as its colour the background shows "Default Color". The font
    // flag is left off, so the font shows "Black"; both must survive the three cancels.
    Layout.PrintGroupTotalHiliteColor = true;
    Layout.GroupTotalPrintHiliteColor = clSilver; // the default
    Page->Load();
    ClickRow(GroupTotal);
    // A copy, so that it keeps the state from before the clicks.
    const TTapeColorElementParams before = Page->SelectedElement();
    TColorDialogScript dialog; // cancels
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(Page->rbtnBGSpecifiedColor),
                                    static_cast<QAbstractButton *>(Page->rbtnFontSpecifiedColor),
                                    static_cast<QAbstractButton *>(Page->btnChooseElementBGColor)}) {
        Click(button);
        // The click alone would leave the radio button checked, so after a cancel the page has to
        // check the former mode again.
        EXPECT_EQ(ShownModes(), std::make_pair(QStringLiteral("Default Color"), QStringLiteral("Black")))
            << button->objectName().toStdString();
    }
    // One request for each of the three buttons shows that every click reached the dialog and was
    // cancelled there.
    EXPECT_EQ(dialog.Requests.size(), 3u);
    EXPECT_EQ(Page->SelectedElement().BackgroundMode, before.BackgroundMode);
    EXPECT_EQ(Page->SelectedElement().BackgroundColor, before.BackgroundColor);
    EXPECT_EQ(Page->SelectedElement().TextMode, before.TextMode);
    // The count also catches a write of the unchanged text, which the comparison below would miss.
    EXPECT_EQ(CustomColorWrites, 0);
    EXPECT_EQ(CustomColors, SettingsColors);
    // Apply after the cancels must give back the layout as it was loaded, with the font flag still
    // off.
    Page->Apply();
    EXPECT_TRUE(Layout.PrintGroupTotalHiliteColor);
    EXPECT_EQ(Layout.GroupTotalPrintHiliteColor, clSilver);
    EXPECT_FALSE(Layout.PrintGroupTotalFontColor);
}

TEST_F(ColorsPage, ModeButtonsTurnColouringOff)
{
    Layout.PrintGroupTotalHiliteColor = true;
    Layout.GroupTotalPrintHiliteColor = Red;
    Layout.PrintGroupTotalFontColor = true;
    Layout.GroupTotalPrintFontColor = Blue;
    Page->Load();
    ClickRow(GroupTotal);
    Click(Page->rbtnBGTransparentColor);
    Click(Page->rbtnFontBlackColor);
    EXPECT_EQ(ShownModes(), std::make_pair(QStringLiteral("Transparent"), QStringLiteral("Black")));
    Page->Apply();
    EXPECT_FALSE(Layout.PrintGroupTotalHiliteColor);
    EXPECT_FALSE(Layout.PrintGroupTotalFontColor);
    // The black button replaces the stored blue as well as clearing the flag.
    EXPECT_EQ(Layout.GroupTotalPrintFontColor, clBlack);
}

TEST_F(ColorsPage, TheSchemeBecomesTheDefaultsAndTheirColoursTheDefaults)
{
    Page->Load();
    ClickRow(GroupTotal);
    TColorDialogScript dialog;
    dialog.Answer = Red;
    Click(Page->rbtnBGSpecifiedColor);
    // Going to another element must keep the red chosen for group totals, because the whole scheme
    // is stored at once from both choices.
    ClickRow(NegativeNumbers);
    Click(Page->rbtnFontBlackColor);
    Click(Page->btnSaveColorSchemeAsDefault);
    // One save covers all elements, not one per element.
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_TRUE(Defaults.PrintGroupTotalHiliteColor);
    EXPECT_EQ(Defaults.GroupTotalPrintHiliteColor, Red);
    EXPECT_FALSE(Defaults.PrintNegNumFontColor);
    // Unlike Apply, the default keeps a plain line colour in use.
    EXPECT_TRUE(Defaults.PrintEmbedHiliteColor);
    // Red is now the group total's default colour.
    ClickRow(GroupTotal);
    // Before the scheme was stored this button would have given silver; now it has to give the new
    // default.
    Click(Page->rbtnBGDefaultColor);
    EXPECT_EQ(Page->SelectedElement().BackgroundColor, Red);
}

} // namespace
