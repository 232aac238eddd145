// The rows of the upgrade table: each layout version's check, picture loader
// and the step that rewrites the previous layout into it.
#include "project/OvProjectUpgrade.h"

#include "project/OvProjectParts.h"

#include "datapack/PackSeeker.h"
#include "library/st_PreplanMediaStru.h"
#include "media/BrowserParams.h"
#include "safeobject/OvGuid.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>

namespace {

using Check = std::function<bool(const OvDataPack &)>;

Check childCount(int count)
{
    return [count](const OvDataPack &root) { return root.childCount() == count; };
}

// Packs named `name` at any depth below `pack`, in tree order.
QVector<OvDataPack> below(const OvDataPack &pack, const QString &name)
{
    QVector<OvDataPack> found;
    PackSeeker(pack).descendants(false).byName(name).forEach([&found](const OvDataPack &p) { found.append(p); });
    return found;
}

QVector<OvDataPack> childrenNamed(const OvDataPack &root, const QString &name)
{
    QVector<OvDataPack> found;
    for (const OvDataPack &child : root.children())
        if (child.name() == name)
            found.append(child);
    return found;
}

OvDataPack named(const QString &name)
{
    OvDataPack pack;
    pack.setName(name);
    return pack;
}

// The pre-plans of the pre-plan library (group, then pre-plan) below the
// root's children of that name.
QVector<OvDataPack> groupedPrePlans(const OvDataPack &library)
{
    QVector<OvDataPack> found;
    for (const OvDataPack &group : library.children())
        for (const OvDataPack &prePlan : group.children())
            found.append(prePlan);
    return found;
}

void loadPrePlanPictures(OvDataPack &root, QMap<QString, QPixmap> &images)
{
    for (const OvDataPack &library : childrenNamed(root, QStringLiteral("PrePlanGroups")))
        for (const OvDataPack &prePlan : groupedPrePlans(library)) {
            if (prePlan.name() != QLatin1String("PrePlan"))
                continue;
            QPixmap &picture = images[prePlan.valueText(QStringLiteral("resourceid"))];
            if (picture.isNull())
                picture.load(prePlan.valueText(QStringLiteral("path")));
        }
}

void wrapPrePlanContent(OvDataPack &root)
{
    for (const OvDataPack &library : childrenNamed(root, QStringLiteral("PrePlanGroups")))
        for (OvDataPack prePlan : groupedPrePlans(library)) {
            OvDataPack program = named(QStringLiteral("Program"));
            OvDataPack layers = named(QStringLiteral("LayerList"));
            OvDataPack layer = named(QStringLiteral("Layer"));
            program.appendChild(layers);
            layers.appendChild(layer);
            for (const OvDataPack &child : prePlan.children())
                layer.appendChild(child);
            prePlan.appendChild(program);
        }
}

void giveLayersIds(OvDataPack &root)
{
    for (const OvDataPack &programs : childrenNamed(root, QStringLiteral("Programs")))
        for (OvDataPack layer : below(programs, QStringLiteral("layer")))
            layer.setValue(QStringLiteral("guid"), createGuid());
}

void wrapOutputLayout(OvDataPack &root)
{
    OvDataPack layout = named(QStringLiteral("MonitorLayout"));
    OvDataPack outputs = named(QStringLiteral("Orvane"));
    layout.appendChild(outputs);
    for (const OvDataPack &child : root.children())
        if (child.name() == QLatin1String("Monitors") || child.name() == QLatin1String("Screens"))
            outputs.appendChild(child);
    root.insertChild(layout, 0);
}

QString canvasOfUseFlag(int useFlag)
{
    switch (useFlag) {
    case 0: return QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");
    case 1: return QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
    case 2:
    case 5: return QStringLiteral("{703F0746-1091-4CA4-A1DF-31C05B11E3F6}");
    case 3: return QStringLiteral("{0707F2BA-3C29-49E9-929E-302A33AF785F}");
    case 4: return QStringLiteral("{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}");
    default: return QString();
    }
}

void programsToPrePlans(OvDataPack &root)
{
    OvDataPack tmpLib = named(QStringLiteral("TmpLib"));
    root.insertChild(tmpLib, 3);
    root.insertChild(named(QStringLiteral("ProgramLib")), 5);
    OvDataPack programs = root.childAt(1);
    QVector<OvDataPack> list = programs.children();
    if (list.size() == 1) {
        OvDataPack copy = list.first().clone();
        copy.setValue(QStringLiteral("name"), list.first().valueText(QStringLiteral("name")) + QLatin1String("_1"));
        copy.setValue(QStringLiteral("useFlag"), 0);
        PackSeeker(copy).descendants(true).byKey(QStringLiteral("guid")).forEach([](OvDataPack pack) {
            pack.setValue(QStringLiteral("guid"), createGuid());
        });
        programs.appendChild(copy);
        list.append(copy);
    }
    for (OvDataPack program : list) {
        st_PreplanMediaStru record;
        record.resourceid = createGuid();
        record.name = program.valueText(QStringLiteral("name"));
        program.removeFromParent();
        OvDataPack prePlan = named(QStringLiteral("PrePlan"));
        record.pack(prePlan);
        prePlan.clearChildren();
        OvDataPack content = program.clone();
        content.setValue(QStringLiteral("tl_spacing"), QStringLiteral("200"));
        content.setValue(QStringLiteral("from"), record.resourceid);
        prePlan.appendChild(content);
        tmpLib.appendChild(prePlan);
        OvDataPack reference = named(QStringLiteral("Program"));
        reference.setValue(QStringLiteral("name"), record.name);
        reference.setValue(QStringLiteral("invokeType"), QStringLiteral("0"));
        reference.setValue(QStringLiteral("from"), record.resourceid);
        reference.setValue(QStringLiteral("canvas"), canvasOfUseFlag(program.value(QStringLiteral("useFlag")).toInt()));
        programs.appendChild(reference);
    }
    root.insertChild(named(QStringLiteral("SubProgramLib")), 6);
    for (OvDataPack prePlan : groupedPrePlans(root.childAt(4))) {
        prePlan.setValue(QStringLiteral("guid"), prePlan.value(QStringLiteral("resourceid")));
        prePlan.setValue(QStringLiteral("createType"), prePlan.value(QStringLiteral("kvtype")));
    }
}

void setCapturePath(OvDataPack &file, const QString &path, const QString &marker, const QString &kind)
{
    QString rest = path;
    rest.remove(marker);
    const QStringList parts = rest.split(QLatin1Char(','));
    if (parts.size() == 2)
        file.setValue(QStringLiteral("videoPath"), kind + QLatin1Char(',') + parts.at(0) + QLatin1String(", ,") + parts.at(1));
}

void captureDevicePaths(OvDataPack &root)
{
    for (OvDataPack file : below(root.childAt(2), QStringLiteral("file"))) {
        if (file.value(QStringLiteral("type")).toInt() != 32)
            continue;
        const QString path = file.valueText(QStringLiteral("path"));
        if (path.contains(QLatin1String("DEVICE:")))
            setCapturePath(file, path, QStringLiteral("DEVICE:"), QStringLiteral("Normal"));
        else if (path.contains(QLatin1String("DECKLINK:")))
            setCapturePath(file, path, QStringLiteral("DECKLINK:"), QStringLiteral("BlackMagic"));
        file.setValue(QStringLiteral("audioPath"), QStringLiteral("NULL"));
    }
}

// The old web-page record: a text, a bool, the view rectangle and the URL
// list. The list's count comes from the file: it is checked before anything
// is made for it.
bool readOldWebPageRecord(const QByteArray &bytes, bool &flag, QRect &view, QStringList &addresses)
{
    QDataStream stream(bytes);
    QString dropped;
    quint32 count = 0;
    stream >> dropped >> flag >> view >> count;
    if (stream.status() != QDataStream::Ok || count > quint32(BrowserParams::maxAddresses))
        return false;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString address;
        stream >> address;
        if (address.size() > BrowserParams::maxAddressLength)
            return false;
        addresses.append(address);
    }
    return stream.status() == QDataStream::Ok;
}

