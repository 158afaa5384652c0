/*
 * Runs the modal Page Layout dialog, of which one instance exists at a time. The constructor
 * fetches tapes, table manager, layout and report properties through the mediator, builds the tabs
 * and copies the texts of the tapes; showing the form then loads the controls. Edits stay in the
 * controls and in the copied tape texts until Apply has validated everything and writes it back.
 * Page changes and lost focus run the same checks earlier and lead the user back to the failing
 * box. The save-as-default buttons write to a separate defaults object and leave the open document
 * alone.
 */
#include "Pglayout.h"

#include "CommonDialogs.h"
#include "DocumentFileKeys.h"
#include "HelpContext.h"
#include "LocaleInfo.h"
#include "PageLayoutColors.h"
#include "PageLayoutTableColumns.h"
#include "PageLayoutTapeColumns.h"
#include "PageSwitchKeys.h"
#include "PrintedTextBoxes.h"
#include "RadioGroup.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "StringLb.h"
#include "WhatsThisMenu.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvPLDOb.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "tRptProp.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString DesignedCaption = QStringLiteral("Printed Page Layout");

constexpr int HelpTapeText = 13010;
constexpr int HelpTapeMisc = 13020;
constexpr int HelpTableText = 13040;
constexpr int HelpTablePageLayout = 13050;

// These values are tab indexes, so they must follow the order in which CreateControls adds the
// pages. They hold without a table too, because FormShow hides the table tabs instead of removing
// them.
enum TOuterPage { PageTapeText = 0, PageTapeLayout = 1, PageTableText = 2, PageTableLayout = 3, PageTableColumns = 4 };
// Tab indexes within the Tape Page Layout page, again in the order in which the tabs are added.
enum TInnerPage { InnerMisc = 0, InnerTapeColumns = 1, InnerColors = 2 };

constexpr long double MillimetresPerInch = 25.4L;
// Point sizes are clamped to this range when a font is chosen, applied or saved as default.
constexpr int MinFontSize = 8;
constexpr int MaxFontSize = 14;

// The open form, or nullptr. GetPageLayoutForm sets it and the destructor clears it, so a form
// that has closed and deleted itself is not handed out again.
TfrmPageLayout *Instance = nullptr;

// A title and a page heading take no text a document file could not keep.
void LimitPrintedLines(QLineEdit *title, QLineEdit *heading)
{
    // More than the line of the file could take, whatever it holds.
    title->setMaxLength(DocumentFile::MaxValueLength);
    heading->setMaxLength(DocumentFile::MaxValueLength);
    // Each validator has its edit as parent and is deleted together with it.
    title->setValidator(new TPrintedLineValidator(QStringLiteral("Title="), QStringLiteral("title"), title));
    heading->setValidator(
        new TPrintedLineValidator(QStringLiteral("PageHeading="), QStringLiteral("page heading"), heading));
}

// A memo's lines as the tape keeps them: one line per line of the memo, an
// empty memo none.
QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is answered here. A text
    // such as "a\n" does give two lines, "a" and an empty one.
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

// The note lines the memo shows: joined as the print joins them, without
// the line break that ends the last line, so that the memo read back gives
// the same lines.
void ShowMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    QString text = StringLb::JoinLines(lines);
    // Just one break is removed, so blank lines at the end survive: "a\r\n\r\n" is shown as "a\n",
    // which MemoLines splits into "a" and an empty line again.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(text);
    // NoteOfMemo and StoreCurrentTapeTexts take the modified flag as a sign of a user's edit, so
    // text that was merely loaded must not carry it.
    memo->document()->setModified(false);
}

// The note after the memo: the lines it was shown with while nobody edited
// it.
QStringList NoteOfMemo(const QPlainTextEdit *memo, const QStringList &shown)
{
    // Returning the original list avoids losses of the round trip. A note of one empty line, for
    // example, shows as an empty memo and would read back as no lines at all.
    return memo->document()->isModified() ? MemoLines(memo) : shown;
}

// The caption of an entry of the labelled list: the text before " - "
// after the leading blanks.
QString CaptionOfLabelEntry(const QString &entry)
{
    // Undoes the format written by FillLabeledAuxTapes: "  A - Rent" gives "A", the text by which
    // the tape's tab is found.
    const QString text = StringLb::TrimLeadingSpaces(entry);
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    return dash < 0 ? text : text.left(dash);
}

// Turns a radio item into the orientation name that reports and defaults store. With no item
// chosen (-1) the caller's fallback comes back, so the present orientation stays.
QString OrientationOfItem(int item, const QString &fallback)
{
    if (item == 0)
        return QStringLiteral("Portrait");
    if (item == 1)
        return QStringLiteral("Landscape");
    return fallback;
}

// The reverse of OrientationOfItem. The comparison is exact, and an unknown name gives -1, which
// the apply and save code treats as nothing chosen.
int OrientationItem(const QString &orientation)
{
    if (orientation == QLatin1String("Portrait"))
        return 0;
    if (orientation == QLatin1String("Landscape"))
        return 1;
    return -1;
}

// Units other than inches and millimetres have no radio item and give -1; LoadReport and
// ChosenUnit then fall back to the number of the report's own unit.
int UnitItem(TPrintUnits units)
{
    switch (units) {
    case TPrintUnits::Inches:
        return 0;
    case TPrintUnits::Millimetres:
        return 1;
    default:
        return -1;
    }
}

// The unit a margin box is read in: the chosen one, else the report's own.
int ChosenUnit(const TReportControls &report)
{
    const int item = report.Units->ItemIndex();
    if (item >= 0)
        return item;
    // The same fallback as in LoadReport, so the chosen unit still equals ShownUnit while neither
    // radio item is set.
    return static_cast<int>(report.Props->Units());
}

// Pixels along one axis in a unit (0 inches, 1 millimetres, else pixels).
long double PixelsInUnit(qint32 pixels, qint32 pixelsPerInch, int unit)
{
    // At 200 pixels per inch, 300 pixels give 1.5 for inches and 38.1 for millimetres. Any other
    // unit returns the pixel count as it is. A resolution of zero or less gives 0 instead of a
    // division by zero.
    if (unit != 0 && unit != 1)
        return pixels;
    if (pixelsPerInch <= 0)
        return 0.0L;
    const long double inches = static_cast<long double>(pixels) / pixelsPerInch;
    return unit == 0 ? inches : inches * MillimetresPerInch;
}

// Combines the two boxes into one style value: neither gives 0, both give fsBold and fsUnderline
// together.
TFontStyles TotalLineStyle(const QCheckBox *bold, const QCheckBox *underline)
{
    TFontStyles bits = 0;
    if (bold->isChecked())
        bits = fsBold;
    if (underline->isChecked())
        bits |= fsUnderline;
    return bits;
}

} // namespace

// Returns the open form if there is one; the arguments then have no effect. The form deletes
// itself when it closes, so callers should not keep the pointer beyond that.
TfrmPageLayout *GetPageLayoutForm(QWidget *owner, TStMediator *mediator, const TPageLayoutFormSeams &seams)
{
    if (!Instance)
        Instance = new TfrmPageLayout(owner, mediator, seams);
    return Instance;
}

