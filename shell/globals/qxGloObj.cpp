/*
 * Creates, holds and frees the program-wide objects, and gives the rest of the program plain
 * pointers to them. CreateGlobalObjects builds the whole set in one struct, and the accessors look
 * into it and answer nullptr while there is none. The mediator is kept apart because its raw
 * pointer is handed to several of the objects; it is to be created before them and freed after
 * them.
 */
#include "qxGloObj.h"

#include "ExprServices.h"
#include "LineGroupManager.h"
#include "PageLayoutDefaultsIniStore.h"
#include "ProgramObject.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvPLDOb.h"
#include "qxGloTyp.h"
#include "tZorHint.h"

#include <QPointer>

#include <optional>

#include <memory>

namespace {

// The objects in the order they are made; members go in the reverse order,
// which is the order they are freed in.
struct TGlobalObjects {
    TGlobalObjects(TStMediator *mediator, QWidget *owner)
    {
        qvGloPrc::SetConversionFunctionSpellings();
        FunctionParams = std::make_unique<TFunctionParams>();
        // Puts the object in place as the program's current one through the setter. The holder is
        // declared after the object it points to, so it goes first when the set is freed.
        FunctionParamsInPlace.emplace(&SetGlobalFunctionParams, FunctionParams.get());
        Expressions = std::make_unique<TExpressionServices>();
        EntryCellErrorInfo = std::make_unique<TEntryCellErrorInfo>();
        EntryCellErrorInfoInPlace.emplace(&SetGlobalEntryCellErrorInfo, EntryCellErrorInfo.get());
        Functions = std::make_unique<TFunctionRegistry>(qvGloPrc::IsUSMeasurement());
        FunctionLists = std::make_unique<TScopedFunctionLists>(*Functions);
        LineGroups = std::make_unique<TLineGroupManager>();
        LineGroupsInPlace.emplace(&SetLineGroupManager, LineGroups.get());
        PrintColProps = std::make_unique<TPrintColPropList>();
        PageContents = std::make_unique<TPageContentsList>();
        Settings = std::make_unique<TApplControlData>(mediator, TShellFolderPaths::FromSystem());
        // With an owner, this struct only watches the window and doesn't delete it. Without one,
        // OwnHint takes it over, so it is freed with the set.
        Hint = new TZor_HintWindow(owner);
        if (!owner)
            OwnHint.reset(Hint.data());
        // The store is built on the settings and the page layout defaults on the store, so these
        // three must be made, and declared, in this order.
        DefaultsStore = std::make_unique<TPageLayoutDefaultsIniStore>(*Settings);
        PageLayoutDefaults = std::make_unique<TPageLayoutDefaults>(
            mediator, DefaultsStore.get(), [](const QString &text, const QString &caption) {
                ShowMessageBox(text, caption);
            });
        DivideRules = std::make_unique<TDivideOperCharRules>(mediator);
        EntryCharacters = std::make_unique<qvGloCon::TScopedEntryCharacters>();
        // The divide character comes from the rules made just above, so this has to follow them.
        qvGloCon::SetEntryCharacters(DivideRules->DivideChar());
    }

