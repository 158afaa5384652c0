#include "qvAuxMgr.h"

#include "qvCalObj.h"

TCalculator *TAuxiliaryCalculatorManager::FindAuxTapeById(QChar letter) const
{
    for (TCalculator *tape : m_tapes)
        if (tape->TapeLetter() == letter)
            return tape;
    return nullptr;
}

bool TAuxiliaryCalculatorManager::AnyAuxTapeModified() const
{
    for (TCalculator *tape : m_tapes)
        if (tape->IsModified())
            return true;
    return false;
}
