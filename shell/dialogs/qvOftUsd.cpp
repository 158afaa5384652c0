/*
 * Runs the dialog that copies function names from a list of available ones into the user's often
 * used list and hands the result to the settings. The constructor fills both lists, sending the
 * stored names through AddSorted, and then PlaceControls measures the finished texts and sets the
 * positions by hand. The Add and Remove buttons change only the list box on the right, which is
 * the working copy. The settings keep their former list until CloseClick reads that box through
 * OftenUsedNames. The sorted order comes from where each name is inserted, not from the widget's
 * own sorting.
 */
#include "qvOftUsd.h"

#include "HelpContext.h"
#include "TitleBar.h"
#include "qvAplCtl.h"
#include "tMlButtn.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <iterator>

namespace {

// The list box's alphabetical order: without case first, then by the codes.
bool SortsBefore(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // The second comparison decides only between names that differ in case alone, so the order
    // never depends on which came first: "SUM" goes before "Sum", because the code of U is lower
    // than that of u.
    return c != 0 ? c < 0 : a < b;
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1StringView(name));
    return button;
}

// The designed places, for a font whose characters are 11 pixels high. A
// larger font moves and widens them, never below the designed sizes.
constexpr QSize DesignedClient(582, 407);
constexpr QRect DesignedIntroduction(20, 12, 537, 29);
constexpr QPoint DesignedListLabels(20, 56);
constexpr QRect DesignedAvailableList(20, 80, 200, 277);
// Only the left edge is needed, since this list takes its top and size from DesignedAvailableList.
constexpr int DesignedOftenUsedLeft = 361;
// The column lies between the lists with 16 pixels on either side: 220 to 236 on the left and 345
// to 361 on the right. PlaceControls moves the right list by as much as it widens the column, so
// both gaps stay.
constexpr QRect DesignedProcedure(236, 84, 109, 89);
constexpr QRect DesignedAddButton(244, 204, 97, 33);
constexpr int DesignedButtonsTop = 372;
constexpr QSize DesignedButton(65, 21);
constexpr int DesignedCancelLeft = 20;
constexpr int DesignedHelpLeft = 156;
constexpr int DesignedCloseLeft = 263;
constexpr QRect DesignedRemoveButton(383, 372, 161, 21);
// The lines the Add button's caption takes, as designed.
constexpr int AddButtonLines = 2;

// The size in which the memo shows every line whole, without scroll bars.
QSize MemoTextSize(const QPlainTextEdit &memo)
{
    const QFontMetrics metrics(memo.font());
    // An empty line counts too, so the memo's text makes six lines of height. The widest line sets
    // the width; in a narrower memo it would wrap and push the last line out of sight.
    const QStringList lines = memo.toPlainText().split(u'\n');
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The document's margin is a fraction and is rounded up, and both it and the frame are counted
    // once for each side.
    const int margins = 2 * qCeil(memo.document()->documentMargin()) + 2 * memo.frameWidth();
    // The caret's width and a pixel of rounding beside the widest line.
    return {widest + margins + 2 * memo.cursorWidth() + 1,
            int(lines.size()) * metrics.lineSpacing() + margins + 1};
}

// A push button's size with room for its caption in its contents, never
// below the designed size.
QSize CaptionButtonSize(const QPushButton &button, QSize designed)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The style is asked how much of a large trial rectangle it leaves for the contents; the
    // difference is the room its frame and padding take. If 988 of the 1000 pixels are left, a
    // caption 60 wide needs 72, which then replaces a designed width of 65.
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics(button.font());
    // The mnemonic flag keeps the & of the caption from being measured as a character.
    const int captionWidth = metrics.boundingRect(QRect(), Qt::TextShowMnemonic, button.text()).width();
    return designed.expandedTo(QSize(captionWidth + option.rect.width() - contents.width(),
                                     metrics.height() + option.rect.height() - contents.height()));
}

} // namespace

