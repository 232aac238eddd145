#pragma once
// A named counting semaphore of this user, shared between processes. The
// creator makes it owner-only (0600); an opener accepts only one that this
// user owns and no one else may use.
#include <semaphore.h>

#include <string>

class OvNamedSemaphore {
public:
    OvNamedSemaphore() = default;
    ~OvNamedSemaphore() { close(); }

    // The creator removes the name when it closes.
    bool create(const std::string& name, unsigned initial = 0);
    bool open(const std::string& name);
    void close();
    bool isOpen() const { return m_semaphore != nullptr; }

    bool post();
    // Waits at most timeoutMs; true when the count was taken.
    bool wait(int timeoutMs);
    const std::string& lastError() const { return m_error; }

    OvNamedSemaphore(const OvNamedSemaphore&) = delete;
    OvNamedSemaphore& operator=(const OvNamedSemaphore&) = delete;

private:
    bool ownerOnly() const;
    bool fail(const std::string& what);

    std::string m_name;
    std::string m_error;
    sem_t* m_semaphore = nullptr;
    bool m_owner = false;
};
