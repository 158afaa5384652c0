// What the Page Layout window and its list pages (tape columns, print
// colours, table columns) share: the document's objects the pages edit, the
// settings seams, and the steps the window calls on each page.
#pragma once

#include "PageLayoutValues.h"

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;
class TCalculator;
class TPageLayoutDefaults;
class TTableManager;
class TTapePageLayout;
class TZor_HintWindow;

// What the window needs of the settings, filled by the shell: the colour
// dialog's custom colours (a comma text) and the application's hint window.
struct TPageLayoutFormSeams {
    std::function<QString()> GetCustomColors;
    std::function<void(const QString &)> SetCustomColors;
    std::function<TZor_HintWindow *()> HintWindow;
};

// The objects a page edits, valid while the window is open.
struct TPageLayoutPageContext {
    TTapePageLayout *PageLayout = nullptr;
    TCalculator *MainTape = nullptr;
    TTableManager *TableManager = nullptr; // nullptr when the document has none
    TPageLayoutDefaults *Defaults = nullptr; // nullptr when the application has none
    TPageLayoutFormSeams Seams;
    // Answers a box that failed its check: one beep, its page and inner page
    // made active, the focus in the box.
    std::function<void(QWidget *box)> RejectBox;
    // Attaches the window's "What's this?" menu to a control with its hint.
    std::function<void(QWidget *control, const QString &hint)> AttachHint;
};

// One list page of the window. Load fills it from the document's objects,
// Validate checks every value exactly as Apply will convert it and names
// the first box that fails (nullptr when all pass), Apply writes it back
// and cannot fail once Validate passed.
class IPageLayoutPage {
public:
    virtual ~IPageLayoutPage() = default;

    virtual void Load() = 0;
    virtual QWidget *Validate() = 0;
    virtual void Apply() = 0;
    // The page's column-group box, which the window checks after the focus
    // has left it; nullptr when the page has none.
    virtual QLineEdit *ColumnGroupBox() const { return nullptr; }
    // The help context of the page.
    virtual int HelpContext() const = 0;
};
