#pragma once
// The pixels behind a texture of Qt Quick's software scene graph. There a
// texture made from a picture (the engine's picture of the page is one) keeps
// that picture as a pixmap, whose image shares its pixels: a frame can be
// copied from them straight, without the scene graph drawing them first.
#include <QImage>

class QSGTexture;

namespace OvSoftwareTexture {

// The texture's picture, sharing its pixels (no copy); null for a texture
// of another kind (another scene graph's, or a layer's).
QImage image(const QSGTexture *texture);

} // namespace OvSoftwareTexture
