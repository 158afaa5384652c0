// Hand-built tapes for the tape tests: a grid with fixed text metrics, a
// mediator, and a calculator whose rows are written line by line with their
// line codes, entries and properties.
#pragma once

#include "qvCalObj.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

// One tape line: its line code, entry text and property list.
struct TLineSpec {
    TLineSpec(QString code, QString entry = QString(), QString params = QString())
        : Code(std::move(code)), Entry(std::move(entry)), Params(std::move(params))
    {
    }
    QString Code;
    QString Entry;
    QString Params;
};

// A calculator whose protected state the tests may set.
class TTestCalculator : public TCalculator {
public:
    using TCalculator::TCalculator;
    TSettings &Settings() { return m_settings; }
};

class TTestTape {
public:
    explicit TTestTape(std::shared_ptr<TFixedTextMetrics> metrics = std::make_shared<TFixedTextMetrics>())
        : Metrics(std::move(metrics)), Grid(Metrics)
    {
        Grid.SetClientSize(600, 400);
        Calc = std::make_unique<TTestCalculator>(Grid, &Mediator);
    }

    // Replaces the tape's lines (line n is row n).
    TTestTape &Build(std::initializer_list<TLineSpec> lines) { return Build(std::vector<TLineSpec>(lines)); }
    TTestTape &Build(const std::vector<TLineSpec> &lines)
    {
        Calc->FreeAllRowParams();
        Grid.SetRowCount(static_cast<int>(lines.size()) + 1);
        int row = 1;
        for (const TLineSpec &line : lines) {
            Grid.SetCells(Calc->EntriesColumn(), row, line.Entry);
            Grid.SetCells(Calc->SymbolsColumn(), row, line.Code);
            Calc->SetRowParams(line.Params, row);
            ++row;
        }
        return *this;
    }

    TCalculator &operator*() { return *Calc; }
    TCalculator *operator->() { return Calc.get(); }

    std::shared_ptr<TFixedTextMetrics> Metrics;
    TZor_ExtStringGrid Grid;
    TStMediator Mediator;
    std::unique_ptr<TTestCalculator> Calc;
};

// Runs a finder and gives its row, -1 when it fails; checks that a failing
// finder also sets its result to -1.
template <class Finder>
int FindRow(Finder finder)
{
    int found = 12345;
    const bool ok = finder(found);
    EXPECT_EQ(ok, found >= 0) << "result and answer disagree";
    if (!ok) {
        EXPECT_EQ(found, -1) << "a failing finder leaves -1";
    }
    return ok ? found : -1;
}

// A valid link command of a kind ("S" or "D") for an id of 16 digits.
inline QString LinkCmd(QChar kind, const QString &id, const QString &suffix = QString())
{
    QString command = QStringLiteral("A") + kind + QStringLiteral("+") + id;
    if (!suffix.isEmpty())
        command += QStringLiteral(",") + suffix;
    return command;
}
