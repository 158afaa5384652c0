/*
 * Checks which background and text colours tape cells get on screen and in print, how scheme
 * elements are read and written, and how colours become RGB values and HTML text. The cell rules
 * are tables: each case changes a new scheme, then asks it for the colour of a cell given by
 * state, line kind and column kind. An element's mode letter decides whether its own colour (s), a
 * default (d), black (b) or the choice of another rule (t) applies, and d works differently for
 * screen text. Screen defaults are fixed when a scheme is built, so the screen depth has to be
 * pinned before that.
 */
#include "ColorLib.h"
#include "qxGloTyp_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace El = TapeColorElement;
namespace St = TapeCellState;
namespace Lk = TapeCellLineKind;
namespace Ck = TapeCellColumnKind;

// Lets googletest print a colour in failure messages. It stands at global scope, outside the
// unnamed namespace, so that googletest finds it by argument-dependent lookup. The stream is put
// back to decimal, as later numbers in the same message would otherwise come out in hexadecimal.
void PrintTo(const TColor &c, std::ostream *os)
{
    *os << std::hex << "0x" << c.Value() << std::dec;
}

namespace {

constexpr TColor Red = TColor::FromRGB(0xFF, 0, 0);
constexpr TColor Blue = TColor::FromRGB(0, 0, 0xFF);
constexpr TColor Green = TColor::FromRGB(0, 0x80, 0);
constexpr TColor Cream = TColor::FromRGB(0xFF, 0xFD, 0xD0);
constexpr TColor Navy = TColor::FromRGB(0, 0, 0x80);
constexpr TColor Olive = TColor::FromRGB(0x80, 0x80, 0);

// Screen defaults of the coloured line kinds at 16 bits and more.
constexpr TColor GroupDefault = TColor::FromRGB(0xCC, 0xFF, 0xFF);
constexpr TColor GrandDefault = TColor::FromRGB(0x99, 0xCC, 0xFF);
constexpr TColor EmbeddedDefault = TColor::FromRGB(0xCC, 0xFF, 0xCC);
constexpr TColor LineGroupDefault = TColor::FromRGB(0xFF, 0xFF, 0xCC);

// A template because the screen and the print scheme are separate types that take the same
// parameter struct. Everything goes through SetElement, which may store another colour than the
// one given, for example the default for Tape in mode d. Tests that need a particular stored
// colour regardless of mode write to Element directly.
template <class Scheme>
void Set(Scheme &scheme, int id, char bgMode, TColor bg, char textMode, TColor text)
{
    TTapeColorElementParams p;
    p.ElementId = quint8(id);
    p.BackgroundMode = QLatin1Char(bgMode);
    p.BackgroundColor = bg;
    p.TextMode = QLatin1Char(textMode);
    p.TextColor = text;
    scheme.SetElement(p);
}

// One row of the screen tables. The same struct serves backgrounds and text, so the meaning of
// expected depends on which of the two the test asks for.
struct CellCase {
    const char *name;
    std::function<void(TTapeColorScheme &)> setup;
    int state, lineKind, columnKind;
    TColor expected;
};

} // namespace

class ScreenSchemeTest : public ::testing::Test {
protected:
    // As a member this pin is in place before a test body builds its scheme, and it lasts until
    // the test is over. Without it the expected line colours would depend on the machine's screen.
    ColorLib::TScopedScreenColorDepth m_depth{24};
};

