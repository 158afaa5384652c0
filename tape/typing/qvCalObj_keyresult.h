// The two ends of a key handler that takes the key: refused (message, beep,
// key dropped) or swallowed quietly.
#pragma once

#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvMsgSto.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace qvCalObj {

// A refusal: the message as the last beep message, a beep, the key
// dropped. With an error position the entry cell is marked there and the
// keys typed ahead are dropped.
inline bool RefuseKey(QChar &key, bool &consumed, const QString &msg, int errorPos = -1)
{
    if (errorPos >= 0) {
        TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
        error.SetHasError(true);
        error.SetErrorStart(std::max(1, errorPos));
        SimKeys::FlushKeyboardMessages();
    }
    qvMsgSto::SetLastBeepMessage(msg);
    Beep();
    key = QChar(0);
    consumed = true;
    return true;
}

inline bool SwallowKey(QChar &key, bool &consumed)
{
    key = QChar(0);
    consumed = true;
    return true;
}

} // namespace qvCalObj
