#pragma once
// The release list: closures that run when the host releases the application.
// Process-wide objects register their deletion here when they are created, so
// running the list newest first deletes them in the reverse order of creation.
#include <functional>

// Appends a copy of the closure; an empty closure is ignored.
void addReleaseCallback(std::function<void()> callback);

// Takes the newest closure off the list and runs it until the list is empty.
// Closures registered while the list runs are run in the same sweep, before
// the older ones. No lock is held while a closure runs.
void runReleaseCallbacks();
