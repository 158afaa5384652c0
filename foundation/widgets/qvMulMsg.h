// qvMulMsg: the Notify window, a small modeless window beside the main
// window that shows the last beep message or the messages gathered during a
// long operation. One exists at a time; it is created on first use and
// freed when it is closed.
#pragma once

#include "qvMsgSto.h"

#include <QDialog>
#include <QSize>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmMultipleMsg : public QDialog {
    Q_OBJECT
public:
    // The least size, the one a new window has.
    static constexpr QSize DesignedSize{212, 173};

    explicit TfrmMultipleMsg(QWidget *owner);
    ~TfrmMultipleMsg() override;

    // Moves the window next to another window given by its left edge,
    // width, height and top edge: to its right when there is room, else to
    // its left, else flush with the screen's right edge; middles level.
    void PlaceBeside(int left, int width, int height, int top);
    // The top-left corner PlaceBeside chooses for a window of the size own
    // on a screen of the size screen.
    static QPoint PlaceBesidePosition(int left, int width, int height, int top, QSize own,
                                      QSize screen);
    void SetMessages(const QStringList &list);
    void SetMessageText(const QString &text);
    QString MessageText() const;

    QWidget *pnlBottom = nullptr;
    QPushButton *btnOk = nullptr;
    QPlainTextEdit *mmoMessages = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The window grows to show its whole text and its whole caption, never
    // beyond half the screen's width or its height; longer lines wrap, more
    // lines scroll.
    void FitToText();
};

namespace qvMulMsg {

// The window that owns the Notify window (the main window).
void SetOwnerWindow(QWidget *owner);
QWidget *OwnerWindow();
// The Notify window; created with the owner window when none exists.
TfrmMultipleMsg *NotifyWindow();
bool NotifyWindowExists();

} // namespace qvMulMsg

// The message store's host in the program: the warning sign through a
// message posted to the main window, the text through the Notify window.
class TNotifyWindowHost : public qvMsgSto::IMessageStoreHost {
public:
    using TPoster = std::function<void(int msg, int wParam, int lParam)>;
    TNotifyWindowHost(QWidget *mainWindow, TPoster poster);

    void PostMainWindowMessage(int msg, int wParam, int lParam) override;
    bool NotifyWindowExists() const override;
    void SetNotifyWindowText(const QString &text) override;
    void ShowNotifyWindow(const QString &text) override;

private:
    QWidget *m_mainWindow;
    TPoster m_poster;
};
