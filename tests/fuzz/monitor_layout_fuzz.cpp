// Fuzz target: the output layout a project file holds ("MonitorLayout": the
// outputs and screens, the W6 layout and the push streams), as the output
// managers read it on opening and apply it on reloading. The first byte
// picks the form of the rest: bit 0 the data-pack stream form instead of
// XML. The layout is loaded into both managers through the host's registry,
// written back, and loaded again: it must make as many items again, and
// every W6 screen name must be set and unique; then it is applied over
// itself, which keeps every item. Every value of the layout, taken as text,
// reads as corners and as a rectangle exactly as Qt's own reading of the
// pieces reads it.
#include "OvFuzzQt.h"

#include "OvHostMonitorRegistry.h"

#include "datapack/OvDataPack.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "support/OvQtRectTexts.h"

#include <QApplication>
#include <QSet>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QApplication>();
    OvFuzz::useTemporaryHome();
    return 0;
}

namespace {

int itemCount(OvMonitorManager *manager)
{
    return manager->monitorCount() + manager->screenCount();
}

void useFreshRegistry(OvMonitorManager *manager)
{
    manager->clearAll();
    manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
}

void checkW6Names()
{
    QSet<QString> names;
    for (OvMonitorItem *screen : W6MonitorManager::instance()->screens()) {
        const QString name = screen->getInfo().name;
        OvFuzz::require(!name.trimmed().isEmpty() && !names.contains(name));
        names.insert(name);
    }
}

void loadLayout(const OvDataPack &layout)
{
    OvMonitorManager *manager = OvMonitorManager::instance();
    W6MonitorManager *w6 = W6MonitorManager::instance();
    useFreshRegistry(manager);
    useFreshRegistry(w6);
    manager->loadPack(layout);
    manager->loadPushStreams(layout);
    w6->loadPack(layout);
    checkW6Names();
    const int made = itemCount(manager);
    const int madeW6 = w6->screenCount();

    OvDataPack written;
    written.appendChild(manager->toPack());
    written.appendChild(w6->toPack());
    written.appendChild(manager->pushStreamsPack());
    useFreshRegistry(manager);
    useFreshRegistry(w6);
    manager->loadPack(written);
    w6->loadPack(written);
    OvFuzz::require(itemCount(manager) == made && w6->screenCount() == madeW6);
    checkW6Names();

    // Applying the outputs' own layout over them keeps every item.
    OvDataPack project, own;
    own.appendChild(manager->toPack());
    project.appendChild(own);
    manager->applyPack(project);
    OvFuzz::require(itemCount(manager) == made);
    manager->clearAll();
    w6->clearAll();
}

// Walked with a list, not by recursion: a hostile tree may be deep.
void checkTextForms(const OvDataPack &layout)
{
    QVector<OvDataPack> waiting{layout};
    while (!waiting.isEmpty()) {
        const OvDataPack pack = waiting.takeLast();
        pack.forEachValue([](const QString &, const QVariant &value) {
            const QString text = value.toString();
            OvFuzz::require(OvTest::sameCorners(pointRectFromText(text), OvTest::qtCornersFromText(text)));
            OvFuzz::require(rectFromText(text) == OvTest::qtRectFromText(text));
        });
        waiting += pack.children();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    OvDataPack layout;
    if (data[0] & 1) {
        if (!OvDataPack::tryFromByteArray(rest, layout))
            return 0;
    } else {
        QXmlStreamReader reader(rest);
        if (!reader.readNextStartElement() || !OvDataPack::readXml(layout, reader))
            return 0;
    }
    checkTextForms(layout);
    loadLayout(layout);
    return 0;
}
