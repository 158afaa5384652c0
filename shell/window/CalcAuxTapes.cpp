/*
 * Keeps one item per auxiliary tape in each of three menus, matching what the document reports.
 * The tape's name travels in a dynamic property on each item, so later lookup, removal and
 * relabelling go by that name and not by the caption, which can change. The class stores no list
 * of tapes: the menus themselves are the record. Items are added only after the document returns a
 * name, and removed only after the disabling command was sent.
 */
#include "CalcAuxTapes.h"

#include "CalcCommandPattern.h"
#include "CalcForm.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "CalcViewMenu.h"
#include "Calculat.h"
#include "ModalDialog.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qvAuxMgr.h"
#include "qvTapLbl.h"
#include "qxGloTyp_params.h"

#include <QAction>
#include <QMenu>

namespace {

// The property that marks an auxiliary tape's item with its tape's name.
constexpr char AuxTapeProperty[] = "auxTapeName";

// These values index the array returned by Menus(), so both must keep the same order. They must
// also stay consecutive, because AddAuxTapeMenuItems counts from ViewMenu to LabelMenu.
enum TMenuIndex { ViewMenu, DisableMenu, LabelMenu };

} // namespace

TCalcAuxTapes::TCalcAuxTapes(TfrmCalc &window) : m_window(window)
{
    connect(window.Form().mniOptionsEnableNewAuxiliaryTape, &QAction::triggered, this,
            [this] { EnableNewAuxTapeClick(); });
}

TCalcAuxTapes::~TCalcAuxTapes() = default;

std::array<QMenu *, 3> TCalcAuxTapes::Menus() const
{
    const TCalcForm &form = m_window.Form();
    return {form.mnuView, form.mniOptionsDisableAuxiliaryTape->menu(), form.mniOptionsLabelAuxiliaryTape->menu()};
}

// For example, "Tape B" with the label "R&D" becomes "Tape &B - R&&D". An empty name skips the
// insertion, whose position would otherwise be -1.
QString TCalcAuxTapes::MakeAuxTapeMenuCaption(const QString &name, const QString &label)
{
    QString caption = name;
    if (!caption.isEmpty())
        caption.insert(caption.size() - 1, u'&');
    if (!label.isEmpty())
        caption += QStringLiteral(" - ") + QString(label).replace(u'&', QStringLiteral("&&"));
    return caption;
}

QString TCalcAuxTapes::AuxTapeName(const QAction &item)
{
    return item.property(AuxTapeProperty).toString();
}

// An empty name finds nothing; without that test it would match the first ordinary item, whose
// missing property also reads as empty.
QAction *TCalcAuxTapes::FindAuxTapeMenuItem(const QMenu &menu, const QString &name)
{
    for (QAction *item : menu.actions())
        if (!name.isEmpty() && AuxTapeName(*item) == name)
            return item;
    return nullptr;
}

// --- The items ---------------------------------------------------------------------------

void TCalcAuxTapes::AddAuxTapeMenuItems(const QString &name, const QString &label)
{
    const QString caption = MakeAuxTapeMenuCaption(name, label);
    const std::array<QMenu *, 3> menus = Menus();
    for (int which = ViewMenu; which <= LabelMenu; ++which) {
        QAction *item = menus[which]->addAction(caption);
        item->setProperty(AuxTapeProperty, name);
        switch (which) {
        case ViewMenu:
            // The View menu checks the item of the visible tape.
            item->setCheckable(true);
            TCalcCommandPattern::ConnectCheckable(*item, *this, [this, name](bool) { ViewAuxTapeMenuItemClick(name); });
            break;
        case DisableMenu:
            // The item itself is captured, not its name, because the confirmation needs the
            // caption as it stands at the click, perhaps relabelled since.
            connect(item, &QAction::triggered, this, [this, item] { DisableAuxTapeMenuItemClick(*item); });
            break;
        case LabelMenu:
            connect(item, &QAction::triggered, this, [this, name] { LabelAuxTapeMenuItemClick(name); });
            break;
        }
    }
}