// The order matters here: the parameters fill the context, the context and the hint menu must
// exist before the pages are built, and the tape texts are copied last. Nothing is loaded into the
// controls yet; that waits for the first show.
TfrmPageLayout::TfrmPageLayout(QWidget *owner, TStMediator *mediator, TPageLayoutFormSeams seams)
    : QDialog(owner), m_mediator(mediator), m_seams(std::move(seams))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    TMedPageLayoutFormParams params;
    // Without a mediator the parameters keep their initial values, and the code below works with
    // whatever those are.
    if (m_mediator)
        m_mediator->Handle(QStringLiteral("FileMgr_GetPageLayoutFormParams"), nullptr, &params);
    FActiveTape = params.ActiveTape;
    FMainTape = params.MainTape;
    FMemoryTape = params.MemoryTape;
    FSideTape = params.SideTape;
    FTableManager = params.TableManager;
    FAuxTapeManager = params.AuxTapeManager;
    FPageLayout = params.PageLayout;
    FTapeReportProps = params.TapeReportProperties;
    FTableReportProps = params.TablesReportProperties;
    FVisiblePageKind = params.VisiblePageKind;
    m_fileName = QFileInfo(params.FileName).fileName();

    setWindowTitle(QStringLiteral("Tallivorne - ") + DesignedCaption + QStringLiteral(" - ") + m_fileName);

    // The column pages keep a reference to m_context, not a copy, so it has to stay a member. It
    // is filled before CreateControls because the page constructors already call AttachHint.
    m_context.PageLayout = FPageLayout;
    m_context.MainTape = FMainTape;
    m_context.TableManager = FTableManager;
    m_context.Defaults = Defaults();
    m_context.Seams = m_seams;
    m_context.RejectBox = [this](QWidget *box) { RejectBox(box); };
    m_context.AttachHint = [this](QWidget *control, const QString &hint) { Hint(control, hint); };

    // Created before the controls, since Hint attaches each control to this menu as soon as the
    // control is made.
    pmnuLayoutWhatIsThis = new TWhatsThisMenu(this, m_seams.HintWindow ? m_seams.HintWindow
                                                                        : std::function<TZor_HintWindow *()>());
    CreateControls();

    // The texts of every enabled tape, sorted by tape id.
    const auto addEntry = [this](TCalculator *tape) {
        // Tapes that are not present are skipped, so the optional ones can be passed without a
        // check.
        if (!tape)
            return;
        // The entry holds a copy of the tape's texts. Edits change the copy, and ApplyAll writes
        // it to the tape, so Cancel has nothing to undo.
        auto entry = std::make_unique<TATapesPrintedPageText>();
        entry->Tape = tape;
        entry->TapeId = tape->TapeLetter();
        entry->TapeCaption = tape->TapeName();
        entry->Title = tape->DefaultTitle();
        entry->PageHeading = tape->DefaultPageHeader();
        entry->TapeLabel = tape->TapeLabel();
        entry->NoteLines = tape->NoteLines();
        entry->IsCurrentTape = tape == FActiveTape;
        FTapeTexts.push_back(std::move(entry));
    };
    addEntry(FMainTape);
    addEntry(FMemoryTape);
    addEntry(FSideTape);
    if (FAuxTapeManager && FAuxTapeManager->GetAuxTapeCount() > 0)
        for (TCalculator *tape = FAuxTapeManager->GetFirstAuxTape(); tape; tape = FAuxTapeManager->GetNextAuxTape())
            addEntry(tape);
    // Entries with equal ids keep the order in which they were added. BuildTapeTabs and
    // FillLabeledAuxTapes walk this sorted list, which puts the auxiliary tapes in id order in
    // both places.
    std::stable_sort(FTapeTexts.begin(), FTapeTexts.end(),
                     [](const auto &a, const auto &b) { return a->TapeId < b->TapeId; });
}

TfrmPageLayout::~TfrmPageLayout()
{
    if (Instance == this)
        Instance = nullptr;
}

// ---------------------------------------------------------------------------
// Controls

void TfrmPageLayout::Hint(QWidget *control, const QString &hint)
{
    // One text serves both the tool tip and the "what is this" menu, so the two cannot drift
    // apart.
    control->setToolTip(hint);
    pmnuLayoutWhatIsThis->Attach(control, hint);
}

QCheckBox *TfrmPageLayout::NewCheckBox(const QString &caption, const QString &hint)
{
    // Made without a parent; the box gets one when its layout is installed on or added to a page.
    auto *box = new QCheckBox(caption);
    Hint(box, hint);
    return box;
}

// Builds the tabs in the order that TOuterPage and TInnerPage number them, then the button row,
// and connects the signals at the end. Inserting a page elsewhere means renumbering those enums.
void TfrmPageLayout::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    pgePageLayout = new QTabWidget(this);
    pgePageLayout->tabBar()->setUsesScrollButtons(false); // every page's tab in sight
    layout->addWidget(pgePageLayout);

    tshTapeText = CreateTapeTextPage();
    pgePageLayout->addTab(tshTapeText, QStringLiteral("&1 Tape Text"));

    tshTapePageLayout = new QWidget;
    auto *tapeLayout = new QVBoxLayout(tshTapePageLayout);
    pgeTapePageLayout = new QTabWidget(tshTapePageLayout);
    tapeLayout->addWidget(pgeTapePageLayout);
    tshTapePLMisc = CreateMiscPage();
    pgeTapePageLayout->addTab(tshTapePLMisc, QStringLiteral("Misc"));
    // The page is kept under two pointers: as an IPageLayoutPage for loading, checking and
    // applying, and as a plain widget for the tab. The interface itself is no QWidget, so one
    // pointer could not serve both uses.
    auto *tapeColumns = new TPageLayoutTapeColumns(m_context);
    m_tapeColumns = tapeColumns;
    tshTapePLTapeColumns = tapeColumns;
    pgeTapePageLayout->addTab(tshTapePLTapeColumns, QStringLiteral("Tape Columns"));
    auto *colors = new TPageLayoutColors(m_context);
    m_colors = colors;
    tshTapePLPrintColors = colors;
    pgeTapePageLayout->addTab(tshTapePLPrintColors, QStringLiteral("Colors"));
    pgePageLayout->addTab(tshTapePageLayout, QStringLiteral("&2 Tape Page Layout"));

    tshTableText = CreateTableTextPage();
    pgePageLayout->addTab(tshTableText, QStringLiteral("&3 Table Text"));
    tshTablePageLayout = CreateTablePageLayoutPage();
    pgePageLayout->addTab(tshTablePageLayout, QStringLiteral("&4 Table Page Layout"));
    auto *tableColumns = new TPageLayoutTableColumns(m_context);
    m_tableColumns = tableColumns;
    tshTableColumns = tableColumns;
    pgePageLayout->addTab(tshTableColumns, QStringLiteral("&5 Table Columns"));

    auto *buttons = new QHBoxLayout;
    btnSaveTapeTextAsDefault = new QPushButton(QStringLiteral("Sa&ve Tape Title - Page Heading As Default"));
    Hint(btnSaveTapeTextAsDefault,
         QStringLiteral("Saves this Tape Title and Page Heading as the initial setting for all printed tapes in a "
                        "newly created file.  Has no effect on the currently displayed tape."));
    btnApply = new QPushButton(QStringLiteral("&Apply"));
    Hint(btnApply, QStringLiteral("Applys all page layout print settings to the currently enabled tapes and table.  "
                                  "Has no effect on the settings saved as defaults."));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"));
    Hint(btnCancel, QStringLiteral("Cancels any changes to the page layout print settings for the currently enabled "
                                   "tapes and table.  Has no effect on the settings saved as defaults."));
    btnHelp = new QPushButton(QStringLiteral("Help"));
    buttons->addWidget(btnSaveTapeTextAsDefault);
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    // Pressing Enter in a line edit triggers Apply, with the full validation that goes with it.
    btnApply->setDefault(true);

    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    SetHelpKey(*this, *btnHelp);
    PageSwitchKeys::Install(*this);
    connect(btnSaveTapeTextAsDefault, &QPushButton::clicked, this, [this] { SaveTapeTextAsDefault(); });
    // Connected after the pages were added, because adding the first tab to an empty tab widget
    // already emits currentChanged.
    connect(pgePageLayout, &QTabWidget::currentChanged, this, [this](int index) { OuterPageChanged(index); });
    connect(pgeTapePageLayout, &QTabWidget::currentChanged, this, [this](int index) { InnerPageChanged(index); });

    // Collects the boxes to be checked when the focus leaves them: the four margins of both
    // reports and the column-group boxes of the two column pages. The event filter ignores line
    // edits that are not in this list.
    for (QLineEdit *box : TapeReport.Margins)
        m_checkedBoxes.push_back(box);
    for (QLineEdit *box : TableReport.Margins)
        m_checkedBoxes.push_back(box);
    for (IPageLayoutPage *page : {m_tapeColumns, m_tableColumns})
        if (QLineEdit *box = page->ColumnGroupBox())
            m_checkedBoxes.push_back(box);
    for (QLineEdit *box : m_checkedBoxes)
        box->installEventFilter(this);
}

