#pragma once
// What the harnesses share: a broken property stops the run with the reason, as a crash would,
// so libFuzzer keeps the input that shows it.
#include <cstdio>
#include <cstdlib>

#define BC_FUZZ_CHECK(condition, ...)                                        \
    do {                                                                     \
        if (!(condition)) {                                                  \
            std::fprintf(stderr, "fuzz check failed: %s: ", #condition);     \
            std::fprintf(stderr, __VA_ARGS__);                               \
            std::fputc('\n', stderr);                                        \
            std::abort();                                                    \
        }                                                                    \
    } while (false)
