/*
 * Creates the main window's whole surface in code: tool bars, document tabs, keypad, status area,
 * timers and menus, stored in the form's fields and named for lookup. Build runs from top to
 * bottom and its order matters: keys are gathered in vectors before they are looked up by name,
 * pages are filled before the keypad's width is measured, and top menus exist before the helpers
 * add items to them. Nothing is connected to a command here; only layout, shortcuts and starting
 * states are set. Qt's parent objects own what is created.
 */
#include "CalcForm.h"

#include "FileTabControl.h"
#include "zorspin.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QKeySequence>

#include <algorithm>

namespace {

// The keypad's width as designed; its keys may need more.
constexpr int DesignedKeypadWidth = 207;

// Gives the object its name and returns the same pointer with its own type, so that a widget can
// be created, named and stored in one expression.
template <class T>
T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A container without a border. Callers that want a visible frame or a fixed size set it
// afterwards, as Build does for the status panel.
QFrame *Panel(QWidget *parent, const char *name)
{
    auto *panel = Named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

QLabel *Label(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QLabel(caption, parent), name);
}

// A status panel that shows a caption.
QLabel *CaptionPanel(QWidget *parent, const char *name, const QString &caption)
{
    // The filled background matters where two of these panels share one cell: the one in front has
    // to hide the text of the one behind it.
    QLabel *panel = Label(parent, name, caption);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

QToolButton *Key(QWidget *parent, const char *name, const QString &caption)
{
    auto *key = Named(new QToolButton(parent), name);
    key->setText(caption);
    // Clicking a key must not move the keyboard focus, so that the cell or box being edited keeps
    // it while the key is handled.
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoRaise(false);
    // Keys widen with their columns but keep their height, so extra height goes to the stretching
    // parts of a page and not into the keys.
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return key;
}

QAction *Item(QMenu *menu, const char *name, const QString &caption)
{
    return Named(menu->addAction(caption), name);
}

// A QActionGroup is exclusive by default: checking one of its items clears the others. Without a
// group each item keeps its own mark, and Qt toggles that mark on every click.
QAction *CheckItem(QMenu *menu, const char *name, const QString &caption, QActionGroup *group = nullptr)
{
    QAction *item = Item(menu, name, caption);
    item->setCheckable(true);
    if (group)
        group->addAction(item);
    return item;
}

// Returns the menu to be filled and passes its menuAction out through item. That action is what
// stands in the parent menu, so the submenu's caption, enabling and visibility are changed through
// it. The name is put on the action, not on the menu.
QMenu *Submenu(QMenu *menu, QAction *&item, const char *name, const QString &caption)
{
    QMenu *sub = menu->addMenu(caption);
    item = Named(sub->menuAction(), name);
    return sub;
}

// Here the name goes on the QMenu itself, unlike Submenu, which names the action. A lookup by
// object name must therefore ask for a QMenu at the top level and for a QAction below it.
QMenu *TopMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    return Named(bar->addMenu(caption), name);
}

QAction *ToolButton(QToolBar *bar, const char *name, const QString &caption, const QString &hint)
{
    QAction *button = Named(bar->addAction(caption), name);
    button->setToolTip(hint);
    // The tool bar makes its own widget for the action. It gets the same name and loses its focus
    // policy, so that a click leaves the focus where it was. The function still returns the
    // action, so handlers connect to triggered and enabling is set on the action.
    if (QWidget *widget = bar->widgetForAction(button)) {
        widget->setObjectName(QLatin1String(name));
        widget->setFocusPolicy(Qt::NoFocus);
    }
    return button;
}

// One key of a page. Name becomes the object name, and Caption is read as UTF-8 because some
// captions, such as the division sign, lie outside ASCII.
struct TKeyDef {
    const char *Name;
    const char *Caption;
};

// Lays keys out in a grid of the given number of columns, each key as wide
// as span columns of the grid.
void AddKeys(QWidget *page, QGridLayout *grid, const std::vector<TKeyDef> &defs, int columns, int firstRow,
             std::vector<QToolButton *> &into, int span = 1)
{
    int i = 0;
    for (const TKeyDef &def : defs) {
        QToolButton *key = Key(page, def.Name, QString::fromUtf8(def.Caption));
        // Key i goes to row firstRow + i / columns and column i % columns * span. With four
        // columns from row 2, key 5 lands in row 3, column 1. With one column and a span of 2 the
        // keys stand below each other, each across columns 0 and 1.
        grid->addWidget(key, firstRow + i / columns, i % columns * span, 1, span);
        // Adds to the vector without clearing it, so several calls can gather the keys of
        // different pages in one vector, in the order of the calls.
        into.push_back(key);
        ++i;
    }
}

// The tape Edit menu and the Insert menu; the items carry only the keys of
// the keyboard table.
void BuildEditAndInsertMenus(TCalcForm &f)
{
    const auto key = [](QAction *item, QKeyCombination combination) { item->setShortcut(QKeySequence(combination)); };

    // Items appear in the order in which they are created, so moving one of these lines moves the
    // item in its menu.
    f.mniEditClearEntry = Item(f.mnuEdit, "mniEditClearEntry", QStringLiteral("Clear Entry"));
    QMenu *del = Submenu(f.mnuEdit, f.mniEditDelete, "mniEditDelete", QStringLiteral("&Delete"));
    f.mniEditDeleteSelectedText = Item(del, "mniEditDeleteSelectedText", QStringLiteral("Selected &Text"));
    f.mniEditDeleteLine = Item(del, "mniEditDeleteLine", QStringLiteral("&Line"));
    key(f.mniEditDeleteLine, Qt::CTRL | Qt::Key_D);
    f.mniEditDeleteSeries = Item(del, "mniEditDeleteSeries", QStringLiteral("&Series"));
    f.mniEditDeleteEmbeddedSeries = Item(del, "mniEditDeleteEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniEditDeleteGroupTotal = Item(del, "mniEditDeleteGroupTotal", QStringLiteral("&Group Total"));
    // The access letter has to be unique within its menu: G belongs to Group Total, so Grand Total
    // takes A. The same choice is made wherever the two stand together.
    f.mniEditDeleteGrandTotal = Item(del, "mniEditDeleteGrandTotal", QStringLiteral("Gr&and Total"));
    f.mniEditDeleteEnclosedFunction =
        Item(del, "mniEditDeleteEnclosedFunction", QStringLiteral("< > E&nclosed Function"));
    f.mniEditEraseTape = Item(f.mnuEdit, "mniEditEraseTape", QStringLiteral("E&rase Tape"));
    key(f.mniEditEraseTape, Qt::CTRL | Qt::Key_R);

    // Edit > Insert repeats the Insert menu with separate actions. Enabling or text set on one
    // item of a pair does not reach the other, so code that changes one has to change both.
    QMenu *ins = Submenu(f.mnuEdit, f.mniEditInsert, "mniEditInsert", QStringLiteral("&Insert"));
    f.mniEditInsertLine = Item(ins, "mniEditInsertLine", QStringLiteral("&Line"));
    f.mniEditInsertSeries = Item(ins, "mniEditInsertSeries", QStringLiteral("New &Series"));
    f.mniEditInsertEmbeddedSeries = Item(ins, "mniEditInsertEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniEditInsertGroupTotal = Item(ins, "mniEditInsertGroupTotal", QStringLiteral("&Group Total"));
    f.mniEditInsertGrandTotal = Item(ins, "mniEditInsertGrandTotal", QStringLiteral("Gr&and Total"));
    f.mniInsertLine = Item(f.mnuInsert, "mniInsertLine", QStringLiteral("&Line"));
    key(f.mniInsertLine, Qt::CTRL | Qt::Key_I);
    f.mniInsertNewSeries = Item(f.mnuInsert, "mniInsertNewSeries", QStringLiteral("New &Series"));
    f.mniInsertEmbeddedSeries = Item(f.mnuInsert, "mniInsertEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniInsertGroupTotal = Item(f.mnuInsert, "mniInsertGroupTotal", QStringLiteral("&Group Total"));
    f.mniInsertGrandTotal = Item(f.mnuInsert, "mniInsertGrandTotal", QStringLiteral("Gr&and Total"));
    // The two menus are filled in step, so each gets its separator at the same place, before the
    // function items.
    ins->addSeparator();
    f.mnuInsert->addSeparator();
    // The function items stand in both menus with the same captions.
    const struct {
        // Pointers to members let one row name the field in each menu. The names cannot be derived
        // from each other, as mniEditInsertMiscFunction stands beside
        // mniInsertMiscellaneousFunction, so a row spells out both fields and both object names.
        QAction *TCalcForm::*Edit;
        const char *EditName;
        QAction *TCalcForm::*Insert;
        const char *InsertName;
        const char16_t *Caption;
    } functions[] = {
        {&TCalcForm::mniEditInsertOftenUsedFunction, "mniEditInsertOftenUsedFunction",
         &TCalcForm::mniInsertOftenUsedFunction, "mniInsertOftenUsedFunction", u"&Often Used Function..."},
        {&TCalcForm::mniEditInsertRecentlySelectedFunction, "mniEditInsertRecentlySelectedFunction",
         &TCalcForm::mniInsertRecentlySelectedFunction, "mniInsertRecentlySelectedFunction",
         u"Re&cently Selected Function..."},
        {&TCalcForm::mniEditInsertAnyTypeFunction, "mniEditInsertAnyTypeFunction", &TCalcForm::mniInsertAnyTypeFunction,
         "mniInsertAnyTypeFunction", u"Any Type &Function..."},
        {&TCalcForm::mniEditInsertLimitFunction, "mniEditInsertLimitFunction", &TCalcForm::mniInsertLimitFunction,
         "mniInsertLimitFunction", u"L&imit Function..."},
        {&TCalcForm::mniEditInsertMiscFunction, "mniEditInsertMiscFunction", &TCalcForm::mniInsertMiscellaneousFunction,
         "mniInsertMiscellaneousFunction", u"&Miscellaneous Function..."},
        {&TCalcForm::mniEditInsertRoundTruncFunction, "mniEditInsertRoundTruncFunction",
         &TCalcForm::mniInsertRoundTruncateFunction, "mniInsertRoundTruncateFunction", u"&Round - Truncate Function..."},
        {&TCalcForm::mniEditInsertStatisticsDataSetFunction, "mniEditInsertStatisticsDataSetFunction",
         &TCalcForm::mniInsertStatisticsDataSetFunction, "mniInsertStatisticsDataSetFunction",
         u"Statistical &Data Set Function..."},
        {&TCalcForm::mniEditInsertStatisticsNonDataSetFunction, "mniEditInsertStatisticsNonDataSetFunction",
         &TCalcForm::mniInsertStatisticsNonDataSetFunction, "mniInsertStatisticsNonDataSetFunction",
         u"Statistical &Non-Data Set Function..."},
        {&TCalcForm::mniEditInsertUnitConversionFunction, "mniEditInsertUnitConversionFunction",
         &TCalcForm::mniInsertUnitConversionFunction, "mniInsertUnitConversionFunction", u"&Unit Conversion Function..."},
        {&TCalcForm::mniEditInsertMultiUnitConvFunction, "mniEditInsertMultiUnitConvFunction",
         &TCalcForm::mniInsertMultiUnitConvFunction, "mniInsertMultiUnitConvFunction", u"Multi-Unit Con&v. Function..."},
    };
    for (const auto &function : functions) {
        const QString caption = QString::fromUtf16(function.Caption);
        // Stores the new action in the field of this form that the row points to. The rows' order
        // is the order in both menus, and a new function needs one more row besides its two
        // fields.
        f.*function.Edit = Item(ins, function.EditName, caption);
        f.*function.Insert = Item(f.mnuInsert, function.InsertName, caption);
    }

    QMenu *sort = Submenu(f.mnuEdit, f.mniEditSortTapeSegment, "mniEditSortTapeSegment",
                          QStringLiteral("S&ort Tape Segment By"));
    f.mniEditSortEntriesDescending =
        Item(sort, "mniEditSortEntriesDescending", QStringLiteral("Entries - &Largest To Smallest"));
    f.mniEditSortEntriesAscending =
        Item(sort, "mniEditSortEntriesAscending", QStringLiteral("Entries - &Smallest To Largest"));
    f.mniEditZeroTotal = Item(f.mnuEdit, "mniEditZeroTotal", QStringLiteral("&Zero Total"));
    key(f.mniEditZeroTotal, Qt::CTRL | Qt::Key_O);
    f.mnuEdit->addSeparator();

    // Cut, Copy and Paste begin with the same seven choices in the same order, from text to a
    // grand total with its range. Copy and Paste then add their data and text forms below a
    // separator. None of these items gets a shortcut here.
    QMenu *cut = Submenu(f.mnuEdit, f.mniEditCut, "mniEditCut", QStringLiteral("Cu&t"));
    f.mniEditCutSelection = Item(cut, "mniEditCutSelection", QStringLiteral("Sele&cted Text"));
    f.mniEditCutLine = Item(cut, "mniEditCutLine", QStringLiteral("&Line"));
    f.mniEditCutSeries = Item(cut, "mniEditCutSeries", QStringLiteral("&Series"));
    f.mniEditCutTape = Item(cut, "mniEditCutTape", QStringLiteral("&Tape"));
    f.mniEditCutEmbeddedSeries = Item(cut, "mniEditCutEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniEditCutGroupTotal = Item(cut, "mniEditCutGroupTotal", QStringLiteral("&Group Total With Range"));
    f.mniEditCutGrandTotal = Item(cut, "mniEditCutGrandTotal", QStringLiteral("Gr&and Total With Range"));
    QMenu *copy = Submenu(f.mnuEdit, f.mniEditCopy, "mniEditCopy", QStringLiteral("&Copy"));
    f.mniEditCopySelection = Item(copy, "mniEditCopySelection", QStringLiteral("Sele&cted Text"));
    f.mniEditCopyLine = Item(copy, "mniEditCopyLine", QStringLiteral("&Line"));
    f.mniEditCopySeries = Item(copy, "mniEditCopySeries", QStringLiteral("&Series"));
    f.mniEditCopyTape = Item(copy, "mniEditCopyTape", QStringLiteral("&Tape"));
    f.mniEditCopyEmbeddedSeries = Item(copy, "mniEditCopyEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniEditCopyGroupTotal = Item(copy, "mniEditCopyGroupTotal", QStringLiteral("&Group Total With Range"));
    f.mniEditCopyGrandTotal = Item(copy, "mniEditCopyGrandTotal", QStringLiteral("Gr&and Total With Range"));
    copy->addSeparator();
    f.mniEditCopySeriesEntriesData =
        Item(copy, "mniEditCopySeriesEntriesData", QStringLiteral("C&opy Series Entries As Data"));
    f.mniEditCopySeriesEntriesText =
        Item(copy, "mniEditCopySeriesEntriesText", QStringLiteral("Copy Series Entries As Text"));
    f.mniEditCopyTapeEntriesText = Item(copy, "mniEditCopyTapeEntriesText", QStringLiteral("Copy Tape Entries As Text"));
    QMenu *paste = Submenu(f.mnuEdit, f.mniEditPaste, "mniEditPaste", QStringLiteral("&Paste"));
    f.mniEditPasteSelection = Item(paste, "mniEditPasteSelection", QStringLiteral("Te&xt"));
    f.mniEditPasteLine = Item(paste, "mniEditPasteLine", QStringLiteral("&Line"));
    f.mniEditPasteSeries = Item(paste, "mniEditPasteSeries", QStringLiteral("&Series"));
    f.mniEditPasteTape = Item(paste, "mniEditPasteTape", QStringLiteral("&Tape"));
    f.mniEditPasteEmbeddedSeries = Item(paste, "mniEditPasteEmbeddedSeries", QStringLiteral("&Embedded Series"));
    f.mniEditPasteGroupTotal = Item(paste, "mniEditPasteGroupTotal", QStringLiteral("&Group Total With Range"));
    f.mniEditPasteGrandTotal = Item(paste, "mniEditPasteGrandTotal", QStringLiteral("Gr&and Total With Range"));
    paste->addSeparator();
    f.mniEditPasteDataAsSeries = Item(paste, "mniEditPasteDataAsSeries", QStringLiteral("Paste &Data As New Series"));
    f.mnuEdit->addSeparator();

    f.mniCopyLineAsLinkSource = Item(f.mnuEdit, "mniCopyLineAsLinkSource", QStringLiteral("Copy Line As &Link Source"));
    key(f.mniCopyLineAsLinkSource, Qt::CTRL | Qt::Key_L);
    f.mniPasteLineAsLinkDest =
        Item(f.mnuEdit, "mniPasteLineAsLinkDest", QStringLiteral("Paste Line As Lin&k Destination"));
    key(f.mniPasteLineAsLinkDest, Qt::CTRL | Qt::Key_K);
    f.mniUnlink = Item(f.mnuEdit, "mniUnlink", QStringLiteral("&Unlink"));
    key(f.mniUnlink, Qt::CTRL | Qt::Key_U);
    f.mnuEdit->addSeparator();

    // The same operations as in the Delete, Insert, Cut, Copy and Paste submenus, gathered by
    // object instead of by action. They are actions of their own, so their enabling has to be kept
    // in step with the items they repeat. Empty has no counterpart in those submenus.
    QMenu *embedded = Submenu(f.mnuEdit, f.mniEmbeddedSeries, "mniEmbeddedSeries", QStringLiteral("Em&bedded Series"));
    f.mniEmbeddedInsertNew = Item(embedded, "mniEmbeddedInsertNew", QStringLiteral("&Insert New"));
    f.mniEmbeddedDelete = Item(embedded, "mniEmbeddedDelete", QStringLiteral("&Delete"));
    f.mniEmbeddedEmpty = Item(embedded, "mniEmbeddedEmpty", QStringLiteral("&Empty"));
    f.mniEmbeddedCut = Item(embedded, "mniEmbeddedCut", QStringLiteral("Cu&t"));
    f.mniEmbeddedCopy = Item(embedded, "mniEmbeddedCopy", QStringLiteral("&Copy"));
    f.mniEmbeddedPaste = Item(embedded, "mniEmbeddedPaste", QStringLiteral("&Paste"));

    QMenu *group = Submenu(f.mnuEdit, f.mniGroupTotal, "mniGroupTotal", QStringLiteral("&Group Total"));
    f.mniGroupTotalInsert = Item(group, "mniGroupTotalInsert", QStringLiteral("&Insert"));
    f.mniGroupTotalDelete = Item(group, "mniGroupTotalDelete", QStringLiteral("&Delete"));
    QMenu *groupShowAs = Submenu(group, f.mniGroupTotalShowAs, "mniGroupTotalShowAs", QStringLiteral("&Show As"));
    // The two forms are checkable but belong to no group. A click toggles the mark of the clicked
    // item and leaves the other as it is, so they exclude each other only as far as the code that
    // sets the marks sees to it.
    f.mniGroupTotalSingleLineTotal = CheckItem(groupShowAs, "mniGroupTotalSingleLineTotal", QStringLiteral("&Single Line"));
    f.mniGroupTotalItemizedSeriesTotals =
        CheckItem(groupShowAs, "mniGroupTotalItemizedSeriesTotals", QStringLiteral("&Itemized Series Totals"));
    f.mniGroupTotalCut = Item(group, "mniGroupTotalCut", QStringLiteral("Cu&t With Range"));
    f.mniGroupTotalCopy = Item(group, "mniGroupTotalCopy", QStringLiteral("&Copy With Range"));
    f.mniGroupTotalPaste = Item(group, "mniGroupTotalPaste", QStringLiteral("&Paste With Range"));
    f.mniGroupTotalResetVariableDecimals =
        Item(group, "mniGroupTotalResetVariableDecimals", QStringLiteral("&Reset To Auto Decimals"));

    // Laid out like the Group Total submenu, with one more form under Show As: a grand total can
    // be itemized by groups as well as by series. Here too the marks are in no group.
    QMenu *grand = Submenu(f.mnuEdit, f.mniGrandTotal, "mniGrandTotal", QStringLiteral("Gr&and Total"));
    f.mniGrandTotalInsert = Item(grand, "mniGrandTotalInsert", QStringLiteral("&Insert"));
    f.mniGrandTotalDelete = Item(grand, "mniGrandTotalDelete", QStringLiteral("&Delete"));
    QMenu *grandShowAs = Submenu(grand, f.mniGrandTotalShowAs, "mniGrandTotalShowAs", QStringLiteral("&Show As"));
    f.mniGrandTotalSingleLineTotal = CheckItem(grandShowAs, "mniGrandTotalSingleLineTotal", QStringLiteral("&Single Line"));
    f.mniGrandTotalItemizedGroupTotals =
        CheckItem(grandShowAs, "mniGrandTotalItemizedGroupTotals", QStringLiteral("Itemized &Group Totals"));
    f.mniGrandTotalItemizedSeriesTotals =
        CheckItem(grandShowAs, "mniGrandTotalItemizedSeriesTotals", QStringLiteral("&Itemized Series Totals"));
    f.mniGrandTotalCut = Item(grand, "mniGrandTotalCut", QStringLiteral("Cu&t With Range"));
    f.mniGrandTotalCopy = Item(grand, "mniGrandTotalCopy", QStringLiteral("&Copy With Range"));
    f.mniGrandTotalPaste = Item(grand, "mniGrandTotalPaste", QStringLiteral("&Paste With Range"));
    f.mniGrandTotalResetVariableDecimals =
        Item(grand, "mniGrandTotalResetVariableDecimals", QStringLiteral("&Reset To Auto Decimals"));
}

} // namespace

// Meant to run once for a form. A second call would overwrite the fields with new widgets and
// append to the key vectors, where the lookup by name would then find the keys of the first run.
void TCalcForm::Build(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("Calculator"));
    auto *client = Named(new QWidget(&window), "pnlClient");
    window.setCentralWidget(client);
    auto *column = new QVBoxLayout(client);
    // With no margins or spacing in the layout, the gaps come from the filler panels: 4 pixels
    // above and 4 below the tool bars, and 7 to the left of the documents. The top part thus has a
    // fixed height of 4 + 27 + 4 = 35.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // --- Top ---
    pnlUpperTopFiller = Panel(client, "pnlUpperTopFiller");
    pnlUpperTopFiller->setFixedHeight(4);
    pnlTopControlBarContainer = Panel(client, "pnlTopControlBarContainer");
    pnlTopControlBarContainer->setFixedHeight(27);
    pnlLowerTopFiller = Panel(client, "pnlLowerTopFiller");
    pnlLowerTopFiller->setFixedHeight(4);
    cbarTopToolBars = Panel(pnlTopControlBarContainer, "cbarTopToolBars");
    auto *barRow = new QHBoxLayout(cbarTopToolBars);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(0);
    tbarCommonImages = Named(new QToolBar(cbarTopToolBars), "tbarCommonImages");
    tbarShortcutButtons = Named(new QToolBar(cbarTopToolBars), "tbarShortcutButtons");
    // These tool bars lie in an ordinary layout instead of the window's tool bar area, so there is
    // nowhere to dock them; moving and floating are switched off.
    for (QToolBar *bar : {tbarCommonImages, tbarShortcutButtons}) {
        bar->setFloatable(false);
        bar->setMovable(false);
        bar->setFocusPolicy(Qt::NoFocus);
        barRow->addWidget(bar);
    }
    // Takes up the spare width, so that both bars stay together at the left.
    barRow->addStretch(1);
    auto *containerRow = new QHBoxLayout(pnlTopControlBarContainer);
    containerRow->setContentsMargins(0, 0, 0, 0);
    containerRow->addWidget(cbarTopToolBars);
    // TCalcToolBars gives the first five buttons their images; the hints
    // name every button.
    tbtnNewFileImage = ToolButton(tbarCommonImages, "tbtnNewFileImage", QStringLiteral("New"), QStringLiteral("New File"));
    tbtnOpenFileImage =
        ToolButton(tbarCommonImages, "tbtnOpenFileImage", QStringLiteral("Open"), QStringLiteral("Open File"));
    tbtnSaveFileImage =
        ToolButton(tbarCommonImages, "tbtnSaveFileImage", QStringLiteral("Save"), QStringLiteral("Save File"));
    tbarCommonImages->addSeparator();
    tbtnPrintImage = ToolButton(tbarCommonImages, "tbtnPrintImage", QStringLiteral("Print"), QStringLiteral("Print"));
    tbtnPrintPreviewImage = ToolButton(tbarCommonImages, "tbtnPrintPreviewImage", QStringLiteral("Preview"),
                                       QStringLiteral("Print Preview"));
    // A tool button whose action has no icon shows its text, so short captions such as "I L" are
    // what the user sees here, with the tool tip giving the full wording.
    tbtnInsertLine = ToolButton(tbarShortcutButtons, "tbtnInsertLine", QStringLiteral("I L"), QStringLiteral("Insert Line"));
    tbtnDeleteLine = ToolButton(tbarShortcutButtons, "tbtnDeleteLine", QStringLiteral("D L"), QStringLiteral("Delete Line"));
    tbtnEraseTape = ToolButton(tbarShortcutButtons, "tbtnEraseTape", QStringLiteral("E T"), QStringLiteral("Erase Tape"));
    tbtnInsertSeries =
        ToolButton(tbarShortcutButtons, "tbtnInsertSeries", QStringLiteral("I S"), QStringLiteral("Insert New Series"));
    tbtnDeleteSeries =
        ToolButton(tbarShortcutButtons, "tbtnDeleteSeries", QStringLiteral("D S"), QStringLiteral("Delete Series"));
    tbtnCopyToTable =
        ToolButton(tbarShortcutButtons, "tbtnCopyToTable", QStringLiteral("C T"), QStringLiteral("Copy Entries To Table"));
    tbtnCopySeriesToSide = ToolButton(tbarShortcutButtons, "tbtnCopySeriesToSide", QStringLiteral("C S"),
                                      QStringLiteral("Copy Series To Side Tape"));
    // The panels have been children of client since they were created, but their place from top to
    // bottom comes from the order of these calls.
    column->addWidget(pnlUpperTopFiller);
    column->addWidget(pnlTopControlBarContainer);
    column->addWidget(pnlLowerTopFiller);

    // --- Middle: documents and keypad ---
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    pnlLeftFiller = Panel(client, "pnlLeftFiller");
    pnlLeftFiller->setFixedWidth(7);
    pgeFilesPageControl = Named(new TFileTabControl(client), "pgeFilesPageControl");
    pnlKeypad = Panel(client, "pnlKeypad");
    // A provisional width. Once the pages are filled it is replaced by the larger of this value
    // and the measured need: a need of 230 gives 230, while one of 180 leaves 207.
    pnlKeypad->setFixedWidth(DesignedKeypadWidth);
    middle->addWidget(pnlLeftFiller);
    // The stretch of 1 gives the documents all the width gained when the window grows, as the
    // filler and the keypad have fixed widths.
    middle->addWidget(pgeFilesPageControl, 1);
    middle->addWidget(pnlKeypad);
    // The only stretching row of the column: the panels above and the status area below have fixed
    // heights, so added height goes to the documents and the keypad.
    column->addLayout(middle, 1);

    auto *keypadColumn = new QVBoxLayout(pnlKeypad);
    keypadColumn->setContentsMargins(2, 0, 2, 0);
    keypadColumn->setSpacing(2);
    auto *upper = new QGridLayout;
    upper->setSpacing(1);
    // Rows of four: the layout of a desk calculator.
    AddKeys(pnlKeypad, upper,
            {{"btnMemPlusTotal", "M + T"}, {"btnMemMinusTotal", "M - T"}, {"btnMemRecallTotal", "RMT"},
             {"btnMemClear", "C M"}, {"btnMemPlusEntry", "M + E"}, {"btnMemMinusEntry", "M - E"},
             {"btnMemRecallEntry", "RME"}},
            4, 0, MemoryKeys);
    // The seven memory keys take rows 0 and 1 and leave the last cell free, so these start in row
    // 2. Their 32 keys in four columns reach row 9. A key put into the middle of the list pushes
    // each later key one cell on and breaks up the digit block.
    AddKeys(pnlKeypad, upper,
            {{"btnClearEntry", "C E"}, {"btnBackspace", "back"}, {"btnZeroTotal", "Z T"}, {"btnEquals", "="},
             {"btnLeftParen", "("}, {"btnRightParen", ")"}, {"btnPower", "P ^"}, {"btnRoot", "R"},
             {"btnSeven", "7"}, {"btnEight", "8"}, {"btnNine", "9"}, {"btnDivide", "\u00F7 /"},
             {"btnFour", "4"}, {"btnFive", "5"}, {"btnSix", "6"}, {"btnMultiply", "X *"},
             {"btnOne", "1"}, {"btnTwo", "2"}, {"btnThree", "3"}, {"btnSubtract", "-"},
             {"btnZero", "0"}, {"btnDecimal", "."}, {"btnSpace", "space"}, {"btnAdd", "+"},
             {"btnExponentChar", "E"}, {"btnPi", "pi"}, {"btnMod", "mod"}, {"btndiv", "div"},
             {"btnSqrt", "sqrt"}, {"btnReciprocal", "1/x"}, {"btnUnderscore", "_"}, {"btnTimeSeparator", ":"}},
            4, 2, EntryKeys);
    keypadColumn->addLayout(upper);
    // Searches the entry keys, then the memory keys, for an exact match; case counts, as btnDivide
    // and btndiv are two keys. An unknown name gives null, so a key renamed in the lists above has
    // to be renamed in the calls below as well. The function pages do not exist yet and are not
    // searched.
    const auto find = [this](const char *name) -> QToolButton * {
        for (auto *keys : {&EntryKeys, &MemoryKeys})
            for (QToolButton *key : *keys)
                if (key->objectName() == QLatin1String(name))
                    return key;
        return nullptr;
    };
    btnMemPlusTotal = find("btnMemPlusTotal");
    btnMemMinusTotal = find("btnMemMinusTotal");
    btnMemRecallTotal = find("btnMemRecallTotal");
    btnMemPlusEntry = find("btnMemPlusEntry");
    btnMemMinusEntry = find("btnMemMinusEntry");
    btnMemRecallEntry = find("btnMemRecallEntry");
    btnMemClear = find("btnMemClear");
    btnZero = find("btnZero");
    btnOne = find("btnOne");
    btnTwo = find("btnTwo");
    btnThree = find("btnThree");
    btnFour = find("btnFour");
    btnFive = find("btnFive");
    btnSix = find("btnSix");
    btnSeven = find("btnSeven");
    btnEight = find("btnEight");
    btnNine = find("btnNine");
    btnDecimal = find("btnDecimal");
    btnAdd = find("btnAdd");
    btnSubtract = find("btnSubtract");
    btnMultiply = find("btnMultiply");
    btnDivide = find("btnDivide");
    btnEquals = find("btnEquals");
    btnPower = find("btnPower");
    btnRoot = find("btnRoot");
    btnLeftParen = find("btnLeftParen");
    btnRightParen = find("btnRightParen");
    btnExponentChar = find("btnExponentChar");
    btnPi = find("btnPi");
    btnMod = find("btnMod");
    btndiv = find("btndiv");
    btnSqrt = find("btnSqrt");
    btnReciprocal = find("btnReciprocal");
    btnUnderscore = find("btnUnderscore");
    btnSpace = find("btnSpace");
    btnTimeSeparator = find("btnTimeSeparator");
    btnBackspace = find("btnBackspace");
    btnClearEntry = find("btnClearEntry");
    btnZeroTotal = find("btnZeroTotal");
    // The two memory locks stay down while they hold.
    btnMemPlusTotal->setCheckable(true);
    // Being checkable only allows the key to stay down. A click toggles it by itself, so the code
    // that handles the click has to set the state that agrees with the lock.
    btnMemMinusTotal->setCheckable(true);

    pgeKeypad = Named(new QTabWidget(pnlKeypad), "pgeKeypad");
    pgeKeypad->setTabPosition(QTabWidget::South);
    pgeKeypad->setFocusPolicy(Qt::NoFocus);
    // The tab bar is a widget with a focus policy of its own; setting only the tab widget's policy
    // would still let the bar take the focus.
    pgeKeypad->tabBar()->setFocusPolicy(Qt::NoFocus);
    keypadColumn->addWidget(pgeKeypad, 1);

    // Each page is created without a parent and is owned by nothing until addTab takes it over
    // further down. A page that is created but never added would leak.
    tshLogTrig = Named(new QWidget, "tshLogTrig");
    auto *logTrig = new QGridLayout(tshLogTrig);
    logTrig->setSpacing(1);
    // The 22 keys fill rows 0 to 5, the last one with two keys. The radio buttons therefore stand
    // in row 6, and the empty row 7 takes the spare height. Another full row of keys would need
    // both of those numbers raised.
    AddKeys(tshLogTrig, logTrig,
            {{"btnSin", "sin"}, {"btnCos", "cos"}, {"btnTan", "tan"}, {"btnCot", "cot"},
             {"btnAsin", "asin"}, {"btnAcos", "acos"}, {"btnAtan", "atan"}, {"btnAcot", "acot"},
             {"btnSinh", "sinh"}, {"btnCosh", "cosh"}, {"btnTanh", "tanh"}, {"btnCoth", "coth"},
             {"btnAsinh", "asinh"}, {"btnAcosh", "acosh"}, {"btnAtanh", "atanh"}, {"btnAcoth", "acoth"},
             {"btnLog", "log"}, {"btnLogb", "logb"}, {"btnLn", "ln"}, {"btnAlog", "alog"},
             {"btnAlogb", "alogb"}, {"btnExp", "exp"}},
            4, 0, FunctionKeys);
    // Radio buttons with the same parent exclude each other without a button group. Degrees is the
    // starting choice and agrees with the caption that the angle panel in the status area starts
    // with.
    rbtnKpDegrees = Named(new QRadioButton(QStringLiteral("Degrees"), tshLogTrig), "rbtnKpDegrees");
    rbtnKpRadians = Named(new QRadioButton(QStringLiteral("Radians"), tshLogTrig), "rbtnKpRadians");
    rbtnKpDegrees->setChecked(true);
    logTrig->addWidget(rbtnKpDegrees, 6, 0, 1, 2);
    logTrig->addWidget(rbtnKpRadians, 6, 2, 1, 2);
    logTrig->setRowStretch(7, 1);

    tshMisc = Named(new QWidget, "tshMisc");
    auto *misc = new QGridLayout(tshMisc);
    misc->setSpacing(1);
    // Eleven keys in two columns take rows 0 to 5, so the stretch is set on row 6 to hold the keys
    // together at the top.
    AddKeys(tshMisc, misc,
            {{"btnAbsoluteValue", "AbsoluteVal"}, {"btnAsFraction", "AsFraction"}, {"btnAsRatio", "AsRatio"},
             {"btnCubeRoot", "CubeRoot"}, {"btnCombinations", "Combinations"}, {"btnCube", "Cube"},
             {"btnFactorial", "Factorial"}, {"btnPermutations", "Permutations"}, {"btnSquare", "Square"},
             {"btnHypotenuse", "Hypotenuse"}, {"btnDivMod", "DivMod"}},
            2, 0, FunctionKeys);
    misc->setRowStretch(6, 1);

    tshStatistics = Named(new QWidget, "tshStatistics");
    auto *statsColumn = new QVBoxLayout(tshStatistics);
    statsColumn->setContentsMargins(0, 0, 0, 0);
    sbxStatisticsButtons = Named(new QScrollArea(tshStatistics), "sbxStatisticsButtons");
    // Lets the scroll area stretch the box to its own width, so that the keys fill the page;
    // otherwise the box would keep the size it had.
    sbxStatisticsButtons->setWidgetResizable(true);
    sbxStatisticsButtons->setFocusPolicy(Qt::NoFocus);
    sbxStatisticsButtons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *statsBox = new QWidget;
    auto *stats = new QGridLayout(statsBox);
    stats->setSpacing(1);
    // The 22 keys take rows 0 to 10 in two columns. The heading follows in row 11 across both, and
    // the twelve wider keys after it start in row 12, one to a row. Adding keys to the first list
    // beyond row 10 means moving the heading and the second list down.
    AddKeys(statsBox, stats,
            {{"btnAverage", "Avg"}, {"btnMean", "Mean"}, {"btnMedian", "Median"}, {"btnMidrange", "Midrange"},
             {"btnMode", "Mode"}, {"btnStdDev", "StdDev"}, {"btnPopnStdDev", "PStdDev"}, {"btnVariance", "Variance"},
             {"btnPopnVariance", "PVariance"}, {"btnAverageDev", "AvgDev"}, {"btnRange", "Range"},
             {"btnCoefOfVar", "CoefOfVar"}, {"btnPopnCoefOfVar", "PCoefOfVar"}, {"btnMin", "Min"},
             {"btnMax", "Max"}, {"btnQ1", "Q1"}, {"btnQ3", "Q3"}, {"btnInterquartileRange", "IQR"},
             {"btnSkewness", "Skewness"}, {"btnKurtosis", "Kurtosis"}, {"btnPearsonSkew", "PearSkew"},
             {"btnCount", "Count"}},
            2, 0, FunctionKeys);
    stats->addWidget(new QLabel(QStringLiteral("Non-Data Set Functions"), statsBox), 11, 0, 1, 2);
    AddKeys(statsBox, stats,
            {{"btnZscoreFor", "ZscoreFor"}, {"btnPZscoreFor", "PZscoreFor"}, {"btnInverseOfZscore", "InverseOfZscore"},
             {"btnInverseOfPZscore", "InverseOfPZscore"}, {"btnTrimMean", "TrimMean"},
             {"btnValueAtPercentile", "ValueAtPercentile"}, {"btnPercentileRankFor", "PercentileRankFor"},
             {"btnRankFromLowestFor", "RankFromLowestFor"}, {"btnRankFromHighestFor", "RankFromHighestFor"},
             {"btnAreaForZscore", "AreaForZscore"}, {"btnZscoreForArea", "ZscoreForArea"},
             {"btnChebyshev", "Chebyshev"}},
            1, 12, FunctionKeys, 2);
    // The box has to be complete at this point, because its minimum size is read next. With keys
    // needing 150, a frame of 1 and a scroll bar of 14, the width becomes 150 + 2 * 1 + 14 = 166.
    // The scroll area takes over ownership of the box.
    sbxStatisticsButtons->setWidget(statsBox);
    // The box scrolls up and down only: as wide as its keys and the bar.
    sbxStatisticsButtons->setMinimumWidth(statsBox->minimumSizeHint().width() +
                                          2 * sbxStatisticsButtons->frameWidth() +
                                          sbxStatisticsButtons->verticalScrollBar()->sizeHint().width());
    statsColumn->addWidget(sbxStatisticsButtons);

    tshHex = Named(new QWidget, "tshHex");
    auto *hex = new QGridLayout(tshHex);
    hex->setSpacing(1);
    // These keys join the same vector as those of the other pages, so code that goes through
    // FunctionKeys meets them too, although their tab is hidden below.
    AddKeys(tshHex, hex,
            {{"btnHexA", "A"}, {"btnHexB", "B"}, {"btnHexC", "C"}, {"btnHexD", "D"}, {"btnHexE", "E"},
             {"btnHexF", "F"}, {"btnHexH", "H"}, {"btnHexHash", "#"}, {"btnHexShl", "shl"}, {"btnHexShr", "shr"},
             {"btnHexAnd", "and"}, {"btnHexNot", "not"}, {"btnHexOr", "or"}, {"btnHexXor", "xor"},
             {"btnHexToBinary", "ToBinary"}, {"btnHexToDecimal", "ToDecimal"}, {"btnHexToHex", "ToHex"}},
            3, 0, FunctionKeys);

    // The order of these calls fixes the page numbers 0 to 3, on which the hiding below depends.
    pgeKeypad->addTab(tshLogTrig, QStringLiteral("Log-Trig"));
    pgeKeypad->addTab(tshMisc, QStringLiteral("Misc"));
    pgeKeypad->addTab(tshStatistics, QStringLiteral("Stats"));
    pgeKeypad->addTab(tshHex, QStringLiteral("Hex-Bin"));
    // Page 3 is Hex-Bin. Its tab cannot be chosen while hidden, but the page and its keys exist
    // and can be shown again with the same call. A page added before it would need this number
    // changed.
    pgeKeypad->setTabVisible(3, false);
    // Without this line the first page added, Log-Trig, would be the one shown at the start.
    pgeKeypad->setCurrentWidget(tshMisc);
    // Wide enough for the keys of every page to show their labels whole.
    pnlKeypad->setFixedWidth(std::max(DesignedKeypadWidth, keypadColumn->totalMinimumSize().width()));

    // --- Bottom: the status area ---
    pnlBottomPanel = Panel(client, "pnlBottomPanel");
    pnlBottomPanel->setFixedHeight(56);
    column->addWidget(pnlBottomPanel);
    auto *bottom = new QVBoxLayout(pnlBottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    pnlStatus = Panel(pnlBottomPanel, "pnlStatus");
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Raised);
    bottom->addWidget(pnlStatus);
    // The status area: at its left the line and decimals controls, with the
    // memory line-number panel and the table control panel shown in front
    // of them when needed; at its right the status panels, never covered.
    // The left part is as wide as the widest of its layers, shown or not,
    // so that no page widens the window.
    auto *status = new QHBoxLayout(pnlStatus);
    status->setContentsMargins(2, 2, 2, 2);
    status->setSpacing(8);
    auto *leftPart = Named(new QWidget(pnlStatus), "pnlStatusLeftPart");
    // Three layers share the one cell of this grid: the normal controls, the memory panel and the
    // table panel. A grid allows this and sizes the cell for the largest. Among overlapping
    // siblings the one created last lies in front, so the controls have to be created first.
    auto *layers = new QGridLayout(leftPart);
    layers->setContentsMargins(0, 0, 0, 0);
    status->addWidget(leftPart);
    // Takes up the space between the two parts, which keeps the status panels at the right edge at
    // any window width.
    status->addStretch(1);

    auto *normal = Named(new QWidget(leftPart), "pnlStatusControls");
    auto *row = new QHBoxLayout(normal);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    lblLine = Label(normal, "lblLine", QStringLiteral("&Line"));
    mmoTapeLineNum = Named(new QLineEdit(normal), "mmoTapeLineNum");
    mmoTapeLineNum->setAlignment(Qt::AlignRight);
    mmoTapeLineNum->setFrame(false);
    mmoTapeLineNum->setFixedWidth(48);
    lblOf = Label(normal, "lblOf", QStringLiteral("Of"));
    lblTapeLineCount = Label(normal, "lblTapeLineCount", QString());
    lblTapeLineCount->setAutoFillBackground(true);
    {
        // palette() gives a copy, so the changed palette has to be set back. A label paints the
        // Window colour only because its background is set to be filled above; without that the
        // white would not show.
        QPalette white = lblTapeLineCount->palette();
        white.setColor(QPalette::Window, Qt::white);
        lblTapeLineCount->setPalette(white);
    }
    // Keeps room for the count while the text is empty or short, so that the controls after it do
    // not shift with small changes.
    lblTapeLineCount->setMinimumWidth(40);
    lblDecimals = Label(normal, "lblDecimals", QStringLiteral("Decimal"));
    lblPlaces = Label(normal, "lblPlaces", QStringLiteral("&Places"));
    spnDecimals = Named(new TzorSpinEdit(normal), "spnDecimals");
    // Alt+P reaches the decimals box.
    lblPlaces->setBuddy(spnDecimals);
    chkDecimalFloat = Named(new QCheckBox(QStringLiteral("Flo&at"), normal), "chkDecimalFloat");
    // The element type is spelled out because the list mixes labels, boxes and a spin edit, and no
    // common type can be deduced from their different pointers. The order of the list is the order
    // in the row.
    for (QWidget *w : std::initializer_list<QWidget *>{lblLine, mmoTapeLineNum, lblOf, lblTapeLineCount, lblDecimals,
                                                        lblPlaces, spnDecimals, chkDecimalFloat})
        row->addWidget(w);
    row->addStretch(1);
    // Centred in height, since this single row is lower than the cell may be. The two covering
    // panels are added without an alignment, so that they fill the cell and hide this row
    // completely.
    layers->addWidget(normal, 0, 0, Qt::AlignVCenter);

    // The status panels in two rows.
    auto *panels = Named(new QWidget(pnlStatus), "pnlStatusPanels");
    auto *panelRows = new QGridLayout(panels);
    panelRows->setContentsMargins(0, 0, 0, 0);
    panelRows->setHorizontalSpacing(4);
    panelRows->setVerticalSpacing(2);
    status->addWidget(panels);
    auto *entryStack = new QWidget(panels);
    auto *entryLayers = new QGridLayout(entryStack);
    entryLayers->setContentsMargins(0, 0, 0, 0);
    pnlDataEntry = CaptionPanel(entryStack, "pnlDataEntry", QString());
    pnlDecimalKeyState = CaptionPanel(entryStack, "pnlDecimalKeyState", QString());
    entryLayers->addWidget(pnlDataEntry, 0, 0);
    entryLayers->addWidget(pnlDecimalKeyState, 0, 0);
    // Both panels lie in the same cell, and the key-state panel, created second, would otherwise
    // be in front. Code that wants to show the key state has to raise that panel or hide this one.
    pnlDataEntry->raise();
    pnlTotalType = CaptionPanel(panels, "pnlTotalType", QString());
    pnlRadiansDegrees = CaptionPanel(panels, "pnlRadiansDegrees", QStringLiteral("Degrees"));
    pnlRoundingMethod = Panel(panels, "pnlRoundingMethod");
    auto *round = new QHBoxLayout(pnlRoundingMethod);
    round->setContentsMargins(0, 0, 0, 0);
    lblRound = Label(pnlRoundingMethod, "lblRound", QStringLiteral("Round"));
    lblRoundingMethod = Label(pnlRoundingMethod, "lblRoundingMethod", QString());
    round->addWidget(lblRound);
    round->addWidget(lblRoundingMethod);
    pnlSoundImage = Panel(panels, "pnlSoundImage");
    auto *sound = new QHBoxLayout(pnlSoundImage);
    sound->setContentsMargins(0, 0, 0, 0);
    imgSound = Label(pnlSoundImage, "imgSound", QStringLiteral("\u26A0"));
    // The sign starts hidden. Its panel keeps a fixed width of 20, so the status panels do not
    // move when the sign appears or goes.
    imgSound->setVisible(false);
    pnlSoundImage->setFixedWidth(20);
    sound->addWidget(imgSound);
    // Spans two columns, so that the entry panel is as wide as the total-type and angle panels
    // below it together.
    panelRows->addWidget(entryStack, 0, 0, 1, 2);
    panelRows->addWidget(pnlSoundImage, 0, 2);
    panelRows->addWidget(pnlTotalType, 1, 0);
    panelRows->addWidget(pnlRadiansDegrees, 1, 1);
    panelRows->addWidget(pnlRoundingMethod, 1, 2);

    pnlMemLineNum = Panel(leftPart, "pnlMemLineNum");
    // A plain frame paints no background, and the line and decimals controls behind it would show
    // through.
    pnlMemLineNum->setAutoFillBackground(true);
    auto *memRow = new QHBoxLayout(pnlMemLineNum);
    memRow->setContentsMargins(0, 0, 0, 0);
    auto *memLineLabel = new QLabel(QStringLiteral("Enter line n&umber"), pnlMemLineNum);
    memRow->addWidget(memLineLabel);
    edtMemLineNum = Named(new QLineEdit(pnlMemLineNum), "edtMemLineNum");
    edtMemLineNum->setFixedWidth(64);
    // Gives the label's access key its target: Alt+U moves the focus to the number box while the
    // panel is visible.
    memLineLabel->setBuddy(edtMemLineNum);
    memRow->addWidget(edtMemLineNum);
    memRow->addWidget(new QLabel(QStringLiteral("then"), pnlMemLineNum));
    memRow->addWidget(new QLabel(QStringLiteral("press"), pnlMemLineNum));
    btnMemLineEnter = Named(new QToolButton(pnlMemLineNum), "btnMemLineEnter");
    btnMemLineEnter->setText(QStringLiteral("Enter"));
    // A click on Enter leaves the focus in the number box, so the box is not left before the click
    // has been handled. Escape below is set up in the same way.
    btnMemLineEnter->setFocusPolicy(Qt::NoFocus);
    memRow->addWidget(btnMemLineEnter);
    memRow->addWidget(new QLabel(QStringLiteral("or else"), pnlMemLineNum));
    btnMemLineEscape = Named(new QToolButton(pnlMemLineNum), "btnMemLineEscape");
    btnMemLineEscape->setText(QStringLiteral("Escape"));
    btnMemLineEscape->setFocusPolicy(Qt::NoFocus);
    memRow->addWidget(btnMemLineEscape);
    memRow->addStretch(1);
    pnlMemLineNum->setVisible(false);
    layers->addWidget(pnlMemLineNum, 0, 0);

    // The table control panel in two rows: its buttons (added with the
    // table's items) in columns 0 to 2, the column-total decimals after.
    pnlTableControls = Panel(leftPart, "pnlTableControls");
    pnlTableControls->setAutoFillBackground(true);
    auto *tableRows = new QGridLayout(pnlTableControls);
    tableRows->setContentsMargins(0, 0, 0, 0);
    tableRows->setHorizontalSpacing(4);
    tableRows->setVerticalSpacing(2);
    lblTableColTotDecimals = Label(pnlTableControls, "lblTableColTotDecimals", QStringLiteral("Column total decimals"));
    spnTableColTotDecimals = Named(new TzorSpinEdit(pnlTableControls), "spnTableColTotDecimals");
    lblAutoUserColTotDecimals = Label(pnlTableControls, "lblAutoUserColTotDecimals", QStringLiteral("Auto"));
    // The label spans columns 3 and 4, above the box and the Auto mark in the second row. Columns
    // 0 to 2 are still empty here, and column 5 takes the spare width so that nothing is pulled
    // apart.
    tableRows->addWidget(lblTableColTotDecimals, 0, 3, 1, 2);
    tableRows->addWidget(spnTableColTotDecimals, 1, 3);
    tableRows->addWidget(lblAutoUserColTotDecimals, 1, 4);
    tableRows->setColumnStretch(5, 1);
    pnlTableControls->setVisible(false);
    layers->addWidget(pnlTableControls, 0, 0);
    // Hidden layers and hidden column-total controls keep their room.
    for (QWidget *w : std::initializer_list<QWidget *>{pnlMemLineNum, pnlTableControls, lblTableColTotDecimals,
                                                        spnTableColTotDecimals, lblAutoUserColTotDecimals}) {
        // sizePolicy() returns a copy; the change takes effect only when the policy is set back.
        QSizePolicy policy = w->sizePolicy();
        // A layout normally gives hidden widgets no room. With this set, a table panel needing 400
        // keeps the cell at 400 although the controls shown need only 330, so switching between
        // the layers does not change the width.
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    // A single-shot timer fires once for each start, and starting it again while it runs begins
    // the wait anew. No interval is set here for either timer, so the code that starts one has to
    // give it; with the default of zero it would fire at once.
    tmrDecimalExit = Named(new QTimer(&window), "tmrDecimalExit");
    tmrDecimalExit->setSingleShot(true);
    tmrTableDecimalExit = Named(new QTimer(&window), "tmrTableDecimalExit");
    tmrTableDecimalExit->setSingleShot(true);

    // The window owns this menu, but it is not in the menu bar; it appears only when code pops it
    // up.
    pmnuWhatIsThis = Named(new QMenu(&window), "pmnuWhatIsThis");
    pmniWhatIsThis = Item(pmnuWhatIsThis, "pmniWhatIsThis", QStringLiteral("&What's This?"));

    // --- Menus ---
    mnuMain = Named(window.menuBar(), "mnuMain");
    mnuFile = TopMenu(mnuMain, "mnuFile", QStringLiteral("&File"));
    mnuEdit = TopMenu(mnuMain, "mnuEdit", QStringLiteral("&Edit"));
    // Two menus are captioned Edit and share Alt+E, just as the two Configure menus share Alt+C.
    // The key opens a menu directly only while one of the pair is visible.
    mnuEditTable = TopMenu(mnuMain, "mnuEditTable", QStringLiteral("&Edit"));
    mnuView = TopMenu(mnuMain, "mnuView", QStringLiteral("&View"));
    mnuInsert = TopMenu(mnuMain, "mnuInsert", QStringLiteral("&Insert"));
    mnuConfigTape = TopMenu(mnuMain, "mnuConfigTape", QStringLiteral("&Configure Tape"));
    mnuConfigTable = TopMenu(mnuMain, "mnuConfigTable", QStringLiteral("&Configure Table"));
    mnuOptions = TopMenu(mnuMain, "mnuOptions", QStringLiteral("&Options"));
    mnuSide = TopMenu(mnuMain, "mnuSide", QStringLiteral("&Side"));
    mnuMemory = TopMenu(mnuMain, "mnuMemory", QStringLiteral("&Memory"));
    mnuTable = TopMenu(mnuMain, "mnuTable", QStringLiteral("Ta&ble"));
    mnuTools = TopMenu(mnuMain, "mnuTools", QStringLiteral("&Tools"));
    mnuHelp = TopMenu(mnuMain, "mnuHelp", QStringLiteral("&Help"));

    mniFileNewTape = Item(mnuFile, "mniFileNewTape", QStringLiteral("&New"));
    mniFileOpenTape = Item(mnuFile, "mniFileOpenTape", QStringLiteral("&Open..."));
    // The returned menu is not needed here. It is reached later through the menu() of the item, as
    // TCalcFiles::BuildReopenMenu does to fill it.
    Submenu(mnuFile, mniFileReopen, "mniFileReopen", QStringLiteral("&Reopen"));
    mniFileSaveTape = Item(mnuFile, "mniFileSaveTape", QStringLiteral("&Save"));
    mniFileSaveTape->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mniFileSaveTapeAs = Item(mnuFile, "mniFileSaveTapeAs", QStringLiteral("Save &As..."));
    mniFileClose = Item(mnuFile, "mniFileClose", QStringLiteral("&Close"));
    mnuFile->addSeparator();
    QMenu *exportTable = Submenu(mnuFile, mniFileExportTable, "mniFileExportTable", QStringLiteral("Export Table"));
    mniExportTableToTextFile = Item(exportTable, "mniExportTableToTextFile", QStringLiteral("To Text File..."));
    mnuFile->addSeparator();
    mniFilePageLayout = Item(mnuFile, "mniFilePageLayout", QStringLiteral("Page &Layout..."));
    mniFilePrintSetup = Item(mnuFile, "mniFilePrintSetup", QStringLiteral("Print Se&tup..."));
    // A starting text only, like the one of Print Tape below: TCalcFileMenu::ApplyOpeningRules
    // puts the name of the visible page into both when the menu opens.
    mniFilePrintPreview = Item(mnuFile, "mniFilePrintPreview", QStringLiteral("Print Pre&view..."));
    QMenu *printTape = Submenu(mnuFile, mniFilePrintTape, "mniFilePrintTape", QStringLiteral("&Print Tape"));
    mniPrintToPrinter = Item(printTape, "mniPrintToPrinter", QStringLiteral("To &Printer..."));
    mniPrintToClipboard = Item(printTape, "mniPrintToClipboard", QStringLiteral("To &Clipboard"));
    mniPrintToInternetDocFile =
        Item(printTape, "mniPrintToInternetDocFile", QStringLiteral("To &Internet Document File (htm)..."));
    mniPrintToWordDocFile = Item(printTape, "mniPrintToWordDocFile", QStringLiteral("To &Word Document File (docx)..."));
    mniPrintToWordActiveDoc = Item(printTape, "mniPrintToWordActiveDoc", QStringLiteral("To Word &Active Document"));
    mnuFile->addSeparator();
    mniFileExit = Item(mnuFile, "mniFileExit", QStringLiteral("E&xit"));

    // Has to come after the top menus are created, because it adds its items straight to mnuEdit
    // and mnuInsert.
    BuildEditAndInsertMenus(*this);

    Submenu(mnuView, mniViewFile, "mniViewFile", QStringLiteral("File"));
    // The view marks are in no group, so checking one does not clear the rest. Code that wants a
    // single page marked has to clear the others itself.
    mniViewTape = CheckItem(mnuView, "mniViewTape", QStringLiteral("&Tape"));
    mniViewMemory = CheckItem(mnuView, "mniViewMemory", QStringLiteral("&Memory"));
    mniViewSideTape = CheckItem(mnuView, "mniViewSideTape", QStringLiteral("&Side Tape"));
    mniViewResultsTable = CheckItem(mnuView, "mniViewResultsTable", QStringLiteral("&Results Table"));

    // Independent settings: any number of them may be on together, and each click toggles just its
    // own mark.
    mniConfigTapeAnnotations = CheckItem(mnuConfigTape, "mniConfigTapeAnnotations", QStringLiteral("Enable &Annotations"));
    mniConfigTapeLineNumbers = CheckItem(mnuConfigTape, "mniConfigTapeLineNumbers", QStringLiteral("Show &Line Numbers"));
    mniConfigTapeLinks = CheckItem(mnuConfigTape, "mniConfigTapeLinks", QStringLiteral("Show Lin&ks"));
    mniConfigTapeRunningTotal = CheckItem(mnuConfigTape, "mniConfigTapeRunningTotal", QStringLiteral("Show &Running Total"));
    mniConfigTapeShowTableColumns =
        CheckItem(mnuConfigTape, "mniConfigTapeShowTableColumns", QStringLiteral("Show Ta&ble Columns"));

    mniConfigTableEnableAnnotations =
        CheckItem(mnuConfigTable, "mniConfigTableEnableAnnotations", QStringLiteral("Enable &Annotations"));
    mniConfigTableShowLineNumbers =
        CheckItem(mnuConfigTable, "mniConfigTableShowLineNumbers", QStringLiteral("Show &Line Numbers"));

    // The form keeps no field for this submenu's item, so a local takes what Submenu passes out.
    // The item can still be found by its object name. The rounding, decimal key, number format and
    // hide submenus do the same.
    QAction *dataEntryItem = nullptr;
    QMenu *dataEntry = Submenu(mnuOptions, dataEntryItem, "mniOptionsDataEntry", QStringLiteral("Data Entr&y"));
    mniDataEntryAMCentsMode = CheckItem(dataEntry, "mniDataEntryAMCentsMode", QStringLiteral("Adding Machine - Cents Mode"));
    QMenu *totalType = Submenu(mnuOptions, mniOptionsTotalType, "mniOptionsTotalType", QStringLiteral("Series &Total Type"));
    // The exclusive group keeps at most one total type marked. None is checked here, so all four
    // stay unmarked until code sets one. The window is the parent, so the group outlives this
    // function.
    TotalTypeGroup = new QActionGroup(&window);
    mniOptionsTotalTypeDecimal =
        CheckItem(totalType, "mniOptionsTotalTypeDecimal", QStringLiteral("&Decimal"), TotalTypeGroup);
    mniOptionsTotalTypehhmm = CheckItem(totalType, "mniOptionsTotalTypehhmm", QStringLiteral("hh:&mm"), TotalTypeGroup);
    mniOptionsTotalTypehhmmss =
        CheckItem(totalType, "mniOptionsTotalTypehhmmss", QStringLiteral("&hh:mm:ss"), TotalTypeGroup);
    mniOptionsTotalTypeScientific =
        CheckItem(totalType, "mniOptionsTotalTypeScientific", QStringLiteral("&Scientific"), TotalTypeGroup);
    // Never shown, and its items have no commands: kept out of the menu bar
    // rather than hidden, since a hidden action also counts as disabled.
    auto *calcType = Named(new QMenu(QStringLiteral("Series &Calc Type"), &window), "mniOptionsCalcType");
    // The menu and its action carry the same object name, so a lookup by that name has to state
    // which type it wants.
    mniOptionsCalcType = Named(calcType->menuAction(), "mniOptionsCalcType");
    QMenu *trig = Submenu(mnuOptions, mniOptionsRadiansOrDegrees, "mniOptionsRadiansOrDegrees",
                          QStringLiteral("Series D&egrees - Radians"));
    TrigUnitsGroup = new QActionGroup(&window);
    mniOptionsDegrees = CheckItem(trig, "mniOptionsDegrees", QStringLiteral("&Degrees"), TrigUnitsGroup);
    mniOptionsRadians = CheckItem(trig, "mniOptionsRadians", QStringLiteral("&Radians"), TrigUnitsGroup);
    QAction *roundingItem = nullptr;
    QMenu *rounding = Submenu(mnuOptions, roundingItem, "mniOptionsRounding", QStringLiteral("File's Ro&unding Method"));
    RoundingGroup = new QActionGroup(&window);
    mniOptionsRoundUp = CheckItem(rounding, "mniOptionsRoundUp", QStringLiteral("Round &Up"), RoundingGroup);
    mniOptionsRoundEven = CheckItem(rounding, "mniOptionsRoundEven", QStringLiteral("Round &Even"), RoundingGroup);
    QAction *decimalKeyItem = nullptr;
    QMenu *decimalKey = Submenu(mnuOptions, decimalKeyItem, "mniOptionsDecimalKey", QStringLiteral("Decimal &Key Is"));
    DecimalKeyGroup = new QActionGroup(&window);
    mniOptionsDecNormal = CheckItem(decimalKey, "mniOptionsDecNormal", QStringLiteral("&Normal"), DecimalKeyGroup);
    mniOptionsDecIsFraction =
        CheckItem(decimalKey, "mniOptionsDecIsFraction", QStringLiteral("&Fraction Leader"), DecimalKeyGroup);
    mniOptionsDecIsTime = CheckItem(decimalKey, "mniOptionsDecIsTime", QStringLiteral("&Time Separator"), DecimalKeyGroup);
    // An exclusive group starts with nothing marked unless an item is checked. From then on the
    // user can move the mark to another item but cannot remove it.
    mniOptionsDecNormal->setChecked(true);
    QAction *formatNumbersItem = nullptr;
    QMenu *formatNumbers =
        Submenu(mnuOptions, formatNumbersItem, "mniOptionsFormatNumbers", QStringLiteral("Format Numbers"));
    // Not grouped, since both kinds of separators may be shown at once.
    mniOptionsFNShowThousandSeps =
        CheckItem(formatNumbers, "mniOptionsFNShowThousandSeps", QStringLiteral("Show &Thousand Separators"));
    mniOptionsFNShowThousandthSeps =
        CheckItem(formatNumbers, "mniOptionsFNShowThousandthSeps", QStringLiteral("Show Th&ousandth Separators"));
    mnuOptions->addSeparator();
    mniOptionsEnableMemory = CheckItem(mnuOptions, "mniOptionsEnableMemory", QStringLiteral("Enable &Memory"));
    mniOptionsEnableSideTape = CheckItem(mnuOptions, "mniOptionsEnableSideTape", QStringLiteral("Enable &Side Tape"));
    mniOptionsEnableTable = CheckItem(mnuOptions, "mniOptionsEnableTable", QStringLiteral("Enable &Results Table"));
    // Not checkable, unlike the three items above it: it runs a command at each click and has no
    // state to show.
    mniOptionsEnableNewAuxiliaryTape =
        Item(mnuOptions, "mniOptionsEnableNewAuxiliaryTape", QStringLiteral("Enable New &Auxiliary Tape"));
    // This submenu and the next start out empty; whatever they are to list has to be added through
    // the menus of their items.
    Submenu(mnuOptions, mniOptionsDisableAuxiliaryTape, "mniOptionsDisableAuxiliaryTape",
            QStringLiteral("&Disable Auxiliary Tape"));
    Submenu(mnuOptions, mniOptionsLabelAuxiliaryTape, "mniOptionsLabelAuxiliaryTape",
            QStringLiteral("&Label Auxiliary Tape"));
    mnuOptions->addSeparator();
    QAction *hideItem = nullptr;
    // Under this heading a mark means that the part is hidden, the reverse of the widget's visible
    // state. Code that sets the marks from visibility has to negate it.
    QMenu *hide = Submenu(mnuOptions, hideItem, "mniOptionsHide", QStringLiteral("&Hide"));
    mniOptionsHideKeypad = CheckItem(hide, "mniOptionsHideKeypad", QStringLiteral("Calculator &Keypad"));
    mniOptionsHideLowerKeypadBtns =
        CheckItem(hide, "mniOptionsHideLowerKeypadBtns", QStringLiteral("&Lower Keypad Button Groups"));
    mniOptionsHideBottomPanel = CheckItem(hide, "mniOptionsHideBottomPanel", QStringLiteral("&Bottom Window Panels"));
    mniOptionsHideToolbar = CheckItem(hide, "mniOptionsHideToolbar", QStringLiteral("&Toolbar"));
    mniOptionsHideNonessentialMenus =
        CheckItem(hide, "mniOptionsHideNonessentialMenus", QStringLiteral("Nonessential &Menus"));
    mniOptionsStayOnTop = CheckItem(mnuOptions, "mniOptionsStayOnTop", QStringLiteral("Stay &On Top"));

    mniSideBegin = Item(mnuSide, "mniSideBegin", QStringLiteral("&Begin Side Calc"));
    // The keys are spread over this function and the Edit menu: Ctrl with S, B, E and T here, and
    // with D, R, I, O, L, K and U there. A new shortcut has to avoid all of these.
    mniSideBegin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mniSideEnd = Item(mnuSide, "mniSideEnd", QStringLiteral("&End Side Calc"));
    mniSideEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mniSideEndWithLink = Item(mnuSide, "mniSideEndWithLink", QStringLiteral("E&nd Side Calc With Link"));
    mniSideCancel = Item(mnuSide, "mniSideCancel", QStringLiteral("&Cancel Side Calc"));
    mnuSide->addSeparator();
    mniSideRecallTotal = Item(mnuSide, "mniSideRecallTotal", QStringLiteral("&Recall Side Total"));
    mniSideRecallTotalWithLink =
        Item(mnuSide, "mniSideRecallTotalWithLink", QStringLiteral("R&ecall Side Total With Link"));
    mniSideCopyTo = Item(mnuSide, "mniSideCopyTo", QStringLiteral("C&opy Series To Side"));
    mniSideCopyToLocked = CheckItem(mnuSide, "mniSideCopyToLocked", QStringLiteral("&Lock Copy Series To Side"));
    mnuSide->addSeparator();
    mniSideDisable = Item(mnuSide, "mniSideDisable", QStringLiteral("&Disable Side Tape"));

    // The access keys run from 1 to 9, then 0, then A, which gives each of the eleven commands
    // above the separator its own key. The items below use letters and have to avoid A.
    mniMemoryMemPlusTotal = Item(mnuMemory, "mniMemoryMemPlusTotal", QStringLiteral("&1 mem + total"));
    // The lock items are checkable, as are the two keypad keys for the same totals. Nothing here
    // ties a menu mark to its key, so code that changes a lock has to set both.
    mniMemoryMemPlusTotalLock = CheckItem(mnuMemory, "mniMemoryMemPlusTotalLock", QStringLiteral("&2 lock mem + total"));
    mniMemoryMemMinusTotal = Item(mnuMemory, "mniMemoryMemMinusTotal", QStringLiteral("&3 mem - total"));
    mniMemoryMemMinusTotalLock =
        CheckItem(mnuMemory, "mniMemoryMemMinusTotalLock", QStringLiteral("&4 lock mem - total"));
    mniMemoryMemTotalToEntry = Item(mnuMemory, "mniMemoryMemTotalToEntry", QStringLiteral("&5 recall mem total"));
    mniMemoryMemTotalToEntryWithLink =
        Item(mnuMemory, "mniMemoryMemTotalToEntryWithLink", QStringLiteral("&6 recall mem total with link"));
    mniMemoryMemPlusEntry = Item(mnuMemory, "mniMemoryMemPlusEntry", QStringLiteral("&7 mem + entry"));
    mniMemoryMemPlusEntryWithLink =
        Item(mnuMemory, "mniMemoryMemPlusEntryWithLink", QStringLiteral("&8 mem + entry with link"));
    mniMemoryMemMinusEntry = Item(mnuMemory, "mniMemoryMemMinusEntry", QStringLiteral("&9 mem - entry"));
    mniMemoryMemMinusEntryWithLink =
        Item(mnuMemory, "mniMemoryMemMinusEntryWithLink", QStringLiteral("&0 mem - entry with link"));
    mniMemoryMemEntryToEntry = Item(mnuMemory, "mniMemoryMemEntryToEntry", QStringLiteral("&A recall mem entry"));
    mnuMemory->addSeparator();
    mniMemoryClearMem = Item(mnuMemory, "mniMemoryClearMem", QStringLiteral("&Clear Memory"));
    mniMemoryDeleteLine = Item(mnuMemory, "mniMemoryDeleteLine", QStringLiteral("&Delete Line"));
    mniMemoryDisable = Item(mnuMemory, "mniMemoryDisable", QStringLiteral("Di&sable Memory"));
    mniMemoryAnnotMemTotals =
        CheckItem(mnuMemory, "mniMemoryAnnotMemTotals", QStringLiteral("A&uto Annotate mem + - total"));

    mniTableCopyEntries = Item(mnuTable, "mniTableCopyEntries", QStringLiteral("&Copy Entries To Table"));
    mniTableCopyEntries->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mniTableCopyEntriesLocked =
        CheckItem(mnuTable, "mniTableCopyEntriesLocked", QStringLiteral("&Lock Copy Entries To Table"));

    mniExplainLastBeep = Item(mnuHelp, "mniExplainLastBeep", QStringLiteral("&Explain Last Beep..."));
    mniHelpAbout = Item(mnuHelp, "mniHelpAbout", QStringLiteral("&About..."));

    // The General Options and often used functions dialogs.
    mnuOptions->addSeparator();
    // The rest of this menu was made far above; created here, the item stands after those, below
    // its own separator.
    mniGeneralOptions = Item(mnuOptions, "mniGeneralOptions", QStringLiteral("&General Options..."));
    mniToolsOftenUsedFunctionList =
        Item(mnuTools, "mniToolsOftenUsedFunctionList", QStringLiteral("&Often Used Function List..."));

    // Called last, when the menus, the panels and the fields set above exist and can be used.
    BuildTableAndOptionItems(window);
}
