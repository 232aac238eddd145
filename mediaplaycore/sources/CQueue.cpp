#include "sources/CQueue.h"

#include <chrono>

CQueue::~CQueue()
{
    Close();
}

bool CQueue::Init(const char* name, int32_t capacity)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_initialised)
        return true;
    m_name = name ? name : "";
    m_capacity = capacity;
    m_aborted.store(false);
    m_initialised = true;
    return true;
}

void CQueue::SetCapacity(int32_t capacity)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_capacity = capacity;
    m_changed.notify_all();
}

void CQueue::Start()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_aborted.store(false);
}

void CQueue::Abort()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_aborted.store(true);
    m_changed.notify_all();
}

void CQueue::clearLocked()
{
    m_samples.clear();
    m_count.store(0);
    m_counted = 0;
    m_bytes.store(0);
    m_durationTotal = 0;
    m_changed.notify_all();
}

void CQueue::Close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_aborted.store(true);
    clearLocked();
    m_initialised = false;
}

void CQueue::Flush()
{
    std::lock_guard<std::mutex> lock(m_lock);
    clearLocked();
}

int CQueue::Push(SamplePtr sample)
{
    if (!sample)
        return 0;
    std::unique_lock<std::mutex> lock(m_lock);
    const bool marker = sample->isMarker();
    while (m_initialised && !m_aborted.load()) {
        if (marker || m_counted < m_capacity) {
            m_bytes += sample->payloadSize();
            m_durationTotal += sample->duration;
            if (!marker)
                ++m_counted;
            m_samples.push_back(std::move(sample));
            ++m_count;
            m_changed.notify_all();
            return 1;
        }
        m_changed.wait(lock);
    }
    return 0;  // the sample is freed on return
}

void CQueue::removeHead(SamplePtr* out)
{
    SamplePtr head = std::move(m_samples.front());
    m_samples.pop_front();
    --m_count;
    if (!head->isMarker())
        --m_counted;
    m_bytes -= head->payloadSize();
    m_durationTotal -= head->duration;
    m_changed.notify_all();
    *out = std::move(head);
}

SamplePtr CQueue::Pop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return !m_initialised || m_aborted.load() || !m_samples.empty(); });
    if (!m_initialised || m_aborted.load())
        return nullptr;
    SamplePtr head;
    removeHead(&head);
    return head;
}

bool CQueue::TryPop(SamplePtr* sample)
{
    if (m_aborted.load())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_initialised || m_samples.empty())
        return false;
    removeHead(sample);
    return true;
}

bool CQueue::Peek(CMediaSample** first, CMediaSample** second)
{
    if (m_aborted.load())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_initialised || m_samples.empty())
        return false;
    if (first)
        *first = m_samples[0].get();
    if (second)
        *second = m_samples.size() > 1 ? m_samples[1].get() : nullptr;
    return true;
}

bool CQueue::WaitForSamples(int32_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto holds = [&] {
        if (static_cast<int32_t>(m_samples.size()) >= count)
            return true;
        for (const SamplePtr& sample : m_samples)
            if (sample->endOfStream)
                return true;
        return false;
    };
    auto done = [&] { return !m_initialised || m_aborted.load() || holds(); };
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    return m_initialised && !m_aborted.load() && holds();
}

int32_t CQueue::Counted() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_counted;
}

int64_t CQueue::DurationTotal() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_durationTotal;
}

int32_t CQueue::Capacity() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_capacity;
}

std::string CQueue::Name() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_name;
}
