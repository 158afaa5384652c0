// Events of an application mediator answered by a recorder, in place of
// their handlers from then on: each dispatch is kept as its event and the
// word or value it carried, and nothing else happens.
#pragma once

#include "StMediator.h"
#include "qxGloTyp_params.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

class TMediatorRecorder {
public:
    struct TSent {
        QString Event;
        QString Value;
        bool operator==(const TSent &) const = default;
        friend void PrintTo(const TSent &sent, std::ostream *out)
        {
            *out << sent.Event.toStdString() << "(" << sent.Value.toStdString() << ")";
        }
    };

    TMediatorRecorder(TStMediator &mediator, const QStringList &events)
    {
        for (const QString &event : events)
            mediator.Add(event, [this, event](const TMedParam *in, TMedParam *) { Sent.push_back({event, ValueOf(in)}); });
    }
    TMediatorRecorder(const TMediatorRecorder &) = delete;
    TMediatorRecorder &operator=(const TMediatorRecorder &) = delete;

    // The word, number or new file name of the parameter object, a toggle as
    // its word, "=" and the new state; empty without one.
    static QString ValueOf(const TMedParam *in)
    {
        if (const auto *word = dynamic_cast<const TMedString *>(in))
            return word->Value;
        if (const auto *number = dynamic_cast<const TMedInteger *>(in))
            return QString::number(number->Value);
        if (const auto *state = dynamic_cast<const TMedBoolean *>(in))
            return state->Value ? QStringLiteral("true") : QStringLiteral("false");
        if (const auto *names = dynamic_cast<const TMedFileMgr_SaveFileAs_DataIn *>(in))
            return names->NewFileName;
        if (const auto *toggle = dynamic_cast<const TMedFileMgr_MenuItemToggleAction_DataIn *>(in))
            return toggle->Action + (toggle->NewState ? QStringLiteral("=true") : QStringLiteral("=false"));
        return QString();
    }

    std::vector<TSent> Sent;
};
