// A program-wide object: the one the program puts in place, else one made on
// first use (what tests and tools run with).
#pragma once

#include <utility>

template <class T>
class TProgramObject {
public:
    T &Get() { return m_installed ? *m_installed : Fallback(); }
    // Puts the object in place (nullptr: none); gives the one replaced.
    T *Install(T *object) { return std::exchange(m_installed, object); }

private:
    static T &Fallback()
    {
        static T object;
        return object;
    }
    T *m_installed = nullptr;
};

// An object put in place by a setter for the installer's life; the one it
// replaced comes back afterwards.
template <class T>
class TScopedProgramObject {
public:
    using TSetter = T *(*)(T *);
    TScopedProgramObject(TSetter setter, T *object) : m_setter(setter), m_previous(setter(object)) {}
    ~TScopedProgramObject() { m_setter(m_previous); }
    TScopedProgramObject(const TScopedProgramObject &) = delete;
    TScopedProgramObject &operator=(const TScopedProgramObject &) = delete;

private:
    TSetter m_setter;
    T *m_previous;
};