// Focus decides first, then the negative and total rules, then the line kind, then the column, and
// the Tape background comes last. In a new scheme the number rules are in mode t and step aside,
// which is why a negative number on a group total line keeps GroupDefault.
TEST_F(ScreenSchemeTest, CellBackgroundRules)
{
    const auto none = [](TTapeColorScheme &) {};
    const CellCase cases[] = {
        {"plain cell", none, St::Plain, 0, 0, clWindow},
        {"plain entries cell", none, St::Plain, 0, Ck::Entries, clWindow},
        {"focus", none, St::Focus, Lk::GroupTotal, Ck::Entries, clAqua},
        {"zero total line", none, St::Plain, Lk::ZeroTotal, Ck::Entries, clSilver},
        {"group total line", none, St::Plain, Lk::GroupTotal, Ck::Entries, GroupDefault},
        {"grand total line", none, St::Plain, Lk::GrandTotal, Ck::Entries, GrandDefault},
        {"embedded series line", none, St::Plain, Lk::EmbeddedSeries, Ck::Entries, EmbeddedDefault},
        {"line group line", none, St::Plain, Lk::LineGroup, Ck::Entries, LineGroupDefault},
        {"heading line", none, St::Plain, Lk::Heading, 0, clBtnFace},
        {"heading row", none, St::Plain, Lk::HeadingRow, Ck::Entries, clBtnFace},
        {"unknown kinds", none, St::Plain, 99, 99, clWindow},
        {"negative keeps the line's colour", none, St::Negative, Lk::GroupTotal, Ck::Entries, GroupDefault},
        {"total keeps the line's colour", none, St::Total, Lk::GrandTotal, Ck::Entries, GrandDefault},
        {"negative total keeps it too", none, St::NegativeTotal, Lk::EmbeddedSeries, Ck::Entries,
         EmbeddedDefault},
        {"tape colour set", [](auto &s) { Set(s, El::Tape, 's', Cream, 'd', clWindowText); }, St::Plain, 0,
         Ck::Entries, Cream},
        {"column colour set", [](auto &s) { Set(s, El::EntriesColumn, 's', Red, 'd', clWindowText); },
         St::Plain, 0, Ck::Entries, Red},
        {"column colour in mode d is not used",
         [](auto &s) { Set(s, El::EntriesColumn, 'd', Red, 'd', clWindowText); }, St::Plain, 0, Ck::Entries,
         clWindow},
        {"line kind beats column",
         [](auto &s) { Set(s, El::EntriesColumn, 's', Red, 'd', clWindowText); }, St::Plain, Lk::ZeroTotal,
         Ck::Entries, clSilver},
        {"line kind set",
         [](auto &s) { Set(s, El::ZeroTotalLines, 's', Blue, 'd', clWindowText); }, St::Plain, Lk::ZeroTotal,
         Ck::Entries, Blue},
        {"line kind in mode t keeps the column colour",
         [](auto &s) {
             // Mode t makes the line step aside although Blue is given, so the Red of the column
             // shows. In mode d the line would show GroupDefault instead.
             Set(s, El::EntriesColumn, 's', Red, 'd', clWindowText);
             Set(s, El::GroupTotalLines, 't', Blue, 'd', clWindowText);
         },
         St::Plain, Lk::GroupTotal, Ck::Entries, Red},
        {"negative in mode d shows the tape background on a coloured line",
         [](auto &s) { Set(s, El::NegativeNumbers, 'd', Red, 'd', clWindowText); }, St::Negative,
         Lk::GroupTotal, Ck::Entries, clWindow},
        {"negative in mode d follows a set tape colour",
         [](auto &s) {
             // Tape comes first because writing a number element in mode d stores the Tape
             // background of that moment.
             Set(s, El::Tape, 's', Cream, 'd', clWindowText);
             Set(s, El::NegativeNumbers, 'd', Red, 'd', clWindowText);
         },
         St::Negative, Lk::GroupTotal, Ck::Entries, Cream},
        {"negative set", [](auto &s) { Set(s, El::NegativeNumbers, 's', Red, 'd', clWindowText); },
         St::Negative, Lk::GroupTotal, Ck::Entries, Red},
        {"total set", [](auto &s) { Set(s, El::TotalNumbers, 's', Green, 'd', clWindowText); }, St::Total,
         Lk::ZeroTotal, Ck::Entries, Green},
        {"negative total with negative set",
         [](auto &s) {
             // Both rules could apply to a negative total here; the negative one is asked first,
             // so Red wins over Green.
             Set(s, El::NegativeNumbers, 's', Red, 'd', clWindowText);
             Set(s, El::TotalNumbers, 's', Green, 'd', clWindowText);
         },
         St::NegativeTotal, 0, Ck::Entries, Red},
        {"negative total with negative in mode d",
         [](auto &s) {
             // Mode d counts as a decision: the negative rule answers with the Tape background,
             // and the total's Green is never reached. Only mode t, as in the next case, hands a
             // negative total on to the total rule.
             Set(s, El::NegativeNumbers, 'd', Red, 'd', clWindowText);
             Set(s, El::TotalNumbers, 's', Green, 'd', clWindowText);
         },
         St::NegativeTotal, Lk::ZeroTotal, Ck::Entries, clWindow},
        {"negative total falls to the total rule",
         [](auto &s) { Set(s, El::TotalNumbers, 's', Green, 'd', clWindowText); }, St::NegativeTotal,
         Lk::ZeroTotal, Ck::Entries, Green},
        {"focus set beats everything",
         [](auto &s) {
             Set(s, El::FocusHighlight, 's', Olive, 'd', clWindowText);
             Set(s, El::NegativeNumbers, 's', Red, 'd', clWindowText);
         },
         St::Focus, Lk::GroupTotal, Ck::Entries, Olive},
        {"focus in mode d gives its default",
         [](auto &s) {
             // Olive is written past SetElement, which would have stored clAqua for mode d and so
             // hidden the point: the cell must show the default and ignore the stored colour.
             TTapeColorElement *e = s.Element(El::FocusHighlight);
             e->Background = Olive;
         },
         St::Focus, 0, 0, clAqua},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new scheme for each case, so that no setup carries over into the next one.
        TTapeColorScheme scheme;
        c.setup(scheme);
        EXPECT_EQ(scheme.GetCellColor(c.state, c.lineKind, c.columnKind), c.expected);
    }
}

