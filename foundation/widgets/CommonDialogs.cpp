/*
 * Runs the colour, font and modal dialogs, asking a replaceable handler first and opening the Qt
 * dialog only when none is set. The handlers live in function-local statics shared by the whole
 * program, so whoever sets one should put back the one it got in return. Colour requests carry
 * their custom colours as text, which is parsed before the dialog opens and written again after
 * OK.
 */
#include "CommonDialogs.h"

#include "ColorLib.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QStringList>

namespace CommonDialogs {

namespace {

TColorDialogHandler &ColorHandler()
{
    static TColorDialogHandler handler;
    return handler;
}

TFontDialogHandler &FontHandler()
{
    static TFontDialogHandler handler;
    return handler;
}

TModalHandler &ModalHandler()
{
    static TModalHandler handler;
    return handler;
}

template <class T>
T Replace(T &slot, T handler)
{
    T previous = std::move(slot);
    slot = std::move(handler);
    return previous;
}

} // namespace

TCustomColors CustomColorsFromText(const QString &text)
{
    TCustomColors colors;
    colors.fill(QColor(Qt::white));
    for (const QString &item : text.split(u',')) {
        const QString entry = item.trimmed();
        // Five letters of "Color", the index letter, "=" and six digits make 13 characters; the
        // length test also keeps at(5) and at(6) in range.
        if (entry.size() != 13 || !entry.startsWith(QLatin1StringView("Color")) || entry.at(6) != u'=')
            continue;
        const int index = entry.at(5).unicode() - u'A';
        if (index < 0 || index >= CustomColorCount)
            continue;
        bool ok = false;
        // "ColorB=0000FF" gives index 1 and the value 255, which is pure red because red is the
        // low byte. A repeated letter overwrites the earlier colour.
        const uint value = entry.mid(7).toUInt(&ok, 16);
        if (ok)
            colors[static_cast<size_t>(index)] = ColorLib::ToQColor(TColor(value));
    }
    return colors;
}

QString CustomColorsToText(const TCustomColors &colors)
{
    QStringList items;
    for (int i = 0; i < CustomColorCount; ++i) {
        const QColor &c = colors[static_cast<size_t>(i)];
        const TColor color = TColor::FromRGB(c.red(), c.green(), c.blue());
        // Padding keeps six digits, which the parser's length test needs: pure red is "FF" and
        // becomes "0000FF".
        items << QStringLiteral("Color") + QChar(char16_t(u'A' + i)) + u'=' +
                     QString::number(color.Value(), 16).toUpper().rightJustified(6, u'0');
    }
    return items.join(u',');
}

bool ExecuteColorDialog(TColorDialogRequest &request, QWidget *owner)
{
    if (ColorHandler())
        return ColorHandler()(request);
    const TCustomColors custom = CustomColorsFromText(request.CustomColors);
    // Qt keeps custom colours for the whole application, not per dialog, so they are loaded before
    // the dialog is built and read back after OK.
    for (int i = 0; i < CustomColorCount; ++i)
        QColorDialog::setCustomColor(i, custom[static_cast<size_t>(i)]);
    QColorDialog dialog(request.Color, owner);
    dialog.setWindowTitle(request.Title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.Color = dialog.selectedColor();
    TCustomColors chosen;
    for (int i = 0; i < CustomColorCount; ++i)
        chosen[static_cast<size_t>(i)] = QColorDialog::customColor(i);
    request.CustomColors = CustomColorsToText(chosen);
    return true;
}

bool ExecuteFontDialog(TFontDialogRequest &request, QWidget *owner)
{
    if (FontHandler())
        return FontHandler()(request);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, request.Font, owner);
    if (ok)
        request.Font = font;
    return ok;
}

int ExecuteModal(QDialog &dialog)
{
    if (ModalHandler())
        return ModalHandler()(dialog);
    return dialog.exec();
}

TColorDialogHandler SetColorDialogHandler(TColorDialogHandler handler)
{
    return Replace(ColorHandler(), std::move(handler));
}

TFontDialogHandler SetFontDialogHandler(TFontDialogHandler handler)
{
    return Replace(FontHandler(), std::move(handler));
}

TModalHandler SetModalHandler(TModalHandler handler)
{
    return Replace(ModalHandler(), std::move(handler));
}

} // namespace CommonDialogs
