#pragma once
// The PowerPoint item's page helpers: the capture size for a slide, and the
// pages a picture-mode conversion left in its folder.
#include <QDir>
#include <QSize>

namespace OvPptPages {
// The record size for a capture resolution, fitted to the slide's aspect.
QSize fitResolution(const QSize &resolution, const QSize &slide);
// The page files ("1.JPG", "2.JPG", ...) in an image-mode page folder.
int pageCount(const QDir &folder);
}