// Holds one set of edits that all tapes share; the tab bar decides whose texts they show. The list
// of labelled auxiliary tapes above it starts hidden and appears when FillLabeledAuxTapes finds
// something to list.
QWidget *TfrmPageLayout::CreateTapeTextPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    lstLabeledAuxTapes = new QListWidget;
    Hint(lstLabeledAuxTapes, QStringLiteral("Contains a list of all Auxiliary Tapes that have a label."));
    lstLabeledAuxTapes->setVisible(false);
    lstLabeledAuxTapes->setMaximumHeight(80);
    grid->addWidget(lstLabeledAuxTapes, 0, 0, 1, 2);

    tabEnabledTapes = new QTabBar;
    tabEnabledTapes->setExpanding(false);
    // This first tab is permanent: BuildTapeTabs removes and adds only the tabs after it. It is
    // added before the signal is connected, so TapeTabChanged does not run during construction.
    tabEnabledTapes->addTab(QStringLiteral("Tape"));
    grid->addWidget(tabEnabledTapes, 1, 0, 1, 2);

    edtTitle = new QLineEdit;
    Hint(edtTitle, QStringLiteral("Enter a title to be printed at the top of each page of a printed tape.  Separate "
                                  "lines in a multi-line title with a semi-colon (;)."));
    auto *titleLabel = new QLabel(QStringLiteral("&Title:"));
    titleLabel->setBuddy(edtTitle);
    edtPageHeading = new QLineEdit;
    Hint(edtPageHeading, QStringLiteral("Enter a page heading to print in the upper left corner of each page of a "
                                        "printed tape.  Separate lines in a multi-line page heading with a semi-colon "
                                        "(;)."));
    auto *headingLabel = new QLabel(QStringLiteral("&Page  Heading:"));
    headingLabel->setBuddy(edtPageHeading);
    LimitPrintedLines(edtTitle, edtPageHeading);
    mmoNoteText = new TNoteTextEdit;
    mmoNoteText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next control instead of typing a tab into the note.
    mmoNoteText->setTabChangesFocus(true);
    Hint(mmoNoteText, QStringLiteral("Enter a note to be printed at the top of the first page of a printed tape."));
    auto *noteLabel = new QLabel(QStringLiteral("&Note Text:"));
    noteLabel->setBuddy(mmoNoteText);

    grid->addWidget(titleLabel, 2, 0);
    grid->addWidget(edtTitle, 2, 1);
    grid->addWidget(headingLabel, 3, 0);
    grid->addWidget(edtPageHeading, 3, 1);
    grid->addWidget(noteLabel, 4, 0, Qt::AlignTop);
    grid->addWidget(mmoNoteText, 4, 1);

    connect(tabEnabledTapes, &QTabBar::currentChanged, this, [this](int index) { TapeTabChanged(index); });
    connect(lstLabeledAuxTapes, &QListWidget::itemClicked, this, [this] { LabeledAuxTapeClicked(); });
    return page;
}

QWidget *TfrmPageLayout::CreateTableTextPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    edtTableTitle = new QLineEdit;
    Hint(edtTableTitle, QStringLiteral("Enter a title to be printed at the top of each page of a printed table.  "
                                       "Separate lines in a multi-line title with a semi-colon (;)."));
    auto *titleLabel = new QLabel(QStringLiteral("&Title:"));
    titleLabel->setBuddy(edtTableTitle);
    edtTablePageHeading = new QLineEdit;
    Hint(edtTablePageHeading, QStringLiteral("Enter a page heading to print in the upper left corner of each page of "
                                             "a printed table.  Separate lines in a multi-line page heading with a "
                                             "semi-colon (;)."));
    auto *headingLabel = new QLabel(QStringLiteral("&Page  Heading:"));
    headingLabel->setBuddy(edtTablePageHeading);
    LimitPrintedLines(edtTableTitle, edtTablePageHeading);
    mmoTableNoteText = new TNoteTextEdit;
    mmoTableNoteText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoTableNoteText->setTabChangesFocus(true);
    Hint(mmoTableNoteText,
         QStringLiteral("Enter a note to be printed at the top of the first page of a printed table."));
    auto *noteLabel = new QLabel(QStringLiteral("&Note Text:"));
    noteLabel->setBuddy(mmoTableNoteText);
    // This button sits on its own page and so needs no visibility handling, unlike its tape
    // counterpart, which lies below the tabs and is shown by UpdateTapeTextDefaultButton.
    btnSaveTableTextAsDefault = new QPushButton(QStringLiteral("Sa&ve Table Title - Page Heading As Default"));
    Hint(btnSaveTableTextAsDefault,
         QStringLiteral("Saves this Table Title and Page Heading as the initial setting for the printed table in a "
                        "newly created file.  Has no effect on the currently displayed table."));
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(edtTableTitle, 0, 1);
    grid->addWidget(headingLabel, 1, 0);
    grid->addWidget(edtTablePageHeading, 1, 1);
    grid->addWidget(noteLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(mmoTableNoteText, 2, 1);
    grid->addWidget(btnSaveTableTextAsDefault, 3, 1, Qt::AlignLeft);
    connect(btnSaveTableTextAsDefault, &QPushButton::clicked, this, [this] { SaveTableTextAsDefault(); });
    return page;
}

