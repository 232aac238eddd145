#pragma once
// The crash handler of the runner programs and of libOrvaneDll.so: a fatal
// signal on any thread (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) leaves one
// crash file "<folder>/<prefix>_YYYYMMDDhhmmss.dmp" (user-only, 0600) with the
// signal, the faulting address, a backtrace and the process's memory map, and
// the process then ends with crashExitCode. A std::terminate ends it with 1
// and no file. Only the first crashing thread writes; the others wait.
//
// fullMemory is kept for the callers' sake: the file never holds memory
// contents, so it cannot carry page or document data.

namespace OvCrashHandler {
// EX_SOFTWARE: a crash is never reported as an orderly end.
constexpr int crashExitCode = 70;
constexpr int terminateExitCode = 1;
// Longest folder, prefix or whole path, in bytes.
constexpr int maxPathBytes = 1023;
} // namespace OvCrashHandler

extern "C" {
// Installs the handlers; the folder is created (0700) when missing. Calling
// it again replaces the folder and prefix.
__attribute__((visibility("default"))) void OpenUnhandledException(bool fullMemory, const char *dumpFolder,
                                                                   const char *dumpPrefix);
// Puts back the signal actions that were in place before.
__attribute__((visibility("default"))) void CloseUnhandledException();
}
