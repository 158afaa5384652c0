// Whether the texts of a window show whole: its caption in the title bar,
// and the texts of its labels, buttons, group boxes, tab names, menu bar
// and tool bar items, each measured in its own font and compared with the
// room its control gives it. A box that only shows a result shows it
// whole.
#pragma once

#include "TitleBar.h"
#include "tMlButtn.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace TextsWhole {

inline std::string Named(const QWidget &control, const QString &text)
{
    const QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                         : control.objectName();
    return (name + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

// The width of a text as drawn in the font; an "&" before a character
// marks its mnemonic where the control shows mnemonics.
inline int TextWidth(const QFont &font, const QString &text, bool mnemonic = true)
{
    return QFontMetrics(font).size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

// Whether the control lies inside each of its parents up to the ancestor,
// in the given directions.
inline bool InsideUpTo(const QWidget &control, const QWidget &ancestor, Qt::Orientations directions)
{
    QRect rect = control.rect();
    for (const QWidget *w = &control; w != &ancestor && w->parentWidget(); w = w->parentWidget()) {
        rect.translate(w->pos());
        const QRect parent = w->parentWidget()->rect();
        if ((directions & Qt::Horizontal) && (rect.left() < parent.left() || rect.right() > parent.right()))
            return false;
        if ((directions & Qt::Vertical) && (rect.top() < parent.top() || rect.bottom() > parent.bottom()))
            return false;
    }
    return true;
}

// Whether a line edit shows its whole text without scrolling it: inside its
// frame and text margins, two pixels from each side, with a pixel and what
// a glyph may reach beyond its advance to spare.
inline bool LineEditShowsWhole(const QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QMargins margins = box.textMargins();
    const int room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width() -
                     margins.left() - margins.right() - 4;
    const QFontMetricsF metrics(box.font());
    const qreal beyond = 1 + std::max<qreal>(0, -metrics.minLeftBearing()) +
                         std::max<qreal>(0, -metrics.minRightBearing());
    return metrics.horizontalAdvance(box.text()) + beyond <= room;
}

// The caption shows whole in the window manager's title bar.
inline void ExpectCaptionWhole(const QWidget &window)
{
    EXPECT_GE(window.width(), TitleBar::LeastWindowWidth(window, window.windowTitle()))
        << window.windowTitle().toStdString() << " at " << window.width() << " wide";
}

// Every control of the root that shows now shows its text whole, and lies
// inside its parents up to the root in the given directions.
inline void ExpectTextsWhole(const QWidget &root, Qt::Orientations inside = Qt::Horizontal | Qt::Vertical)
{
    for (const QWidget *control : root.findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        QString text;
        bool fits = true;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const int room = label->contentsRect().width() - 2 * label->margin();
            fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : TextWidth(label->font(), text, label->buddy() != nullptr) <= room;
        } else if (const auto *wrapped = qobject_cast<const TMultilineButton *>(control);
                   wrapped && wrapped->Multiline()) {
            text = wrapped->text();
            const QRect room = wrapped->CaptionRect();
            const QSize lines = QFontMetrics(wrapped->font())
                                    .boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, text)
                                    .size();
            fits = lines.width() <= room.width() && lines.height() <= room.height();
        } else if (const auto *push = qobject_cast<const QPushButton *>(control)) {
            text = push->text();
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = text;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            fits = TextWidth(push->font(), text) <= room.width();
        } else if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control)) {
            const auto *button = static_cast<const QAbstractButton *>(control);
            text = button->text();
            // The indicator, the space beside it and the text.
            fits = button->width() >= button->sizeHint().width();
        } else if (const auto *key = qobject_cast<const QToolButton *>(control)) {
            text = key->text();
            const int frame = key->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, key);
            fits = TextWidth(key->font(), text) <= key->width() - 2 * frame;
        } else if (const auto *result = qobject_cast<const QLineEdit *>(control); result && result->isReadOnly()) {
            // A box that only shows a result shows it whole.
            text = result->text();
            fits = LineEditShowsWhole(*result);
        } else if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
            text = group->title();
            fits = TextWidth(group->font(), text) <= group->width();
        } else if (const auto *bar = qobject_cast<const QTabBar *>(control)) {
            for (const QWidget *arrow : bar->findChildren<QToolButton *>())
                EXPECT_FALSE(arrow->isVisible()) << "scroll arrows beside the tabs of " << Named(*bar, QString());
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i))
                    continue;
                const QRect tab = bar->tabRect(i);
                EXPECT_TRUE(bar->rect().contains(tab) && TextWidth(bar->font(), bar->tabText(i)) <= tab.width())
                    << "tab " << Named(*bar, bar->tabText(i)) << " at " << tab.x() << "+" << tab.width()
                    << " in a bar " << bar->width() << " wide";
            }
        } else if (const auto *menu = qobject_cast<const QMenuBar *>(control)) {
            for (QAction *item : menu->actions()) {
                if (!item->isVisible() || item->isSeparator())
                    continue;
                const QRect at = menu->actionGeometry(item);
                EXPECT_TRUE(!at.isEmpty() && menu->rect().contains(at))
                    << "menu item " << Named(*menu, item->text()) << " in a bar " << menu->width() << " wide";
            }
        } else if (const auto *tools = qobject_cast<const QToolBar *>(control)) {
            for (QAction *item : tools->actions()) {
                const QWidget *button = tools->widgetForAction(item);
                if (!item->isVisible() || item->isSeparator() || !button)
                    continue;
                EXPECT_TRUE(button->isVisible() && InsideUpTo(*button, *tools, Qt::Horizontal))
                    << "tool bar item " << Named(*tools, item->text()) << " in a bar " << tools->width()
                    << " wide";
            }
        }
        if (text.isEmpty())
            continue;
        EXPECT_TRUE(fits) << Named(*control, text) << " is " << control->width() << " wide";
        EXPECT_TRUE(InsideUpTo(*control, root, inside)) << Named(*control, text) << " lies outside its window";
    }
}

// Shows the page of each tab widget around the control that holds it.
inline void ShowPagesHolding(QWidget &control)
{
    for (QWidget *w = &control; w->parentWidget(); w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
}

// Runs the check as the root shows now, then with each page of each of its
// tab widgets in front in turn; the check is told the page's tab name.
inline void ForEachPage(QWidget &root, const std::function<void(const QString &page)> &check)
{
    check(QString());
    for (QTabWidget *tabs : root.findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            ShowPagesHolding(*tabs->widget(i));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            check(tabs->tabText(i));
        }
        ShowPagesHolding(*tabs->widget(shown));
    }
}

} // namespace TextsWhole
