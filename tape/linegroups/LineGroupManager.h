// The line-group manager: the one object per kind of line group, kept by
// id, and the operations the series and the document ask of line groups.
// An operation on a row goes to the group whose id the row's STYP holds;
// without one (or without a calculator) it does nothing and answers false.
#pragma once

#include "LineGroupBase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class TCalcObjList;

class TLineGroupManager {
public:
    // Registers every kind of line group this program builds.
    TLineGroupManager();
    ~TLineGroupManager();
    TLineGroupManager(const TLineGroupManager &) = delete;
    TLineGroupManager &operator=(const TLineGroupManager &) = delete;

    // Adds a group under its id; a second group with the same id is
    // discarded and reported through OnDuplicate. False then.
    bool AddLineGroup(std::unique_ptr<TLineGroupBase> group);
    std::function<void(const QString &msg)> OnDuplicate;

    int Count() const { return static_cast<int>(m_groups.size()); }
    // Letter case ignored; nullptr for an unknown id.
    TLineGroupBase *FindById(const QString &id) const;
    // Every group, in the order of their ids.
    void ForEach(const std::function<void(const TLineGroupBase &)> &visit) const;

    bool HandleEntryKey(TCalculator *calc, TSeriesBase &series, QChar &key, int selStart, int selLength,
                        const QString &text, int row, bool &consumed) const;
    bool DeletesOneFunctionOnly(const TCalculator *calc, int row) const;
    bool CanInsertLineAt(const TCalculator *calc, int row) const;
    // By the function's line-group id.
    void BuildResultRows(TCalculator *calc, TSeriesBase &series, int row, const QStringList &arguments,
                         const TFunctionBase *function) const;
    bool ComputeFunctionRows(TCalculator *calc, TSeriesBase &series, int row, const QStringList &arguments,
                             const TFunctionBase *function) const;
    bool IsEditableRow(const TCalculator *calc, int row) const;
    // By the id given; false for an unknown id.
    bool CanInsertFunction(TCalculator *calc, TSeriesBase &series, const QString &id, int row, QString &msg) const;
    // By the id given: the value of the line above the row can be shown.
    bool CheckSourceValue(TCalculator *calc, TSeriesBase &series, const QString &id, int row,
                          const QStringList &arguments, QString &msg) const;
    bool CompleteRowEdit(TCalculator *calc, TSeriesBase &series, int row, int &newRow,
                         const TEntryFunctionList *functionList) const;
    // The rows of one statistical function at the row (first = last = row
    // outside a statistical function group).
    static void StatisticalFunctionRows(const TCalculator &calc, int row, int &first, int &last);

    // Recomputes the groups marked "R" on the tapes whose letters are
    // listed, and groups chained under the same source line; the list is
    // cleared.
    void RecalcMarkedLineGroups(QStringList &tapeLetters, const TCalcObjList &calculators) const;
    // The same for one tape.
    void RecalcMarkedLineGroups(TCalculator &calc) const;

    // --- Rows deleted, inserted or moved ----------------------------------------------

    // Deletes the line group at a line-group row: one function's rows where
    // the group deletes functions one by one, else the whole group from "<"
    // to ">". The group below the deleted rows is marked for recomputing.
    // False for any other row.
    bool DeleteLineGroupAt(TCalculator &calc, int row) const;
    // After lines were deleted, inserted or moved at the row: the group
    // whose source line may have changed (the group at the row or directly
    // after the first line outside line groups from there) is marked for
    // recomputing. Groups left without a source line show "NoNumber".
    static void MarkGroupsAfterRowChange(TCalculator &calc, int row);

private:
    const TLineGroupBase *GroupOfRow(const TCalculator *calc, int row) const;
    // Recomputes the group at its "<" row and the groups chained below it;
    // gives the ">" row of the last one.
    int RecalcChain(TCalculator &calc, TSeriesBase &series, int start) const;

    struct TLessNoCase {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, std::unique_ptr<TLineGroupBase>, TLessNoCase> m_groups;
};

// The program's one line-group manager: the one put in place, else one
// made on first use.
TLineGroupManager &LineGroupManager();
// Gives the one replaced; nullptr puts none in place.
TLineGroupManager *SetLineGroupManager(TLineGroupManager *manager);
