/*
 * Turns named mediator events into what the main window's controls show. RegisterUIEvents ties the
 * names of one fixed list to small handlers, which show the value, keep it in the window state or
 * post a message on. Values that would start a command when changed by hand are written inside
 * WithoutEvents. The decimal-key mode and the application title live in the shared window state.
 * The constructor sizes the status labels with the texts that later methods write, so the two sets
 * of texts have to change together. Clicks on the warning sign come in through eventFilter.
 */
#include "CalcDisplay.h"

#include "CalcMessages.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvGloCon.h"
#include "qvGloPrc_locale.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "zorspin.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace {

// The events in the order they are added and removed.
const QStringList &UIEventNames()
{
    // RegisterUIEvents picks these names by position, n[0] to n[25], so the order is part of the
    // contract. A name put in the middle would shift the later ones to the wrong handlers: n[20]
    // has to stay the trig units event, whose handler expects a TMedChar.
    static const QStringList names{
        QStringLiteral("UI_PostMainFormWindowsMsg"),
        QStringLiteral("UI_ShowAnnotationsState"),
        QStringLiteral("UI_ShowLineNumbersState"),
        QStringLiteral("UI_ShowLinksState"),
        QStringLiteral("UI_ShowMemoryTotal"),
        QStringLiteral("UI_ShowMemTapeLineNum"),
        QStringLiteral("UI_ShowRunningTotalState"),
        QStringLiteral("UI_ShowSideTapeTotal"),
        QStringLiteral("gstrUI_ShowTableAnnotationsState"),
        QStringLiteral("gstrUI_ShowTableColTotalState"),
        QStringLiteral("UI_ShowTableColumnsState"),
        QStringLiteral("UI_ShowTableDecimalPlacesValue"),
        QStringLiteral("gstrUI_ShowTableLineNumbersState"),
        QStringLiteral("UI_ShowThousandthSeparatorState"),
        QStringLiteral("UI_ShowThousandSeparatorState"),
        QStringLiteral("gstrUI_ShowTapeDataEntryOptionValue"),
        QStringLiteral("UI_ShowTapeDecimalPlacesValue"),
        QStringLiteral("UI_ShowTapeLineCount"),
        QStringLiteral("UI_ShowTapeLineNum"),
        QStringLiteral("UI_ShowTapeTotalType"),
        QStringLiteral("UI_ShowTrigUnits"),
        QStringLiteral("UI_StoreCharsToResend"),
        QStringLiteral("UI_StoreNewEmbeddedSeriesChars"),
        QStringLiteral("UI_TeardownForMemoryEntryRecall"),
        QStringLiteral("UI_VisibleDocumentChanged"),
        QStringLiteral("UI_VisibleFileChanged"),
    };
    return names;
}

// A control's text in the colour of its background (the value does not
// show) or in the normal text colour.
void ShowText(QWidget &control, bool show)
{
    QPalette palette = control.palette();
    // The normal colour comes from the style, not from the control: once the text is hidden, the
    // control's own text colour equals its background, and reading it back would keep the value
    // hidden.
    const QPalette standard = control.style()->standardPalette();
    palette.setColor(QPalette::Text, show ? standard.color(QPalette::Text) : palette.color(QPalette::Base));
    control.setPalette(palette);
}

void Check(QAction *item, bool on)
{
    // setChecked can emit toggled but not triggered, so code connected to triggered does not run
    // when a mark is set from here.
    item->setChecked(on);
}

// The label keeps the room of the widest text it shows, so that no text
// is cut and none widens the window.
void ReserveWidthFor(QLabel &label, const QStringList &texts)
{
    // Each text is measured in the label itself, so that its font and margins count. The text
    // shown before is put back afterwards.
    const QString shown = label.text();
    int widest = 0;
    for (const QString &text : texts) {
        label.setText(text);
        widest = std::max(widest, label.minimumSizeHint().width());
    }
    label.setText(shown);
    label.setMinimumWidth(widest);
}

} // namespace

TCalcDisplay::TCalcDisplay(TfrmCalc &window) : m_window(window)
{
    // Clicks on the sign are caught in eventFilter, which compares the watched object with this
    // same control.
    m_window.Form().imgSound->installEventFilter(this);
    ReserveStatusPanelWidths();
}

