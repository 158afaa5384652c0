/*
 * Works out the background and text colour of a tape cell, once for the screen scheme and once for
 * the print scheme. Both keep their elements in an array indexed by element id, where 0 stands for
 * no element. A cell colour is built in layers: the tape's colour first, then the column's, then
 * the line's, and last the cell state, so a later layer overrides an earlier one when its mode
 * allows. GetElement and SetElement exchange one element with a dialog record and turn modes into
 * concrete colours on the way. The constructors fill the defaults before they copy them into the
 * current colours, and the mode letters then decide which of the two is read.
 */
#include "qxGloTyp_colors.h"

#include "qvGloPrc_locale.h"

namespace E = TapeColorElement;

namespace {

constexpr QChar ModeDefault = QLatin1Char('d');
constexpr QChar ModeSet = QLatin1Char('s');
constexpr QChar ModeTape = QLatin1Char('t');
constexpr QChar ModeBlack = QLatin1Char('b');

// The stored slot of an element id: 11 shares the slot of 5; 0 for an
// unknown id.
int Slot(int id)
{
    // Ids start at 1, so 0 is free to mean "none" and callers can test the result directly.
    if (id < E::Tape || id > E::Last)
        return 0;
    // Writing through id 11 therefore changes what id 5 reads. Array entry 11 is filled with
    // defaults but never reached through this function.
    return id == E::HeadingLineAlias ? E::HeadingLine : id;
}

// Relies on the column ids being consecutive, 12 to 18. A column element numbered outside that
// range would miss the tape background rule in GetElement.
bool IsColumnElement(int slot)
{
    return slot >= E::LineNumberColumn && slot <= E::AnnotationsColumn;
}

// Line kinds and element ids are numbered differently: line kind 2 (ZeroTotal) becomes element 6.
// A result of 0 means the line adds no colour of its own, and callers test for it before they
// index the array.
int LineKindElement(int lineKind)
{
    switch (lineKind) {
    case TapeCellLineKind::Heading:
    case TapeCellLineKind::HeadingRow: return E::HeadingLine;
    case TapeCellLineKind::ZeroTotal: return E::ZeroTotalLines;
    case TapeCellLineKind::GroupTotal: return E::GroupTotalLines;
    case TapeCellLineKind::GrandTotal: return E::GrandTotalLines;
    case TapeCellLineKind::LineGroup: return E::LineGroupLines;
    case TapeCellLineKind::EmbeddedSeries: return E::EmbeddedSeriesLines;
    default: return 0;
    }
}

// A heading column maps to the heading line element, so both share one pair of colours. The codes
// here differ from ColumnKind in the field lists: entries is 3 here and 0 there.
int ColumnKindElement(int columnKind)
{
    switch (columnKind) {
    case TapeCellColumnKind::Heading: return E::HeadingLine;
    case TapeCellColumnKind::LineNumbers: return E::LineNumberColumn;
    case TapeCellColumnKind::Entries: return E::EntriesColumn;
    case TapeCellColumnKind::Symbols: return E::SymbolsColumn;
    case TapeCellColumnKind::RunningTotal: return E::RunningTotalColumn;
    case TapeCellColumnKind::Links: return E::LinksColumn;
    case TapeCellColumnKind::TableColumns: return E::TableColsColumn;
    case TapeCellColumnKind::Annotations: return E::AnnotationsColumn;
    default: return 0;
    }
}

// Alpha is dropped. The high byte of the result is 0, so it is a plain RGB colour and never a
// system colour.
TColor FromQColor(const QColor &c)
{
    return TColor::FromRGB(c.red(), c.green(), c.blue());
}

} // namespace

// ---------------------------------------------------------------------------
// Screen scheme

TTapeColorScheme::TTapeColorScheme()
{
    // The order matters: ResetToDefaults copies the default fields, and before SetDefaults has run
    // they still hold 0, which is black.
    SetDefaults();
    ResetToDefaults();
}

