#pragma once
// The click-to-play manager password. Only a salted PBKDF2 hash is kept
// (the form of the remote-control accounts); a check compares in constant
// time, and after three wrong tries each further try waits longer, so the
// touch screen cannot be used to guess it quickly.
#include <QString>

class OvDemandPassword
{
public:
    // The stored form of a typed password; empty stays empty (no password).
    static QString stored(const QString &typed);
    // Whether the text is already a stored hash.
    static bool isStored(const QString &text);
    // Whether the typed text is the password (exactly: case and blanks
    // count). A store older than the hashing may still hold the clear text;
    // it is compared in constant time too.
    static bool matches(const QString &typed, const QString &stored);

    // Wrong tries since the last right one, and the wait in milliseconds
    // before the next check may run: none for the first three, then one
    // second doubling with every further try, at most a minute.
    int failures() const { return m_failures; }
    int delayMs() const;
    // Checks and counts the try.
    bool check(const QString &typed, const QString &stored);

private:
    int m_failures = 0;
};
