// A tape whose document gives it a small function list, with standard
// separators and entry characters, for the tests of the series rules.
#pragma once

#include "TapeFixture.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

#include <QStringList>

// A function with exactly the properties a test names.
class TTestFunction : public TFunctionBase {
public:
    struct TShape {
        int Arguments = 0;
        bool LinkLast = false;
        quint8 Form = 0;
        quint8 Category = 0;
        QString LineGroupId;
    };

    TTestFunction(const QString &name, const TShape &shape) : TFunctionBase(name)
    {
        ArgumentCount = shape.Arguments;
        LastArgMayBeLink = shape.LinkLast;
        ArgumentForm = shape.Form;
        Category = shape.Category;
        LineGroupId = shape.LineGroupId;
    }
    bool ArgumentAllowed(int count) const override { return count < ArgumentCount; }
    void BuildCallText(const QStringList &arguments, QString &text) const override
    {
        text = FunctionName;
        if (!arguments.isEmpty())
            text += u' ' + arguments.join(u' ');
    }
};

class TSeriesTapeTest : public ::testing::Test {
protected:
    TSeriesTapeTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        // sqrt and hyp take a link as their last argument; round does not.
        Add(QStringLiteral("sqrt"), {1, true, 2, 0, {}});
        Add(QStringLiteral("hyp"), {2, true, 2, 0, {}});
        Add(QStringLiteral("round"), {1, false, 2, 0, {}});
        Add(QStringLiteral("pi"), {0, false, 1, 0, {}});
        Add(QStringLiteral("exp"), {1, true, 2, 0, {}});
        Add(QStringLiteral("mean"), {0, false, 1, 8, {}});
        Add(QStringLiteral("asfrac"), {0, false, 1, 13, QStringLiteral("lgaf")});
        Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
    }

    void Add(const QString &name, const TTestFunction::TShape &shape)
    {
        auto function = std::make_unique<TTestFunction>(name, shape);
        TFunctionBase *raw = function.get();
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }

    TSeriesBase &Standard() { return *Tape->FindSeriesObject(QString()); }
    TSeriesBase &Group() { return *Tape->FindSeriesObject(QStringLiteral("gro")); }
    TSeriesBase &Grand() { return *Tape->FindSeriesObject(QStringLiteral("gra")); }

    // Puts the focus on the entries cell of a row without running the
    // select-cell event, and opens the cell editor with the caret at a
    // position.
    void FocusEntry(int row, int caret = -1)
    {
        TZor_DetachSelectCell detach(Tape.Grid);
        Tape.Grid.SetOptions(Tape.Grid.Options() | goEditing | goAlwaysShowEditor);
        Tape.Grid.SetCurrent(Tape->Layout().EntriesColumn(), row);
        Tape.Grid.ShowEditor();
        if (caret >= 0 && Tape.Grid.InplaceEditor())
            Tape.Grid.InplaceEditor()->SetSelStart(caret);
    }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TEntryFunctionMasterList Master;
    TEntryFunctionList Typed;
    TTestTape Tape;
};

inline const QString Divide = QString(QChar(0x00F7));