// Changes only the default fields; stored colours and modes stay until ResetToDefaults. The depth
// is read on each call, so a later change of screen depth has no effect until this runs again.
void TTapeColorScheme::SetDefaults()
{
    const int depth = ColorLib::ScreenColorDepth();
    for (int id = E::Tape; id <= E::Last; ++id) {
        m_elements[id].DefaultBackground = clWindow;
        m_elements[id].DefaultText = clWindowText;
    }
    // These follow the loop because it gives each element the plain window colours first.
    m_elements[E::FocusHighlight].DefaultBackground = clAqua;
    m_elements[E::HeadingLine].DefaultBackground = clBtnFace;
    m_elements[E::ZeroTotalLines].DefaultBackground = clSilver;
    m_elements[E::GroupTotalLines].DefaultBackground = FromQColor(qvGloPrc::DefaultGroupTotalColor(depth));
    m_elements[E::GrandTotalLines].DefaultBackground = FromQColor(qvGloPrc::DefaultGrandTotalColor(depth));
    m_elements[E::EmbeddedSeriesLines].DefaultBackground = FromQColor(qvGloPrc::DefaultEmbeddedSeriesColor(depth));
    m_elements[E::LineGroupLines].DefaultBackground = FromQColor(qvGloPrc::DefaultLineGroupColor(depth));
}

void TTapeColorScheme::ResetToDefaults()
{
    for (int id = E::Tape; id <= E::Last; ++id) {
        TTapeColorElement &e = m_elements[id];
        e.Background = e.DefaultBackground;
        e.Text = e.DefaultText;
        e.BackgroundMode = ModeDefault;
        e.TextMode = ModeDefault;
    }
    // In mode 't' a number keeps the colour already chosen for its cell, so a negative amount on a
    // group total line keeps the group total colour. In mode 'd' it would take the tape's
    // background instead.
    m_elements[E::NegativeNumbers].BackgroundMode = ModeTape;
    m_elements[E::TotalNumbers].BackgroundMode = ModeTape;
}

// Since the defaults stay, an element copied in mode 'd' can look different here than in the
// source when the two were filled at different colour depths.
void TTapeColorScheme::Assign(const TTapeColorScheme &source)
{
    for (int id = E::Tape; id <= E::Last; ++id) {
        TTapeColorElement &e = m_elements[id];
        const TTapeColorElement &s = source.m_elements[id];
        e.Background = s.Background;
        e.BackgroundMode = s.BackgroundMode;
        e.Text = s.Text;
        e.TextMode = s.TextMode;
    }
}

// The pointer leads into the scheme's own array and lives as long as the scheme. Writing through
// it skips the mode handling of SetElement.
TTapeColorElement *TTapeColorScheme::Element(int id)
{
    const int slot = Slot(id);
    return slot ? &m_elements[slot] : nullptr;
}

const TTapeColorElement *TTapeColorScheme::Element(int id) const
{
    const int slot = Slot(id);
    return slot ? &m_elements[slot] : nullptr;
}

void TTapeColorScheme::GetElement(int id, TTapeColorElementParams &params) const
{
    const int slot = Slot(id);
    // For an unknown id only ElementId is changed; the other fields keep what the caller had in
    // them.
    if (!slot) {
        params.ElementId = 0;
        return;
    }
    const TTapeColorElement &e = At(slot);
    const TTapeColorElement &tape = At(E::Tape);
    // The id asked for is returned, not the slot: a read of 11 gives 11, and writing that record
    // back reaches slot 5 again.
    params.ElementId = quint8(id);
    params.BackgroundMode = e.BackgroundMode;
    params.TextMode = e.TextMode;

    params.BackgroundColor = e.BackgroundMode == ModeDefault ? e.DefaultBackground : e.Background;
    const bool number = slot == E::NegativeNumbers || slot == E::TotalNumbers;
    // No cell is known here, so the tape's background stands in for the "colour chosen so far"
    // that GetCellColor would use.
    if (number && (e.BackgroundMode == ModeDefault || e.BackgroundMode == ModeTape))
        params.BackgroundColor = tape.Background;
    // A column in mode 'd' shows the tape's background, not its own default, in line with
    // GetCellColor, where a column counts only in mode 's'.
    if (IsColumnElement(slot) && e.BackgroundMode == ModeDefault)
        params.BackgroundColor = tape.Background;

    // In mode 'd' most elements follow the tape's current text, but the focus follows the tape's
    // default text. With the tape's text set to red, a heading in mode 'd' reads red and the focus
    // still reads clWindowText.
    if (e.TextMode != ModeDefault)
        params.TextColor = e.Text;
    else if (slot == E::Tape)
        params.TextColor = e.DefaultText;
    else if (slot == E::FocusHighlight)
        params.TextColor = tape.DefaultText;
    else
        params.TextColor = tape.Text;
}

