// The View menu: the page items show a page of the current document through
// the command pattern; the File submenu holds one item per open document
// and shows the one clicked. When the menu opens, the current document's
// state decides which page items are there, the File submenu, the
// enabling during a side calculation or a memory recall, and the mark on
// the visible page.
#pragma once

#include <QObject>
#include <QString>

class TFileStateVariables;
class TfrmCalc;

class TCalcViewMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcViewMenu(TfrmCalc &window);
    ~TCalcViewMenu() override;

    // Nothing changes when the state is not handled.
    void ApplyOpeningRules();
    // A View item of a page: the page of that tape name (every name that
    // begins "Table " is the results table), after the page shown until
    // now took what its boxes show.
    void ShowTape(const QString &name);

private:
    void Connect();
    // One item per open document, read as (name, number) pairs; hidden
    // with one document or none.
    void BuildFileMenu(const TFileStateVariables &state);
    // "FileMgr_ViewFile" with the document number of the item.
    void ViewFileMenuItemClick(int number);

    TfrmCalc &m_window;
};
