#include "HelpContext.h"

#include <utility>

namespace {

THelpContextHandler &Handler()
{
    static THelpContextHandler handler;
    return handler;
}

} // namespace

void ShowHelpContext(int context)
{
    if (Handler())
        Handler()(context);
}

THelpContextHandler SetHelpContextHandler(THelpContextHandler handler)
{
    THelpContextHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
