#pragma once
// A start-up trace for finding where the time before the first idle moment goes: with
// RAVELIN_TRACE_STARTUP set (to anything but "0"), each step prints the milliseconds since the
// first step and since the previous one to stderr. Without it a step costs one branch.

namespace platform {

bool startupTraceEnabled();
void traceStartup(const char* step);

} // namespace platform
