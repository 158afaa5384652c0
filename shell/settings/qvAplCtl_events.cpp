// The "ApplCtl_" events: the documents' questions about the settings.
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

namespace {

// Registers the events in the order given; the names are kept so that they
// are removed in the same order.
class TEventTable {
public:
    // The table borrows the mediator and the name list. The handlers it registers hold no
    // reference to the table itself, so it may be a local of RegisterEvents.
    TEventTable(TStMediator &mediator, QStringList *names) : m_mediator(mediator), m_names(names) {}

    // Wraps a fill function for an event that carries no input. The incoming parameter is ignored,
    // and a null output object leaves the event without an answer, so the fill functions may take
    // a reference and skip the check.
    template <class Out, class Fill>
    void Answer(const char *name, Fill fill)
    {
        Add<TMedParam, Out>(name, [fill](const TMedParam *, Out *out) {
            if (out)
                fill(*out);
        });
    }
    template <class In, class Out>
    void Add(const char *name, std::function<void(const In *, Out *)> handler)
    {
        const QString event = QLatin1String(name);
        // The handler is moved into the mediator. It must own what it needs, because the caller's
        // locals are gone when the event is sent.
        m_mediator.AddTyped<In, Out>(event, std::move(handler));
        // This list is all UnregisterEvents goes by: an event registered past this class would
        // stay on the mediator with a handler that points to a destroyed object.
        m_names->append(event);
    }

private:
    TStMediator &m_mediator;
    QStringList *m_names;
};

} // namespace

