/*
 * Lets the user edit the program-wide options on seven tabbed pages and writes them back together.
 * The constructor builds the pages, sets up the colour list and calls LoadOptions, which copies
 * the settings into the controls; apart from the custom colours, nothing goes back until Apply
 * runs SaveOptions. Colour edits are made in m_scheme, a working copy of the tape colours, with
 * m_element holding its selected element. Apply saves first, then posts UM_ApplyGeneralOptions and
 * closes the dialog; Cancel closes it without saving.
 */
#include "qvGenOpt.h"

#include "ColorElementList.h"
#include "ColorLib.h"
#include "CommonDialogs.h"
#include "HelpContext.h"
#include "PageSwitchKeys.h"
#include "RadioGroup.h"
#include "StMediator.h"
#include "TitleBar.h"
#include "WhatsThisMenu.h"
#include "qvAplCtl.h"
#include "qvGloPrc_locale.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "tExtGridView.h"
#include "zorspin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// The rows of the colour element list and the cell of the screen scheme
// (cell state, line kind, column kind) whose colours paint each.
struct TElementRow {
    // Shown in the list and also used as a key: SelectElementRow turns this text into the
    // element's code, so a change of spelling here must be matched there.
    const char *Name;
    // The three numbers together address one cell of the scheme. The plain tape is 0, 0, 0 and the
    // other rows differ from it in one number: Grand Total Lines is line kind 4, Links Column is
    // column kind 6.
    int State;
    int LineKind;
    int ColumnKind;
};

// The index is the row in the list, so this order is the one on the screen; it is independent of
// the kind numbers, as Links, kind 6, stands before Running Total, kind 5. The number of rows must
// match ElementCount, because a missing one would be left with a null name.
constexpr TElementRow ElementRows[TfrmGeneralOptions::ElementCount] = {
    {"Tape", 0, 0, 0},
    {"Tape Heading Line", 0, 1, 0},
    {"Focus Highlight", 2, 0, 0},
    {"Negative Numbers", 1, 0, 0},
    {"Total Numbers", 3, 0, 0},
    {"Embedded Series Lines", 0, 6, 0},
    {"<  > Enclosed Lines", 0, 5, 0},
    {"Zero Total Lines", 0, 2, 0},
    {"Group Total Lines", 0, 3, 0},
    {"Grand Total Lines", 0, 4, 0},
    {"Line Number Column", 0, 0, 2},
    {"Entries Column", 0, 0, 3},
    {"Symbols Column", 0, 0, 4},
    {"Links Column", 0, 0, 6},
    {"Running Total Column", 0, 0, 5},
    {"Table Cols Column", 0, 0, 7},
    {"Annotations Column", 0, 0, 8},
};

// A text's place is the index of its radio button on the Totals page, for loading and for saving:
// the second button, Itemized Group Totals, stores GT.
const char *const GrandTotalStates[] = {"SL", "GT", "ST"};
// Group totals have no button for GT, so ST is index 1 here but index 2 among the grand totals.
const char *const GroupTotalStates[] = {"SL", "ST"};

QCheckBox *CheckBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    return box;
}

TzorSpinEdit *SpinEdit(const char *name, int minimum, int maximum, int maxLength, QWidget *parent)
{
    auto *spin = new TzorSpinEdit(parent);
    spin->setObjectName(QLatin1StringView(name));
    spin->setRange(minimum, maximum);
    // The range limits the value, this the characters that can be typed into the spin box's own
    // line edit; two are enough for 0 to 15.
    spin->findChild<QLineEdit *>()->setMaxLength(maxLength);
    return spin;
}

// A label with a white background that shows a value.
QLabel *ValueLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    // A label does not fill its background by itself, so without this the white set below would
    // not show.
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette colors = label->palette();
    colors.setColor(QPalette::Window, Qt::white);
    colors.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colors);
    return label;
}

// The number the box shows, brought into its range; the box then shows it.
int BoxValue(QSpinBox *spin)
{
    // Takes in text that was typed but not yet interpreted, as when Apply is reached while a
    // number is still being edited.
    spin->interpretText();
    spin->setValue(spin->value());
    return spin->value();
}

} // namespace

TfrmGeneralOptions::TfrmGeneralOptions(QWidget *owner, TApplControlData &settings, TStMediator *mediator,
                                       TPostMessage post)
    : QDialog(owner), m_settings(settings), m_mediator(mediator), m_post(std::move(post))
{
    setObjectName(QStringLiteral("frmGeneralOptions"));
    // The dialog is deleted once it closes, so it must be created with new, and its creator must
    // not delete it again or use a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tallivorne - General Options"));

    pgeGeneralOptions = new QTabWidget(this);
    pgeGeneralOptions->setObjectName(QStringLiteral("pgeGeneralOptions"));
    // Every tab's name in sight, whole: the dialog is as wide as its tabs.
    pgeGeneralOptions->tabBar()->setUsesScrollButtons(false);
    pgeGeneralOptions->tabBar()->setElideMode(Qt::ElideNone);
    // The order of the tabs must agree with PageHelpContexts, which ActivePageHelpContext reads by
    // the index of the page.
    pgeGeneralOptions->addTab(BuildMiscPage(), QStringLiteral("Misc"));
    pgeGeneralOptions->addTab(BuildDataEntryPage(), QStringLiteral("Data Entry"));
    pgeGeneralOptions->addTab(BuildColorsPage(), QStringLiteral("Colors"));
    pgeGeneralOptions->addTab(BuildTotalsPage(), QStringLiteral("Totals"));
    pgeGeneralOptions->addTab(BuildFontPage(), QStringLiteral("Tape Screen Font"));
    pgeGeneralOptions->addTab(BuildTapeConfigPage(), QStringLiteral("Tape Config"));
    pgeGeneralOptions->addTab(BuildConfirmPage(), QStringLiteral("Confirm Msgs"));

    btnApply = new QPushButton(QStringLiteral("&Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setToolTip(QStringLiteral("Click to record the current General Options settings"));
    // Enter in a control that does not use the key itself presses Apply, which saves and closes.
    btnApply->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Click to cancel changes to the current General Options settings"));
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The context is worked out at the click, so Help opens the topic of the page then in front.
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(ActivePageHelpContext()); });
    SetHelpKey(*this, *btnHelp);
    PageSwitchKeys::Install(*this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgeGeneralOptions);
    layout->addLayout(buttons);
    TitleBar::KeepCaptionWhole(*this);

    // The hint window is handed over as a function and not as a pointer, so it is looked up when
    // the menu asks for it.
    pmnuWhatIsThis = new TWhatsThisMenu(this, [] { return qxGloObj::HintWindow(); });
    // Needs the menu and the controls of all pages, so it has to follow both.
    AttachHints();

    // The list has to be ready before LoadOptions, which moves its row and selects an element. Its
    // colour functions read m_scheme, which LoadOptions fills.
    SetUpElementGrid();
    LoadOptions();
}

