#pragma once
// A queue of named calls for one owner thread (the render thread for the engine
// root and the programs). Calls run strictly in posting order; a call due less
// than two seconds ahead, or one the subclass holds by name, stops the drain
// and waits for a later one together with everything behind it.
// The owner takes the queue a batch at a time under one lock, and the call
// records it has run go back to the posting side to be freed there: a host
// posting thousands of calls while the owner drains would otherwise meet the
// owner on the queue's lock and on the allocator's lock of the poster's heap
// once for each call.
#include "comlite/OvComTypes.h"

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

class CPerformFunction {
public:
    using Call = std::function<HRESULT()>;

    CPerformFunction() = default;
    // Calls never run are dropped; callers still waiting get E_FAIL.
    virtual ~CPerformFunction();

    // Subclass rule: true keeps the named call (and all behind it) queued.
    // `name` is the text the call was posted with, never null.
    virtual bool isHeld(const char* name);
    // Owner thread, before each call of a drain runs: `name` is the pointer
    // the call was posted with ("" for none), to be compared.
    void setBeforeEachCall(std::function<void(const char* name)> hook) { m_beforeEachCall = std::move(hook); }
    // Any thread, under the queue's lock, each time a call is posted whose
    // poster blocks until it ran: `name` as posted. The hook must not post.
    void setOnWaitedPost(std::function<void(const char* name)> hook) { m_onWaitedPost = std::move(hook); }
    // Owner thread: runs what is due; true when the queue held calls at the start.
    virtual bool processCalls();
    // Owner thread: runs calls from the front of the queue while `mayRun`
    // accepts their names (and they are due), without the before-each hook;
    // true when it ran any.
    bool processCallsWhile(const std::function<bool(const char* name)>& mayRun);
    // Appends a call. With wait set, blocks until the owner ran it. A call's
    // name is kept as the pointer given, so it must be a string literal (or
    // live as long as the queue).
    virtual void post(std::function<void()> call, const char* name, int64_t dueTime, bool wait);
    // Appends a call whose result nobody waits for, kept as it is.
    void postCall(Call call, const char* name, int64_t dueTime);

    // Posts and waits; answers the call's result, or E_FAIL when the queue
    // was abandoned before the call ran.
    HRESULT callAndWait(Call call, const char* name, int64_t dueTime = 0);

    // As callAndWait, but gives up after timeoutMs with OV_E_TIMEOUT. The call
    // record is shared, so a call that runs after its poster gave up touches
    // nothing freed; a call that fails wakes its poster at once like any other.
    HRESULT callAndWaitFor(Call call, const char* name, int timeoutMs, int64_t dueTime = 0);
    // As callAndWait for an owner that may stop draining (and then abandons
    // what is pending): once the call is queued, an owner no longer alive
    // abandons it at once, so the caller never waits for a drain that will
    // not come.
    HRESULT callAndWaitWhile(Call call, const char* name, int64_t dueTime, const std::function<bool()>& ownerAlive);

    // Fire and forget: object->method(args...) on the owner thread. Every
    // argument is copied into the call, wide texts included, so the caller's
    // buffers may go away at once.
    template <class T, class... Params, class... Args>
    void postBound(const char* name, int64_t dueTime, T* object, void (T::*method)(Params...), Args&&... args)
    {
        post([object, method, stored = std::make_tuple(OwnedArg<std::decay_t<Args>>::own(std::forward<Args>(args))...)]() {
            std::apply([&](const auto&... held) { (object->*method)(OwnedArg<std::decay_t<decltype(held)>>::pass(held)...); },
                       stored);
        }, name, dueTime, false);
    }

    // Owner thread, between drains: sleeps until a call is posted or `idle`
    // passed. Calls still queued (not yet due, or held) wait on the clock or
    // their hold, so then it sleeps `busy` at most.
    void waitForCalls(std::chrono::milliseconds idle, std::chrono::milliseconds busy);

    bool hasPending() const;
    size_t pendingCount() const;
    // The names of the calls not yet run, in order (for diagnostics).
    std::string pendingNames() const;
    // Drops every queued call and wakes their waiting posters with E_FAIL
    // (used when the owner thread ends).
    void abandonPending();

private:
    // How a bound argument is kept until the call runs: values as they are,
    // wide texts as owned copies handed back as pointers.
    template <class A>
    struct OwnedArg {
        static A own(A value) { return value; }
        static const A& pass(const A& value) { return value; }
    };

    struct Task {
        Call call;
        const char* name = "";
        int64_t dueTime = 0;
        std::mutex doneMutex;
        std::condition_variable doneSignal;
        bool done = false;
        HRESULT result = E_FAIL;
    };
    using TaskPtr = std::shared_ptr<Task>;

    TaskPtr enqueue(Call call, const char* name, int64_t dueTime, bool waited);
    HRESULT waitFor(const TaskPtr& task);
    static HRESULT waitFor(const TaskPtr& task, int timeoutMs);
    static void finish(const TaskPtr& task, HRESULT result);
    // Runs the batch's calls from its front while they are due and not held;
    // the ones run go to `spent`. True when a call stopped the drain.
    bool runBatch(std::deque<TaskPtr>& batch, std::vector<TaskPtr>& spent, uint64_t abandons,
                  const std::function<bool(const char*)>* mayRun);
    bool drain(const std::function<bool(const char*)>* mayRun);
    static void abandon(std::deque<TaskPtr>& tasks);
    // The tasks' names in order, after `names` (comma separated).
    static std::string namesOf(const std::deque<TaskPtr>& tasks, std::string names = std::string());

    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    uint64_t m_postCount = 0;
    std::deque<TaskPtr> m_pending;
    // Calls the owner has taken out in its batch and not yet started.
    std::atomic<size_t> m_batchLeft{0};
    // Counts abandonPending, so that a drain drops the rest of its batch too.
    std::atomic<uint64_t> m_abandons{0};
    // Run call records, freed by the next poster (their calls are already
    // gone, on the owner thread).
    std::vector<TaskPtr> m_spent;
    std::function<void(const char*)> m_beforeEachCall;
    std::function<void(const char*)> m_onWaitedPost;
};

template <>
struct CPerformFunction::OwnedArg<const wchar_t*> {
    static std::wstring own(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }
    static const wchar_t* pass(const std::wstring& text) { return text.c_str(); }
};
template <>
struct CPerformFunction::OwnedArg<wchar_t*> : CPerformFunction::OwnedArg<const wchar_t*> {};
template <>
struct CPerformFunction::OwnedArg<std::wstring> {
    static std::wstring own(std::wstring text) { return text; }
    static const wchar_t* pass(const std::wstring& text) { return text.c_str(); }
};
