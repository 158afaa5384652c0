// Key sequences typed into a tape through the headless driver, under series
// settings and separators taken from the input's head. The rest is a script
// read as Latin-1: characters are typed (digits, operators, "=", blanks,
// parentheses, function names, quick commands, the divide sign), control
// characters stand for Enter, the editing and arrow keys, the clipboard
// keys, moving to another line and the Zero Total command (TScriptKey).
// Nothing may crash or trip a sanitizer.
//
// It also checks that a sequence ending on a fresh last line leaves lines a
// recalculation of every series does not change (line texts, codes and the
// running total); TV_FUZZ_RECALC=0 in the environment turns that check off.
#include "FuzzTape.h"

#include "ExprServices.h"


#include <cstdlib>
#include <string>
#include <vector>

using namespace Fuzz;

namespace {

bool g_checkRecalculation = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    static TExpressionServices expressions;
    const char *recalc = std::getenv("TV_FUZZ_RECALC");
    g_checkRecalculation = !recalc || std::string(recalc) != "0";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 3);
    TFuzzTape t;
    t.PickSeparators(input.Head().ConsumeIntegral<std::uint8_t>());
    ApplySettings(input.Head(), *t.Tape.Calc);
    t.Start();
    RunScript(input.TextLatin1(), t);
    if (g_checkRecalculation)
        CheckRecalculation(t, "a recalculation leaves the typed lines as they are");
    return 0;
}