void TTapeColorScheme::SetElement(const TTapeColorElementParams &params)
{
    const int slot = Slot(params.ElementId);
    if (!slot)
        return;
    TTapeColorElement &e = m_elements[slot];
    TColor background = params.BackgroundColor;
    TColor text = params.TextColor;
    // Other code reads the tape's Background and Text without looking at its mode, so in mode 'd'
    // the stored colours must be the defaults. Line and column elements are stored exactly as
    // passed.
    if (slot == E::Tape || slot == E::FocusHighlight) {
        if (params.BackgroundMode == ModeDefault)
            background = e.DefaultBackground;
        if (params.TextMode == ModeDefault)
            text = e.DefaultText;
    } else if (slot == E::NegativeNumbers || slot == E::TotalNumbers) {
        // This stores a copy of the tape's background at this moment. Reads in these modes go back
        // to the tape or the cell, so a later change of the tape still shows.
        if (params.BackgroundMode == ModeDefault || params.BackgroundMode == ModeTape)
            background = At(E::Tape).Background;
    }
    e.Background = background;
    e.BackgroundMode = params.BackgroundMode;
    e.Text = text;
    e.TextMode = params.TextMode;
}

// The negative or total number rule for the background.
TColor TTapeColorScheme::NumberBackground(int id, TColor chosen) const
{
    const TTapeColorElement &e = At(id);
    if (e.BackgroundMode == ModeDefault)
        return At(E::Tape).Background;
    if (e.BackgroundMode == ModeSet)
        return e.Background;
    // Mode 't' ends here and keeps what the column and line layers chose.
    return chosen;
}

// For a negative number on a group total line, with initial modes, the tape gives clWindow, the
// column adds nothing, the line replaces it with the group total default, and the negative element
// in mode 't' leaves that in place.
TColor TTapeColorScheme::GetCellColor(int state, int lineKind, int columnKind) const
{
    const TTapeColorElement &tape = At(E::Tape);
    TColor c = tape.BackgroundMode == ModeDefault ? tape.DefaultBackground : tape.Background;

    if (const int col = ColumnKindElement(columnKind); col && At(col).BackgroundMode == ModeSet)
        c = At(col).Background;

    // The line is applied after the column and so wins where both have a colour. Unlike a column,
    // a line also counts in mode 'd', because its default can differ from the tape's; other modes
    // leave the colour alone.
    if (const int line = LineKindElement(lineKind)) {
        if (At(line).BackgroundMode == ModeDefault)
            c = At(line).DefaultBackground;
        else if (At(line).BackgroundMode == ModeSet)
            c = At(line).Background;
    }

    switch (state) {
    case TapeCellState::Negative:
        return NumberBackground(E::NegativeNumbers, c);
    // The focus replaces the colour in any mode, so the line and column no longer matter.
    case TapeCellState::Focus: {
        const TTapeColorElement &focus = At(E::FocusHighlight);
        return focus.BackgroundMode == ModeDefault ? focus.DefaultBackground : focus.Background;
    }
    case TapeCellState::Total:
        return NumberBackground(E::TotalNumbers, c);
    case TapeCellState::NegativeTotal: {
        // The negative element has the first say and passes to the total element only when it
        // follows. With negative 't' and total 's' the total's colour is used; with both 't' the
        // cell keeps its colour.
        const QChar mode = At(E::NegativeNumbers).BackgroundMode;
        if (mode == ModeDefault || mode == ModeSet)
            return NumberBackground(E::NegativeNumbers, c);
        return NumberBackground(E::TotalNumbers, c);
    }
    default:
        return c;
    }
}

