// A progress of an export that records what the export showed and presses
// Cancel on request: at a label that contains a text, or after a number of
// questions.
#pragma once

#include "ExportProgress.h"

#include <QStringList>

#include <vector>

class TFakeExportProgress : public IExportProgress {
public:
    void Start(const QString &caption) override
    {
        Caption = caption;
        ++Starts;
        Open = true;
    }
    void SetLabel(const QString &text) override
    {
        Labels << text;
        if (!CancelAtLabel.isEmpty() && text.contains(CancelAtLabel))
            Cancelled = true;
    }
    void SetPosition(int position) override
    {
        if (Positions.empty() || Positions.back() != position)
            Positions.push_back(position);
    }
    bool CancelRequested() const override
    {
        ++Questions;
        if (CancelAfterQuestions > 0 && Questions >= CancelAfterQuestions)
            Cancelled = true;
        return Cancelled;
    }
    void LetMessagesRun() override { ++MessageRuns; }
    void Finish() override
    {
        Open = false;
        ++Finishes;
    }

    // The step texts: the labels' last lines.
    QStringList Steps() const
    {
        QStringList steps;
        for (const QString &label : Labels)
            steps << label.section(QStringLiteral("\r\n"), -1);
        return steps;
    }

    QString CancelAtLabel;
    int CancelAfterQuestions = 0;
    mutable bool Cancelled = false;
    mutable int Questions = 0;

    QString Caption;
    QStringList Labels;
    std::vector<int> Positions; // each change once
    int MessageRuns = 0;
    int Starts = 0;
    int Finishes = 0;
    bool Open = false;
};
