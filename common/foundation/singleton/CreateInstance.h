#pragma once
// Publishes the one current object of a class that its owner creates and
// destroys (class X : public QWidget, public CreateInstance<X>). The newest
// object replaces the published one; destroying any object of the class
// clears the publication, so instance() is null until another is made.
#include <atomic>

template <class T>
class CreateInstance
{
public:
    static T *instance() { return static_cast<T *>(s_current.load(std::memory_order_acquire)); }

protected:
    CreateInstance() { s_current.store(this, std::memory_order_release); }
    virtual ~CreateInstance() { s_current.store(nullptr, std::memory_order_release); }
    CreateInstance(const CreateInstance &) = delete;
    CreateInstance &operator=(const CreateInstance &) = delete;

private:
    static inline std::atomic<CreateInstance *> s_current{nullptr};
};
