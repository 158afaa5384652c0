/*
 * Gives the shared confirmation pop-up the two message numbers of the total type question and
 * hands out its single instance.
 */
#include "qvNewTot.h"

namespace {

constexpr int UM_SpecifyTapeTotalType = 1138;
constexpr int UM_RefreshTotalType = 1137;

using TInstance = TConfirmPopupInstance<TfrmConfirmNewTotalType>;

} // namespace

TfrmConfirmNewTotalType::TfrmConfirmNewTotalType(QWidget *owner, TPoster poster)
    : TfrmConfirmPopup(owner, std::move(poster), UM_SpecifyTapeTotalType, UM_RefreshTotalType)
{
    setObjectName(QStringLiteral("frmConfirmNewTotalType"));
}

namespace qvNewTot {

TfrmConfirmNewTotalType *GetConfirmNewTotalTypeForm(QWidget *owner, TfrmConfirmPopup::TPoster poster)
{
    return TInstance::Get(owner, std::move(poster));
}

// Turns false as soon as the question is answered, even though the form itself is deleted a little
// later.
bool IsConfirmNewTotalTypeFormOpen()
{
    return TInstance::Open() != nullptr;
}

TfrmConfirmNewTotalType *ConfirmNewTotalTypeForm()
{
    return TInstance::Open();
}

} // namespace qvNewTot
