// tZorHint: the application's hint window for "What's This?" texts, a
// tool-tip window whose text wraps at HintWindowWidth.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>

class TZor_HintWindow : public QLabel {
    Q_OBJECT
public:
    // The pointer's height below its hot spot, as the platform draws it.
    static constexpr int CursorHeight = 32;

    explicit TZor_HintWindow(QWidget *owner = nullptr);

    int HintWindowWidth() const { return m_hintWindowWidth; }
    void SetHintWindowWidth(int width) { m_hintWindowWidth = width; }
    bool HintWindowShowing() const { return m_showing; }

    // Shows the text at the mouse pointer; an empty text does nothing.
    void ShowHintText(const QString &text);
    // The same with the pointer at the point given (global coordinates):
    // the hint's middle below the pointer, its top half a pointer's height
    // down.
    void ShowHintTextAt(const QString &text, QPoint pointer);
    void HideHint();
    // The size the text takes, wrapped at HintWindowWidth, with the
    // window's padding.
    QRect CalcHintRect(const QString &text) const;

private:
    int m_hintWindowWidth = 200;
    bool m_showing = false;
};