TfrmGeneralOptions::~TfrmGeneralOptions() = default;

QString TfrmGeneralOptions::ElementRowName(int row)
{
    // A row outside the table gives an empty name and reads nothing past its end.
    return row >= 0 && row < ElementCount ? QString::fromLatin1(ElementRows[row].Name) : QString();
}

int TfrmGeneralOptions::ActivePageHelpContext() const
{
    const int page = pgeGeneralOptions->currentIndex();
    // The index is -1 when there is no current page; that, like a page beyond the table, gives
    // context 0.
    return page >= 0 && page < int(std::size(PageHelpContexts)) ? PageHelpContexts[page] : 0;
}

// --- Pages ------------------------------------------------------------------

QWidget *TfrmGeneralOptions::BuildMiscPage()
{
    // Created without a parent, because addTab takes the page over.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshMisc"));
    auto *grid = new QGridLayout(page);

    auto *decimals = new QGroupBox(QStringLiteral(" Default Decimal Places "), page);
    decimals->setObjectName(QStringLiteral("grpDefaultDecimalPlaces"));
    rbtnFloatDefaultDecimalPlaces = new QRadioButton(QStringLiteral("Fl&oat"), decimals);
    rbtnFloatDefaultDecimalPlaces->setObjectName(QStringLiteral("rbtnFloatDefaultDecimalPlaces"));
    rbtnFixedDefaultDecimalPlaces = new QRadioButton(QStringLiteral("Fi&xed Number:"), decimals);
    rbtnFixedDefaultDecimalPlaces->setObjectName(QStringLiteral("rbtnFixedDefaultDecimalPlaces"));
    spnFixedNumberOfDecimalPlaces = SpinEdit("spnFixedNumberOfDecimalPlaces", 0, 15, 2, decimals);
    // Kept as the normal look of the box: FloatChosen derives the hidden look from it, and
    // FixedChosen puts it back.
    m_spinPalette = spnFixedNumberOfDecimalPlaces->palette();
    // Lets eventFilter see the focus arrive, so that going into the number is enough to choose
    // Fixed.
    spnFixedNumberOfDecimalPlaces->installEventFilter(this);
    // clicked comes from the user and not from setChecked, so code that checks one of these
    // buttons has to call FloatChosen or FixedChosen itself, as LoadOptions does.
    connect(rbtnFloatDefaultDecimalPlaces, &QRadioButton::clicked, this, [this] { FloatChosen(); });
    connect(rbtnFixedDefaultDecimalPlaces, &QRadioButton::clicked, this, [this] { FixedChosen(); });
    auto *decimalsLayout = new QGridLayout(decimals);
    decimalsLayout->addWidget(rbtnFloatDefaultDecimalPlaces, 0, 0);
    decimalsLayout->addWidget(rbtnFixedDefaultDecimalPlaces, 1, 0);
    decimalsLayout->addWidget(spnFixedNumberOfDecimalPlaces, 1, 1);
    grid->addWidget(decimals, 0, 0);

    // The index of the button is the stored value, 0 for up and 1 for even, so the captions cannot
    // change places.
    rgrpDefaultRoundingMethod = new TRadioGroup(QStringLiteral(" Default Rounding Method "),
                                                {QStringLiteral("Round &Up"), QStringLiteral("Round &Even")}, 2, page);
    rgrpDefaultRoundingMethod->setObjectName(QStringLiteral("rgrpDefaultRoundingMethod"));
    grid->addWidget(rgrpDefaultRoundingMethod, 1, 0);
    rgrpDefaultTrigFunctionUnits = new TRadioGroup(QStringLiteral(" Default Angle Unit "),
                                                   {QStringLiteral("&Degrees"), QStringLiteral("&Radians")}, 2, page);
    rgrpDefaultTrigFunctionUnits->setObjectName(QStringLiteral("rgrpDefaultTrigFunctionUnits"));
    grid->addWidget(rgrpDefaultTrigFunctionUnits, 2, 0);
    // The stored key state is again the index: 0 for the normal character, 1 for the fraction
    // leader, 2 for the time separator.
    rgrpDefaultDecimalKeyCharacter = new TRadioGroup(
        QStringLiteral(" Default Decimal Key Character "),
        {QStringLiteral("&Normal Character"), QStringLiteral("&Fraction Leader"), QStringLiteral("&Time Separator")},
        1, page);
    rgrpDefaultDecimalKeyCharacter->setObjectName(QStringLiteral("rgrpDefaultDecimalKeyCharacter"));
    grid->addWidget(rgrpDefaultDecimalKeyCharacter, 3, 0);

    auto *limits = new QGridLayout;
    const auto limit = [&](int row, const QString &caption, TzorSpinEdit *spin) {
        auto *label = new QLabel(caption, page);
        label->setBuddy(spin);
        limits->addWidget(label, row, 0);
        limits->addWidget(spin, row, 1);
    };
    spnMaxFileReopenListCount = SpinEdit("spnMaxFileReopenListCount", 1, TApplControlData::MaxMruFilesLimit, 2, page);
    spnMaxRSFunctionListCount =
        SpinEdit("spnMaxRSFunctionListCount", 1, TApplControlData::MaxRSFunctionsLimit, 3, page);
    // The 1 is provisional: LoadOptions raises the lower end to the number of data columns that
    // open tables already have.
    spnMaxTableDataColumns =
        SpinEdit("spnMaxTableDataColumns", 1, TApplControlData::MaxTableDataColsLimit, 3, page);
    limit(0, QStringLiteral("&Max File Reopen List Count:"), spnMaxFileReopenListCount);
    limit(1, QStringLiteral("Max Recently Selected Function List Count:"), spnMaxRSFunctionListCount);
    limit(2, QStringLiteral("Max Table DATA Columns:"), spnMaxTableDataColumns);
    grid->addLayout(limits, 0, 1);

    auto *counts = new QGroupBox(QStringLiteral(" Item Count Default Display States "), page);
    counts->setObjectName(QStringLiteral("grpItemCountDefaults"));
    auto *countsLayout = new QVBoxLayout(counts);
    countsLayout->addWidget(new QLabel(QStringLiteral("Initial settings for newly enabled tapes."), counts));
    chkShowGrandTotalItemCount =
        CheckBox("chkShowGrandTotalItemCount", QStringLiteral("Show Grand Total Item Count"), counts);
    chkShowGroupTotalItemCount =
        CheckBox("chkShowGroupTotalItemCount", QStringLiteral("Show Group Total Item Count"), counts);
    chkShowSeriesTotalItemCount =
        CheckBox("chkShowSeriesTotalItemCount", QStringLiteral("Show Series Total Item Count"), counts);
    for (QCheckBox *box : {chkShowGrandTotalItemCount, chkShowGroupTotalItemCount, chkShowSeriesTotalItemCount})
        countsLayout->addWidget(box);
    // Covers rows 1 and 2, beside the rounding and angle unit groups.
    grid->addWidget(counts, 1, 1, 2, 1);

    auto *others = new QVBoxLayout;
    chkAutoIncreaseDecimalPlaces =
        CheckBox("chkAutoIncreaseDecimalPlaces", QStringLiteral("Automatically &Increase Decimal Places"), page);
    chkAutoSetTotalType = CheckBox("chkAutoSetTotalType", QStringLiteral("Automatically &Set Total Type"), page);
    chkAkeySameAsPluskey = CheckBox("chkAkeySameAsPluskey", QStringLiteral("'a' &Key Same As '+' Key"), page);
    for (QCheckBox *box : {chkAutoIncreaseDecimalPlaces, chkAutoSetTotalType, chkAkeySameAsPluskey})
        others->addWidget(box);
    grid->addLayout(others, 3, 1);
    return page;
}

