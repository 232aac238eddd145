#pragma once
// The items a host asked a program to show, kept as the calls are made: the
// render thread takes those calls up only at its next frame, and until then
// this list alone tells what the program will show in that frame. Any thread.
#include <mutex>
#include <vector>

class CRenderItem;

class OvProgramItemsAsked {
public:
    OvProgramItemsAsked() = default;
    OvProgramItemsAsked(const OvProgramItemsAsked&) = delete;
    OvProgramItemsAsked& operator=(const OvProgramItemsAsked&) = delete;
    ~OvProgramItemsAsked();

    void add(CRenderItem* item);
    void remove(CRenderItem* item);
    void clear();
    // Some item shows a media file, and every media the items show was
    // opened ahead with its first picture decoded: the next frame starts
    // them all with their first pictures (items without media count as
    // loaded, as the render thread's answer counts them).
    bool loadedAhead() const;

private:
    // The items now, each held for the caller.
    std::vector<CRenderItem*> held() const;

    mutable std::mutex m_mutex;
    std::vector<CRenderItem*> m_items;  // each held
};