// Text follows the same order as the background, but mode d means something else: on a line, a
// column or a number it steps aside for the next rule instead of giving a default. Focus is the
// exception, as its mode d gives clWindowText even when Tape has a text colour of its own.
TEST_F(ScreenSchemeTest, CellTextRules)
{
    const auto none = [](TTapeColorScheme &) {};
    const CellCase cases[] = {
        {"defaults", none, St::NegativeTotal, Lk::GroupTotal, Ck::Entries, clWindowText},
        {"tape text set", [](auto &s) { Set(s, El::Tape, 'd', clWindow, 's', Navy); }, St::Plain,
         Lk::GroupTotal, Ck::Entries, Navy},
        {"column text set", [](auto &s) { Set(s, El::LinksColumn, 'd', clWindow, 's', Red); }, St::Plain, 0,
         Ck::Links, Red},
        {"line text beats column text",
         [](auto &s) {
             Set(s, El::LinksColumn, 'd', clWindow, 's', Red);
             Set(s, El::GrandTotalLines, 'd', clWindow, 's', Blue);
         },
         St::Plain, Lk::GrandTotal, Ck::Links, Blue},
        {"line text in mode d leaves the column text",
         [](auto &s) {
             // Blue is given but mode d leaves it unused, so the text falls through the line rule
             // to the column's Red.
             Set(s, El::LinksColumn, 'd', clWindow, 's', Red);
             Set(s, El::GrandTotalLines, 'd', clWindow, 'd', Blue);
         },
         St::Plain, Lk::GrandTotal, Ck::Links, Red},
        {"negative text set", [](auto &s) { Set(s, El::NegativeNumbers, 't', clWindow, 's', Red); },
         St::Negative, Lk::GroupTotal, Ck::Entries, Red},
        {"negative text in mode d keeps the chosen colour",
         [](auto &s) {
             // Negative text in mode d passes the choice down; neither line nor column sets a
             // text, so Tape's Navy is reached and Red stays unused.
             Set(s, El::Tape, 'd', clWindow, 's', Navy);
             Set(s, El::NegativeNumbers, 't', clWindow, 'd', Red);
         },
         St::Negative, 0, Ck::Entries, Navy},
        {"total text set", [](auto &s) { Set(s, El::TotalNumbers, 't', clWindow, 's', Green); }, St::Total, 0,
         Ck::Entries, Green},
        {"negative total prefers negative",
         [](auto &s) {
             Set(s, El::NegativeNumbers, 't', clWindow, 's', Red);
             Set(s, El::TotalNumbers, 't', clWindow, 's', Green);
         },
         St::NegativeTotal, 0, Ck::Entries, Red},
        {"negative total falls to total",
         [](auto &s) { Set(s, El::TotalNumbers, 't', clWindow, 's', Green); }, St::NegativeTotal, 0,
         Ck::Entries, Green},
        {"focus text in mode d is its default, not the tape's",
         [](auto &s) { Set(s, El::Tape, 'd', clWindow, 's', Navy); }, St::Focus, 0, Ck::Entries, clWindowText},
        {"focus text set", [](auto &s) { Set(s, El::FocusHighlight, 'd', clWindow, 's', Olive); }, St::Focus, 0,
         Ck::Entries, Olive},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTapeColorScheme scheme;
        c.setup(scheme);
        EXPECT_EQ(scheme.GetCellFontColor(c.state, c.lineKind, c.columnKind), c.expected);
    }
}

