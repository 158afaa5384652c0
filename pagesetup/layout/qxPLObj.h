// qxPLObj: the page layout of a document.
#pragma once

#include "ColorLib.h"
#include "FontStyles.h"
#include "qxGloTyp_lists.h"

#include <QString>
#include <algorithm>

class TStMediator;

// The page layout's plain values, read and written directly by the
// document, the Page Layout form and the renderers: a dash-dot rule after
// embedded series, and whether and in which colours the text and the
// background of special lines are printed.
struct TTapePrintColoring {
    bool PrintEmbedDashedLine = false;
    bool PrintEmbedFontColor = false;
    bool PrintEmbedHiliteColor = true;
    bool PrintGroupTotalFontColor = false;
    bool PrintGroupTotalHiliteColor = false;
    bool PrintGrandTotalFontColor = false;
    bool PrintGrandTotalHiliteColor = false;
    bool PrintLineGroupFontColor = false;
    bool PrintLineGroupHiliteColor = true;
    bool PrintNegNumFontColor = false;
    bool PrintNegNumHiliteColor = false;
    bool PrintTotalNumFontColor = false;
    bool PrintTotalNumHiliteColor = false;

    TColor EmbedPrintFontColor = clBlack;
    TColor EmbedPrintHiliteColor = clSilver;
    TColor GroupTotalPrintFontColor = clBlack;
    TColor GroupTotalPrintHiliteColor = clSilver;
    TColor GrandTotalPrintFontColor = clBlack;
    TColor GrandTotalPrintHiliteColor = clSilver;
    TColor LineGroupPrintFontColor = clBlack;
    TColor LineGroupPrintHiliteColor = clSilver;
    TColor NegNumPrintFontColor = clBlack;
    TColor NegNumPrintHiliteColor = clWhite;
    TColor TotalNumPrintFontColor = clBlack;
    TColor TotalNumPrintHiliteColor = clWhite;
};

// One document's printing choices besides its report properties: the parts
// of a printed page, column groups, the tape columns printed and their
// order, the colouring of special lines, and the same switches for its
// tables. The tape switches serve every tape of the document; the printed
// columns are chosen from those the main tape shows, which the layout asks
// of its document ("FileObj_GetMainTapeCalcObject").
class TTapePageLayout : public TTapePrintColoring {
public:
    // The document's mediator, not owned; nullptr for none.
    explicit TTapePageLayout(TStMediator *mediator);
    TTapePageLayout(const TTapePageLayout &) = delete;
    TTapePageLayout &operator=(const TTapePageLayout &) = delete;

    // Every value to its default and no column selected; the main tape's
    // columns are kept.
    void SetDefaults();

    // Tape pages.
    bool AutoCalcColGroups() const { return m_v.autoCalcColGroups; }
    void SetAutoCalcColGroups(bool value) { m_v.autoCalcColGroups = value; }
    bool ShowColumnHeadings() const { return m_v.showColumnHeadings; }
    void SetShowColumnHeadings(bool value) { m_v.showColumnHeadings = value; }
    bool ShowFilenameFooter() const { return m_v.showFilenameFooter; }
    void SetShowFilenameFooter(bool value) { m_v.showFilenameFooter = value; }
    bool ShowHorzLines() const { return m_v.showHorzLines; }
    void SetShowHorzLines(bool value) { m_v.showHorzLines = value; }
    bool ShowPageNumbers() const { return m_v.showPageNumbers; }
    void SetShowPageNumbers(bool value) { m_v.showPageNumbers = value; }
    bool ShowTapeBorderLines() const { return m_v.showTapeBorderLines; }
    void SetShowTapeBorderLines(bool value) { m_v.showTapeBorderLines = value; }
    bool ShowVertLines() const { return m_v.showVertLines; }
    void SetShowVertLines(bool value) { m_v.showVertLines = value; }
    // Column groups wanted when they are not fitted automatically; a value
    // below 1 is stored as 1.
    qint32 NumberOfColGroups() const { return m_v.numberOfColGroups; }
    void SetNumberOfColGroups(qint32 value) { m_v.numberOfColGroups = std::max(value, 1); }
    // Final total lines: fsBold, fsUnderline.
    TFontStyles GetTapePrintFontTLAdj() const { return m_v.tapePrintFontTLAdj; }
    void SetTapePrintFontTLAdj(TFontStyles bits) { m_v.tapePrintFontTLAdj = bits; }

