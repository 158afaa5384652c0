// A fixture for the functions typed into a tape: a new tape whose document
// gives it the program's function lists, entries typed and completed with
// Enter, and the tape's lines as "code|entry" texts.
#pragma once

#include "FunctionTestSupport.h"
#include "TapeDriver.h"

#include <memory>
#include <string>
#include <vector>

class TFunctionTapeTest : public TFunctionFamilyTest {
protected:
    TFunctionTapeTest();
    ~TFunctionTapeTest() override;

    // A new tape with the function lists of `registry` (the US-measurement
    // lists when none is given), with the decimals and rounding method
    // ("even" or "up") of its series.
    void NewTape(TFunctionRegistry &registry, int decimals = 99, const char *method = "up");
    void NewTape(int decimals = 99, const char *method = "up") { NewTape(m_registry, decimals, method); }
    // Each entry typed and completed with Enter.
    void TypeEntries(const std::vector<QString> &entries);
    std::vector<std::string> Lines();
    // `typed` after the entry `first` is refused with `message` and a beep;
    // the typed text waits on its line and nothing else changed.
    void ExpectRefused(const QString &first, const QString &typed, const std::string &message);

    qvGloCon::TScopedEntryCharacters m_chars;
    std::unique_ptr<TTestTape> Tape;
    std::unique_ptr<TTapeDriver> Driver;
};
