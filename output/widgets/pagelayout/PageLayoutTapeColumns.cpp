/*
 * Builds the page on which tape columns are picked and ordered for printing. Toggling a check box
 * appends a column to a strip grid or deletes it, so the order of checking gives the first print
 * order and dragging strip columns changes it later. The strip, not the boxes, is what gets
 * written back to the layout. m_colsToPrintEmpty stands for a strip without columns, since the
 * grid then still holds one blank column. Loading works through the same toggle signals as a
 * user's click, so the layout pointer must be set before a box is checked.
 */
#include "PageLayoutTapeColumns.h"

#include "ColWidMp.h"
#include "PageLayoutColumnGroups.h"
#include "SGridLib.h"
#include "ShowMessageBox.h"
#include "qvPLDOb.h"
#include "qxPLObj.h"
#include "tExtGridView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One check box: its object name, its caption, the kind number that the page layout uses for the
// column, and the column's name in the hint.
struct TBoxInfo {
    const char *Name;
    const char *Caption;
    int Kind;
    const char *Column; // as the hint names it
};

// The constructor pairs these rows by index with its list of member pointers, so both lists must
// stay in the same order. Index and kind are not the same thing: the last row has index 6 but kind
// 7.
constexpr TBoxInfo Boxes[] = {
    {"chkEntries", "&Entries", 0, "Entries"},
    {"chkSymbols", "S&ymbols (T, Z, =, g, G)", 1, "Symbols"},
    {"chkRunningTotal", "&Running Total", 2, "Running Total"},
    {"chkAnnotations", "A&nnotations", 3, "Annotations"},
    {"chkLineNumbers", "&Line Numbers", 4, "Line Numbers"},
    {"chkLinks", "Lin&ks", 5, "Links"},
    {"chkTableColumns", "&Table Columns", 7, "Table Columns"},
};

// These two kinds get special captions in TapeColumnToggled, so they must equal the numbers in
// their rows of Boxes.
constexpr int SymbolsKind = 1;
constexpr int TableColumnsKind = 7;

const QString FrameHint = QStringLiteral(
    "Checked columns in this box will be printed left to right in the order that they are checked.  If all are "
    "unchecked, columns will be printed as displayed on the screen in the main tape window.  Columns not in the main "
    "tape window are disabled here.");
const QString StripHint =
    QStringLiteral("Shows the left-to-right order in which tape columns will be printed across a page.");

} // namespace

