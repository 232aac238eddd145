#pragma once
// The cuts a test takes through a record, one after another. Every prefix of
// a large record is an unoptimised, instrumented walk of its own in the
// sanitizer build, where those loops were most of the foundation tests' CPU:
// there, past the first kilobyte (where the values of every type lie), the
// cuts step a prime times further, which over a run of repeated entries
// still lands on offsets spread over every part of an entry. The normal build
// takes the steps asked for.
namespace OvRecordCuts {

#if defined(__SANITIZE_ADDRESS__)
constexpr int SanitizerSpread = 7;
#else
constexpr int SanitizerSpread = 1;
#endif

// The cut after `length`: every one through the first kilobyte, then every
// `step`-th.
inline int next(int length, int step = 1)
{
    return length + (length < 1024 ? 1 : step * SanitizerSpread);
}

} // namespace OvRecordCuts