TEST(ColorSchemeDefaults, LineColoursFollowTheScreenDepth)
{
    // The rows cover three groups of defaults. 15 and 16 stand on either side of the upper step,
    // and 8 still gives the colours of 15, while 4 has a set of its own.
    struct Case {
        int depth;
        TColor embedded, grand, group, lineGroup;
    } cases[] = {
        {32, EmbeddedDefault, GrandDefault, GroupDefault, LineGroupDefault},
        {16, EmbeddedDefault, GrandDefault, GroupDefault, LineGroupDefault},
        {15, TColor::FromRGB(0xC0, 0xDC, 0xC0), clSilver, TColor::FromRGB(0xA6, 0xCA, 0xF0),
         TColor::FromRGB(0xE0, 0xE0, 0x80)},
        {8, TColor::FromRGB(0xC0, 0xDC, 0xC0), clSilver, TColor::FromRGB(0xA6, 0xCA, 0xF0),
         TColor::FromRGB(0xE0, 0xE0, 0x80)},
        {4, TColor::FromRGB(0, 0xFF, 0), clSilver, TColor::FromRGB(0xFF, 0xFF, 0), TColor::FromRGB(0xFF, 0xFF, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depth);
        // Must come before the scheme, which takes its defaults from the depth in force when it is
        // built.
        ColorLib::TScopedScreenColorDepth depth(c.depth);
        TTapeColorScheme s;
        EXPECT_EQ(s.GetCellColor(St::Plain, Lk::EmbeddedSeries, 0), c.embedded);
        EXPECT_EQ(s.GetCellColor(St::Plain, Lk::GrandTotal, 0), c.grand);
        EXPECT_EQ(s.GetCellColor(St::Plain, Lk::GroupTotal, 0), c.group);
        EXPECT_EQ(s.GetCellColor(St::Plain, Lk::LineGroup, 0), c.lineGroup);
    }
}

TEST_F(ScreenSchemeTest, ReadingElements)
{
    TTapeColorScheme s;
    TTapeColorElementParams p;

    // GetElement gives the colour that applies beside the mode, so an element in mode d reads back
    // with its default colour filled in.
    s.GetElement(El::GroupTotalLines, p);
    EXPECT_EQ(p.ElementId, El::GroupTotalLines);
    EXPECT_EQ(p.BackgroundColor, GroupDefault);
    EXPECT_EQ(p.BackgroundMode, QLatin1Char('d'));
    EXPECT_EQ(p.TextColor, clWindowText);

    for (int id : {0, 19, -1}) {
        // Set to 7 so that the 0 checked below has to come from the call. An id outside 1 to 18 is
        // reported by ElementId 0, not by an exception.
        p.ElementId = 7;
        s.GetElement(id, p);
        EXPECT_EQ(p.ElementId, 0) << id;
    }

    // Number and column backgrounds read as the Tape background, a text in
    // mode d as the Tape text.
    Set(s, El::Tape, 's', Cream, 's', Navy);
    s.GetElement(El::NegativeNumbers, p);
    EXPECT_EQ(p.BackgroundColor, Cream);
    EXPECT_EQ(p.BackgroundMode, QLatin1Char('t'));
    EXPECT_EQ(p.TextColor, Navy);
    s.GetElement(El::AnnotationsColumn, p);
    EXPECT_EQ(p.BackgroundColor, Cream);
    EXPECT_EQ(p.TextColor, Navy);
    // A line kind in mode d keeps its own default background, clSilver, and takes only its text
    // from Tape.
    s.GetElement(El::ZeroTotalLines, p);
    EXPECT_EQ(p.BackgroundColor, clSilver);
    EXPECT_EQ(p.TextColor, Navy);
    // Focus does not follow Tape: its text stays clWindowText while Tape's is Navy.
    s.GetElement(El::FocusHighlight, p);
    EXPECT_EQ(p.TextColor, clWindowText);
    s.GetElement(El::Tape, p);
    EXPECT_EQ(p.BackgroundColor, Cream);
    EXPECT_EQ(p.TextColor, Navy);

    Set(s, El::LinksColumn, 's', Red, 's', Blue);
    s.GetElement(El::LinksColumn, p);
    EXPECT_EQ(p.BackgroundColor, Red);
    EXPECT_EQ(p.TextColor, Blue);
}

TEST_F(ScreenSchemeTest, WritingElements)
{
    TTapeColorScheme s;
    TTapeColorElementParams p;

    // Tape and focus in mode d take their default colours.
    Set(s, El::Tape, 'd', Red, 'd', Blue);
    EXPECT_EQ(s.Element(El::Tape)->Background, clWindow);
    EXPECT_EQ(s.Element(El::Tape)->Text, clWindowText);
    Set(s, El::FocusHighlight, 'd', Red, 's', Blue);
    EXPECT_EQ(s.Element(El::FocusHighlight)->Background, clAqua);
    EXPECT_EQ(s.Element(El::FocusHighlight)->Text, Blue);

    // Number backgrounds in mode d or t take the current Tape background.
    Set(s, El::Tape, 's', Cream, 'd', clWindowText);
    // The Red given is dropped in favour of Tape's Cream, yet the Blue text is stored as given
    // although its mode is d.
    Set(s, El::TotalNumbers, 't', Red, 'd', Blue);
    EXPECT_EQ(s.Element(El::TotalNumbers)->Background, Cream);
    EXPECT_EQ(s.Element(El::TotalNumbers)->Text, Blue);

    // Other elements store what is given.
    Set(s, El::ZeroTotalLines, 'd', Red, 'd', Blue);
    EXPECT_EQ(s.Element(El::ZeroTotalLines)->Background, Red);
    // The stored Red has no effect on the cell while the mode is d.
    EXPECT_EQ(s.GetCellColor(St::Plain, Lk::ZeroTotal, 0), clSilver);

    // Elements 5 and 11 are one pair.
    Set(s, El::HeadingLineAlias, 's', Olive, 's', Green);
    s.GetElement(El::HeadingLine, p);
    EXPECT_EQ(p.BackgroundColor, Olive);
    EXPECT_EQ(p.TextColor, Green);
    // The id read back is the one asked for, not the one through which the colours were written.
    EXPECT_EQ(p.ElementId, El::HeadingLine);
    Set(s, El::HeadingLine, 's', Red, 's', Blue);
    s.GetElement(El::HeadingLineAlias, p);
    EXPECT_EQ(p.BackgroundColor, Red);
    EXPECT_EQ(p.ElementId, El::HeadingLineAlias);

    // An unknown id changes nothing.
    const TTapeColorScheme before = s;
    // 19 and 0 lie just outside the valid ids 1 to 18, so the loop below compares each element
    // with the copy taken before.
    Set(s, 19, 's', Red, 's', Red);
    Set(s, 0, 's', Red, 's', Red);
    for (int id = 1; id <= 18; ++id) {
        EXPECT_EQ(s.Element(id)->Background, before.Element(id)->Background);
        EXPECT_EQ(s.Element(id)->Text, before.Element(id)->Text);
    }
    // Element gives a null pointer for an unknown id, so a caller has to check it before writing
    // through it.
    EXPECT_EQ(s.Element(19), nullptr);
}

TEST(ColorSchemeDefaults, AssignCopiesCurrentColoursNotDefaults)
{
    ColorLib::TScopedScreenColorDepth shallowScreen(4);
    TTapeColorScheme shallow;
    // Both pins stay alive to the end of the test, and the later one is in force from here on. The
    // first scheme thus has the defaults of depth 4 and the second those of depth 24.
    ColorLib::TScopedScreenColorDepth deepScreen(24);
    TTapeColorScheme deep;
    Set(deep, El::NegativeNumbers, 's', Red, 's', Blue);

    shallow.Assign(deep);
    // Assign brings over the current colour but leaves the target's own default, yellow at depth
    // 4, as it was.
    EXPECT_EQ(shallow.Element(El::GroupTotalLines)->Background, GroupDefault);
    EXPECT_EQ(shallow.Element(El::GroupTotalLines)->DefaultBackground, TColor::FromRGB(0xFF, 0xFF, 0));
    // In mode d a line shows its own default, whatever colour is stored.
    EXPECT_EQ(shallow.GetCellColor(St::Plain, Lk::GroupTotal, 0), TColor::FromRGB(0xFF, 0xFF, 0));
    // The number element came over in mode s, so here the copied colour does reach the cell.
    EXPECT_EQ(shallow.GetCellColor(St::Negative, 0, 0), Red);

    // The defaults restored are those the scheme was built with. The depth in force is 24 by now,
    // yet the group colour goes back to the yellow of depth 4.
    shallow.ResetToDefaults();
    EXPECT_EQ(shallow.Element(El::GroupTotalLines)->Background, TColor::FromRGB(0xFF, 0xFF, 0));
    EXPECT_EQ(shallow.Element(El::NegativeNumbers)->BackgroundMode, QLatin1Char('t'));
    EXPECT_EQ(shallow.GetCellColor(St::Negative, Lk::GroupTotal, 0), TColor::FromRGB(0xFF, 0xFF, 0));
}

// Goes through 5 states, 9 line kinds and 10 column kinds, 450 cells in all. The expected colour
// depends on the line kind alone, so focus, negative and total leave no trace in a new print
// scheme.
TEST(PrintScheme, NewSchemePrintsBlackOnWhiteAndGreyBlocks)
{
    TTapePrintColorScheme s;
    for (int state : {St::Plain, St::Negative, St::Focus, St::Total, St::NegativeTotal})
        for (int line = 0; line <= 8; ++line)
            for (int col = 0; col <= 9; ++col) {
                const bool grey = line == Lk::LineGroup || line == Lk::EmbeddedSeries;
                EXPECT_EQ(s.GetCellColor(state, line, col), grey ? clSilver : clWhite)
                    << state << " " << line << " " << col;
                EXPECT_EQ(s.GetCellFontColor(state, line, col), clBlack);
            }
}

// Print differs from the screen in its modes. Background mode d prints the element's own default
// and does not pass through to Tape, mode t steps aside, and text mode b prints black whatever
// colour is given. A new scheme's columns have text mode b, which is why Tape's Navy shows only
// where no column kind applies.
TEST(PrintScheme, CellRules)
{
    struct Case {
        const char *name;
        std::function<void(TTapePrintColorScheme &)> setup;
        int state, lineKind, columnKind;
        TColor background, text;
    } cases[] = {
        {"tape set", [](auto &s) { Set(s, El::Tape, 's', Cream, 's', Navy); }, St::Plain, 0, 0, Cream, Navy},
        {"column in mode t keeps the tape colour, column text decides",
         [](auto &s) { Set(s, El::Tape, 's', Cream, 's', Navy); }, St::Plain, 0, Ck::Entries, Cream, clBlack},
        {"column in mode d gives its own default",
         [](auto &s) {
             // Tape is Cream, but the column's mode d gives its own white default. In mode t, as
             // in the case before, the Cream would show.
             Set(s, El::Tape, 's', Cream, 'd', clBlack);
             Set(s, El::EntriesColumn, 'd', Red, 'd', Red);
         },
         St::Plain, 0, Ck::Entries, clWhite, clBlack},
        {"column set", [](auto &s) { Set(s, El::EntriesColumn, 's', Red, 's', Blue); }, St::Plain, 0, Ck::Entries,
         Red, Blue},
        {"line beats column",
         [](auto &s) {
             // The line decides both colours: Green replaces the column's Red, and mode b gives
             // black although Olive was passed and the column text is Blue.
             Set(s, El::EntriesColumn, 's', Red, 's', Blue);
             Set(s, El::GroupTotalLines, 's', Green, 'b', Olive);
         },
         St::Plain, Lk::GroupTotal, Ck::Entries, Green, clBlack},
        {"tape in mode t prints its default",
         [](auto &s) {
             // Mode t is written past SetElement so that Cream stays stored. Tape has no rule
             // below it to step aside for, so its white default prints.
             Set(s, El::Tape, 's', Cream, 'b', Navy);
             s.Element(El::Tape)->BackgroundMode = QLatin1Char('t');
         },
         St::Plain, 0, 0, clWhite, clBlack},
        {"negative in mode d prints its default",
         [](auto &s) {
             Set(s, El::Tape, 's', Cream, 'b', clBlack);
             Set(s, El::NegativeNumbers, 'd', Red, 'd', Red);
         },
         St::Negative, 0, 0, clWhite, clBlack},
        {"negative set", [](auto &s) { Set(s, El::NegativeNumbers, 's', Red, 's', Blue); }, St::Negative,
         Lk::EmbeddedSeries, Ck::Entries, Red, Blue},
        {"negative in mode t keeps the line colour",
         [](auto &s) { Set(s, El::NegativeNumbers, 't', Red, 'b', Blue); }, St::Negative, Lk::EmbeddedSeries,
         Ck::Entries, clSilver, clBlack},
        {"total set", [](auto &s) { Set(s, El::TotalNumbers, 's', Green, 's', Olive); }, St::Total, 0,
         Ck::Entries, Green, Olive},
        {"negative total prefers negative",
         [](auto &s) {
             Set(s, El::NegativeNumbers, 's', Red, 's', Blue);
             Set(s, El::TotalNumbers, 's', Green, 's', Olive);
         },
         St::NegativeTotal, 0, Ck::Entries, Red, Blue},
        {"negative total falls to total",
         [](auto &s) {
             // Background mode t and text mode d both leave a negative total to the total rule, so
             // neither Red nor Blue is printed.
             Set(s, El::NegativeNumbers, 't', Red, 'd', Blue);
             Set(s, El::TotalNumbers, 's', Green, 's', Olive);
         },
         St::NegativeTotal, 0, Ck::Entries, Green, Olive},
        {"negative total keeps the line colour when neither decides",
         [](auto &s) { s.Element(El::TotalNumbers)->TextMode = QLatin1Char('t'); }, St::NegativeTotal,
         Lk::LineGroup, Ck::Entries, clSilver, clBlack},
        {"focus ignored", [](auto &s) { Set(s, El::NegativeNumbers, 's', Red, 's', Blue); }, St::Focus, 0,
         Ck::Entries, clWhite, clBlack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTapePrintColorScheme s;
        c.setup(s);
        EXPECT_EQ(s.GetCellColor(c.state, c.lineKind, c.columnKind), c.background);
        EXPECT_EQ(s.GetCellFontColor(c.state, c.lineKind, c.columnKind), c.text);
    }
}

TEST(PrintScheme, ElementsHaveNoFocusAndResolveModes)
{
    TTapePrintColorScheme s;
    TTapeColorElementParams p;
    // Any value other than 0 would do; it shows that GetElement clears the id for an element the
    // print scheme does not have.
    p.ElementId = 9;
    s.GetElement(El::FocusHighlight, p);
    EXPECT_EQ(p.ElementId, 0);
    EXPECT_EQ(s.Element(El::FocusHighlight), nullptr);
    Set(s, El::FocusHighlight, 's', Red, 's', Red); // ignored

    Set(s, El::Tape, 's', Cream, 's', Navy);
    // Untouched columns have background mode t and text mode b, so the element reads back with
    // Tape's Cream but with black, not with Tape's Navy.
    s.GetElement(El::SymbolsColumn, p);
    EXPECT_EQ(p.ElementId, El::SymbolsColumn);
    EXPECT_EQ(p.BackgroundMode, QLatin1Char('t'));
    EXPECT_EQ(p.BackgroundColor, Cream);
    EXPECT_EQ(p.TextMode, QLatin1Char('b'));
    EXPECT_EQ(p.TextColor, clBlack);
    // The grey of the block lines is their own default, so the Cream Tape does not show through.
    s.GetElement(El::EmbeddedSeriesLines, p);
    EXPECT_EQ(p.BackgroundColor, clSilver);

    // Writing: d takes the default, t the Tape background, b black.
    Set(s, El::LinksColumn, 't', Red, 'b', Blue);
    EXPECT_EQ(s.Element(El::LinksColumn)->Background, Cream);
    EXPECT_EQ(s.Element(El::LinksColumn)->Text, clBlack);
    // Mode d stores the element's default, so the grey belongs to this line kind and Red is
    // dropped.
    Set(s, El::LineGroupLines, 'd', Red, 'd', Blue);
    EXPECT_EQ(s.Element(El::LineGroupLines)->Background, clSilver);
    EXPECT_EQ(s.Element(El::LineGroupLines)->Text, clBlack);
    Set(s, El::ZeroTotalLines, 's', Red, 's', Blue);
    s.GetElement(El::ZeroTotalLines, p);
    EXPECT_EQ(p.BackgroundColor, Red);
    EXPECT_EQ(p.TextColor, Blue);

    Set(s, El::HeadingLineAlias, 's', Olive, 's', Green);
    s.GetElement(El::HeadingLine, p);
    EXPECT_EQ(p.BackgroundColor, Olive);

    // Tape goes back as well, which matters for the elements in mode t: ZeroTotalLines reads as
    // white only because Tape is white again.
    s.ResetToDefaults();
    s.GetElement(El::ZeroTotalLines, p);
    EXPECT_EQ(p.BackgroundMode, QLatin1Char('t'));
    EXPECT_EQ(p.BackgroundColor, clWhite);
    s.GetElement(El::Tape, p);
    EXPECT_EQ(p.BackgroundMode, QLatin1Char('d'));
    EXPECT_EQ(p.BackgroundColor, clWhite);
    EXPECT_EQ(p.TextMode, QLatin1Char('b'));
}

class ColorLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so it is kept here and put back in
        // TearDown; otherwise later tests in the same program would see these colours.
        m_saved = QGuiApplication::palette();
        QPalette p = m_saved;
        p.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
        p.setColor(QPalette::Text, QColor(0xFE, 0xDC, 0xBA));
        p.setColor(QPalette::Button, QColor(0x01, 0x02, 0x03));
        QGuiApplication::setPalette(p);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

    QPalette m_saved;
};

TEST_F(ColorLibTest, SystemColoursResolveFromThePalette)
{
    // Red sits in the lowest byte: the palette colour 10 20 30 (hexadecimal red, green, blue)
    // gives 0x302010. The three parts differ so that swapped channels are noticed.
    EXPECT_EQ(ColorLib::ColorToRGBValue(clWindow), 0x302010u);
    EXPECT_EQ(ColorLib::ColorToRGBValue(clWindowText), 0xBADCFEu);
    EXPECT_EQ(ColorLib::ColorToRGBValue(clBtnFace), 0x030201u);
    EXPECT_EQ(ColorLib::ColorToRGBValue(Red), 0x0000FFu);
    EXPECT_EQ(ColorLib::ToQColor(clWindow), QColor(0x10, 0x20, 0x30));
    // The comparison is made on resolved colours, so a system colour equals a fixed one with the
    // same RGB value.
    EXPECT_TRUE(ColorLib::SameColor(clWindow, TColor::FromRGB(0x10, 0x20, 0x30)));
    EXPECT_FALSE(ColorLib::SameColor(clWindow, clWindowText));
    EXPECT_EQ(ColorLib::ColorToHTMLHex(clWindowText), "FEDCBA");
}

TEST(ColorLib, HtmlHexIsRedGreenBlue)
{
    // The value holds blue, green, red from the high byte down, while HTML wants red first:
    // 0x0080FF has red FF, green 80 and blue 00, which gives FF8000. Leading zeros are kept, so
    // there are six digits in each case.
    struct Case {
        quint32 value;
        const char *hex;
    } cases[] = {
        {0x0080FF, "FF8000"}, {0x000000, "000000"}, {0xFFFFFF, "FFFFFF"},
        {0xFF0000, "0000FF"}, {0x0A0B0C, "0C0B0A"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorLib::RGBToHTMLHex(c.value), c.hex) << c.hex;
    EXPECT_EQ(ColorLib::ColorToHTMLHex(TColor::FromRGB(255, 128, 0)), "FF8000");
}

TEST(ColorLib, ScreenDepthCanBePinned)
{
    const int real = ColorLib::ScreenColorDepth();
    EXPECT_GT(real, 0);
    {
        ColorLib::TScopedScreenColorDepth outer(8);
        EXPECT_EQ(ColorLib::ScreenColorDepth(), 8);
        {
            ColorLib::TScopedScreenColorDepth inner(4);
            EXPECT_EQ(ColorLib::ScreenColorDepth(), 4);
        }
        // Ending the inner scope restores the pin around it, not the real depth, so nested scopes
        // have to end in reverse order.
        EXPECT_EQ(ColorLib::ScreenColorDepth(), 8);
    }
    EXPECT_EQ(ColorLib::ScreenColorDepth(), real);
}
