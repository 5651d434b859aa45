/*
 * Times start-up steps on a steady clock and prints them to stderr. The environment is read once,
 * at the first call, and two function statics carry the first and the previous step's time between
 * calls.
 */
#include "platform/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

bool readEnabled()
{
    const char* value = std::getenv("RAVELIN_TRACE_STARTUP");
    return value && *value && std::strcmp(value, "0") != 0;
}

} // namespace

bool startupTraceEnabled()
{
    static const bool enabled = readEnabled();
    return enabled;
}

void traceStartup(const char* step)
{
    if (!startupTraceEnabled())
        return;
    // The first traced step sets both times: steps at 0, 5 and 12 ms show about +0, +5 and +7.
    static const Clock::time_point first = Clock::now();
    static Clock::time_point previous = first;
    const Clock::time_point now = Clock::now();
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::fprintf(stderr, "startup %8.2f ms (+%7.2f) %s\n", ms(now - first), ms(now - previous), step);
    previous = now;
}

} // namespace platform
