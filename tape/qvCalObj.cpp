// Construction of the tape, its settings and the document services it uses.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qvCalObj {

namespace {
std::function<void()> &ProcessMessagesHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void ProcessPendingMessages()
{
    if (const auto &handler = ProcessMessagesHandler()) {
        handler();
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetProcessMessagesHandler(std::function<void()> handler)
{
    ProcessMessagesHandler() = std::move(handler);
}

} // namespace qvCalObj

TCalculator::TCalculator(TZor_ExtStringGrid &grid, TStMediator *mediator)
    : m_grid(grid), m_mediator(mediator)
{
    if (m_mediator) {
        if (auto lists = m_mediator->Ask<TMedFunctionListGroup>(QStringLiteral("FileObj_GetFunctionLists")))
            m_functionList = lists->FunctionList;
    }
    m_settings.DefaultDecimalPlaces = ClampDecimalPlaces(StartupDecimalPlaces());
    const QChar units = StartupTrigUnits();
    if (IsTrigUnitsChar(units))
        m_settings.DefaultTrigUnits = units;

    ComputeColumnWidths();
    m_columns.Index[TapeColumn::Entries] = 0;
    m_columns.Index[TapeColumn::Symbols] = 1;
    InitGrid();
}

TCalculator::~TCalculator()
{
    FreeAllRowParams();
}

void TCalculator::InitGrid()
{
    m_grid.SetColCount(2);
    m_grid.SetRowCount(2);
    m_grid.SetFixedRows(1);
    m_grid.SetFixedCols(0);
    m_columns.Shown = (1u << TapeColumn::Entries) | (1u << TapeColumn::Symbols);
    for (int kind : {TapeColumn::Entries, TapeColumn::Symbols}) {
        const int column = m_columns.Index[kind];
        m_grid.SetColWidths(column, m_columns.StoredWidth[kind]);
        if (m_grid.FixedRows() > 0)
            m_grid.SetHeading(column, ColumnHeading(kind));
    }
    // The optional columns start hidden; the document shows them afterwards.

    m_settings.DefaultDecimalPlaces = ClampDecimalPlaces(StartupDecimalPlaces());
    NotifyDecimalPlacesChanged();
    m_settings.DefaultTotalType = QStringLiteral("DE");
    NotifyTotalTypeChanged();
    const QChar units = StartupTrigUnits();
    if (IsTrigUnitsChar(units))
        m_settings.DefaultTrigUnits = units;
    NotifyTrigUnitsChanged();
    SetLineCode(QStringLiteral(" "), FirstDataRow());
}

int TCalculator::ClampDecimalPlaces(int decimals)
{
    if (decimals == 99)
        return 99;
    return std::clamp(decimals, 0, 15);
}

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

void TCalculator::PostMainFormMessage(void *handle, int message, int wParam, int lParam)
{
    const QString event = QStringLiteral("FileObj_PostMainFormWindowsMsg");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    TOsMsgVariables msg(message, wParam, lParam);
    msg.WindowHandle = handle;
    m_mediator->Handle(event, &msg, nullptr);
}

void TCalculator::PostFitWidthMessage()
{
    PostMainFormMessage(nullptr, qvCalObj::UM_FitWidth, 0, 0);
}

int TCalculator::GetDecimalPlacesForRow(int row) const
{
    int settingsRow = -1;
    if (!FindSeriesSettingsRow(row, settingsRow))
        return m_settings.DefaultDecimalPlaces;
    int places = 0;
    const QString sdp = GetRowParam(RowParam::DecimalPlaces, settingsRow);
    if (!sdp.isEmpty() && MathLib::TextToInteger(sdp, places))
        return places;
    if (IsZeroTotalLine(settingsRow))
        return MathLib::DecimalPlacesOfText(qvGloPrc::RemoveThousandSeparators(GetEntryText(settingsRow)));
    return StartupDecimalPlaces();
}

bool TCalculator::IsTapeEmpty() const
{
    return LineCount() == 1 && GetEntryText(FirstDataRow()).trimmed().isEmpty();
}
