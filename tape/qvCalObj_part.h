// What every collaborator of a tape's calculator reaches: the calculator
// that owns it, and the calculator's grid, rows, structure, layout, settings,
// mediator and working state.
#pragma once

#include "qvCalObj_settings.h"

#include <QString>

class TCalculator;
class TStMediator;
class TTapeLayout;
class TTapeRows;
class TTapeStructure;
class TZor_ExtStringGrid;

// What typing and editing keep between keys.
struct TTapeEditState {
    long double RunningTotal = 0.0L;
    QString RunningTimeText = QStringLiteral("00:00:00");
    bool PendingEntry = false;
    QString PendingEntryText;
    bool SuppressEntryCompletion = false;
    bool SuppressLinkUpdate = false;
    bool LinkPrecedingTotal = true;
    bool AnnotationsChanged = false;
    bool TableColumnsChanged = false;
    QString RememberedAnnotation;
    QString RememberedTableColumn;
    bool NumericKeypadDivide = false;
    bool EditorSelectionSaved = false;
    int SavedSelStart = 0;
    int SavedSelLength = 0;
    // The row a key last reached in the entries column and the grid's row
    // structure then (-1: none since the rows last moved).
    int KeyedRow = -1;
    unsigned KeyedStructure = 0;
    // The text the program last put into an entry (a recall, a link, a
    // paste), its row and the grid's row structure then (row -1: none).
    int PlacedRow = -1;
    unsigned PlacedStructure = 0;
    QString PlacedText;
    // Keys and focus moves the tape is handling, and rewrites under way.
    int KeyDepth = 0;
    int RewriteDepth = 0;
    // A typed change set aside while the tape rewrites or reads itself.
    struct TTypedAside {
        bool Active = false;
        int Row = -1;
        unsigned Structure = 0;
        QString Text;
        bool Editing = false;
        int SelStart = 0;
        int SelLength = 0;
    } Aside;
};

class TTapePart {
public:
    TTapePart(const TTapePart &) = delete;
    TTapePart &operator=(const TTapePart &) = delete;

protected:
    explicit TTapePart(TCalculator &calc);

    TCalculator &m_calc;
    TZor_ExtStringGrid &m_grid;
    TTapeRows &m_rows;
    const TTapeStructure &m_structure;
    TTapeLayout &m_layout;
    TTapeSettings &m_settings;
    TStMediator *const m_mediator;
    TTapeEditState &m_work;
};
