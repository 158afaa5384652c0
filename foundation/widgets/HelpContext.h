// The application's help at a context number: forms call it for their Help
// buttons and F1; the help window puts itself in place as the handler, tests
// record the calls.
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// Opens the help topic of the context; nothing while no help is in place.
void ShowHelpContext(int context);

// Replaces the handler (an empty one puts none in place); gives the one
// replaced.
using THelpContextHandler = std::function<void(int context)>;
THelpContextHandler SetHelpContextHandler(THelpContextHandler handler);

// F1 anywhere in the window clicks its Help button: the key opens the topic
// the button opens.
void SetHelpKey(QWidget &window, QAbstractButton &helpButton);
