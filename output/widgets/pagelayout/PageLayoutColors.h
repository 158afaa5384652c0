// The Colors page of the Page Layout window: the print background and font
// colours of six tape elements, edited in the window's own print colour
// scheme and written to the page layout on Apply.
#pragma once

#include "PageLayoutPage.h"
#include "qxGloTyp_colors.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
struct TTapePrintColoring;
class TZor_ExtStringGridView;

class TPageLayoutColors : public QWidget, public IPageLayoutPage {
    Q_OBJECT
public:
    static constexpr int ElementCount = 6;

    // The context (the window's, which outlives the page) gives the page
    // layout, the defaults (the elements' default colours, and what the
    // default button stores) and the settings' custom colours.
    explicit TPageLayoutColors(const TPageLayoutPageContext &context, QWidget *parent = nullptr);

    void Load() override;
    QWidget *Validate() override { return nullptr; }
    void Apply() override;
    int HelpContext() const override { return 13035; }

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

    const TPageLayoutPageContext &m_context;
    TTapePrintColorScheme m_scheme;
    TTapeColorElementParams m_element;
};
