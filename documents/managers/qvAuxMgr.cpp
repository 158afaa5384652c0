/*
 * Keeps a document's auxiliary tapes in three records that change together: the owned
 * grid-and-tape pairs, the tape pointers in creation order and the string of used letters. Adding
 * goes from a letter to a name, through the name checks, to a tape built on its grid and given the
 * stored settings. Questions and settings changes walk the pointer list, and deletion clears all
 * three records before it frees the tape. Two mediator events offer the lookups by letter from
 * constructor to destructor.
 */
#include "qvAuxMgr.h"

#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_params.h"

#include <algorithm>

// Nine of the 26 letters are reserved, which leaves 17, the value of MaxAuxTapes; a change to this
// string has to change that limit too.
const QString TAuxiliaryCalculatorManager::ReservedIds = QStringLiteral("hlmnorstx");

namespace {

const QString IsEnabledEvent = QStringLiteral("AuxMgr_IsEnabledAuxTapeId");
const QString GetCalculatorEvent = QStringLiteral("AuxMgr_GetAuxCalculatorById");

bool IsLowerLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

} // namespace

TAuxiliaryCalculatorManager::TAuxiliaryCalculatorManager(TStMediator *mediator) : m_mediator(mediator)
{
    if (!m_mediator)
        return;
    m_mediator->AddTyped<TMedChar, TMedBoolean>(IsEnabledEvent, [this](const TMedChar *in, TMedBoolean *out) {
        if (out)
            out->Value = in && IsEnabledAuxTapeId(in->Value);
    });
    m_mediator->AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
        GetCalculatorEvent, [this](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
            if (out)
                out->Tape = in ? FindAuxTapeById(in->Value) : nullptr;
        });
}

TAuxiliaryCalculatorManager::~TAuxiliaryCalculatorManager()
{
    // The tapes go while both events are still registered, so a question asked during their
    // destruction still finds its handler. The handlers hold this and must then be removed, so the
    // mediator has to outlive the manager.
    DeleteAllAuxTapes();
    if (m_mediator) {
        m_mediator->Remove(IsEnabledEvent);
        m_mediator->Remove(GetCalculatorEvent);
    }
}

// --- Ids and names ---------------------------------------------------------------------

QString TAuxiliaryCalculatorManager::GetAuxTapeNameForId(QChar letter)
{
    const QChar lower = letter.toLower();
    if (!IsLowerLetter(lower) || ReservedIds.contains(lower))
        return QString();
    return QStringLiteral("Aux ") + lower.toUpper();
}

QChar TAuxiliaryCalculatorManager::GetNextFreeAuxTapeId() const
{
    // The search restarts at a each time, so a deleted tape's letter is handed out again. With a
    // to g used, the reserved h is skipped and the next id is i.
    for (char16_t c = u'a'; c <= u'z'; ++c)
        if (!ReservedIds.contains(QChar(c)) && !IsUsedId(QChar(c)))
            return QChar(c);
    return QChar(u' ');
}

QString TAuxiliaryCalculatorManager::CheckNewAuxTapeName(const QString &name) const
{
    // The count is tested before the name, and AddNewAuxTape relies on this order: it passes an
    // empty name just to get this message.
    if (!CanAddAuxTape())
        return QStringLiteral("A document can hold at most %1 auxiliary tapes.").arg(MaxAuxTapes);
    if (QString why = CheckAuxTapeName(name); !why.isEmpty())
        return why;
    // Index 4 may be read only after the form check above, which guarantees five characters. Ids
    // are stored in lower case, so the letter is lowered for the lookup.
    if (IsUsedId(name.at(4).toLower()))
        return QStringLiteral("The auxiliary tape \"%1\" already exists.").arg(name);
    return QString();
}

QString TAuxiliaryCalculatorManager::CheckAuxTapeName(const QString &name)
{
    const QChar letter = name.size() == 5 ? name.at(4) : QChar();
    // isUpper alone also accepts letters such as É, so the lowered letter must lie in a to z as
    // well. The prefix is compared with case: "aux A" is refused.
    if (name.size() != 5 || !name.startsWith(QStringLiteral("Aux ")) || !letter.isUpper()
        || !IsLowerLetter(letter.toLower()))
        return QStringLiteral("\"%1\" is not an auxiliary tape name.  An auxiliary tape name is \"Aux \" followed by "
                              "an upper-case letter, such as \"Aux A\".")
            .arg(name);
    if (ReservedIds.contains(letter.toLower()))
        return QStringLiteral("\"%1\" is not an auxiliary tape name.  The letters H, L, M, N, O, R, S, T and X are "
                              "reserved for other tapes.")
            .arg(name);
    return QString();
}

