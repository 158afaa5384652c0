// The General Options dialog on a settings object of its own: every option
// loaded into its control and stored back by Apply, the numbers brought
// into their boxes' ranges, the table-columns bound from the open tables,
// the decimals box under Float, the colour elements and their dialogs, the
// font chooser, Cancel, Help and the message Apply posts.
#include "DialogRecorder.h"
#include "SettingsFixture.h"

#include "RadioGroup.h"
#include "qvGenOpt.h"
#include "qxGloTyp_params.h"
#include "tExtGridView.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using D = TfrmGeneralOptions;

// Every option the dialog edits, as one value.
struct TOptions {
    // A flag's position ties three places together: the setter order in WriteSettings, the getter
    // order in ReadSettings and the entry in ConfirmBoxes. Adding or moving one means changing all
    // three alike. TapeConfig and ItemCounts follow the same scheme with ConfigBoxes and
    // CountBoxes.
    std::array<bool, 7> Confirm{};
    std::array<bool, 4> TapeConfig{};
    std::array<bool, 3> ItemCounts{};
    bool AutoIncrease = false;
    bool AutosetTotalType = false;
    bool AkeyIsPluskey = false;
    // 99 stands for Float; other values are the fixed number of places shown in the decimals box.
    int StartupDecimals = 0;
    int Rounding = 0;
    QChar TrigUnits;
    int DecimalKey = 0;
    int MaxMru = 0;
    int MaxRS = 0;
    int MaxTableCols = 0;
    // Holds one of the strings in GrandStates. GroupState takes its strings from GroupStates,
    // which has no "GT".
    QString GrandState;
    QString GroupState;
    TFontStyles Emphasis = 0;
    // Counts from 1: value n belongs to DataEntryButtons[n - 1]. 0 means that no button is
    // checked.
    int DataEntry = 0;
    QString FontName;
    int FontSize = 0;
    bool Bold = false;
    bool Italic = false;

    // Being defaulted, the comparison takes in a newly added field by itself. Describe does not,
    // so a new field has to be added there too or a failure will print two texts that look equal.
    bool operator==(const TOptions &) const = default;
};

// Turns the options into one line of text for the failure messages, since the test library cannot
// print the struct in readable form by itself.
std::string Describe(const TOptions &o)
{
    QString text;
    const auto bits = [](const auto &flags) {
        QString s;
        for (bool f : flags)
            s += f ? u'1' : u'0';
        return s;
    };
    // The call with three strings fills %1 to %3 together, and each later arg fills the lowest
    // marker still left. The order of the chain therefore has to follow the order of the markers.
    text = QStringLiteral("confirm %1 config %2 counts %3 auto %4%5%6 decimals %7 rounding %8 trig %9")
               .arg(bits(o.Confirm), bits(o.TapeConfig), bits(o.ItemCounts))
               .arg(o.AutoIncrease)
               .arg(o.AutosetTotalType)
               .arg(o.AkeyIsPluskey)
               .arg(o.StartupDecimals)
               .arg(o.Rounding)
               .arg(o.TrigUnits);
    // The font name goes in last, so a percent sign followed by a digit inside a name cannot be
    // taken for a marker by a later arg.
    text += QStringLiteral(" key %1 mru %2 rs %3 cols %4 grand %5 group %6 emphasis %7 entry %8 font %9")
                .arg(o.DecimalKey)
                .arg(o.MaxMru)
                .arg(o.MaxRS)
                .arg(o.MaxTableCols)
                .arg(o.GrandState, o.GroupState)
                .arg(o.Emphasis)
                .arg(o.DataEntry)
                .arg(o.FontName);
    text += QStringLiteral(" %1 %2%3").arg(o.FontSize).arg(o.Bold).arg(o.Italic);
    return text.toStdString();
}

// Two sets of options that differ in every value.
TOptions First()
{
    TOptions o;
    // Neighbouring flags alternate, so a box wired to the setting next to its own shows up as a
    // mismatch.
    o.Confirm = {true, false, true, false, true, false, true};
    o.TapeConfig = {true, false, true, false};
    o.ItemCounts = {true, false, true};
    o.AutoIncrease = true;
    o.AutosetTotalType = false;
    o.AkeyIsPluskey = true;
    // A fixed number here and 99 in Second take the tests through both the Fixed and the Float
    // branch.
    o.StartupDecimals = 4;
    o.Rounding = 1;
    o.TrigUnits = u'R';
    o.DecimalKey = 2;
    o.MaxMru = 7;
    o.MaxRS = 30;
    // Must stay at 30 or more: ApplyBringsTypedNumbersIntoRange opens the dialog with 30 open
    // columns, and TableColumnsBoxStartsAtTheOpenTablesColumns counts on exactly 40.
    o.MaxTableCols = 40;
    o.GrandState = QStringLiteral("GT");
    o.GroupState = QStringLiteral("ST");
    o.Emphasis = fsUnderline;
    o.DataEntry = 4;
    o.FontName = QStringLiteral("Courier");
    o.FontSize = 9;
    o.Bold = false;
    o.Italic = true;
    return o;
}