// Each handler captures this and reads the member when the event arrives, so an answer follows a
// later change of the settings without a new registration. In return the handlers must be removed
// before the object ends.
void TApplControlData::RegisterEvents()
{
    // Without a mediator the settings work on their own. The name list stays empty, and
    // UnregisterEvents makes the same check.
    if (!m_mediator)
        return;
    m_eventNames.clear();
    TEventTable t(*m_mediator, &m_eventNames);
    // Looks a colour up in the screen scheme at the time of the question and gives it as a plain
    // number. The lambda is a local, so the handlers below capture it by copy; a reference would
    // dangle once RegisterEvents returns.
    const auto cellColor = [this](int state, int lineKind) {
        return static_cast<int>(m_tapeScreenColorScheme.GetCellColor(state, lineKind, 0).Value());
    };

    t.Answer<TMedBoolean>("ApplCtl_ConfirmDeleteTableCol",
                          [this](TMedBoolean &o) { o.Value = m_confirmDeleteTableColumn; });
    t.Answer<TMedBoolean>("ApplCtl_GetAddingMachineCentsModeState",
                          [this](TMedBoolean &o) { o.Value = m_amCentsMode; });
    t.Answer<TMedBoolean>("ApplCtl_GetAkeyIsPluskeyOption", [this](TMedBoolean &o) { o.Value = m_akeyIsPluskey; });
    t.Answer<TMedBoolean>("ApplCtl_GetAutoIncreaseDecimalPlacesOption",
                          [this](TMedBoolean &o) { o.Value = m_autoIncreaseDecimalPlaces; });
    t.Answer<TMedBoolean>("ApplCtl_GetAutoSetTotalTypeOption",
                          [this](TMedBoolean &o) { o.Value = m_autosetTotalType; });
    // The answer is the stored code, 1 to 5 for the entry words, and 0 while no option has been
    // loaded or set.
    t.Answer<TMedInteger>("ApplCtl_GetDefaultDataEntryOption",
                          [this](TMedInteger &o) { o.Value = m_defaultDataEntry; });
    t.Answer<TMedInteger>("ApplCtl_GetDefaultDecimalKeyState",
                          [this](TMedInteger &o) { o.Value = m_defaultDecimalKeyState; });
    t.Answer<TDefaultTapeConfiguration>("ApplCtl_GetDefaultTapeConfig", [this](TDefaultTapeConfiguration &o) {
        o.Annotations = m_defaultTapeAnnotations;
        o.LineNumbers = m_defaultTapeLineNumbers;
        o.Links = m_defaultTapeLinks;
        o.RunningTotal = m_defaultTapeRunningTotal;
    });
    t.Answer<TMedChar>("ApplCtl_GetDefaultTrigUnits", [this](TMedChar &o) { o.Value = m_defaultTrigUnits; });
    t.Answer<TMedInteger>("ApplCtl_GetEmbeddedSeriesBGColor", [cellColor](TMedInteger &o) {
        o.Value = cellColor(TapeCellState::Plain, TapeCellLineKind::EmbeddedSeries);
    });
    // Add is used here instead of Answer because GetFileShutdownConfig takes the pointer as it
    // comes and does nothing for nullptr.
    t.Add<TMedParam, TFileShutdownConfig>(
        "ApplCtl_GetFileShutdownConfig",
        [this](const TMedParam *, TFileShutdownConfig *out) { GetFileShutdownConfig(out); });
    t.Answer<TMedInteger>("ApplCtl_GetGrandTotalBGColor", [cellColor](TMedInteger &o) {
        o.Value = cellColor(TapeCellState::Plain, TapeCellLineKind::GrandTotal);
    });
    t.Answer<TMedString>("ApplCtl_GetGrandTotalCreationDisplayState",
                         [this](TMedString &o) { o.Value = m_grandTotalCreationDisplayState; });
    t.Answer<TMedInteger>("ApplCtl_GetGroupTotalBGColor", [cellColor](TMedInteger &o) {
        o.Value = cellColor(TapeCellState::Plain, TapeCellLineKind::GroupTotal);
    });
    t.Answer<TMedString>("ApplCtl_GetGroupTotalCreationDisplayState",
                         [this](TMedString &o) { o.Value = m_groupTotalCreationDisplayState; });
    t.Answer<TMedInteger>("ApplCtl_GetMaxTableDataCols", [this](TMedInteger &o) { o.Value = m_maxTableDataCols; });
    t.Answer<TMedBoolean>("ApplCtl_GetShowGrandTotalItemCount",
                          [this](TMedBoolean &o) { o.Value = m_showGrandTotalItemCount; });
    t.Answer<TMedBoolean>("ApplCtl_GetShowGroupTotalItemCount",
                          [this](TMedBoolean &o) { o.Value = m_showGroupTotalItemCount; });
    t.Answer<TMedBoolean>("ApplCtl_GetShowingThousandSeparator",
                          [this](TMedBoolean &o) { o.Value = m_showingThousandSeparator; });
    t.Answer<TMedBoolean>("ApplCtl_GetShowingThousandthSeparator",
                          [this](TMedBoolean &o) { o.Value = m_showingThousandthSeparator; });
    t.Answer<TMedBoolean>("ApplCtl_GetShowSeriesTotalItemCount",
                          [this](TMedBoolean &o) { o.Value = m_showSeriesTotalItemCount; });
    t.Answer<TMedInteger>("ApplCtl_GetStartupDecimalPlaces", [this](TMedInteger &o) { o.Value = m_startupDecimals; });
    t.Answer<TMedInteger>("ApplCtl_GetStartupRoundingMethod",
                          [this](TMedInteger &o) { o.Value = m_startupRoundingMethod; });
    // The focus colour is asked for by the cell state, with 0 as the line kind. The total and
    // series colours above do the reverse: the plain state and a certain line kind.
    t.Answer<TMedInteger>("ApplCtl_GetTapeFocusHighlightBGColor",
                          [cellColor](TMedInteger &o) { o.Value = cellColor(TapeCellState::Focus, 0); });
    t.Answer<TTapeColorScheme>("ApplCtl_GetTapeScreenColorScheme",
                               [this](TTapeColorScheme &o) { GetTapeScreenColorSchemeCopy(o); });
    t.Answer<TMedFont>("ApplCtl_GetTapeScreenFont", [this](TMedFont &o) { o.Font = m_tapeScreenFont; });
    t.Answer<TMedFontStyles>("ApplCtl_GetTapeScreenTLFontStyleAdjust",
                             [this](TMedFontStyles &o) { o.Styles = m_tapeScreenTLFontStyleAdjust; });
    t.Answer<TMedInteger>("ApplCtl_GetZeroTotalLineBGColor", [cellColor](TMedInteger &o) {
        o.Value = cellColor(TapeCellState::Plain, TapeCellLineKind::ZeroTotal);
    });
    // This event changes a setting where the others answer a question, so its input is the part
    // that is checked for null and its output is unused. The value is stored as it comes; the
    // range 1 to 100 belongs to ReadFrom.
    t.Add<TMedInteger, TMedParam>("ApplCtl_SetMaxTableDataCols", [this](const TMedInteger *in, TMedParam *) {
        if (in)
            SetMaxTableDataColsValue(in->Value);
    });
}

void TApplControlData::UnregisterEvents()
{
    if (!m_mediator)
        return;
    // as_const keeps the loop from detaching the shared string list, which a range loop over a
    // non-const Qt container may do.
    for (const QString &name : std::as_const(m_eventNames))
        m_mediator->Remove(name);
    // With the list empty, a second call finds nothing to remove.
    m_eventNames.clear();
}
