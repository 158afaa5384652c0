// The converter as the main window runs it: presets, a modal run, and the
// equivalent shown when the form closed.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TfrmConvertFractionsDecimals;

class TConvertNumberDlg {
public:
    QString Denominator;
    QString Equivalent;
    QString Caption;
    QString OriginalNumber;

    // Keeps the text as the preset when, without its digit separators, it
    // is a decimal number, a fraction or a time; else the preset is empty.
    void SetOriginalNumber(const QString &text);
    // Shows the form modally over the owner; true with Equivalent set when
    // the equivalent box was not empty at closing.
    bool Execute(QWidget *owner);

    // Runs the form in place of its modal loop (tests drive it and return);
    // an empty runner puts the modal loop back. Gives the runner replaced.
    using TRunner = std::function<void(TfrmConvertFractionsDecimals &)>;
    static TRunner SetRunner(TRunner runner);
};