// Makes the orientation, unit, margin and font controls for one report and stores them in the
// given struct. The same code serves tape and table. Props is not set here; LoadReport does that
// before values are shown.
QWidget *TfrmPageLayout::CreateReportControls(TReportControls &report, bool table)
{
    const QString thing = table ? QStringLiteral("table") : QStringLiteral("tape");
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    report.Orientation = new TRadioGroup(QString(), {QStringLiteral("po&rtrait     "), QStringLiteral("&landscape")}, 2);
    Hint(report.Orientation, QStringLiteral("Sets the page orientation for the printed %1.").arg(thing));
    report.Units = new TRadioGroup(QString(), {QStringLiteral("&inches     "), QStringLiteral("&mm")}, 2);
    Hint(report.Units,
         QStringLiteral("Sets the units to use with the numbers that specify the size of the page margins."));
    layout->addWidget(report.Orientation);
    layout->addWidget(report.Units);

    auto *margins = new QGroupBox(table ? QStringLiteral("&Page Margins") : QStringLiteral(" &Page Margins "));
    auto *marginGrid = new QGridLayout(margins);
    const QString captions[4] = {QStringLiteral("Left:"), QStringLiteral("Right:"), QStringLiteral("Top:"),
                                 QStringLiteral("Bottom:")};
    const QString sides[4] = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                              QStringLiteral("bottom")};
    // The index order left, right, top, bottom is shared with ShowMargins, MarginLimit and
    // ApplyReport. MarginLimit relies on the first two being the horizontal ones.
    for (int i = 0; i < 4; ++i) {
        report.Margins[i] = new QLineEdit;
        // Room for the widest margin of a sheet with its unit.
        report.Margins[i]->setMinimumWidth(
            report.Margins[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000.00  in.")) + 24);
        Hint(report.Margins[i], QStringLiteral("Specifies the size of the %1 margin of a printed page.").arg(sides[i]));
        auto *label = new QLabel(captions[i]);
        label->setBuddy(report.Margins[i]);
        // Two margins to a row, each taking a label cell and a box cell: index 1 goes to row 0,
        // columns 2 and 3, index 2 to row 1, columns 0 and 1.
        marginGrid->addWidget(label, i / 2, (i % 2) * 2);
        marginGrid->addWidget(report.Margins[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(margins);

    auto *font = new QGroupBox(table ? QStringLiteral("Font") : QStringLiteral(" Font "));
    auto *fontLayout = new QHBoxLayout(font);
    report.FontName = new QLabel;
    report.FontSize = new QLabel;
    for (QLabel *label : {report.FontName, report.FontSize}) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
    }
    Hint(report.FontName, QStringLiteral("Shows the name of the font to use to print the %1.").arg(thing));
    Hint(report.FontSize, QStringLiteral("Shows the size of the font to use to print the %1.").arg(thing));
    report.ChooseFont = new QPushButton(QStringLiteral("C&hoose..."));
    Hint(report.ChooseFont, QStringLiteral("Choose from a list of fonts to use to print the %1.").arg(thing));
    fontLayout->addWidget(report.FontName, 1);
    fontLayout->addWidget(report.FontSize);
    fontLayout->addWidget(report.ChooseFont);
    layout->addWidget(font);
    layout->addStretch();

    // The lambdas keep a reference to report, so the struct must live as long as the form, as the
    // members TapeReport and TableReport do. Choosing a unit shows the report's stored margins
    // again in that unit and replaces what was typed.
    connect(report.Units, &TRadioGroup::ItemClicked, this, [this, &report](int item) { ShowMargins(report, item); });
    connect(report.ChooseFont, &QPushButton::clicked, this, [this, &report] { ChooseFont(report); });
    return box;
}

QWidget *TfrmPageLayout::CreateMiscPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    chkShowPageNumbers = NewCheckBox(QStringLiteral("Page &Numbers"), QStringLiteral("Prints page numbers when checked"));
    chkShowColumnHeadings = NewCheckBox(QStringLiteral("Col&umn Headings"),
                                        QStringLiteral("Prints column headings on the top of each page when checked"));
    chkLinesBetweenCols = NewCheckBox(QStringLiteral("Lines Between C&olumns"),
                                      QStringLiteral("Prints vertical lines between tape columns when checked"));
    chkLinesBetweenRows = NewCheckBox(QStringLiteral("Lines Between Ro&ws"),
                                      QStringLiteral("Prints horizontal lines between tape lines when checked"));
    chkTapeBorderLines = NewCheckBox(QStringLiteral("Tape &Border Lines"),
                                     QStringLiteral("Prints a border line around a tape when checked"));
    chkFilenameFooter = NewCheckBox(QStringLiteral("&Filename Footer"),
                                    QStringLiteral("Prints a tape's filename at the bottom of each page when checked"));
    chkEmbedPrintDashedLine =
        NewCheckBox(QStringLiteral("Print Dashed Line After Embedded Series External Total Line"),
                    QStringLiteral("When checked, prints a dashed line after the external total line of each "
                                   "embedded series."));
    auto *emphasis = new QGroupBox(QStringLiteral(" Printed-Total &Emphasis "));
    auto *emphasisLayout = new QHBoxLayout(emphasis);
    chkPTEBoldFont = new QCheckBox(QStringLiteral("Bold Font"));
    chkPTEUnderlineFont = new QCheckBox(QStringLiteral("Underline Font"));
    emphasisLayout->addWidget(chkPTEBoldFont);
    emphasisLayout->addWidget(chkPTEUnderlineFont);

    // The six boxes of the loop fill rows 0 to 5, the same six rows that the report controls span
    // in the second column. Another box in the loop needs a larger span below.
    int row = 0;
    for (QCheckBox *box : {chkShowPageNumbers, chkShowColumnHeadings, chkLinesBetweenCols, chkLinesBetweenRows,
                           chkTapeBorderLines, chkFilenameFooter})
        grid->addWidget(box, row++, 0);
    grid->addWidget(chkEmbedPrintDashedLine, row++, 0, 1, 2);
    grid->addWidget(emphasis, row++, 0);
    grid->addWidget(CreateReportControls(TapeReport, false), 0, 1, 6, 1);

    btnSaveTapePageLayoutAsDefault = new QPushButton(QStringLiteral("Sa&ve Misc Page Layout Values As Defaults"));
    Hint(btnSaveTapePageLayoutAsDefault,
         QStringLiteral("Saves this Tape Page Layout as the initial setting for all printed tapes in a newly created "
                        "file.  Has no effect on the currently displayed tape."));
    grid->addWidget(new QLabel(QStringLiteral("NOTE:  All of the above values apply to all enabled tapes in this file.")),
                    row++, 0, 1, 2);
    grid->addWidget(btnSaveTapePageLayoutAsDefault, row, 0, 1, 2, Qt::AlignLeft);
    connect(btnSaveTapePageLayoutAsDefault, &QPushButton::clicked, this, [this] { SaveTapePageLayoutAsDefault(); });
    return page;
}

QWidget *TfrmPageLayout::CreateTablePageLayoutPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    chkTableShowPageNumbers =
        NewCheckBox(QStringLiteral("Page &Numbers"), QStringLiteral("Prints page numbers when checked"));
    chkTableShowColumnHeadings = NewCheckBox(
        QStringLiteral("Col&umn Headings"), QStringLiteral("Prints column headings on the top of each page when checked"));
    chkTableShowLinesBetweenCols = NewCheckBox(QStringLiteral("Lines Between C&olumns"),
                                               QStringLiteral("Prints vertical lines between table columns when checked"));
    chkTableShowLinesBetweenRows = NewCheckBox(QStringLiteral("Lines Between Ro&ws"),
                                               QStringLiteral("Prints horizontal lines between table lines when checked"));
    chkTableShowBorderLines = NewCheckBox(QStringLiteral("Table &Border Lines"),
                                          QStringLiteral("Prints a border line around a table when checked"));
    chkTableShowFilenameFooter = NewCheckBox(
        QStringLiteral("&Filename Footer"), QStringLiteral("Prints a table's filename at the bottom of each page when checked"));
    chkTableShowBlankLines = NewCheckBox(QStringLiteral("Blan&k Line After Every"),
                                         QStringLiteral("Prints a blank line every X number of lines when checked; where "
                                                        "X is the number specified in the box to the right."));
    spnLinesPerLineGroup = new TzorSpinEdit;
    // Keeps the group size at 1 or more, so a blank line after every 0 lines cannot be entered.
    spnLinesPerLineGroup->setRange(1, 100);
    Hint(spnLinesPerLineGroup, QStringLiteral("Specifies the number of lines to place between blank lines when the box "
                                              "to the left is checked."));
    auto *linesLabel = new QLabel(QStringLiteral("Lin&es"));
    linesLabel->setBuddy(spnLinesPerLineGroup);

    int row = 0;
    for (QCheckBox *box : {chkTableShowPageNumbers, chkTableShowColumnHeadings, chkTableShowLinesBetweenCols,
                           chkTableShowLinesBetweenRows, chkTableShowBorderLines, chkTableShowFilenameFooter})
        grid->addWidget(box, row++, 0);
    auto *blankLines = new QHBoxLayout;
    blankLines->addWidget(chkTableShowBlankLines);
    blankLines->addWidget(spnLinesPerLineGroup);
    blankLines->addWidget(linesLabel);
    grid->addLayout(blankLines, row++, 0);
    // At this point row is 7, so the span of 8 covers rows 0 to 7, including the stretching row
    // set up next. The save button then goes below in row 8.
    grid->addWidget(CreateReportControls(TableReport, true), 0, 1, row + 1, 1);
    grid->setRowStretch(row++, 1);
    btnSaveTablePageLayoutAsDefault = new QPushButton(QStringLiteral("Sa&ve Table Page Layout As Default"));
    Hint(btnSaveTablePageLayoutAsDefault,
         QStringLiteral("Saves this Table Page Layout as the initial setting for the printed table in a newly created "
                        "file.  Has no effect on the currently displayed table."));
    grid->addWidget(btnSaveTablePageLayoutAsDefault, row, 0, 1, 2, Qt::AlignLeft);
    connect(btnSaveTablePageLayoutAsDefault, &QPushButton::clicked, this, [this] { SaveTablePageLayoutAsDefault(); });
    return page;
}

// ---------------------------------------------------------------------------
// Showing and the tape texts

void TfrmPageLayout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

// Prepares the form in a fixed order: tabs and labelled list, then the current tape, then the
// controls, then the opening page. LoadAll has to come after the current tape is known, because it
// shows that tape's texts.
void TfrmPageLayout::FormShow()
{
    BuildTapeTabs();
    FillLabeledAuxTapes();
    FCurrentTapeText = nullptr;
    for (const auto &entry : FTapeTexts)
        if (entry->IsCurrentTape)
            FCurrentTapeText = entry.get();
    if (FCurrentTapeText) {
        // The edits do not hold this tape's texts yet. Without the flag, TapeTabChanged would run
        // on the index change and could store their contents into the entry.
        m_switchingTabs = true;
        for (int i = 0; i < tabEnabledTapes->count(); ++i)
            if (tabEnabledTapes->tabText(i) == FCurrentTapeText->TapeCaption)
                tabEnabledTapes->setCurrentIndex(i);
        m_switchingTabs = false;
        SelectLabeledEntry();
    }

    LoadAll();

    const bool tables = HasTable();
    // Hidden tabs keep their index, so the TOuterPage values stay right with and without a table.
    for (int page : {PageTableText, PageTableLayout, PageTableColumns})
        pgePageLayout->setTabVisible(page, tables);

    // Keeps OuterPageChanged from checking a page that the user has not left.
    m_switchingPages = true;
    if (FVisiblePageKind == 4 && tables) {
        pgePageLayout->setCurrentIndex(PageTableText);
        edtTableTitle->setFocus();
    } else {
        pgePageLayout->setCurrentIndex(PageTapeText);
        edtTitle->setFocus();
    }
    m_switchingPages = false;
    // The guarded changes did not update these, so they are brought in line by hand. The handlers
    // later use them to know which page is being left.
    m_outerIndex = pgePageLayout->currentIndex();
    m_innerIndex = pgeTapePageLayout->currentIndex();
    UpdateTapeTextDefaultButton();
}

// Tabs after the first appear only when there is more than one entry. The order is m, s and then
// the rest by id: entries a, b, m, s, t give the first tab followed by the tabs of m, s, a and b.
void TfrmPageLayout::BuildTapeTabs()
{
    // Removing and adding tabs can change the current index; the flag stops TapeTabChanged from
    // treating that as a user's switch.
    m_switchingTabs = true;
    while (tabEnabledTapes->count() > 1)
        tabEnabledTapes->removeTab(tabEnabledTapes->count() - 1);
    if (FTapeTexts.size() > 1) {
        for (const QChar id : {QChar(u'm'), QChar(u's')})
            for (const auto &entry : FTapeTexts)
                if (entry->TapeId == id)
                    tabEnabledTapes->addTab(entry->TapeCaption);
        for (const auto &entry : FTapeTexts)
            if (entry->TapeId != u't' && entry->TapeId != u'm' && entry->TapeId != u's')
                tabEnabledTapes->addTab(entry->TapeCaption);
    }
    m_switchingTabs = false;
}

void TfrmPageLayout::FillLabeledAuxTapes()
{
    lstLabeledAuxTapes->clear();
    // An auxiliary tape is recognised by elimination: its id is none of t, m and s. Those without
    // a label are left out, and the list is hidden if nothing remains.
    for (const auto &entry : FTapeTexts)
        if (entry->TapeId != u't' && entry->TapeId != u'm' && entry->TapeId != u's' && !entry->TapeLabel.isEmpty())
            lstLabeledAuxTapes->addItem(QStringLiteral("  ") + entry->TapeCaption + QStringLiteral(" - ") +
                                        entry->TapeLabel);
    lstLabeledAuxTapes->setVisible(lstLabeledAuxTapes->count() > 0);
}

void TfrmPageLayout::SelectLabeledEntry()
{
    // Clears the selection first, so a tape without a label leaves no old row marked.
    lstLabeledAuxTapes->setCurrentRow(-1);
    // isHidden tells whether the list itself was hidden. isVisible would also be false while its
    // page is not on show, as when the form is still opening.
    if (!FCurrentTapeText || lstLabeledAuxTapes->isHidden())
        return;
    for (int i = 0; i < lstLabeledAuxTapes->count(); ++i)
        if (CaptionOfLabelEntry(lstLabeledAuxTapes->item(i)->text()) == FCurrentTapeText->TapeCaption)
            lstLabeledAuxTapes->setCurrentRow(i);
}

// Captions are the link between tabs and entries. If two entries shared a caption, the first in id
// order would be returned.
TATapesPrintedPageText *TfrmPageLayout::EntryByCaption(const QString &caption) const
{
    for (const auto &entry : FTapeTexts)
        if (entry->TapeCaption == caption)
            return entry.get();
    return nullptr;
}

void TfrmPageLayout::ShowCurrentTapeTexts()
{
    if (!FCurrentTapeText)
        return;
    edtPageHeading->setText(FCurrentTapeText->PageHeading);
    edtTitle->setText(FCurrentTapeText->Title);
    ShowMemoLines(mmoNoteText, FCurrentTapeText->NoteLines);
    // Flags are cleared so that StoreCurrentTapeTexts sees edits made from here on and not the
    // loading itself.
    edtPageHeading->setModified(false);
    edtTitle->setModified(false);
}

// Moves the edits into the entry of the current tape, not into the tape. It must run before
// FCurrentTapeText changes and before ApplyAll walks the entries. If no field was edited the entry
// stays unmarked, and its tape is left untouched on Apply.
void TfrmPageLayout::StoreCurrentTapeTexts()
{
    if (!FCurrentTapeText)
        return;
    if (edtPageHeading->isModified() || edtTitle->isModified() || mmoNoteText->document()->isModified()) {
        FCurrentTapeText->PageHeading = edtPageHeading->text();
        FCurrentTapeText->Title = edtTitle->text();
        // When only the title or heading was edited, the note keeps its original lines.
        FCurrentTapeText->NoteLines = NoteOfMemo(mmoNoteText, FCurrentTapeText->NoteLines);
        FCurrentTapeText->TextsChanged = true;
    }
}

void TfrmPageLayout::TapeTabChanged(int index)
{
    // The index is -1 when the bar has no current tab.
    if (m_switchingTabs || index < 0)
        return;
    // The edits still show the tape that was left and FCurrentTapeText still points to it, so its
    // texts are saved before either changes.
    StoreCurrentTapeTexts();
    if (TATapesPrintedPageText *entry = EntryByCaption(tabEnabledTapes->tabText(index))) {
        FCurrentTapeText = entry;
        ShowCurrentTapeTexts();
    }
    SelectLabeledEntry();
}

void TfrmPageLayout::LabeledAuxTapeClicked()
{
    QListWidgetItem *item = lstLabeledAuxTapes->currentItem();
    if (!item)
        return;
    const QString caption = CaptionOfLabelEntry(item->text());
    if (caption.isEmpty())
        return;
    // The list only selects the matching tab; the tab's change signal does the storing and
    // showing. Nothing happens when that tab is current already, so the edits keep their contents.
    for (int i = 0; i < tabEnabledTapes->count(); ++i)
        if (tabEnabledTapes->tabText(i) == caption) {
            if (i == tabEnabledTapes->currentIndex())
                return;
            tabEnabledTapes->setCurrentIndex(i); // stores the texts left and shows these
            return;
        }
}

// ---------------------------------------------------------------------------
// Loading

void TfrmPageLayout::LoadAll()
{
    // Without a page layout the controls stay as built, and ApplyClick stops on the same
    // condition, so these blank values are not written anywhere.
    if (!FPageLayout)
        return;
    m_tapeColumns->Load();
    ShowCurrentTapeTexts();
    LoadTapeSettings();
    m_colors->Load();
    LoadReport(TapeReport);
    LoadTableTexts();
    LoadTableSettings();
    LoadReport(TableReport);
    m_tableColumns->Load();
}

// Called from LoadAll after the check for a page layout, since it dereferences FPageLayout
// directly.
void TfrmPageLayout::LoadTapeSettings()
{
    const TTapePageLayout &layout = *FPageLayout;
    chkEmbedPrintDashedLine->setChecked(layout.PrintEmbedDashedLine);
    // The total-line style is a set of bits; the two boxes each show one of them. TotalLineStyle
    // puts them together again on Apply.
    chkPTEBoldFont->setChecked((layout.GetTapePrintFontTLAdj() & fsBold) != 0);
    chkPTEUnderlineFont->setChecked((layout.GetTapePrintFontTLAdj() & fsUnderline) != 0);
    chkShowPageNumbers->setChecked(layout.ShowPageNumbers());
    chkShowColumnHeadings->setChecked(layout.ShowColumnHeadings());
    chkLinesBetweenCols->setChecked(layout.ShowVertLines());
    chkLinesBetweenRows->setChecked(layout.ShowHorzLines());
    chkTapeBorderLines->setChecked(layout.ShowTapeBorderLines());
    chkFilenameFooter->setChecked(layout.ShowFilenameFooter());
}

void TfrmPageLayout::LoadTableTexts()
{
    // Without a table the three fields are emptied, so nothing of an earlier load remains in them.
    TResultsTable *table = Table();
    edtTableTitle->setText(table ? table->Title : QString());
    edtTablePageHeading->setText(table ? table->PageHeader : QString());
    ShowMemoLines(mmoTableNoteText, table ? table->NoteLines : QStringList());
}

void TfrmPageLayout::LoadTableSettings()
{
    const TTapePageLayout &layout = *FPageLayout;
    chkTableShowPageNumbers->setChecked(layout.ShowTablePageNumbers());
    chkTableShowColumnHeadings->setChecked(layout.ShowTableColumnHeadings());
    chkTableShowLinesBetweenCols->setChecked(layout.ShowTableVertLines());
    chkTableShowLinesBetweenRows->setChecked(layout.ShowTableHorzLines());
    chkTableShowBorderLines->setChecked(layout.ShowTableBorderLines());
    chkTableShowFilenameFooter->setChecked(layout.ShowTableFilenameFooter());
    chkTableShowBlankLines->setChecked(layout.ShowTableBlankLines());
    spnLinesPerLineGroup->setValue(layout.TableLinesPerGroup());
}

// Binds the struct to its report properties, told apart by address, and fills the controls. The
// Shown fields record what was displayed, and ApplyReport later compares against them to find what
// the user changed. Without properties Props is null, which the checks and ApplyReport test before
// using it.
void TfrmPageLayout::LoadReport(TReportControls &report)
{
    report.Props = &report == &TapeReport ? FTapeReportProps : FTableReportProps;
    if (!report.Props)
        return;
    const int unit = UnitItem(report.Props->Units());
    report.Units->SetItemIndex(unit);
    ShowMargins(report, unit >= 0 ? unit : static_cast<int>(report.Props->Units()));
    report.ShownFontName = report.Props->Font().family();
    report.ShownFontSize = QString::number(report.Props->Font().pointSize());
    report.FontName->setText(report.ShownFontName);
    report.FontSize->setText(report.ShownFontSize);
    report.Orientation->SetItemIndex(OrientationItem(report.Props->Orientation()));
}

// Starts from the pixel margins of the report and not from the boxes, so switching between inches
// and millimetres does not add up rounding. Left and right use the horizontal resolution, top and
// bottom the vertical one. A left margin of 300 pixels at 200 per inch shows as "1.50  in." or
// "38.1  mm".
void TfrmPageLayout::ShowMargins(TReportControls &report, int unit)
{
    if (!report.Props)
        return;
    const TZor_ReportProperties &props = *report.Props;
    const long double values[4] = {
        PixelsInUnit(props.LeftMarginPixels(), props.PixelsPerInchX(), unit),
        PixelsInUnit(props.RightMarginPixels(), props.PixelsPerInchX(), unit),
        PixelsInUnit(props.TopMarginPixels(), props.PixelsPerInchY(), unit),
        PixelsInUnit(props.BottomMarginPixels(), props.PixelsPerInchY(), unit),
    };
    for (int i = 0; i < 4; ++i) {
        report.ShownMargins[i] = PageLayoutValues::FormatMargin(values[i], unit);
        report.Margins[i]->setText(report.ShownMargins[i]);
    }
    // Lets ApplyReport tell whether the texts it compares were written in the unit now chosen.
    report.ShownUnit = unit;
}

void TfrmPageLayout::ChooseFont(TReportControls &report)
{
    // The two labels hold the chosen font until Apply or a save as default reads them; the report
    // itself does not change here.
    TFontDialogRequest request;
    request.Font = QFont(report.FontName->text());
    // A label without a number converts to 0 and is raised to the smallest size.
    request.Font.setPointSize(std::clamp(report.FontSize->text().toInt(), MinFontSize, MaxFontSize));
    if (!CommonDialogs::ExecuteFontDialog(request, this))
        return;
    // Only scalable fonts that exist, at 8 to 14 points.
    const QString family = request.Font.family();
    if (!QFontDatabase::families().contains(family) || !QFontDatabase::isScalable(family)) {
        MessageBeep();
        return;
    }
    // pointSize is -1 for a font whose size was set in pixels, in which case the smallest size is
    // used.
    const int size = request.Font.pointSize() > 0 ? request.Font.pointSize() : MinFontSize;
    report.FontName->setText(family);
    report.FontSize->setText(QString::number(std::clamp(size, MinFontSize, MaxFontSize)));
}

// ---------------------------------------------------------------------------
// Validation

long double TfrmPageLayout::MarginLimit(const TReportControls &report, int box) const
{
    // Needs report.Props to be set, which both MarginValue and FailingMargin test before this is
    // reached.
    const TZor_ReportProperties &props = *report.Props;
    // The largest margin is the whole sheet along its direction. A sheet of 1700 by 2200 pixels at
    // 200 per inch allows 8.5 inches on the left, and 11 once the other orientation is chosen,
    // before the report itself has been turned.
    bool horizontal = box < 2;
    // The sheet turns when another orientation is chosen.
    const int orientation = report.Orientation->ItemIndex();
    if (orientation >= 0 && OrientationOfItem(orientation, props.Orientation()) != props.Orientation())
        horizontal = !horizontal;
    const int unit = ChosenUnit(report);
    return horizontal ? PixelsInUnit(props.PhysicalWidth(), props.PixelsPerInchX(), unit)
                      : PixelsInUnit(props.PhysicalHeight(), props.PixelsPerInchY(), unit);
}

// Reads one margin box in the chosen unit with the locale's decimal separator. It also returns
// false when there are no report properties, so callers that mean to report a bad entry have to
// rule that out first.
bool TfrmPageLayout::MarginValue(const TReportControls &report, int box, long double &value) const
{
    if (!report.Props)
        return false;
    return PageLayoutValues::MarginValue(report.Margins[box]->text(), LocaleInfo::Locale().DecimalSeparator,
                                         MarginLimit(report, box), value);
}

QLineEdit *TfrmPageLayout::FailingMargin(const TReportControls &report) const
{
    // A report without properties has nothing to check and counts as passing, whereas MarginValue
    // would answer false for it.
    if (!report.Props)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        long double value = 0.0L;
        if (!MarginValue(report, i, value))
            return report.Margins[i];
    }
    return nullptr;
}

