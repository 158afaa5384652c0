// The Print Preview window on a 600-dpi Letter sheet, offscreen: a page
// renderer that draws a frame in the sheet's corner and counts its calls,
// forms run modally kept open for the test, and the window's client area
// set to a size.
#pragma once

#include "CommonDialogs.h"
#include "FakePrinter.h"
#include "MessageBoxRecorder.h"
#include "PageRenderer.h"
#include "qvPrtrPg.h"
#include "qxPrtPrv.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// A renderer of a given number of pages: each page a one-inch frame in
// the sheet's top-left corner and as many short rules below it as its
// number, so that pages differ.
class TFakePageRenderer : public IPageRenderer {
public:
    struct TLog {
        std::vector<int> Pages;   // every call, page 0 included
        std::vector<QSize> Sizes; // the page's size on the canvas, per page drawn
    };

    TFakePageRenderer(int pages, std::shared_ptr<TLog> log) : m_pages(pages), m_log(std::move(log)) {}

    void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) override
    {
        m_log->Pages.push_back(page);
        morePages = false;
        if (page <= 0)
            return;
        canvas.SetUnits(TPrintUnits::Inches);
        if (Fails) {
            canvas.FrameRect({0, 0, 1, 1});
            throw std::runtime_error("out of paper");
        }
        m_log->Sizes.emplace_back(canvas.CanvasX(8.5L), canvas.CanvasY(11.0L));
        canvas.SetBrushColor(clWhite);
        canvas.ClearPage();
        canvas.FrameRect({0, 0, 1, 1});
        for (int i = 0; i < page && page <= m_pages; ++i) {
            canvas.MoveTo(1, 1.5L + i * 0.25L);
            canvas.LineTo(3, 1.5L + i * 0.25L);
        }
        morePages = page < m_pages;
    }

    bool Fails = false;

private:
    int m_pages;
    std::shared_ptr<TLog> m_log;
};

// Forms run modally are shown and kept for the test.
class TModalRecorder {
public:
    TModalRecorder()
    {
        m_previous = CommonDialogs::SetModalHandler([this](QDialog &dialog) {
            Shown.emplace_back(&dialog);
            dialog.show();
            return int(QDialog::Rejected);
        });
    }
    ~TModalRecorder()
    {
        for (const QPointer<QDialog> &dialog : Shown)
            delete dialog.data();
        CommonDialogs::SetModalHandler(std::move(m_previous));
    }
    TModalRecorder(const TModalRecorder &) = delete;
    TModalRecorder &operator=(const TModalRecorder &) = delete;

    std::vector<QPointer<QDialog>> Shown;

private:
    CommonDialogs::TModalHandler m_previous;
};

class PreviewFixture : public testing::Test {
protected:
    // The window over a fake renderer, shown with its client area that size.
    TfrmPrintPreview &Open(int pages, QSize client = QSize(700, 500), TStMediator *mediator = nullptr)
    {
        auto renderer = std::make_unique<TFakePageRenderer>(pages, Log);
        Renderer = renderer.get();
        Form = std::make_unique<TfrmPrintPreview>(nullptr, std::move(renderer), mediator);
        Show(*Form, client);
        return *Form;
    }

    static void Show(TfrmPrintPreview &form, QSize client)
    {
        form.show();
        SetClientSize(form, client);
    }

    static void SetClientSize(TfrmPrintPreview &form, QSize client)
    {
        for (int i = 0; i < 3 && form.ClientSize() != client; ++i) {
            form.resize(form.size() + client - form.ClientSize());
            Settle();
        }
        EXPECT_EQ(form.ClientSize(), client);
    }

    // Runs the queued work of the window (scroll bars that come or go).
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    static void Click(TfrmPrintPreview &form, QAction *item)
    {
        QMenuBar *bar = form.mnuPrintPreview;
        const QRect at = bar->actionGeometry(item);
        ASSERT_TRUE(at.isValid()) << item->text().toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
        Settle();
    }

    static void Key(TfrmPrintPreview &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.ClientArea(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }

    // The client area as the screen shows it.
    static QImage Grab(TfrmPrintPreview &form)
    {
        return form.ClientArea()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Whether the client area shows the page where the window says it is.
    static bool ShowsThePage(TfrmPrintPreview &form)
    {
        const QImage screen = Grab(form);
        const QPoint at = form.DrawPosition();
        const QRect visible = QRect(at, form.PageImage().size()).intersected(screen.rect());
        return !visible.isEmpty() && screen.copy(visible) == form.PageImage().copy(visible.translated(-at));
    }

    // The Letter sheet at the screen's resolution.
    static QSize ActualSize(const TfrmPrintPreview &form)
    {
        return {static_cast<int>(std::lround(8.5 * form.ClientArea()->logicalDpiX())),
                static_cast<int>(std::lround(11.0 * form.ClientArea()->logicalDpiY()))};
    }

    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};
    TMessageBoxRecorder Boxes;
    std::shared_ptr<TFakePageRenderer::TLog> Log = std::make_shared<TFakePageRenderer::TLog>();
    TFakePageRenderer *Renderer = nullptr;
    std::unique_ptr<TfrmPrintPreview> Form;
};
