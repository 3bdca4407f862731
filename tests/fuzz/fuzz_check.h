// What a fuzz target asserts: a broken rule stops the run at once, as a crash does, with the
// rule on standard error.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(rule)                                                          \
    do {                                                                          \
        if (!(rule)) {                                                            \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #rule); \
            std::abort();                                                         \
        }                                                                         \
    } while (false)
