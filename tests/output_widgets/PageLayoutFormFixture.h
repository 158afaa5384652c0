// The Page Layout window on a real document: a main tape with a few lines,
// a memory tape and auxiliary tapes A ("Rent") and C, on a fake printer of
// letter paper at 600 pixels an inch. The test answers the application's
// events, counts beeps and keeps the page layout defaults in a fake store.
#pragma once

#include "CommonDialogs.h"
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"
#include "FakePrinter.h"
#include "FakeSettingsStore.h"
#include "HelpContext.h"
#include "MessageBoxRecorder.h"
#include "PlatformPrinter.h"
#include "Pglayout.h"
#include "RadioGroup.h"
#include "qvPLDOb.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxPLObj.h"
#include "tRptProp.h"
#include "tZorHint.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// What Apply may change of a document, as text: the page layout's values,
// both report properties and the table's printed texts.
inline std::vector<std::string> PrintSettingsLines(const TQvFile &doc)
{
    const TTapePageLayout &l = doc.PageLayout();
    std::vector<std::string> out;
    out.push_back(QStringLiteral("tape %1%2%3%4%5%6%7 groups %8/%9 style %10")
                      .arg(l.ShowPageNumbers())
                      .arg(l.ShowColumnHeadings())
                      .arg(l.ShowVertLines())
                      .arg(l.ShowHorzLines())
                      .arg(l.ShowTapeBorderLines())
                      .arg(l.ShowFilenameFooter())
                      .arg(l.PrintEmbedDashedLine)
                      .arg(l.AutoCalcColGroups())
                      .arg(l.NumberOfColGroups())
                      .arg(l.GetTapePrintFontTLAdj())
                      .toStdString());
    out.push_back(QStringLiteral("table %1%2%3%4%5%6%7 lines %8 groups %9/%10")
                      .arg(l.ShowTablePageNumbers())
                      .arg(l.ShowTableColumnHeadings())
                      .arg(l.ShowTableVertLines())
                      .arg(l.ShowTableHorzLines())
                      .arg(l.ShowTableBorderLines())
                      .arg(l.ShowTableFilenameFooter())
                      .arg(l.ShowTableBlankLines())
                      .arg(l.TableLinesPerGroup())
                      .arg(l.AutoCalcTableColGroups())
                      .arg(l.TableNumberOfColGroups())
                      .toStdString());
    out.push_back("print fields " + std::to_string(l.PrintFields().Count()));
    for (const TZor_ReportProperties *r : {&doc.TapeReport(), &doc.TableReport()})
        out.push_back(QStringLiteral("report %1 units %2 margins %3 %4 %5 %6 font %7 %8")
                          .arg(r->Orientation())
                          .arg(static_cast<int>(r->Units()))
                          .arg(r->LeftMarginPixels())
                          .arg(r->RightMarginPixels())
                          .arg(r->TopMarginPixels())
                          .arg(r->BottomMarginPixels())
                          .arg(r->Font().family())
                          .arg(r->Font().pointSize())
                          .toStdString());
    TTableManager &tables = doc.TableManager();
    if (tables.GetTableCount() > 0)
        for (TResultsTable *t = tables.GetFirstTable(); t; t = tables.GetNextTable())
            out.push_back((t->Title + u'|' + t->PageHeader + u'|' + t->NoteLines.join(u'/')).toStdString());
    return out;
}

class PageLayoutFormTest : public TDocumentTest {
protected:
    void SetUp() override
    {
        MakeDocument();
        Application.AddTyped<TMedParam, TMedPageLayoutFormParams>(
            QStringLiteral("FileMgr_GetPageLayoutFormParams"),
            [this](const TMedParam *, TMedPageLayoutFormParams *out) { Doc->States().GetPageLayoutFormParams(*out); });
        Application.Add(QStringLiteral("FileMgr_PageLayoutSettingsApplied"), [this](const TMedParam *, TMedParam *) {
            ++Applied;
            Doc->Commands().PageLayoutSettingsApplied();
        });
        Seams.HintWindow = [this] { return &HintWindow; };
        Seams.GetCustomColors = [this] { return CustomColors; };
        Seams.SetCustomColors = [this](const QString &text) { CustomColors = text; };
        m_previousHelp = SetHelpContextHandler([this](int context) { HelpContexts.push_back(context); });
    }
    void TearDown() override
    {
        delete Form.data();
        SetHelpContextHandler(std::move(m_previousHelp));
        if (Doc)
            ExpectRecalculationKeepsTapes(*Doc, "after the window");
    }

    // A new document of a main tape with two lines, in place of the one
    // before.
    void MakeDocument()
    {
        delete Form.data();
        Applied = 0;
        Boxes.Beeps = 0;
        Doc.reset();
        Doc = NewDocument(1, QStringLiteral("Accounts/Budget.tvd"));
        Keys.Type(Doc->MainTape(), QStringLiteral("12"), true);
        Keys.Type(Doc->MainTape(), QStringLiteral("30"), true);
    }

    // The memory tape and auxiliary tapes A, labelled "Rent", and C.
    void AddTapes()
    {
        Doc->PageSet().EnableMemory(true);
        ASSERT_EQ(Doc->PageSet().AddAuxTapePage(QStringLiteral("Aux A")), QStringLiteral("Aux A"));
        ASSERT_EQ(Doc->PageSet().AddAuxTapePage(QStringLiteral("Aux C")), QStringLiteral("Aux C"));
        Doc->Commands().SetTapeLabelByTapeName(QStringLiteral("Aux A"), QStringLiteral("Rent"));
        Keys.Type(*Doc->PageSet().FindTapeByName(QStringLiteral("Aux C")), QStringLiteral("7"), true);
        Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    }

    // Opens the window as File > Page Layout does, shown and active.
    TfrmPageLayout &Open()
    {
        Form = GetPageLayoutForm(nullptr, &Application, Seams);
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form));
        QApplication::processEvents();
        return *Form;
    }

    // Lets the posted checks run.
    static void Settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void ClickTab(QTabBar *bar, int index)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Settle();
    }
    void ClickPage(int outer, int inner = -1)
    {
        ClickTab(Form->pgePageLayout->tabBar(), outer);
        if (inner >= 0)
            ClickTab(Form->pgeTapePageLayout->tabBar(), inner);
    }
    // Replaces a box's text as the user does: click, select all, type.
    static void Retype(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // A check box or radio button is clicked on its indicator: a wide one
    // takes no click at its middle.
    void Click(QAbstractButton *button)
    {
        const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {},
                          indicator ? QPoint(6, button->height() / 2) : button->rect().center());
        Settle();
    }
    static QStringList TabCaptions(const QTabBar *bar)
    {
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i)
            captions << bar->tabText(i);
        return captions;
    }

    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter PinnedPrinter{Printer};
    TMessageBoxRecorder Boxes;
    TStMediator Application;
    TFakeSettingsStore Store;
    TPageLayoutDefaults Defaults{&Application, &Store};
    TZor_HintWindow HintWindow;
    TPageLayoutFormSeams Seams;
    QString CustomColors;
    std::vector<int> HelpContexts;
    std::unique_ptr<TQvFile> Doc;
    QPointer<TfrmPageLayout> Form;
    int Applied = 0;

private:
    THelpContextHandler m_previousHelp;
};