// --- Adding and deleting -----------------------------------------------------------------

TCalculator *TAuxiliaryCalculatorManager::AddNewAuxTape(std::unique_ptr<TZor_ExtStringGrid> grid, QString *error)
{
    // With all 17 letters used the next id would be a blank, which has no tape name, so a full
    // document is refused before a name is made.
    if (!CanAddAuxTape()) {
        if (error)
            *error = CheckNewAuxTapeName(QString());
        return nullptr;
    }
    return AddAuxTapeByName(GetAuxTapeNameForId(GetNextFreeAuxTapeId()), std::move(grid), error);
}

TCalculator *TAuxiliaryCalculatorManager::AddAuxTapeByName(const QString &name,
                                                           std::unique_ptr<TZor_ExtStringGrid> grid, QString *error)
{
    // Refusals come before any record is changed. On success error is left untouched, so callers
    // must judge by the returned pointer and not by the text.
    QString why = CheckNewAuxTapeName(name);
    if (why.isEmpty() && !grid)
        why = QStringLiteral("The auxiliary tape \"%1\" has no grid to be shown on.").arg(name);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    const QChar id = name.at(4).toLower();
    TOwnedTape owned;
    // The grid moves into the pair first because the tape is constructed on a reference to it.
    // Both live on the heap, so moving the pair into m_owned, or that vector growing, changes
    // neither address and the pointers in m_tapes stay valid.
    owned.Grid = std::move(grid);
    owned.Tape = std::make_unique<TCalculator>(*owned.Grid, m_mediator);
    TCalculator &tape = *owned.Tape;
    tape.SetTapeLetter(id);
    tape.SetTapeName(name);
    tape.SetDefaultPageHeader(AskDocumentText(QStringLiteral("FileObj_GetDefaultTapePageHeader")));
    tape.SetDefaultTitle(AskDocumentText(QStringLiteral("FileObj_GetDefaultTapeTitle")));
    tape.ColorScheme().Assign(m_colorScheme);
    // Settings are assigned as a whole, so a copy is changed in three members and the others keep
    // the new tape's own values.
    TTapeSettings settings = tape.TapeSettings();
    settings.TotalLineFontStyle = m_totalLineStyle;
    settings.GrandTotalCreationMode = m_grandTotalState;
    settings.GroupTotalCreationMode = m_groupTotalState;
    tape.AssignSettings(settings);

    m_usedIds.append(id);
    m_tapes.push_back(&tape);
    m_owned.push_back(std::move(owned));
    return &tape;
}

void TAuxiliaryCalculatorManager::DeleteAuxTape(TCalculator *tape)
{
    const auto it = std::find_if(m_owned.begin(), m_owned.end(),
                                 [tape](const TOwnedTape &owned) { return owned.Tape.get() == tape; });
    if (!tape || it == m_owned.end())
        return;
    // Without this, CurrentAuxTape would go on handing out a freed tape.
    if (m_current == tape)
        m_current = nullptr;
    // The letter has to be read while the tape is still alive.
    m_usedIds.remove(tape->TapeLetter());
    std::erase(m_tapes, tape);
    // The tape goes before the grid it is bound to.
    TOwnedTape owned = std::move(*it);
    // erase closes the gap by move assignment, which replaces Grid before Tape, as they are
    // declared. Since the pair was moved out first, only empty pointers are overwritten there and
    // that order frees nothing.
    m_owned.erase(it);
    owned.Tape.reset();
    owned.Grid.reset();
}

bool TAuxiliaryCalculatorManager::DeleteAuxTapeByName(const QString &name)
{
    DeleteAuxTape(FindAuxTapeByName(name));
    return true;
}

void TAuxiliaryCalculatorManager::DeleteAllAuxTapes()
{
    // The loop ends because each pointer in m_tapes has its pair in m_owned; a call that found no
    // pair would leave the list unchanged.
    while (!m_tapes.empty())
        DeleteAuxTape(m_tapes.back());
}

// --- Finding -----------------------------------------------------------------------------------

TCalculator *TAuxiliaryCalculatorManager::FindAuxTapeById(QChar letter) const
{
    // Case is ignored here but not in IsUsedId: with tape a present, A finds it by this lookup,
    // while the enabled question for A is answered false.
    const QChar lower = letter.toLower();
    for (TCalculator *tape : m_tapes)
        if (tape->TapeLetter() == lower)
            return tape;
    return nullptr;
}

TCalculator *TAuxiliaryCalculatorManager::FindAuxTapeByName(const QString &name) const
{
    for (TCalculator *tape : m_tapes)
        if (tape->TapeName() == name)
            return tape;
    return nullptr;
}