QWidget *TfrmGeneralOptions::BuildDataEntryPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshDataEntry"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Data Entry Option Default -"), page), 0, 0, 1, 3);
    struct TOption {
        // A pointer to member, so that the loop can store each new button in its own field of the
        // dialog.
        QRadioButton *TfrmGeneralOptions::*Button;
        const char *Name;
        const char *Title;
        const char *Text;
    };
    // The order gives both the access key, 1 to 5, and the stored value: Manually start is 1 and
    // Simulate adding machine is 5. LoadOptions and SaveOptions list the buttons in this same
    // order, so the three have to change together.
    const TOption options[] = {
        {&TfrmGeneralOptions::rbtnManualStart, "rbtnManualStart", "Manually start new calculation -",
         "when you explicitly zero the calculator total."},
        {&TfrmGeneralOptions::rbtnAutoStart, "rbtnAutoStart", "Automatically start new calculation -",
         "when (1) you enter a number without a preceding arithmetic operator into the last tape line, and (2) the "
         "line is preceded by a total line."},
        {&TfrmGeneralOptions::rbtnEnterKeyStart, "rbtnEnterKeyStart", "ENTER key starts new calculation -",
         "when you press the ENTER key in the last tape line's entry cell."},
        {&TfrmGeneralOptions::rbtnAutoEmbed, "rbtnAutoEmbed", "Automatically embed calculations -",
         "when you enter a number without a preceding arithmetic operator into an entry cell."},
        {&TfrmGeneralOptions::rbtnAddingMachine, "rbtnAddingMachine", "Simulate adding machine -",
         "accept arithmetic operator keystrokes after the number like an adding machine."},
    };
    auto *group = new QButtonGroup(page);
    int row = 1;
    for (int i = 0; i < int(std::size(options)); ++i, ++row) {
        const TOption &o = options[i];
        auto *button = new QRadioButton(QStringLiteral("&") + QString::number(i + 1), page);
        button->setObjectName(QLatin1StringView(o.Name));
        // The id counts from 1 like the stored value, not from 0 like the array.
        group->addButton(button, i + 1);
        this->*o.Button = button;
        auto *title = new QLabel(QString::fromLatin1(o.Title), page);
        title->setBuddy(button);
        auto *text = new QLabel(QString::fromLatin1(o.Text), page);
        text->setWordWrap(true);
        grid->addWidget(button, row, 0);
        grid->addWidget(title, row, 1);
        grid->addWidget(text, row, 2);
    }
    // After the five options row is 6, so this closing text lands below them.
    grid->addWidget(new QLabel(QStringLiteral("is the initial Data Entry Option value used for newly enabled tapes."),
                               page),
                    row, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TfrmGeneralOptions::BuildColorsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshColors"));
    auto *grid = new QGridLayout(page);

    // Still empty here; SetUpElementGrid gives it the names, the font and the functions for its
    // colours once the pages exist.
    grdTapeElementColors = new TZor_ExtStringGridView(page);
    grdTapeElementColors->setObjectName(QStringLiteral("grdTapeElementColors"));
    auto *listLabel = new QLabel(QStringLiteral("&Tape Screen Color Elements"), page);
    listLabel->setBuddy(grdTapeElementColors);
    grid->addWidget(listLabel, 0, 0);
    // Spans rows 1 to 4, so the list runs down beside the selected element, both colour groups and
    // the steps.
    grid->addWidget(grdTapeElementColors, 1, 0, 4, 1);

    grid->addWidget(new QLabel(QStringLiteral("Selected Color Element"), page), 0, 1);
    lblSelectedElement = ValueLabel("lblSelectedElement", page);
    lblSelectedElement->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblSelectedElement, 1, 1);

    const auto radio = [](const char *name, const QString &caption, QWidget *parent) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1StringView(name));
        return button;
    };
    const auto chooser = [](const char *name, QWidget *parent) {
        auto *button = new QPushButton(QStringLiteral("Choose..."), parent);
        button->setObjectName(QLatin1StringView(name));
        button->setToolTip(QStringLiteral("Click to choose a color from a list of colors."));
        return button;
    };
    // Each set of radio buttons has its own group box as parent. Radio buttons exclude others of
    // the same parent, so a background choice leaves the font choice alone.
    auto *background = new QGroupBox(QStringLiteral(" Background Color "), page);
    background->setObjectName(QStringLiteral("grpBackgroundColor"));
    rbtnBackgroundDefault = radio("rbtnBackgroundDefault", QStringLiteral("Default Color"), background);
    rbtnBackgroundSpecified = radio("rbtnBackgroundSpecified", QStringLiteral("Specified Color"), background);
    rbtnBackgroundTransparent = radio("rbtnBackgroundTransparent", QStringLiteral("Transparent"), background);
    btnChooseBackgroundColor = chooser("btnChooseBackgroundColor", background);
    auto *backgroundLayout = new QGridLayout(background);
    backgroundLayout->addWidget(rbtnBackgroundDefault, 0, 0);
    backgroundLayout->addWidget(rbtnBackgroundSpecified, 1, 0);
    backgroundLayout->addWidget(btnChooseBackgroundColor, 1, 1);
    backgroundLayout->addWidget(rbtnBackgroundTransparent, 2, 0);
    grid->addWidget(background, 2, 1);

    auto *font = new QGroupBox(QStringLiteral(" Font Color "), page);
    font->setObjectName(QStringLiteral("grpFontColor"));
    rbtnFontDefault = radio("rbtnFontDefault", QStringLiteral("Default Color"), font);
    rbtnFontSpecified = radio("rbtnFontSpecified", QStringLiteral("Specified Color"), font);
    btnChooseFontColor = chooser("btnChooseFontColor", font);
    auto *fontLayout = new QGridLayout(font);
    fontLayout->addWidget(rbtnFontDefault, 0, 0);
    fontLayout->addWidget(rbtnFontSpecified, 1, 0);
    fontLayout->addWidget(btnChooseFontColor, 1, 1);
    grid->addWidget(font, 3, 1);

    auto *steps = new QPlainTextEdit(page);
    steps->setObjectName(QStringLiteral("mmoColorSteps"));
    steps->setReadOnly(true);
    // Keeps this read-only text out of the tab order.
    steps->setFocusPolicy(Qt::NoFocus);
    steps->setPlainText(QStringLiteral("1) Select color element from list.\n2) Set element colors.\n"
                                       "3) Repeat steps 1 and 2 until done.\n4) Click Apply button to apply colors."));
    grid->addWidget(steps, 4, 1);

    // Default and Transparent need nothing more from the user, so their mode letter is set at
    // once; a specified colour first has to be chosen, which is why those buttons go through
    // ChooseColor.
    connect(rbtnBackgroundDefault, &QRadioButton::clicked, this, [this] { BackgroundModeClick(u'd'); });
    connect(rbtnBackgroundTransparent, &QRadioButton::clicked, this, [this] { BackgroundModeClick(u't'); });
    connect(rbtnFontDefault, &QRadioButton::clicked, this, [this] { FontModeClick(u'd'); });
    connect(rbtnBackgroundSpecified, &QRadioButton::clicked, this, [this] {
        // Moved before the colour dialog opens, so that the focus rests on the Choose button when
        // that dialog has closed.
        btnChooseBackgroundColor->setFocus();
        ChooseColor(true);
    });
    connect(rbtnFontSpecified, &QRadioButton::clicked, this, [this] {
        btnChooseFontColor->setFocus();
        ChooseColor(false);
    });
    connect(btnChooseBackgroundColor, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    connect(btnChooseFontColor, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    return page;
}

QWidget *TfrmGeneralOptions::BuildTotalsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshTotals"));
    auto *layout = new QVBoxLayout(page);
    rgrpGroupTotalCreationDisplayState =
        new TRadioGroup(QStringLiteral("Create Group Totals As..."),
                        {QStringLiteral("&Single Line"), QStringLiteral("&Itemized Series Totals")}, 1, page);
    rgrpGroupTotalCreationDisplayState->setObjectName(QStringLiteral("rgrpGroupTotalCreationDisplayState"));
    rgrpGrandTotalCreationDisplayState = new TRadioGroup(
        QStringLiteral("Create Grand Totals As..."),
        {QStringLiteral("Si&ngle Line"), QStringLiteral("Ite&mized Group Totals"), QStringLiteral("Itemi&zed Series Totals")},
        1, page);
    rgrpGrandTotalCreationDisplayState->setObjectName(QStringLiteral("rgrpGrandTotalCreationDisplayState"));
    auto *emphasis = new QGroupBox(QStringLiteral(" On-Screen-Total Emphasis "), page);
    emphasis->setObjectName(QStringLiteral("grpOnScreenTotalEmphasis"));
    chkSTEBoldFont = CheckBox("chkSTEBoldFont", QStringLiteral("&Bold Font"), emphasis);
    chkSTEUnderlineFont = CheckBox("chkSTEUnderlineFont", QStringLiteral("&Underline Font"), emphasis);
    auto *emphasisLayout = new QVBoxLayout(emphasis);
    emphasisLayout->addWidget(chkSTEBoldFont);
    emphasisLayout->addWidget(chkSTEUnderlineFont);
    layout->addWidget(rgrpGroupTotalCreationDisplayState);
    layout->addWidget(rgrpGrandTotalCreationDisplayState);
    layout->addWidget(emphasis);
    layout->addStretch();
    return page;
}