// The first failing box of a page (the tape page layout page checks only its
// active inner page, as the user leaves it).
QWidget *TfrmPageLayout::FailingPageBox(int outerIndex, int innerIndex) const
{
    switch (outerIndex) {
    case PageTapeLayout:
        if (innerIndex == InnerMisc)
            return FailingMargin(TapeReport);
        if (innerIndex == InnerTapeColumns)
            return m_tapeColumns->Validate();
        // Leaving the Colors page checks nothing; its values are checked by ValidateAll on Apply.
        return nullptr;
    case PageTableLayout:
        return FailingMargin(TableReport);
    case PageTableColumns:
        return m_tableColumns->Validate();
    default:
        return nullptr;
    }
}

// Checks the pages whether or not they are on show, and stops at the first failing box, to which
// RejectBox then leads. The table pages are left out without a table, as their tabs are hidden and
// the user could not get to the box.
bool TfrmPageLayout::ValidateAll()
{
    QWidget *failed = FailingMargin(TapeReport);
    if (!failed)
        failed = m_tapeColumns->Validate();
    if (!failed && HasTable()) {
        failed = FailingMargin(TableReport);
        if (!failed)
            failed = m_tableColumns->Validate();
    }
    if (!failed)
        failed = m_colors->Validate();
    if (failed) {
        RejectBox(failed);
        return false;
    }
    return true;
}