TPageLayoutTapeColumns::TPageLayoutTapeColumns(const TPageLayoutPageContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tshTapePLTapeColumns"));
    auto *page = new QVBoxLayout(this);

    auto *frame = new QGroupBox(QStringLiteral("Check Columns To Print"), this);
    frame->setObjectName(QStringLiteral("grpColumnsToPrint"));
    frame->setToolTip(FrameHint);
    auto *boxes = new QGridLayout(frame);
    // Addresses of the members, in the order of Boxes, so that the loop can fill them by index.
    QCheckBox **fields[] = {&chkEntries, &chkSymbols, &chkRunningTotal, &chkAnnotations,
                            &chkLineNumbers, &chkLinks, &chkTableColumns};
    for (size_t i = 0; i < std::size(Boxes); ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(Boxes[i].Caption), frame);
        box->setObjectName(QLatin1StringView(Boxes[i].Name));
        box->setToolTip(QStringLiteral("When checked, the tape's %1 column will be printed.")
                            .arg(QString::fromLatin1(Boxes[i].Column)));
        *fields[i] = box;
        m_boxes[i] = {box, Boxes[i].Kind};
        // Four boxes go down before the next grid column starts: index 5 lands in row 1, column 1,
        // and index 6 in row 2, column 1. That leaves row 3, column 1 free for the label added
        // after the loop.
        boxes->addWidget(box, static_cast<int>(i) % 4, static_cast<int>(i) / 4);
        const int kind = Boxes[i].Kind;
        connect(box, &QCheckBox::toggled, this, [this, kind](bool checked) { TapeColumnToggled(kind, checked); });
    }
    boxes->addWidget(new QLabel(QStringLiteral("(Uncheck all to print tape as displayed) "), frame), 3, 1);
    page->addWidget(frame);

    page->addWidget(new QLabel(QStringLiteral("Column position within Print-Column-Group"), this));
    grdColsToPrint = new TZor_ExtStringGridView(this);
    grdColsToPrint->setObjectName(QStringLiteral("grdColsToPrint"));
    grdColsToPrint->setToolTip(StripHint);
    grdColsToPrint->setFocusPolicy(Qt::ClickFocus);
    grdColsToPrint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdColsToPrint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip starts with a single blank column, which matches the initial true of
    // m_colsToPrintEmpty; the first checked box fills that column instead of adding one.
    TZor_ExtStringGrid &strip = grdColsToPrint->Grid();
    // Row 0 holds the captions, row 1 (never shown) the column kinds. The
    // grid moves columns that are dragged by a fixed row, so the caption
    // row is fixed, painted white like the cells.
    strip.SetColCount(1);
    strip.SetRowCount(2);
    strip.SetFixedCols(0);
    strip.SetFixedRows(1);
    strip.SetOptions(goFixedVertLine | goVertLine | goColMoving);
    strip.SetFixedColor(Qt::white);
    strip.SetColor(Qt::white);
    strip.SetCellTopBottomMarginPixels(2);
    strip.OnSetCellAlignment = [](TZor_ExtStringGrid &, int, int, TAlignment &alignment) { alignment = taCenter; };
    const int frameWidth = 2 * grdColsToPrint->frameWidth();
    // Lower than the two rows: only the captions show.
    grdColsToPrint->setFixedHeight(strip.RowHeights(0) + frameWidth);
    page->addWidget(grdColsToPrint);
    page->addWidget(new QLabel(QStringLiteral("(Drag column to desired position)"), this));

    grpColumnGroups = new TPageLayoutColumnGroups(QStringLiteral(" Number of Column Groups "), false, this);
    page->addWidget(grpColumnGroups);

    btnSaveNumOfTapeColGroupsAsDefault =
        new QPushButton(QStringLiteral("Sa&ve Number of Tape Column Groups As Default"), this);
    btnSaveNumOfTapeColGroupsAsDefault->setObjectName(QStringLiteral("btnSaveNumOfTapeColGroupsAsDefault"));
    btnSaveNumOfTapeColGroupsAsDefault->setToolTip(
        QStringLiteral("Saves the Number of Tape Column Groups as the initial setting for all printed tapes in a "
                       "newly created file.  Has no effect on the currently displayed tape."));
    connect(btnSaveNumOfTapeColGroupsAsDefault, &QPushButton::clicked, this, [this] { SaveColGroupsAsDefault(); });
    page->addWidget(btnSaveNumOfTapeColGroupsAsDefault, 0, Qt::AlignLeft);
    page->addWidget(new QLabel(QStringLiteral("NOTE:  All of the above values apply to all enabled tapes in this file."),
                               this));
    page->addStretch();

    // AttachHint is optional. Where it is set, it receives the same text that each widget already
    // shows as its tool tip.
    if (m_context.AttachHint) {
        m_context.AttachHint(frame, FrameHint);
        for (const auto &[box, kind] : m_boxes)
            m_context.AttachHint(box, box->toolTip());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 grdColsToPrint, grpColumnGroups, grpColumnGroups->rbtnAutoCalculate, grpColumnGroups->rbtnSetManually,
                 grpColumnGroups->edtNumberOfColumnGroups, btnSaveNumOfTapeColGroupsAsDefault})
            m_context.AttachHint(w, w->toolTip());
    }
}

// Searches by kind instead of indexing, because the kind numbers have a gap at 6.
QCheckBox *TPageLayoutTapeColumns::BoxOfKind(int kind) const
{
    for (const auto &[box, boxKind] : m_boxes)
        if (boxKind == kind)
            return box;
    return nullptr;
}

