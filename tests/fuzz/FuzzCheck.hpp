#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzz run with a message when a property of the data layer does not hold, so that
// libFuzzer keeps the input that broke it.
inline void fuzzCheck(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
