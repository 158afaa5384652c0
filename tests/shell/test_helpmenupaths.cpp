// The help names the main window's menus as the window builds them: every
// "Menu > Item" path of every help page is a path of the window's menus
// (the hidden menus and the items the window builds at run time included,
// the print items as the File menu captions them on a tape and on the
// table), and a key the help gives an item is that item's key.
#include "WindowFixture.h"

#include "HelpMap.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An item as the help names it: without its accelerator mark and without
// the dots of an item that opens a window.
QString ItemName(const QString &caption)
{
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        name += caption.at(i);
    }
    name = name.trimmed();
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.trimmed();
}

// A menu's items by name; items of the same name (the tape's and the
// table's Edit menus, a caption seen on several pages) are one node.
struct TMenuNode {
    QStringList Keys; // the item's shortcuts, portable text
    std::map<QString, std::unique_ptr<TMenuNode>> Items;

    TMenuNode &Item(const QString &name)
    {
        std::unique_ptr<TMenuNode> &node = Items[name];
        if (!node)
            node = std::make_unique<TMenuNode>();
        return *node;
    }
};

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The longest item name of the node that the text starts with, ending
// where a word ends; empty when none.
QString ItemAt(const TMenuNode &node, QStringView text)
{
    QString found;
    for (const auto &[name, item] : node.Items)
        if (name.size() > found.size() && text.startsWith(name) &&
            (text.size() == name.size() || !IsWordCharacter(text.at(name.size()))))
            found = name;
    return found;
}

// A page's text as the reader sees it, on one line.
QString ReadableText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

class HelpMenuPaths : public WindowFixture {
protected:
    // The window's menus with each menu opened as the user opens it, so
    // that its opening rules have built and captioned its items.
    void AddMenus(QMenu &menu, TMenuNode &node)
    {
        emit menu.aboutToShow();
        RunPosted();
        for (QAction *action : menu.actions()) {
            if (action->isSeparator() || ItemName(action->text()).isEmpty())
                continue;
            TMenuNode &item = node.Item(ItemName(action->text()));
            for (const QKeySequence &key : action->shortcuts())
                if (!item.Keys.contains(key.toString(QKeySequence::PortableText)))
                    item.Keys << key.toString(QKeySequence::PortableText);
            if (action->menu())
                AddMenus(*action->menu(), item);
        }
        emit menu.aboutToHide();
        RunPosted();
    }
    void AddWindowMenus()
    {
        for (QAction *top : Window->menuBar()->actions())
            if (top->menu())
                AddMenus(*top->menu(), Menus.Item(ItemName(top->text())));
    }

    // The faults of one page's text: a ">" that follows no menu, a name
    // after ">" that is no item of that menu, a key in brackets after a
    // path that is not the item's key.
    QStringList PathFaults(const QString &text) const
    {
        QStringList faults;
        const auto around = [&text](qsizetype at) {
            return QStringLiteral("\"") + text.mid(std::max<qsizetype>(0, at - 40), 80) + u'"';
        };
        qsizetype at = text.indexOf(u'>');
        while (at >= 0) {
            // The menu: the longest top menu name ending before the ">".
            const QStringView before = QStringView(text).left(at).trimmed();
            const TMenuNode *node = nullptr;
            qsizetype topLength = 0;
            for (const auto &[name, menu] : Menus.Items)
                if (name.size() > topLength && before.endsWith(name) &&
                    (before.size() == name.size() || !IsWordCharacter(before.at(before.size() - name.size() - 1)))) {
                    node = menu.get();
                    topLength = name.size();
                }
            if (!node) {
                faults << QStringLiteral("no menu before \">\" in ") + around(at);
                at = text.indexOf(u'>', at + 1);
                continue;
            }
            // Its items, one after another.
            qsizetype end = at;
            const TMenuNode *item = nullptr;
            while (end >= 0 && end < text.size() && text.at(end) == u'>') {
                qsizetype from = end + 1;
                while (from < text.size() && text.at(from) == u' ')
                    ++from;
                const QString name = ItemAt(*node, QStringView(text).mid(from));
                if (name.isEmpty()) {
                    faults << QStringLiteral("no such item after \">\" in ") + around(end);
                    item = nullptr;
                    end = from;
                    break;
                }
                item = node->Items.at(name).get();
                node = item;
                end = from + name.size();
                qsizetype next = end;
                while (next < text.size() && text.at(next) == u' ')
                    ++next;
                if (next < text.size() && text.at(next) == u'>')
                    end = next;
            }
            // A key in brackets right after the path: "(Ctrl+B)".
            static const QRegularExpression keyAfter(QStringLiteral(R"(^\s*\(((?:Ctrl|Shift|Alt)\+[^)\s,;]+))"));
            const QRegularExpressionMatch key = keyAfter.match(text.mid(end));
            if (item && key.hasMatch() && !item->Keys.contains(key.captured(1)))
                faults << QStringLiteral("the item has not the key %1: ").arg(key.captured(1)) + around(end);
            at = text.indexOf(u'>', std::max(end, at + 1));
        }
        return faults;
    }

