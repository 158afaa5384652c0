#include "LinkCircleCheck.h"

#include "LinkGraph.h"
#include "StMediator.h"
#include "StringLb.h"
#include "TapeFileMapping.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"
#include "qvLnkMgr.h"
#include "qxGloTyp_params.h"

#include <QSet>

#include <memory>

namespace {

QString LinkCommandOf(const TTapeFileLine &line)
{
    return StringLb::GetCommaListValue(RowParam::LinkId.toString(), line.Params);
}

bool HasLinks(const TTapeFileSection &tape)
{
    return std::any_of(tape.Lines.begin(), tape.Lines.end(),
                       [](const TTapeFileLine &line) { return qvCalObj::IsLinkCommand(LinkCommandOf(line)); });
}

// The ends a tape adds for the dependence of the line after an embedded
// series on that series: ids that no line of the file uses, so that they
// never join a link of the file.
class TDummyLinkIds {
public:
    explicit TDummyLinkIds(TDocumentFileModel &model)
    {
        for (TTapeFileSection *tape : model.AllTapes())
            for (const TTapeFileLine &line : tape->Lines)
                if (const QString command = LinkCommandOf(line); qvCalObj::IsLinkCommand(command))
                    m_used.insert(qvCalObj::GetLinkCommandId(command));
        Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId"),
                                                 [this](const TMedParam *, TMedString *out) {
                                                     out->Value = qvCalObj::BuildLinkCommand(
                                                         u'P', u'S', u'+', NextId(), QStringLiteral("D"));
                                                 });
        Mediator.AddTyped<TMedString, TMedString>(
            QStringLiteral("LinkMgr_GetDummyLinkDestLinkId"),
            [](const TMedString *in, TMedString *out) { out->Value = TLinkManager::MakeDummyDestCommand(in->Value); });
    }

    TStMediator Mediator;

private:
    QString NextId()
    {
        QString id;
        do
            id = QStringLiteral("%1").arg(++m_last, 16, 10, QLatin1Char('0'));
        while (m_used.contains(id));
        return id;
    }

    QSet<QString> m_used;
    qint64 m_last = 0;
};

struct TCheckedTape {
    TTapeFileSection *Section;
    QChar Letter;
};

std::vector<TCheckedTape> TapesWithLetters(TDocumentFileModel &model)
{
    std::vector<TCheckedTape> tapes{{&model.MainTape, u't'}};
    if (model.MemoryTape)
        tapes.push_back({&*model.MemoryTape, u'm'});
    if (model.SideTape)
        tapes.push_back({&*model.SideTape, u's'});
    // The reader accepts only auxiliary names "Aux " and a letter.
    for (TTapeFileSection &aux : model.AuxTapes)
        if (aux.Name.size() > 4)
            tapes.push_back({&aux, aux.Name.at(4).toLower()});
    return tapes;
}

} // namespace

void BreakLinkCircles(TDocumentFileModel &model)
{
    std::vector<TCheckedTape> tapes = TapesWithLetters(model);
    // A tape without links has no road into it, so no circle passes it.
    std::erase_if(tapes, [](const TCheckedTape &tape) { return !HasLinks(*tape.Section); });
    if (tapes.empty())
        return;

    // Each tape's link ends as the document's tape will list them.
    TDummyLinkIds dummies(model);
    TMergedLinkInfoList merged;
    int firstRow = 0;
    for (const TCheckedTape &checked : tapes) {
        TZor_ExtStringGrid grid;
        TCalculator tape(grid, &dummies.Mediator);
        tape.SetTapeLetter(checked.Letter);
        TapeFileMapping::ApplyTape(*checked.Section, tape);
        firstRow = grid.FixedRows();
        TTapeLinkInfoList list;
        tape.InfoLists().BuildTapeLinkInfoList(list);
        LinkGraph::AddTapeLinkInfo(list, merged);
    }

    // Each circle loses the link of its last destination line.
    for (;;) {
        const std::vector<LinkGraph::TLinkNode> circle = LinkGraph::FindCircle(LinkGraph::BuildEdges(merged));
        if (circle.empty())
            return;
        bool broken = false;
        for (size_t i = circle.size() - 1; i > 0 && !broken; --i) {
            const LinkGraph::TLinkNode &node = circle[i];
            const TMergedLinkInfoListItem *item = merged.Find(node.Letter, node.Row);
            if (!item || item->Kind != u'D' || item->Suffix == u"D")
                continue;
            const auto tape = std::find_if(tapes.begin(), tapes.end(),
                                           [&node](const TCheckedTape &t) { return t.Letter == node.Letter; });
            const int index = node.Row - firstRow;
            if (tape == tapes.end() || index < 0 || index >= static_cast<int>(tape->Section->Lines.size()))
                continue;
            TTapeFileLine &line = tape->Section->Lines[static_cast<size_t>(index)];
            line.Params = StringLb::SetCommaListValue(RowParam::LinkId.toString(), QString(), line.Params);
            merged.DeleteAt(node.Letter, node.Row);
            model.Notices.append(QStringLiteral("The link to line %1 of the tape \"%2\" made a circle of links and "
                                                "was removed.")
                                     .arg(index + 1)
                                     .arg(tape->Section->Name));
            broken = true;
        }
        // Every circle passes a destination line; the guard keeps a list
        // built otherwise from holding the reading.
        if (!broken)
            return;
    }
}
