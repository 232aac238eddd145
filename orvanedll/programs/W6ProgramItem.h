#pragma once
// The program of the two W6 stages. Besides playing in the player core like
// every program, it mirrors each of its files into one hardware window of
// the W6 processor: a window opens when a file is added, changes with the
// file's placement, clip, opacity and order, closes when the file goes, and
// the device plays and pauses with the program.
#include "programs/OvProgramItem.h"

#include <QHash>
#include <QList>

#include <functional>

struct W6WindowRecord;

// Bus 1287: a file's order in its layer changed.
struct OvFileOrderChange
{
    int first = 0;
    int second = 0;
    OvProgramFileItem *file = nullptr;
};

class W6ProgramItem : public OvProgramItem
{
public:
    static const QString realStageGuid;
    static const QString previewStageGuid;
    enum Message {
        MsgFileReady = 1260,      // a file replaced during a replacement is ready
        MsgFileChanged = 1274,    // sender: the file; value: what changed
        MsgFileOrder = 1287,      // OvFileOrderChange
        MsgFileEffects = 1298,    // sender: the file
        MsgRectChanged = 1451,    // sender and value: the file's rectangle
    };
    static constexpr int kPlacementChanged = 256;
    static constexpr int kApplyWindows = 8;
    static constexpr int kHslaEffect = 25;
    static constexpr int kClipEffect = 26;
    static constexpr unsigned long kVirtualKind = 0x4000000;

    W6ProgramItem(const QString &guid, const QString &name);
    ~W6ProgramItem() override;

    void setW6Sync(bool on) { m_sync = on; }
    bool w6Sync() const { return m_sync; }
    // 1 on the W6 preview stage, else 0.
    int w6WinMode() const;

    bool openW6Window4ProgFile(OvProgramFileItem *file);
    void changeWindowProperty4W6(OvProgramFileItem *file);
    void w6WindowCutInfo(OvProgramFileItem *file, int &left, int &up, int &right, int &down) const;
    // Opens a window for every file of the program, in file order.
    bool write2W6();
    bool isPending(const OvProgramFileItem *file) const { return m_pending.contains(file); }

    HRESULT play(qint64 clock) override;
    // Stopping pauses: the device has no stop of its own.
    HRESULT pause(qint64 clock) override;
    HRESULT stop(qint64 clock = 0) override { return pause(clock); }
    bool addProgFile(OvProgramLayerItem *layer, const FilePtr &file, bool visible) override;

protected:
    void customEvent(QEvent *event) override;

private:
    bool windowRecord(OvProgramFileItem *file, W6WindowRecord &record) const;
    int windowIndex(const OvProgramFileItem *file) const;
    static void virtualCut(const OvProgramFileItem *file, int &left, int &up, int &right, int &down);
    bool ownsFile(const OvProgramFileItem *file) const;
    OvProgramFileItem *fileOfRect(const void *rect) const;
    void closeWindow(OvProgramFileItem *file);

    bool m_sync = true;
    QList<const OvProgramFileItem *> m_pending;
    // The window each file opened, by the index it got: a removed file no
    // longer has an index to ask for.
    QHash<const OvProgramFileItem *, int> m_windows;
};
