// PICKLIST: a small list window from which the user picks one name. It is
// shown beside the focused tape cell without taking the keyboard; the tape
// forwards the movement keys, Enter and Esc to it and has it select the best
// match of the text typed so far. Closing fires the closed notice with the
// chosen name (empty when nothing was accepted), then the form frees itself.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace PICKLIST {

// The key items are sorted and searched by: the name in upper case,
// compared by character codes.
QString MatchKey(const QString &name);

// The names in the order the list shows them: ascending by their match
// keys, names with equal keys by their own character codes.
QStringList SortedNames(const QStringList &names);

// The best match of the text among the keys (the items' match keys in
// list order), starting the search at the selected index (-1 for none).
// Returns the index of the first item that equals or begins with the text,
// or -1; nearest is then where the text would stand (-1 before every
// item). An empty text or an empty list gives -1 with nearest 0.
int FindBestMatch(const QString &text, const QStringList &keys, int selected, int &nearest);

} // namespace PICKLIST

class TfrmPickList : public QWidget {
    Q_OBJECT
public:
    // Fired once when the form closes, before it is freed: the form and the
    // accepted name, empty when the list was cancelled.
    using TClosedEvent = std::function<void(TfrmPickList &form, const QString &chosenName)>;

    // A tool window of the owner holding the names, the first one selected.
    TfrmPickList(QWidget *owner, const QStringList &names);
    ~TfrmPickList() override;

    TClosedEvent OnClosed;

    // Sets the caption; the window widens when the caption needs it.
    void SetCaption(const QString &text);
    // Shows the form without taking the keyboard from the focused widget.
    void ShowNoActivate();
    // The height of the window with its frame.
    int GetHeight() const;
    // Moves the window's frame to left, top and gives it that height; the
    // width stays.
    void SetPosition(int left, int top, int height);
    // Replaces the names and selects the best match of the text.
    void Fill(const QStringList &names, const QString &text, const QString &preferredName = QString());
    // The accepted name so far (empty until a selection is accepted).
    QString ResultText() const { return m_resultText; }

    // Selection and scrolling, as the list shows them: the selected index
    // (-1 for none), the index of the top item in view and the number of
    // whole rows in view.
    int ItemIndex() const;
    int TopIndex() const;
    int RowsInView() const;

    QWidget *pnlTop = nullptr;
    QListWidget *lstItemList = nullptr;
    QWidget *pnlBottom = nullptr;
    QWidget *pnlButtons = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    // Takes the selected name (empty with none) as the result and closes.
    void AcceptSelection();
    // Selects preferredName when the list holds it, otherwise the best
    // match of typedText.
    void SelectMatching(const QString &typedText, const QString &preferredName = QString());
    void SelectNext();
    void SelectPrevious();
    void PageDown();
    void PageUp();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void btnOkClick();
    void btnCancelClick();

private:
    void AddNames(const QStringList &names);
    // As wide as the widest item, the buttons or the caption in the title
    // bar, whichever is widest.
    void FitWidthToItems();
    void CentreButtons();
    void SetItemIndex(int index);
    void SetTopIndex(int index);
    // Ctrl+Tab gives the keyboard to the owner window.
    bool lstItemListKeyDown(const QKeyEvent &key);
    // Esc closes, Enter accepts; other keys stay with the list.
    bool lstItemListKeyPress(const QKeyEvent &key);
    void lstItemListDblClick();
    void DoClosed();

    QStringList m_keys;
    QString m_resultText;
    bool m_closed = false;
    // The widget that had the keyboard when the form was shown.
    QPointer<QWidget> m_keyboardOwner;
};
