#pragma once

#include <utility>

// Puts a stand-in in place of one of the program's replaceable functions (the clock,
// the message sink, the keyboard, the device probe) for as long as the guard lives,
// and the one it replaced back when the guard goes, however the scope is left: a
// test that fails half-way leaves nothing of its own to the next one. `Set` installs
// its argument and returns what it replaced.
template <typename Fn, Fn (*Set)(Fn)> class ScopedOverride
{
public:
    explicit ScopedOverride(Fn standIn) : m_replaced(Set(std::move(standIn))) {}
    ~ScopedOverride() { Set(std::move(m_replaced)); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Fn m_replaced;
};
