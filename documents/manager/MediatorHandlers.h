// Handlers of the open-documents manager's events that take their objects
// by type: an object of another type, or a side the sender left out,
// reaches the handler as nullptr.
#pragma once

#include "StMediator.h"

namespace MediatorHandlers {

template <class In, class Out, class F>
TStMediator::THandler Typed(F f)
{
    return [f](const TMedParam *in, TMedParam *out) { f(dynamic_cast<const In *>(in), dynamic_cast<Out *>(out)); };
}

} // namespace MediatorHandlers
