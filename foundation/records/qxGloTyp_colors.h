// Colour schemes: the screen and the print colours of the tape elements.
//
// Each element has a background and a text colour, each with a mode:
// 'd' the element's default, 's' a colour the user set, 't' follow the Tape
// element (or, when a cell colour is worked out, the colour chosen so far),
// 'b' black (print text only). Colours may be system colours; they are
// resolved when drawn (ColorLib::ToQColor).
#pragma once

#include "ColorLib.h"
#include "StMediator.h"

#include <QChar>
#include <array>

namespace TapeColorElement {
constexpr int Tape = 1;
constexpr int FocusHighlight = 2;
constexpr int NegativeNumbers = 3;
constexpr int TotalNumbers = 4;
constexpr int HeadingLine = 5;
constexpr int ZeroTotalLines = 6;
constexpr int GroupTotalLines = 7;
constexpr int GrandTotalLines = 8;
constexpr int EmbeddedSeriesLines = 9;
constexpr int LineGroupLines = 10;
constexpr int HeadingLineAlias = 11; // the same stored pair as HeadingLine
constexpr int LineNumberColumn = 12;
constexpr int EntriesColumn = 13;
constexpr int SymbolsColumn = 14;
constexpr int RunningTotalColumn = 15;
constexpr int LinksColumn = 16;
constexpr int TableColsColumn = 17;
constexpr int AnnotationsColumn = 18;
constexpr int Last = 18;
} // namespace TapeColorElement

// The codes a tape passes for one cell.
namespace TapeCellState {
constexpr int Plain = 0;
constexpr int Negative = 1;
constexpr int Focus = 2;
constexpr int Total = 3;
constexpr int NegativeTotal = 4;
} // namespace TapeCellState

namespace TapeCellLineKind {
constexpr int Heading = 1;
constexpr int ZeroTotal = 2;
constexpr int GroupTotal = 3;
constexpr int GrandTotal = 4;
constexpr int LineGroup = 5;
constexpr int EmbeddedSeries = 6;
constexpr int HeadingRow = 7;
} // namespace TapeCellLineKind

namespace TapeCellColumnKind {
constexpr int Heading = 1;
constexpr int LineNumbers = 2;
constexpr int Entries = 3;
constexpr int Symbols = 4;
constexpr int RunningTotal = 5;
constexpr int Links = 6;
constexpr int TableColumns = 7;
constexpr int Annotations = 8;
} // namespace TapeCellColumnKind

// One stored element of a scheme.
struct TTapeColorElement {
    TColor DefaultBackground;
    TColor DefaultText;
    TColor Background;
    QChar BackgroundMode = QLatin1Char('d');
    TColor Text;
    QChar TextMode = QLatin1Char('d');
};

// The exchange record of one element for the options and page-layout
// dialogs. After a read, ElementId 0 means there is no such element.
class TTapeColorElementParams {
public:
    TColor BackgroundColor = clWindow;
    QChar BackgroundMode = QLatin1Char('d');
    TColor TextColor = clWindowText;
    QChar TextMode = QLatin1Char('d');
    quint8 ElementId = 0;
};

// The screen colours of the tapes.
class TTapeColorScheme : public TMedParam {
public:
    TTapeColorScheme();

    // Fills the default colours; four of them follow the screen's colour
    // depth.
    void SetDefaults();
    // Every current colour becomes its default, every mode its initial one.
    void ResetToDefaults();
    // Copies the current colours and modes, not the defaults.
    void Assign(const TTapeColorScheme &source);

    void GetElement(int id, TTapeColorElementParams &params) const;
    void SetElement(const TTapeColorElementParams &params);

    TColor GetCellColor(int state, int lineKind, int columnKind) const;
    TColor GetCellFontColor(int state, int lineKind, int columnKind) const;

    // The stored element, for the settings that read and write colours and
    // modes directly; nullptr for an unknown id.
    TTapeColorElement *Element(int id);
    const TTapeColorElement *Element(int id) const;

private:
    const TTapeColorElement &At(int id) const { return m_elements[id]; }
    TColor NumberBackground(int id, TColor chosen) const;

    std::array<TTapeColorElement, TapeColorElement::Last + 1> m_elements{};
};

// The colours of printed and previewed tapes. It has no focus element.
class TTapePrintColorScheme {
public:
    TTapePrintColorScheme();

    void SetDefaults();
    void ResetToDefaults();

    void GetElement(int id, TTapeColorElementParams &params) const;
    void SetElement(const TTapeColorElementParams &params);

    TColor GetCellColor(int state, int lineKind, int columnKind) const;
    TColor GetCellFontColor(int state, int lineKind, int columnKind) const;

    // The stored element, for the page layout that reads and writes colours
    // and modes directly; nullptr for an unknown id and for the focus.
    TTapeColorElement *Element(int id);
    const TTapeColorElement *Element(int id) const;

private:
    const TTapeColorElement &At(int id) const { return m_elements[id]; }
    TColor NumberBackground(int id, TColor chosen) const;
    TColor KindText(int id) const;

    std::array<TTapeColorElement, TapeColorElement::Last + 1> m_elements{};
};
