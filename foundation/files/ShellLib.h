// ShellLib: the platform's special folders.
#pragma once

#include <QString>

#include <functional>

namespace ShellLib {

enum class TSpecialFolder {
    AppData,         // the user's configuration folder
    CommonAppData,   // the data installed with the program, for every user
    Personal,        // the user's documents folder
    CommonDocuments, // documents shared by every user: none here
};

// The folder's path without a trailing "/"; empty when the platform gives
// none.
QString GetSpecialFolderPath(TSpecialFolder folder);

// Where GetSpecialFolderPath looks a folder up; tests pin their own.
using TSpecialFolderLookup = std::function<QString(TSpecialFolder)>;
// An empty lookup puts the platform's back. Gives the one replaced.
TSpecialFolderLookup SetSpecialFolderLookup(TSpecialFolderLookup lookup);

// A lookup in force for the object's life.
class TScopedSpecialFolders {
public:
    explicit TScopedSpecialFolders(TSpecialFolderLookup lookup)
        : m_previous(SetSpecialFolderLookup(std::move(lookup))) {}
    ~TScopedSpecialFolders() { SetSpecialFolderLookup(std::move(m_previous)); }
    TScopedSpecialFolders(const TScopedSpecialFolders &) = delete;
    TScopedSpecialFolders &operator=(const TScopedSpecialFolders &) = delete;

private:
    TSpecialFolderLookup m_previous;
};

} // namespace ShellLib