QWidget *TfrmGeneralOptions::BuildFontPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshTapeScreenFont"));
    auto *grid = new QGridLayout(page);
    // These two labels also carry data: SaveOptions reads the family and the size back from their
    // texts, so they must hold the bare name and the bare number with no unit or other words.
    lblFontNameValue = ValueLabel("lblFontNameValue", page);
    lblFontSizeValue = ValueLabel("lblFontSizeValue", page);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
    grid->addWidget(lblFontNameValue, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), page), 1, 0);
    grid->addWidget(lblFontSizeValue, 1, 1);
    chkFontStyleBold = CheckBox("chkFontStyleBold", QStringLiteral("&Bold"), page);
    chkFontStyleItalic = CheckBox("chkFontStyleItalic", QStringLiteral("&Italic"), page);
    grid->addWidget(chkFontStyleBold, 2, 1);
    grid->addWidget(chkFontStyleItalic, 3, 1);
    btnChooseFont = new QPushButton(QStringLiteral("Ch&oose..."), page);
    btnChooseFont->setObjectName(QStringLiteral("btnChooseFont"));
    connect(btnChooseFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
    grid->addWidget(btnChooseFont, 4, 1, Qt::AlignLeft);
    // An empty row and column take the spare room and keep the controls together at the top left.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TfrmGeneralOptions::BuildTapeConfigPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshTapeConfig"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("The initial tape configuration to use for newly created files."), page));
    chkTCLineNumCol = CheckBox("chkTCLineNumCol", QStringLiteral("&1 Line Number Column"), page);
    chkTCRunningTotalCol = CheckBox("chkTCRunningTotalCol", QStringLiteral("&2 Running Total Column"), page);
    chkTCLinksCol = CheckBox("chkTCLinksCol", QStringLiteral("&3 Links Column"), page);
    chkTCAnnotationsCol = CheckBox("chkTCAnnotationsCol", QStringLiteral("&4 Annotations Column"), page);
    for (QCheckBox *box : {chkTCLineNumCol, chkTCRunningTotalCol, chkTCLinksCol, chkTCAnnotationsCol})
        layout->addWidget(box);
    // These two columns cannot be switched off. Their boxes are checked, disabled and not kept in
    // a field, and neither LoadOptions nor SaveOptions deals with them.
    for (const char *caption : {"Entries Column (Always Showing)", "Symbols Column (Always Showing)"}) {
        auto *box = new QCheckBox(QString::fromLatin1(caption), page);
        box->setChecked(true);
        box->setEnabled(false);
        layout->addWidget(box);
    }
    layout->addStretch();
    return page;
}

