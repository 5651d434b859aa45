#pragma once
// Callgrind's client requests when valgrind's header is there; without it the benches build the
// same and the requests do nothing (they do nothing outside callgrind either).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT ((void)0)
#define CALLGRIND_ZERO_STATS ((void)0)
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif
