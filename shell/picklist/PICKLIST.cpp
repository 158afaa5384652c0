/*
 * Shows a sorted list of names in a small tool window that leaves the keyboard with the owner, and
 * reports the chosen name when it closes. AddNames fills the list rows and m_keys in the same
 * order, so an index from FindBestMatch is also a row number. SelectMatching follows typed text,
 * and the Select and Page methods move the selection from outside. Each way of closing goes
 * through closeEvent to DoClosed, which hands m_resultText to OnClosed once; the text stays empty
 * unless AcceptSelection set it.
 */
#include "PICKLIST.h"

#include "OwnerKeyboard.h"
#include "TitleBar.h"
#include "qvCalObj.h"
#include "qvGloPrc_probes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace PICKLIST {

// Sorting and searching both use this key, so "beta" and "Beta" meet as "BETA".
QString MatchKey(const QString &name)
{
    return name.toUpper();
}

QStringList SortedNames(const QStringList &names)
{
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (const QString &name : names)
        keyed.emplace_back(MatchKey(name), name);
    // Names with equal keys are ordered by their own spelling, so "ABC" comes before "abc"
    // whatever the input order. Duplicates stay. FindBestMatch depends on this plain character
    // order of the keys.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const int byKey = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return byKey != 0 ? byKey < 0 : QString::compare(a.second, b.second, Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (auto &entry : keyed)
        sorted.append(std::move(entry.second));
    return sorted;
}

// Finds the first key that begins with the text, searching from the selected row. The keys must be
// upper case and sorted as SortedNames leaves them. Without a match it returns -1, and nearest
// tells where to scroll: with ALPHA, BETA, GAMMA and the text "c", searching from row 2, it is 2,
// the first key after the text. Empty text or an empty list gives nearest 0.
int FindBestMatch(const QString &text, const QStringList &keys, int selected, int &nearest)
{
    const QString typed = MatchKey(text);
    const int count = static_cast<int>(keys.size());
    nearest = 0;
    if (typed.isEmpty() || count == 0)
        return -1;
    nearest = -1;
    const auto compare = [&](int i) { return QString::compare(keys.at(i), typed, Qt::CaseSensitive); };
    const auto beginsWith = [&](int i) { return keys.at(i).startsWith(typed, Qt::CaseSensitive); };

    // A selection of -1 starts the search at the first row.
    const int start = std::clamp(selected, 0, count - 1);
    // An exact match already selected is kept, even if an equal key stands above it.
    if (compare(start) == 0)
        return start;
    // The first match can only be here or higher up. With ALPHA, BETA, BETTER, GAMMA, the text
    // "be" and row 3 selected, the loop passes rows 3, 2 and 1, stops at ALPHA and returns 1.
    if (beginsWith(start) || compare(start) > 0) {
        for (int i = start; i >= 0;) {
            if (beginsWith(i)) {
                if (i == 0)
                    return 0;
                --i;
            } else if (compare(i) > 0) {
                --i;
            } else {
                // i sorts before the text: the match, if any, follows it.
                if (i + 1 >= count) {
                    nearest = i;
                    return -1;
                }
                if (beginsWith(i + 1))
                    return i + 1;
                nearest = i + 1;
                return -1;
            }
        }
        // Reached when even the first key sorts after the text; nearest is still -1, which
        // SelectMatching turns into the top row.
        return -1;
    }
    // The start row sorts before the text, so the first match met on the way down is the first in
    // the list. The search can stop at the first key that sorts after the text.
    for (int i = start; i < count; ++i) {
        if (beginsWith(i))
            return i;
        if (compare(i) > 0) {
            nearest = i;
            return -1;
        }
    }
    nearest = count - 1;
    return -1;
}

} // namespace PICKLIST

namespace {

constexpr int ClientWidth = 161;
constexpr int ClientHeight = 188;
constexpr int ButtonsWidth = 153;

} // namespace

TfrmPickList::TfrmPickList(QWidget *owner, const QStringList &names)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    // Showing the form must not take the keyboard from the owner, where the user may go on typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choose Item"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(5);

    lstItemList = new QListWidget(this);
    lstItemList->setObjectName(QStringLiteral("lstItemList"));
    lstItemList->setSelectionMode(QAbstractItemView::SingleSelection);
    // With scrolling by item the scroll bar's value is a row number, which TopIndex and
    // SetTopIndex rely on.
    lstItemList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstItemList->setUniformItemSizes(true);
    lstItemList->installEventFilter(this);
    // Key events arrive at the list itself but mouse events at its viewport, so the filter sits on
    // both.
    lstItemList->viewport()->installEventFilter(this);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(29);
    pnlButtons = new QWidget(pnlBottom);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->setGeometry(4, 4, ButtonsWidth, 26);
    btnOk = new QPushButton(QStringLiteral("Ok"), pnlButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(6, 1, 61, 21);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(86, 1, 61, 21);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPickList::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPickList::btnCancelClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(lstItemList, 1);
    layout->addWidget(pnlBottom);
    // Never narrower than the buttons, nor than the caption in the title bar.
    pnlBottom->setMinimumWidth(ButtonsWidth);
    TitleBar::KeepCaptionWhole(*this);

    resize(ClientWidth, ClientHeight);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - ClientWidth) / 2, area.top() + (area.height() - ClientHeight) / 2);
    }

    AddNames(names);
    m_resultText.clear();
    FitWidthToItems();
    SetItemIndex(0);
}

TfrmPickList::~TfrmPickList() = default;

void TfrmPickList::SetCaption(const QString &text)
{
    setWindowTitle(text);
    FitWidthToItems();
}

void TfrmPickList::ShowNoActivate()
{
    // The focus widget is noted before show(), since showing may move the focus on some platforms.
    m_keyboardOwner = QApplication::focusWidget();
    show();
}

int TfrmPickList::GetHeight() const
{
    return frameGeometry().height();
}

// The height given includes the window frame, while resize takes the inner height: with a frame of
// 30, a height of 200 gives 170 inside.
void TfrmPickList::SetPosition(int left, int top, int height)
{
    const int frame = frameGeometry().height() - this->height();
    move(left, top);
    resize(width(), std::max(height - frame, 0));
}

void TfrmPickList::Fill(const QStringList &names, const QString &text, const QString &preferredName)
{
    // AddNames appends rows but starts m_keys afresh, so the old rows must go first or rows and
    // keys would no longer match.
    lstItemList->clear();
    AddNames(names);
    FitWidthToItems();
    SelectMatching(text, preferredName);
}

int TfrmPickList::ItemIndex() const
{
    const int row = lstItemList->currentRow();
    // A list can have a current row that is not selected; that counts as no choice.
    return row >= 0 && lstItemList->item(row)->isSelected() ? row : -1;
}

int TfrmPickList::TopIndex() const
{
    return lstItemList->verticalScrollBar()->value();
}

int TfrmPickList::RowsInView() const
{
    // The first row's height stands for all rows, as the list has uniform item sizes. The result
    // is at least 1, so paging still works with an empty or very low list.
    const int itemHeight = lstItemList->count() > 0 ? lstItemList->sizeHintForRow(0) : 0;
    if (itemHeight <= 0)
        return 1;
    return std::max(lstItemList->viewport()->height() / itemHeight, 1);
}

void TfrmPickList::AcceptSelection()
{
    const int index = ItemIndex();
    // The result is set before close(), because closing runs OnClosed at once with this text.
    m_resultText = index >= 0 ? lstItemList->item(index)->text() : QString();
    close();
}

void TfrmPickList::SelectMatching(const QString &typedText, const QString &preferredName)
{
    // The preferred name wins over the typed text only if the list holds it, whatever its case.
    const bool preferred = !preferredName.isEmpty() && m_keys.contains(PICKLIST::MatchKey(preferredName));
    int nearest = 0;
    const int index = PICKLIST::FindBestMatch(preferred ? preferredName : typedText, m_keys, ItemIndex(), nearest);
    SetItemIndex(index);
    // Puts the match, or the place where it would stand, near the middle: row 20 with 9 rows in
    // view gives top row 16.
    SetTopIndex(std::max((index >= 0 ? index : nearest) - RowsInView() / 2, 0));
}

void TfrmPickList::SelectNext()
{
    const int count = lstItemList->count();
    if (count == 0)
        return;
    const int index = ItemIndex();
    // Without a selection, the first step picks the top row in view.
    SetItemIndex(index < 0 ? TopIndex() : std::min(index + 1, count - 1));
}

void TfrmPickList::SelectPrevious()
{
    if (lstItemList->count() == 0)
        return;
    const int index = ItemIndex();
    SetItemIndex(index < 0 ? TopIndex() : std::max(index - 1, 0));
}

void TfrmPickList::PageDown()
{
    const int count = lstItemList->count();
    if (count == 0)
        return;
    const int rows = RowsInView();
    const int top = TopIndex();
    const int index = ItemIndex();
    // The end of the list is already in view, so only the selection moves, to the last row.
    if (count - 1 < top + rows - 1)
        SetItemIndex(count - 1);
    else if (index < top || index > top + rows - 1)
        SetItemIndex(top + rows - 1);
    else {
        // The selected row becomes the top one and the selection goes to the bottom of the new
        // view: with 8 rows in view, top 0 and row 3 selected, the top becomes 3 and row 10 is
        // selected. The scroll bar may stop short of the row asked for near the end, so TopIndex
        // is read again.
        SetTopIndex(index);
        SetItemIndex(std::min(TopIndex() + rows - 1, count - 1));
    }
}

void TfrmPickList::PageUp()
{
    if (lstItemList->count() == 0)
        return;
    const int rows = RowsInView();
    const int top = TopIndex();
    const int index = ItemIndex();
    if (top == 0)
        SetItemIndex(0);
    else if (index < top || index > top + rows - 1)
        SetItemIndex(top);
    else if (index == top) {
        // The old top row becomes the bottom one: from top 10 with 8 rows in view, the new top and
        // the selection are 3.
        const int newTop = std::max(top - rows + 1, 0);
        SetTopIndex(newTop);
        SetItemIndex(newTop);
    } else
        SetItemIndex(std::max(index - rows + 1, 0));
}

