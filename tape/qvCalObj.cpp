// Construction of the tape, its settings and the document services it uses.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "StringLb.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_numbers.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qvCalObj {

namespace {
// The function-local static is created at first use, so a handler can be installed at any point of
// start-up. Setter and caller share this one object through the returned reference.
std::function<void()> &ProcessMessagesHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

// An installed handler replaces event processing completely: it runs and the application's queue
// is left alone.
void ProcessPendingMessages()
{
    if (const auto &handler = ProcessMessagesHandler()) {
        handler();
        return;
    }
    // Without an application object there is no queue to process, so the call does nothing.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// An empty function brings back the default processing, because ProcessPendingMessages tests the
// handler on each call.
void SetProcessMessagesHandler(std::function<void()> handler)
{
    ProcessMessagesHandler() = std::move(handler);
}

namespace {
std::function<void()> &BeepHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void Beep()
{
    if (const auto &handler = BeepHandler())
        handler();
}

// An empty function makes Beep silent again.
void SetBeepHandler(std::function<void()> handler)
{
    BeepHandler() = std::move(handler);
}

} // namespace qvCalObj

// The two ends of the enumeration are the only check, so every number between ManualStart and
// AddingMachine must be an enumerator. A number outside gives nullopt instead of an invalid
// option.
std::optional<TDataEntryOption> DataEntryOptionOfNumber(int number)
{
    if (number < static_cast<int>(TDataEntryOption::ManualStart)
        || number > static_cast<int>(TDataEntryOption::AddingMachine))
        return std::nullopt;
    return static_cast<TDataEntryOption>(number);
}

int DataEntryOptionNumber(TDataEntryOption option)
{
    return static_cast<int>(option);
}

namespace {

// Left undefined on purpose of the specialisation below: a relay compiles only for a non-const
// member function, from whose type the owner class is read.
template <class Method>
struct TMethodOwner;
template <class Owner, class Result, class... Args>
struct TMethodOwner<Result (Owner::*)(Args...)> {
    using Type = Owner;
};

// A grid event handed to one of the tape's operations or of its layout's.
template <auto Method>
struct TGridRelay {
    // Not owned. The relay calls through this pointer unchecked, so it has to be taken off the
    // grid before its owner goes away.
    typename TMethodOwner<decltype(Method)>::Type *Owner;
    template <class... Args>
    void operator()(Args &&...args) const
    {
        (Owner->*Method)(std::forward<Args>(args)...);
    }
};

// Clears an event only if this owner still holds it. target() gives null unless the event stores
// exactly the relay type of this Method, and the owner address then tells two tapes apart: if tape
// B has taken over A's grid, the relay's type matches but its Owner is B, so A's destructor leaves
// it in place.
template <auto Method, class Event>
void ReleaseGridEvent(Event &event, const void *owner)
{
    const auto *relay = event.template target<TGridRelay<Method>>();
    if (relay && static_cast<const void *>(relay->Owner) == owner)
        event = nullptr;
}

} // namespace

// Members are initialised in declaration order, so m_rows receives m_structure and m_layout before
// they are constructed. The constructor of TTapeRows may keep the references but must not call
// through them.
TCalculator::TCalculator(TZor_ExtStringGrid &grid, TStMediator *mediator)
    : m_grid(grid), m_mediator(mediator), m_rows(grid, m_structure, m_layout, m_settings, m_state.Modified),
      m_structure(m_rows), m_layout(grid, m_structure, m_rows, m_settings)
{
    // The collaborators are made before anything below uses them: InitGrid already fires
    // notifications through Hooks(), and the grid events need m_editor.
    m_hooks = std::make_unique<TTapeHooks>(*this);
    m_typing = std::make_unique<TTapeTyping>(*this);
    m_editor = std::make_unique<TTapeEditor>(*this);
    m_focus = std::make_unique<TTapeFocus>(*this);
    m_entryViews = std::make_unique<TTapeEntryViews>(*this);
    m_links = std::make_unique<TTapeLinks>(*this);
    m_clipboard = std::make_unique<TTapeClipboard>(*this);
    m_infoLists = std::make_unique<TTapeInfoLists>(*this);
    m_recalc = std::make_unique<TTapeRecalc>(*this);
    m_menus = std::make_unique<TTapeMenus>(*this);
    m_editCommands = std::make_unique<TTapeEditCommands>(*this);
    m_settingChanges = std::make_unique<TTapeSettingChanges>(*this);
    m_layout.OnFitWidthNeeded = [this] { PostFitWidthMessage(); };
    // The colour scheme, the kept parameter objects, the settings and the
    // working state start at their member defaults; no pick list is open.
    if (m_mediator) {
        // When nobody answers, m_functionList stays nullptr, which FunctionList() passes on to its
        // callers.
        if (auto lists = m_mediator->Ask<TMedFunctionListGroup>(QStringLiteral("FileObj_GetFunctionLists")))
            m_functionList = lists->FunctionList;
    }
    m_settings.DefaultDecimalPlaces = ClampDecimalPlaces(StartupDecimalPlaces());
    const QChar units = StartupTrigUnits();
    // An answer that is no known units character leaves the settings' own default standing.
    if (TTapeStructure::IsTrigUnitsChar(units))
        m_settings.DefaultTrigUnits = units;

    m_layout.ComputeColumnWidths();
    // Runs before the tape's grid events are assigned, so neither the set-up nor the first focus
    // move calls this tape's handlers.
    InitGrid();
    // The focus starts in the entries cell of the first line.
    m_grid.SetCurrent(m_layout.EntriesColumn(), m_grid.FixedRows());

    // The grid's events; the virtual ones reach a derived tape's version.
    m_grid.OnSelectCell = TGridRelay<&TCalculator::GridSelectCell>{this};
    m_grid.OnKeyDown = TGridRelay<&TCalculator::GridKeyDown>{this};
    m_grid.OnKeyPress = TGridRelay<&TCalculator::GridKeyPress>{this};
    m_grid.OnSetCellAlignment = TGridRelay<&TTapeLayout::GridSetCellAlignment>{&m_layout};
    m_grid.OnCanFocusColumn = TGridRelay<&TTapeLayout::GridCanFocusColumn>{&m_layout};
    m_grid.OnSelectEditText = TGridRelay<&TTapeEditor::GridSelectEditText>{m_editor.get()};
    m_grid.OnSetCellColor = TGridRelay<&TCalculator::GetCellColor>{this};
    m_grid.OnSetCellFontColor = TGridRelay<&TCalculator::GetCellFontColor>{this};
    m_grid.OnSetCellFontStyle = TGridRelay<&TCalculator::GetCellFontStyle>{this};
    m_grid.OnEditTextGrow = TGridRelay<&TCalculator::GridEditTextGrow>{this};

    // The order matters: SelectCurrentSeries takes the first rule object that selects the row, so
    // the standard series is tried before the group and grand totals. The list must be filled
    // before that call, or no series would become current.
    m_seriesList.push_back(CreateSeriesObject(QString()));
    m_seriesList.push_back(CreateSeriesObject(QStringLiteral("gro")));
    m_seriesList.push_back(CreateSeriesObject(QStringLiteral("gra")));
    SelectCurrentSeries(m_rows.FirstDataRow());
    m_typing->RefreshColumnsForRow(m_rows.FirstDataRow());
}

TCalculator::~TCalculator()
{
    if (m_pickList.Observer && m_pickList.HandlerId != 0)
        m_pickList.Observer->Remove(m_pickList.HandlerId);
    m_pickList = TPickListBinding();
    // The grid outlives the tape: it must not call back into it. Events that
    // another tape has taken over since stay as they are.
    ReleaseGridEvent<&TCalculator::GridSelectCell>(m_grid.OnSelectCell, this);
    ReleaseGridEvent<&TCalculator::GridKeyDown>(m_grid.OnKeyDown, this);
    ReleaseGridEvent<&TCalculator::GridKeyPress>(m_grid.OnKeyPress, this);
    // The owner has to be the pointer the relay was built with: the layout or the editor here, not
    // the tape. With another address the comparison fails and the event would stay.
    ReleaseGridEvent<&TTapeLayout::GridSetCellAlignment>(m_grid.OnSetCellAlignment, &m_layout);
    ReleaseGridEvent<&TTapeLayout::GridCanFocusColumn>(m_grid.OnCanFocusColumn, &m_layout);
    ReleaseGridEvent<&TTapeEditor::GridSelectEditText>(m_grid.OnSelectEditText, m_editor.get());
    ReleaseGridEvent<&TCalculator::GetCellColor>(m_grid.OnSetCellColor, this);
    ReleaseGridEvent<&TCalculator::GetCellFontColor>(m_grid.OnSetCellFontColor, this);
    ReleaseGridEvent<&TCalculator::GetCellFontStyle>(m_grid.OnSetCellFontStyle, this);
    ReleaseGridEvent<&TCalculator::GridEditTextGrow>(m_grid.OnEditTextGrow, this);
    // m_currentSeries points into m_seriesList without owning, so it is reset before the list
    // frees its objects.
    m_currentSeries = nullptr;
    m_seriesList.clear();
    // The rows' property objects ride on cells of the grid, which outlives the tape, so they are
    // freed here while m_rows still exists.
    m_rows.FreeAllRowParams();
}

void TCalculator::InitGrid()
{
    m_grid.SetColCount(2);
    // The heading row and one data row: a tape starts with a single line, never with none.
    m_grid.SetRowCount(2);
    m_grid.SetFixedRows(1);
    m_grid.SetFixedCols(0);
    m_layout.InitColumns();
    // The optional columns start hidden; the document shows them afterwards.

    m_settings.DefaultDecimalPlaces = ClampDecimalPlaces(StartupDecimalPlaces());
    // Each notification follows the store of its value, so a listener that reads the tape's
    // settings finds the new one.
    Hooks().NotifyDecimalPlacesChanged();
    m_settings.DefaultTotalType = QStringLiteral("DE");
    Hooks().NotifyTotalTypeChanged();
    const QChar units = StartupTrigUnits();
    if (TTapeStructure::IsTrigUnitsChar(units))
        m_settings.DefaultTrigUnits = units;
    Hooks().NotifyTrigUnitsChanged();
    m_rows.SetLineCode(QStringLiteral(" "), m_rows.FirstDataRow());
}

int TCalculator::ClampDecimalPlaces(int decimals)
{
    // Tested before the clamp, which would turn 99 into 15. Its neighbours get no such exception:
    // 98 and 100 both become 15.
    if (decimals == 99)
        return 99;
    return std::clamp(decimals, 0, 15);
}

// The document's answer is returned as it comes; the constructor and InitGrid clamp it before they
// store it.
int TCalculator::StartupDecimalPlaces() const
{
    if (!m_mediator)
        return 2;
    const auto answer = m_mediator->Ask<TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"));
    return answer ? answer->Value : 2;
}

QChar TCalculator::StartupTrigUnits() const
{
    if (!m_mediator)
        return QLatin1Char('D');
    const auto answer = m_mediator->Ask<TMedChar>(QStringLiteral("FileObj_GetDefaultTrigUnits"));
    return answer ? answer->Value : QLatin1Char('D');
}

QChar TCalculator::FractionSeparator()
{
    return qvGloCon::FractionLeaderChar();
}

QString TCalculator::FormatMixedFraction(const QString &text) const
{
    return qvGloPrc::FormatMixedFraction(text, m_settings.ThousandSeparators);
}

QString TCalculator::GetNoteText() const
{
    return StringLb::JoinLines(m_noteLines);
}

void TCalculator::SetDefaultDecimalPlaces(int decimals)
{
    m_settings.DefaultDecimalPlaces = ClampDecimalPlaces(decimals);
}

// An unknown code is dropped without notice and the old default stays, whereas SetDefaultTrigUnits
// reports the refusal by returning false.
void TCalculator::SetDefaultTotalType(const QString &code)
{
    if (TTapeStructure::IsTotalTypeCode(code))
        m_settings.DefaultTotalType = code;
}

bool TCalculator::SetDefaultTrigUnits(QChar code)
{
    if (!TTapeStructure::IsTrigUnitsChar(code))
        return false;
    m_settings.DefaultTrigUnits = code;
    return true;
}

QString TTapeSettings::GetRoundingMethodName() const
{
    // Only 1 selects "even"; every other value of RoundingMethod rounds by "up".
    return RoundingMethod == 1 ? QStringLiteral("even") : QStringLiteral("up");
}

long double TCalculator::RoundValue(int decimals, long double value) const
{
    return qvExArOp::RoundToDecimals(decimals, m_settings.GetRoundingMethodName(), value);
}

void TCalculator::PostMainFormMessage(void *handle, int message, int wParam, int lParam)
{
    const QString event = QStringLiteral("FileObj_PostMainFormWindowsMsg");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    // The message object lives only for this call, so whoever handles the event must take what it
    // needs before returning.
    TOsMsgVariables msg(message, wParam, lParam);
    msg.WindowHandle = handle;
    m_mediator->Handle(event, &msg, nullptr);
}

void TCalculator::PostFitWidthMessage()
{
    PostMainFormMessage(nullptr, qvCalObj::UM_FitWidth, 0, 0);
}

// Tries the sources from the most specific to the most general. A row without a settings row
// belongs to the open last series and follows the tape default, so changing that default does not
// touch closed series.
int TCalculator::GetDecimalPlacesForRow(int row) const
{
    const TFoundRow settings = m_structure.FindSeriesSettingsRow(row);
    if (!settings)
        return m_settings.DefaultDecimalPlaces;
    const int settingsRow = *settings;
    int places = 0;
    const QString sdp = m_rows.GetRowParam(RowParam::DecimalPlaces, settingsRow);
    // The clamp serves as a range test: a value counts only if clamping leaves it unchanged. "4"
    // and "99" are accepted, while "16" would become 15, so it is ignored and the next source is
    // tried.
    if (!sdp.isEmpty() && MathLib::TextToInteger(sdp, places) && ClampDecimalPlaces(places) == places)
        return places;
    // Digit separators come out first, so that the places are counted on the plain number.
    if (m_structure.IsZeroTotalLine(settingsRow))
        return MathLib::DecimalPlacesOfText(qvGloPrc::RemoveDigitSeparators(m_rows.GetEntryText(settingsRow)));
    return StartupDecimalPlaces();
}

QString TCalculator::GetInnermostTotalType(int row) const
{
    const TFoundRow settings = m_structure.FindSeriesSettingsRow(row);
    if (!settings)
        return m_settings.DefaultTotalType;
    const int settingsRow = *settings;
    const QString tt = m_rows.GetRowParam(RowParam::TotalType, settingsRow);
    // A closed series without a stored type gets the fixed "DE", not the tape default, so a later
    // change of the default leaves its result type alone.
    return tt.isEmpty() ? QStringLiteral("DE") : tt;
}

QChar TCalculator::GetTrigUnitsForRow(int row) const
{
    const TFoundRow settings = m_structure.FindSeriesSettingsRow(row);
    if (!settings)
        return m_settings.DefaultTrigUnits;
    const int settingsRow = *settings;
    const QString tu = m_rows.GetRowParam(RowParam::TrigUnits, settingsRow);
    // The empty test also guards at(0). Only the first character of the property counts, and the
    // start-up units are asked of the document anew each time.
    return tu.isEmpty() ? StartupTrigUnits() : tu.at(0);
}

// --- Tapes of a document ------------------------------------------------------------

int TCalcObjList::IndexOf(const TCalculator *tape) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == tape)
            return static_cast<int>(i);
    return -1;
}

// Erases one occurrence, the first; the tapes behind it move down by one, so indexes kept by
// callers become stale. A tape not in the list changes nothing.
void TCalcObjList::Remove(const TCalculator *tape)
{
    const int index = IndexOf(tape);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
}

// Compares exactly, including case. A tape whose letter was never set has a blank one, so
// searching for a blank finds the first such tape.
TCalculator *TCalcObjList::FindByLetter(QChar letter) const
{
    for (TCalculator *tape : m_items)
        if (tape && tape->TapeLetter() == letter)
            return tape;
    return nullptr;
}

TCalculator *TCalcObjList::FindByName(const QString &name) const
{
    for (TCalculator *tape : m_items)
        if (tape && tape->TapeName() == name)
            return tape;
    return nullptr;
}

// Later tapes of the same name stay in the list, and an unknown name changes nothing.
void TCalcObjList::RemoveByName(const QString &name)
{
    if (TCalculator *tape = FindByName(name))
        Remove(tape);
}
