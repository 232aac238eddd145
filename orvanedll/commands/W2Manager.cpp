#include "commands/W2Manager.h"

#include "dialogs/OvFrameDialog.h"
#include "displays/OvW2CfgDlg.h"
#include "displays/OvW2PortCells.h"
#include "menus/OvMenuCommandTable.h"
#include "shell/OvStartupHooks.h"
#include "w2/W2SplitRules.h"

#include <QApplication>

namespace {

using Regions = QList<std::tuple<QString, QRectF>>;

// The output editor's cells are the manager's regions.
class W2ManagerPortCells : public OvW2PortCells
{
public:
    QList<Cell> portRects(int width, int height) const override
    {
        QList<Cell> cells;
        for (const W2Manager::PortArea &area : W2Manager::instance()->portLayouts(QSize(width, height)))
            cells.append({area.rect, area.portName});
        return cells;
    }
    void showSettings(QWidget *parent) override { W2Manager::instance()->showCfgDlg(parent); }
};

// The text of the fourth descriptor, up to its first zero byte.
QByteArray w2EdidText(const uchar *edid)
{
    const char *text = reinterpret_cast<const char *>(edid) + 113;
    return QByteArray(text, int(qstrnlen(text, 13)));
}

const bool w2Hook = earlySingletonHooks().add(OvEarlySingleton::W2Manager, [] { W2Manager::create(); });

} // namespace

W2Manager *W2Manager::create()
{
    static W2Manager *manager = nullptr;
    if (manager)
        return manager;
    manager = new W2Manager;
    install(manager);
    static W2ManagerPortCells cells;
    OvW2PortCells::install(&cells);
    ::registerMenuCommand(settingsMenuCommand, [] { W2Manager::instance()->showCfgDlg(); });
    return manager;
}

// The four rules live in the split-rule table the serial side shares; each
// entry here asks it for its own size class.
W2Manager::W2Manager()
{
    const auto regionsOf = [](const QSize &size) {
        Regions regions;
        for (const W2SplitRules::Region &region : W2SplitRules::splitRects(size))
            regions.append({region.name, QRectF(region.rect)});
        return regions;
    };
    rules.append({regionsOf, [](const QSize &s) { return s.width() == 1920 && s.height() == 1080; }});
    rules.append({regionsOf, [](const QSize &s) { return s.width() == 3840 && s.height() == 1080; }});
    rules.append({regionsOf, [](const QSize &s) { return s.height() <= 1200; }});
    rules.append({regionsOf, [](const QSize &s) { return s.height() > 1200; }});
}

QList<std::tuple<QString, QRectF>> W2Manager::splitRects(const QSize &size) const
{
    for (const W2SplitRule &rule : rules)
        if (rule.matches(size))
            return rule.makeRects(size);
    return {};
}

QList<W2Manager::PortArea> W2Manager::portLayouts(const QSize &realSize) const
{
    QList<PortArea> areas;
    for (const auto &[name, rect] : splitRects(realSize))
        areas.append({rect.toRect(), name});
    return areas;
}

// The page sends its commands at once, so there is no result to take over.
void W2Manager::showCfgDlg(QWidget *parent)
{
    auto *page = new OvW2CfgDlg;
    OvFrameDialog dialog(tr("W2配置"), page, OvFrameDialog::Close, parent ? parent : QApplication::activeWindow(), false);
    dialog.setMargin(19, 19, 19, 10);
    dialog.exec();
}

bool W2Manager::isW2Edid(const uchar *edid, int size)
{
    if (!edid || size < 128)
        return false;
    const QByteArray text = w2EdidText(edid);
    return text.startsWith("PSW2") || text.startsWith("W2");
}

QString W2Manager::w2EdidName(const uchar *edid, int size)
{
    if (!isW2Edid(edid, size))
        return QString();
    const QString name = QString::fromLocal8Bit(w2EdidText(edid)).toUpper();
    return name.contains(QLatin1String("PSW2")) ? name.left(6) : QStringLiteral("W2");
}

int W2Manager::w2EdidIndex(const uchar *edid, int size)
{
    if (!isW2Edid(edid, size))
        return -1;
    const QString name = QString::fromLocal8Bit(w2EdidText(edid)).toUpper();
    if (!name.contains(QLatin1String("W2")))
        return -1;
    const int p = name.indexOf(QLatin1String("PSW2"));
    if (p < 0)
        return 0;
    if (p + 5 >= name.size())
        return -1;
    const QChar digit = name.at(p + 5);
    return qMax((digit.isDigit() ? digit.digitValue() : 0) - 1, 1);
}