TOptions Second()
{
    TOptions o;
    o.Confirm = {false, true, false, true, false, true, false};
    o.TapeConfig = {false, true, false, true};
    o.ItemCounts = {false, true, false};
    o.AutoIncrease = false;
    o.AutosetTotalType = true;
    o.AkeyIsPluskey = false;
    o.StartupDecimals = 99;
    o.Rounding = 0;
    o.TrigUnits = u'D';
    o.DecimalKey = 1;
    // This and the 100 below are the upper ends of their boxes' ranges, so loading them also shows
    // that the limits themselves are accepted.
    o.MaxMru = 35;
    o.MaxRS = 100;
    // Fits the box only while no open table has more than 12 columns, so tests that use this set
    // open the dialog without a column count.
    o.MaxTableCols = 12;
    o.GrandState = QStringLiteral("ST");
    o.GroupState = QStringLiteral("SL");
    o.Emphasis = fsBold | fsUnderline;
    o.DataEntry = 5;
    o.FontName = QStringLiteral("Helvetica");
    o.FontSize = 12;
    o.Bold = true;
    o.Italic = false;
    return o;
}

// Goes straight to the setters and past the dialog, which lets a test prepare settings without
// relying on the code it checks. ReadSettings is the counterpart.
void WriteSettings(TApplControlData &s, const TOptions &o)
{
    s.SetConfirmDeleteLine(o.Confirm[0]);
    s.SetConfirmDeleteSeries(o.Confirm[1]);
    s.SetConfirmEraseTape(o.Confirm[2]);
    s.SetConfirmDisableAnnot(o.Confirm[3]);
    s.SetConfirmEmptyResetTable(o.Confirm[4]);
    s.SetConfirmDeleteTableColumn(o.Confirm[5]);
    s.SetConfirmDeleteTableLine(o.Confirm[6]);
    s.SetDefaultTapeLineNumbers(o.TapeConfig[0]);
    s.SetDefaultTapeRunningTotal(o.TapeConfig[1]);
    s.SetDefaultTapeLinks(o.TapeConfig[2]);
    s.SetDefaultTapeAnnotations(o.TapeConfig[3]);
    s.SetShowGrandTotalItemCount(o.ItemCounts[0]);
    s.SetShowGroupTotalItemCount(o.ItemCounts[1]);
    s.SetShowSeriesTotalItemCount(o.ItemCounts[2]);
    s.SetAutoIncreaseDecimalPlaces(o.AutoIncrease);
    s.SetAutosetTotalType(o.AutosetTotalType);
    s.SetAkeyIsPluskey(o.AkeyIsPluskey);
    s.SetStartupDecimals(o.StartupDecimals);
    s.SetStartupRoundingMethod(quint8(o.Rounding));
    s.SetDefaultTrigUnits(o.TrigUnits);
    s.SetDefaultDecimalKeyState(quint8(o.DecimalKey));
    s.SetMaxMruFiles(o.MaxMru);
    s.SetMaxRecentlySelectedFunctions(o.MaxRS);
    s.SetMaxTableDataColsValue(o.MaxTableCols);
    s.SetGrandTotalCreationDisplayState(o.GrandState);
    s.SetGroupTotalCreationDisplayState(o.GroupState);
    s.SetTapeScreenTLFontStyleAdjust(o.Emphasis);
    s.SetDefaultDataEntry(quint8(o.DataEntry));
    // Starts from the stored font and changes four attributes, so whatever else the font carries
    // stays as it was.
    QFont font = s.TapeScreenFont();
    font.setFamily(o.FontName);
    font.setPointSize(o.FontSize);
    font.setBold(o.Bold);
    font.setItalic(o.Italic);
    s.SetTapeScreenFont(font);
}

// Gathers through the getters what WriteSettings puts in. The two must cover the same fields, or
// comparing against a whole TOptions would fail on the one left at its default.
TOptions ReadSettings(const TApplControlData &s)
{
    TOptions o;
    o.Confirm = {s.ConfirmDeleteLine(),     s.ConfirmDeleteSeries(),      s.ConfirmEraseTape(),
                 s.ConfirmDisableAnnot(),   s.ConfirmEmptyResetTable(),   s.ConfirmDeleteTableColumn(),
                 s.ConfirmDeleteTableLine()};
    o.TapeConfig = {s.DefaultTapeLineNumbers(), s.DefaultTapeRunningTotal(), s.DefaultTapeLinks(),
                    s.DefaultTapeAnnotations()};
    o.ItemCounts = {s.ShowGrandTotalItemCount(), s.ShowGroupTotalItemCount(), s.ShowSeriesTotalItemCount()};
    o.AutoIncrease = s.AutoIncreaseDecimalPlaces();
    o.AutosetTotalType = s.AutosetTotalType();
    o.AkeyIsPluskey = s.AkeyIsPluskey();
    o.StartupDecimals = s.StartupDecimals();
    o.Rounding = s.StartupRoundingMethod();
    o.TrigUnits = s.DefaultTrigUnits();
    o.DecimalKey = s.DefaultDecimalKeyState();
    o.MaxMru = s.MaxMRUFiles();
    o.MaxRS = s.MaxRSFunctions();
    o.MaxTableCols = s.MaxTableDataCols();
    o.GrandState = s.GrandTotalCreationDisplayState();
    o.GroupState = s.GroupTotalCreationDisplayState();
    o.Emphasis = s.GetTapeScreenTLFontStyleAdjustValue();
    o.DataEntry = s.DefaultDataEntry();
    // QFont returns the family that was asked for, not the one the system matched, so the
    // comparison does not depend on Courier or Helvetica being installed.
    o.FontName = s.TapeScreenFont().family();
    o.FontSize = s.TapeScreenFont().pointSize();
    o.Bold = s.TapeScreenFont().bold();
    o.Italic = s.TapeScreenFont().italic();
    return o;
}

