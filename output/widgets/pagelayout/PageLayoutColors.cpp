/*
 * Edits the print colours of six tape elements in a scheme of the page's own, so that the page
 * layout changes only in Apply. One table ties each list row to a scheme cell and, through member
 * pointers, to the flags and colours of the layout and of the defaults; the loops over it replace
 * six copies of the same code. A click changes the working copy m_element, stores it in m_scheme,
 * then reads it back and repaints. Load must follow SetSchemeDefaultColors, since it works out the
 * modes by comparing colours with the defaults.
 */
#include "PageLayoutColors.h"

#include "ColorElementList.h"
#include "ColorLib.h"
#include "qvGloPrc_locale.h"
#include "qvPLDOb.h"
#include "qxPLObj.h"
#include "tExtGridView.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using TFlag = bool TTapePrintColoring::*;
using TColorField = TColor TTapePrintColoring::*;

// One row of the list: its element, the scheme cell that holds its print
// colours, and the page layout's use flags and colours.
struct TElementRow {
    int Code;
    // State and LineKind together pick the scheme cell. The two number elements have a non-zero
    // State and LineKind 0, the four line elements State 0 and a non-zero LineKind; the pair 0, 0
    // is the plain cell that Load and Apply compare with.
    int State;
    int LineKind;
    bool LineElement; // a plain colour means "not used"
    // Member pointers, so one row serves both the layout and the defaults object: the same pointer
    // is applied to either.
    TFlag BackgroundFlag;
    TColorField Background;
    TFlag FontFlag;
    TColorField Font;
};

using P = TTapePrintColoring;
namespace E = TapeColorElement;

// The order here is the order of the list, because a list row is used as an index into this table.
// A new element needs ElementCount raised as well; a count without its entry would leave a row of
// null member pointers.
const TElementRow Rows[TPageLayoutColors::ElementCount] = {
    {E::NegativeNumbers, 1, 0, false, &P::PrintNegNumHiliteColor, &P::NegNumPrintHiliteColor, &P::PrintNegNumFontColor,
     &P::NegNumPrintFontColor},
    {E::TotalNumbers, 3, 0, false, &P::PrintTotalNumHiliteColor, &P::TotalNumPrintHiliteColor,
     &P::PrintTotalNumFontColor, &P::TotalNumPrintFontColor},
    {E::EmbeddedSeriesLines, 0, 6, true, &P::PrintEmbedHiliteColor, &P::EmbedPrintHiliteColor, &P::PrintEmbedFontColor,
     &P::EmbedPrintFontColor},
    {E::LineGroupLines, 0, 5, true, &P::PrintLineGroupHiliteColor, &P::LineGroupPrintHiliteColor,
     &P::PrintLineGroupFontColor, &P::LineGroupPrintFontColor},
    {E::GroupTotalLines, 0, 3, true, &P::PrintGroupTotalHiliteColor, &P::GroupTotalPrintHiliteColor,
     &P::PrintGroupTotalFontColor, &P::GroupTotalPrintFontColor},
    {E::GrandTotalLines, 0, 4, true, &P::PrintGrandTotalHiliteColor, &P::GrandTotalPrintHiliteColor,
     &P::PrintGrandTotalFontColor, &P::GrandTotalPrintFontColor},
};

const TElementRow &RowAt(int row)
{
    // A row outside the table takes the nearest end instead of reading past it: -1 gives row 0 and
    // 6 gives row 5.
    return Rows[std::clamp(row, 0, TPageLayoutColors::ElementCount - 1)];
}

bool IsUsedMode(QChar mode)
{
    // The default ('d') and specified ('s') modes print a colour; transparent ('t') and black
    // ('b') do not.
    return mode == u'd' || mode == u's';
}

// Sets radio buttons that may all end up unchecked.
} // namespace

