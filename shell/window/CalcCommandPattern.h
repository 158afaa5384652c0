// The one way every command of the main window (menu item, tool button,
// command key) reaches the visible document: nothing at all when the
// application mediator does not handle the event; otherwise the question
// first, then one parameter object made, dispatched without an output
// object and freed, whatever happens. Checkable items go through here too:
// their handler gets the mark as it stood before the click, and the mark is
// left to the window's refresh.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QObject;
class TCalcPrompts;
class TMedParam;
class TfrmCalc;

class TCalcCommandPattern {
public:
    // One of the window's questions: true when the command may go on.
    using TQuestion = bool (TCalcPrompts::*)();
    // Asks a question; tests put one that records and answers as scripted.
    using TAsker = std::function<bool(TQuestion)>;
    using TParamMaker = std::function<std::unique_ptr<TMedParam>()>;

    explicit TCalcCommandPattern(TfrmCalc &window);

    // True when the event was sent. A null question asks nothing; a null
    // maker sends no parameter object.
    bool Run(const QString &event, TQuestion question, const TParamMaker &makeParam) const;
    // The event with a string parameter: an action word, a tape name.
    bool RunWord(const QString &event, const QString &word, TQuestion question = nullptr) const;

    // Asks the question through the asker in place: true when the command
    // may go on.
    bool Ask(TQuestion question) const { return m_ask(question); }

    // Puts another asker in place; an empty one puts the window's prompts
    // back. Gives the one replaced.
    TAsker SetAsker(TAsker asker);

    // Runs the handler when the item is triggered, with the mark the item
    // had before the click; the mark is put back without events, so that
    // only the window's display of the document state changes it.
    static void ConnectCheckable(QAction &item, QObject &context, std::function<void(bool before)> handler);

private:
    TfrmCalc &m_window;
    TAsker m_ask;
};
