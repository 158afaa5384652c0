/*
 * Sets up and tears down the link manager, draws random link ids and gathers the link ends of the
 * document's tapes into one merged list. Tapes are reached through callbacks asked anew at each
 * lookup, so no tape pointer is kept here and a lookup may give null. AllTapes collects what these
 * lookups find, and RebuildMergedLinkList walks that result to refill m_merged. A new link id is
 * checked against a freshly rebuilt list.
 */
#include "qvLnkMgr.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// The one generator of link and session ids, seeded once.
QRandomGenerator &LinkGenerator()
{
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator;
}

} // namespace

TLinkManager::TLinkManager(TStMediator *mediator, TDocumentTapes tapes)
    : m_merged(std::make_unique<TMergedLinkInfoList>()), m_destinationPrefix(QStringLiteral("From line ")),
      m_sourcePrefix(QStringLiteral("Used at line ")), m_sessionId(MakeRandomLinkId()), m_tapes(std::move(tapes)),
      m_mediator(mediator)
{
    // Registered last, when the members an event may use are set; the destructor unregisters
    // before they go.
    RegisterEvents();
}

TLinkManager::~TLinkManager()
{
    UnregisterEvents();
}

QString TLinkManager::MakeRandomLinkId()
{
    // A number in [0, 1) written with 16 decimals after rounding to 16
    // significant digits, less its "0." (a draw rounding up to 1 gives
    // sixteen zeros).
    const double r = LinkGenerator().generateDouble();
    const double rounded = QString::number(r, 'g', 16).toDouble();
    // A draw of 0.0123 becomes "0123000000000000": leading zeros stay, so ids are sixteen digits
    // long.
    return QString::number(rounded, 'f', 16).mid(2);
}

void TLinkManager::ListLinkIds(QStringList &list)
{
    // This discards whatever was added to the merged list beforehand, such as clipboard links.
    RebuildMergedLinkList();
    list.clear();
    for (int i = 0; i < m_merged->Count(); ++i)
        list.append(m_merged->Items(i)->LinkId);
    // Both ends of a link carry the same id, hence the duplicates; NewLinkId's binary search needs
    // the sorted order.
    list.sort();
    list.removeDuplicates();
}

QString TLinkManager::NewLinkId()
{
    QStringList used;
    ListLinkIds(used);
    QString id;
    do
        id = MakeRandomLinkId();
    while (std::binary_search(used.cbegin(), used.cend(), id));
    // The id is not reserved: until it is written to a tape, a later call does not see it as used.
    return id;
}

QString TLinkManager::MakeDummySourceCommand()
{
    return qvCalObj::BuildLinkCommand(u'P', u'S', u'+', MakeRandomLinkId(), QStringLiteral("D"));
}

QString TLinkManager::MakeDummyDestCommand(const QString &command)
{
    if (!qvCalObj::IsLinkCommand(command))
        return {};
    return qvCalObj::BuildLinkCommand(u'P', u'D', u'+', qvCalObj::GetLinkCommandId(command), QStringLiteral("D"));
}

TCalculator *TLinkManager::GetMainTape() const
{
    return m_tapes.MainTape ? m_tapes.MainTape() : nullptr;
}

TCalculator *TLinkManager::GetMemoryTape() const
{
    return m_tapes.MemoryTape ? m_tapes.MemoryTape() : nullptr;
}

TCalculator *TLinkManager::GetSideTape() const
{
    return m_tapes.SideTape ? m_tapes.SideTape() : nullptr;
}

TAuxiliaryCalculatorManager *TLinkManager::GetAuxTapeManager() const
{
    return m_tapes.AuxTapeManager ? m_tapes.AuxTapeManager() : nullptr;
}

TCalculator *TLinkManager::FindTapeById(QChar letter) const
{
    if (letter == u'm')
        return GetMemoryTape();
    if (letter == u's')
        return GetSideTape();
    if (letter == u't')
        return GetMainTape();
    // Reached only by letters other than m, s and t, so an auxiliary tape under one of those would
    // not be found here.
    const TAuxiliaryCalculatorManager *aux = GetAuxTapeManager();
    return aux && aux->IsUsedId(letter) ? aux->FindAuxTapeById(letter) : nullptr;
}

std::vector<TCalculator *> TLinkManager::AllTapes() const
{
    std::vector<TCalculator *> tapes;
    // Tapes that are absent are left out, so callers can use the pointers without a null test.
    for (TCalculator *tape : {GetMainTape(), GetMemoryTape(), GetSideTape()})
        if (tape)
            tapes.push_back(tape);
    if (const TAuxiliaryCalculatorManager *aux = GetAuxTapeManager())
        for (TCalculator *tape : aux->Tapes())
            if (tape)
                tapes.push_back(tape);
    return tapes;
}

void TLinkManager::RebuildMergedLinkList()
{
    // Emptied first, since AddTapeLinkInfo adds to what is there.
    m_merged->Clear();
    TTapeLinkInfoList list;
    for (TCalculator *tape : AllTapes()) {
        tape->InfoLists().BuildTapeLinkInfoList(list);
        AddTapeLinkInfo(list);
    }
}
