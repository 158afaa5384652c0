// Helpers of the tape tests around the hand-built tapes of TapeHarness.h:
// finders, link commands and a tape of totals.
#pragma once

#include "TapeHarness.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Column kinds in test messages.
inline std::ostream &operator<<(std::ostream &out, TTapeColumn kind)
{
    return out << TapeColumnNumber(kind);
}

// Runs a finder and gives its row, -1 when it finds none.
template <class Finder>
int FindRow(Finder finder)
{
    const TFoundRow found = finder();
    EXPECT_TRUE(!found || *found >= 0) << "a found row is a grid row";
    return found.value_or(-1);
}

// A finder's answer as true and the row, or false and -1.
inline bool TakeRow(const TFoundRow &found, int &row)
{
    row = found.value_or(-1);
    return found.has_value();
}

// A range finder's answer as true and its first and last row, or false and
// -1 for both.
inline bool TakeRange(const std::optional<TRowRange> &range, int &first, int &last)
{
    first = range ? range->First : -1;
    last = range ? range->Last : -1;
    return range.has_value();
}

// A valid link command of a kind ("S" or "D") for an id of 16 digits.
inline QString LinkCmd(QChar kind, const QString &id, const QString &suffix = QString())
{
    QString command = QStringLiteral("A") + kind + QStringLiteral("+") + id;
    if (!suffix.isEmpty())
        command += QStringLiteral(",") + suffix;
    return command;
}

inline const QString TapeRule = QStringLiteral("==========");

// For reading clipboard records apart from a tape: every entry reads.
inline bool EveryEntryReads(const QString &, QChar)
{
    return true;
}

// Two series, a group total, a series and a grand total, then a series and a
// group total after the grand total.
inline void BuildTotalsTape(TTestTape &tape)
{
    tape.Build({
        {" ", "5"},                                                  // 1
        {"=", TapeRule},                                             // 2
        {"T", "5", "LID=AS+1111111111111111"},                       // 3
        {"Z", "0", "SDP=0"},                                         // 4
        {" ", "3.5"},                                                // 5
        {"=", TapeRule},                                             // 6
        {"T", "3.5", "TLSF=C"},                                      // 7
        {"Z", "0.0"},                                                // 8
        {"[", "", "STYP=gro"},                                       // 9
        {"g", "8.5", "STYP=gro"},                                    // 10
        {"]", "", "STYP=gro,TSD=SL,TSDS=V,TT=DE,SDP=1"},             // 11
        {" ", "2"},                                                  // 12
        {"=", TapeRule},                                             // 13
        {"T", "2", "SDP=0"},                                         // 14
        {"Z", "0", "SDP=0"},                                         // 15
        {"{", "", "STYP=gra"},                                       // 16
        {"T", "8.5", "STYP=gra"},                                    // 17
        {"T", "2", "STYP=gra"},                                      // 18
        {"=", TapeRule, "STYP=gra"},                                 // 19
        {"G", "10.5", "STYP=gra,LID=AD+2222222222222222,TLSF=I"},    // 20
        {"}", "", "STYP=gra,TSD=ST,TSDS=V,TT=DE,SDP=1"},             // 21
        {" ", "4"},                                                  // 22
        {"=", TapeRule},                                             // 23
        {"T", "4"},                                                  // 24
        {"Z", "0"},                                                  // 25
        {"[", "", "STYP=gro"},                                       // 26
        {"g", "4", "STYP=gro"},                                      // 27
        {"]", "", "STYP=gro,TSD=ST"},                                // 28
        {" ", ""},                                                   // 29
    });
}
