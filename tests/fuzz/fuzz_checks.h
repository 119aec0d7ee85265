/*
** What the fuzz targets of the tool's parsers share: a runtime error is a
** parser's proper refusal of a bad input; any other exception escaping it,
** or a broken promise, aborts with a line saying which, so libFuzzer keeps
** the input as a finding.
*/
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace fuzz {

[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

inline void require(bool promise, const char* what) {
    if (!promise) finding(what);
}

// Runs `action`; returns whether it finished without a refusal.
template <typename Action>
bool refusals_only(Action action) {
    try {
        action();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "finding: %s escaped: %s\n", typeid(failure).name(), failure.what());
        std::abort();
    }
}

}  // namespace fuzz