void TPageLayoutTapeColumns::Load()
{
    if (m_context.PageLayout)
        Load(*m_context.PageLayout);
}

void TPageLayoutTapeColumns::Apply()
{
    if (!m_context.PageLayout)
        return;
    ApplyTapeColumns(*m_context.PageLayout);
    ApplyColumnGroups(*m_context.PageLayout);
}

QLineEdit *TPageLayoutTapeColumns::ColumnGroupBox() const
{
    return grpColumnGroups->edtNumberOfColumnGroups;
}

void TPageLayoutTapeColumns::Load(TTapePageLayout &layout)
{
    LoadTapeColumns(layout);
    LoadColumnGroups(layout);
}

// Rebuilds the boxes and the strip in three passes: uncheck and disable everything, enable the
// kinds that the layout lists as tape fields, then check the selected ones in their stored order.
void TPageLayoutTapeColumns::LoadTapeColumns(TTapePageLayout &layout)
{
    // Set before the boxes change, since the toggle handler asks this layout for the captions of
    // the strip.
    m_layout = &layout;
    for (const auto &[box, kind] : m_boxes) {
        box->setEnabled(true);
        // Unchecking a box that was checked emits toggled, which takes its column out of the
        // strip. After the loop the strip is empty, so a second load does not append to the first.
        box->setChecked(false);
        box->setEnabled(false);
    }
    quint8 kind = 0;
    for (bool more = layout.GetFirstTapeField(kind); more; more = layout.GetNextTapeField(kind))
        if (QCheckBox *box = BoxOfKind(kind))
            box->setEnabled(true);
    // With no selection the boxes stay unchecked and the strip empty, which stands for printing
    // the tape as displayed.
    if (layout.IsPrintFieldSelectionEmpty())
        return;
    TPrintFieldsListItem item;
    // Each newly checked box appends its column to the strip, so the stored order comes back left
    // to right. A kind that occurs twice still gives one column, because the second setChecked
    // changes nothing and emits no signal.
    for (bool more = layout.GetFirstPrintField(item); more; more = layout.GetNextPrintField(item))
        if (QCheckBox *box = BoxOfKind(item.ColumnKind))
            box->setChecked(true);
}

void TPageLayoutTapeColumns::LoadColumnGroups(const TTapePageLayout &layout)
{
    grpColumnGroups->Load(layout.AutoCalcColGroups(), layout.NumberOfColGroups());
}

QWidget *TPageLayoutTapeColumns::Validate()
{
    return grpColumnGroups->Validate();
}

// Clears the old selection first and leaves it empty when the strip is empty. Otherwise it walks
// the grid columns as they now stand, so drags count: a strip with kinds 2 and 0 gives
// AddPrintField(2, 0) and then AddPrintField(0, 1).
void TPageLayoutTapeColumns::ApplyTapeColumns(TTapePageLayout &layout) const
{
    layout.ClearPrintFields();
    if (m_colsToPrintEmpty)
        return;
    const TZor_ExtStringGrid &strip = grdColsToPrint->Grid();
    for (int col = 0; col < strip.ColCount(); ++col) {
        bool ok = false;
        const int kind = strip.Cells(col, 1).toInt(&ok);
        // A cell that is no number, or does not fit the quint8 of AddPrintField, is skipped
        // instead of being cast to some other kind.
        if (ok && kind >= 0 && kind <= 255)
            layout.AddPrintField(static_cast<quint8>(kind), col);
    }
}

void TPageLayoutTapeColumns::ApplyColumnGroups(TTapePageLayout &layout)
{
    layout.SetAutoCalcColGroups(grpColumnGroups->AutoCalculate());
    // With automatic calculation on, the typed number is not written and the layout keeps the one
    // it had. The group box is then told whichever number the layout holds now.
    if (!grpColumnGroups->AutoCalculate())
        layout.SetNumberOfColGroups(grpColumnGroups->Number());
    grpColumnGroups->SetStoredNumber(layout.NumberOfColGroups());
}