    // The rows of a page's tables whose first cell is a key and whose
    // second names an item by its last one or two names: that item has the
    // key. Rows that name no item are the window's own keys.
    QStringList KeyTableFaults(const QString &html) const
    {
        std::map<QString, QStringList> keysOfNames;
        std::vector<std::pair<QStringList, const TMenuNode *>> stack{{{}, &Menus}};
        while (!stack.empty()) {
            const auto [path, node] = stack.back();
            stack.pop_back();
            for (const auto &[name, item] : node->Items) {
                const QStringList itemPath = path + QStringList{name};
                keysOfNames[name] += item->Keys;
                if (itemPath.size() >= 2)
                    keysOfNames[itemPath.mid(itemPath.size() - 2).join(u' ')] += item->Keys;
                stack.push_back({itemPath, item.get()});
            }
        }
        QStringList faults;
        static const QRegularExpression row(
            QStringLiteral(R"(<tr><td>((?:Ctrl|Shift|Alt)\+[^<]*)</td><td>([^<]*)</td></tr>)"));
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString name = match.captured(2).trimmed();
            const auto named = keysOfNames.find(name);
            if (named == keysOfNames.end())
                continue;
            if (!named->second.contains(match.captured(1).trimmed()))
                faults << QStringLiteral("\"%1\" is not the key of \"%2\"").arg(match.captured(1), name);
        }
        return faults;
    }

    TMenuNode Menus;
};

TEST_F(HelpMenuPaths, EveryMenuPathAndItemKeyTheHelpNamesIsTheWindows)
{
    Open();
    // On a tape of a new document, then with every page enabled and the
    // results table visible.
    AddWindowMenus();
    Click(Form().mniOptionsEnableMemory);
    Click(Form().mniOptionsEnableSideTape);
    Click(Form().mniOptionsEnableTable);
    Click(Form().mniOptionsEnableNewAuxiliaryTape);
    Click(Form().mniViewResultsTable);
    ASSERT_EQ(Document().VisiblePageKind(), TVisiblePage::Table);
    AddWindowMenus();
    // What the faults of the help were are no paths of the window.
    ASSERT_FALSE(PathFaults(QStringLiteral("Options > Hide > Lower Keypad Buttons")).isEmpty());
    ASSERT_FALSE(PathFaults(QStringLiteral("File > Print Preview shows it")).isEmpty());
    ASSERT_FALSE(PathFaults(QStringLiteral("Side > Begin Side Calculation")).isEmpty());
    ASSERT_TRUE(PathFaults(QStringLiteral("Side > Begin Side Calc (Ctrl+E)")).size() == 1);
    ASSERT_TRUE(PathFaults(QStringLiteral("Edit > Insert > Embedded Series. Then File > Print Preview Table.")).isEmpty());

    int paths = 0;
    for (const HelpMap::TPage &page : HelpMap::Pages()) {
        SCOPED_TRACE(page.File.toStdString());
        const QString html = HelpMap::PageSource(page.File);
        ASSERT_FALSE(html.isEmpty());
        const QString text = ReadableText(html);
        paths += int(text.count(u'>'));
        for (const QString &fault : PathFaults(text))
            ADD_FAILURE() << fault.toStdString();
        for (const QString &fault : KeyTableFaults(html))
            ADD_FAILURE() << fault.toStdString();
    }
    EXPECT_GT(paths, 40);
}

} // namespace
