// The start of the harnesses that work on documents without a window, and
// the clipboard of their runs.
#pragma once

#include "FuzzSupport.h"

#include "ClpBdLib.h"
#include "qvCalObj.h"

#include <optional>

namespace Fuzz {

// The run's Qt application; the tapes let no messages run and give no
// beeps; the standard separators and their entry characters.
inline void StartDocumentRun(char *program)
{
    StartGuiApplication(program);
    qvCalObj::SetProcessMessagesHandler([] {});
    qvCalObj::SetBeepHandler([] {});
    LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
    qvGloCon::SetEntryCharacters();
}

// A clipboard held in memory that counts its reads and writes.
class TFuzzClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override
    {
        ++Reads;
        return Content;
    }
    void SetText(const QString &text) override
    {
        Content = text;
        ++Writes;
    }
    std::optional<QString> Content;
    mutable int Reads = 0;
    int Writes = 0;
};

} // namespace Fuzz
