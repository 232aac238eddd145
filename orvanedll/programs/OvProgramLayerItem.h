#pragma once
// One layer of a program: its record, bound to the "layer" pack it is saved
// in, and its file items in order, whose "file" packs are the layer pack's
// children in the same order.
#include "programs/st_ProgramFileInfoStru.h"
#include "programs/st_ProgramLayerInfoStru.h"

#include "datapack/OvDataBinder.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class OvControlItem;
class OvProgramItem;
class OvProgramFileItem;
struct IOrvaneMedia;
struct IOrvaneRenderObject;

class OvProgramLayerItem
{
public:
    // Layers take no keys of their own: every key is declined.
    bool executeShortcut(int) const { return false; }
    // Bus messages: the file item a layer removes (its pointer), the
    // program whose layers' content changed, and a moved file with its old
    // and new index in its program.
    enum { MsgFileRemoved = 1261, MsgContentChanged = 1262, MsgFileMoved = 1287 };
    // Command that changes a layer's settings (its redo is applyInfo).
    enum { LayerChangeId = 453 };
    // Command that removes one of its labels.
    enum { ControlRemoveId = 329 };
    // Media kinds drawn over the ordinary ones (subtitles, clocks, tables,
    // word art and the like).
    static constexpr unsigned long overlayKinds = 0x297C0A10;
    static bool isOverlayKind(unsigned long type) { return (type & overlayKinds) != 0; }

    OvProgramLayerItem(const st_ProgramLayerInfoStru &record, OvProgramItem *program);
    // A new layer: enabled, visible, 32 high, every other flag off.
    OvProgramLayerItem(const QString &guid, const QString &name, OvProgramItem *program);
    // A layer read from a saved pack, bound to that very pack.
    OvProgramLayerItem(const OvDataPack &pack, OvProgramItem *program);
    ~OvProgramLayerItem();
    OvProgramLayerItem(const OvProgramLayerItem &) = delete;
    OvProgramLayerItem &operator=(const OvProgramLayerItem &) = delete;

    OvDataPack pack() const { return m_binder.pack(); }
    OvProgramItem *program() const { return m_program; }
    QString guid() const { return m_record.guid; }
    QString name() const { return m_record.name; }
    void setName(const QString &name) { m_record.name = name; }
    bool isLocked() const { return m_record.lock; }
    void setLocked(bool locked) { m_record.lock = locked; }
    int index() const;

    using FileMaker = std::function<std::shared_ptr<OvProgramFileItem>(const st_ProgramFileInfoStru &record,
                                                                        IOrvaneMedia *sharedCore, bool create)>;
    // Makes a file item from a saved "file" pack through the installed maker
    // (the kinds' creators), else as a plain file item; null when none is made.
    std::shared_ptr<OvProgramFileItem> createFileItem(const OvDataPack &filePack, IOrvaneMedia *sharedCore,
                                                      bool create) const;
    // The same from the record read from such a pack.
    std::shared_ptr<OvProgramFileItem> createFileItem(const st_ProgramFileInfoStru &record, IOrvaneMedia *sharedCore,
                                                      bool create) const;
    static void setFileMaker(FileMaker maker);

    QList<std::shared_ptr<OvProgramFileItem>> fileList() const { return m_files; }
    int indexOfFile(const OvProgramFileItem *file) const;
    // Adds the file at the end, taking it (and its pack) from its former
    // layer; an ordinary file added over overlays goes below them.
    void addFile(const std::shared_ptr<OvProgramFileItem> &file);
    // A file item from a saved "file" pack, made through the program
    // manager's registry; null without one.
    OvProgramFileItem *addFileFromPack(const OvDataPack &filePack, IOrvaneRenderObject *sharedCore, bool visible);
    // Takes the file and its pack out of the layer (still alive).
    std::shared_ptr<OvProgramFileItem> takeFile(const OvProgramFileItem *file);
    // Removes the file for good: its sound, render item, rectangles and
    // cores go. False for a file that is gone, busy on another thread or in
    // another layer (nothing changes then).
    bool removeFile(const OvProgramFileItem *file);
    // Moves the file to the index (clamped), its pack and its core render
    // item with it.
    void moveFile(const OvProgramFileItem *file, int index);
    // While held, files come and go without a content change each; the
    // last release announces one for all of them, if any came or went. A
    // layer rebuilt from its pack takes every file so: its listeners read
    // the whole layer at each change.
    void holdContentChanges();
    void releaseContentChanges();

    // Settings, each through the layer-change command.
    bool isMuted() const { return m_record.mute; }
    bool isVisible() const { return m_record.visible; }
    int height() const { return m_record.height; }
    const st_ProgramLayerInfoStru &info() const { return m_record; }
    void setHeight(int height);
    void setMute(bool mute);
    void setVisible(bool visible);
    void changeName(const QString &name);
    // The redo of the layer-change command.
    void applyInfo(const st_ProgramLayerInfoStru &record);
    bool isEmpty() const { return m_files.isEmpty() && m_controls.isEmpty(); }

    // The labels attached to the layer, in order of attaching. The layer
    // deletes them with itself or with removeAllLabels.
    QList<OvControlItem *> controlItems() const { return m_controls; }
    void addControlItem(OvControlItem *control);
    void removeControlItem(OvControlItem *control);
    // Deletes every label and takes its pack out of the layer's pack.
    void removeAllLabels();
    // Deletes every label, leaving the packs (the layer or program goes).
    void releaseLabels();

    // The latest end of the layer's files and the latest label.
    qint64 minDuration() const;
    // One time per file (where it starts on the program's time line), then
    // one per label.
    void gatherKeyPoints(std::vector<qint64> &points) const;

private:
    void bindRecord();
    void change(const st_ProgramLayerInfoStru &record);
    void silenceRemovedFile(OvProgramFileItem *file);
    void announceContentChanged(OvProgramItem *program);

    OvProgramItem *m_program = nullptr;
    int m_contentHolds = 0;
    bool m_contentChangedHeld = false;
    st_ProgramLayerInfoStru m_record;
    OvDataBinder m_binder;
    QList<std::shared_ptr<OvProgramFileItem>> m_files;
    QList<OvControlItem *> m_controls;
};