void TCalcDisplay::ReserveStatusPanelWidths()
{
    TCalcForm &form = m_window.Form();
    QStringList entryOptions;
    for (int option = 1; option <= 5; ++option)
        entryOptions << qvGloPrc::DataEntryOptionName(option);
    // The longest form of option 5, built with the same suffix that ShowDataEntryOption adds in
    // cents mode. If one suffix changes, the other has to follow, or the panel can grow when the
    // mode is shown.
    entryOptions << qvGloPrc::DataEntryOptionName(5) + QStringLiteral(" - cents mode");
    ReserveWidthFor(*form.pnlDataEntry, entryOptions);
    // The texts SetDecimalKeyMode writes for a space or underscore as fraction leader and for the
    // time separator. Normal mode shows no text and needs no room.
    ReserveWidthFor(*form.pnlDecimalKeyState, {QStringLiteral("dec key = space"), QStringLiteral("dec key = _"),
                                               QStringLiteral("dec key = :")});
    QStringList totalTypes;
    // The four codes CheckTotalTypeMenuItem has items for, with the prefix ShowTotalTypePanel puts
    // before the name.
    for (const char *code : {"DE", "SC", "T2", "T3"})
        totalTypes << QStringLiteral("Total Type: ") + qvGloPrc::TotalTypeName(QString::fromLatin1(code));
    ReserveWidthFor(*form.pnlTotalType, totalTypes);
    ReserveWidthFor(*form.pnlRadiansDegrees, {QStringLiteral("Degrees"), QStringLiteral("Radians")});
    ReserveWidthFor(*form.lblRoundingMethod, {QStringLiteral("Up"), QStringLiteral("Even")});
    ReserveWidthFor(*form.lblAutoUserColTotDecimals, {QStringLiteral("Auto"), QStringLiteral("Fixed")});
}

TCalcDisplay::~TCalcDisplay() = default;

void TCalcDisplay::RegisterUIEvents()
{
    TStMediator &m = m_window.Mediator();
    // These three helpers wrap a plain function in a typed mediator handler and drop an event that
    // comes without input. The function is copied into the handler, so it lives on after this
    // method returns; the helpers themselves are needed just during registration.
    const auto onBool = [&m](const QString &name, std::function<void(bool)> show) {
        m.AddTyped<TMedBoolean, TMedParam>(name, [show](const TMedBoolean *in, TMedParam *) {
            if (in)
                show(in->Value);
        });
    };
    const auto onInteger = [&m](const QString &name, std::function<void(int)> show) {
        m.AddTyped<TMedInteger, TMedParam>(name, [show](const TMedInteger *in, TMedParam *) {
            if (in)
                show(in->Value);
        });
    };
    const auto onString = [&m](const QString &name, std::function<void(const QString &)> show) {
        m.AddTyped<TMedString, TMedParam>(name, [show](const TMedString *in, TMedParam *) {
            if (in)
                show(in->Value);
        });
    };
    // For the memory total and side tape total events: their names are registered like the others,
    // but the text they carry is not shown here.
    const auto nothing = [](const QString &) {};
    const QStringList &n = UIEventNames();
    // The handlers below keep references to this state and to the form, and many keep this object
    // as well. UnregisterUIEvents therefore has to run before any of these goes away.
    TCalcWindowState &state = m_window.State();
    TCalcForm &form = m_window.Form();

    // Lets a sender reach the window's message handling without knowing the window: message number
    // and both parameters are passed on unchanged.
    m.AddTyped<TOsMsgVariables, TMedParam>(n[0], [this](const TOsMsgVariables *in, TMedParam *) {
        if (in)
            m_window.Messages().PostMessage(in->Message, in->WParam, in->LParam);
    });
    onBool(n[1], [this](bool on) { CheckAnnotationsMenuItem(on); });
    onBool(n[2], [this](bool on) { CheckLineNumbersMenuItem(on); });
    onBool(n[3], [this](bool on) { CheckLinksMenuItem(on); });
    onString(n[4], nothing);
    onInteger(n[5], [&form](int line) {
        WithoutEvents(*form.edtMemLineNum, [&] { form.edtMemLineNum->setText(QString::number(line)); });
    });
    onBool(n[6], [this](bool on) { CheckRunningTotalMenuItem(on); });
    onString(n[7], nothing);
    onBool(n[8], [this](bool on) { CheckTableAnnotationsMenuItem(on); });
    onBool(n[9], [this](bool on) { ShowTableColTotalControls(on); });
    onBool(n[10], [this](bool on) { CheckTableColumnsMenuItem(on); });
    // This event carries two values, the places and whether the user fixed them, so it cannot go
    // through onInteger.
    m.AddTyped<TMedTableColDecimalPlacesState, TMedParam>(
        n[11], [this](const TMedTableColDecimalPlacesState *in, TMedParam *) {
            if (in)
                ShowTableDecimalPlacesValue(in->DecimalPlaces, in->SetByUser);
        });
    onBool(n[12], [this](bool on) { CheckTableLineNumbersMenuItem(on); });
    onBool(n[13], [this](bool on) { CheckThousandthSepsMenuItem(on); });
    onBool(n[14], [this](bool on) { CheckThousandSepsMenuItem(on); });
    onInteger(n[15], [this](int option) { ShowDataEntryOption(option); });
    onInteger(n[16], [this](int places) { ShowDecimalPlaces(places); });
    onInteger(n[17], [this](int count) { ShowTapeLineCountText(QString::number(count)); });
    onInteger(n[18], [this](int line) { ShowTapeLineNumberText(QString::number(line)); });
    // One event updates both the panel and the menu, so that the two show the same total type.
    onString(n[19], [this](const QString &code) {
        ShowTotalTypePanel(code);
        CheckTotalTypeMenuItem(code);
    });
    m.AddTyped<TMedChar, TMedParam>(n[20], [this](const TMedChar *in, TMedParam *) {
        if (!in)
            return;
        ShowTrigUnitsPanel(in->Value);
        CheckTrigUnitsMenuItem(in->Value);
    });
    // These two texts are just stored; each new event replaces the text of the one before.
    onString(n[21], [&state](const QString &text) { state.CharsToResend = text; });
    onString(n[22], [&state](const QString &text) { state.NewEmbeddedSeriesChars = text; });
    m.Add(n[23], [&form](const TMedParam *, TMedParam *) {
        form.pnlMemLineNum->lower();
        form.pnlMemLineNum->setVisible(false);
    });
    m.Add(n[24], [this](const TMedParam *, TMedParam *) {
        m_window.Messages().PostMessage(TCalcMessages::UM_VisibleDocumentChanged);
    });
    m.Add(n[25], [this](const TMedParam *, TMedParam *) {
        m_window.Messages().PostMessage(TCalcMessages::UM_VisibleFileChanged);
    });
}