// Beeps, brings the page of the failing box to the front and puts the focus on it. With a null box
// only the beep remains.
void TfrmPageLayout::RejectBox(QWidget *box)
{
    MessageBeep();
    if (!box)
        return;
    // The pages are switched by the program here. Unguarded, the handlers would check the page
    // being left and could call RejectBox again.
    m_switchingPages = true;
    for (QWidget *w = box; w; w = w->parentWidget()) {
        // A tab page is a child of the tab widget's internal stack, hence the two steps up from w.
        // A single walk finds the inner page first and the outer page around it later, so a box on
        // a nested page brings up both.
        if (w->parentWidget() && w->parentWidget()->parentWidget() == pgeTapePageLayout) {
            const int inner = pgeTapePageLayout->indexOf(w);
            if (inner >= 0)
                pgeTapePageLayout->setCurrentIndex(inner);
        }
        if (w->parentWidget() && w->parentWidget()->parentWidget() == pgePageLayout) {
            const int outer = pgePageLayout->indexOf(w);
            if (outer >= 0)
                pgePageLayout->setCurrentIndex(outer);
        }
    }
    m_switchingPages = false;
    // The handlers were switched off during the change, so the remembered indexes are updated
    // here; otherwise the next page change would check the wrong page.
    m_outerIndex = pgePageLayout->currentIndex();
    m_innerIndex = pgeTapePageLayout->currentIndex();
    UpdateTapeTextDefaultButton();
    // Done last, since a box on a page that is not on show could not receive the focus yet.
    box->setFocus();
}

