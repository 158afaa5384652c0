// The Tape Columns page of the Page Layout window: which tape columns print
// and in which order, and how many column groups go across a page.
#pragma once

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QPushButton;
class TPageLayoutColumnGroups;
class TPageLayoutDefaults;
class TTapePageLayout;
class TZor_ExtStringGridView;

class TPageLayoutTapeColumns : public QWidget {
    Q_OBJECT
public:
    // The defaults (not owned, may be nullptr) take the column groups of
    // the page's default button.
    explicit TPageLayoutTapeColumns(TPageLayoutDefaults *defaults, QWidget *parent = nullptr);

    // The boxes of the columns the main tape shows, checked in the order of
    // the layout's selection, and the column-group choice.
    void Load(TTapePageLayout &layout);
    void LoadTapeColumns(TTapePageLayout &layout);
    void LoadColumnGroups(const TTapePageLayout &layout);
    // The box that would fail on Apply, or nullptr.
    QWidget *Validate() const;
    // The strip's columns as the print selection, left to right.
    void ApplyTapeColumns(TTapePageLayout &layout) const;
    // The column-group choice; only after Validate passed.
    void ApplyColumnGroups(TTapePageLayout &layout);

    // The print-order strip: captions and column kinds, left to right.
    bool ColsToPrintEmpty() const { return m_colsToPrintEmpty; }
    std::vector<std::pair<QString, int>> PrintOrder() const;
    // Control and long hint of every control that has one.
    std::vector<std::pair<QWidget *, QString>> Hints() const;

    // The box of a tape column kind; nullptr for kind 6 and unknown kinds.
    QCheckBox *BoxOfKind(int kind) const;

    QCheckBox *chkEntries = nullptr;
    QCheckBox *chkSymbols = nullptr;
    QCheckBox *chkRunningTotal = nullptr;
    QCheckBox *chkAnnotations = nullptr;
    QCheckBox *chkLineNumbers = nullptr;
    QCheckBox *chkLinks = nullptr;
    QCheckBox *chkTableColumns = nullptr;
    TZor_ExtStringGridView *grdColsToPrint = nullptr;
    TPageLayoutColumnGroups *grpColumnGroups = nullptr;
    QPushButton *btnSaveNumOfTapeColGroupsAsDefault = nullptr;

private:
    void TapeColumnToggled(int kind, bool checked);
    void AddPrintOrderColumn(const QString &caption, int kind);
    void RemovePrintOrderColumn(int kind);
    void SaveColGroupsAsDefault();

    TPageLayoutDefaults *m_defaults;
    TTapePageLayout *m_layout = nullptr; // the layout loaded last, for the captions
    bool m_colsToPrintEmpty = true;
    std::array<std::pair<QCheckBox *, int>, 7> m_boxes{};
};
