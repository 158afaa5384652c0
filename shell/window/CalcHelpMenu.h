// The Help menu and context help of the main window: Explain Last Beep,
// the help window's contents, index, quick start and tutorial, About; the
// help context numbers of the menus, items and status controls, and F1 on a
// highlighted menu item or the focused control.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TfrmCalc;

class TCalcHelpMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcHelpMenu(TfrmCalc &window);
    ~TCalcHelpMenu() override;

    QAction *HelpContents1 = nullptr;
    QAction *mniHelpIndex = nullptr;
    QAction *mniHelpQuickStart = nullptr;
    QAction *mniHelpTutorial = nullptr;
    QAction *mniAbout = nullptr;

    // The help context of an item: its own, else its submenu's, else that
    // of the menus it lies in; 0 when none has one.
    static int ItemHelpContext(const QAction &item, const QMenu *menu);
    // The focused control's context, else its parents'; 0 when none has one.
    static int ControlHelpContext(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddItems();
    void SetHelpContexts();
    void ShowAboutBox();

    TfrmCalc &m_window;
};