// Pointers to members, so that one loop can read or click the boxes of whichever dialog it is
// given. Entry i belongs to TOptions::Confirm[i].
QCheckBox *D::*const ConfirmBoxes[] = {&D::chkConfirmDeleteLine,      &D::chkConfirmDeleteSeries,
                                       &D::chkConfirmEraseTape,       &D::chkConfirmDisableAnnot,
                                       &D::chkConfirmEmptyResetTable, &D::chkConfirmDeleteTableColumn,
                                       &D::chkConfirmDeleteTableLine};
QCheckBox *D::*const ConfigBoxes[] = {&D::chkTCLineNumCol, &D::chkTCRunningTotalCol, &D::chkTCLinksCol,
                                      &D::chkTCAnnotationsCol};
QCheckBox *D::*const CountBoxes[] = {&D::chkShowGrandTotalItemCount, &D::chkShowGroupTotalItemCount,
                                     &D::chkShowSeriesTotalItemCount};
// In the order of the stored values, which count from 1: a DataEntry of 4 is entry 3,
// rbtnAutoEmbed.
QRadioButton *D::*const DataEntryButtons[] = {&D::rbtnManualStart, &D::rbtnAutoStart, &D::rbtnEnterKeyStart,
                                              &D::rbtnAutoEmbed, &D::rbtnAddingMachine};
// The index is the item index in the radio group. "ST" is item 2 here but item 1 in GroupStates,
// so the two arrays cannot stand in for each other.
const char *const GrandStates[] = {"SL", "GT", "ST"};
const char *const GroupStates[] = {"SL", "ST"};

// What the dialog's controls show.
TOptions ReadControls(const D &d)
{
    TOptions o;
    for (size_t i = 0; i < 7; ++i)
        o.Confirm[i] = (d.*ConfirmBoxes[i])->isChecked();
    for (size_t i = 0; i < 4; ++i)
        o.TapeConfig[i] = (d.*ConfigBoxes[i])->isChecked();
    for (size_t i = 0; i < 3; ++i)
        o.ItemCounts[i] = (d.*CountBoxes[i])->isChecked();
    o.AutoIncrease = d.chkAutoIncreaseDecimalPlaces->isChecked();
    o.AutosetTotalType = d.chkAutoSetTotalType->isChecked();
    o.AkeyIsPluskey = d.chkAkeySameAsPluskey->isChecked();
    // Under Float the number still held by the spin box does not count, and 99 is reported as the
    // settings would store it.
    o.StartupDecimals =
        d.rbtnFloatDefaultDecimalPlaces->isChecked() ? 99 : d.spnFixedNumberOfDecimalPlaces->value();
    o.Rounding = d.rgrpDefaultRoundingMethod->ItemIndex();
    o.TrigUnits = d.rgrpDefaultTrigFunctionUnits->ItemIndex() == 0 ? QChar(u'D') : QChar(u'R');
    o.DecimalKey = d.rgrpDefaultDecimalKeyCharacter->ItemIndex();
    o.MaxMru = d.spnMaxFileReopenListCount->value();
    o.MaxRS = d.spnMaxRSFunctionListCount->value();
    o.MaxTableCols = d.spnMaxTableDataColumns->value();
    // The item index is used directly as an array index, so an item has to be selected in both
    // groups when this runs.
    o.GrandState = QString::fromLatin1(GrandStates[d.rgrpGrandTotalCreationDisplayState->ItemIndex()]);
    o.GroupState = QString::fromLatin1(GroupStates[d.rgrpGroupTotalCreationDisplayState->ItemIndex()]);
    o.Emphasis = (d.chkSTEBoldFont->isChecked() ? fsBold : 0u) | (d.chkSTEUnderlineFont->isChecked() ? fsUnderline : 0u);
    // With no button checked DataEntry keeps its initial 0, the same value the settings hold in
    // that case.
    for (int i = 0; i < 5; ++i)
        if ((d.*DataEntryButtons[i])->isChecked())
            o.DataEntry = i + 1;
    o.FontName = d.lblFontNameValue->text();
    // The size is read back from the label's text; text that is not a number would give 0 and so
    // fail the comparison.
    o.FontSize = d.lblFontSizeValue->text().toInt();
    o.Bold = d.chkFontStyleBold->isChecked();
    o.Italic = d.chkFontStyleItalic->isChecked();
    return o;
}

