// The Insert menu and the function items of Edit > Insert. The line,
// series and total items run their Edit > Insert twins; a function item
// opens the function pick list on its group of names. When the menu opens,
// the current tape's record decides which insertions are possible at the
// focused line. The often used and recently selected functions are offered
// only as far as the current series' function list knows them: the
// settings file may hold other names.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

class TEntryFunctionList;
class TfrmCalc;

class TCalcInsertMenu : public QObject {
    Q_OBJECT
public:
    // The function category of the statistical data set item.
    static constexpr quint32 StatisticsDataSetGroup = 256;

    // The pick list for a group; tallList 1 lets it take the window's height.
    using TPickListOpener = std::function<void(quint32 group, int tallList)>;
    enum class TFunctionItems { EditInsert, Insert };

    explicit TCalcInsertMenu(TfrmCalc &window);
    ~TCalcInsertMenu() override;

    // The enabling from the current tape's record; nothing changes when
    // the record is not handled.
    void ApplyOpeningRules();
    // The ten function items of one menu: the nine that insert at the
    // entry when it can receive a function name (the two lists also need a
    // name the series knows), the statistical data set item by its own
    // answer.
    void ApplyFunctionItemRules(TFunctionItems items, bool canReceiveFunction, bool canInsertStatistics);

    // Opens the function pick list for the group.
    void ShowFunctionPickList(quint32 group, int tallList);
    // Puts another opener in place (tests); an empty one puts the window's
    // back. Gives the one replaced.
    TPickListOpener SetPickListOpener(TPickListOpener opener);

private:
    void Connect();
    // The function list of the focused entry's series; nullptr when none.
    const TEntryFunctionList *SeriesFunctions() const;

    TfrmCalc &m_window;
    TPickListOpener m_openPickList;
};
