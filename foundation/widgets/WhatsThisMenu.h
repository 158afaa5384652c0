// The "What's This?" popup menu of a form: opened on a control with a
// right click, its one item shows the long part of the control's hint in the
// application's hint window.
#pragma once

#include <QMenu>
#include <QPointer>

#include <functional>

class TZor_HintWindow;

class TWhatsThisMenu : public QMenu {
    Q_OBJECT
public:
    // The hint window is asked for when the item is chosen; nullptr shows
    // nothing.
    TWhatsThisMenu(QWidget *owner, std::function<TZor_HintWindow *()> hintWindow);

    // The part after "|", or the whole hint when it has none.
    static QString LongHint(const QString &hint);

    // The control opens the menu on a right click and keeps the hint's long
    // part as its "What's This?" text.
    void Attach(QWidget *control, const QString &hint);
    // Opens the menu for the control at the point (global coordinates).
    void PopupFor(QWidget *control, const QPoint &globalPos);
    // The control the menu was last opened on.
    QWidget *PopupComponent() const { return m_component; }
    void SetPopupComponent(QWidget *control) { m_component = control; }
    QAction *WhatsThisItem() const { return m_item; }

private:
    void WhatsThisClick();

    std::function<TZor_HintWindow *()> m_hintWindow;
    QAction *m_item;
    QPointer<QWidget> m_component;
};