bool TAuxiliaryCalculatorManager::SelectAuxTapeByName(const QString &name)
{
    m_current = FindAuxTapeByName(name);
    return m_current != nullptr;
}

bool TAuxiliaryCalculatorManager::ContainsTape(const TCalculator *tape) const
{
    return tape && std::find(m_tapes.begin(), m_tapes.end(), tape) != m_tapes.end();
}

TCalculator *TAuxiliaryCalculatorManager::GetFirstAuxTape()
{
    // The position is shared by all callers, so one walk has to end before another starts.
    m_iteration = 0;
    return GetNextAuxTape();
}

TCalculator *TAuxiliaryCalculatorManager::GetNextAuxTape()
{
    if (m_iteration >= m_tapes.size())
        return nullptr;
    return m_tapes[m_iteration++];
}

TZor_ExtStringGrid *TAuxiliaryCalculatorManager::GridOf(const TCalculator *tape) const
{
    for (const TOwnedTape &owned : m_owned)
        if (owned.Tape.get() == tape)
            return owned.Grid.get();
    return nullptr;
}

// --- Questions -------------------------------------------------------------------------------------

QStringList TAuxiliaryCalculatorManager::ListAuxTapeNames() const
{
    QStringList names;
    for (const TCalculator *tape : m_tapes)
        names << tape->TapeName();
    return names;
}

bool TAuxiliaryCalculatorManager::AllAuxTapesEmpty() const
{
    for (const TCalculator *tape : m_tapes) {
        if (!tape->Rows().IsTapeEmpty())
            return false;
        for (const QString &line : tape->NoteLines())
            if (!line.trimmed().isEmpty())
                return false;
    }
    return AllAuxAnnotationsEmpty();
}

bool TAuxiliaryCalculatorManager::AllAuxAnnotationsEmpty() const
{
    for (const TCalculator *tape : m_tapes) {
        // Text in a hidden annotation column is passed over, so it does not keep a tape from
        // counting as empty.
        if (!tape->Layout().IsAnnotationsShown())
            continue;
        const TTapeRows &rows = tape->Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
            if (!rows.GetAnnotationText(row).trimmed().isEmpty())
                return false;
    }
    return true;
}

bool TAuxiliaryCalculatorManager::AnyAuxTapeModified() const
{
    return std::any_of(m_tapes.begin(), m_tapes.end(), [](const TCalculator *tape) { return tape->IsModified(); });
}

int TAuxiliaryCalculatorManager::GetMaxRequiredWidth() const
{
    int width = 0;
    for (const TCalculator *tape : m_tapes)
        width = std::max(width, tape->Layout().GetRequiredWidth());
    return width;
}

// --- Every tape ----------------------------------------------------------------------------------------

void TAuxiliaryCalculatorManager::ForEachTape(const std::function<void(TCalculator &)> &visit) const
{
    // The loop runs directly over m_tapes, so a visitor must not add or delete auxiliary tapes;
    // either could invalidate it.
    for (TCalculator *tape : m_tapes)
        visit(*tape);
}

void TAuxiliaryCalculatorManager::SetModified(bool value)
{
    ForEachTape([value](TCalculator &tape) { tape.SetModified(value); });
}

void TAuxiliaryCalculatorManager::MakeFocusCellsVisible()
{
    ForEachTape([](TCalculator &tape) { tape.Focus().MakeFocusCellVisible(); });
}

void TAuxiliaryCalculatorManager::ResetInplaceEditors()
{
    ForEachTape([](TCalculator &tape) { tape.Editor().ResetInplaceEditor(); });
}

void TAuxiliaryCalculatorManager::RefreshTapes()
{
    ForEachTape([](TCalculator &tape) { tape.RefreshTape(); });
}

namespace {

// A setting whose lines do not change with it.
template <class Member, class Value>
void AssignSetting(TCalculator &tape, Member member, Value value)
{
    TTapeSettings settings = tape.TapeSettings();
    settings.*member = value;
    tape.AssignSettings(settings);
}

// A setting the lines are written with: the series are recalculated in it.
template <class Member, class Value>
void ApplySetting(TCalculator &tape, Member member, Value value)
{
    // The comparison is made for each tape, so one that already has the value is neither marked
    // modified nor recalculated.
    if (tape.TapeSettings().*member == value)
        return;
    // The new value must be in place before the recalculation, or the lines would be written with
    // the old one.
    AssignSetting(tape, member, value);
    tape.SetModified(true);
    tape.Recalc().RecalculateAllSeries();
}

} // namespace

