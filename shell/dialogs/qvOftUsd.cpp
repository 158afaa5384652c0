#include "qvOftUsd.h"

#include "HelpContext.h"
#include "TitleBar.h"
#include "qvAplCtl.h"
#include "tMlButtn.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

namespace {

// The list box's alphabetical order: without case first, then by the codes.
bool SortsBefore(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QPushButton *Button(const char *name, const QString &caption, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1StringView(name));
    button->setGeometry(place);
    return button;
}

} // namespace

TfrmOftenUsedFunctions::TfrmOftenUsedFunctions(QWidget *owner, TApplControlData &settings,
                                               const QStringList &availableFunctions)
    : QDialog(owner), m_settings(settings)
{
    setObjectName(QStringLiteral("frmOftenUsedFunctions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tallivorne - Specify Often Used Functions"));
    setFixedSize(582, 407);

    auto *intro = new QLabel(QStringLiteral("The function names you put into the Often Used Function List appear "
                                            "when you select the \"Insert > Often Used Function\" menu item."),
                             this);
    intro->setObjectName(QStringLiteral("Label1"));
    intro->setWordWrap(true);
    intro->setGeometry(20, 12, 537, 29);

    lstAvailableFunctions = new QListWidget(this);
    lstAvailableFunctions->setObjectName(QStringLiteral("lstAvailableFunctions"));
    lstAvailableFunctions->setGeometry(20, 80, 200, 277);
    lstAvailableFunctions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstAvailableFunctions->addItems(availableFunctions);
    auto *availableLabel = new QLabel(QStringLiteral("A&vailable Functions"), this);
    availableLabel->setObjectName(QStringLiteral("lblAvailableFunctionsList"));
    availableLabel->move(20, 56);
    availableLabel->setBuddy(lstAvailableFunctions);

    lstOftenUsedFunctions = new QListWidget(this);
    lstOftenUsedFunctions->setObjectName(QStringLiteral("lstOftenUsedFunctions"));
    lstOftenUsedFunctions->setGeometry(361, 80, 200, 277);
    lstOftenUsedFunctions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString &name : settings.OftenUsedFunctions())
        AddSorted(name);
    auto *oftenLabel = new QLabel(QStringLiteral("&Often Used Function List"), this);
    oftenLabel->setObjectName(QStringLiteral("lblOftenUsedFunctionList"));
    oftenLabel->move(361, 56);
    oftenLabel->setBuddy(lstOftenUsedFunctions);

    auto *steps = new QPlainTextEdit(this);
    steps->setObjectName(QStringLiteral("mmoOftUsedListProcedure"));
    steps->setGeometry(236, 84, 109, 89);
    steps->setReadOnly(true);
    steps->setFrameStyle(QFrame::NoFrame);
    steps->setFocusPolicy(Qt::NoFocus);
    steps->viewport()->setAutoFillBackground(false);
    steps->setPlainText(QStringLiteral("1) Select one or more \nAvailable Functions.\n\n2) Click Add Selected \n"
                                       "Function button to add \nto Often Used List. "));

    mlbtnAddSelectedFunctions = new TMultilineButton(this);
    mlbtnAddSelectedFunctions->setObjectName(QStringLiteral("mlbtnAddSelectedFunctions"));
    mlbtnAddSelectedFunctions->SetCaption(QStringLiteral("&Add Selected Function(s) ----->"));
    mlbtnAddSelectedFunctions->setGeometry(244, 204, 97, 33);
    btnRemoveFunctions = Button("btnRemoveFunctions", QStringLiteral("&Remove Selected Function(s)"),
                                QRect(383, 372, 161, 21), this);
    btnClose = Button("btnClose", QStringLiteral("&Close"), QRect(263, 372, 65, 21), this);
    btnHelp = Button("btnHelp", QStringLiteral("&Help"), QRect(156, 372, 65, 21), this);
    btnHelp->setFocusPolicy(Qt::ClickFocus);
    btnCancel = Button("btnCancel", QStringLiteral("Ca&ncel"), QRect(20, 372, 65, 21), this);
    btnCancel->setFocusPolicy(Qt::ClickFocus);

    connect(mlbtnAddSelectedFunctions, &QPushButton::clicked, this, [this] { AddSelectedFunctionsClick(); });
    connect(btnRemoveFunctions, &QPushButton::clicked, this, [this] { RemoveFunctionsClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    TitleBar::KeepCaptionWhole(*this);
}

TfrmOftenUsedFunctions::~TfrmOftenUsedFunctions() = default;

QStringList TfrmOftenUsedFunctions::OftenUsedNames() const
{
    QStringList names;
    for (int i = 0; i < lstOftenUsedFunctions->count(); ++i)
        names << lstOftenUsedFunctions->item(i)->text();
    return names;
}

void TfrmOftenUsedFunctions::AddSorted(const QString &name)
{
    int at = 0;
    while (at < lstOftenUsedFunctions->count() && !SortsBefore(name, lstOftenUsedFunctions->item(at)->text()))
        ++at;
    lstOftenUsedFunctions->insertItem(at, name);
}

void TfrmOftenUsedFunctions::AddSelectedFunctionsClick()
{
    // Names compare without case.
    QSet<QString> listed;
    for (const QString &often : OftenUsedNames())
        listed.insert(often.toCaseFolded());
    for (int i = 0; i < lstAvailableFunctions->count(); ++i) {
        const QListWidgetItem *item = lstAvailableFunctions->item(i);
        if (!item->isSelected())
            continue;
        const QString name = item->text();
        if (listed.contains(name.toCaseFolded()))
            continue;
        listed.insert(name.toCaseFolded());
        AddSorted(name);
    }
}

void TfrmOftenUsedFunctions::RemoveFunctionsClick()
{
    for (int i = lstOftenUsedFunctions->count() - 1; i >= 0; --i)
        if (lstOftenUsedFunctions->item(i)->isSelected())
            delete lstOftenUsedFunctions->takeItem(i);
}

void TfrmOftenUsedFunctions::CloseClick()
{
    m_settings.SetOftenUsedFunctions(OftenUsedNames());
    accept();
}
