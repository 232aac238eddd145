#pragma once
// A bus message carrying a pointer. The event either shares ownership of the
// data (it stays alive as long as any event refers to it, so it may be
// posted to other threads) or borrows it; a borrowed pointer is only ever
// delivered synchronously on the publisher's own thread (see OvMsgEngine).
#include <QEvent>

#include <memory>

class OvDataEvent : public QEvent
{
public:
    // Shares ownership of `data`.
    OvDataEvent(int id, std::shared_ptr<void> data);
    // Borrows `data`; the caller keeps it alive until delivery has ended.
    OvDataEvent(int id, void *data);
    ~OvDataEvent() override;

    void *data() const;
    // The owning handle; null for a borrowed pointer.
    std::shared_ptr<void> sharedData() const;
    // True for a non-null pointer that the event does not own.
    bool borrowsData() const;

private:
    std::shared_ptr<void> m_owned;
    void *m_data;
};
