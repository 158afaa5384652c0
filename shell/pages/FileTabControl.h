// The open-documents manager's file tabs on the screen: one sheet per
// document, each the page host its document builds its pages on. Adding,
// removing and SetActiveIndex run no handler; a click on a tab or a key
// asks the changing handler, then runs the change handler once.
#pragma once

#include "TabPageControl.h"

#include <QPointer>

#include <memory>
#include <vector>

class TFileTabControl : public TVetoTabWidget, public IFilePageControl {
    Q_OBJECT
public:
    explicit TFileTabControl(QWidget *parent = nullptr);
    ~TFileTabControl() override;

    int AddSheet(const QString &name, int tag, const QString &caption) override;
    void RemoveSheet(int index) override;
    int SheetCount() const override { return count(); }
    QString SheetName(int index) const override;
    int SheetTag(int index) const override;
    QString SheetCaption(int index) const override;
    // "&" is shown as itself, never as a shortcut mark.
    void SetSheetCaption(int index, const QString &caption) override;
    IPageHost &SheetHost(int index) override;
    int ActiveIndex() const override { return currentIndex(); }
    void SetActiveIndex(int index) override;
    void SetOnChange(std::function<void()> handler) override { SetChangeHandler(std::move(handler)); }
    void SetOnChanging(std::function<bool()> handler) override { SetChangingHandler(std::move(handler)); }
    void SetTabSize(int height, int width) override;
    int TabHeight() const override { return m_tabHeight; }
    void SetActiveTabHighlighted(bool highlighted) override { SetHighlighted(highlighted); }
    int Width() const override { return width(); }
    int SheetWidth(int index) const override;
    void NoteFocus() override;
    void RestoreFocus() override;

private:
    struct TSheet {
        QWidget *Widget;
        std::unique_ptr<TTabPageHost> Host;
        QString Caption;
    };
    TSheet *SheetAt(int index) const;

    std::vector<std::unique_ptr<TSheet>> m_sheets;
    int m_tabHeight = 0;
    QPointer<QWidget> m_focus;
};