TColor TTapeColorScheme::GetCellFontColor(int state, int lineKind, int columnKind) const
{
    const TTapeColorElement &tape = At(E::Tape);
    TColor c = tape.TextMode == ModeDefault ? tape.DefaultText : tape.Text;

    // Column first, line second, so a line's text colour wins. Only mode 's' counts here: a line
    // in mode 'd' changes the background but leaves the text as it is.
    for (const int id : {ColumnKindElement(columnKind), LineKindElement(lineKind)})
        if (id && At(id).TextMode == ModeSet)
            c = At(id).Text;

    const TTapeColorElement &negative = At(E::NegativeNumbers);
    const TTapeColorElement &total = At(E::TotalNumbers);
    switch (state) {
    case TapeCellState::Negative:
        return negative.TextMode == ModeSet ? negative.Text : c;
    case TapeCellState::Focus: {
        const TTapeColorElement &focus = At(E::FocusHighlight);
        // The focus has its own default text, so in mode 'd' a text colour set for the line or
        // column does not show through.
        if (focus.TextMode == ModeDefault)
            return focus.DefaultText;
        return focus.TextMode == ModeSet ? focus.Text : c;
    }
    case TapeCellState::Total:
        return total.TextMode == ModeSet ? total.Text : c;
    case TapeCellState::NegativeTotal:
        if (negative.TextMode == ModeSet)
            return negative.Text;
        return total.TextMode == ModeSet ? total.Text : c;
    default:
        return c;
    }
}

// ---------------------------------------------------------------------------
// Print scheme

namespace {

// The focus is treated like an unknown id, so reads report ElementId 0 and writes are ignored. Its
// array entry is still filled with defaults.
int PrintSlot(int id)
{
    return id == E::FocusHighlight ? 0 : Slot(id);
}

} // namespace

TTapePrintColorScheme::TTapePrintColorScheme()
{
    SetDefaults();
    ResetToDefaults();
}

// Fixed colours are used instead of system colours, so these defaults depend neither on the
// palette nor on the screen depth.
void TTapePrintColorScheme::SetDefaults()
{
    for (int id = E::Tape; id <= E::Last; ++id) {
        m_elements[id].DefaultBackground = clWhite;
        m_elements[id].DefaultText = clBlack;
    }
    m_elements[E::EmbeddedSeriesLines].DefaultBackground = clSilver;
    m_elements[E::LineGroupLines].DefaultBackground = clSilver;
}

void TTapePrintColorScheme::ResetToDefaults()
{
    for (int id = E::Tape; id <= E::Last; ++id) {
        TTapeColorElement &e = m_elements[id];
        e.Background = e.DefaultBackground;
        e.Text = e.DefaultText;
        e.BackgroundMode = ModeTape;
        e.TextMode = ModeBlack;
    }
    // The tape has no other element to follow, and the other two need mode 'd' for their silver
    // default to show. The rest stay in 't' and leave the cell's background unchanged.
    for (int id : {E::Tape, E::EmbeddedSeriesLines, E::LineGroupLines})
        m_elements[id].BackgroundMode = ModeDefault;
}

TTapeColorElement *TTapePrintColorScheme::Element(int id)
{
    const int slot = PrintSlot(id);
    return slot ? &m_elements[slot] : nullptr;
}

const TTapeColorElement *TTapePrintColorScheme::Element(int id) const
{
    const int slot = PrintSlot(id);
    return slot ? &m_elements[slot] : nullptr;
}

void TTapePrintColorScheme::GetElement(int id, TTapeColorElementParams &params) const
{
    const int slot = PrintSlot(id);
    if (!slot) {
        params.ElementId = 0;
        return;
    }
    const TTapeColorElement &e = At(slot);
    params.ElementId = quint8(id);
    params.BackgroundMode = e.BackgroundMode;
    params.TextMode = e.TextMode;

    // The mode alone picks the colour here, without the per-element exceptions of the screen
    // scheme.
    if (e.BackgroundMode == ModeTape)
        params.BackgroundColor = At(E::Tape).Background;
    else if (e.BackgroundMode == ModeDefault)
        params.BackgroundColor = e.DefaultBackground;
    else
        params.BackgroundColor = e.Background;

    if (e.TextMode == ModeDefault)
        params.TextColor = e.DefaultText;
    else if (e.TextMode == ModeBlack)
        params.TextColor = clBlack;
    else
        params.TextColor = e.Text;
}

