#include "LinkCircleCheck.h"

#include "qvCalObj_linkcmd.h"
#include "qvCalObj_rows.h"
#include "qvCalObj_structure.h"
#include "StringLb.h"

#include <QHash>

#include <vector>

namespace {

struct TNode {
    std::vector<int> Next;
};

struct TLinkEnd {
    int Tape;
    int Row; // index into the tape's lines
    QChar Kind;
};

class TGraph {
public:
    explicit TGraph(TDocumentFileModel &model) : m_tapes(model.AllTapes()) {}

    // Builds the nodes and flows; true when some link exists at all.
    bool Build()
    {
        for (int t = 0; t < static_cast<int>(m_tapes.size()); ++t)
            AddTape(t);
        for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
            for (const TLinkEnd &source : it.value())
                if (source.Kind == u'S')
                    for (const TLinkEnd &dest : it.value())
                        if (dest.Kind == u'D')
                            Edge(RowNode(source.Tape, source.Row), RowNode(dest.Tape, dest.Row));
        return !m_links.isEmpty();
    }

    // Finds a circle; removes the link it passes and answers the notice.
    std::optional<QString> BreakOneCircle()
    {
        const int n = static_cast<int>(m_nodes.size());
        std::vector<char> colour(static_cast<size_t>(n), 0);
        std::vector<int> parent(static_cast<size_t>(n), -1);
        for (int start = 0; start < n; ++start) {
            if (colour[static_cast<size_t>(start)])
                continue;
            // Iterative depth-first walk: node and the next edge to follow.
            std::vector<std::pair<int, size_t>> stack{{start, 0}};
            colour[static_cast<size_t>(start)] = 1;
            while (!stack.empty()) {
                auto &[node, edge] = stack.back();
                const auto &next = m_nodes[static_cast<size_t>(node)].Next;
                if (edge >= next.size()) {
                    colour[static_cast<size_t>(node)] = 2;
                    stack.pop_back();
                    continue;
                }
                const int to = next[edge++];
                if (colour[static_cast<size_t>(to)] == 1)
                    return BreakCircle(stack, to);
                if (colour[static_cast<size_t>(to)] == 0) {
                    colour[static_cast<size_t>(to)] = 1;
                    stack.emplace_back(to, 0);
                }
            }
        }
        return std::nullopt;
    }

private:
    void AddTape(int t)
    {
        TTapeFileSection &tape = *m_tapes[static_cast<size_t>(t)];
        int series = NewNode();
        int embedded = -1;
        int groupBlock = -1, grandBlock = -1;
        std::vector<int> sinceGroup{series}, sinceGrand{series};
        for (int row = 0; row < static_cast<int>(tape.Lines.size()); ++row) {
            const TTapeFileLine &line = tape.Lines[static_cast<size_t>(row)];
            const QChar kind = line.Code.isEmpty() ? QChar() : line.Code.at(0);
            const TCalcParams params(line.Params);
            const bool lineGroup = params.SeriesType().startsWith(u"lg");
            if (!lineGroup && kind == u'(') {
                embedded = NewNode();
                Edge(embedded, series);
            }
            if (!lineGroup && (kind == u'[' || kind == u'{')) {
                const int block = NewNode();
                for (int s : kind == u'[' ? sinceGroup : sinceGrand)
                    Edge(s, block);
                (kind == u'[' ? groupBlock : grandBlock) = block;
                series = block;
            }
            const int owner = embedded >= 0 ? embedded : series;
            const QString command = params.Value(RowParam::LinkId);
            if (qvCalObj::IsLinkCommand(command)) {
                const QChar linkKind = qvCalObj::GetLinkCommandKind(command);
                m_links[qvCalObj::GetLinkCommandId(command)].push_back({t, row, linkKind});
                const int node = RowNode(t, row);
                if (linkKind == u'D')
                    Edge(node, owner);
                if (linkKind == u'S' && !lineGroup && TTapeStructure::IsTotalKindChar(kind))
                    Edge(owner, node);
            }
            if (!lineGroup && kind == u')')
                embedded = -1;
            if (!lineGroup && (kind == u'Z' || kind == u']' || kind == u'}')) {
                if (kind == u']')
                    sinceGroup.clear();
                if (kind == u'}')
                    sinceGrand.clear(), sinceGroup.clear();
                series = NewNode();
                sinceGroup.push_back(series);
                sinceGrand.push_back(series);
                if (kind == u']' && groupBlock >= 0)
                    sinceGrand.push_back(groupBlock);
            }
        }
    }

    int NewNode()
    {
        m_nodes.emplace_back();
        return static_cast<int>(m_nodes.size()) - 1;
    }

    int RowNode(int tape, int row)
    {
        const qint64 key = (qint64(tape) << 32) | quint32(row);
        auto it = m_rowNodes.find(key);
        if (it != m_rowNodes.end())
            return it.value();
        const int node = NewNode();
        m_rowNodes.insert(key, node);
        m_nodeRows.insert(node, {tape, row, QChar()});
        return node;
    }

    void Edge(int from, int to) { m_nodes[static_cast<size_t>(from)].Next.push_back(to); }

    std::optional<QString> BreakCircle(const std::vector<std::pair<int, size_t>> &stack, int to)
    {
        // The circle is the stack from `to` on; its last link flow (from a
        // source row to a destination row) is removed.
        size_t first = 0;
        while (stack[first].first != to)
            ++first;
        std::vector<int> circle;
        for (size_t i = first; i < stack.size(); ++i)
            circle.push_back(stack[i].first);
        circle.push_back(to);
        for (size_t i = circle.size() - 1; i > 0; --i) {
            const auto from = m_nodeRows.find(circle[i - 1]);
            const auto dest = m_nodeRows.find(circle[i]);
            if (from == m_nodeRows.end() || dest == m_nodeRows.end())
                continue;
            TTapeFileSection &tape = *m_tapes[static_cast<size_t>(dest->Tape)];
            TTapeFileLine &line = tape.Lines[static_cast<size_t>(dest->Row)];
            TCalcParams params(line.Params);
            if (qvCalObj::GetLinkCommandKind(params.Value(RowParam::LinkId)) != u'D')
                continue;
            line.Params = WithoutLink(line.Params);
            auto &next = m_nodes[static_cast<size_t>(circle[i - 1])].Next;
            std::erase(next, circle[i]);
            return QStringLiteral("The link to line %1 of the tape \"%2\" made a circle of links and was removed.")
                .arg(dest->Row + 1)
                .arg(tape.Name);
        }
        // A circle without a link flow cannot be built from a tape; cut the
        // last flow so that the walk ends.
        std::erase(m_nodes[static_cast<size_t>(circle[circle.size() - 2])].Next, to);
        return QString();
    }

    static QString WithoutLink(const QString &params)
    {
        return StringLb::SetCommaListValue(RowParam::LinkId.toString(), QString(), params);
    }

    std::vector<TTapeFileSection *> m_tapes;
    std::vector<TNode> m_nodes;
    QHash<QString, std::vector<TLinkEnd>> m_links;
    QHash<qint64, int> m_rowNodes;
    QHash<int, TLinkEnd> m_nodeRows;
};

} // namespace

void BreakLinkCircles(TDocumentFileModel &model)
{
    TGraph graph(model);
    if (!graph.Build())
        return;
    // Each break removes one flow, so the walks end.
    while (auto notice = graph.BreakOneCircle())
        if (!notice->isEmpty())
            model.Notices.append(*notice);
}