void webPageRecords(OvDataPack &root)
{
    PackSeeker(root).descendants(false).byName(QStringLiteral("file")).byKey(QStringLiteral("browserStream"))
        .forEach([](OvDataPack file) {
            const QByteArray bytes = QByteArray::fromBase64(file.valueText(QStringLiteral("browserStream")).toLatin1());
            bool flag = false;
            QRect view;
            QStringList addresses;
            // A damaged record keeps what it read; the defaults stand in.
            readOldWebPageRecord(bytes, flag, view, addresses);
            BrowserParams params;
            params.maximized = flag;
            params.viewRect = view;
            params.addresses = addresses;
            params.memoryKey = file.valueText(QStringLiteral("resourceid"));
            params.currentAddress = file.valueText(QStringLiteral("path"));
            file.setValue(QStringLiteral("browserStream"), params.toBase64Text());
        });
}

void programStageKey(OvDataPack &root)
{
    const QVector<OvDataPack> programs = childrenNamed(root, QStringLiteral("Programs"));
    if (programs.isEmpty())
        return;
    for (OvDataPack program : programs.first().children()) {
        const QString stage = program.valueText(QStringLiteral("canvas"));
        program.removeValue(QStringLiteral("canvas"));
        program.setValue(QStringLiteral("stage"), stage);
    }
}

