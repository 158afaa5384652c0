// The common dialogs the program's forms open (colour, font) and the run of
// a modal form, each behind a seam that tests replace to answer in place of
// the dialog; the colour dialog's custom colours as the settings keep them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <functional>

class QDialog;
class QWidget;

// What a colour dialog is asked to show, and what it answers on OK.
struct TColorDialogRequest {
    QString Title;
    QColor Color;
    // Comma text of "ColorA=BBGGRR" to "ColorP=BBGGRR"; on OK the dialog's
    // custom colours, all sixteen.
    QString CustomColors;
};

// What a font dialog is asked to show; on OK the font chosen.
struct TFontDialogRequest {
    QFont Font;
};

namespace CommonDialogs {

constexpr int CustomColorCount = 16;
using TCustomColors = std::array<QColor, CustomColorCount>;

// The custom colours of a comma text: each "ColorX=" with X from "A" to "P"
// and six hexadecimal digits of a blue-green-red value; others are skipped
// and leave their colour white.
TCustomColors CustomColorsFromText(const QString &text);
// All sixteen, in order, as a comma text.
QString CustomColorsToText(const TCustomColors &colors);

// Shows the colour dialog with the title, the colour and the custom colours;
// true on OK, with the request holding the colour and custom colours chosen.
bool ExecuteColorDialog(TColorDialogRequest &request, QWidget *owner);
// Shows the font dialog preset with the request's font; true on OK.
bool ExecuteFontDialog(TFontDialogRequest &request, QWidget *owner);
// Runs the form modally; the form's result.
int ExecuteModal(QDialog &dialog);

// Each replaces the platform's dialog (an empty handler puts it back) and
// gives the handler replaced.
using TColorDialogHandler = std::function<bool(TColorDialogRequest &)>;
TColorDialogHandler SetColorDialogHandler(TColorDialogHandler handler);
using TFontDialogHandler = std::function<bool(TFontDialogRequest &)>;
TFontDialogHandler SetFontDialogHandler(TFontDialogHandler handler);
using TModalHandler = std::function<int(QDialog &)>;
TModalHandler SetModalHandler(TModalHandler handler);

} // namespace CommonDialogs
