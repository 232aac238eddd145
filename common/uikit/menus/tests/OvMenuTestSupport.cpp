#include "OvMenuTestSupport.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QAction>
#include <QDirIterator>
#include <QImage>
#include <QMap>

namespace MenuTest {

namespace {
QImage pictureOf(const QIcon &icon)
{
    return icon.pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QMap<QString, QImage> &knownPictures()
{
    static const QMap<QString, QImage> pictures = [] {
        QMap<QString, QImage> map;
        for (const char *folder : {":/menu/Resources/menu", ":/toolbar/Resources/toolbar",
                                   ":/prePlanInfo/Resources/prePlanInfo"}) {
            QDirIterator it(QString::fromLatin1(folder));
            while (it.hasNext()) {
                const QString path = it.next();
                QString name = it.fileName();
                name.chop(4);
                name.remove(QStringLiteral("icon_"));
                map.insert(name, pictureOf(QIcon(path)));
            }
        }
        return map;
    }();
    return pictures;
}

int idOf(const OvDynamicMenu *menu, const QAction *action)
{
    for (const auto &[id, entry] : menu->entries())
        if (entry->action == action)
            return id;
    return -1;
}

void dumpInto(const OvDynamicMenu *root, const QMenu *menu, const QString &indent, QStringList &lines)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("---");
            continue;
        }
        QString line = indent + QString::number(idOf(root, action)) + QLatin1Char(' ') + action->text();
        if (!action->menu())
            line += QStringLiteral(" [%1]").arg(action->shortcut().toString(QKeySequence::PortableText));
        line += QStringLiteral(" {%1}").arg(iconName(action->icon()));
        if (!action->isVisible())
            line += QStringLiteral(" H");
        if (!action->isEnabled())
            line += QStringLiteral(" D");
        lines << line;
        if (action->menu() && action->menu() != menu)
            dumpInto(root, action->menu(), indent + QStringLiteral("  "), lines);
    }
}
}

QString iconName(const QIcon &icon)
{
    if (icon.isNull())
        return QStringLiteral("none");
    const QImage image = pictureOf(icon);
    for (auto it = knownPictures().cbegin(); it != knownPictures().cend(); ++it)
        if (it.value() == image)
            return it.key();
    return QStringLiteral("?");
}

QString dump(const OvDynamicMenu *menu)
{
    QStringList lines;
    dumpInto(menu, menu, QString(), lines);
    return lines.join(QLatin1Char('\n'));
}

BusReceiver::BusReceiver()
{
    OvMsgEngine::instance()->subscribe(this, OvMenuCommands::kMenuCommandMessage);
}

BusReceiver::~BusReceiver()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
}

void BusReceiver::customEvent(QEvent *event)
{
    if (event->type() != OvMenuCommands::kMenuCommandMessage)
        return;
    if (const int *id = static_cast<OvAnyDataEvent *>(event)->valueAs<int>())
        ids.append(*id);
}

}