// The signal arrives after the tab has changed, so m_outerIndex still names the page being left.
// If that page fails, the old tab is restored with the guard set and the box is rejected; the
// index is updated only when the check passes.
void TfrmPageLayout::OuterPageChanged(int index)
{
    if (m_switchingPages)
        return;
    if (QWidget *failed = FailingPageBox(m_outerIndex, m_innerIndex)) {
        m_switchingPages = true;
        pgePageLayout->setCurrentIndex(m_outerIndex);
        m_switchingPages = false;
        RejectBox(failed);
        return;
    }
    m_outerIndex = index;
    UpdateTapeTextDefaultButton();
}

void TfrmPageLayout::InnerPageChanged(int index)
{
    if (m_switchingPages)
        return;
    // Works like OuterPageChanged, one level down. The inner tabs exist only on the Tape Page
    // Layout page, so the outer index is fixed.
    if (QWidget *failed = FailingPageBox(PageTapeLayout, m_innerIndex)) {
        m_switchingPages = true;
        pgeTapePageLayout->setCurrentIndex(m_innerIndex);
        m_switchingPages = false;
        RejectBox(failed);
        return;
    }
    m_innerIndex = index;
}

void TfrmPageLayout::UpdateTapeTextDefaultButton()
{
    // The button lies below the tabs and would otherwise stay in sight on pages where it has no
    // meaning.
    btnSaveTapeTextAsDefault->setVisible(pgePageLayout->currentIndex() == PageTapeText);
}

// Only watches for the loss of focus. The event is passed on in any case, so the line edits behave
// as usual.
bool TfrmPageLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            if (std::find(m_checkedBoxes.begin(), m_checkedBoxes.end(), box) != m_checkedBoxes.end())
                CheckBoxLater(box);
    return QDialog::eventFilter(watched, event);
}

