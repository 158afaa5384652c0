// The help pages shipped inside the program and the one table that maps
// each help context number to a page and an anchor on it.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace HelpMap {

struct TPage {
    QString File; // under the help resource folder
    QString Title;
};

struct TTopic {
    int Context = 0;
    QString File;
    QString Anchor; // empty for the page's top
    QString Title;  // also the topic's index entry
};

struct TIndexEntry {
    QString Keyword;
    QUrl Target;
};

// The pages in the order of the contents pane; the first is the contents
// page itself.
const std::vector<TPage> &Pages();
const std::vector<TTopic> &Topics();
// nullptr for a number the table lacks.
const TTopic *FindTopic(int context);
// The resource address of a page ("qrc:/help/file.html") with the anchor
// as its fragment.
QUrl PageUrl(const QString &file, const QString &anchor = QString());
QUrl TopicUrl(const TTopic &topic);
QUrl ContentsUrl();
// The index: every topic's title and the extra keywords, sorted without
// regard to case.
std::vector<TIndexEntry> IndexEntries();
// The page's HTML as shipped; empty for a file that is not there.
QString PageSource(const QString &file);
// The names of the page's anchors (<a name="...">).
QStringList PageAnchors(const QString &html);
// The targets of the page's links (href values).
QStringList PageLinks(const QString &html);

// The help context numbers of the main window's menus, items and
// controls, by object name.
struct TNamedContext {
    const char *Name;
    int Context;
};
const std::vector<TNamedContext> &WindowContexts();

inline constexpr int ContentsContext = 5050;
inline constexpr int QuickStartContext = 120;
inline constexpr int TutorialContext = 100;
inline constexpr int FunctionsPageContext = 9000;

} // namespace HelpMap
