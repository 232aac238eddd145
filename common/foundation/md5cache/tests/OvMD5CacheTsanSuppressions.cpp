// Read by ThreadSanitizer at start-up (ignored in other builds): Qt's local
// time conversion (qMkTime) calls tzset under Qt's own lock, which the
// checker cannot see inside the uninstrumented Qt library.
extern "C" const char *__tsan_default_suppressions()
{
    return "race:tzset_internal\n";
}