QWidget *TfrmGeneralOptions::BuildConfirmPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tshConfirmMsgs"));
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("Show Message Box To..."), page);
    group->setObjectName(QStringLiteral("grpShowMessageBoxTo"));
    auto *groupLayout = new QVBoxLayout(group);
    chkConfirmDeleteLine = CheckBox("chkConfirmDeleteLine", QStringLiteral("&1 Confirm Delete Tape Line"), group);
    chkConfirmDeleteSeries = CheckBox("chkConfirmDeleteSeries",
                                      QStringLiteral("&2 Confirm Delete Series, Statistical Function Group"), group);
    chkConfirmEraseTape = CheckBox("chkConfirmEraseTape", QStringLiteral("&3 Confirm Erase Tape, Clear Memory"), group);
    chkConfirmDisableAnnot =
        CheckBox("chkConfirmDisableAnnot", QStringLiteral("&4 Confirm Disable Annotations"), group);
    chkConfirmEmptyResetTable =
        CheckBox("chkConfirmEmptyResetTable", QStringLiteral("&5 Confirm Empty Table, Reset Table"), group);
    chkConfirmDeleteTableColumn =
        CheckBox("chkConfirmDeleteTableColumn", QStringLiteral("&6 Confirm Delete Table Column"), group);
    chkConfirmDeleteTableLine =
        CheckBox("chkConfirmDeleteTableLine", QStringLiteral("&7 Confirm Delete Table Line"), group);
    for (QCheckBox *box : {chkConfirmDeleteLine, chkConfirmDeleteSeries, chkConfirmEraseTape, chkConfirmDisableAnnot,
                           chkConfirmEmptyResetTable, chkConfirmDeleteTableColumn, chkConfirmDeleteTableLine})
        groupLayout->addWidget(box);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

void TfrmGeneralOptions::AttachHints()
{
    // The sentence stops before its end on purpose; each confirmation box below adds its own
    // ending with the full stop.
    const QString confirm = QStringLiteral("Checking this box causes a confirmation message to be displayed before ");
    // arg returns a new string and leaves the pattern as it is, so one pattern serves all four
    // columns; with "links" it reads "includes the links column".
    const QString config = QStringLiteral("Checking this box includes the %1 column in the tape configuration for a "
                                          "newly created file.");
    const QString counts =
        QStringLiteral("Specifies the %1 total item count visibility setting for newly enabled tapes.");
    const std::pair<QWidget *, QString> hints[] = {
        {spnFixedNumberOfDecimalPlaces,
         QStringLiteral("Specifies the initial number of decimal places to use for a calculation series when a new "
                        "tape is enabled.")},
        {rbtnFloatDefaultDecimalPlaces,
         QStringLiteral("Specifies the initial number of decimal places to use for a calculation series when a new "
                        "tape is enabled.")},
        {rbtnFixedDefaultDecimalPlaces,
         QStringLiteral("Specifies the initial number of decimal places to use for a calculation series when a new "
                        "tape is enabled.")},
        {rgrpDefaultRoundingMethod,
         QStringLiteral("Specifies the initial rounding method to use for all tapes within a newly created file.")},
        {rgrpDefaultTrigFunctionUnits,
         QStringLiteral("Specifies the initial angle unit to use for a calculation series when a new tape is "
                        "enabled.")},
        {rgrpDefaultDecimalKeyCharacter,
         QStringLiteral("Specifies the character that the decimal key initially emits at startup.")},
        {spnMaxFileReopenListCount,
         QStringLiteral("Specifies the maximum number of filenames to show in the File - Reopen menu item list")},
        {spnMaxTableDataColumns, QStringLiteral("Specifies the maximum number of DATA columns that a table can have.")},
        {chkShowGrandTotalItemCount, counts.arg(QStringLiteral("grand"))},
        {chkShowGroupTotalItemCount, counts.arg(QStringLiteral("group"))},
        {chkShowSeriesTotalItemCount, counts.arg(QStringLiteral("series"))},
        {chkAutoIncreaseDecimalPlaces,
         QStringLiteral("Checking this box causes a calculation series' decimal places setting to be automatically "
                        "increased when you type a number with more decimal places than are currently specified.")},
        {chkAutoSetTotalType,
         QStringLiteral("Checking this box causes a calculation series' total type to be set automatically, based on "
                        "the contents of the first entry in a calculation series, when the entry is filled in for the "
                        "first time.")},
        {chkAkeySameAsPluskey,
         QStringLiteral("Checking this box lets you indicate an addition operation by pressing the ''a'' key.")},
        {rgrpGroupTotalCreationDisplayState,
         QStringLiteral("Specifies the initial format to use when creating group totals.")},
        {rgrpGrandTotalCreationDisplayState,
         QStringLiteral("Specifies the initial format to use when creating grand totals.")},
        {chkSTEBoldFont,
         QStringLiteral("Checking this box displays the calculated totals on the screen in bold characters.")},
        {chkSTEUnderlineFont,
         QStringLiteral("Checking this box displays the calculated totals on the screen in underlined characters.")},
        {btnChooseFont, QStringLiteral("Click to choose a tape screen font from a list of fonts")},
        {btnChooseBackgroundColor, QStringLiteral("Click to choose a color from a list of colors.")},
        {btnChooseFontColor, QStringLiteral("Click to choose a color from a list of colors.")},
        {chkTCLineNumCol, config.arg(QStringLiteral("line number"))},
        {chkTCRunningTotalCol, config.arg(QStringLiteral("running total"))},
        {chkTCLinksCol, config.arg(QStringLiteral("links"))},
        {chkTCAnnotationsCol, config.arg(QStringLiteral("annotations"))},
        {chkConfirmDeleteLine, confirm + QStringLiteral("a tape line is deleted.")},
        {chkConfirmDeleteSeries, confirm + QStringLiteral("a calculation series is deleted.")},
        {chkConfirmEraseTape, confirm + QStringLiteral("a tape is erased or memory is cleared.")},
        {chkConfirmDisableAnnot, confirm + QStringLiteral("a tape's or table's annotations are disabled. ")},
        {chkConfirmEmptyResetTable, confirm + QStringLiteral("a table is emptied or reset. ")},
        {chkConfirmDeleteTableColumn, confirm + QStringLiteral("a table column is deleted.")},
        {chkConfirmDeleteTableLine, confirm + QStringLiteral("a table line is deleted.")},
        {btnApply, QStringLiteral("Click to record the current General Options settings")},
        {btnCancel, QStringLiteral("Click to cancel changes to the current General Options settings")},
    };
    // Attach ties each text to its control; a control that is to offer the hint needs a row in the
    // table above.
    for (const auto &[control, hint] : hints)
        pmnuWhatIsThis->Attach(control, hint);
}