TPageLayoutColors::TPageLayoutColors(const TPageLayoutPageContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tshTapePLPrintColors"));
    auto *grid = new QGridLayout(this);

    grid->addWidget(new QLabel(QStringLiteral("Tape Entry Text Print Color Elements"), this), 0, 0);
    grdTapeElementColors = new TZor_ExtStringGridView(this);
    grdTapeElementColors->setObjectName(QStringLiteral("grdTapeElementColors"));
    grid->addWidget(grdTapeElementColors, 1, 0, 4, 1);

    grid->addWidget(new QLabel(QStringLiteral("Selected Entry Text Color Element"), this), 0, 1);
    lblSelectedElement = new QLabel(this);
    lblSelectedElement->setObjectName(QStringLiteral("lblSelectedElement"));
    lblSelectedElement->setAlignment(Qt::AlignCenter);
    lblSelectedElement->setAutoFillBackground(true);
    lblSelectedElement->setFrameShape(QFrame::Box);
    lblSelectedElement->setMinimumHeight(28);
    grid->addWidget(lblSelectedElement, 1, 1);

    const auto radio = [](const char *name, const char *caption, QWidget *parent) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), parent);
        button->setObjectName(QLatin1StringView(name));
        return button;
    };
    const auto chooser = [](const char *name, QWidget *parent) {
        auto *button = new QPushButton(QStringLiteral("Choose..."), parent);
        button->setObjectName(QLatin1StringView(name));
        button->setToolTip(QStringLiteral("Click to choose a color from a list of colors."));
        return button;
    };
    // Radio buttons exclude each other among the children of one parent, so the two group boxes
    // keep the background choice and the font choice independent.
    auto *background = new QGroupBox(QStringLiteral(" Background Color "), this);
    rbtnBGDefaultColor = radio("rbtnBGDefaultColor", "Default Color", background);
    rbtnBGSpecifiedColor = radio("rbtnBGSpecifiedColor", "Specified Color", background);
    rbtnBGTransparentColor = radio("rbtnBGTransparentColor", "Transparent", background);
    btnChooseElementBGColor = chooser("btnChooseElementBGColor", background);
    auto *backgroundLayout = new QGridLayout(background);
    backgroundLayout->addWidget(rbtnBGDefaultColor, 0, 0);
    backgroundLayout->addWidget(rbtnBGSpecifiedColor, 1, 0);
    backgroundLayout->addWidget(btnChooseElementBGColor, 1, 1);
    backgroundLayout->addWidget(rbtnBGTransparentColor, 2, 0);
    grid->addWidget(background, 2, 1);

    auto *font = new QGroupBox(QStringLiteral(" Font Color "), this);
    rbtnFontDefaultColor = radio("rbtnFontDefaultColor", "Default Color", font);
    rbtnFontSpecifiedColor = radio("rbtnFontSpecifiedColor", "Specified Color", font);
    rbtnFontBlackColor = radio("rbtnFontBlackColor", "Black", font);
    btnChooseElementFontColor = chooser("btnChooseElementFontColor", font);
    auto *fontLayout = new QGridLayout(font);
    fontLayout->addWidget(rbtnFontDefaultColor, 0, 0);
    fontLayout->addWidget(rbtnFontSpecifiedColor, 1, 0);
    fontLayout->addWidget(btnChooseElementFontColor, 1, 1);
    fontLayout->addWidget(rbtnFontBlackColor, 2, 0);
    grid->addWidget(font, 3, 1);

    auto *steps = new QPlainTextEdit(this);
    steps->setObjectName(QStringLiteral("mmoSetColorProcedure"));
    steps->setReadOnly(true);
    // Without focus the steps text is passed over by the Tab key and the keyboard stays with the
    // controls that edit.
    steps->setFocusPolicy(Qt::NoFocus);
    steps->setPlainText(QStringLiteral("1) Select color element from list.\n2) Set element colors.\n"
                                       "3) Repeat steps 1 and 2 until done.\n4) Click Apply button to apply colors."));
    grid->addWidget(steps, 4, 1);

    grid->addWidget(new QLabel(QStringLiteral("NOTE:  All color values apply to all tapes printed from this file."), this),
                    5, 0, 1, 2);
    btnSaveColorSchemeAsDefault = new QPushButton(QStringLiteral("Sa&ve Color Scheme As Default"), this);
    btnSaveColorSchemeAsDefault->setObjectName(QStringLiteral("btnSaveColorSchemeAsDefault"));
    btnSaveColorSchemeAsDefault->setToolTip(
        QStringLiteral("Saves this color scheme as the initial setting for all printed tapes in a newly created "
                       "file.  Has no effect on the currently displayed tape."));
    grid->addWidget(btnSaveColorSchemeAsDefault, 6, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(7, 1);

    // The clicked signal comes from a click, not from setChecked, so showing another element
    // cannot write a mode into the scheme.
    connect(rbtnBGDefaultColor, &QRadioButton::clicked, this, [this] { BackgroundModeClick(u'd'); });
    connect(rbtnBGTransparentColor, &QRadioButton::clicked, this, [this] { BackgroundModeClick(u't'); });
    connect(rbtnFontDefaultColor, &QRadioButton::clicked, this, [this] { FontModeClick(u'd'); });
    connect(rbtnFontBlackColor, &QRadioButton::clicked, this, [this] { FontModeClick(u'b'); });
    connect(rbtnBGSpecifiedColor, &QRadioButton::clicked, this, [this] {
        btnChooseElementBGColor->setFocus();
        ChooseColor(true);
    });
    connect(rbtnFontSpecifiedColor, &QRadioButton::clicked, this, [this] {
        btnChooseElementFontColor->setFocus();
        ChooseColor(false);
    });
    connect(btnChooseElementBGColor, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    connect(btnChooseElementFontColor, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    connect(btnSaveColorSchemeAsDefault, &QPushButton::clicked, this, [this] { SaveColorSchemeAsDefault(); });

    // The list in the grid's font, each cell in its element's colours.
    QStringList names;
    for (const TElementRow &row : Rows)
        names << qvGloPrc::TapeColorElementName(row.Code);
    // The callbacks read m_scheme each time they are called, so a change in the scheme needs only
    // a repaint of the list, not a new set-up.
    ColorElementList::SetUp(
        *grdTapeElementColors, grdTapeElementColors->Grid().Font(), names,
        [this](int row) {
            const TElementRow &r = RowAt(row);
            return ColorLib::ToQColor(m_scheme.GetCellColor(r.State, r.LineKind, 0));
        },
        [this](int row) {
            const TElementRow &r = RowAt(row);
            return ColorLib::ToQColor(m_scheme.GetCellFontColor(r.State, r.LineKind, 0));
        },
        [this](int row) {
            // The element is found by the name shown in the cell, so the names put in the list
            // must be ones that TapeColorElementCode turns back into their codes.
            m_scheme.GetElement(qvGloPrc::TapeColorElementCode(grdTapeElementColors->Grid().Cells(0, row)),
                                m_element);
            ShowSelectedElement();
        });
    grdTapeElementColors->Grid().SetOptions(grdTapeElementColors->Grid().Options() | goThumbTracking);

    // AttachHint may be empty, and calling an empty std::function throws.
    if (m_context.AttachHint)
        for (QPushButton *button : {btnChooseElementBGColor, btnChooseElementFontColor, btnSaveColorSchemeAsDefault})
            m_context.AttachHint(button, button->toolTip());

    // The defaults go into the scheme before the first element is copied out of it and before any
    // Load compares colours with them.
    SetSchemeDefaultColors();
    SelectRow(0);
    m_scheme.GetElement(Rows[0].Code, m_element);
    ShowSelectedElement();
}

void TPageLayoutColors::Load()
{
    if (m_context.PageLayout)
        Load(*m_context.PageLayout);
}

void TPageLayoutColors::Apply()
{
    if (m_context.PageLayout)
        Apply(*m_context.PageLayout);
}

// Sets only the default colours of each element; its modes and own colours stay. Without a
// defaults object the scheme keeps the defaults it has. m_element is a copy and is not renewed
// here, so a caller that shows it must read it again.
void TPageLayoutColors::SetSchemeDefaultColors()
{
    const TPageLayoutDefaults *defaults = m_context.Defaults;
    if (!defaults)
        return;
    for (const TElementRow &row : Rows) {
        TTapeColorElement *e = m_scheme.Element(row.Code);
        e->DefaultBackground = defaults->*row.Background;
        e->DefaultText = defaults->*row.Font;
    }
}

// The layout stores a flag and a colour but no mode, so the mode is derived from them.
// SetSchemeDefaultColors must have run first, or the comparison is made with other defaults.
void TPageLayoutColors::Load(const TTapePrintColoring &layout)
{
    const TColor plainBackground = m_scheme.GetCellColor(0, 0, 0);
    const TColor plainText = m_scheme.GetCellFontColor(0, 0, 0);
    for (const TElementRow &row : Rows) {
        TTapeColorElement *e = m_scheme.Element(row.Code);
        e->Background = layout.*row.Background;
        e->Text = layout.*row.Font;
        // The order of the tests decides. A cleared flag gives 't' whatever the colour is; with
        // the flag set, a colour equal to both the default and the plain background gives 'd', one
        // equal only to the plain background gives 't', and any other gives 's'.
        if (!(layout.*row.BackgroundFlag))
            e->BackgroundMode = u't';
        else if (ColorLib::SameColor(e->Background, e->DefaultBackground))
            e->BackgroundMode = u'd';
        else if (ColorLib::SameColor(e->Background, plainBackground))
            e->BackgroundMode = u't';
        else
            e->BackgroundMode = u's';
        // The same order for the font, with 'b' in the place of 't'.
        if (!(layout.*row.FontFlag))
            e->TextMode = u'b';
        else if (ColorLib::SameColor(e->Text, e->DefaultText))
            e->TextMode = u'd';
        else if (ColorLib::SameColor(e->Text, plainText))
            e->TextMode = u'b';
        else
            e->TextMode = u's';
    }
    // Going through row 1 makes the step to row 0 a change of row even if row 0 was current, so
    // the first element is read anew from the scheme just filled.
    SelectRow(1);
    SelectRow(0);
}

// Writes the colours as the scheme's cells give them, not the Background and Text fields of the
// element. The colours are stored even when their flag is false.
void TPageLayoutColors::Apply(TTapePrintColoring &layout) const
{
    const TColor plainBackground = m_scheme.GetCellColor(0, 0, 0);
    const TColor plainText = m_scheme.GetCellFontColor(0, 0, 0);
    for (const TElementRow &row : Rows) {
        const TTapeColorElement *e = m_scheme.Element(row.Code);
        const TColor background = m_scheme.GetCellColor(row.State, row.LineKind, 0);
        const TColor text = m_scheme.GetCellFontColor(row.State, row.LineKind, 0);
        bool useBackground = IsUsedMode(e->BackgroundMode);
        bool useText = IsUsedMode(e->TextMode);
        // A line element whose colour equals the plain one is stored as not used, even in mode
        // 's'. A grand total line with a specified background equal to the plain background
        // therefore gets a false flag, and the next Load shows it as 't'. The two number elements
        // keep the flag that their mode gives.
        if (row.LineElement) {
            if (ColorLib::SameColor(background, plainBackground))
                useBackground = false;
            if (ColorLib::SameColor(text, plainText))
                useText = false;
        }
        layout.*row.BackgroundFlag = useBackground;
        layout.*row.Background = background;
        layout.*row.FontFlag = useText;
        layout.*row.Font = text;
    }
}

void TPageLayoutColors::SelectRow(int row)
{
    TZor_ExtStringGrid &list = grdTapeElementColors->Grid();
    // The fallback reads list.Row() and not the argument, so the element shown matches the row the
    // list really has.
    if (!list.SetRow(row)) {
        // The current row already: show it again.
        m_scheme.GetElement(qvGloPrc::TapeColorElementCode(list.Cells(0, list.Row())), m_element);
        ShowSelectedElement();
    }
    // Done in both cases, because after a Load the colours of the other rows may have changed too.
    ColorElementList::Repaint(*grdTapeElementColors);
}

void TPageLayoutColors::ShowSelectedElement()
{
    // The blockers last to the end of the method, so checking the buttons below sends no signals.
    const QSignalBlocker blockers[] = {QSignalBlocker(rbtnBGDefaultColor),   QSignalBlocker(rbtnBGSpecifiedColor),
                                       QSignalBlocker(rbtnBGTransparentColor), QSignalBlocker(rbtnFontDefaultColor),
                                       QSignalBlocker(rbtnFontSpecifiedColor), QSignalBlocker(rbtnFontBlackColor)};
    const QChar background = m_element.BackgroundMode;
    ColorElementList::CheckModeButtons({{rbtnBGDefaultColor, background == u'd'},
                  {rbtnBGSpecifiedColor, background == u's'},
                  {rbtnBGTransparentColor, background == u't'}});
    const QChar text = m_element.TextMode;
    ColorElementList::CheckModeButtons({{rbtnFontBlackColor, text == u'b'},
                  {rbtnFontDefaultColor, text == u'd'},
                  {rbtnFontSpecifiedColor, text == u's'}});
    ColorElementList::ShowElement(*lblSelectedElement, m_element);
}

// Reads the element back from the scheme, which overwrites m_element. A changed m_element must go
// through SetElement first, or the change is lost here.
void TPageLayoutColors::RefreshSelectedElement()
{
    m_scheme.GetElement(m_element.ElementId, m_element);
    ShowSelectedElement();
    ColorElementList::Repaint(*grdTapeElementColors);
}

void TPageLayoutColors::BackgroundModeClick(QChar mode)
{
    // Only the mode changes; the specified colour stays in the element.
    m_element.BackgroundMode = mode;
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
}

void TPageLayoutColors::FontModeClick(QChar mode)
{
    m_element.TextMode = mode;
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
}

void TPageLayoutColors::ChooseColor(bool background)
{
    // The custom colours travel as one text that the dialog may alter. They are handed back only
    // after a colour was chosen, and either seam may be empty.
    QString customColors = m_context.Seams.GetCustomColors ? m_context.Seams.GetCustomColors() : QString();
    // A false result leaves the scheme as it was. The radio button the user clicked is already
    // checked by then, so the buttons have to be set again from m_element.
    if (!ColorElementList::ChooseElementColor(m_element, background, customColors, this)) {
        // A "Specified Color" click shows the element's mode again.
        ShowSelectedElement();
        return;
    }
    m_scheme.SetElement(m_element);
    RefreshSelectedElement();
    if (m_context.Seams.SetCustomColors)
        m_context.Seams.SetCustomColors(customColors);
}

// Stores the edited scheme in the defaults and saves them; the page layout is not touched. The
// flags follow the modes alone, without the plain-colour rule that Apply has for line elements:
// 'd' and 's' give true, 't' and 'b' give false.
void TPageLayoutColors::SaveColorSchemeAsDefault()
{
    TPageLayoutDefaults *defaults = m_context.Defaults;
    if (!defaults)
        return;
    for (const TElementRow &row : Rows) {
        const TTapeColorElement *e = m_scheme.Element(row.Code);
        defaults->*row.FontFlag = e->TextMode != u'b';
        defaults->*row.Font = m_scheme.GetCellFontColor(row.State, row.LineKind, 0);
        defaults->*row.BackgroundFlag = e->BackgroundMode != u't';
        defaults->*row.Background = m_scheme.GetCellColor(row.State, row.LineKind, 0);
    }
    defaults->SaveDefaults();
    // The scheme takes over the new defaults only after the loop has read all its cells, and the
    // selected element is then read again because its copy still holds the former defaults.
    SetSchemeDefaultColors();
    RefreshSelectedElement();
}
