#include "tMultMsg.h"

#include <memory>

namespace {

std::unique_ptr<TZor_MultMsgList> &ListSlot()
{
    static std::unique_ptr<TZor_MultMsgList> list;
    return list;
}

} // namespace

namespace tMultMsg {

TZor_MultMsgList &MultMsgList()
{
    if (!ListSlot())
        ListSlot() = std::make_unique<TZor_MultMsgList>();
    return *ListSlot();
}

void FreeMultMsgList()
{
    ListSlot().reset();
}

} // namespace tMultMsg
