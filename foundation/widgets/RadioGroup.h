// A framed group of radio buttons in one or more columns, read and set by
// the index of its checked item (-1: none checked).
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &caption, const QStringList &items, int columns = 1, QWidget *parent = nullptr);

    int Count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton *Button(int index) const;
    int ItemIndex() const;
    // An index outside the items unchecks every item.
    void SetItemIndex(int index);

signals:
    // A user's click on an item.
    void ItemClicked(int index);

private:
    QButtonGroup *m_group;
    std::vector<QRadioButton *> m_buttons;
};
