#pragma once
// ThreadSanitizer suppressions for Qt, which is not built with the checker:
// allocations and frees inside Qt's own thread pool and event queues are
// synchronised by locks the checker cannot see. Include this header in
// exactly one source file of a test program that runs Qt threads; it does
// nothing outside -fsanitize=thread builds.
#if defined(__SANITIZE_THREAD__)
extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n";
}
#endif
