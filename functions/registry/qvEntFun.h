// The function registry: one object per canonical name in the entry
// function master list (which owns them), and the typed-name list that finds
// each object under its canonical name and every alias. Built once at
// start-up for the user's measurement system; a tape receives the typed-name
// list from its document ("FileObj_GetFunctionLists").
#pragma once

#include "FunctionFactory.h"
#include "FunctionNames.h"
#include "qxGloTyp_functions.h"

#include <QString>
#include <QStringList>

#include <vector>

// One canonical name with its aliases, as the user's locale spells them.
struct TFunctionNames {
    QString Name;
    TFunctionCategory Category = TFunctionCategory::Miscellaneous;
    QStringList Aliases;
};

namespace qvEntFun {

// Every listed function of a locale: the name tables with the aliases the
// measurement system gives the UK/US pairs.
std::vector<TFunctionNames> FunctionVocabulary(bool usMeasurement);
// The rows of one name table in a locale: canonical names in the locale's
// spelling, aliases as its measurement system gives them.
void AddVocabulary(std::vector<TFunctionNames> &vocabulary, std::span<const TFunctionNameRow> rows,
                   bool usMeasurement);
// A name with two metric spellings in the locale's: meters and liters where
// the measurement system is US, metres and litres elsewhere. Any other name
// comes back as it is.
QString LocaleSpelling(const QString &name, bool usMeasurement);
// The makers of every function family the program computes.
TFunctionFactory FunctionFactory();

// One object per canonical name, made by the family that serves the name.
// Raises ERegistryError when two canonical names collide, when no family
// makes a listed name, when a family makes a function of another category
// than its names list, or when a family serves a name that is not listed.
void BuildEntryFunctionMasterList(TEntryFunctionMasterList &master, const std::vector<TFunctionNames> &vocabulary,
                                  const TFunctionFactory &factory);
// Every canonical name and alias of the vocabulary, lower-cased, to the
// master list's objects. Raises ERegistryError when a name collides with
// one already listed. A canonical name the master list lacks gets no entry.
void BuildEntryFunctionList(const TEntryFunctionMasterList &master, const std::vector<TFunctionNames> &vocabulary,
                            TEntryFunctionList &typedNames);
void AddEntryFunctionWithAliases(const TFunctionNames &names, const TEntryFunctionMasterList &master,
                                 TEntryFunctionList &typedNames);

// The program's typed-name list; nullptr until one is put in place.
TEntryFunctionList *TypedNameList();

} // namespace qvEntFun

// The program's function lists for one measurement system.
class TFunctionRegistry {
public:
    // Raises ERegistryError, with a message for the user, when the tables
    // do not fit together.
    explicit TFunctionRegistry(bool usMeasurement);
    TFunctionRegistry(const std::vector<TFunctionNames> &vocabulary, const TFunctionFactory &factory);
    TFunctionRegistry(const TFunctionRegistry &) = delete;
    TFunctionRegistry &operator=(const TFunctionRegistry &) = delete;

    TEntryFunctionMasterList &MasterList() { return m_master; }
    TEntryFunctionList &TypedNames() { return m_typedNames; }

private:
    TEntryFunctionMasterList m_master;
    TEntryFunctionList m_typedNames;
};

// Puts a registry's lists in place as the program's lists (the master list
// for the entry routines, the typed-name list for the documents' tapes)
// for the object's life.
class TScopedFunctionLists {
public:
    explicit TScopedFunctionLists(TFunctionRegistry &registry);
    ~TScopedFunctionLists();
    TScopedFunctionLists(const TScopedFunctionLists &) = delete;
    TScopedFunctionLists &operator=(const TScopedFunctionLists &) = delete;

private:
    const TEntryFunctionList *m_previousMaster;
    TEntryFunctionList *m_previousTypedNames;
};
