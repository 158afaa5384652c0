// The main window's function pick list: the names of a function group, of
// the often used or of the recently selected functions, offered beside the
// focused tape cell while the tape keeps the keyboard. The visible tape
// forwards its keys to the list; the chosen name goes into the entry the
// tape had when the list opened.
#pragma once

#include "qxGloTyp.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QWidget;
class TfrmCalc;
class TfrmPickList;

namespace Calculat {

// Where the list goes: its frame's left and top, and its height.
struct TPickListPlace {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    bool operator==(const TPickListPlace &) const = default;
};

// The place of a list of the given frame size beside the cell (screen
// coordinates, right and bottom exclusive): vertically centred on the
// cell, or with a tall list the main window's top and height when the list
// is lower than the window; right of the cell by the offset, or left of
// the main window (its frame) when it would leave the work area; always
// inside the work area's top and left.
TPickListPlace PickListPlace(const TEdgeRect &cell, int horizontalOffset, const QSize &list, bool tallList,
                             const QRect &mainWindow, const QRect &workArea);

// Moves the list there, on the work area of the screen that holds the
// main window.
void PositionPickList(const TEdgeRect &cell, int horizontalOffset, TfrmPickList &list, bool tallList,
                      const QWidget &mainWindow);

} // namespace Calculat

class TCalcFunctionPickList {
public:
    // The two groups that offer the settings' lists instead of categories.
    static constexpr quint32 OftenUsedGroup = 32768;
    static constexpr quint32 RecentlySelectedGroup = 65536;

    explicit TCalcFunctionPickList(TfrmCalc &window);
    ~TCalcFunctionPickList();
    TCalcFunctionPickList(const TCalcFunctionPickList &) = delete;
    TCalcFunctionPickList &operator=(const TCalcFunctionPickList &) = delete;

    // Opens the list with the names of the group (a set of function
    // categories, 0 for all, or one of the two groups above) or refills the
    // open one. A tall list may take the main window's height. A focused
    // cell that cannot take a function name gets a beep and no list.
    void ShowFunctionPickList(quint32 group, int tallList);
    // The list's closed notice: the tape lets go of it, and a chosen name
    // goes into the entry.
    void FunctionPickListClosed(const QString &chosenName);
    // Closes an open list with an empty choice; true when one was open.
    bool CloseFunctionPickList();

    // The open list, or nullptr.
    TfrmPickList *PickList() const;

    // The names the list offers for the group, in their order; none
    // without functions. The two groups above offer only the names the
    // functions know: the settings file may name others.
    static QStringList GroupNames(quint32 group, const TEntryFunctionList *functions);

private:
    // The cell's rectangle from the grid's client coordinates to the screen.
    TEdgeRect ScreenRect(const TEdgeRect &cell) const;
    void SetPickListShowing(bool showing);

    TfrmCalc &m_window;
    QPointer<TfrmPickList> m_pickList;
    std::unique_ptr<TPickListCloseObserver> m_closeObserver;
    quint32 m_group = 0;
    // The entry as it was when the list opened; the name goes into it.
    QString m_entryText;
    int m_selStart = 0;
    int m_selLength = 0;
};