std::vector<std::pair<QString, int>> TPageLayoutTapeColumns::PrintOrder() const
{
    std::vector<std::pair<QString, int>> order;
    // Needed because an empty strip still has one blank column, which would otherwise be returned
    // as an entry with kind 0.
    if (m_colsToPrintEmpty)
        return order;
    const TZor_ExtStringGrid &strip = grdColsToPrint->Grid();
    for (int col = 0; col < strip.ColCount(); ++col)
        order.emplace_back(strip.Cells(col, 0), strip.Cells(col, 1).toInt());
    return order;
}

// Keeps the strip in step with the boxes, whether a user or LoadTapeColumns toggled them. Symbols
// gets a short fixed caption, the others ask the loaded layout; without a layout the caption stays
// empty but the kind is still recorded.
void TPageLayoutTapeColumns::TapeColumnToggled(int kind, bool checked)
{
    if (!checked) {
        RemovePrintOrderColumn(kind);
        return;
    }
    QString caption;
    if (kind == SymbolsKind)
        caption = QStringLiteral("(T,Z,=)");
    else if (m_layout)
        caption = m_layout->GetTapeFieldCaption(static_cast<quint8>(kind));
    // The strip shows a single caption row, so a line break in this caption becomes a blank.
    if (kind == TableColumnsKind)
        caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    AddPrintOrderColumn(caption, kind);
}

void TPageLayoutTapeColumns::AddPrintOrderColumn(const QString &caption, int kind)
{
    TZor_ExtStringGrid &strip = grdColsToPrint->Grid();
    const int width = strip.Metrics().TextWidth(strip.Font(), caption) + 20;
    int col = 0;
    if (m_colsToPrintEmpty) {
        m_colsToPrintEmpty = false;
    } else {
        // Changing the column count can disturb the widths, so they are captured before and
        // restored after it. The new column, at the last index, gets its own width below.
        TZor_ColWidthMap widths;
        widths.Capture(strip);
        strip.SetColCount(strip.ColCount() + 1);
        widths.Restore(strip.ColCount() - 1, strip);
        col = strip.ColCount() - 1;
    }
    strip.SetColWidths(col, width);
    strip.SetCells(col, 0, caption);
    strip.SetCells(col, 1, QString::number(kind));
    grdColsToPrint->UpdateScrollBars();
}

void TPageLayoutTapeColumns::RemovePrintOrderColumn(int kind)
{
    if (m_colsToPrintEmpty)
        return;
    TZor_ExtStringGrid &strip = grdColsToPrint->Grid();
    const QString kindText = QString::number(kind);
    int col = 0;
    // Looks the column up by its kind in row 1, since a drag may have moved it away from where it
    // was added.
    while (col < strip.ColCount() && strip.Cells(col, 1) != kindText)
        ++col;
    if (col >= strip.ColCount())
        return;
    // The last column is blanked and flagged instead of deleted, so the grid keeps the one column
    // that AddPrintOrderColumn fills next.
    if (strip.ColCount() == 1) {
        strip.SetCells(0, 0, QString());
        strip.SetCells(0, 1, QString());
        m_colsToPrintEmpty = true;
    } else {
        TZor_ColWidthMap widths;
        widths.Capture(strip);
        SGridLib::DeleteColumn(col, strip);
        widths.Restore(col, strip);
    }
    grdColsToPrint->UpdateScrollBars();
}

// Saves just the column-group choice, not the selected columns. A failing box is reported and
// nothing is stored; the number goes into the defaults only when automatic calculation is off.
void TPageLayoutTapeColumns::SaveColGroupsAsDefault()
{
    if (QWidget *bad = Validate()) {
        RejectPageBox(m_context, bad);
        return;
    }
    TPageLayoutDefaults *defaults = m_context.Defaults;
    if (!defaults)
        return;
    defaults->SetAutoCalcColGroups(grpColumnGroups->AutoCalculate());
    if (!grpColumnGroups->AutoCalculate())
        defaults->SetNumberOfColGroups(grpColumnGroups->Number());
    defaults->SaveDefaults();
}
