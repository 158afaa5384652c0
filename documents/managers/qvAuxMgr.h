// qvAuxMgr: the auxiliary-tape manager of a document. It owns the auxiliary
// tapes with their grids, gives them their one-letter ids and names ("Aux "
// and the upper-case id), creates them with the settings the document gave
// it, passes settings changes on to all of them and answers questions about
// them. The document makes the grids and the pages.
#pragma once

#include "FontStyles.h"
#include "qxGloTyp_colors.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCalculator;
enum class TTapeColumn;
class TStMediator;
class TZor_ExtStringGrid;

class TAuxiliaryCalculatorManager {
public:
    static constexpr int MaxAuxTapes = 17;
    // Letters no auxiliary tape may take.
    static const QString ReservedIds;

    // Registers the "AuxMgr_" events on the document mediator (may be
    // nullptr).
    explicit TAuxiliaryCalculatorManager(TStMediator *mediator);
    ~TAuxiliaryCalculatorManager();
    TAuxiliaryCalculatorManager(const TAuxiliaryCalculatorManager &) = delete;
    TAuxiliaryCalculatorManager &operator=(const TAuxiliaryCalculatorManager &) = delete;

    // --- Ids and names ------------------------------------------------------

    // "Aux " and the upper-case letter; empty for a reserved letter or a
    // character that is no letter a..z (either case).
    static QString GetAuxTapeNameForId(QChar letter);
    // The first letter a..z neither reserved nor used; a blank when all
    // are used.
    QChar GetNextFreeAuxTapeId() const;
    // The used ids in creation order.
    const QString &GetUsedAuxTapeIds() const { return m_usedIds; }
    // The letter is a used id (exact: upper case never matches).
    bool IsUsedId(QChar letter) const { return !letter.isNull() && m_usedIds.contains(letter); }
    bool IsEnabledAuxTapeId(QChar letter) const { return IsUsedId(letter); }
    // The tapes' question whether a tape letter is in use.
    bool IsTapeIdInUse(QChar letter) const { return IsUsedId(letter); }
    bool CanAddAuxTape() const { return GetAuxTapeCount() < MaxAuxTapes; }
    // Why a tape of that name cannot be added now; empty when it can.
    QString CheckNewAuxTapeName(const QString &name) const;
    // Why the text is no auxiliary tape name (its form, a reserved letter);
    // empty when it is one.
    static QString CheckAuxTapeName(const QString &name);
    // A label as it may be kept: one line (line breaks, tabs and other
    // control characters become blanks) of at most 100 characters.
    static constexpr int MaxTapeLabelLength = 100;
    static QString MendTapeLabel(const QString &label);

    // --- Adding and deleting ---------------------------------------------------

    // A new tape on the grid (taken over: freed with the tape, or at once
    // on a refusal) under the next free id; nullptr when 17 tapes exist.
    // error, when given, receives the reason of a refusal.
    TCalculator *AddNewAuxTape(std::unique_ptr<TZor_ExtStringGrid> grid, QString *error = nullptr);
    // A new tape of that name: "Aux " and an upper-case letter that is
    // neither reserved nor used, while fewer than 17 tapes exist; nullptr
    // otherwise.
    TCalculator *AddAuxTapeByName(const QString &name, std::unique_ptr<TZor_ExtStringGrid> grid,
                                  QString *error = nullptr);
    // Frees the tape and its grid; nothing for a tape it does not own.
    void DeleteAuxTape(TCalculator *tape);
    // The first tape of exactly that name; true whether or not one was
    // found.
    bool DeleteAuxTapeByName(const QString &name);
    // Last first.
    void DeleteAllAuxTapes();

    // --- Finding -------------------------------------------------------------------

    // The tape whose id is the letter in lower case; nullptr when none.
    TCalculator *FindAuxTapeById(QChar letter) const;
    // The tape of exactly that name; nullptr when none.
    TCalculator *FindAuxTapeByName(const QString &name) const;
    // The tape of that name becomes current (none when there is none);
    // whether it was found.
    bool SelectAuxTapeByName(const QString &name);
    bool SelectCurrentAuxTape(const QString &name) { return SelectAuxTapeByName(name); }
    TCalculator *CurrentAuxTape() const { return m_current; }
    bool ContainsTape(const TCalculator *tape) const;
    bool IsAuxTape(const TCalculator *tape) const { return ContainsTape(tape); }
    int GetAuxTapeCount() const { return static_cast<int>(m_tapes.size()); }
    // The tapes in creation order.
    const std::vector<TCalculator *> &Tapes() const { return m_tapes; }
    // Iteration in creation order; nullptr after the last.
    TCalculator *GetFirstAuxTape();
    TCalculator *GetNextAuxTape();
    // The grid of a tape the manager owns; nullptr for any other.
    TZor_ExtStringGrid *GridOf(const TCalculator *tape) const;

    // --- Questions --------------------------------------------------------------------

    QStringList ListAuxTapeNames() const;
    // Every tape is empty: one blank line, no annotation, no note; true
    // without tapes.
    bool AllAuxTapesEmpty() const;
    bool AreAllAuxTapesEmpty() const { return AllAuxTapesEmpty(); }
    // Every annotation is empty or hidden; true without tapes.
    bool AllAuxAnnotationsEmpty() const;
    bool AnyAuxTapeModified() const;
    bool IsAnyAuxTapeModified() const { return AnyAuxTapeModified(); }
    // The largest width a tape needs; 0 without tapes.
    int GetMaxRequiredWidth() const;

    // --- Every tape ----------------------------------------------------------------------

    void SetModified(bool value);
    void MakeFocusCellsVisible();
    void ResetInplaceEditors();
    void RefreshTapes();
    void SetAddingMachineCentsMode(bool value);
    void SetRoundingMethod(int method);
    void SetThousandSeparators(bool value);
    void SetThousandthSeparators(bool value);
    void ShowAnnotationsColumns(bool shown);
    void ShowLineNumbersColumns(bool shown);
    void ShowLinksColumns(bool shown);
    void ShowRunningTotalColumns(bool shown);
    void ShowTableColumnsColumns(bool shown);

    // --- Settings for new tapes; the display states and the total-line style
    // reach the existing tapes too when they change ---------------------------------------

    void SetGrandTotalCreationDisplayState(const QString &state);
    void SetGroupTotalCreationDisplayState(const QString &state);
    void SetBoldTotalLines(TFontStyles styles);
    // Existing tapes keep their own.
    void SetColorScheme(const TTapeColorScheme &scheme) { m_colorScheme.Assign(scheme); }
    const QString &GrandTotalCreationDisplayState() const { return m_grandTotalState; }
    const QString &GroupTotalCreationDisplayState() const { return m_groupTotalState; }
    TFontStyles TotalLineFontStyle() const { return m_totalLineStyle; }
    const TTapeColorScheme &ColorScheme() const { return m_colorScheme; }

private:
    struct TOwnedTape {
        std::unique_ptr<TZor_ExtStringGrid> Grid;
        std::unique_ptr<TCalculator> Tape;
    };

    QString AskDocumentText(const QString &event) const;
    void ForEachTape(const std::function<void(TCalculator &)> &visit) const;
    void PlaceColumns(TTapeColumn kind, bool shown);

    TStMediator *m_mediator;
    std::vector<TOwnedTape> m_owned;
    std::vector<TCalculator *> m_tapes;
    TCalculator *m_current = nullptr;
    size_t m_iteration = 0;
    QString m_usedIds;
    QString m_grandTotalState;
    QString m_groupTotalState;
    TFontStyles m_totalLineStyle = 0;
    TTapeColorScheme m_colorScheme;
};