void timeCodeAudioTimers(OvDataPack &root)
{
    root.insertChild(named(QStringLiteral("TimeCode")), 10);
    root.insertChild(named(QStringLiteral("AudioPlay")), 11);
    for (OvDataPack file : below(root.childAt(2), QStringLiteral("file")))
        if (file.value(QStringLiteral("type")).toInt() & (0x40000 | 0x400000))
            file.setValue(QStringLiteral("_modeIndex"), file.value(QStringLiteral("_bViewMode")).toBool() ? 0 : 1);
}

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

void screenTransformCapture(OvDataPack &root)
{
    for (const OvDataPack &layout : childrenNamed(root, QStringLiteral("MonitorLayout")))
        for (OvDataPack screen : below(layout, QStringLiteral("screen"))) {
            if (screen.value(QStringLiteral("enDeforMerge")).toBool())
                screen.setValue(QStringLiteral("transform"), 2);
            if (screen.value(QStringLiteral("special")).toBool())
                screen.setValue(QStringLiteral("transform"), 1);
        }
    const QSize size = primaryScreenSize();
    for (OvDataPack file : below(root.childAt(2), QStringLiteral("file"))) {
        if (file.value(QStringLiteral("type")).toInt() != 8)
            continue;
        file.setValue(QStringLiteral("capatureRegion"),
                      QStringLiteral("%1,%2,%3,%4").arg(0).arg(0).arg(size.width()).arg(size.height()));
        file.setValue(QStringLiteral("screenIndex"), 0);
    }
}

void emptyIdsFades(OvDataPack &root)
{
    const QString none = QStringLiteral("{nullptr_guid}");
    PackSeeker(root).descendants(false).forEach([&none](OvDataPack pack) {
        const QString name = pack.name();
        if (name == QLatin1String("file") && pack.valueText(QStringLiteral("cloneID")) == QLatin1String("null"))
            pack.setValue(QStringLiteral("cloneID"), none);
        else if (name == QLatin1String("PrePlan") && pack.valueText(QStringLiteral("cloneFrom")).isEmpty())
            pack.setValue(QStringLiteral("cloneFrom"), none);
        else if ((name == QLatin1String("monitor") || name == QLatin1String("screen"))
                 && pack.valueText(QStringLiteral("virtualID")).isEmpty())
            pack.setValue(QStringLiteral("virtualID"), none);
    });
    for (int position : {3, 4})
        for (OvDataPack prePlan : below(root.childAt(position), QStringLiteral("PrePlan"))) {
            const qint64 fade = prePlan.value(QStringLiteral("effecttime"), 500).toLongLong();
            prePlan.setValue(QStringLiteral("inDuration"), fade);
            prePlan.setValue(QStringLiteral("outDuration"), fade);
        }
}

void subtitleDisplayMode(OvDataPack &root)
{
    for (OvDataPack file : below(root.childAt(2), QStringLiteral("file")))
        if (file.value(QStringLiteral("type")).toInt() == 16)
            file.setValue(QStringLiteral("displayMode"), file.value(QStringLiteral("setFixedArea")).toBool() ? 1 : 0);
}

// The pre-plans of the library (group, then pre-plan), then the temporary ones.
QVector<OvDataPack> allPrePlans(const OvDataPack &root)
{
    QVector<OvDataPack> found;
    for (const OvDataPack &prePlan : groupedPrePlans(root.childAt(4)))
        if (prePlan.name() == QLatin1String("PrePlan"))
            found.append(prePlan);
    for (const OvDataPack &prePlan : root.childAt(3).children())
        if (prePlan.name() == QLatin1String("PrePlan"))
            found.append(prePlan);
    return found;
}

bool endsByMode(const OvDataPack &file)
{
    const int mode = file.value(QStringLiteral("endMode")).toInt();
    return mode == 2 || mode == 3;
}

qint64 playDuration(const OvDataPack &file)
{
    const auto number = [&file](const char *key) { return file.value(QLatin1String(key)).toLongLong(); };
    const bool cut = file.value(QStringLiteral("enableTimeCut")).toBool();
    const qint64 span = cut ? number("endtime") - number("starttime") : number("playtime");
    switch (file.value(QStringLiteral("playMode")).toInt()) {
    case 0: return span;
    case 1: return number("playtime");
    case 2: return span * file.value(QStringLiteral("playCount")).toInt();
    default: return 0;
    }
}