// Sets the controls as a user would: clicks, typed numbers, the font
// dialog's answer.
void WriteControls(D &d, const TOptions &o, TDialogRecorder &dialogs)
{
    // A click toggles a check box, so it is made only when the state differs. Using click instead
    // of setChecked also runs whatever the dialog has tied to clicking.
    const auto set = [](QAbstractButton *button, bool on) {
        if (button->isChecked() != on)
            button->click();
    };
    for (size_t i = 0; i < 7; ++i)
        set(d.*ConfirmBoxes[i], o.Confirm[i]);
    for (size_t i = 0; i < 4; ++i)
        set(d.*ConfigBoxes[i], o.TapeConfig[i]);
    for (size_t i = 0; i < 3; ++i)
        set(d.*CountBoxes[i], o.ItemCounts[i]);
    set(d.chkAutoIncreaseDecimalPlaces, o.AutoIncrease);
    set(d.chkAutoSetTotalType, o.AutosetTotalType);
    set(d.chkAkeySameAsPluskey, o.AkeyIsPluskey);
    // The decimals box is filled in only under Fixed, after that button has been clicked; for 99
    // the Float button alone carries the choice.
    if (o.StartupDecimals == 99) {
        d.rbtnFloatDefaultDecimalPlaces->click();
    } else {
        d.rbtnFixedDefaultDecimalPlaces->click();
        d.spnFixedNumberOfDecimalPlaces->setValue(o.StartupDecimals);
    }
    d.rgrpDefaultRoundingMethod->Button(o.Rounding)->click();
    d.rgrpDefaultTrigFunctionUnits->Button(o.TrigUnits == u'D' ? 0 : 1)->click();
    d.rgrpDefaultDecimalKeyCharacter->Button(o.DecimalKey)->click();
    d.spnMaxFileReopenListCount->setValue(o.MaxMru);
    d.spnMaxRSFunctionListCount->setValue(o.MaxRS);
    d.spnMaxTableDataColumns->setValue(o.MaxTableCols);
    // The stored string is looked up to find its item. A string that is not in the array clicks
    // nothing and leaves the group as it was.
    for (int i = 0; i < 3; ++i)
        if (o.GrandState == QLatin1StringView(GrandStates[i]))
            d.rgrpGrandTotalCreationDisplayState->Button(i)->click();
    for (int i = 0; i < 2; ++i)
        if (o.GroupState == QLatin1StringView(GroupStates[i]))
            d.rgrpGroupTotalCreationDisplayState->Button(i)->click();
    set(d.chkSTEBoldFont, o.Emphasis & fsBold);
    set(d.chkSTEUnderlineFont, o.Emphasis & fsUnderline);
    (d.*DataEntryButtons[o.DataEntry - 1])->click();
    QFont font(o.FontName, o.FontSize);
    font.setBold(o.Bold);
    font.setItalic(o.Italic);
    // The answer has to be queued before the click, because the click is what opens the font
    // dialog and asks for it. Name, size, bold and italic all reach the dialog this way, not
    // through its labels.
    dialogs.FontAnswers.push_back(font);
    d.btnChooseFont->click();
}

// Types the text into the box over its whole text.
void TypeInto(QSpinBox *spin, const QString &text)
{
    // Selecting the text first makes the keys replace it; otherwise typing 5 into a box showing 40
    // would add a digit to the 40. Keystrokes are used because setValue would bring the number
    // into range at once and leave Apply nothing to correct.
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin, text);
}

using TPosted = std::tuple<int, int, int>;

// Each test starts with settings that hold First(). Open builds and shows the dialog on them,
// Apply clicks and frees it, and the messages it posts are collected in Posted. One dialog is
// tracked at a time, so a test that opens several has to get rid of the previous one first.
class GeneralOptions : public SettingsFixture {
protected:
    GeneralOptions() : Settings(Make()) { WriteSettings(*Settings, First()); }
    ~GeneralOptions() override
    {
        // Deletes a dialog the test left open. It does so while Settings, Dialogs and Posted still
        // exist, as members go after the destructor's body, and it has no effect when the dialog
        // has already freed itself.
        delete Dialog.data();
    }

    // The dialog on the settings; the open tables' largest data-column
    // count answered when given.
    D &Open(std::optional<int> openTableColumns = std::nullopt)
    {
        // Registered before the dialog is built, so the bounds of the table-columns box reflect it
        // when Open returns. The value is captured by copy because the handler outlives this call.
        // It also outlives the dialog, so loops remove it before opening again.
        if (openTableColumns)
            Mediator.AddTyped<TMedParam, TMedInteger>(
                QStringLiteral("FileMgr_GetMaxNumOfEnabledTableDataCols"),
                [value = *openTableColumns](const TMedParam *, TMedInteger *out) { out->Value = value; });
        // The dialog has no parent, so nothing but itself or the fixture deletes it. The callback
        // writes into this fixture, which must therefore outlive the dialog.
        Dialog = new D(nullptr, *Settings, &Mediator,
                       [this](int message, int wParam, int lParam) { Posted.emplace_back(message, wParam, lParam); });
        Dialog->show();
        return *Dialog;
    }
    void Apply()
    {
        // The click closes the dialog but the object stays until FreeClosed. Afterwards Dialog is
        // null, and a reference obtained from Open must no longer be used.
        Dialog->btnApply->click();
        TDialogRecorder::FreeClosed();
    }
    // The row of the element list that shows the element.
    static int RowOf(const QString &name)
    {
        // Searches the dialog's own row names, so tests need not know row numbers. The name must
        // match exactly, including the two spaces in "<  > Enclosed Lines"; an unknown one gives
        // -1.
        for (int row = 0; row < D::ElementCount; ++row)
            if (D::ElementRowName(row) == name)
                return row;
        return -1;
    }
    void SelectElement(const QString &name) { Dialog->grdTapeElementColors->Grid().SetRow(RowOf(name)); }

