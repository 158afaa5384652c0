/*
 * Shows a text in a bordered tool-tip window near the mouse pointer. CalcHintRect measures the
 * wrapped text, and ShowHintTextAt widens that rectangle, places it and shows the window.
 */
#include "tZorHint.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPalette>

namespace {

// Room around the text inside the window's border.
constexpr int PaddingWidth = 6;
constexpr int PaddingHeight = 2;

} // namespace

TZor_HintWindow::TZor_HintWindow(QWidget *owner) : QLabel(owner, Qt::ToolTip)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMargin(0);
    // The padding constants are totals for both sides, so each side gets half.
    setContentsMargins(PaddingWidth / 2, PaddingHeight / 2, PaddingWidth / 2, PaddingHeight / 2);
    setAutoFillBackground(true);
    QPalette colors = palette();
    // The label paints with the Window and WindowText roles, so the tool-tip colors are copied
    // into them.
    colors.setColor(QPalette::Window, colors.color(QPalette::ToolTipBase));
    colors.setColor(QPalette::WindowText, colors.color(QPalette::ToolTipText));
    setPalette(colors);
}

QRect TZor_HintWindow::CalcHintRect(const QString &text) const
{
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, m_hintWindowWidth, 0),
                                                    Qt::TextWordWrap | Qt::AlignLeft, text);
    // A text of 120 by 30 gives 128 by 34 with padding and both borders.
    return QRect(0, 0, bounds.width() + PaddingWidth + 2 * lineWidth(),
                 bounds.height() + PaddingHeight + 2 * lineWidth());
}

void TZor_HintWindow::ShowHintText(const QString &text)
{
    ShowHintTextAt(text, QCursor::pos());
}

void TZor_HintWindow::ShowHintTextAt(const QString &text, QPoint pointer)
{
    if (text.isEmpty())
        return;
    QRect rect = CalcHintRect(text);
    rect.setWidth(rect.width() + 3);
    // With the pointer at (500, 300) and a width of 131, the left edge is 435 and the top 316.
    rect.moveTo(pointer.x() - rect.width() / 2, pointer.y() + CursorHeight / 2);
    setText(text);
    setGeometry(rect);
    show();
    m_showing = true;
}

void TZor_HintWindow::HideHint()
{
    hide();
    m_showing = false;
}
