#include "CalcKeyPreview.h"

#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcMenuBarFocus.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "LocaleInfo.h"
#include "QtKeyMap.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "tExtGridView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace {

// The key of the layout that types the letter.
int LetterKey(QChar letter)
{
    int key = 0;
    TShiftState shift = 0;
    return SimKeys::KeyForChar(letter, key, shift) ? key : -1;
}

// The control characters of Ctrl+A, Ctrl+Q and Ctrl+N.
bool IsSwallowedControlChar(const QString &chars)
{
    return chars.size() == 1 && (chars.at(0) == QChar(1) || chars.at(0) == QChar(17) || chars.at(0) == QChar(14));
}

} // namespace

TCalcKeyPreview::TCalcKeyPreview(TfrmCalc &window) : m_window(window)
{
    ConnectDecimalKeyItems();
    qApp->installEventFilter(this);
}

TCalcKeyPreview::~TCalcKeyPreview()
{
    qApp->removeEventFilter(this);
}

void TCalcKeyPreview::ConnectDecimalKeyItems()
{
    TCalcForm &form = m_window.Form();
    const std::pair<QAction *, int> items[] = {
        {form.mniOptionsDecNormal, 0}, {form.mniOptionsDecIsFraction, 1}, {form.mniOptionsDecIsTime, 2}};
    // The mode already set stays as it is.
    for (const auto &[item, mode] : items)
        connect(item, &QAction::triggered, this, [this, mode = mode] { m_window.Display().SetDecimalKeyMode(mode); });
}

bool TCalcKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || event == m_resent)
        return QObject::eventFilter(watched, event);
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != &m_window)
        return QObject::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    int virtualKey = 0;
    TShiftState shift = 0;
    QString chars;
    QtKeyMap::Translate(key, virtualKey, shift, chars);
    if (KeyDown(*target, virtualKey, shift))
        return true;
    const QString typed = KeyPress(chars);
    if (typed == chars)
        return QObject::eventFilter(watched, event);
    Resend(*target, key, virtualKey, typed);
    return true;
}

bool TCalcKeyPreview::KeyDown(QWidget &target, int virtualKey, TShiftState shift)
{
    if ((shift & ssCtrl) == 0 || (shift & ssAlt) != 0)
        return false;
    const bool back = shift & ssShift;
    const char *event = nullptr;
    if (virtualKey == LetterKey(u'a'))
        event = back ? "FileMgr_ToggleBackEnabledTapes" : "FileMgr_ToggleEnabledTapes";
    else if (virtualKey == LetterKey(u'q'))
        event = back ? "FileMgr_ToggleBackOpenFiles" : "FileMgr_ToggleOpenFiles";
    if (event || virtualKey == VK_DECIMAL) {
        // A command of the window's own keys, as a menu item's shortcut.
        m_window.MenuBarFocus().BeforeKeyCommand();
        if (event) {
            // The page or document shown until now keeps what its boxes show.
            m_window.Decimals().ApplyWaitingPlaces();
            m_window.Messages().Send(QString::fromLatin1(event));
        } else {
            m_window.Display().CycleDecimalKeyMode();
        }
        return true;
    }
    // The cell editor would keep Ctrl+End to move its caret first; Ctrl+Page
    // Down goes to the last line at once.
    auto *view = qobject_cast<TZor_ExtStringGridView *>(&target);
    if (view && virtualKey == VK_END && !back) {
        QKeyEvent lastLine(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
        QCoreApplication::sendEvent(view, &lastLine);
        return true;
    }
    return false;
}

QString TCalcKeyPreview::KeyPress(const QString &chars) const
{
    if (IsSwallowedControlChar(chars))
        return QString();
    if (chars.size() != 1 || chars.at(0) != LocaleInfo::Locale().DecimalSeparator)
        return chars;
    switch (m_window.State().DecimalKeyMode) {
    case 1:
        return QString(TCalculator::FractionSeparator());
    case 2:
        return QString(LocaleInfo::Locale().TimeSeparator);
    default:
        return chars;
    }
}

void TCalcKeyPreview::Resend(QWidget &target, const QKeyEvent &key, int virtualKey, const QString &chars)
{
    // Marked as made by the program, so that its characters are taken as
    // they stand.
    QKeyEvent rewritten(key.type(), key.key(), key.modifiers(), QtKeyMap::SyntheticScanCode,
                        static_cast<quint32>(virtualKey), key.nativeModifiers(), chars, key.isAutoRepeat(),
                        key.count());
    const QEvent *outer = m_resent;
    m_resent = &rewritten;
    try {
        QCoreApplication::sendEvent(&target, &rewritten);
    } catch (...) {
        m_resent = outer;
        throw;
    }
    m_resent = outer;
}
