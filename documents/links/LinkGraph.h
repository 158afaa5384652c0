// The dependence graph of a document's link ends and the search for a
// circle in it. A destination follows its source, and a total line that is
// itself a link source follows the destinations above it in its series;
// a group or grand total line follows the top-level destinations its range
// covers. A circle in these dependences would make the recalculation run
// without end, so every operation that adds or moves a link end searches
// the graph first. The link manager and the document file's own check both
// use it, so that they agree on what a circle is.
#pragma once

#include "qxGloTyp_lists.h"

#include <QChar>
#include <QString>

#include <vector>

namespace LinkGraph {

// One tape line: its tape letter and row.
struct TLinkNode {
    QChar Letter;
    int Row = 0;
    friend bool operator==(const TLinkNode &, const TLinkNode &) = default;
};

// The child's value depends on the parent's.
struct TLinkEdge {
    TLinkNode Parent;
    TLinkNode Child;
};

// One merged item for each item of a tape's link list, with the state,
// kind, sign, id and suffix read from its link command.
void AddTapeLinkInfo(const TTapeLinkInfoList &tapeList, TMergedLinkInfoList &merged);

// The edges of the merged list, in the order they are found: sources to
// their destinations, destinations to the total lines below them in their
// series that are link sources, and, when the list holds group or grand
// total lines, top-level destinations to the total lines whose range covers
// them. The list is left sorted by tape letter, series key and row.
std::vector<TLinkEdge> BuildEdges(TMergedLinkInfoList &list);

// A circle of the graph, from a line through its dependants back to the
// same line (first and last node equal); empty when there is none. Every
// line is explored once, so the time grows with the lines and edges, not
// with the paths between them.
std::vector<TLinkNode> FindCircle(std::vector<TLinkEdge> edges);

// The circle as the user reads it: each line as its upper-case tape letter
// and row, joined by " to " ("T1 to T3 to T1").
QString PathText(const std::vector<TLinkNode> &circle);

// BuildEdges, FindCircle and PathText in one: the path text of a circle in
// the list, empty when there is none.
QString FindCircularPath(TMergedLinkInfoList &list);

} // namespace LinkGraph
