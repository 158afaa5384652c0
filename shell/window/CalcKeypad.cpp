/*
 * Turns clicks on the on-screen keypad into the keystrokes or tape commands they stand for. A
 * table ties each button's object name to an action, and Connect looks the buttons up and gives
 * each a handler. The handlers do not type directly: they queue a command with the window's key
 * injector, so that clicks and keyboard input keep their order. Clear entry and zero total are
 * queued in the same way but run as command words instead of keys. The degrees and radians buttons
 * bypass the queue and act at once.
 */
#include "CalcKeypad.h"

#include "CalcCommandPattern.h"
#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "Calculat.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "SimKeysInjector.h"

#include <QFrame>
#include <QRadioButton>
#include <QToolButton>

namespace {

// How a click is carried out. TypeKey performs the typing and pressing kinds; EditTapeAction goes
// through QueueEditTapeAction instead.
enum class TKeyAction {
    Type,             // types the text; "\r" types Enter
    Press,            // presses and releases one key
    DecimalSeparator, // types exactly the locale's decimal separator
    TimeSeparator,    // types the time separator
    EditTapeAction,   // sends the text as a tape Edit word
};

// Which fields count depends on the action: Text for Type and EditTapeAction, VirtualKey for
// Press. The separator rows need neither, so the defaults let them give just a name and an action.
struct TKeypadKey {
    // Must equal the button's object name exactly, as Connect finds the button by it.
    const char *Name;
    TKeyAction Action;
    const char *Text = "";
    int VirtualKey = 0;
};

constexpr TKeyAction T = TKeyAction::Type;
constexpr TKeyAction P = TKeyAction::Press;

// Every key but the memory keys and those of the hidden Hex-Bin page.
const TKeypadKey Keys[] = {
    // The upper keypad.
    {"btnZero", T, "0"}, {"btnOne", T, "1"}, {"btnTwo", T, "2"}, {"btnThree", T, "3"}, {"btnFour", T, "4"},
    {"btnFive", T, "5"}, {"btnSix", T, "6"}, {"btnSeven", T, "7"}, {"btnEight", T, "8"}, {"btnNine", T, "9"},
    {"btnDecimal", TKeyAction::DecimalSeparator},
    {"btnAdd", P, "", VK_ADD}, {"btnSubtract", P, "", VK_SUBTRACT},
    {"btnMultiply", P, "", VK_MULTIPLY}, {"btnDivide", P, "", VK_DIVIDE},
    {"btnEquals", T, "="}, {"btnPower", T, "^"}, {"btnRoot", T, "r"},
    {"btnLeftParen", T, "("}, {"btnRightParen", T, ")"}, {"btnExponentChar", T, "E"},
    {"btnPi", T, "pi"}, {"btnMod", T, "mod"}, {"btndiv", T, "div"}, {"btnSqrt", T, "sqrt"},
    {"btnReciprocal", T, "Reciprocal"}, {"btnUnderscore", T, "_"}, {"btnSpace", P, "", VK_SPACE},
    {"btnTimeSeparator", TKeyAction::TimeSeparator}, {"btnBackspace", P, "", VK_BACK},
    {"btnClearEntry", TKeyAction::EditTapeAction, "ClearEntry"},
    {"btnZeroTotal", TKeyAction::EditTapeAction, "ZeroTotal"},
    // Log-Trig: the function names, completed by their argument.
    {"btnSin", T, "sin"}, {"btnCos", T, "cos"}, {"btnTan", T, "tan"}, {"btnCot", T, "cot"},
    {"btnAsin", T, "asin"}, {"btnAcos", T, "acos"}, {"btnAtan", T, "atan"}, {"btnAcot", T, "acot"},
    {"btnSinh", T, "sinh"}, {"btnCosh", T, "cosh"}, {"btnTanh", T, "tanh"}, {"btnCoth", T, "coth"},
    {"btnAsinh", T, "asinh"}, {"btnAcosh", T, "acosh"}, {"btnAtanh", T, "atanh"}, {"btnAcoth", T, "acoth"},
    {"btnLog", T, "log"}, {"btnLogb", T, "logb"}, {"btnLn", T, "ln"}, {"btnAlog", T, "alog"},
    {"btnAlogb", T, "alogb"}, {"btnExp", T, "exp"},
    // Misc: Enter completes the functions that take no argument.
    {"btnAbsoluteValue", T, "AbsoluteValue\r"}, {"btnAsFraction", T, "AsFraction"},
    {"btnAsRatio", T, "AsRatio\r"}, {"btnCubeRoot", T, "CubeRoot"}, {"btnCombinations", T, "Combinations"},
    {"btnCube", T, "cube"}, {"btnFactorial", T, "fact"}, {"btnPermutations", T, "Permutations"},
    {"btnSquare", T, "sqr"}, {"btnHypotenuse", T, "hyp"}, {"btnDivMod", T, "DivMod"},
    // Stats: the data-set functions complete at once; the others wait for
    // their argument.
    {"btnAverage", T, "avg\r"}, {"btnMean", T, "mean\r"}, {"btnMedian", T, "median\r"},
    {"btnMidrange", T, "midrange\r"}, {"btnMode", T, "mode\r"}, {"btnStdDev", T, "sdev\r"},
    {"btnPopnStdDev", T, "psdev\r"}, {"btnVariance", T, "var\r"}, {"btnPopnVariance", T, "pvar\r"},
    {"btnAverageDev", T, "avgdev\r"}, {"btnRange", T, "range\r"}, {"btnCoefOfVar", T, "coefvar\r"},
    {"btnPopnCoefOfVar", T, "pcoefvar\r"}, {"btnMin", T, "min\r"}, {"btnMax", T, "max\r"},
    {"btnQ1", T, "Q1\r"}, {"btnQ3", T, "Q3\r"}, {"btnInterquartileRange", T, "IQR\r"},
    {"btnSkewness", T, "skew\r"}, {"btnKurtosis", T, "kurt\r"}, {"btnPearsonSkew", T, "pearskew\r"},
    {"btnCount", T, "count\r"},
    {"btnZscoreFor", T, "ZscoreFor"}, {"btnPZscoreFor", T, "PZscoreFor"},
    {"btnInverseOfZscore", T, "InverseOfZscore"}, {"btnInverseOfPZscore", T, "InverseOfPZscore"},
    {"btnTrimMean", T, "TrimMean"}, {"btnValueAtPercentile", T, "ValueAtPercentile"},
    {"btnPercentileRankFor", T, "PercentileRankFor"}, {"btnRankFromLowestFor", T, "RankFromLowestFor"},
    {"btnRankFromHighestFor", T, "RankFromHighestFor"}, {"btnAreaForZscore", T, "AreaForZscore"},
    {"btnZscoreForArea", T, "ZscoreForArea"}, {"btnChebyshev", T, "Chebyshev"},
};

// Runs from the injector's queue, some time after the click. The text is the row's Text already
// converted to a QString by Connect, and just the Type action uses it.
void TypeKey(const TKeypadKey &key, const QString &text)
{
    switch (key.Action) {
    case TKeyAction::Type:
        SimKeys::TypeText(text);
        break;
    case TKeyAction::Press:
        SimKeys::PressKey(key.VirtualKey);
        break;
    case TKeyAction::DecimalSeparator:
        // The locale is asked when the key is typed, not when the button is connected, so a
        // separator changed in the meantime is the one that gets typed.
        SimKeys::TypeCharacter(LocaleInfo::Locale().DecimalSeparator);
        break;
    case TKeyAction::TimeSeparator:
        SimKeys::TypeText(QString(LocaleInfo::Locale().TimeSeparator));
        break;
    // Nothing to type: Connect sends these rows to QueueEditTapeAction, so they do not come
    // through here.
    case TKeyAction::EditTapeAction:
        break;
    }
}

} // namespace

