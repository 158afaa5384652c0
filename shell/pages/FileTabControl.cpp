/*
 * Keeps one record per document tab, tying the page widget to its page host and to the caption as
 * it was given. Callers pass tab indexes, which SheetAt turns into a record by comparing page
 * widgets, so the records need not follow the tab order. Adding, removing and activating from code
 * run inside TQuietChanges, while the user's own switches go through the handlers of the base
 * class.
 */
#include "FileTabControl.h"

#include "qvGloPrc_probes.h"

#include <QApplication>

#include <algorithm>

TFileTabControl::TFileTabControl(QWidget *parent) : TVetoTabWidget(parent)
{
    setDocumentMode(true);
}

TFileTabControl::~TFileTabControl()
{
    // The documents are gone by now; their sheets go with the widget.
    SetChangeHandler(nullptr);
    SetChangingHandler(nullptr);
}

TFileTabControl::TSheet *TFileTabControl::SheetAt(int index) const
{
    QWidget *page = widget(index);
    for (const auto &sheet : m_sheets)
        if (sheet->Widget == page)
            return sheet.get();
    return nullptr;
}

int TFileTabControl::AddSheet(const QString &name, int tag, const QString &caption)
{
    // The first tab added becomes current at once, which would otherwise run the change handler.
    TQuietChanges quiet(*this);
    auto sheet = std::make_unique<TSheet>();
    sheet->Widget = new QWidget(this);
    sheet->Widget->setObjectName(name);
    qvGloPrc::SetTabSheetTag(sheet->Widget, tag);
    sheet->Host = std::make_unique<TTabPageHost>(*sheet->Widget);
    QWidget *page = sheet->Widget;
    // The record is stored before the caption is set, because SetSheetCaption looks it up through
    // SheetAt.
    m_sheets.push_back(std::move(sheet));
    const int index = addTab(page, QString());
    SetSheetCaption(index, caption);
    return index;
}

void TFileTabControl::RemoveSheet(int index)
{
    TSheet *sheet = SheetAt(index);
    if (!sheet)
        return;
    {
        TQuietChanges quiet(*this);
        removeTab(index);
    }
    // removeTab leaves the page widget alive, so it is deleted here, before the record holding its
    // pointer is erased.
    delete sheet->Widget;
    std::erase_if(m_sheets, [sheet](const auto &s) { return s.get() == sheet; });
}

QString TFileTabControl::SheetName(int index) const
{
    const QWidget *page = widget(index);
    return page ? page->objectName() : QString();
}

int TFileTabControl::SheetTag(int index) const
{
    const QWidget *page = widget(index);
    return page ? static_cast<int>(qvGloPrc::TabSheetTag(page)) : 0;
}

QString TFileTabControl::SheetCaption(int index) const
{
    const TSheet *sheet = SheetAt(index);
    return sheet ? sheet->Caption : QString();
}

void TFileTabControl::SetSheetCaption(int index, const QString &caption)
{
    TSheet *sheet = SheetAt(index);
    if (!sheet)
        return;
    sheet->Caption = caption;
    // The record keeps "R&D" while the tab gets "R&&D", which Qt draws as "R&D".
    setTabText(index, QString(caption).replace(u'&', QStringLiteral("&&")));
}

IPageHost &TFileTabControl::SheetHost(int index)
{
    TSheet *sheet = SheetAt(index);
    Q_ASSERT(sheet);
    return *sheet->Host;
}

void TFileTabControl::SetActiveIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    TQuietChanges quiet(*this);
    setCurrentIndex(index);
}

void TFileTabControl::SetTabSize(int height, int width)
{
    m_tabHeight = height;
    ShowTabsForSize(height, width);
}

int TFileTabControl::SheetWidth(int index) const
{
    return widget(index) ? PagesWidth() : 0;
}

void TFileTabControl::NoteFocus()
{
    // The QPointer turns null if the noted widget is deleted meanwhile, and RestoreFocus then does
    // nothing.
    m_focus = QApplication::focusWidget();
}

void TFileTabControl::RestoreFocus()
{
    if (m_focus)
        m_focus->setFocus();
}
