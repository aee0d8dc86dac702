#pragma once
// Console logging of the game. cclog formats printf-style and writes one line
// through the engine log; rkLog takes the same arguments and writes nothing
// (a trace left switched off), so its call sites cost only the call.

void cclog(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void rkLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void rkLog(const char*, ...) {}