void TCalcDisplay::UnregisterUIEvents()
{
    // Removal walks the same list that registration indexes, so a name added there is removed here
    // without further change.
    for (const QString &name : UIEventNames())
        m_window.Mediator().Remove(name);
}

void TCalcDisplay::ShowDecimalPlaces(int places)
{
    TCalcForm &form = m_window.Form();
    // 99 stands for floating decimals, not for a count. The box is checked and the number in the
    // spin control is made invisible, while its value stays as it was. A later call with 2 clears
    // the box, shows the text again and sets the spin control to 2.
    if (places == 99) {
        WithoutEvents(*form.chkDecimalFloat, [&] { form.chkDecimalFloat->setChecked(true); });
        ShowText(*form.spnDecimals, false);
        return;
    }
    // The box is cleared without its handler, since the places to show are already known from the
    // argument.
    if (form.chkDecimalFloat->isChecked())
        WithoutEvents(*form.chkDecimalFloat, [&] { form.chkDecimalFloat->setChecked(false); });
    ShowText(*form.spnDecimals, true);
    WithoutEvents(*form.spnDecimals, [&] { form.spnDecimals->setValue(places); });
}

void TCalcDisplay::ShowDataEntryOption(int option)
{
    QString caption = qvGloPrc::DataEntryOptionName(option);
    // The suffix needs option 5, existing settings and cents mode together. Without settings the
    // plain option name is shown.
    if (option == 5 && qxGloObj::ApplControlData() && qxGloObj::ApplControlData()->AMCentsMode())
        caption += QStringLiteral(" - cents mode");
    m_window.Form().pnlDataEntry->setText(caption);
}

void TCalcDisplay::ShowTotalTypePanel(const QString &code)
{
    m_window.Form().pnlTotalType->setText(QStringLiteral("Total Type: ") + qvGloPrc::TotalTypeName(code));
}

void TCalcDisplay::CheckTotalTypeMenuItem(const QString &code)
{
    TCalcForm &form = m_window.Form();
    // Decimal is the starting choice, so \"DE\" and any code not tested below end up here.
    QAction *item = form.mniOptionsTotalTypeDecimal;
    if (code == QLatin1String("T2"))
        item = form.mniOptionsTotalTypehhmm;
    else if (code == QLatin1String("T3"))
        item = form.mniOptionsTotalTypehhmmss;
    else if (code == QLatin1String("SC"))
        item = form.mniOptionsTotalTypeScientific;
    item->setChecked(true);
}

