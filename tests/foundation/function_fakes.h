// Stand-ins for the function tests: an expression evaluator that answers
// from a script, and the fixture that pins the locale and entry characters.
#pragma once

#include "LocaleInfo.h"
#include "number_locales.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

// Answers each text from its script; an unscripted text fails as code 155
// at position 1. Remembers the angle units and method of the last call.
class TScriptedEvaluator : public TEntryExpressionEvaluator {
public:
    void Succeed(const QString &text, long double value)
    {
        TOutcome outcome;
        outcome.Ok = true;
        outcome.Value = value;
        m_script.insert(text, outcome);
    }
    void Fail(const QString &text, int code, int position, const QString &message)
    {
        TOutcome outcome;
        outcome.ErrorCode = code;
        outcome.ErrorPosition = position;
        outcome.Message = message;
        m_script.insert(text, outcome);
    }

    TOutcome Evaluate(const QString &text, int angleUnits, const QString &roundingMethod) override
    {
        ++Calls;
        LastAngleUnits = angleUnits;
        LastMethod = roundingMethod;
        if (Raise)
            Raise();
        const auto it = m_script.constFind(text);
        if (it != m_script.constEnd())
            return *it;
        TOutcome outcome;
        outcome.ErrorCode = 155;
        outcome.ErrorPosition = 1;
        outcome.Message = QStringLiteral("Invalid expression");
        return outcome;
    }

    int Calls = 0;
    int LastAngleUnits = -1;
    QString LastMethod;
    // Called before answering: lets a test raise from inside the evaluator.
    void (*Raise)() = nullptr;

private:
    QHash<QString, TOutcome> m_script;
};

// Standard separators ("." decimal, "," thousands, ":" time, blank fraction
// leader), the entry characters set from them, the standard operator keys,
// the pick list closed and the scripted evaluator in place.
class EntryFixture : public ::testing::Test {
protected:
    explicit EntryFixture(const TLocaleSnapshot &locale = TLocaleSnapshot::Standard())
        : m_locale(locale), m_evaluatorInUse(&Evaluator)
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
    }
    ~EntryFixture() override { qvGloPrc::SetFunctionPickListOpen(false); }

    TScriptedEvaluator Evaluator;

private:
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    qvGloPrc::TScopedExpressionEvaluator m_evaluatorInUse;
};
