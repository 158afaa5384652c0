/*
 * Gives the shared confirmation pop-up the two message numbers of the decimals question and hands
 * out its single instance.
 */
#include "qvNewDec.h"

namespace {

constexpr int UM_SpecifyTapeDecimals = 1131;
constexpr int UM_RefreshTapeDecimals = 1130;

using TInstance = TConfirmPopupInstance<TfrmConfirmNewDecimals>;

} // namespace

TfrmConfirmNewDecimals::TfrmConfirmNewDecimals(QWidget *owner, TPoster poster)
    : TfrmConfirmPopup(owner, std::move(poster), UM_SpecifyTapeDecimals, UM_RefreshTapeDecimals)
{
    setObjectName(QStringLiteral("frmConfirmNewDecimals"));
}

namespace qvNewDec {

// While an unanswered pop-up exists it is returned as it is, and the owner and poster passed here
// are not used.
TfrmConfirmNewDecimals *GetConfirmNewDecimalsForm(QWidget *owner, TfrmConfirmPopup::TPoster poster)
{
    return TInstance::Get(owner, std::move(poster));
}

bool IsConfirmNewDecimalsFormOpen()
{
    return TInstance::Open() != nullptr;
}

TfrmConfirmNewDecimals *ConfirmNewDecimalsForm()
{
    return TInstance::Open();
}

} // namespace qvNewDec
