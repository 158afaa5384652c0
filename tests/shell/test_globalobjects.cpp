// The global objects: what they put in place and register while they exist,
// and that freeing them takes it all back.
#include "LineGroupManager.h"
#include "LocaleInfo.h"
#include "MessageBoxRecorder.h"
#include "TemporaryUserFolders.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvPLDOb.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "tZorHint.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test creates the global objects in its own body, on the fixture's mediator or one made for
// the test. The members set up the surroundings first and are destroyed in reverse order once the
// objects are gone.
class GlobalObjects : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, and before the members go, so the
    // objects can still take their events off the mediator. After a test that has freed them
    // already, this is a second call that finds nothing to free.
    ~GlobalObjects() override { qxGloObj::FreeGlobalObjects(); }

    // Goes through EventNames in order, so the result equals that list exactly when all its events
    // are handled.
    QStringList HandledEvents() const
    {
        QStringList handled;
        for (const QString &name : EventNames)
            if (Mediator.IsHandled(name))
                handled << name;
        return handled;
    }

    // Some of each kind the objects register.
    const QStringList EventNames = {
        QStringLiteral("ApplCtl_GetStartupDecimalPlaces"), QStringLiteral("ApplCtl_GetDefaultTrigUnits"),
        QStringLiteral("ApplCtl_ConfirmDeleteTableCol"),   QStringLiteral("ApplCtl_SetMaxTableDataCols"),
        QStringLiteral("ApplCtl_GetFileShutdownConfig"),   QStringLiteral("PLDefaults_GetPageLayoutDefaultsObject"),
        QStringLiteral("PLDefaults_GetDefaultTapeTitle"),  QStringLiteral("GloObj_GetDivideOperCharRulesObj"),
    };

    LocaleInfo::TScopedLocale m_locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters m_characters;
    TMessageBoxRecorder Boxes;
    TTemporaryUserFolders User;
    TStMediator Mediator;
};

} // namespace

TEST_F(GlobalObjects, TheirEventsComeAndGoWithThem)
{
    EXPECT_EQ(Mediator.Count(), 0);
    qxGloObj::CreateGlobalObjects(&Mediator);
    EXPECT_TRUE(qxGloObj::GlobalObjectsExist());
    EXPECT_EQ(HandledEvents(), EventNames);
    // 29 of the settings, the page layout defaults' and the divide rules'.
    const int count = Mediator.Count();
    EXPECT_GT(count, 30);

    const auto defaults = Mediator.Ask<TMedObjectReference>(QStringLiteral("PLDefaults_GetPageLayoutDefaultsObject"));
    ASSERT_TRUE(defaults);
    // Compares addresses: the event must hand out the global object itself, not a copy.
    EXPECT_EQ(defaults->Get<TPageLayoutDefaults>(), qxGloObj::PageLayoutDefaults());
    const auto rules = Mediator.Ask<TMedObjectReference>(QStringLiteral("GloObj_GetDivideOperCharRulesObj"));
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Get<TDivideOperCharRules>(), qxGloObj::DivideOperCharRules());
    // The settings answer with their construction defaults: nothing is read.
    const auto decimals = Mediator.Ask<TMedInteger>(QStringLiteral("ApplCtl_GetStartupDecimalPlaces"));
    ASSERT_TRUE(decimals);
    EXPECT_EQ(decimals->Value, 2);
    EXPECT_EQ(qxGloObj::ApplControlData()->SettingsFolder(),
              User.Path(QStringLiteral("config/Wendlecroft/Tallivorne")));
    EXPECT_TRUE(QFileInfo(User.Path(QStringLiteral("documents/TallivorneFiles"))).isDir());

    qxGloObj::FreeGlobalObjects();
    EXPECT_FALSE(qxGloObj::GlobalObjectsExist());
    EXPECT_EQ(HandledEvents(), QStringList());
    // The total also catches events that are not among the sample names.
    EXPECT_EQ(Mediator.Count(), 0);
    EXPECT_EQ(qxGloObj::ApplControlData(), nullptr);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(GlobalObjects, ATypedFunctionNameIsFoundFromTheFirstKey)
{
    ASSERT_EQ(qvEntFun::TypedNameList(), nullptr);
    qxGloObj::CreateGlobalObjects(&Mediator);
    // The lists are complete when the objects exist: the typed-name list
    // finds an alias's object in the master list.
    TEntryFunctionList *typed = qvEntFun::TypedNameList();
    ASSERT_EQ(typed, qxGloObj::TypedNameList());
    EXPECT_EQ(qvGloPrc::EntryFunctionMasterList(), qxGloObj::EntryFunctionMasterList());
    // Three letters are enough to find Round. Looking up the full name in the master list must
    // give the same pointer, so both lists refer to one object.
    TFunctionBase *round = typed->FindFunction(u"rou");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->FunctionName, QStringLiteral("Round"));
    EXPECT_EQ(qxGloObj::EntryFunctionMasterList()->FindFunction(u"round"), round);

    qxGloObj::FreeGlobalObjects();
    EXPECT_EQ(qvEntFun::TypedNameList(), nullptr);
    EXPECT_EQ(qvGloPrc::EntryFunctionMasterList(), nullptr);
}

