// The way Tab and Shift+Tab go through the main window's controls, as they
// lie: the documents' tabs, the document's page tabs, the visible tape or
// table, the keypad's angle buttons, then the controls in front in the
// status area; from the last back to the first. A tape or table keeps Tab
// for its cells, so a walk ends on it. A control hidden, disabled or
// covered by another layer of the status area is passed over.
#pragma once

#include <vector>

class QWidget;
class TfrmCalc;

namespace CalcTabOrder {

// The controls Tab goes through now, in order.
std::vector<QWidget *> Controls(TfrmCalc &window);
// Gives the keyboard to the control after (or before) the one that has it;
// from a control outside the order, to the first (or the last). False when
// no control takes it.
bool MoveFocus(TfrmCalc &window, bool next);

} // namespace CalcTabOrder
