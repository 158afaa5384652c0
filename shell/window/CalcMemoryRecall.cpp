#include "CalcMemoryRecall.h"

#include "CalcForm.h"
#include "CalcMemoryMenu.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "ColorLib.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include <limits>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    MessageBeep();
}

} // namespace

QValidator::State TMemLineNumberValidator::validate(QString &input, int &) const
{
    for (const QChar c : input)
        if (!IsDigit(c))
            return Invalid;
    return Acceptable;
}

TCalcMemoryRecall::TCalcMemoryRecall(TfrmCalc &window) : m_window(window)
{
    Connect();
}

TCalcMemoryRecall::~TCalcMemoryRecall() = default;

void TCalcMemoryRecall::Connect()
{
    TCalcForm &form = m_window.Form();
    form.edtMemLineNum->setValidator(new TMemLineNumberValidator(form.edtMemLineNum));
    form.edtMemLineNum->installEventFilter(this);
    connect(form.edtMemLineNum, &QLineEdit::textChanged, this, [this](const QString &text) { LineNumberChanged(text); });
    connect(form.btnMemLineEnter, &QToolButton::clicked, this, [this] { MemLineEnter(); });
    connect(form.btnMemLineEscape, &QToolButton::clicked, this, [this] { MemLineEscape(); });
}

int TCalcMemoryRecall::LineNumberOf(const QString &digits)
{
    constexpr int Last = std::numeric_limits<int>::max();
    qint64 number = 0;
    for (const QChar c : digits) {
        if (!IsDigit(c))
            return 0;
        number = number * 10 + (c.unicode() - u'0');
        if (number > Last)
            return Last;
    }
    return static_cast<int>(number);
}

// --- Starting and ending the recall ----------------------------------------------------

void TCalcMemoryRecall::StartMemEntryToEntry()
{
    const auto possible = m_window.Mediator().Ask<TMedBoolean>(QStringLiteral("FileMgr_CanDoMemEntryToEntry"));
    if (!possible)
        return;
    if (possible->Value)
        ShowMemLineNumberEntry();
    else
        Refuse(QStringLiteral("To recall a number from memory, the entry on the line containing the focus highlight "
                              "must be empty or contain only an arithmetic operator character."));
}

void TCalcMemoryRecall::ShowMemLineNumberEntry()
{
    TMedInteger line;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_SetupForMemEntryToEntry"), nullptr, &line))
        return;
    TCalcForm &form = m_window.Form();
    m_typed = false;
    form.edtMemLineNum->setText(QString::number(line.Value));
    if (const auto colour = m_window.Mediator().Ask<TMedInteger>(QStringLiteral("ApplCtl_GetTapeFocusHighlightBGColor"))) {
        QPalette palette = form.pnlMemLineNum->palette();
        palette.setColor(QPalette::Window, ColorLib::ToQColor(TColor(static_cast<quint32>(colour->Value))));
        form.pnlMemLineNum->setPalette(palette);
    }
    form.pnlMemLineNum->setVisible(true);
    form.pnlMemLineNum->raise();
    form.edtMemLineNum->setFocus();
    form.edtMemLineNum->selectAll();
}

void TCalcMemoryRecall::TeardownMemEntryToEntry()
{
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_TeardownForMemEntryToEntry")))
        return;
    TCalcForm &form = m_window.Form();
    form.pnlMemLineNum->lower();
    form.pnlMemLineNum->setVisible(false);
}

void TCalcMemoryRecall::MemLineEnter()
{
    TMedBoolean recallable;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_CanCopyCurrentTapeLine"), nullptr, &recallable))
        return;
    if (!recallable.Value) {
        Refuse(QStringLiteral("The selected entry does not contain a valid number to recall."));
        return;
    }
    TeardownMemEntryToEntry();
    m_window.MemoryMenu().PerformMemoryFunction(QStringLiteral("MemEntryToEntry"));
}

void TCalcMemoryRecall::MemLineEscape()
{
    TeardownMemEntryToEntry();
}

// --- The box ---------------------------------------------------------------------------

void TCalcMemoryRecall::LineNumberChanged(const QString &text)
{
    if (m_typed && !text.isEmpty()) {
        const TMedInteger line(LineNumberOf(text));
        m_window.Messages().Send(QStringLiteral("FileMgr_MoveCurrentTapeToLineNum"), &line);
    }
    m_typed = false;
}

bool TCalcMemoryRecall::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.Form().edtMemLineNum && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return KeyPress(key->key(), key->text(), key->modifiers());
    }
    return QObject::eventFilter(watched, event);
}

bool TCalcMemoryRecall::KeyPress(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    const auto send = [this](const char *event) {
        m_window.Messages().Send(QString::fromLatin1(event));
        return true;
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MemLineEnter();
        return true;
    case Qt::Key_Escape:
        MemLineEscape();
        return true;
    case Qt::Key_PageUp: return send("FileMgr_MoveCurrentTapeToPriorPage");
    case Qt::Key_PageDown: return send("FileMgr_MoveCurrentTapeToNextPage");
    case Qt::Key_Up: return send("FileMgr_MoveCurrentTapeToPriorRow");
    case Qt::Key_Down: return send("FileMgr_MoveCurrentTapeToNextRow");
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        m_typed = true;
        return false;
    default: break;
    }
    // Cut and paste go by the validator; the text they leave is a number.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        m_typed = true;
        return false;
    }
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (text.size() == 1 && IsDigit(text.at(0))) {
        m_typed = true;
        return false;
    }
    m_typed = false;
    Refuse(QStringLiteral("Enter digits only."));
    return true;
}
