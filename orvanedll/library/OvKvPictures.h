#pragma once
// The still pictures a picture KV keeps of live sources. The player core
// captures a program file's render rectangle into a JPEG file in the KV
// picture folder, and the file becomes a picture item in a hidden library
// group. A KV picture removes itself, and deletes its file, as soon as
// nothing uses it any more.
//
// Only files this class would have made are ever deleted: regular files
// directly inside the KV picture folder named "KV[name]{GUID}.jpg". A path
// from a loaded or received pack that points anywhere else stays untouched.
//
// Main thread, except the idle action, which hands its work to it.
#include "interfaces/PlayerTypes.h"

#include <QString>

#include <functional>

class OvMediaGroup;
class OvMediaItemBase;
class OvProgramFileItem;
struct IOrvaneRenderObject;

class OvKvPictures
{
public:
    static const QString groupId;
    // Media kinds whose picture a KV keeps: video, screen capture, capture
    // device, PowerPoint, network resource, play list, browser, Word, Excel,
    // NDI, picture sequence, Spout.
    static constexpr unsigned long liveKindsMask = 0x5080B4E9;
    static constexpr int maxNameLength = 100;

    // A new picture item of the file's media, taken without waiting for the
    // player core: false when nothing can be captured (no media, no render
    // item), else `done` follows once on the main thread with the new item,
    // or null when no picture came.
    static bool createAsync(OvProgramFileItem *file, std::function<void(OvMediaItemBase *)> done);
    // Removes the item, and deletes its file when that is a KV picture file,
    // once the item has neither users nor core objects.
    static void installIdleAction(OvMediaItemBase *item, const QString &path);
    // Removes a picture item nothing came to use, and deletes its file as
    // the idle action would; one in use stays.
    static void discard(OvMediaItemBase *item);

    static QString folder();
    // "KV[" + the name made one safe path component + "]" + GUID + ".jpg".
    static QString fileName(const QString &mediaName, const QString &guid);
    // The media name without its last suffix, with ".jpg".
    static QString itemName(const QString &mediaName);
    // Whether the path is a regular file directly in the folder with a KV
    // picture's name.
    static bool isKvPictureFile(const QString &path);

private:
    // What one picture of a file's source is taken from and written to.
    struct Shot
    {
        QString mediaName;
        QString path;
        IOrvaneRenderObject *source = nullptr;
        PointRect sourceRect{};
        int width = 0;
        int height = 0;
    };
    static bool prepareShot(OvProgramFileItem *file, Shot *shot);
    // The picture item of a written shot in the hidden group, or null (the
    // file then goes).
    static OvMediaItemBase *addPicture(const Shot &shot);
    static OvMediaGroup *pictureGroup();
};