// The settings are held by reference and must outlive the dialog. As the dialog deletes itself on
// closing, it has to be created with new.
TfrmOftenUsedFunctions::TfrmOftenUsedFunctions(QWidget *owner, TApplControlData &settings,
                                               const QStringList &availableFunctions)
    : QDialog(owner), m_settings(settings)
{
    setObjectName(QStringLiteral("frmOftenUsedFunctions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tallivorne - Specify Often Used Functions"));

    Label1 = new QLabel(QStringLiteral("The function names you put into the Often Used Function List appear when "
                                       "you select the \"Insert > Often Used Function\" menu item."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    lstAvailableFunctions = new QListWidget(this);
    lstAvailableFunctions->setObjectName(QStringLiteral("lstAvailableFunctions"));
    lstAvailableFunctions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These names keep the order given by the caller; only the other list is sorted here.
    lstAvailableFunctions->addItems(availableFunctions);
    lblAvailableFunctionsList = new QLabel(QStringLiteral("A&vailable Functions"), this);
    lblAvailableFunctionsList->setObjectName(QStringLiteral("lblAvailableFunctionsList"));
    lblAvailableFunctionsList->setBuddy(lstAvailableFunctions);

    lstOftenUsedFunctions = new QListWidget(this);
    lstOftenUsedFunctions->setObjectName(QStringLiteral("lstOftenUsedFunctions"));
    lstOftenUsedFunctions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The stored order doesn't matter, as each name is put in its sorted place. Names are not
    // checked for duplicates here, only when the user adds some.
    for (const QString &name : settings.OftenUsedFunctions())
        AddSorted(name);
    lblOftenUsedFunctionList = new QLabel(QStringLiteral("&Often Used Function List"), this);
    lblOftenUsedFunctionList->setObjectName(QStringLiteral("lblOftenUsedFunctionList"));
    lblOftenUsedFunctionList->setBuddy(lstOftenUsedFunctions);

    mmoOftUsedListProcedure = new QPlainTextEdit(this);
    mmoOftUsedListProcedure->setObjectName(QStringLiteral("mmoOftUsedListProcedure"));
    mmoOftUsedListProcedure->setReadOnly(true);
    mmoOftUsedListProcedure->setFrameStyle(QFrame::NoFrame);
    // Without focus the memo is passed over by Tab and takes no caret when clicked.
    mmoOftUsedListProcedure->setFocusPolicy(Qt::NoFocus);
    // No scroll bars: the memo is made tall and wide enough for its lines.
    mmoOftUsedListProcedure->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoOftUsedListProcedure->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The unfilled viewport lets the window's own background show behind the text.
    mmoOftUsedListProcedure->viewport()->setAutoFillBackground(false);
    mmoOftUsedListProcedure->setPlainText(QStringLiteral("1) Select one or more \nAvailable Functions.\n\n2) Click "
                                                         "Add Selected \nFunction button to add \nto Often Used "
                                                         "List. "));

    mlbtnAddSelectedFunctions = new TMultilineButton(this);
    mlbtnAddSelectedFunctions->setObjectName(QStringLiteral("mlbtnAddSelectedFunctions"));
    mlbtnAddSelectedFunctions->SetCaption(QStringLiteral("&Add Selected Function(s) ----->"));
    btnRemoveFunctions = Button("btnRemoveFunctions", QStringLiteral("&Remove Selected Function(s)"), this);
    btnClose = Button("btnClose", QStringLiteral("&Close"), this);
    btnHelp = Button("btnHelp", QStringLiteral("&Help"), this);
    // Alt+C belongs to Close, so Cancel is marked at its n. The marked letters of the labels and
    // buttons, V, O, A, R, C, H and N, must stay different.
    btnCancel = Button("btnCancel", QStringLiteral("Ca&ncel"), this);
    // Tab goes as the controls lie: the lists with the Add button between
    // them, then the buttons under them from the left.
    QWidget *const tabOrder[] = {lstAvailableFunctions, mlbtnAddSelectedFunctions, lstOftenUsedFunctions,
                                 btnCancel, btnHelp, btnClose, btnRemoveFunctions};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // This comes after the controls have their texts, because the sizes are measured from them. A
    // caption changed later would need the placing done again.
    PlaceControls();
    TitleBar::KeepCaptionWhole(*this);

    connect(mlbtnAddSelectedFunctions, &QPushButton::clicked, this, [this] { AddSelectedFunctionsClick(); });
    connect(btnRemoveFunctions, &QPushButton::clicked, this, [this] { RemoveFunctionsClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    SetHelpKey(*this, *btnHelp);
}

TfrmOftenUsedFunctions::~TfrmOftenUsedFunctions() = default;

// The order of the steps matters: the middle column gives the extra width, the button row may
// widen the window further, the final width decides how the introduction wraps, and its height
// moves everything below. With sizes no larger than designed, the window comes out at 582 by 407.
void TfrmOftenUsedFunctions::PlaceControls()
{
    // The middle column holds the procedure and the Add button: as wide as
    // designed, or as the widest of them needs.
    // A character to spare beside the caption's longer line.
    const int addCaptionWidth = mlbtnAddSelectedFunctions->LeastCaptionWidth(AddButtonLines) +
                                mlbtnAddSelectedFunctions->fontMetrics().averageCharWidth();
    // Width and height are compared separately, so a button that needs more height alone keeps its
    // designed width.
    const QSize addSize =
        DesignedAddButton.size().expandedTo(mlbtnAddSelectedFunctions->SizeForCaptionWidth(addCaptionWidth));
    const int addInset = (DesignedProcedure.width() - DesignedAddButton.width()) / 2;
    const QSize memoSize = DesignedProcedure.size().expandedTo(MemoTextSize(*mmoOftUsedListProcedure));
    // The Add button counts with 6 pixels on each side, (109 - 97) / 2. With a memo 130 wide and
    // the button at 97, the column becomes 130 and everything tied to the right side moves by 21.
    const int middleWidth = std::max({DesignedProcedure.width(), memoSize.width(), addSize.width() + 2 * addInset});
    const int wider = middleWidth - DesignedProcedure.width();

    // The bottom row: each button as wide as its caption needs; Remove keeps
    // its right edge under the often used list.
    QSize cancelSize = CaptionButtonSize(*btnCancel, DesignedButton);
    QSize helpSize = CaptionButtonSize(*btnHelp, DesignedButton);
    QSize closeSize = CaptionButtonSize(*btnClose, DesignedButton);
    QSize removeSize = CaptionButtonSize(*btnRemoveFunctions, DesignedRemoveButton.size());
    const int buttonHeight =
        std::max({cancelSize.height(), helpSize.height(), closeSize.height(), removeSize.height()});
    // One height for the row keeps the buttons level, while each keeps its own width.
    for (QSize *size : {&cancelSize, &helpSize, &closeSize, &removeSize})
        size->setHeight(buttonHeight);
    constexpr int Gap = 8;
    const int helpLeft = std::max(DesignedHelpLeft, DesignedCancelLeft + cancelSize.width() + Gap);
    // Close moves by half of the extra width, so it stays roughly in the middle, but never nearer
    // to Help than the gap.
    const int closeLeft = std::max(DesignedCloseLeft + wider / 2, helpLeft + helpSize.width() + Gap);
    // QRect's right() is the last pixel inside, hence the 1 added to get the edge, 544. A Remove
    // button 200 wide grows leftwards to start at 344; one 220 wide would start at 324, but Close
    // ends at 328, so it starts at 336.
    const int removeLeft =
        std::max(DesignedRemoveButton.right() + 1 + wider - removeSize.width(), closeLeft + closeSize.width() + Gap);
    const int rightMargin = DesignedClient.width() - (DesignedRemoveButton.right() + 1);
    // The second value matters when the button row has outgrown the column's extra width. In the
    // case of the 220 wide button it gives 336 + 220 + 38 = 594 instead of 582.
    const int width = std::max(DesignedClient.width() + wider, removeLeft + removeSize.width() + rightMargin);

    // The introduction wraps across the window; what follows moves down by
    // the lines it takes beyond the designed ones.
    const int introductionWidth = width - 2 * DesignedIntroduction.left() - 5;
    const int introductionHeight =
        std::max(DesignedIntroduction.height(), Label1->heightForWidth(introductionWidth));
    // If the wrapped text needs 42 pixels instead of 29, the lists, labels, memo and buttons below
    // all move down by 13.
    const int lower = introductionHeight - DesignedIntroduction.height();
    Label1->setGeometry(DesignedIntroduction.left(), DesignedIntroduction.top(), introductionWidth,
                        introductionHeight);

    const int listsTop = DesignedAvailableList.top() + lower;
    const int oftenUsedLeft = DesignedOftenUsedLeft + wider;
    const int labelsTop = DesignedListLabels.y() + lower;
    lblAvailableFunctionsList->move(DesignedListLabels.x(), labelsTop);
    // No layout manages these labels, so they must be given the size of their text here.
    lblAvailableFunctionsList->resize(lblAvailableFunctionsList->sizeHint());
    lblOftenUsedFunctionList->move(oftenUsedLeft, labelsTop);
    lblOftenUsedFunctionList->resize(lblOftenUsedFunctionList->sizeHint());
    // The lists only move; they keep 200 by 277 whatever the font, and scroll when the names need
    // more.
    lstAvailableFunctions->setGeometry(DesignedAvailableList.translated(0, lower));
    lstOftenUsedFunctions->setGeometry(oftenUsedLeft, listsTop, DesignedAvailableList.width(),
                                       DesignedAvailableList.height());

    const int memoTop = DesignedProcedure.top() + lower;
    mmoOftUsedListProcedure->setGeometry(DesignedProcedure.left(), memoTop, middleWidth, memoSize.height());
    // The button keeps at least the designed 31 pixels below the memo. A memo 110 high puts it at
    // 84 + 110 + 31 = 225 instead of 204.
    const int addTop = std::max(DesignedAddButton.top() + lower,
                                memoTop + memoSize.height() + DesignedAddButton.top() - DesignedProcedure.bottom() - 1);
    mlbtnAddSelectedFunctions->setGeometry(DesignedProcedure.left() + (middleWidth - addSize.width()) / 2, addTop,
                                           addSize.width(), addSize.height());

    // The row stays 15 pixels below the lists, as designed, and moves down with them.
    const int buttonsTop =
        std::max(DesignedButtonsTop + lower, lstAvailableFunctions->geometry().bottom() + 1 + DesignedButtonsTop -
                                                 DesignedAvailableList.bottom() - 1);
    btnCancel->setGeometry(QRect(QPoint(DesignedCancelLeft, buttonsTop), cancelSize));
    btnHelp->setGeometry(QRect(QPoint(helpLeft, buttonsTop), helpSize));
    btnClose->setGeometry(QRect(QPoint(closeLeft, buttonsTop), closeSize));
    btnRemoveFunctions->setGeometry(QRect(QPoint(removeLeft, buttonsTop), removeSize));

    const int bottomMargin = DesignedClient.height() - DesignedButtonsTop - DesignedButton.height();
    // The positions are computed only once, so the window must not be resized by the user. Buttons
    // 26 high make it 372 + 26 + 14 = 412 high.
    setFixedSize(width, std::max(DesignedClient.height(), buttonsTop + buttonHeight + bottomMargin));
}

QStringList TfrmOftenUsedFunctions::OftenUsedNames() const
{
    QStringList names;
    for (int i = 0; i < lstOftenUsedFunctions->count(); ++i)
        names << lstOftenUsedFunctions->item(i)->text();
    return names;
}

// Relies on the list being sorted already and walks to the first name that belongs after the new
// one. With ABS and COS listed, AVG stops at COS and goes in at row 1; a name equal to a listed
// one would go behind it.
void TfrmOftenUsedFunctions::AddSorted(const QString &name)
{
    int at = 0;
    while (at < lstOftenUsedFunctions->count() && !SortsBefore(name, lstOftenUsedFunctions->item(at)->text()))
        ++at;
    lstOftenUsedFunctions->insertItem(at, name);
}

void TfrmOftenUsedFunctions::AddSelectedFunctionsClick()
{
    // Names compare without case.
    QSet<QString> listed;
    // Folding the names once into a set spares a walk through the list box for each selected name.
    // With "Sum" listed, a selected "SUM" is passed over.
    for (const QString &often : OftenUsedNames())
        listed.insert(often.toCaseFolded());
    for (int i = 0; i < lstAvailableFunctions->count(); ++i) {
        const QListWidgetItem *item = lstAvailableFunctions->item(i);
        if (!item->isSelected())
            continue;
        const QString name = item->text();
        if (listed.contains(name.toCaseFolded()))
            continue;
        // The new name joins the set at once, so a second selected entry that differs only in case
        // isn't added as well.
        listed.insert(name.toCaseFolded());
        AddSorted(name);
    }
}

void TfrmOftenUsedFunctions::RemoveFunctionsClick()
{
    // Rows are taken from the end because removing one moves the later ones up, and a forward walk
    // would skip the next. takeItem gives the item to the caller, so it has to be deleted here.
    for (int i = lstOftenUsedFunctions->count() - 1; i >= 0; --i)
        if (lstOftenUsedFunctions->item(i)->isSelected())
            delete lstOftenUsedFunctions->takeItem(i);
}

void TfrmOftenUsedFunctions::CloseClick()
{
    // The names are stored before accept, so code that reacts to the accepted signal already finds
    // the new list. An emptied list is handed over in the same way.
    m_settings.SetOftenUsedFunctions(OftenUsedNames());
    accept();
}
