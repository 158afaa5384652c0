// The line-group function descriptors: what each line-group function
// declares to the tape (the id of its line group, the number of lines
// between the group's opening and closing lines, its pick-list category and
// the text it takes after its name). A descriptor computes nothing; the line
// group registered under its id builds the lines.
#pragma once

#include "FunctionNames.h"
#include "qxGloTyp_functions.h"

#include <memory>
#include <span>

class TFunctionFactory;

// What a line-group function takes after its name.
enum class TLineGroupArgument {
    None,          // nothing
    PositiveWhole, // optionally a whole number above 0 (a denominator)
    Divisor,       // an unsigned number other than 0 (DivMod)
};

struct TLineGroupDescriptorRow {
    const char *Name;
    const char *Id; // written into the lines of the group, so kept in documents
    TFunctionCategory Category = TFunctionCategory::UnitLineGroup;
    TLineGroupArgument Argument = TLineGroupArgument::None;
    int LineCount = 4;
};

namespace LineGroupDescriptors {

// The 83 descriptors.
std::span<const TLineGroupDescriptorRow> Rows();
std::unique_ptr<TFunctionBase> Make(const TLineGroupDescriptorRow &row, const QString &name);
// One maker for every row.
void AddMakers(TFunctionFactory &factory);

} // namespace LineGroupDescriptors

// DivMod: the divisor after the name is required, unsigned, not 0 and of at
// most 18 significant digits.
class TDivModLineGroup_Function : public TOneArgLineGroupFunctionBase {
public:
    explicit TDivModLineGroup_Function(QString name);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
};