void TAuxiliaryCalculatorManager::SetAddingMachineCentsMode(bool value)
{
    ForEachTape([value](TCalculator &tape) { AssignSetting(tape, &TTapeSettings::AddingMachineCents, value); });
}

void TAuxiliaryCalculatorManager::SetRoundingMethod(int method)
{
    // The manager keeps no copy of the method, so a tape added later starts with its own value.
    // The same holds for the cents mode and both separator settings.
    ForEachTape([method](TCalculator &tape) { ApplySetting(tape, &TTapeSettings::RoundingMethod, method); });
}

void TAuxiliaryCalculatorManager::SetThousandSeparators(bool value)
{
    ForEachTape([value](TCalculator &tape) { ApplySetting(tape, &TTapeSettings::ThousandSeparators, value); });
}

void TAuxiliaryCalculatorManager::SetThousandthSeparators(bool value)
{
    ForEachTape([value](TCalculator &tape) { ApplySetting(tape, &TTapeSettings::ThousandthSeparators, value); });
}

void TAuxiliaryCalculatorManager::PlaceColumns(TTapeColumn kind, bool shown)
{
    // The choice of columns is not stored either; it reaches only the tapes that exist at the time
    // of the call.
    ForEachTape([kind, shown](TCalculator &tape) { tape.SettingChanges().ShowColumn(kind, shown); });
}

void TAuxiliaryCalculatorManager::ShowAnnotationsColumns(bool shown)
{
    PlaceColumns(TTapeColumn::Annotations, shown);
}

void TAuxiliaryCalculatorManager::ShowLineNumbersColumns(bool shown)
{
    PlaceColumns(TTapeColumn::LineNumbers, shown);
}

void TAuxiliaryCalculatorManager::ShowLinksColumns(bool shown)
{
    PlaceColumns(TTapeColumn::Links, shown);
}

void TAuxiliaryCalculatorManager::ShowRunningTotalColumns(bool shown)
{
    PlaceColumns(TTapeColumn::RunningTotal, shown);
}

void TAuxiliaryCalculatorManager::ShowTableColumnsColumns(bool shown)
{
    PlaceColumns(TTapeColumn::TableColumns, shown);
}

// --- Settings for new tapes ------------------------------------------------------------------------------

void TAuxiliaryCalculatorManager::SetGrandTotalCreationDisplayState(const QString &state)
{
    // The comparison is with the manager's stored state: a tape whose own setting has since
    // changed is not brought back by setting the same state again.
    if (state == m_grandTotalState)
        return;
    m_grandTotalState = state;
    ForEachTape([&state](TCalculator &tape) { AssignSetting(tape, &TTapeSettings::GrandTotalCreationMode, state); });
}

void TAuxiliaryCalculatorManager::SetGroupTotalCreationDisplayState(const QString &state)
{
    if (state == m_groupTotalState)
        return;
    m_groupTotalState = state;
    ForEachTape([&state](TCalculator &tape) { AssignSetting(tape, &TTapeSettings::GroupTotalCreationMode, state); });
}

void TAuxiliaryCalculatorManager::SetBoldTotalLines(TFontStyles styles)
{
    if (styles == m_totalLineStyle)
        return;
    // Storing the style as well lets AddAuxTapeByName give it to later tapes.
    m_totalLineStyle = styles;
    ForEachTape([styles](TCalculator &tape) { AssignSetting(tape, &TTapeSettings::TotalLineFontStyle, styles); });
}

// --- Helpers -----------------------------------------------------------------------------------------------

QString TAuxiliaryCalculatorManager::AskDocumentText(const QString &event) const
{
    if (!m_mediator)
        return QString();
    // A missing answer gives an empty text, just as a missing mediator does, so the new tape then
    // gets an empty header or title.
    return m_mediator->Ask<TMedString>(event).value_or(TMedString()).Value;
}

QString TAuxiliaryCalculatorManager::MendTapeLabel(const QString &label)
{
    // One character beyond the limit is kept, just enough to tell a label that is too long from
    // one of exactly 100.
    QString mended = label.left(MaxTapeLabelLength + 1);
    // A surrogate pair cut in two leaves no half character behind.
    if (mended.size() > MaxTapeLabelLength) {
        // With a pair at indexes 99 and 100, the cut to 100 leaves its high half last; that half
        // is dropped and 99 characters remain.
        mended.truncate(MaxTapeLabelLength);
        if (mended.back().isHighSurrogate())
            mended.chop(1);
    }
    // Characters are replaced one for one, so CR LF becomes two blanks and the length stays. The
    // line and paragraph separators have Unicode categories of their own, which the control test
    // alone would miss.
    for (QChar &c : mended)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return mended;
}
