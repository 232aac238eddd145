#pragma once
// The program file of a play list: it plays for the list's fixed time, and a
// time-of-day list is put at the current time of day when its core opens.
#include "programs/OvProgramSingleFile.h"

#include <functional>

class OvPlayListFileItem : public OvProgramSingleFile
{
public:
    OvPlayListFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                       IOrvaneRenderObject *sharedCore = nullptr);

    static st_ProgramFileInfoStru newRecord(const QString &guid, OvMediaItemBase *media);

    bool followsTimeOfDay() const { return m_timeOfDay; }
    bool refreshMarked() const { return m_refreshMark; }
    int corePlayState() const { return m_corePlayState; }

    void onCoreOpened() override;
    void refreshPlayState();
    void setPlayState(int state) override;
    qint64 playDuration() const override { return record().playtime; }
    // The list's own position.
    qint64 corePositionValue() const;
    qint64 refreshPosition() override;
    bool isLoaded() const override { return true; }
    // The name label shows the list's first 8 characters, at the frame's
    // top corner rather than its middle.
    void updateNameLabel() override { showNameLabel(record().name.left(8), 1, 4); }

    // The entry that holds the list time, and the list time of an offset
    // inside an entry; 0 when the media is not a play list.
    int entryIndexAt(qint64 ms) const;
    qint64 entryTime(int index, qint64 offset) const;

    // Milliseconds since midnight (tests install their own).
    using TimeOfDay = std::function<qint64()>;
    static void setTimeOfDay(TimeOfDay clock);

private:
    bool m_timeOfDay = false;
    bool m_refreshMark = false;
    int m_corePlayState = 0;
};
