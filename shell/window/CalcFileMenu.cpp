/*
 * Connects the File menu items and their tool buttons to the window's file operations when
 * constructed, and registers a callback that refreshes captions and enabling as the menu opens.
 * The handlers hold no document state: Save, Save As and Close ask for the current file at the
 * moment of the click. The form must be built first, because its actions are used here.
 */
#include "CalcFileMenu.h"

#include "CalcCommandPattern.h"
#include "CalcDecimals.h"
#include "CalcFiles.h"
#include "CalcForm.h"
#include "CalcGeometry.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "PlatformPrinter.h"
#include "qxGloTyp_params.h"

#include <QAction>
#include <QMenu>

namespace {

// The visible page kind of the results table.
constexpr quint8 ResultsTablePage = 4;

} // namespace

TCalcFileMenu::TCalcFileMenu(TfrmCalc &window) : m_window(window)
{
    Connect();
    window.MenuShortcuts().AddMenu(*window.Form().mnuFile, [this] { ApplyOpeningRules(); });
}

TCalcFileMenu::~TCalcFileMenu() = default;

void TCalcFileMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    TCalcFiles &files = m_window.CalcFiles();
    // With this as the context object, the connections end together with the menu object, so no
    // handler can run on a dead pointer.
    const auto on = [this](QAction *item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    on(form.mniFileNewTape, [this] {
        // The document shown until now keeps what its boxes show.
        m_window.Decimals().ApplyWaitingPlaces();
        m_window.CommandPattern().Run(QStringLiteral("FileMgr_NewFile"), nullptr, {});
    });
    on(form.mniFileOpenTape, [&files] { files.ShowOpenDialog(); });
    on(form.mniFileSaveTape, [&files] { files.SaveFile(files.CurrentFileName()); });
    on(form.mniFileSaveTapeAs, [&files] { files.SaveFileAs(files.CurrentFileName()); });
    on(form.mniFileClose, [&files] { files.CloseCurrentFile(); });
    on(form.mniFileExit, [this] { m_window.close(); });
    // The tool buttons run the items they repeat.
    for (const auto &pair : {std::pair{form.tbtnNewFileImage, form.mniFileNewTape},
                             std::pair{form.tbtnOpenFileImage, form.mniFileOpenTape},
                             std::pair{form.tbtnSaveFileImage, form.mniFileSaveTape}}) {
        // Copied out because pair lasts for one turn of the loop only. trigger() does nothing
        // while the item is disabled, so the button obeys the item's enabling.
        QAction *item = pair.second;
        on(pair.first, [item] { item->trigger(); });
    }
}

void TCalcFileMenu::ApplyOpeningRules()
{
    TMedFileMgr_FileMenuDecisionInfo record;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetFileMenuDecisionInfo"), nullptr, &record))
        return;
    m_window.CalcFiles().RefreshReopenMenu();
    TCalcForm &form = m_window.Form();
    form.mniFileExportTable->setEnabled(record.TableCount > 0);
    // A "&" of a tape's name is shown, not taken as an accelerator.
    const QString name = record.VisiblePageKind == ResultsTablePage
                             ? QStringLiteral("Table")
                             : QString(record.VisibleName).replace(u'&', QStringLiteral("&&"));
    // A tape named A&B gives "Print A&&B", which the menu draws as "Print A&B".
    form.mniFilePrintTape->setText(QStringLiteral("Print ") + name);
    form.mniFilePrintPreview->setText(QStringLiteral("Print Preview ") + name + QStringLiteral("..."));
    const bool printer = TCalcGeometry::HasPrinter(PlatformPrinter::Current());
    form.mniFilePrintSetup->setEnabled(printer);
    form.mniFilePrintPreview->setEnabled(printer);
}
