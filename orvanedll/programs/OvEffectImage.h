#pragma once
// A picture an effect of the player core reads (a cover mask, a colour
// strip), handed over as a typed, reference-counted handle instead of a
// memory address. The parameter text names the handle ("ovimage:<n>");
// the core side resolves it with find() and holds its own reference while
// it draws. A handle names nothing outside the process that made it, so
// saved or relayed parameters never carry one (see OvProgramFileEffects).
// Thread-safe.
#include "datapack/OvDataPack.h"

#include <QImage>
#include <QString>

#include <memory>

class OvEffectImage
{
public:
    static constexpr const char *handlePrefix = "ovimage:";

    // Registers the picture; the handle lives as long as a reference does.
    static std::shared_ptr<OvEffectImage> make(const QImage &image);
    // The live picture the text names, or null (unknown, gone, or not a
    // handle at all: a raw address is never taken).
    static std::shared_ptr<OvEffectImage> find(const QString &text);
    static bool isHandleText(const QString &text);
    // The parameter of an effect type that names a picture (-1: none).
    static int imageParameterIndex(int type);
    // Removes from an "Effects" pack (or one "effect") every picture value,
    // an address or a handle: such values mean nothing to another run or
    // station. Returns how many were removed.
    static int stripReferences(OvDataPack effects);

    ~OvEffectImage();
    OvEffectImage(const OvEffectImage &) = delete;
    OvEffectImage &operator=(const OvEffectImage &) = delete;

    const QImage &image() const { return m_image; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QString handleText() const;

private:
    OvEffectImage(const QImage &image, quint64 id) : m_image(image), m_id(id) {}

    QImage m_image;
    quint64 m_id = 0;
};
