#pragma once
// A live source that reads the pictures another program writes into a named
// shared block: two picture slots that the writer fills in turn, paced by a
// named semaphore it releases once per picture. Every slot header is checked
// against the block and the largest texture before a pixel is copied.
#include "comlite/OvComTypes.h"
#include "sources/CLivePictureSource.h"
#include "sources/CMapMemory.h"
#include "spout/OvNamedSemaphore.h"

#include <atomic>
#include <string>

class CMapImage : public CLivePictureSource {
public:
    CMapImage();
    ~CMapImage() override;

    // eventName names the semaphore, mapName the block; the window is kept only for clones.
    virtual bool Open(const wchar_t* name, const wchar_t* eventName, const wchar_t* mapName, HWND window);

    void Close() override;
    CBaseInputSource* Clone() override;

    // Pictures taken from the slots since the open (also those refused).
    uint32_t SlotsTaken() const { return m_slotsTaken.load(); }

protected:
    int ThreadProc() override;
    void ResetOwnFields() override;

private:
    bool openShared();
    void takeSlot(int index, int64_t time);

    std::wstring m_eventName;
    std::wstring m_mapName;
    HWND m_window = 0;
    OvNamedSemaphore m_semaphore;
    CMapMemory m_memory;
    uint8_t* m_header = nullptr;
    std::atomic<uint32_t> m_slotsTaken{0};
};
