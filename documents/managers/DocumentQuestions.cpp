/*
 * Keeps one confirm handler for the whole program in a function-local static, which is built on
 * first use; an empty handler means OK.
 */
#include "DocumentQuestions.h"

#include <utility>

namespace DocumentQuestions {

namespace {

TConfirmHandler &Installed()
{
    static TConfirmHandler handler;
    return handler;
}

} // namespace

TConfirmHandler SetConfirmHandler(TConfirmHandler handler)
{
    return std::exchange(Installed(), std::move(handler));
}

bool Confirm(const QString &text, const QString &caption)
{
    const TConfirmHandler &handler = Installed();
    return !handler || handler(text, caption);
}

} // namespace DocumentQuestions