// The check after the focus left a box runs once the focus has settled: a
// box that has taken the focus back (an Apply or a page change that failed
// on it) is not checked again.
void TfrmPageLayout::CheckBoxLater(QLineEdit *box)
{
    // The guarded pointer becomes null if the box is destroyed before the queued call runs. With
    // the form as context object, the call is dropped if the form goes first.
    QPointer<QLineEdit> guarded(box);
    QMetaObject::invokeMethod(
        this,
        [this, guarded] {
            if (!guarded || !isVisible() || guarded->hasFocus())
                return;
            QWidget *failed = nullptr;
            for (TReportControls *report : {&TapeReport, &TableReport})
                for (int i = 0; i < 4; ++i)
                    if (report->Margins[i] == guarded) {
                        long double value = 0.0L;
                        // Props is tested first because MarginValue also returns false without
                        // properties, which is no mistake in the box.
                        if (report->Props && !MarginValue(*report, i, value))
                            failed = guarded;
                    }
            if (guarded == m_tapeColumns->ColumnGroupBox() || guarded == m_tableColumns->ColumnGroupBox()) {
                IPageLayoutPage *page = guarded == m_tapeColumns->ColumnGroupBox() ? m_tapeColumns : m_tableColumns;
                // Asks the page that owns the box and reacts only if the page names this very box
                // as failing.
                if (page->Validate() == guarded)
                    failed = guarded;
            }
            if (failed)
                RejectBox(failed);
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Apply

void TfrmPageLayout::ApplyClick()
{
    if (!FPageLayout)
        return;
    // Everything is checked before anything is written, so a failing box leaves tapes, table and
    // layout as they were and the form open.
    if (!ValidateAll())
        return;
    ApplyAll();
    accept();
}

// Writes all pages back and expects ValidateAll to have passed, because the column-group choice
// may be applied only then. The table part is skipped without a table, and the mediator is told at
// the end, when the new settings are in place.
void TfrmPageLayout::ApplyAll()
{
    m_tapeColumns->Apply();

    // The texts on screen have not reached their entry unless the user switched tabs, so they are
    // stored before the loop looks for changed entries.
    StoreCurrentTapeTexts();
    for (const auto &entry : FTapeTexts)
        if (entry->TextsChanged) {
            entry->Tape->SetDefaultPageHeader(entry->PageHeading);
            entry->Tape->SetDefaultTitle(entry->Title);
            entry->Tape->AssignNoteLines(entry->NoteLines);
            // Once written, the entry counts as unchanged, so a further pass would not write it
            // again.
            entry->TextsChanged = false;
        }

    ApplyTapeSettings();
    m_colors->Apply();
    ApplyReport(TapeReport);
    if (HasTable()) {
        ApplyTableTexts();
        ApplyTableSettings();
        ApplyReport(TableReport);
        m_tableColumns->Apply();
    }
    // The message is optional: it is sent only if something handles it.
    if (m_mediator && m_mediator->IsHandled(QStringLiteral("FileMgr_PageLayoutSettingsApplied")))
        m_mediator->Handle(QStringLiteral("FileMgr_PageLayoutSettingsApplied"), nullptr, nullptr);
}

void TfrmPageLayout::ApplyTapeSettings()
{
    TTapePageLayout &layout = *FPageLayout;
    layout.PrintEmbedDashedLine = chkEmbedPrintDashedLine->isChecked();
    // Both emphasis boxes go into the layout as one style value, the one LoadTapeSettings takes
    // apart.
    layout.SetTapePrintFontTLAdj(TotalLineStyle(chkPTEBoldFont, chkPTEUnderlineFont));
    layout.SetShowPageNumbers(chkShowPageNumbers->isChecked());
    layout.SetShowColumnHeadings(chkShowColumnHeadings->isChecked());
    layout.SetShowVertLines(chkLinesBetweenCols->isChecked());
    layout.SetShowHorzLines(chkLinesBetweenRows->isChecked());
    layout.SetShowTapeBorderLines(chkTapeBorderLines->isChecked());
    layout.SetShowFilenameFooter(chkFilenameFooter->isChecked());
}

void TfrmPageLayout::ApplyTableTexts()
{
    if (TResultsTable *table = Table()) {
        table->Title = edtTableTitle->text();
        table->PageHeader = edtTablePageHeading->text();
        // An unedited memo hands the table its own lines back, so the note is not rebuilt from the
        // displayed text.
        table->SetNoteLines(NoteOfMemo(mmoTableNoteText, table->NoteLines));
    }
}

void TfrmPageLayout::ApplyTableSettings()
{
    TTapePageLayout &layout = *FPageLayout;
    layout.SetShowTablePageNumbers(chkTableShowPageNumbers->isChecked());
    layout.SetShowTableColumnHeadings(chkTableShowColumnHeadings->isChecked());
    layout.SetShowTableVertLines(chkTableShowLinesBetweenCols->isChecked());
    layout.SetShowTableHorzLines(chkTableShowLinesBetweenRows->isChecked());
    layout.SetShowTableBorderLines(chkTableShowBorderLines->isChecked());
    layout.SetShowTableFilenameFooter(chkTableShowFilenameFooter->isChecked());
    layout.SetShowTableBlankLines(chkTableShowBlankLines->isChecked());
    layout.SetTableLinesPerGroup(spnLinesPerLineGroup->value());
}

// Writes orientation, units, margins and font of one report, in that order. If a margin cannot be
// read it returns before changing anything, so the report is not left half updated.
void TfrmPageLayout::ApplyReport(TReportControls &report)
{
    if (!report.Props)
        return;
    // Read every margin before the report changes: the check ran on these.
    long double margins[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!MarginValue(report, i, margins[i]))
            return;
    TZor_ReportProperties &props = *report.Props;
    const int orientation = report.Orientation->ItemIndex();
    // The margins were read before this point because MarginLimit compares the chosen orientation
    // with the report's own, which changes here. With no item chosen the report keeps its
    // orientation.
    if (orientation >= 0) {
        props.SetOrientation(OrientationOfItem(orientation, props.Orientation()));
        props.ApplyOrientation();
    }
    // The numbers in margins are in the chosen unit, so the report's unit is set before they are
    // handed over.
    const int unit = report.Units->ItemIndex();
    if (unit == 0)
        props.SetUnits(TPrintUnits::Inches);
    else if (unit == 1)
        props.SetUnits(TPrintUnits::Millimetres);
    // A margin shown with fewer decimals than it has is not rounded by an
    // Apply that did not touch it.
    const bool sameUnit = ChosenUnit(report) == report.ShownUnit;
    // A left margin of 1.234 inches shows as "1.23  in."; while that text stands, 1.23 is not
    // written over it. If the unit is not the one shown, the texts cannot be compared and all four
    // margins count as changed.
    const auto changed = [&report, sameUnit](int box) {
        return !sameUnit || report.Margins[box]->text() != report.ShownMargins[box];
    };
    if (changed(0))
        props.SetLeftMargin(margins[0]);
    if (changed(1))
        props.SetRightMargin(margins[1]);
    if (changed(2))
        props.SetTopMargin(margins[2]);
    if (changed(3))
        props.SetBottomMargin(margins[3]);
    // The font is written only if a label differs from what was loaded. A report font of 20 points
    // therefore keeps its size until another font is chosen, although the clamp would bring it
    // down to 14.
    if (report.FontName->text() != report.ShownFontName || report.FontSize->text() != report.ShownFontSize) {
        props.Font().setFamily(report.FontName->text());
        props.Font().setPointSize(std::clamp(report.FontSize->text().toInt(), MinFontSize, MaxFontSize));
    }
}

// ---------------------------------------------------------------------------
// Help and defaults

int TfrmPageLayout::ActiveHelpContext() const
{
    // Follows the page on show, including the inner tab. The column and color pages supply their
    // own number, the pages built in this class use the constants above, and an unexpected index
    // falls back to the tape text help.
    switch (pgePageLayout->currentIndex()) {
    case PageTapeText:
        return HelpTapeText;
    case PageTapeLayout:
        switch (pgeTapePageLayout->currentIndex()) {
        case InnerTapeColumns:
            return m_tapeColumns->HelpContext();
        case InnerColors:
            return m_colors->HelpContext();
        default:
            return HelpTapeMisc;
        }
    case PageTableText:
        return HelpTableText;
    case PageTableLayout:
        return HelpTablePageLayout;
    case PageTableColumns:
        return m_tableColumns->HelpContext();
    default:
        return HelpTapeText;
    }
}

void TfrmPageLayout::HelpClick()
{
    ShowHelpContext(ActiveHelpContext());
}

// Asks the mediator for the defaults object at each call. Null without a mediator or without an
// answer, and the save functions then do nothing.
TPageLayoutDefaults *TfrmPageLayout::Defaults() const
{
    if (!m_mediator)
        return nullptr;
    const auto answer = m_mediator->Ask<TMedObjectReference>(QStringLiteral("PLDefaults_GetPageLayoutDefaultsObject"));
    return answer ? answer->Get<TPageLayoutDefaults>() : nullptr;
}

// Takes the texts straight from the edits, so they need not be applied first. Blanks around them
// are trimmed for the defaults, while Apply writes them to the tape as typed. The note text is not
// part of the defaults.
void TfrmPageLayout::SaveTapeTextAsDefault()
{
    if (TPageLayoutDefaults *defaults = Defaults()) {
        defaults->SetPageHeader(StringLb::TrimSpaces(edtPageHeading->text()));
        defaults->SetTitle(StringLb::TrimSpaces(edtTitle->text()));
        defaults->SaveDefaults();
    }
}

// The table counterpart of SaveTapeTextAsDefault: heading and title are trimmed and saved, the
// note is not.
void TfrmPageLayout::SaveTableTextAsDefault()
{
    if (TPageLayoutDefaults *defaults = Defaults()) {
        defaults->SetTablePageHeader(StringLb::TrimSpaces(edtTablePageHeading->text()));
        defaults->SetTableTitle(StringLb::TrimSpaces(edtTableTitle->text()));
        defaults->SaveDefaults();
    }
}

// Saves the Misc page as it stands on screen, applied or not. The report properties are needed
// even though only defaults are written, because the margin limits come from their sheet size.
void TfrmPageLayout::SaveTapePageLayoutAsDefault()
{
    TPageLayoutDefaults *defaults = Defaults();
    if (!defaults || !TapeReport.Props)
        return;
    // All four margins are read before the first setter runs, so a bad one is reported with the
    // defaults unchanged.
    long double margins[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!MarginValue(TapeReport, i, margins[i])) {
            RejectBox(TapeReport.Margins[i]);
            return;
        }
    defaults->SetShowPageNumbers(chkShowPageNumbers->isChecked());
    defaults->SetShowColumnHeadings(chkShowColumnHeadings->isChecked());
    defaults->SetShowVertLines(chkLinesBetweenCols->isChecked());
    defaults->SetShowHorzLines(chkLinesBetweenRows->isChecked());
    defaults->SetShowFilenameFooter(chkFilenameFooter->isChecked());
    defaults->SetShowTapeBorderLines(chkTapeBorderLines->isChecked());
    const int orientation = TapeReport.Orientation->ItemIndex();
    if (orientation >= 0)
        defaults->SetPageOrientation(OrientationOfItem(orientation, defaults->PageOrientation()));
    // The defaults keep the unit as a word. With no unit chosen the stored word stays as it is.
    const int unit = TapeReport.Units->ItemIndex();
    if (unit == 0)
        defaults->SetMarginUnits(QStringLiteral("inches"));
    else if (unit == 1)
        defaults->SetMarginUnits(QStringLiteral("mm"));
    // All four are written, as numbers in the chosen unit and with the decimals shown in the
    // boxes; ApplyReport by contrast skips margins that were not touched.
    defaults->SetLeftMargin(margins[0]);
    defaults->SetRightMargin(margins[1]);
    defaults->SetTopMargin(margins[2]);
    defaults->SetBottomMargin(margins[3]);
    defaults->SetFontName(TapeReport.FontName->text());
    defaults->SetFontSize(std::clamp(TapeReport.FontSize->text().toInt(), MinFontSize, MaxFontSize));
    defaults->PrintEmbedDashedLine = chkEmbedPrintDashedLine->isChecked();
    defaults->SetTapePrintFontTLAdj(TotalLineStyle(chkPTEBoldFont, chkPTEUnderlineFont));
    defaults->SaveDefaults();
}

// The table counterpart of SaveTapePageLayoutAsDefault, with the same rule that the margins are
// read and checked before the defaults change. It fills the separate table settings of the
// defaults object, so the tape's defaults stay as they are.
void TfrmPageLayout::SaveTablePageLayoutAsDefault()
{
    TPageLayoutDefaults *defaults = Defaults();
    if (!defaults || !TableReport.Props)
        return;
    long double margins[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!MarginValue(TableReport, i, margins[i])) {
            RejectBox(TableReport.Margins[i]);
            return;
        }
    defaults->SetShowTablePageNumbers(chkTableShowPageNumbers->isChecked());
    defaults->SetShowTableColumnHeadings(chkTableShowColumnHeadings->isChecked());
    defaults->SetShowTableVertLines(chkTableShowLinesBetweenCols->isChecked());
    defaults->SetShowTableHorzLines(chkTableShowLinesBetweenRows->isChecked());
    defaults->SetShowTableFilenameFooter(chkTableShowFilenameFooter->isChecked());
    defaults->SetShowTableBorderLines(chkTableShowBorderLines->isChecked());
    defaults->SetShowTableBlankLines(chkTableShowBlankLines->isChecked());
    defaults->SetTableLinesPerGroup(spnLinesPerLineGroup->value());
    // Without a chosen orientation the stored default is kept.
    const int orientation = TableReport.Orientation->ItemIndex();
    if (orientation >= 0)
        defaults->SetTablePageOrientation(OrientationOfItem(orientation, defaults->TablePageOrientation()));
    const int unit = TableReport.Units->ItemIndex();
    if (unit == 0)
        defaults->SetTableMarginUnits(QStringLiteral("inches"));
    else if (unit == 1)
        defaults->SetTableMarginUnits(QStringLiteral("mm"));
    defaults->SetTableLeftMargin(margins[0]);
    defaults->SetTableRightMargin(margins[1]);
    defaults->SetTableTopMargin(margins[2]);
    defaults->SetTableBottomMargin(margins[3]);
    defaults->SetTableFontName(TableReport.FontName->text());
    defaults->SetTableFontSize(std::clamp(TableReport.FontSize->text().toInt(), MinFontSize, MaxFontSize));
    defaults->SaveDefaults();
}

// The table that the form loads and applies: the manager's current one, else its first, or nullptr
// if there is no manager or no table.
TResultsTable *TfrmPageLayout::Table() const
{
    if (!FTableManager || FTableManager->GetTableCount() <= 0)
        return nullptr;
    if (TResultsTable *table = FTableManager->CurrentTable())
        return table;
    return FTableManager->GetFirstTable();
}

// Tests the count only. It decides whether the table tabs are shown, checked and applied, so those
// three always agree.
bool TfrmPageLayout::HasTable() const
{
    return FTableManager && FTableManager->GetTableCount() > 0;
}
