// The one-function line groups: unit splits (feet as feet and inches, hours
// as hours and minutes, ...), time texts as one unit, AsFraction and
// AsRatio. Every member is described by a row of a table and built by one
// class per recipe; DivMod, a one-function group with rows of its own, is
// not among them.
#pragma once

#include "LineGroupBase.h"

#include <memory>
#include <vector>

namespace OneFunctionLineGroups {

// One object per member, in the order of the table.
std::vector<std::unique_ptr<TLineGroupBase>> Make();

} // namespace OneFunctionLineGroups