    // Table pages.
    bool AutoCalcTableColGroups() const { return m_v.autoCalcTableColGroups; }
    void SetAutoCalcTableColGroups(bool value) { m_v.autoCalcTableColGroups = value; }
    bool ShowTableBlankLines() const { return m_v.showTableBlankLines; }
    void SetShowTableBlankLines(bool value) { m_v.showTableBlankLines = value; }
    bool ShowTableColumnHeadings() const { return m_v.showTableColumnHeadings; }
    void SetShowTableColumnHeadings(bool value) { m_v.showTableColumnHeadings = value; }
    bool ShowTableFilenameFooter() const { return m_v.showTableFilenameFooter; }
    void SetShowTableFilenameFooter(bool value) { m_v.showTableFilenameFooter = value; }
    bool ShowTableHorzLines() const { return m_v.showTableHorzLines; }
    void SetShowTableHorzLines(bool value) { m_v.showTableHorzLines = value; }
    bool ShowTablePageNumbers() const { return m_v.showTablePageNumbers; }
    void SetShowTablePageNumbers(bool value) { m_v.showTablePageNumbers = value; }
    bool ShowTableBorderLines() const { return m_v.showTableBorderLines; }
    void SetShowTableBorderLines(bool value) { m_v.showTableBorderLines = value; }
    bool ShowTableVertLines() const { return m_v.showTableVertLines; }
    void SetShowTableVertLines(bool value) { m_v.showTableVertLines = value; }
    qint32 TableNumberOfColGroups() const { return m_v.tableNumberOfColGroups; }
    void SetTableNumberOfColGroups(qint32 value) { m_v.tableNumberOfColGroups = std::max(value, 1); }
    // Table rows between blank lines; a value below 1 is ignored.
    qint32 TableLinesPerGroup() const { return m_v.tableLinesPerGroup; }
    void SetTableLinesPerGroup(qint32 value)
    {
        if (value > 0)
            m_v.tableLinesPerGroup = value;
    }

    // The user's selection of printed tape columns, by print order; empty
    // means every column the main tape shows.
    const TPrintFieldsList &PrintFields() const { return m_printFields; }
    // The columns the main tape showed at the last refresh.
    const TTapeFieldsList &TapeFields() const { return m_tapeFields; }

    void ClearPrintFields();
    // Selects the main tape's first column of the kind at the print order;
    // nothing when the main tape does not show that kind.
    void AddPrintField(quint8 columnKind, qint32 printOrder);
    bool IsPrintFieldSelectionEmpty() const { return m_printFields.IsEmpty(); }

    // The fields to print: the selection, or every column of the main tape
    // numbered from 0 when nothing is selected. The first call refreshes
    // both lists; the next calls walk on and keep answering false after the
    // last field until the walk starts again. The item is filled.
    bool GetFirstPrintField(TPrintFieldsListItem &item);
    bool GetNextPrintField(TPrintFieldsListItem &item);

    // Asks the document for its main tape and takes the columns it shows;
    // nothing changes when the document does not answer.
    void RefreshTapeFields();
    // Selected columns follow the main tape's grid positions; those it no
    // longer shows are dropped and the rest numbered 0, 1, 2, ...
    void ReconcilePrintFields();
    void RefreshPrintFields();

    // The main tape's columns in order; the first call refreshes them.
    bool GetFirstTapeField(quint8 &columnKind);
    bool GetNextTapeField(quint8 &columnKind);
    // The heading of the first column of the kind; empty when none.
    QString GetTapeFieldCaption(quint8 columnKind) const;
    // The kind of the column at a grid position; false when none.
    bool GetTapeFieldType(int gridPosition, quint8 &columnKind) const;

private:
    // A walk over one of the lists.
    struct TWalk {
        int Index = -1;
        bool Active = false;
    };
    bool YieldPrintField(TPrintFieldsListItem &item);
    bool YieldTapeField(quint8 &columnKind);

    TStMediator *m_mediator;

    // The values that SetDefaults resets, with their defaults.
    struct TValues {
        bool autoCalcColGroups = true;
        bool showColumnHeadings = true;
        bool showFilenameFooter = true;
        bool showHorzLines = false;
        bool showPageNumbers = true;
        bool showTapeBorderLines = true;
        bool showVertLines = true;
        qint32 numberOfColGroups = 1;
        TFontStyles tapePrintFontTLAdj = 0;

        bool autoCalcTableColGroups = true;
        bool showTableBlankLines = false;
        bool showTableColumnHeadings = true;
        bool showTableFilenameFooter = true;
        bool showTableHorzLines = false;
        bool showTablePageNumbers = true;
        bool showTableBorderLines = true;
        bool showTableVertLines = true;
        qint32 tableNumberOfColGroups = 1;
        qint32 tableLinesPerGroup = 5;
    };
    TValues m_v;

    TPrintFieldsList m_printFields;
    TTapeFieldsList m_tapeFields;
    TWalk m_printWalk;
    bool m_walkingSelection = false; // the print walk yields the selection
    TWalk m_tapeWalk;
};
