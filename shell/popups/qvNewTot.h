// qvNewTot: the pop-up that asks before the total type hours:minutes rounds
// the seconds of time values. OK posts message 1138; Cancel or closing
// posts 1137. One instance at most, owned by the main window.
#pragma once

#include "ConfirmPopup.h"

class TfrmConfirmNewTotalType : public TfrmConfirmPopup {
    Q_OBJECT
public:
    TfrmConfirmNewTotalType(QWidget *owner, TPoster poster);
};

namespace qvNewTot {

// The pop-up; made with the owner and the poster when none exists.
TfrmConfirmNewTotalType *GetConfirmNewTotalTypeForm(QWidget *owner, TfrmConfirmPopup::TPoster poster);
bool IsConfirmNewTotalTypeFormOpen();
// The open pop-up or nullptr.
TfrmConfirmNewTotalType *ConfirmNewTotalTypeForm();

} // namespace qvNewTot