bool TfrmPickList::event(QEvent *event)
{
    // A platform that activates every window it shows activates this one
    // before it is even on the screen; that is no choice of the user, so
    // the keyboard goes back to where it was.
    if (event->type() == QEvent::WindowActivate && m_keyboardOwner && windowHandle()
        && !windowHandle()->isExposed()) {
        QWidget *owner = m_keyboardOwner;
        // Cleared before the owner is activated, so the keyboard is handed back this way only once
        // per showing.
        m_keyboardOwner = nullptr;
        owner->activateWindow();
        owner->setFocus(Qt::ActiveWindowFocusReason);
    }
    // However the window was resized, the buttons stay in the middle.
    if (event->type() == QEvent::Resize)
        CentreButtons();
    return QWidget::event(event);
}

bool TfrmPickList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstItemList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true keeps the key from the list, so these keys do not also act there.
        if (lstItemListKeyDown(*key) || lstItemListKeyPress(*key))
            return true;
    }
    if (watched == lstItemList->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lstItemListDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmPickList::lstItemListKeyDown(const QKeyEvent &key)
{
    // Ctrl+Tab goes from the list to the owner's window and leaves the form open; it is used up
    // even without an owner.
    if (key.key() != Qt::Key_Tab || !(key.modifiers() & Qt::ControlModifier))
        return false;
    QWidget *owner = parentWidget();
    if (owner && owner->isWindow())
        owner->activateWindow();
    return true;
}

bool TfrmPickList::lstItemListKeyPress(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        AcceptSelection();
        return true;
    }
    return false;
}

void TfrmPickList::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the form is the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPickList::closeEvent(QCloseEvent *event)
{
    // Every way out ends here; the form is freed once the notice is out.
    event->accept();
    // A click gave the list the keyboard: the owner takes it back before
    // the closed notice types into it.
    OwnerKeyboard::ReturnToOwner(*this, m_keyboardOwner);
    DoClosed();
}

void TfrmPickList::btnOkClick()
{
    AcceptSelection();
}

void TfrmPickList::btnCancelClick()
{
    close();
}

void TfrmPickList::AddNames(const QStringList &names)
{
    const QStringList sorted = PICKLIST::SortedNames(names);
    m_keys.clear();
    m_keys.reserve(sorted.size());
    for (const QString &name : sorted)
        m_keys.append(PICKLIST::MatchKey(name));
    lstItemList->addItems(sorted);
    // Scrolling by rows needs the rows laid out now, not when next painted.
    lstItemList->doItemsLayout();
}

void TfrmPickList::FitWidthToItems()
{
    const QFontMetrics metrics(lstItemList->font());
    int widest = 0;
    for (int i = 0; i < lstItemList->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(lstItemList->item(i)->text()));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstItemList);
    // Wide enough for the caption too, within the screen.
    const int frame = isVisible() ? frameGeometry().width() - width() : 0;
    // The frame counts against the work area because the width set below is the inner one.
    const int largest = qvGloPrc::WorkAreaOf(screen()).width() - frame;
    const int captionWidth = std::min(TitleBar::LeastWindowWidth(*this, windowTitle()), largest);
    // The widest of the names, the buttons and the caption decides: names of 100 with a scroll bar
    // of 17 need 125, so the 153 of the buttons holds if the caption needs no more.
    const int clientWidth = std::max({widest + scrollBar + 8, pnlButtons->width(), captionWidth});
    resize(clientWidth, height());
    CentreButtons();
}

void TfrmPickList::CentreButtons()
{
    pnlButtons->move((width() - pnlButtons->width()) / 2, pnlButtons->y());
}

void TfrmPickList::SetItemIndex(int index)
{
    if (index < 0 || index >= lstItemList->count()) {
        // An index outside the list, such as -1 from a failed search or 0 in an empty list, leaves
        // nothing selected.
        lstItemList->clearSelection();
        lstItemList->setCurrentRow(-1);
        return;
    }
    lstItemList->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TfrmPickList::SetTopIndex(int index)
{
    lstItemList->verticalScrollBar()->setValue(index);
}

void TfrmPickList::lstItemListDblClick()
{
    // What is pending runs first; it may close the list.
    QPointer<TfrmPickList> self(this);
    qvCalObj::ProcessPendingMessages();
    // The pointer is null if the form was deleted, and m_closed is set if it was closed but not
    // yet deleted; either way there is nothing left to accept.
    if (self && !m_closed)
        AcceptSelection();
}

void TfrmPickList::DoClosed()
{
    if (m_closed)
        return;
    // Set before the callback, so a close that OnClosed itself causes does not report a second
    // time.
    m_closed = true;
    if (OnClosed)
        OnClosed(*this, m_resultText);
}