TEST_F(GlobalObjects, TheProgramsObjectsAreTheirsWhileTheyExist)
{
    // Taken before the global objects exist. The same accessors must return other objects while
    // those exist and these again afterwards, which is checked by address.
    TLineGroupManager &fallbackGroups = LineGroupManager();
    TFunctionParams &fallbackParams = GlobalFunctionParams();
    TEntryCellErrorInfo &fallbackError = GlobalEntryCellErrorInfo();
    // A known character set beforehand, so that the last check can tell whether freeing brings it
    // back after the divide rules have replaced it.
    qvGloCon::SetEntryCharacters(u'/');
    ASSERT_EQ(qvGloCon::DivideOperChar(), QChar(u'/'));

    QWidget owner;
    qxGloObj::CreateGlobalObjects(&Mediator, &owner);
    EXPECT_EQ(&LineGroupManager(), qxGloObj::LineGroupManager());
    EXPECT_EQ(&GlobalFunctionParams(), qxGloObj::FunctionParams());
    EXPECT_EQ(&GlobalEntryCellErrorInfo(), qxGloObj::EntryCellErrorInfo());
    EXPECT_GT(LineGroupManager().Count(), 0);
    // The entry characters follow the divide rules.
    EXPECT_EQ(qvGloCon::DivideOperChar(), qxGloObj::DivideOperCharRules()->DivideChar());
    ASSERT_NE(qxGloObj::ExpressionEvaluator(), nullptr);
    ASSERT_NE(qxGloObj::PrintColPropList(), nullptr);
    ASSERT_NE(qxGloObj::PageContentsList(), nullptr);
    // The hint window is a component of the owner and goes with it.
    QPointer<TZor_HintWindow> hint = qxGloObj::HintWindow();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->parent(), &owner);

    qxGloObj::FreeGlobalObjects();
    EXPECT_EQ(&LineGroupManager(), &fallbackGroups);
    EXPECT_EQ(&GlobalFunctionParams(), &fallbackParams);
    EXPECT_EQ(&GlobalEntryCellErrorInfo(), &fallbackError);
    EXPECT_EQ(qvGloCon::DivideOperChar(), QChar(u'/'));
    // Freeing clears the global pointer but leaves the window alive, because it belongs to the
    // owner, which deletes it at the end of the test.
    EXPECT_TRUE(hint);
    EXPECT_EQ(qxGloObj::HintWindow(), nullptr);
}

TEST_F(GlobalObjects, TheMediatorIsMadeAndFreed)
{
    EXPECT_EQ(qxGloObj::ApplicationMediator(), nullptr);
    TStMediator &mediator = qxGloObj::CreateMediator();
    EXPECT_EQ(qxGloObj::ApplicationMediator(), &mediator);
    qxGloObj::CreateGlobalObjects(&mediator);
    EXPECT_TRUE(mediator.IsHandled(QStringLiteral("ApplCtl_GetDefaultTrigUnits")));
    // The objects go before the mediator, since they remove their events from it. The reference is
    // read once more here and is no longer valid after FreeMediator.
    qxGloObj::FreeGlobalObjects();
    EXPECT_EQ(mediator.Count(), 0);
    qxGloObj::FreeMediator();
    EXPECT_EQ(qxGloObj::ApplicationMediator(), nullptr);
}
