/*
 * Gives controls a one-item right-click menu. Attach stores the long part of a hint on the control
 * and routes its menu requests to PopupFor, which records the control so that the later click can
 * read the text back from it.
 */
#include "WhatsThisMenu.h"

#include "tZorHint.h"

TWhatsThisMenu::TWhatsThisMenu(QWidget *owner, std::function<TZor_HintWindow *()> hintWindow)
    : QMenu(owner), m_hintWindow(std::move(hintWindow))
{
    setObjectName(QStringLiteral("pmnuWhatIsThis"));
    m_item = addAction(QStringLiteral("What's This?"));
    m_item->setObjectName(QStringLiteral("pmniWhatIsThis"));
    connect(m_item, &QAction::triggered, this, [this] { WhatsThisClick(); });
}

QString TWhatsThisMenu::LongHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // Only the first bar splits: "Save|a|b" gives "a|b".
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void TWhatsThisMenu::Attach(QWidget *control, const QString &hint)
{
    control->setWhatsThis(LongHint(hint));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &pos) { PopupFor(control, control->mapToGlobal(pos)); });
}

void TWhatsThisMenu::PopupFor(QWidget *control, const QPoint &globalPos)
{
    m_component = control;
    popup(globalPos);
}

void TWhatsThisMenu::WhatsThisClick()
{
    // Also null when the control was destroyed since, as QPointer clears itself.
    if (!m_component)
        return;
    TZor_HintWindow *hint = m_hintWindow ? m_hintWindow() : nullptr;
    if (hint)
        hint->ShowHintText(m_component->whatsThis());
}
