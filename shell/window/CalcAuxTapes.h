// The auxiliary tapes from the main window: Options > Enable New Auxiliary
// Tape, one item per tape at the end of View, Options > Disable Auxiliary
// Tape and Options > Label Auxiliary Tape. Each item keeps the name of its
// tape (its data); the caption only shows the name with its letter as the
// accelerator and the label, "&" shown as itself.
#pragma once

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QMenu;
class TfrmCalc;

class TCalcAuxTapes : public QObject {
    Q_OBJECT
public:
    explicit TCalcAuxTapes(TfrmCalc &window);
    ~TCalcAuxTapes() override;

    // Options > Enable New Auxiliary Tape: when the document may take
    // another tape, the tape and its three items, the window painting
    // nothing meanwhile.
    void EnableNewAuxTapeClick();
    // "FileMgr_EnableNewAuxTape" and the three items; the new tape's name,
    // empty when no tape was added.
    QString EnableNewAuxTape();
    // "FileMgr_DisableAuxTape" and the tape's three items removed.
    void DisableAuxTape(const QString &name);

    // The three items of a tape, each at the end of its menu.
    void AddAuxTapeMenuItems(const QString &name, const QString &label);
    void RemoveAllAuxTapeMenuItems();
    // The menu's item of that tape; nullptr when it has none.
    static QAction *FindAuxTapeMenuItem(const QMenu &menu, const QString &name);
    // The tape an item stands for; empty for any other item.
    static QString AuxTapeName(const QAction &item);

    // The name with "&" before its last character, then " - " and the
    // label, whose "&" are doubled.
    static QString MakeAuxTapeMenuCaption(const QString &name, const QString &label);

private:
    std::array<QMenu *, 3> Menus() const;
    void ViewAuxTapeMenuItemClick(const QString &name);
    void DisableAuxTapeMenuItemClick(const QAction &item);
    void LabelAuxTapeMenuItemClick(const QString &name);

    TfrmCalc &m_window;
};