TCalcKeypad::TCalcKeypad(TfrmCalc &window) : m_window(window)
{
    Connect();
}

TCalcKeypad::~TCalcKeypad() = default;

void TCalcKeypad::Connect()
{
    TCalcForm &form = m_window.Form();
    for (const TKeypadKey &key : Keys) {
        // findChild searches all levels below the keypad panel, so buttons on nested pages are
        // found too. A row without a matching button is skipped and the rest are still connected.
        auto *button = form.pnlKeypad->findChild<QToolButton *>(QLatin1String(key.Name));
        if (!button)
            continue;
        const QString text = QString::fromLatin1(key.Text);
        // The row and its text are captured by value because the handler outlives this loop. The
        // copied row still points at string literals, which last as long as the program. A click
        // on btnAverage queues "avg\r", which types the name and then Enter; btnSin queues "sin"
        // and leaves the argument to the user.
        connect(button, &QToolButton::clicked, this, [this, key, text] {
            if (key.Action == TKeyAction::EditTapeAction)
                QueueEditTapeAction(text);
            else // after the keys typed on the keyboard before the click
                m_window.KeyInjector().QueueCommand([key, text] { TypeKey(key, text); });
        });
    }
    // Wires one radio button to its unit letter; the same steps serve both buttons.
    const auto units = [this](QRadioButton *button, QChar letter) {
        // The display writes the buttons without their signals.
        connect(button, &QRadioButton::toggled, this, [this, letter](bool on) {
            // The button that goes off reports a toggle as well. Changing from degrees to radians
            // gives false for D and true for R, and this test lets just the R through.
            if (on)
                SpecifyTapeTrigUnits(letter);
        });
        // A click on the checked button changes nothing but the focus.
        connect(button, &QRadioButton::clicked, this, [this] { m_window.Display().FocusVisibleDocument(); });
    };
    units(form.rbtnKpDegrees, u'D');
    units(form.rbtnKpRadians, u'R');
}

void TCalcKeypad::QueueEditTapeAction(const QString &word)
{
    // The word is copied into the command, since the caller's string may be gone when the queue
    // reaches it. Waiting its turn means that digits typed before a click on ClearEntry arrive
    // before the entry is cleared.
    m_window.KeyInjector().QueueCommand([this, word] {
        m_window.CommandPattern().RunWord(QStringLiteral("FileMgr_PerformEditTapeAction"), word);
    });
}

void TCalcKeypad::SpecifyTapeTrigUnits(QChar units)
{
    // The click has left the focus to the radio button's side, so the document gets it back first;
    // then the letter, D or R, is passed on.
    m_window.Display().FocusVisibleDocument();
    m_window.Decimals().SpecifyTapeTrigUnits(units);
}
