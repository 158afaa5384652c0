// The open-documents manager's file tabs without a screen: sheets with a
// tag and a caption, each with a fake page host. Adding, removing and
// SetActiveIndex run no handler, as the shell's file tabs; ClickTab is the
// user's click: the changing handler, then the change handler.
#pragma once

#include "FakePageHost.h"

#include <QString>

#include <memory>
#include <vector>

// Keeps the sheets in a vector and the active sheet as an index into it, which is -1 while no
// sheet exists. Adding, removing and selecting work on that index alone, while a simulated click
// is the one path that reaches the two stored handlers. Tab sizes, highlighting and focus requests
// are just recorded in public fields for a test to read. Each sheet owns its page host, through
// which a test gets at the pages of the document on that sheet.
class TFakeFilePageControl : public IFilePageControl {
public:
    struct TSheet {
        QString Name;
        int Tag = 0;
        QString Caption;
        std::unique_ptr<TFakePageHost> Host;
    };

    int AddSheet(const QString &name, int tag, const QString &caption) override
    {
        Sheets.push_back({name, tag, caption, std::make_unique<TFakePageHost>()});
        if (m_active < 0)
            m_active = 0;
        return SheetCount() - 1;
    }
    void RemoveSheet(int index) override
    {
        if (index < 0 || index >= SheetCount())
            return;
        // The active index must follow the sheets as they move up. With three sheets and index 2
        // active, removing sheet 0 gives 1, the same sheet as before. Removing the active sheet 1
        // leaves 1, now the next sheet, and removing the active last sheet 2 falls back to 1.
        // Removing the only sheet gives -1.
        Sheets.erase(Sheets.begin() + index);
        if (index < m_active || m_active >= SheetCount())
            --m_active;
    }
    int SheetCount() const override { return static_cast<int>(Sheets.size()); }
    // The accessors by index use at(), so a bad index throws; a negative one becomes a huge size_t
    // and throws as well.
    QString SheetName(int index) const override { return Sheets.at(static_cast<size_t>(index)).Name; }
    int SheetTag(int index) const override { return Sheets.at(static_cast<size_t>(index)).Tag; }
    QString SheetCaption(int index) const override { return Sheets.at(static_cast<size_t>(index)).Caption; }
    void SetSheetCaption(int index, const QString &caption) override
    {
        Sheets.at(static_cast<size_t>(index)).Caption = caption;
    }
    // The host lives on the heap, so this reference survives the vector growing or shifting, but
    // ends when its sheet is removed.
    IPageHost &SheetHost(int index) override { return *Sheets.at(static_cast<size_t>(index)).Host; }
    int ActiveIndex() const override { return m_active; }
    void SetActiveIndex(int index) override
    {
        if (index >= 0 && index < SheetCount())
            m_active = index;
    }
    void SetOnChange(std::function<void()> handler) override { m_onChange = std::move(handler); }
    void SetOnChanging(std::function<bool()> handler) override { m_onChanging = std::move(handler); }
    void SetTabSize(int height, int width) override
    {
        TabHeightValue = height;
        TabWidth = width;
    }
    int TabHeight() const override { return TabHeightValue; }
    void SetActiveTabHighlighted(bool highlighted) override { Highlighted = highlighted; }
    void NoteFocus() override { ++FocusNoted; }
    void RestoreFocus() override { ++FocusRestored; }

    bool HasHandlers() const { return m_onChange || m_onChanging; }
    void ClickTab(int index)
    {
        if (index < 0 || index >= SheetCount() || index == m_active)
            return;
        // The changing handler runs while the old sheet is still active, and false from it leaves
        // everything as it was. Without a handler the click goes through.
        if (m_onChanging && !m_onChanging())
            return;
        m_active = index;
        if (m_onChange)
            m_onChange();
    }
    std::vector<QString> Captions() const
    {
        std::vector<QString> captions;
        for (const TSheet &sheet : Sheets)
            captions.push_back(sheet.Caption);
        return captions;
    }
    std::vector<int> Tags() const
    {
        std::vector<int> tags;
        for (const TSheet &sheet : Sheets)
            tags.push_back(sheet.Tag);
        return tags;
    }
    // The page control the document of a sheet built.
    TFakePageControl *DocumentPages(int index) const { return Sheets.at(static_cast<size_t>(index)).Host->Control; }

    std::vector<TSheet> Sheets;
    int TabHeightValue = 0;
    int TabWidth = 0;
    bool Highlighted = false;
    int FocusNoted = 0;
    int FocusRestored = 0;

private:
    int m_active = -1;
    std::function<void()> m_onChange;
    std::function<bool()> m_onChanging;
};