    std::unique_ptr<TApplControlData> Settings;
    TDialogRecorder Dialogs;
    // Becomes null by itself when the dialog is destroyed, which is how the tests see that closing
    // has really freed it.
    QPointer<D> Dialog;
    std::vector<TPosted> Posted;
};

TEST_F(GeneralOptions, LoadsEveryOptionIntoItsControl)
{
    for (const TOptions &options : {First(), Second()}) {
        WriteSettings(*Settings, options);
        D &d = Open();
        EXPECT_EQ(ReadControls(d), options) << Describe(ReadControls(d)) << "\n" << Describe(options);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tallivorne - General Options"));
        // The dialog is dropped without Apply, so the next round builds a new one from the freshly
        // written settings.
        delete Dialog.data();
    }
}

// The settings start as First and the controls are set to Second, which differs in every value, so
// an option that Apply forgets to store keeps its old value and is noticed.
TEST_F(GeneralOptions, ApplyStoresEveryControlAndPostsTheMessage)
{
    D &d = Open();
    WriteControls(d, Second(), Dialogs);
    Apply();
    EXPECT_EQ(ReadSettings(*Settings), Second()) << Describe(ReadSettings(*Settings));
    // The whole list is compared, so a second post would fail the test just as a missing one
    // would.
    EXPECT_EQ(Posted, (std::vector<TPosted>{{1133, 0, 0}}));
    EXPECT_TRUE(Dialog.isNull()) << "Apply closes and frees the dialog";
}

// Loading and storing must lose nothing. For Second this means that 99 comes back as 99 and not as
// the number sitting in the hidden decimals box.
TEST_F(GeneralOptions, ApplyWithoutChangesKeepsEveryOptionAndStillPosts)
{
    for (const TOptions &options : {First(), Second()}) {
        WriteSettings(*Settings, options);
        Posted.clear();
        Open();
        Apply();
        EXPECT_EQ(ReadSettings(*Settings), options) << Describe(ReadSettings(*Settings));
        EXPECT_EQ(Posted, (std::vector<TPosted>{{1133, 0, 0}}));
    }
}

TEST_F(GeneralOptions, CancelAndTheCloseBoxStoreNothingAndPostNothing)
{
    // Both ways out run on the same settings. That works because neither may change them, so the
    // second round starts from First again.
    for (const bool closeBox : {false, true}) {
        D &d = Open();
        WriteControls(d, Second(), Dialogs);
        SelectElement(QStringLiteral("Tape"));
        Dialogs.ColorAnswers.push_back(TDialogRecorder::TColorAnswer{QColor(1, 2, 3), QString()});
        d.btnChooseBackgroundColor->click();
        if (closeBox)
            d.close();
        else
            d.btnCancel->click();
        TDialogRecorder::FreeClosed();
        EXPECT_TRUE(Dialog.isNull());
        EXPECT_EQ(ReadSettings(*Settings), First()) << Describe(ReadSettings(*Settings));
        TTapeColorElementParams tape;
        Settings->TapeScreenColorScheme().GetElement(TapeColorElement::Tape, tape);
        // The colour was chosen for this element just before closing, so the mode would be 's'
        // here had the choice leaked into the stored scheme.
        EXPECT_EQ(tape.BackgroundMode, u'd');
        EXPECT_TRUE(Posted.empty());
    }
}

// The numbers as typed are brought into their boxes' ranges, and every
// other change is stored with them.
TEST_F(GeneralOptions, ApplyBringsTypedNumbersIntoRange)
{
    // Box is typed into, Typed is what is typed, Stored is the number expected after Apply, and
    // Read is the getter that must return it.
    struct TCase {
        TzorSpinEdit *D::*Box;
        const char *Typed;
        int Stored;
        int (TApplControlData::*Read)() const;
    };
    // The boxes take at most 15 decimals, 1 to 35 files and 1 to 100 functions. The columns run
    // from 30 to 100, because the dialog is opened with 30 open columns: 5 is raised to 30 and 500
    // lowered to 100.
    const TCase cases[] = {
        {&D::spnFixedNumberOfDecimalPlaces, "20", 15, &TApplControlData::StartupDecimals},
        {&D::spnMaxTableDataColumns, "5", 30, &TApplControlData::MaxTableDataCols},
        {&D::spnMaxTableDataColumns, "500", 100, &TApplControlData::MaxTableDataCols},
        {&D::spnMaxFileReopenListCount, "99", 35, &TApplControlData::MaxMRUFiles},
        {&D::spnMaxFileReopenListCount, "0", 1, &TApplControlData::MaxMRUFiles},
        {&D::spnMaxRSFunctionListCount, "0", 1, &TApplControlData::MaxRSFunctions},
        {&D::spnMaxRSFunctionListCount, "999", 100, &TApplControlData::MaxRSFunctions},
    };
    for (const TCase &c : cases) {
        // The previous round stored its changes through Apply, so the options are put back before
        // the next number is typed.
        WriteSettings(*Settings, First());
        Mediator.Remove(QStringLiteral("FileMgr_GetMaxNumOfEnabledTableDataCols"));
        D &d = Open(30);
        // An unrelated change made alongside the number. It must be stored as well, so correcting
        // a number may not make Apply give up or drop the rest.
        d.chkConfirmDeleteLine->click();
        TypeInto(d.*c.Box, QString::fromLatin1(c.Typed));
        TzorSpinEdit *box = d.*c.Box;
        // The button is clicked directly because the fixture's Apply would free the dialog, and
        // with it the box whose text is read next.
        Dialog->btnApply->click();
        EXPECT_EQ(box->text(), QString::number(c.Stored)) << c.Typed << ": the box shows what is stored";
        TDialogRecorder::FreeClosed();
        // A unique_ptr has no operator for pointers to members, hence the raw pointer from get().
        EXPECT_EQ((Settings.get()->*c.Read)(), c.Stored) << c.Typed;
        EXPECT_EQ(Settings->ConfirmDeleteLine(), !First().Confirm[0]) << c.Typed << ": the other change is stored";
    }
}