// --- Loading and saving -----------------------------------------------------

void TfrmGeneralOptions::LoadOptions()
{
    // A const reference, so that loading cannot change a setting by mistake.
    const TApplControlData &s = m_settings;
    // Each box here has a matching setter call in SaveOptions. A new option needs both: without
    // the pair its box opens unchecked, and Apply would then store that as the user's choice.
    const std::pair<QCheckBox *, bool> boxes[] = {
        {chkConfirmDeleteLine, s.ConfirmDeleteLine()},
        {chkConfirmDeleteSeries, s.ConfirmDeleteSeries()},
        {chkConfirmEraseTape, s.ConfirmEraseTape()},
        {chkConfirmDisableAnnot, s.ConfirmDisableAnnot()},
        {chkConfirmEmptyResetTable, s.ConfirmEmptyResetTable()},
        {chkConfirmDeleteTableColumn, s.ConfirmDeleteTableColumn()},
        {chkConfirmDeleteTableLine, s.ConfirmDeleteTableLine()},
        {chkTCLineNumCol, s.DefaultTapeLineNumbers()},
        {chkTCRunningTotalCol, s.DefaultTapeRunningTotal()},
        {chkTCLinksCol, s.DefaultTapeLinks()},
        {chkTCAnnotationsCol, s.DefaultTapeAnnotations()},
        {chkShowGrandTotalItemCount, s.ShowGrandTotalItemCount()},
        {chkShowGroupTotalItemCount, s.ShowGroupTotalItemCount()},
        {chkShowSeriesTotalItemCount, s.ShowSeriesTotalItemCount()},
        {chkAutoIncreaseDecimalPlaces, s.AutoIncreaseDecimalPlaces()},
        {chkAutoSetTotalType, s.AutosetTotalType()},
        {chkAkeySameAsPluskey, s.AkeyIsPluskey()},
    };
    for (const auto &[box, value] : boxes)
        box->setChecked(value);

    const QFont &font = s.TapeScreenFont();
    lblFontNameValue->setText(font.family());
    // A font sized in pixels has a point size of -1. The label then shows -1, and SaveOptions,
    // which takes sizes above 0 only, leaves the size alone.
    lblFontSizeValue->setText(QString::number(font.pointSize()));
    chkFontStyleBold->setChecked(font.bold());
    chkFontStyleItalic->setChecked(font.italic());

    // The open tables' data columns are the lowest maximum; above the box's
    // own limit that count is its only value.
    int lowest = 1;
    if (m_mediator) {
        // No answer or a count of 0 leaves the lower end at 1.
        const auto most = m_mediator->Ask<TMedInteger>(QStringLiteral("FileMgr_GetMaxNumOfEnabledTableDataCols"));
        if (most && most->Value > 0)
            lowest = most->Value;
    }
    // Were the limit 100 and 120 columns in use, the range would be 120 to 120; std::max keeps the
    // upper end from falling below the lower one. The range has to come before the value, which is
    // clamped to it.
    spnMaxTableDataColumns->setRange(lowest, std::max(lowest, int(TApplControlData::MaxTableDataColsLimit)));
    // A stored maximum below the columns in use is shown raised to that count, and Apply then
    // saves the raised number.
    spnMaxTableDataColumns->setValue(s.MaxTableDataCols());
    spnMaxFileReopenListCount->setValue(s.MaxMRUFiles());
    spnMaxRSFunctionListCount->setValue(s.MaxRSFunctions());

    // 99 marks floating decimals and lies outside the 0 to 15 of the box; SaveOptions writes the
    // same mark.
    if (s.StartupDecimals() == 99) {
        rbtnFloatDefaultDecimalPlaces->setChecked(true);
        // FloatChosen hides this 2; it becomes visible as the starting value when the user changes
        // to Fixed.
        spnFixedNumberOfDecimalPlaces->setValue(2);
        FloatChosen();
    } else {
        rbtnFixedDefaultDecimalPlaces->setChecked(true);
        spnFixedNumberOfDecimalPlaces->setValue(s.StartupDecimals());
        FixedChosen();
    }

    // Only the two indexes the group has are passed on; another stored number sets no button here.
    if (s.StartupRoundingMethod() <= 1)
        rgrpDefaultRoundingMethod->SetItemIndex(s.StartupRoundingMethod());
    if (s.DefaultTrigUnits() == u'D' || s.DefaultTrigUnits() == u'R')
        rgrpDefaultTrigFunctionUnits->SetItemIndex(s.DefaultTrigUnits() == u'D' ? 0 : 1);
    // Each box stands for one bit of the style mask, and a bit that is set converts to true.
    chkSTEBoldFont->setChecked(s.GetTapeScreenTLFontStyleAdjustValue() & fsBold);
    chkSTEUnderlineFont->setChecked(s.GetTapeScreenTLFontStyleAdjustValue() & fsUnderline);

    // The states parameter is a reference to the array itself, so its length is known and one
    // function serves both tables. A text found in neither place gives 0, the single line, so each
    // group gets a choice.
    const auto indexOf = [](const QString &state, const auto &states) {
        for (int i = 0; i < int(std::size(states)); ++i)
            if (state == QLatin1StringView(states[i]))
                return i;
        return 0;
    };
    rgrpGrandTotalCreationDisplayState->SetItemIndex(indexOf(s.GrandTotalCreationDisplayState(), GrandTotalStates));
    rgrpGroupTotalCreationDisplayState->SetItemIndex(indexOf(s.GroupTotalCreationDisplayState(), GroupTotalStates));

    QRadioButton *const dataEntry[] = {rbtnManualStart, rbtnAutoStart, rbtnEnterKeyStart, rbtnAutoEmbed,
                                       rbtnAddingMachine};
    // Stored from 1 but indexed from 0: a stored 4 checks dataEntry[3], the automatic embedding. A
    // number outside 1 to 5 checks nothing.
    if (s.DefaultDataEntry() >= 1 && s.DefaultDataEntry() <= 5)
        dataEntry[s.DefaultDataEntry() - 1]->setChecked(true);

    // A key state above 2 has no button and is shown as 0, the normal character.
    rgrpDefaultDecimalKeyCharacter->SetItemIndex(s.DefaultDecimalKeyState() <= 2 ? s.DefaultDecimalKeyState() : 0);

    // The working copy has to be filled before the row moves below, because selecting an element
    // reads it.
    s.GetTapeScreenColorSchemeCopy(m_scheme);
    TZor_ExtStringGrid &list = grdTapeElementColors->Grid();
    // Row 1 comes first, so that going to row 0 is a real change of row even when the list already
    // stood there.
    list.SetRow(1);
    list.SetRow(0);
    // Selected directly as well, so that m_element is filled without relying on the list to report
    // the move.
    SelectElementRow(list.Row());
}

