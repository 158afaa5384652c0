// qvNewDec: the pop-up that asks before fewer decimal places round values
// the user entered. OK posts message 1131 with the new places; Cancel or
// closing posts 1130. One instance at most, owned by the main window.
#pragma once

#include "ConfirmPopup.h"

class TfrmConfirmNewDecimals : public TfrmConfirmPopup {
    Q_OBJECT
public:
    TfrmConfirmNewDecimals(QWidget *owner, TPoster poster);

    // The places OK sends.
    void SetNewDecimals(int decimals) { m_decimals = decimals; }
    int NewDecimals() const { return m_decimals; }

protected:
    int OkLParam() const override { return m_decimals; }

private:
    int m_decimals = 0;
};

namespace qvNewDec {

// The pop-up; made with the owner and the poster when none exists.
TfrmConfirmNewDecimals *GetConfirmNewDecimalsForm(QWidget *owner, TfrmConfirmPopup::TPoster poster);
bool IsConfirmNewDecimalsFormOpen();
// The open pop-up or nullptr.
TfrmConfirmNewDecimals *ConfirmNewDecimalsForm();

} // namespace qvNewDec
