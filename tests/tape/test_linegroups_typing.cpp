// Line groups built, changed and removed through the tape's keys.
#include "LineGroupFixture.h"

namespace {

using TLineGroupTyping = TLineGroupTapeTest;

const std::string Rule = "=|==========";

TEST_F(TLineGroupTyping, Explore)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Driver.Enter();
    Driver.RunPending();
    for (auto &l : Lines()) std::cerr << l << "\n";
    std::cerr << Driver.LastMessage().toStdString() << "\n";
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5"));
    Driver.Enter();
    Driver.Type(QStringLiteral("FeetAsFeetInches"));
    Driver.Enter();
    Driver.RunPending();
    for (auto &l : Lines()) std::cerr << l << "\n";
    std::cerr << Driver.LastMessage().toStdString() << " focus " << Tape.Grid.Row() << "\n";
}

} // namespace