void TfrmGeneralOptions::SaveOptions()
{
    TApplControlData &s = m_settings;
    s.SetConfirmDeleteLine(chkConfirmDeleteLine->isChecked());
    s.SetConfirmDeleteSeries(chkConfirmDeleteSeries->isChecked());
    s.SetConfirmEraseTape(chkConfirmEraseTape->isChecked());
    s.SetConfirmDisableAnnot(chkConfirmDisableAnnot->isChecked());
    s.SetConfirmEmptyResetTable(chkConfirmEmptyResetTable->isChecked());
    s.SetConfirmDeleteTableColumn(chkConfirmDeleteTableColumn->isChecked());
    s.SetConfirmDeleteTableLine(chkConfirmDeleteTableLine->isChecked());

    s.SetDefaultTapeLineNumbers(chkTCLineNumCol->isChecked());
    s.SetDefaultTapeRunningTotal(chkTCRunningTotalCol->isChecked());
    s.SetDefaultTapeLinks(chkTCLinksCol->isChecked());
    s.SetDefaultTapeAnnotations(chkTCAnnotationsCol->isChecked());

    // The whole working copy goes back, with the elements that were not touched.
    s.SetTapeScreenColorScheme(m_scheme);

    // Starts from the stored font, so properties this page does not show are kept. Family, size,
    // bold and italic are replaced from the page, while underline and strike-out are switched off.
    QFont font = s.TapeScreenFont();
    font.setFamily(lblFontNameValue->text());
    bool sized = false;
    const int size = lblFontSizeValue->text().toInt(&sized);
    // A text that is no number, or a size that is not positive, keeps the size the font had.
    if (sized && size > 0)
        font.setPointSize(size);
    font.setBold(chkFontStyleBold->isChecked());
    font.setItalic(chkFontStyleItalic->isChecked());
    font.setUnderline(false);
    font.setStrikeOut(false);
    s.SetTapeScreenFont(font);

    // Every number as its box shows it, so that no option is dropped for a
    // value out of its range.
    const int tableColumns = BoxValue(spnMaxTableDataColumns);
    const int reopen = BoxValue(spnMaxFileReopenListCount);
    const int recent = BoxValue(spnMaxRSFunctionListCount);
    const int decimals = BoxValue(spnFixedNumberOfDecimalPlaces);
    s.SetMaxTableDataColsValue(tableColumns);
    s.SetMaxMruFiles(reopen);
    s.SetMaxRecentlySelectedFunctions(recent);
    // With Fixed chosen and 4 in the box, 4 is stored. With Float chosen the number in the box is
    // passed over and 99 goes in its place.
    s.SetStartupDecimals(rbtnFloatDefaultDecimalPlaces->isChecked() ? 99 : decimals);

    // The index is negative when no button is checked; the stored method then stays as it was. The
    // other radio groups below are handled in the same way.
    if (const int rounding = rgrpDefaultRoundingMethod->ItemIndex(); rounding >= 0)
        s.SetStartupRoundingMethod(quint8(rounding));
    if (const int units = rgrpDefaultTrigFunctionUnits->ItemIndex(); units >= 0)
        s.SetDefaultTrigUnits(units == 0 ? QChar(u'D') : QChar(u'R'));

    // Built up from nothing, so clearing both boxes stores no emphasis, and a style bit without a
    // box here is not carried over.
    TFontStyles emphasis = 0;
    if (chkSTEBoldFont->isChecked())
        emphasis |= fsBold;
    if (chkSTEUnderlineFont->isChecked())
        emphasis |= fsUnderline;
    s.SetTapeScreenTLFontStyleAdjust(emphasis);

    if (const int grand = rgrpGrandTotalCreationDisplayState->ItemIndex(); grand >= 0)
        s.SetGrandTotalCreationDisplayState(QString::fromLatin1(GrandTotalStates[grand]));
    if (const int group = rgrpGroupTotalCreationDisplayState->ItemIndex(); group >= 0)
        s.SetGroupTotalCreationDisplayState(QString::fromLatin1(GroupTotalStates[group]));

    QRadioButton *const dataEntry[] = {rbtnManualStart, rbtnAutoStart, rbtnEnterKeyStart, rbtnAutoEmbed,
                                       rbtnAddingMachine};
    // The place plus 1 is the stored value, so the fifth button, i = 4, stores 5. When none is
    // checked, the old value stays.
    for (int i = 0; i < int(std::size(dataEntry)); ++i)
        if (dataEntry[i]->isChecked()) {
            s.SetDefaultDataEntry(quint8(i + 1));
            break;
        }

    s.SetShowGrandTotalItemCount(chkShowGrandTotalItemCount->isChecked());
    s.SetShowGroupTotalItemCount(chkShowGroupTotalItemCount->isChecked());
    s.SetShowSeriesTotalItemCount(chkShowSeriesTotalItemCount->isChecked());
    if (const int key = rgrpDefaultDecimalKeyCharacter->ItemIndex(); key >= 0)
        s.SetDefaultDecimalKeyState(quint8(key));

    s.SetAutoIncreaseDecimalPlaces(chkAutoIncreaseDecimalPlaces->isChecked());
    s.SetAutosetTotalType(chkAutoSetTotalType->isChecked());
    s.SetAkeyIsPluskey(chkAkeySameAsPluskey->isChecked());
}

void TfrmGeneralOptions::ApplyClick()
{
    SaveOptions();
    // Posted after the saving, so that the settings are complete by the time the message is
    // handled. Without a post function they are still saved, but no message goes out.
    if (m_post)
        m_post(UM_ApplyGeneralOptions, 0, 0);
    // Comes last, because closing the dialog also sets off its deletion.
    accept();
}

// --- Decimal places -----------------------------------------------------------

void TfrmGeneralOptions::FloatChosen()
{
    // The Tab key now passes the box by, but a click still reaches it, and eventFilter then
    // changes the choice to Fixed.
    spnFixedNumberOfDecimalPlaces->setFocusPolicy(Qt::ClickFocus);
    QPalette hidden = m_spinPalette;
    // Text in the colour of its background hides the number without clearing it, so the same
    // number is there again when Fixed is chosen.
    hidden.setColor(QPalette::Text, m_spinPalette.color(QPalette::Base));
    spnFixedNumberOfDecimalPlaces->setPalette(hidden);
}

