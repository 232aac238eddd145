#include "ui/propertypanels/OvPanelPictures.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHash>
#include <QImage>

namespace OvPanelPictures {

namespace {
// Whether the program has the picture; asked once per path, as every row of
// a long list asks again.
bool hasPicture(const QString &path)
{
    static QHash<QString, bool> known;
    auto found = known.find(path);
    if (found == known.end())
        found = known.insert(path, !QImage(path).isNull());
    return *found;
}
} // namespace

void setCheckPictures(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked)
{
    if (!hasPicture(unchecked) || !hasPicture(checked))
        OvUILIB::setCheckBoxStyle(button);
    else
        OvUILIB::setCheckImageFiles(button, unchecked, checked);
}

} // namespace OvPanelPictures
