// The Tape Columns page of the Page Layout window: which tape columns print
// and in which order, and how many column groups go across a page.
#pragma once

#include "PageLayoutPage.h"

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TPageLayoutColumnGroups;
class TTapePageLayout;
class TZor_ExtStringGridView;

class TPageLayoutTapeColumns : public QWidget, public IPageLayoutPage {
    Q_OBJECT
public:
    // The context (the window's, which outlives the page) gives the page
    // layout, the defaults and the window's answer to a failing box.
    explicit TPageLayoutTapeColumns(const TPageLayoutPageContext &context, QWidget *parent = nullptr);

    // The context's page layout into the page, and back on Apply.
    void Load() override;
    QWidget *Validate() override;
    void Apply() override;
    QLineEdit *ColumnGroupBox() const override;
    int HelpContext() const override { return 13030; }

    // The boxes of the columns the main tape shows, checked in the order of
    // the layout's selection, and the column-group choice.
    void Load(TTapePageLayout &layout);
    void LoadTapeColumns(TTapePageLayout &layout);
    void LoadColumnGroups(const TTapePageLayout &layout);
    // The strip's columns as the print selection, left to right.
    void ApplyTapeColumns(TTapePageLayout &layout) const;
    // The column-group choice; only after Validate passed.
    void ApplyColumnGroups(TTapePageLayout &layout);

    // The print-order strip: captions and column kinds, left to right.
    bool ColsToPrintEmpty() const { return m_colsToPrintEmpty; }
    std::vector<std::pair<QString, int>> PrintOrder() const;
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

    const TPageLayoutPageContext &m_context;
    TTapePageLayout *m_layout = nullptr; // the layout loaded last, for the captions
    bool m_colsToPrintEmpty = true;
    std::array<std::pair<QCheckBox *, int>, 7> m_boxes{};
};
