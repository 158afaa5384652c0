/*
 * Lays out the radio buttons column by column and gives each its item index as its id in the
 * button group, so the group's checked id, -1 for none, serves directly as the item index.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    columns = std::max(columns, 1);
    // Rounded up: 5 items in 2 columns make 3 rows, so item 3 starts the second column. With no
    // items rows is 0, but the loop never divides by it.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
        m_buttons.push_back(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::ItemClicked);
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && index < Count() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QRadioButton *button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
    // meanwhile.
    m_group->setExclusive(false);
    for (QRadioButton *b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}