void TTapePrintColorScheme::SetElement(const TTapeColorElementParams &params)
{
    const int slot = PrintSlot(params.ElementId);
    if (!slot)
        return;
    TTapeColorElement &e = m_elements[slot];
    // The colour passed in is kept only when the mode is neither 'd' nor 't'; otherwise the stored
    // colour is derived from the mode. Text works the same way with 'd' and 'b'.
    TColor background = params.BackgroundColor;
    if (params.BackgroundMode == ModeDefault)
        background = e.DefaultBackground;
    else if (params.BackgroundMode == ModeTape)
        background = At(E::Tape).Background;
    TColor text = params.TextColor;
    if (params.TextMode == ModeDefault)
        text = e.DefaultText;
    else if (params.TextMode == ModeBlack)
        text = clBlack;
    e.Background = background;
    e.BackgroundMode = params.BackgroundMode;
    e.Text = text;
    e.TextMode = params.TextMode;
}

TColor TTapePrintColorScheme::NumberBackground(int id, TColor chosen) const
{
    const TTapeColorElement &e = At(id);
    // Mode 'd' gives the number's own default, where the screen scheme gives the tape's
    // background.
    if (e.BackgroundMode == ModeDefault)
        return e.DefaultBackground;
    if (e.BackgroundMode == ModeSet)
        return e.Background;
    return chosen;
}

TColor TTapePrintColorScheme::GetCellColor(int state, int lineKind, int columnKind) const
{
    const TTapeColorElement &tape = At(E::Tape);
    // For the tape itself mode 't' counts as 'd', since it is the base the other layers start
    // from.
    TColor c = (tape.BackgroundMode == ModeDefault || tape.BackgroundMode == ModeTape) ? tape.DefaultBackground
                                                                                      : tape.Background;
    // Here a column in mode 'd' also counts. An entries column in 'd' gives white, and a line
    // group line in 'd' then turns the cell silver; a line in 't' would leave it white.
    for (const int id : {ColumnKindElement(columnKind), LineKindElement(lineKind)}) {
        if (!id)
            continue;
        if (At(id).BackgroundMode == ModeDefault)
            c = At(id).DefaultBackground;
        else if (At(id).BackgroundMode == ModeSet)
            c = At(id).Background;
    }

    const auto decides = [this](int id) {
        const QChar mode = At(id).BackgroundMode;
        return mode == ModeDefault || mode == ModeSet;
    };
    // The focus state has no case of its own and gets the plain cell colour.
    switch (state) {
    case TapeCellState::Negative:
        return NumberBackground(E::NegativeNumbers, c);
    case TapeCellState::Total:
        return NumberBackground(E::TotalNumbers, c);
    case TapeCellState::NegativeTotal:
        if (decides(E::NegativeNumbers))
            return NumberBackground(E::NegativeNumbers, c);
        return NumberBackground(E::TotalNumbers, c);
    default:
        return c;
    }
}

// The text colour an element gives: its colour when set, black in mode 'b',
// its default otherwise.
TColor TTapePrintColorScheme::KindText(int id) const
{
    // Any mode other than 's' and 'b' gives the default, so the result is a definite colour and
    // never "keep the current one".
    const TTapeColorElement &e = At(id);
    if (e.TextMode == ModeSet)
        return e.Text;
    return e.TextMode == ModeBlack ? clBlack : e.DefaultText;
}

TColor TTapePrintColorScheme::GetCellFontColor(int state, int lineKind, int columnKind) const
{
    const TTapeColorElement &tape = At(E::Tape);
    TColor c = tape.Text;
    if (tape.TextMode == ModeDefault)
        c = tape.DefaultText;
    else if (tape.TextMode == ModeBlack)
        c = clBlack;

    // Because KindText gives a colour in any mode, a known column or line replaces the tape's text
    // even when no colour was set for it. With the tape's text red and a heading in mode 'b', the
    // heading prints black.
    for (const int id : {ColumnKindElement(columnKind), LineKindElement(lineKind)})
        if (id)
            c = KindText(id);

    // Number states ignore the colour found so far: a negative number in its initial mode 'b'
    // prints black even on a line whose text colour was set.
    switch (state) {
    case TapeCellState::Negative:
        return KindText(E::NegativeNumbers);
    case TapeCellState::Total:
        return KindText(E::TotalNumbers);
    case TapeCellState::NegativeTotal: {
        // A negative element in mode 'd' leaves the decision to the total element, whereas for a
        // plain negative number the same mode gives its own default text.
        const QChar mode = At(E::NegativeNumbers).TextMode;
        if (mode == ModeSet || mode == ModeBlack)
            return KindText(E::NegativeNumbers);
        return KindText(E::TotalNumbers);
    }
    default:
        return c;
    }
}