TEST_F(GeneralOptions, TableColumnsBoxStartsAtTheOpenTablesColumns)
{
    struct TCase {
        std::optional<int> OpenTables;
        int Minimum;
        int Maximum;
        int Value; // the stored 40 brought into the range
    };
    // The open tables' count becomes the minimum, and a stored 40 below it is raised, as with 55.
    // At 150 the count exceeds the usual maximum of 100, so the maximum moves up with it and the
    // range stays valid.
    const TCase cases[] = {
        {std::nullopt, 1, 100, 40}, // no handler
        {0, 1, 100, 40},            // no table
        {30, 30, 100, 40},
        {55, 55, 100, 55},
        {150, 150, 150, 150},
    };
    for (const TCase &c : cases) {
        // The first case needs no handler at all, and the later ones need their own count instead
        // of that of the round before.
        Mediator.Remove(QStringLiteral("FileMgr_GetMaxNumOfEnabledTableDataCols"));
        D &d = Open(c.OpenTables);
        EXPECT_EQ(d.spnMaxTableDataColumns->minimum(), c.Minimum);
        EXPECT_EQ(d.spnMaxTableDataColumns->maximum(), c.Maximum);
        EXPECT_EQ(d.spnMaxTableDataColumns->value(), c.Value);
        delete Dialog.data();
    }
}

TEST_F(GeneralOptions, FloatHidesTheDecimalsUntilTheBoxIsEntered)
{
    Settings->SetStartupDecimals(99);
    D &d = Open();
    TzorSpinEdit *spin = d.spnFixedNumberOfDecimalPlaces;
    EXPECT_TRUE(d.rbtnFloatDefaultDecimalPlaces->isChecked());
    // Although nothing can be seen, the box holds 2, and that is the number Fixed will bring out.
    EXPECT_EQ(spin->value(), 2);
    EXPECT_EQ(spin->palette().color(QPalette::Text), spin->palette().color(QPalette::Base)) << "empty to the eye";
    EXPECT_EQ(spin->focusPolicy(), Qt::ClickFocus) << "no tab stop";

    // The event is sent by hand, so the test does not depend on the window system really giving
    // the window focus.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(spin, &in);
    EXPECT_TRUE(d.rbtnFixedDefaultDecimalPlaces->isChecked());
    EXPECT_NE(spin->palette().color(QPalette::Text), spin->palette().color(QPalette::Base));
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

    d.rbtnFloatDefaultDecimalPlaces->click();
    EXPECT_EQ(spin->palette().color(QPalette::Text), spin->palette().color(QPalette::Base));
    d.rbtnFixedDefaultDecimalPlaces->click();
    Apply();
    // The number has survived the switch to Float and back, and replaces the stored 99.
    EXPECT_EQ(Settings->StartupDecimals(), 2);
}

TEST_F(GeneralOptions, ElementListShowsTheSeventeenElementsInTheirColours)
{
    D &d = Open();
    TZor_ExtStringGrid &list = d.grdTapeElementColors->Grid();
    // An assertion, as the checks below read rows up to 16. Cells and CellPaint take the column
    // first and then the row.
    ASSERT_EQ(list.RowCount(), 17);
    EXPECT_EQ(list.ColCount(), 1);
    EXPECT_EQ(list.Cells(0, 0), QStringLiteral("Tape"));
    EXPECT_EQ(list.Cells(0, 6), QStringLiteral("<  > Enclosed Lines"));
    EXPECT_EQ(list.Cells(0, 16), QStringLiteral("Annotations Column"));
    EXPECT_EQ(list.Row(), 0);
    EXPECT_EQ(d.lblSelectedElement->text(), QStringLiteral("Tape"));
    // Each row painted in its element's colours.
    const TTapeColorScheme &scheme = d.WorkingScheme();
    // The expected colours come from the working scheme itself, so the test checks that list and
    // scheme agree, not which colours are the defaults.
    EXPECT_EQ(list.CellPaint(0, 8).Background, ColorLib::ToQColor(scheme.GetCellColor(0, 3, 0)));
    EXPECT_EQ(list.CellPaint(0, 2).Background, ColorLib::ToQColor(scheme.GetCellColor(2, 0, 0)));
    EXPECT_EQ(list.CellPaint(0, 14).TextColor, ColorLib::ToQColor(scheme.GetCellFontColor(0, 0, 5)));
}

