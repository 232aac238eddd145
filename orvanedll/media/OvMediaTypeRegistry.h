#pragma once
// The makers of every media kind, so that the code that builds items from
// saved or received data never names an item class: per kind an empty-record
// maker, an item maker from a data pack and a program-file maker. Kinds
// register at library load time (OvMediaTypeRegistration); afterwards the
// maps are only read, from any thread, without a lock. The maps are the
// global initialiser's (the provider's slot 8); this is their typed front.
//
// Beside the maps: the blank-icon and thumbnail-file tables of the kinds and
// the picture file filters.
#include "datapack/OvDataPack.h"
#include "project/OvGlobalInitializer.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct st_MediaInfoStru;
class OvMediaItemBase;
class OvProgramFileItemBase;

class OvMediaTypeRegistry
{
public:
    using RecordMaker = OvGlobalInitializer::RecordMaker;
    using ItemMaker = OvGlobalInitializer::ItemMaker;
    using ProgramFileMaker = OvGlobalInitializer::ProgramFileMaker;

    static OvMediaTypeRegistry *instance();

    // Registration: a second maker for a type replaces the first one; an
    // empty callable is refused.
    void registerRecordMaker(int type, RecordMaker maker);
    void registerItemMaker(int type, ItemMaker maker);
    void registerProgramFileMaker(int type, ProgramFileMaker maker);

    // A new record of the kind with its constructor defaults, or null when
    // the kind has no record maker.
    std::shared_ptr<st_MediaInfoStru> emptyRecord(int type) const;
    bool hasItemMaker(int type) const;
    bool hasProgramFileMaker(int type) const;
    // The kind's item made from the pack (owned by the caller), or null.
    OvMediaItemBase *createFromPack(int type, const OvDataPack &pack) const;
    // The kind's program-file object (owned by the caller), or null.
    OvProgramFileItemBase *createProgramFile(int type, const QString &fileId, OvMediaItemBase *item) const;

    // Resource path of the kind's placeholder picture; empty without one.
    static QString blankIcon(int type);
    // Bare file name of the kind's thumbnail picture; empty without one.
    static QString thumbnailFile(int type);
    static const QStringList &pictureFileFilters();

private:
    OvMediaTypeRegistry() = default;
};

// A static registration of one maker, run when the library loads:
//   static const OvMediaTypeRegistration debugMaker(MT_Debug, &OvDebugMediaItem::createFromPack);
struct OvMediaTypeRegistration
{
    OvMediaTypeRegistration(int type, OvMediaTypeRegistry::RecordMaker maker);
    OvMediaTypeRegistration(int type, OvMediaTypeRegistry::ItemMaker maker);
    OvMediaTypeRegistration(int type, OvMediaTypeRegistry::ProgramFileMaker maker);
};