void TCalcAuxTapes::RemoveAllAuxTapeMenuItems()
{
    for (QMenu *menu : Menus()) {
        // The loop walks its own copy of the list, since removeAction changes the menu's list.
        // Items without a tape name stay.
        const QList<QAction *> items = menu->actions();
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (!AuxTapeName(**item).isEmpty()) {
                menu->removeAction(*item);
                (*item)->deleteLater();
            }
    }
}

// --- Enabling and disabling ----------------------------------------------------------------

void TCalcAuxTapes::EnableNewAuxTapeClick()
{
    // No answer counts the same as a refusal.
    const auto more = m_window.Mediator().Ask<TMedBoolean>(QStringLiteral("FileMgr_GetMoreAuxCalcsAvailable"));
    if (!more || !more->Value)
        return;
    const TWindowUpdatesHeld held(m_window);
    EnableNewAuxTape();
}

QString TCalcAuxTapes::EnableNewAuxTape()
{
    TMedString name;
    // A failed send and an empty name both mean that no tape was added, so no items appear for it.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_EnableNewAuxTape"), nullptr, &name) || name.Value.isEmpty())
        return QString();
    AddAuxTapeMenuItems(name.Value, QString());
    return name.Value;
}

// Asks nothing itself; DisableAuxTapeMenuItemClick confirms beforehand. If the command is not
// sent, the items stay.
void TCalcAuxTapes::DisableAuxTape(const QString &name)
{
    if (!m_window.CommandPattern().RunWord(QStringLiteral("FileMgr_DisableAuxTape"), name))
        return;
    for (QMenu *menu : Menus())
        if (QAction *item = FindAuxTapeMenuItem(*menu, name)) {
            // The item being removed may be the one whose click is still being handled, so it
            // leaves the menu now and is deleted later, from the event loop.
            menu->removeAction(item);
            item->deleteLater();
        }
}

void TCalcAuxTapes::ViewAuxTapeMenuItemClick(const QString &name)
{
    m_window.ViewMenu().ShowTape(name);
}

void TCalcAuxTapes::DisableAuxTapeMenuItemClick(const QAction &item)
{
    const QString name = AuxTapeName(item);
    if (name.isEmpty() || !m_window.Prompts().ConfirmDisableAuxTape(item.text()))
        return;
    const TWindowUpdatesHeld held(m_window);
    DisableAuxTape(name);
}

void TCalcAuxTapes::LabelAuxTapeMenuItemClick(const QString &name)
{
    const QString getEvent = QStringLiteral("FileMgr_GetTapeLabelByTapeName");
    const QString setEvent = QStringLiteral("FileMgr_SetTapeLabelByTapeName");
    // Both events need a handler before the dialog opens, so that nobody types a label that cannot
    // be stored.
    if (!m_window.Mediator().IsHandled(getEvent) || !m_window.Mediator().IsHandled(setEvent))
        return;
    const TMedString asked(name);
    TMedString current;
    m_window.Messages().Send(getEvent, &asked, &current);
    QString label = current.Value;
    {
        TfrmLabelAuxTape dialog(&m_window, name, label);
        if (ModalDialog::Run(dialog) != QDialog::Accepted)
            return;
    }
    // The same mended text goes to the document and into the captions, which keeps the two alike.
    label = TAuxiliaryCalculatorManager::MendTapeLabel(label);
    TMedFileMgr_SetTapeLabel_DataIn in;
    in.TapeName = name;
    in.Label = label;
    m_window.Messages().Send(setEvent, &in);
    const QString caption = MakeAuxTapeMenuCaption(name, label);
    for (QMenu *menu : Menus())
        if (QAction *item = FindAuxTapeMenuItem(*menu, name))
            item->setText(caption);
}