TEST_F(GeneralOptions, TransparentOnlyForNegativeAndTotalNumbers)
{
    D &d = Open();
    // Brings the Colors page to the front: isVisible is true only when the parents are visible
    // too, so on another page the button would count as hidden for every element.
    d.pgeGeneralOptions->setCurrentIndex(2);
    for (int row = 0; row < D::ElementCount; ++row) {
        d.grdTapeElementColors->Grid().SetRow(row);
        const QString name = D::ElementRowName(row);
        EXPECT_EQ(d.lblSelectedElement->text(), name);
        const bool numbers = name == QStringLiteral("Negative Numbers") || name == QStringLiteral("Total Numbers");
        EXPECT_EQ(d.rbtnBackgroundTransparent->isVisible(), numbers) << name.toStdString();
    }
}

TEST_F(GeneralOptions, ColourModesAndChosenColoursGoToTheWorkingSchemeUntilApply)
{
    Settings->SetCustomColors(QStringLiteral("ColorA=C0C0C0"));
    D &d = Open();
    SelectElement(QStringLiteral("Negative Numbers"));
    // Transparent needs no colour and opens no dialog, which the count of one request further down
    // confirms.
    d.rbtnBackgroundTransparent->click();
    EXPECT_EQ(d.SelectedElement().BackgroundMode, u't');
    EXPECT_TRUE(d.rbtnBackgroundTransparent->isChecked());

    SelectElement(QStringLiteral("Group Total Lines"));
    Dialogs.ColorAnswers.push_back(TDialogRecorder::TColorAnswer{QColor(0x12, 0x34, 0x56), QStringLiteral("ColorA=563412")});
    // Choosing Specified opens the colour dialog at once, so its answer has to be waiting already.
    d.rbtnBackgroundSpecified->click();
    ASSERT_EQ(Dialogs.ColorRequests.size(), 1u);
    EXPECT_EQ(Dialogs.ColorRequests[0].Title, QStringLiteral("Background Color"));
    EXPECT_EQ(Dialogs.ColorRequests[0].CustomColors, QStringLiteral("ColorA=C0C0C0"));
    EXPECT_EQ(d.SelectedElement().BackgroundMode, u's');
    EXPECT_EQ(d.SelectedElement().BackgroundColor, TColor::FromRGB(0x12, 0x34, 0x56));
    EXPECT_EQ(d.grdTapeElementColors->Grid().CellPaint(0, RowOf(QStringLiteral("Group Total Lines"))).Background,
              QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Settings->CustomColors(), QStringLiteral("ColorA=563412")) << "stored at once";

    Dialogs.ColorAnswers.push_back(TDialogRecorder::TColorAnswer{QColor(0xFF, 0, 0), QStringLiteral("ColorA=0000FF")});
    d.btnChooseFontColor->click();
    EXPECT_EQ(Dialogs.ColorRequests[1].Title, QStringLiteral("Font Color"));
    // The second request carries the custom colours returned by the first, so they are passed on
    // while the dialog is still open.
    EXPECT_EQ(Dialogs.ColorRequests[1].CustomColors, QStringLiteral("ColorA=563412"));
    EXPECT_EQ(d.SelectedElement().TextMode, u's');
    EXPECT_TRUE(d.rbtnFontSpecified->isChecked());

    // A cancelled colour dialog changes nothing, and the buttons show the
    // element's modes again.
    SelectElement(QStringLiteral("Tape"));
    Dialogs.ColorAnswers.push_back(std::nullopt);
    // The click itself checks the button, so after the cancelled dialog the buttons must be set
    // back from the element's mode, which is still 'd'.
    d.rbtnFontSpecified->click();
    EXPECT_EQ(d.SelectedElement().TextMode, u'd');
    EXPECT_TRUE(d.rbtnFontDefault->isChecked());
    EXPECT_FALSE(d.rbtnFontSpecified->isChecked());
    EXPECT_EQ(Settings->CustomColors(), QStringLiteral("ColorA=0000FF"));

    // Nothing reaches the settings' scheme before Apply.
    TTapeColorElementParams stored;
    // Another element is selected by now, so what is found after Apply also shows that the whole
    // scheme is stored and not just the selected element.
    Settings->TapeScreenColorScheme().GetElement(TapeColorElement::GroupTotalLines, stored);
    EXPECT_EQ(stored.BackgroundMode, u'd');
    Apply();
    Settings->TapeScreenColorScheme().GetElement(TapeColorElement::GroupTotalLines, stored);
    EXPECT_EQ(stored.BackgroundMode, u's');
    EXPECT_EQ(stored.BackgroundColor, TColor::FromRGB(0x12, 0x34, 0x56));
    EXPECT_EQ(stored.TextMode, u's');
    Settings->TapeScreenColorScheme().GetElement(TapeColorElement::NegativeNumbers, stored);
    EXPECT_EQ(stored.BackgroundMode, u't');
}

