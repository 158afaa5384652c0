// A link manager of one document, as far as the tapes ask it: the link ids
// in use on the document's tapes, new link numbers, dummy link ids and the
// circular-link questions of a paste (answered as the test says). It also
// checks that the document's links hang together.
#pragma once

#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class TFakeLinkManager {
public:
    // numberBase: the first link number it gives (16 digits).
    TFakeLinkManager(TStMediator &mediator, std::vector<TCalculator *> tapes, qint64 numberBase)
        : Tapes(std::move(tapes)), m_next(numberBase)
    {
        mediator.AddTyped<TMedStringListPointer, TMedParam>(QStringLiteral("LinkMgr_GetLinkNumberList"),
                                                            [this](const TMedStringListPointer *in, TMedParam *) {
                                                                *in->List = LinkIds();
                                                                ++NumberListRequests;
                                                            });
        mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetNewLinkNumber"),
                                                 [this](const TMedParam *, TMedString *out) { out->Value = Next(); });
        mediator.AddTyped<TMedParam, TMedString>(
            QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId"),
            [this](const TMedParam *, TMedString *out) { out->Value = QStringLiteral("AS+") + Next(); });
        mediator.AddTyped<TMedString, TMedString>(QStringLiteral("LinkMgr_GetDummyLinkDestLinkId"),
                                                  [](const TMedString *in, TMedString *out) {
                                                      out->Value = QStringLiteral("AD+") + in->Value.mid(3, 16);
                                                  });
        mediator.AddTyped<TMedLnkMgr_PasteSeriesCircLink_In, TMedLnkMgr_PasteSeriesCircLink_Out>(
            QStringLiteral("LinkMgr_PasteSeriesCircLink"),
            [this](const TMedLnkMgr_PasteSeriesCircLink_In *in, TMedLnkMgr_PasteSeriesCircLink_Out *out) {
                Remember(*in->LinkInfoList);
                out->CircularLink = Circle;
            });
        mediator.AddTyped<TMedLnkMgr_PasteMultipleSeriesCircLink_In, TMedLnkMgr_PasteMultipleSeriesCircLink_Out>(
            QStringLiteral("LinkMgr_PasteMultSeriesCircLink"),
            [this](const TMedLnkMgr_PasteMultipleSeriesCircLink_In *in,
                   TMedLnkMgr_PasteMultipleSeriesCircLink_Out *out) {
                Remember(*in->LinkInfoList);
                LastPastedLineCount = in->PastedLineCount;
                LastPasteRow = in->PasteRow;
                out->CircularLink = Circle;
            });
    }

    // The sorted link ids on the document's tapes.
    QStringList LinkIds() const
    {
        QStringList ids;
        for (const auto &[id, ends] : Ends())
            ids.append(id);
        return ids;
    }

    // Per link id, its ends as "S" or "D" with the tape letter and line
    // number, in tape order.
    std::map<QString, QStringList> Ends() const
    {
        std::map<QString, QStringList> ends;
        for (TCalculator *tape : Tapes)
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row) {
                const QString link = tape->Rows().GetLinkId(row);
                if (qvCalObj::IsLinkCommand(link))
                    ends[qvCalObj::GetLinkCommandId(link)].append(QString(qvCalObj::GetLinkCommandKind(link))
                                                                  + tape->TapeLetter().toUpper()
                                                                  + QString::number(tape->Rows().LineNumberOfRow(row)));
            }
        return ends;
    }

    // Every link has exactly one source; the texts of those that do not.
    QStringList BrokenLinks() const
    {
        QStringList broken;
        for (const auto &[id, ends] : Ends())
            if (ends.filter(QStringLiteral("S")).size() != 1)
                broken.append(id + QStringLiteral(": ") + ends.join(u' '));
        return broken;
    }

    std::vector<TCalculator *> Tapes;
    bool Circle = false;
    int CircleQuestions = 0;
    int NumberListRequests = 0;
    int LastPastedLineCount = -1;
    int LastPasteRow = -1;
    // The link commands and rows of the last question.
    std::vector<TTapeLinkInfoListItem> LastList;

private:
    QString Next() { return QString::number(m_next++); }
    void Remember(TTapeLinkInfoList &list)
    {
        ++CircleQuestions;
        LastList.clear();
        for (int i = 0; i < list.Count(); ++i)
            LastList.push_back(*list.Items(i));
    }
    qint64 m_next;
};
