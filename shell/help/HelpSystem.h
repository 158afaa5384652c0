// The program's help: the help window "Tallivorne - Help" over the pages
// shipped in the program, opened on a context number, the contents or the
// index. One help window at a time, made on first use; opened while a modal
// dialog is open, it belongs to that dialog until the dialog closes, so that
// the dialog does not block it.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;

// The page view: the shipped pages, with the functions list written from
// the function registry each time its page is opened.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    void ShowUrl(const QUrl &url);
    void ShowContentsPane();
    void ShowIndexPane();

    THelpBrowser *Browser() const { return m_browser; }
    QTabWidget *Panes() const { return m_panes; }
    QListWidget *ContentsList() const { return m_contents; }
    QListWidget *IndexList() const { return m_index; }
    QLineEdit *IndexFilter() const { return m_filter; }
    QAction *BackAction() const { return m_back; }
    QAction *ForwardAction() const { return m_forward; }
    QAction *HomeAction() const { return m_home; }

    // Makes the window one of the owner's (none: a window of its own),
    // keeping its place and whether it shows.
    void SetOwner(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillIndex(const QString &filter);

    THelpBrowser *m_browser = nullptr;
    QTabWidget *m_panes = nullptr;
    QListWidget *m_contents = nullptr;
    QListWidget *m_index = nullptr;
    QLineEdit *m_filter = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_home = nullptr;
};

namespace HelpSystem {

// The topic of the context number; the contents for a number without one.
void ShowContext(int context);
void ShowContents();
void ShowIndex();
// The help window while it is open, else nullptr.
TfrmHelp *HelpWindow();
// Where a window of the frame's size goes: centred over the owner's frame,
// no larger than the work area and inside it.
QRect PlaceOnScreen(const QSize &frame, const QRect &owner, const QRect &area);
void CloseHelpWindow();

// The HTML list of every function by category, from the program's
// function registry (a note when there is none).
QString FunctionListHtml();

} // namespace HelpSystem
