#include "qvMulMsg.h"

#include "OwnerKeyboard.h"
#include "TitleBar.h"
#include "qvGloPrc_probes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QPointer<TfrmMultipleMsg> &Singleton()
{
    static QPointer<TfrmMultipleMsg> window;
    return window;
}

QPointer<QWidget> &Owner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Line breaks as the text box shows them.
QString DisplayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

TfrmMultipleMsg::TfrmMultipleMsg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Tallivorne - ") + QStringLiteral("Notify"));

    mmoMessages = new QPlainTextEdit(this);
    mmoMessages->setReadOnly(true);
    mmoMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pnlBottom = new QWidget(this);
    pnlBottom->setFixedHeight(37);
    btnOk = new QPushButton(QStringLiteral("Ok"), pnlBottom);
    btnOk->setFixedSize(57, 25);
    btnOk->setDefault(true);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mmoMessages);
    layout->addWidget(pnlBottom);
    resize(DesignedSize);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // However it is closed (Ok, Esc, the system menu) the window is freed,
    // and the keys go back to the window it was shown beside, whatever the
    // window manager activates.
    connect(this, &QDialog::finished, this, [this] {
        OwnerKeyboard::ReturnToOwner(*this);
        deleteLater();
    });
}

TfrmMultipleMsg::~TfrmMultipleMsg()
{
    if (Singleton() == this)
        Singleton() = nullptr;
}

QPoint TfrmMultipleMsg::PlaceBesidePosition(int left, int width, int height, int top, QSize own,
                                            QSize screen)
{
    const int w = own.width();
    const int h = own.height();
    int x;
    if (left + width + w < screen.width())
        x = left + width;
    else if (left > w)
        x = left - w;
    else
        x = screen.width() - w;
    // Halves round toward zero.
    int y = height / 2 + top - h / 2;
    if (y + h > screen.height())
        y = screen.height() - h;
    else if (y < 0)
        y = 0;
    return QPoint(x, y);
}

void TfrmMultipleMsg::PlaceBeside(int left, int width, int height, int top)
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
    const QSize own = isVisible() ? frameGeometry().size() : size();
    move(PlaceBesidePosition(left, width, height, top, own, screenSize));
}

void TfrmMultipleMsg::SetMessages(const QStringList &list)
{
    mmoMessages->setPlainText(DisplayText(list.join(u'\n')));
    FitToText();
}

void TfrmMultipleMsg::SetMessageText(const QString &text)
{
    mmoMessages->setPlainText(DisplayText(text));
    FitToText();
}

void TfrmMultipleMsg::FitToText()
{
    const QRect area = qvGloPrc::WorkAreaOf(screen());
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const QSize largest(std::max(DesignedSize.width(), area.width() / 2 - frame.width()),
                        std::max(DesignedSize.height(), area.height() - frame.height()));

    // Everything of the window beside and around the text box's lines.
    const int margin = static_cast<int>(std::ceil(mmoMessages->document()->documentMargin()));
    const int border = 2 * mmoMessages->frameWidth();
    const int aroundWidth = border + 2 * margin + mmoMessages->cursorWidth() +
                            mmoMessages->verticalScrollBar()->sizeHint().width();
    // The text box counts its last line as shown with a pixel to spare.
    const int aroundHeight = border + 2 * margin + 1 + pnlBottom->height();

    const QString text = MessageText();
    const QFontMetrics metrics(mmoMessages->font());
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A character to spare, so that the longest line is not wrapped by a
    // rounding; and room for the whole caption in the title bar.
    const int wanted = std::max(widest + metrics.averageCharWidth() + aroundWidth,
                                TitleBar::LeastWindowWidth(*this, windowTitle()));
    const int width = std::clamp(wanted, DesignedSize.width(), largest.width());

    // The lines as the text box lays them out at that width.
    QTextOption wrapping;
    wrapping.setWrapMode(mmoMessages->wordWrapMode());
    const qreal lineWidth = width - aroundWidth;
    int textHeight = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout lines(paragraph, mmoMessages->font());
        lines.setTextOption(wrapping);
        lines.beginLayout();
        qreal height = 0;
        for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        lines.endLayout();
        textHeight += static_cast<int>(height);
    }
    const int height = std::clamp(textHeight + aroundHeight, DesignedSize.height(), largest.height());
    resize(width, height);

    // A window that shows stays on the screen.
    if (!isVisible())
        return;
    const QRect outer = frameGeometry();
    QPoint at = outer.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    if (at != outer.topLeft())
        move(at);
}

void TfrmMultipleMsg::showEvent(QShowEvent *event)
{
    // Once shown, the user cannot make it narrower than its caption.
    TitleBar::KeepCaptionWhole(*this);
    QDialog::showEvent(event);
    // Its frame is known now.
    FitToText();
}

QString TfrmMultipleMsg::MessageText() const
{
    return mmoMessages->toPlainText();
}

namespace qvMulMsg {

void SetOwnerWindow(QWidget *owner)
{
    Owner() = owner;
}

QWidget *OwnerWindow()
{
    return Owner();
}

TfrmMultipleMsg *NotifyWindow()
{
    if (!Singleton())
        Singleton() = new TfrmMultipleMsg(Owner());
    return Singleton();
}

bool NotifyWindowExists()
{
    return !Singleton().isNull();
}

} // namespace qvMulMsg

TNotifyWindowHost::TNotifyWindowHost(QWidget *mainWindow, TPoster poster)
    : m_mainWindow(mainWindow), m_poster(std::move(poster))
{
    qvMulMsg::SetOwnerWindow(mainWindow);
}

void TNotifyWindowHost::PostMainWindowMessage(int msg, int wParam, int lParam)
{
    if (m_poster)
        m_poster(msg, wParam, lParam);
}

bool TNotifyWindowHost::NotifyWindowExists() const
{
    return qvMulMsg::NotifyWindowExists();
}

void TNotifyWindowHost::SetNotifyWindowText(const QString &text)
{
    if (qvMulMsg::NotifyWindowExists())
        qvMulMsg::NotifyWindow()->SetMessageText(text);
}

void TNotifyWindowHost::ShowNotifyWindow(const QString &text)
{
    TfrmMultipleMsg *window = qvMulMsg::NotifyWindow();
    // Sized to the text first, so that it is placed at that size.
    window->SetMessageText(text);
    if (m_mainWindow) {
        const QRect r = m_mainWindow->frameGeometry();
        window->PlaceBeside(r.left(), r.width(), r.height(), r.top());
    }
    window->show();
}