void TCalcDisplay::ShowTrigUnitsPanel(QChar letter)
{
    TCalcForm &form = m_window.Form();
    // The panel and the menu mark agree for D and R alone: here every letter but D counts as
    // radians, while CheckTrigUnitsMenuItem takes every letter but R as degrees.
    const bool degrees = letter == u'D';
    form.pnlRadiansDegrees->setText(degrees ? QStringLiteral("Degrees") : QStringLiteral("Radians"));
    QRadioButton *button = degrees ? form.rbtnKpDegrees : form.rbtnKpRadians;
    WithoutEvents(*button, [&] { button->setChecked(true); });
}

void TCalcDisplay::CheckTrigUnitsMenuItem(QChar letter)
{
    TCalcForm &form = m_window.Form();
    (letter == u'R' ? form.mniOptionsRadians : form.mniOptionsDegrees)->setChecked(true);
}

void TCalcDisplay::ShowTapeLineNumberText(const QString &text)
{
    QLineEdit &box = *m_window.Form().mmoTapeLineNum;
    WithoutEvents(box, [&] { box.setText(text); });
    // Setting the text drops the selection. With the focus in the box it is selected again, so
    // that the next number typed replaces the old one instead of being added to it.
    if (box.hasFocus())
        box.selectAll();
}

void TCalcDisplay::ShowTapeLineCountText(const QString &text)
{
    m_window.Form().lblTapeLineCount->setText(text);
}

void TCalcDisplay::ShowRoundingMethod(int method)
{
    TCalcForm &form = m_window.Form();
    // 0 rounds up and 1 rounds to even. With any other method the menu mark and the label both
    // stay as they are.
    QAction *item = method == 0 ? form.mniOptionsRoundUp : method == 1 ? form.mniOptionsRoundEven : nullptr;
    if (!item)
        return;
    if (!item->isChecked())
        item->setChecked(true);
    form.lblRoundingMethod->setText(method == 0 ? QStringLiteral("Up") : QStringLiteral("Even"));
}

void TCalcDisplay::ShowTableColTotalControls(bool show)
{
    TCalcForm &form = m_window.Form();
    form.spnTableColTotDecimals->setVisible(show);
    form.lblTableColTotDecimals->setVisible(show);
    form.lblAutoUserColTotDecimals->setVisible(show);
}

void TCalcDisplay::ShowTableDecimalPlacesValue(int places, bool setByUser)
{
    TCalcForm &form = m_window.Form();
    // isHidden asks for the control's own flag, the one ShowTableColTotalControls sets. isVisible
    // would also be false while the window itself is not shown, and the value would then be lost.
    // While the column total is switched off, nothing is written.
    if (!form.spnTableColTotDecimals->isHidden())
        WithoutEvents(*form.spnTableColTotDecimals, [&] { form.spnTableColTotDecimals->setValue(places); });
    if (!form.lblAutoUserColTotDecimals->isHidden()) {
        form.lblAutoUserColTotDecimals->setText(setByUser ? QStringLiteral("Fixed") : QStringLiteral("Auto"));
        // The number is written in both cases but readable just when the user fixed it. Places 2
        // with setByUser false leaves 2 in the spin control, in the colour of its background,
        // beside the label \"Auto\"; with true the 2 shows beside \"Fixed\".
        ShowText(*form.spnTableColTotDecimals, setByUser);
    }
}

void TCalcDisplay::CheckAnnotationsMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTapeAnnotations, on);
}

void TCalcDisplay::CheckLineNumbersMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTapeLineNumbers, on);
}

void TCalcDisplay::CheckLinksMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTapeLinks, on);
}

void TCalcDisplay::CheckRunningTotalMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTapeRunningTotal, on);
}

void TCalcDisplay::CheckTableColumnsMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTapeShowTableColumns, on);
}

void TCalcDisplay::CheckTableAnnotationsMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTableEnableAnnotations, on);
}

void TCalcDisplay::CheckTableLineNumbersMenuItem(bool on)
{
    Check(m_window.Form().mniConfigTableShowLineNumbers, on);
}

void TCalcDisplay::CheckThousandthSepsMenuItem(bool on)
{
    Check(m_window.Form().mniOptionsFNShowThousandthSeps, on);
    // Unlike the tape and table marks, the separators are also written to the settings, so that
    // mark and setting match. Without settings just the mark changes.
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->SetShowingThousandthSeparator(on);
}

void TCalcDisplay::CheckThousandSepsMenuItem(bool on)
{
    Check(m_window.Form().mniOptionsFNShowThousandSeps, on);
    // Stored together with the mark, as for the thousandth separator.
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->SetShowingThousandSeparator(on);
}