void monitorRectsMainFiles(OvDataPack &root)
{
    for (OvDataPack monitor : below(root.childAt(0), QStringLiteral("monitor"))) {
        const QVariant original = monitor.value(QStringLiteral("originalrect"));
        monitor.setValue(QStringLiteral("sysrect"), original);
        monitor.setValue(QStringLiteral("outputrect"), original);
    }
    for (const OvDataPack &prePlan : allPrePlans(root)) {
        OvDataPack main = OvDataPack::nullHandle();
        qint64 longest = 0;
        OvDataPack longestFile = OvDataPack::nullHandle();
        for (const OvDataPack &file : below(prePlan, QStringLiteral("file"))) {
            if (endsByMode(file))
                main = file;
            const qint64 duration = playDuration(file);
            if (duration > longest)
                longest = duration, longestFile = file;
        }
        if (!main.isValid())
            main = longestFile;
        if (main.isValid())
            main.setValue(QStringLiteral("mainfile"), true);
    }
}

void mainFileFollowsEndMode(OvDataPack &root)
{
    for (const OvDataPack &prePlan : allPrePlans(root)) {
        OvDataPack byEnd = OvDataPack::nullHandle(), marked = OvDataPack::nullHandle();
        for (const OvDataPack &file : below(prePlan, QStringLiteral("file"))) {
            if (!byEnd.isValid() && endsByMode(file))
                byEnd = file;
            if (!marked.isValid() && file.value(QStringLiteral("mainfile")).toBool())
                marked = file;
        }
        if (!byEnd.isValid())
            continue;
        byEnd.setValue(QStringLiteral("mainfile"), true);
        if (marked.isValid() && !marked.isSame(byEnd))
            marked.setValue(QStringLiteral("mainfile"), false);
    }
}

// The current layout: the twelve children, each under its name.
bool isCurrentLayout(const OvDataPack &root);

} // namespace

void OvProjectUpgrade::addSteps()
{
    const auto L1 = [this](const QString &path) { return loadSideImages(path); };
    const auto L2 = [this](const QString &path) { return loadSideImagesByGuid(path); };
    const auto L3 = [this](const QString &path) { return loadThumbnailFolder(path); };
    const auto on = [this](void (*rewrite)(OvDataPack &)) { return [this, rewrite] { rewrite(data->pack); }; };
    const Check seven = childCount(7), ten = childCount(10), twelve = childCount(12);
    const Check twoPrograms = [](const OvDataPack &root) {
        return root.childCount() == 10 && root.child(QStringLiteral("Programs")).childCount() >= 2
               && root.child(QStringLiteral("TmpLib")).childCount() == 2;
    };

    addStep("2.3", "老板本加载.dat文件", seven, L1, {});
    addStep("2.4", "预案缩约图由本地图片到.dat文件中加载", seven, L1,
            [this] { loadPrePlanPictures(data->pack, data->images); });
    addStep("2.5", "新版本加载.ovdat文件", seven, L2, {});
    addStep("2.6", "预案媒体信息使用节目的结构存储数据", seven, L2, on(wrapPrePlanContent));
    addStep("2.7", "图层添加GUID", seven, L2, on(giveLayersIds));
    addStep("2.8", "播放列表支持单文件播放模式设置", seven, L2, {});
    addStep("2.9", "屏幕管理增加两级父节点", childCount(6), L2, on(wrapOutputLayout));
    addStep("3.0", "新增视频录制节点", seven, L2, [this] { data->pack.insertChild(named(QStringLiteral("VideoRecord")), 6); });
    addStep("3.1", "程序架构重大变更(适应G4的新需求)", ten, L2, on(programsToPrePlans));
    addStep("3.2", "采集卡路径适配", twoPrograms, L2, on(captureDevicePaths));
    addStep("3.3", "浏览器数据升级", ten, L2, on(webPageRecords));
    addStep("3.4", "Orvane版本迭代", ten, L2, on(programStageKey));
    addStep("3.5", "新增时间码预案序列,独立音频窗口，倒计时显示风格字段升级", twelve, L2, on(timeCodeAudioTimers));
    addStep("3.6", "工程缩略图加载方式修改", twelve, L3, {});
    addStep("3.7", "#屏幕投影融合属性修改", twelve, L3, on(screenTransformCapture));
    addStep("3.8", "#统一SAFEOBJID的空值为NULLGUID#支持预案分别设置淡入和淡出时长", twelve, L3, on(emptyIdsFades));
    addStep("3.9", "#字幕属性升级", twelve, L3, on(subtitleDisplayMode));
    addStep("4.0", "#4.9需求", twelve, L3, on(monitorRectsMainFiles));
    addStep("4.1", "#主文件和预案文件跳转属性关联调整", isCurrentLayout, L3, on(mainFileFollowsEndMode));
}

namespace {

bool isCurrentLayout(const OvDataPack &root)
{
    const QStringList &names = OvProjectParts::childNames();
    if (root.childCount() != names.size())
        return false;
    for (int i = 0; i < names.size(); ++i)
        if (root.childAt(i).name() != names.at(i))
            return false;
    return true;
}

} // namespace
