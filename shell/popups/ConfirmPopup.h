// The layout and answers the two confirmation pop-ups share: a message, OK
// and Cancel, beside the main window and on top of it, without blocking.
// Each pop-up posts exactly one answer to the main window: the OK message
// for OK, the Cancel message for Cancel, Esc, the close box or any other
// close. A closed pop-up frees itself.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmConfirmPopup : public QDialog {
    Q_OBJECT
public:
    // Posts a window message (message, wParam, lParam) to the main window.
    using TPoster = std::function<void(int message, int wParam, int lParam)>;

    // Replaces the message text; "\r\n" breaks lines.
    void SetMessage(const QString &text);
    // The text as it was set.
    QString Message() const;
    // After OK or Cancel: the pop-up is closing and takes no new question.
    bool Answered() const { return m_okPressed || m_cancelPressed; }
    // Moves the pop-up beside the rectangle (left, width, height, top) on
    // the work area of the screen that holds its owner.
    void PlaceBeside(int left, int width, int height, int top);
    // The top-left corner for a pop-up of the size own beside the rectangle
    // inside the work area: right of it when there is room, else left of
    // it, else flush with the area's right edge; centred on it vertically
    // and kept inside the area's height.
    static QPoint PlaceBesidePosition(int left, int width, int height, int top, QSize own, const QRect &area);

    QPlainTextEdit *mmoMessage = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    void reject() override;

protected:
    // okMessage and lParam of OK come from OkLParam; cancelMessage has 0.
    TfrmConfirmPopup(QWidget *owner, TPoster poster, int okMessage, int cancelMessage);
    virtual int OkLParam() const { return 0; }
    void showEvent(QShowEvent *event) override;

private:
    void Answer(bool ok);

    QString m_message;
    TPoster m_poster;
    int m_okMessage;
    int m_cancelMessage;
    bool m_okPressed = false;
    bool m_cancelPressed = false;
};

// The one instance of a pop-up kind: made on demand, forgotten once it has
// answered.
template <class TForm>
class TConfirmPopupInstance {
public:
    static TForm *Get(QWidget *owner, TfrmConfirmPopup::TPoster poster)
    {
        if (!Open())
            Ref() = new TForm(owner, std::move(poster));
        return Ref();
    }
    static TForm *Open() { return Ref() && !Ref()->Answered() ? Ref().data() : nullptr; }

private:
    static QPointer<TForm> &Ref()
    {
        static QPointer<TForm> form;
        return form;
    }
};
