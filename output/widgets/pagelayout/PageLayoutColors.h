// The Colors page of the Page Layout window: the print background and font
// colours of six tape elements, edited in the window's own print colour
// scheme and written to the page layout on Apply.
#pragma once

#include "qxGloTyp_colors.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class TPageLayoutDefaults;
struct TTapePrintColoring;
class TZor_ExtStringGridView;

// The settings' custom colours of the colour dialog, as a comma text.
struct TCustomColorsAccess {
    std::function<QString()> Read;
    std::function<void(const QString &)> Write;
};

class TPageLayoutColors : public QWidget {
    Q_OBJECT
public:
    static constexpr int ElementCount = 6;

    // The defaults (not owned, may be nullptr) give the elements' default
    // colours and take the scheme of the page's default button.
    TPageLayoutColors(TPageLayoutDefaults *defaults, TCustomColorsAccess customColors, QWidget *parent = nullptr);

    // The scheme's default colours from the defaults' twelve colours.
    void SetSchemeDefaultColors();
    // Each element's colours and modes from the layout; the first element
    // is shown.
    void Load(const TTapePrintColoring &layout);
    // Each element's use flags and colours into the layout.
    void Apply(TTapePrintColoring &layout) const;

    const TTapePrintColorScheme &Scheme() const { return m_scheme; }
    const TTapeColorElementParams &SelectedElement() const { return m_element; }
    // Selects an element by its row in the list.
    void SelectRow(int row);
    std::vector<std::pair<QWidget *, QString>> Hints() const;

    TZor_ExtStringGridView *grdTapeElementColors = nullptr;
    QLabel *lblSelectedElement = nullptr;
    QRadioButton *rbtnBGDefaultColor = nullptr;
    QRadioButton *rbtnBGSpecifiedColor = nullptr;
    QRadioButton *rbtnBGTransparentColor = nullptr;
    QPushButton *btnChooseElementBGColor = nullptr;
    QRadioButton *rbtnFontDefaultColor = nullptr;
    QRadioButton *rbtnFontSpecifiedColor = nullptr;
    QRadioButton *rbtnFontBlackColor = nullptr;
    QPushButton *btnChooseElementFontColor = nullptr;
    QPushButton *btnSaveColorSchemeAsDefault = nullptr;

private:
    void ShowSelectedElement();
    void RefreshSelectedElement();
    void BackgroundModeClick(QChar mode);
    void FontModeClick(QChar mode);
    void ChooseColor(bool background);
    void SaveColorSchemeAsDefault();

    TPageLayoutDefaults *m_defaults;
    TCustomColorsAccess m_customColors;
    TTapePrintColorScheme m_scheme;
    TTapeColorElementParams m_element;
};