void TCalcDisplay::SetDecimalKeyMode(int mode)
{
    TCalcWindowState &state = m_window.State();
    // Nothing is redrawn for a mode already in force. This also means that a new fraction leader
    // character does not reach the panel until the mode has been left and chosen again.
    if (mode == state.DecimalKeyMode)
        return;
    state.DecimalKeyMode = mode;
    TCalcForm &form = m_window.Form();
    QLabel &indicator = *form.pnlDecimalKeyState;
    // The label's palette can be read but not changed in place, so a copy is altered and set back.
    // Other colours of the label are kept.
    const auto colour = [&indicator](const QColor &c) {
        QPalette palette = indicator.palette();
        palette.setColor(QPalette::Window, c);
        indicator.setPalette(palette);
    };
    switch (mode) {
    case 0:
        form.mniOptionsDecNormal->setChecked(true);
        indicator.setText(QString());
        // Back to normal: the yellow gives way to the style's button colour, and the label goes
        // beneath its siblings. The other two modes raise it above them again.
        colour(indicator.style()->standardPalette().color(QPalette::Button));
        indicator.lower();
        break;
    case 1: {
        form.mniOptionsDecIsFraction->setChecked(true);
        // The leader is read at the moment of the switch. A space could not be seen in the panel,
        // so it is spelled out: ' ' gives \"dec key = space\", '_' gives \"dec key = _\".
        const QChar leader = qvGloCon::FractionLeaderChar();
        indicator.setText(QStringLiteral("dec key = ") + (leader == u' ' ? QStringLiteral("space") : QString(leader)));
        colour(Qt::yellow);
        indicator.raise();
        break;
    }
    case 2:
        form.mniOptionsDecIsTime->setChecked(true);
        indicator.setText(QStringLiteral("dec key = :"));
        colour(Qt::yellow);
        indicator.raise();
        break;
    default:
        break;
    }
}

void TCalcDisplay::CycleDecimalKeyMode()
{
    const int mode = m_window.State().DecimalKeyMode;
    // Goes 0, 1, 2 and back to 0. A stored mode above 2 also returns to 0.
    SetDecimalKeyMode(mode >= 2 ? 0 : mode + 1);
}

void TCalcDisplay::SetCaption(const QString &text)
{
    m_window.setWindowTitle(text);
    QString title = text;
    // The text is cut at the first \" - \" and the part after it is read as a path: \"Calc -
    // /tapes/june.tap\" gives the title \"june.tap\". A file name with \" - \" in it stays whole,
    // as long as the program name comes first.
    const qsizetype dash = text.indexOf(QLatin1String(" - "));
    if (dash >= 0) {
        const QString name = QFileInfo(text.mid(dash + 3)).fileName();
        // A path that ends in a slash has no file name; the title then stays the whole caption, as
        // it does without \" - \".
        if (!name.isEmpty())
            title = name;
    }
    m_window.State().ApplicationTitle = title;
}

void TCalcDisplay::ShowWarningSign(bool show)
{
    m_window.Form().imgSound->setVisible(show);
}

bool TCalcDisplay::WarningSignShown() const
{
    // Asks for the sign's own flag, so the answer does not depend on whether the main window is on
    // screen.
    return !m_window.Form().imgSound->isHidden();
}

void TCalcDisplay::ExplainLastBeep()
{
    qvMsgSto::ShowLastBeepMessage();
}

void TCalcDisplay::FocusVisibleDocument()
{
    // This request and the two below go out by event name, so this class needs no reference to the
    // receiver. The result of Send is not looked at.
    m_window.Messages().Send(QStringLiteral("FileMgr_SetFocusToVisibleDocument"));
}

void TCalcDisplay::EnsureSelectedTapeCellVisible()
{
    m_window.Messages().Send(QStringLiteral("FileMgr_EnsureSelectedTapeCellIsVisible"));
}

void TCalcDisplay::EnsureSelectedTableCellVisible()
{
    m_window.Messages().Send(QStringLiteral("FileMgr_EnsureSelectedTableCellIsVisible"));
}

bool TCalcDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release, not the press, so one click counts once. The release is then reported
    // as handled and does not reach the sign.
    if (watched == m_window.Form().imgSound && event->type() == QEvent::MouseButtonRelease) {
        // A second click closes the explanation the first one opened.
        if (qvMulMsg::NotifyWindowExists()) {
            // Freed at once, so that the next click opens a new one.
            TfrmMultipleMsg *notify = qvMulMsg::NotifyWindow();
            notify->close();
            delete notify;
        } else
            ExplainLastBeep();
        return true;
    }
    // Other events, among them the press on the sign, go on as usual.
    return QObject::eventFilter(watched, event);
}
