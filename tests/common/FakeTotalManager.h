// A document's total manager as a tape sees it through its mediator: it
// answers which totals a group or grand total at a row covers (a group
// total the series totals since the last group or grand total; a grand
// total the series totals since the last grand total, or, itemised by
// groups, the group totals and the series totals after the last of them),
// and after a change it recalculates every single-line block of the tape,
// top down, and clears the total statuses.
#pragma once

#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_lists.h"
#include "qxGloTyp_params.h"

#include <QString>
#include <QStringList>

class TFakeTotalManager {
public:
    explicit TFakeTotalManager(TCalculator &tape, TStMediator &mediator) : m_tape(tape), m_mediator(mediator)
    {
        mediator.AddTyped<TMedTotalMgr_DetermineTotalSeriesContent_In, TMedParam>(
            QStringLiteral("TotalMgr_DetermineTotalSeriesContent"),
            [this](const TMedTotalMgr_DetermineTotalSeriesContent_In *in, TMedParam *) {
                Asked << in->Kind + u'@' + QString::number(in->Row) + u':' + in->CreationDisplayState;
                if (in->ContentList && in->TotalInfoList && !AnswerNothing)
                    Fill(in->Row, in->Kind, in->CreationDisplayState, *in->TotalInfoList, *in->ContentList);
            });
        mediator.AddTyped<TMedChar, TMedParam>(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"),
                                               [this](const TMedChar *, TMedParam *) { ++Reported; });
        tape.Hooks().OnTotalsChanged = [this](TCalculator &) { RecalculateSingleLineTotals(); };
    }
    ~TFakeTotalManager()
    {
        m_mediator.Remove(QStringLiteral("TotalMgr_DetermineTotalSeriesContent"));
        m_mediator.Remove(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"));
        m_tape.Hooks().OnTotalsChanged = nullptr;
    }
    TFakeTotalManager(const TFakeTotalManager &) = delete;
    TFakeTotalManager &operator=(const TFakeTotalManager &) = delete;

    static void Fill(int row, const QString &kind, const QString &mode, const TTapeTotalInfoList &totals,
                     TTotalSeriesContentList &content)
    {
        content.Clear();
        const auto kindOf = [&](int i) { return totals.Items(i)->LineKind.left(1); };
        int last = -1;
        for (int i = 0; i < totals.Count() && totals.Items(i)->Row < row; ++i)
            last = i;
        const QString ends = kind == u"gro" ? QStringLiteral("gG") : QStringLiteral("G");
        if (last < 0 || (kind != u"gro" && kind != u"gra") || ends.contains(kindOf(last)))
            return;
        int first = last;
        while (first > 0 && !ends.contains(kindOf(first - 1)))
            --first;
        int lastGroup = -1;
        for (int i = first; i <= last; ++i)
            if (kindOf(i) == u"g")
                lastGroup = i;
        for (int i = first; i <= last; ++i) {
            const bool take =
                mode == u"GT" ? (lastGroup < 0 || kindOf(i) == u"g" || i >= lastGroup) : kindOf(i) == u"T";
            const TTapeTotalInfoListItem &item = *totals.Items(i);
            if (take)
                content.Add(TTotalSeriesContentListItem{item.TapeLetter, item.Row, item.LinkId, item.DecimalPlaces,
                                                        item.LineKind, item.EntryText});
        }
    }

    void RecalculateSingleLineTotals()
    {
        ++Rounds;
        TTapeTotalInfoList totals;
        m_tape.InfoLists().BuildTapeTotalInfoList(totals);
        for (int i = 0; i < totals.Count(); ++i) {
            const TTapeTotalInfoListItem &item = *totals.Items(i);
            const bool block = item.LineKind.startsWith(u'g') || item.LineKind.startsWith(u'G');
            if (block && item.DisplayMode == u"SL")
                if (TSeriesBase *series = m_tape.FindSeriesOfRow(item.Row))
                    series->Recalculate(item.Row);
        }
        for (int i = 0; i < totals.Count(); ++i)
            m_tape.Rows().SetTotalLineStatus(QString(), totals.Items(i)->Row);
    }

    QStringList Asked;    // kind@row:mode of each content request
    int Reported = 0;     // status changes reported
    int Rounds = 0;       // recalculations after a change
    bool AnswerNothing = false;

private:
    TCalculator &m_tape;
    TStMediator &m_mediator;
};
