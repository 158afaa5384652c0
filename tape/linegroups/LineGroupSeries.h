// The line groups of a standard series: an entry that names a line-group
// function becomes a line group, edits of a group's rows are completed by
// the group, statistical functions join their statistics group, and a
// group is deleted whole or one function at a time.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TFunctionBase;
class TStandardSeries;

class TSeriesLineGroups {
public:
    explicit TSeriesLineGroups(TStandardSeries &series) : m_series(series) {}
    TSeriesLineGroups(const TSeriesLineGroups &) = delete;
    TSeriesLineGroups &operator=(const TSeriesLineGroups &) = delete;

    // Inserts the rows of the function's line group at the row (replacing
    // its entry, or pushing the emptied entry below the group) and builds
    // them.
    bool CreateLineGroupRows(TFunctionBase *function, const QStringList &arguments, bool replaceEntry, int row);
    // The line-group manager's insert check for the function's id at an
    // entry row; msg says why not.
    bool CheckLineGroupInsert(const QString &lineGroupId, int row, QString &msg);
    // A statistical function typed on the tape's last line joins the
    // statistics group whose ">" row is groupEnd: its rows go in above that
    // row once the series' data pass.
    bool AddToStatisticsGroup(TFunctionBase *function, const QStringList &arguments, int row, int groupEnd,
                              bool moveFocus);
    // ApplyLineGroupFunction; moveFocus false leaves the focus to a caller
    // that is moving it already.
    bool ApplyLineGroupFunctionAt(TFunctionBase *function, int row, bool replaceEntry, bool moveFocus);
    // The line-group branch of a completion key (Enter or an operator) on
    // the focus row; the series follows the new group.
    bool CompleteLineGroupEntry(bool enter, TFunctionBase *function, QChar &key, bool &consumed);
    // Enter or an operator on a line-group row that holds no line-group
    // function: refused, the entry put back where it names a function.
    bool RefuseLineGroupRowEntry(bool enter, const QString &text, QChar &key, bool &consumed);
    // Leaving a line-group row or an entry that names a line-group
    // function: the group completes it first; false when the move must not
    // go on now (target is then selected later).
    bool CompleteLineGroupBeforeMove(int focus, TFunctionBase *function, int &target);
    // The line-group rows just above the row include a statistics group.
    bool FollowsStatisticsGroup(int row) const;
    // The first row after the line groups that directly follow the row.
    int RowAfterLineGroups(int row) const;
    // Deletes the line group at the row (of a statistics group, the one
    // function the line-group manager names when it may lose one alone).
    bool DeleteLineGroupAt(int row);

private:
    TStandardSeries &m_series;
};