void TfrmGeneralOptions::FixedChosen()
{
    // Undoes both changes of FloatChosen; the number itself was left alone, so only the focus
    // policy and the palette need restoring.
    spnFixedNumberOfDecimalPlaces->setFocusPolicy(Qt::StrongFocus);
    spnFixedNumberOfDecimalPlaces->setPalette(m_spinPalette);
}

bool TfrmGeneralOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == spnFixedNumberOfDecimalPlaces && event->type() == QEvent::FocusIn) {
        // setChecked does not emit clicked, so FixedChosen has to be called here to make the
        // number visible again.
        rbtnFixedDefaultDecimalPlaces->setChecked(true);
        FixedChosen();
        spnFixedNumberOfDecimalPlaces->selectAll();
    }
    // The focus event is passed on, because the spin box needs it to show its cursor and take
    // keys.
    return QDialog::eventFilter(watched, event);
}

// --- Colour elements ------------------------------------------------------------

void TfrmGeneralOptions::SetUpElementGrid()
{
    // Only the family and the size come from the tape font. At least 1 point is asked for, since a
    // font sized in pixels reports -1, which is no valid point size.
    QFont font = grdTapeElementColors->Grid().Font();
    font.setFamily(m_settings.TapeScreenFont().family());
    font.setPointSize(std::max(m_settings.TapeScreenFont().pointSize(), 1));
    QStringList names;
    for (const TElementRow &row : ElementRows)
        names << QString::fromLatin1(row.Name);
    // Clamped so that a row outside the table, such as -1 when nothing is selected, takes the
    // nearest entry and does not read past the array.
    const auto cellOf = [](int row) { return ElementRows[std::clamp(row, 0, ElementCount - 1)]; };
    // The functions look the colours up in m_scheme when they are called and copy nothing now. A
    // changed scheme therefore needs a repaint to show, not a new set-up. They hold this, so the
    // list must not outlive the dialog, whose child it is.
    ColorElementList::SetUp(
        *grdTapeElementColors, font, names,
        [this, cellOf](int row) {
            const TElementRow cell = cellOf(row);
            return ColorLib::ToQColor(m_scheme.GetCellColor(cell.State, cell.LineKind, cell.ColumnKind));
        },
        [this, cellOf](int row) {
            const TElementRow cell = cellOf(row);
            return ColorLib::ToQColor(m_scheme.GetCellFontColor(cell.State, cell.LineKind, cell.ColumnKind));
        },
        [this](int row) { SelectElementRow(row); });
}

void TfrmGeneralOptions::SelectElementRow(int row)
{
    // Goes from the row to its name, from the name to the code, and fetches that element into
    // m_element. Later edits change m_element and are written back with SetElement; without that
    // step they would be lost at the next selection.
    m_scheme.GetElement(qvGloPrc::TapeColorElementCode(ElementRowName(row)), m_element);
    ShowSelectedElement();
}

void TfrmGeneralOptions::ShowSelectedElement()
{
    const int code = m_element.ElementId;
    // Only negative and total numbers offer Transparent; for the other elements the button is
    // hidden.
    rbtnBackgroundTransparent->setVisible(code == TapeColorElement::NegativeNumbers ||
                                          code == TapeColorElement::TotalNumbers);
    // The buttons are set here to show the element, not because the user chose something, so their
    // signals stay blocked until the function returns.
    const QSignalBlocker blockers[] = {QSignalBlocker(rbtnBackgroundDefault), QSignalBlocker(rbtnBackgroundSpecified),
                                       QSignalBlocker(rbtnBackgroundTransparent), QSignalBlocker(rbtnFontDefault),
                                       QSignalBlocker(rbtnFontSpecified)};
    const QChar background = m_element.BackgroundMode;
    // The pairs compare one letter with d, s and t, so at most one of them is true.
    ColorElementList::CheckModeButtons({{rbtnBackgroundDefault, background == u'd'},
                                        {rbtnBackgroundSpecified, background == u's'},
                                        {rbtnBackgroundTransparent, background == u't'}});
    const QChar text = m_element.TextMode;
    ColorElementList::CheckModeButtons({{rbtnFontDefault, text == u'd'}, {rbtnFontSpecified, text == u's'}});
    ColorElementList::ShowElement(*lblSelectedElement, m_element);
}

void TfrmGeneralOptions::RefreshSelectedElement()
{
    // Fetched again after SetElement, so that m_element, the buttons and the sample label show
    // what the scheme now holds.
    m_scheme.GetElement(m_element.ElementId, m_element);
    ShowSelectedElement();
    // The list paints from m_scheme and does not notice a change by itself.
    ColorElementList::Repaint(*grdTapeElementColors);
}

void TfrmGeneralOptions::BackgroundModeClick(QChar mode)
{
    // Changes the mode letter alone and leaves the element's colours as they are; the result is
    // read back from the scheme afterwards.
    m_element.BackgroundMode = mode;
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
}

void TfrmGeneralOptions::FontModeClick(QChar mode)
{
    m_element.TextMode = mode;
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
}

void TfrmGeneralOptions::ChooseColor(bool background)
{
    // A copy, handed back to the settings only after a colour was chosen, so a cancelled choice
    // leaves them unchanged.
    QString customColors = m_settings.CustomColors();
    if (!ColorElementList::ChooseElementColor(m_element, background, customColors, this)) {
        // A "Specified Color" click shows the element's mode again.
        ShowSelectedElement();
        return;
    }
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
    // Goes into the settings at once and does not wait for Apply, so the user's custom colours
    // remain even when this dialog is cancelled.
    m_settings.SetCustomColors(customColors);
}

// --- Tape screen font -------------------------------------------------------------

void TfrmGeneralOptions::ChooseFont()
{
    TFontDialogRequest request;
    request.Font = m_settings.TapeScreenFont();
    // Cancelling the font dialog leaves the labels and boxes as they were.
    if (!CommonDialogs::ExecuteFontDialog(request, this))
        return;
    // Only the page changes here; the tape font itself follows in SaveOptions, which reads these
    // controls. A choice of 20 points is shown, and so later saved, as 12.
    lblFontNameValue->setText(request.Font.family());
    // The dialog offers every size; the tapes take 8 to 12.
    lblFontSizeValue->setText(QString::number(std::clamp(request.Font.pointSize(), 8, 12)));
    chkFontStyleBold->setChecked(request.Font.bold());
    chkFontStyleItalic->setChecked(request.Font.italic());
}
