// qxGloObj: the application mediator and the global objects that live from
// the creation of the main window to its destruction, created and freed in
// a fixed order: the settings, the page layout defaults and the divide
// character rules register their events on the mediator, so it is created
// before and freed after all of them.
#pragma once

class QWidget;
class TApplControlData;
class TEntryCellErrorInfo;
class TEntryFunctionList;
class TEntryFunctionMasterList;
class TExpressionServices;
class TFunctionParams;
class TFunctionRegistry;
class TLineGroupManager;
class TPageContentsList;
class TPageLayoutDefaults;
class TPrintColPropList;
class TStExpression;
class TStMediator;
class TDivideOperCharRules;
class TZor_HintWindow;

namespace qxGloObj {

TStMediator &CreateMediator();
// Frees the mediator; nothing may send an event afterwards.
void FreeMediator();
// nullptr outside CreateMediator and FreeMediator.
TStMediator *ApplicationMediator();

// Builds the global objects in their order and puts them in place as the
// program's: the conversion spellings of the locale, the expression
// services, the function lists, the line-group manager, the print lists,
// the settings (defaults only; nothing is read yet), the hint window (a
// component of the owner when one is given), the page layout defaults over
// the settings file and the divide character rules, then the entry
// characters. Raises ERegistryError when the function tables do not fit;
// nothing is left built then. The mediator is not owned.
void CreateGlobalObjects(TStMediator *mediator, QWidget *owner = nullptr);
// Frees them in the reverse order and puts back what was in place before.
// The hint window goes with its owner, when it has one.
void FreeGlobalObjects();
bool GlobalObjectsExist();

// Each nullptr while the objects do not exist.
TFunctionParams *FunctionParams();
TExpressionServices *ExpressionServices();
TStExpression *ExpressionEvaluator();
TEntryCellErrorInfo *EntryCellErrorInfo();
TFunctionRegistry *FunctionRegistry();
TEntryFunctionMasterList *EntryFunctionMasterList();
TEntryFunctionList *TypedNameList();
TLineGroupManager *LineGroupManager();
TPrintColPropList *PrintColPropList();
TPageContentsList *PageContentsList();
TApplControlData *ApplControlData();
TZor_HintWindow *HintWindow();
TPageLayoutDefaults *PageLayoutDefaults();
TDivideOperCharRules *DivideOperCharRules();

} // namespace qxGloObj