    std::unique_ptr<TFunctionParams> FunctionParams;
    std::optional<TScopedProgramObject<TFunctionParams>> FunctionParamsInPlace;
    std::unique_ptr<TExpressionServices> Expressions;
    std::unique_ptr<TEntryCellErrorInfo> EntryCellErrorInfo;
    std::optional<TScopedProgramObject<TEntryCellErrorInfo>> EntryCellErrorInfoInPlace;
    std::unique_ptr<TFunctionRegistry> Functions;
    std::unique_ptr<TScopedFunctionLists> FunctionLists;
    std::unique_ptr<TLineGroupManager> LineGroups;
    std::optional<TScopedProgramObject<TLineGroupManager>> LineGroupsInPlace;
    std::unique_ptr<TPrintColPropList> PrintColProps;
    std::unique_ptr<TPageContentsList> PageContents;
    std::unique_ptr<TApplControlData> Settings;
    // Becomes null by itself when the window is deleted elsewhere, so HintWindow never hands out a
    // dangling pointer.
    QPointer<TZor_HintWindow> Hint;
    std::unique_ptr<TZor_HintWindow> OwnHint; // without an owner
    std::unique_ptr<TPageLayoutDefaultsIniStore> DefaultsStore;
    std::unique_ptr<TPageLayoutDefaults> PageLayoutDefaults;
    std::unique_ptr<TDivideOperCharRules> DivideRules;
    std::unique_ptr<qvGloCon::TScopedEntryCharacters> EntryCharacters;
};

std::unique_ptr<TStMediator> g_mediator;
std::unique_ptr<TGlobalObjects> g_objects;

// Takes a pointer to one of the struct's unique_ptr members, so the check for a missing set is
// written once for most accessors.
template <class T>
T *Get(std::unique_ptr<T> TGlobalObjects::*member)
{
    return g_objects ? (g_objects.get()->*member).get() : nullptr;
}

} // namespace

namespace qxGloObj {

TStMediator &CreateMediator()
{
    // A second call would free the former mediator, and pointers taken from it earlier would no
    // longer be valid.
    g_mediator = std::make_unique<TStMediator>();
    return *g_mediator;
}

void FreeMediator()
{
    g_mediator.reset();
}

TStMediator *ApplicationMediator()
{
    return g_mediator.get();
}

void CreateGlobalObjects(TStMediator *mediator, QWidget *owner)
{
    Q_ASSERT(!g_objects);
    // g_objects is assigned only once the whole set is built. Until then the accessors below
    // answer nullptr, so the constructors of the objects must be given what they need as
    // arguments.
    g_objects = std::make_unique<TGlobalObjects>(mediator, owner);
}

void FreeGlobalObjects()
{
    // reset clears the pointer before it deletes the set, so the accessors already answer nullptr
    // while the objects are being destroyed.
    g_objects.reset();
}

bool GlobalObjectsExist()
{
    return g_objects != nullptr;
}

TFunctionParams *FunctionParams() { return Get(&TGlobalObjects::FunctionParams); }
TExpressionServices *ExpressionServices() { return Get(&TGlobalObjects::Expressions); }
TStExpression *ExpressionEvaluator()
{
    // The evaluator is part of the expression services and lives only as long as they do, so the
    // pointer mustn't be kept beyond FreeGlobalObjects.
    return g_objects ? &g_objects->Expressions->Evaluator() : nullptr;
}
TEntryCellErrorInfo *EntryCellErrorInfo() { return Get(&TGlobalObjects::EntryCellErrorInfo); }
TFunctionRegistry *FunctionRegistry() { return Get(&TGlobalObjects::Functions); }
TEntryFunctionMasterList *EntryFunctionMasterList()
{
    // The master list and the typed names both belong to the function registry and go with it.
    return g_objects ? &g_objects->Functions->MasterList() : nullptr;
}
TEntryFunctionList *TypedNameList()
{
    return g_objects ? &g_objects->Functions->TypedNames() : nullptr;
}
TLineGroupManager *LineGroupManager() { return Get(&TGlobalObjects::LineGroups); }
TPrintColPropList *PrintColPropList() { return Get(&TGlobalObjects::PrintColProps); }
TPageContentsList *PageContentsList() { return Get(&TGlobalObjects::PageContents); }
TApplControlData *ApplControlData() { return Get(&TGlobalObjects::Settings); }
TZor_HintWindow *HintWindow()
{
    return g_objects ? g_objects->Hint.data() : nullptr;
}
TPageLayoutDefaults *PageLayoutDefaults() { return Get(&TGlobalObjects::PageLayoutDefaults); }
TDivideOperCharRules *DivideOperCharRules() { return Get(&TGlobalObjects::DivideRules); }

} // namespace qxGloObj