// The custom colours are stored as soon as the colour dialog is accepted, so Cancel does not undo
// them. The element's colour and the font wait for Apply and are dropped.
TEST_F(GeneralOptions, CancelKeepsOnlyTheCustomColours)
{
    D &d = Open();
    SelectElement(QStringLiteral("Entries Column"));
    Dialogs.ColorAnswers.push_back(TDialogRecorder::TColorAnswer{QColor(9, 9, 9), QStringLiteral("ColorB=090909")});
    d.btnChooseBackgroundColor->click();
    Dialogs.FontAnswers.push_back(QFont(QStringLiteral("Times"), 11));
    d.btnChooseFont->click();
    d.btnCancel->click();
    TDialogRecorder::FreeClosed();
    EXPECT_EQ(Settings->CustomColors(), QStringLiteral("ColorB=090909"));
    EXPECT_EQ(ReadSettings(*Settings), First());
    TTapeColorElementParams stored;
    Settings->TapeScreenColorScheme().GetElement(TapeColorElement::EntriesColumn, stored);
    EXPECT_EQ(stored.BackgroundMode, u'd');
}

TEST_F(GeneralOptions, FontChooserStartsFromTheStoredFontAndTakesSizesEightToTwelve)
{
    struct TCase {
        int Chosen;
        const char *Shown;
    };
    // A chosen size is brought to the nearer end of 8 to 12: 4 is shown as 8 and 20 as 12, while
    // 10 stays.
    const TCase cases[] = {{4, "8"}, {8, "8"}, {10, "10"}, {12, "12"}, {20, "12"}};
    D &d = Open();
    for (const TCase &c : cases) {
        QFont chosen(QStringLiteral("Times"), c.Chosen);
        chosen.setBold(true);
        Dialogs.FontAnswers.push_back(chosen);
        d.btnChooseFont->click();
        EXPECT_EQ(d.lblFontSizeValue->text(), QLatin1StringView(c.Shown));
        EXPECT_EQ(d.lblFontNameValue->text(), QStringLiteral("Times"));
        EXPECT_TRUE(d.chkFontStyleBold->isChecked());
    }
    // Every time preset with the stored font, not the one chosen before.
    for (const QFont &preset : Dialogs.FontRequests) {
        EXPECT_EQ(preset.family(), QStringLiteral("Courier"));
        EXPECT_EQ(preset.pointSize(), 9);
    }
    // A cancelled font dialog changes nothing.
    d.btnChooseFont->click();
    // No answer was queued for the last click, which counts as cancelling. The 12 is left over
    // from the case that chose 20.
    EXPECT_EQ(d.lblFontSizeValue->text(), QStringLiteral("12"));
    Apply();
    EXPECT_EQ(Settings->TapeScreenFont().family(), QStringLiteral("Times"));
    EXPECT_EQ(Settings->TapeScreenFont().pointSize(), 12);
    EXPECT_TRUE(Settings->TapeScreenFont().bold());
    // The stored font was italic and the chosen one is not, so the style is taken over from the
    // chosen font and not merged with the old one.
    EXPECT_FALSE(Settings->TapeScreenFont().italic());
}

TEST_F(GeneralOptions, HelpOpensTheActivePagesTopic)
{
    // Listed in the order of the tabs, because the loop uses one index for the page, its title and
    // its help topic.
    const std::pair<const char *, int> pages[] = {{"Misc", 11700},          {"Data Entry", 11500},
                                                  {"Colors", 11100},        {"Totals", 12000},
                                                  {"Tape Screen Font", 11900}, {"Tape Config", 12500},
                                                  {"Confirm Msgs", 11300}};
    D &d = Open();
    ASSERT_EQ(d.pgeGeneralOptions->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.pgeGeneralOptions->tabText(i), QLatin1StringView(pages[i].first));
        d.pgeGeneralOptions->setCurrentIndex(i);
        d.btnHelp->click();
        // One request per click is expected, so after page i the list must hold i + 1 entries;
        // only then is the last one known to be this page's.
        ASSERT_EQ(Dialogs.HelpContexts.size(), size_t(i + 1));
        EXPECT_EQ(Dialogs.HelpContexts.back(), pages[i].second);
    }
    EXPECT_FALSE(Dialog.isNull()) << "Help leaves the dialog open";
}

TEST_F(GeneralOptions, DataEntryOutOfRangeIsKeptAndDecimalKeyBecomesNormal)
{
    // The buttons stand for 1 to 5, so 0 checks none of them, and Apply must then leave the stored
    // value alone. The 7 below matches no decimal-key item either, but there the first item is
    // selected and its 0 replaces the stored value.
    Settings->SetDefaultDataEntry(0);
    Settings->SetDefaultDecimalKeyState(7);
    D &d = Open();
    for (QRadioButton *D::*button : DataEntryButtons)
        EXPECT_FALSE((d.*button)->isChecked());
    EXPECT_EQ(d.rgrpDefaultDecimalKeyCharacter->ItemIndex(), 0);
    Apply();
    EXPECT_EQ(Settings->DefaultDataEntry(), 0);
    EXPECT_EQ(Settings->DefaultDecimalKeyState(), 0);
}

} // namespace
