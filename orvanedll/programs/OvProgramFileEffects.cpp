#include "programs/OvProgramFileEffects.h"

#include "programs/OvEffectImage.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLog.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <utility>

namespace {

QStringList &mediaFolders()
{
    static QStringList folders;
    return folders;
}

std::function<QStringList()> &mediaFolderSource()
{
    static std::function<QStringList()> source;
    return source;
}

bool isKnownType(int type)
{
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == type)
            return true;
    }
    return false;
}

QString typeName(int type)
{
    QString name;
    QString second;
    effectNames(type, name, second);
    return name;
}

// `local` keeps the command on this station: no peer gets it.
bool run(int typeId, const OvDataPack &args, const char *what, bool local = false)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    if (!command) {
        qCWarning(lcProgram, "effect change not made: the %s command is not built", what);
        return false;
    }
    if (local)
        command->setSyncFlags(0);
    return OvCMD::executeCommand(command).executed;
}

// The content commands' form: the file's GUID under "_key0", then the
// command's own arguments, an effect pack as the first child.
OvDataPack fileArgs(OvProgramFileItem *file)
{
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), file->guid());
    return args;
}

} // namespace

namespace {

OvDataPack addEffectArgs(OvProgramFileItem *file, const OvDataPack &effect)
{
    OvDataPack args = fileArgs(file);
    OvDataPack copy = effect.clone();
    OvEffectImage::stripReferences(copy);
    args.appendChild(copy);
    return args;
}

} // namespace

bool OvProgramFileEffects::executeAddEffect(OvProgramFileItem *file, const OvDataPack &effect)
{
    if (!file || !isKnownType(effect.value(QStringLiteral("type")).toInt()))
        return false;
    return run(AddEffectExId, addEffectArgs(file, effect), "add-effect");
}

void OvProgramFileEffects::applySavedEffects(OvProgramFileItem *file)
{
    if (!file || !file->renderRect())
        return;
    OvDataPack saved = file->record().effects;
    const QVector<OvDataPack> effects = saved.children();
    if (effects.isEmpty())
        return;
    // The command appends the entry it draws, so the saved ones leave first.
    saved.clearChildren();
    for (const OvDataPack &effect : effects) {
        const int before = saved.childCount();
        if (isKnownType(effect.value(QStringLiteral("type")).toInt()))
            run(AddEffectExId, addEffectArgs(file, effect), "add-effect", true);
        if (saved.childCount() == before)
            saved.appendChild(effect);
    }
}

OvDataPack OvProgramFileEffects::effectPackOf(int type, const QList<RenderEffectParam> &params)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("name"), typeName(type));
    effect.setValue(QStringLiteral("type"), type);
    effect.setValue(QStringLiteral("enable"), true);
    for (const RenderEffectParam &param : params)
        effect.setValue(param.name, param.value);
    return effect;
}

bool OvProgramFileEffects::executeAddEffectOfType(OvProgramFileItem *file, int type,
                                                  const QList<RenderEffectParam> &params)
{
    return executeAddEffect(file, effectPackOf(type, params));
}

bool OvProgramFileEffects::executeRemoveEffect(OvProgramFileItem *file, int type)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    return run(RemoveEffectId, args, "remove-effect");
}

bool OvProgramFileEffects::executeEnableEffect(OvProgramFileItem *file, int type, bool enable)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    args.setValue(OvDataPack::positionalKey(2), enable);
    return run(EnableEffectId, args, "enable-effect");
}

bool OvProgramFileEffects::executeLineEditEffect(OvProgramFileItem *file, int type, int value)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    args.setValue(OvDataPack::positionalKey(2), value != 0);
    return run(LineEditEffectId, args, "line-edit-effect");
}

bool OvProgramFileEffects::executeModifyEffect(OvProgramFileItem *file, const OvDataPack &effect)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    // No cover setting text: a cover keeps the file's stored settings.
    args.setValue(OvDataPack::positionalKey(1), QString());
    OvDataPack copy = effect.clone();
    OvEffectImage::stripReferences(copy);
    args.appendChild(copy);
    return run(ModifyEffectExId, args, "modify-effect");
}

bool OvProgramFileEffects::executeModifyEffect(OvProgramFileItem *file, int type,
                                               const QList<RenderEffectParam> &params)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type == CoverEffect ? coverShapeText(file->record()) : QString());
    OvDataPack effect = effectPackOf(type, params);
    OvEffectImage::stripReferences(effect);
    args.appendChild(effect);
    return run(ModifyEffectExId, args, "modify-effect");
}

QString OvProgramFileEffects::coverShapeText(const st_ProgramFileInfoStru &record)
{
    QStringList points;
    for (const QPointF &point : record.coverPoints)
        points << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(record.coverKind)
        .arg(record.coverSize.width())
        .arg(record.coverSize.height())
        .arg(record.coverFlag ? 1 : 0)
        .arg(record.coverPicture, points.join(QLatin1Char(' ')));
}

void OvProgramFileEffects::addEffectsOf(OvProgramFileItem *file, const OvDataPack &filePack)
{
    for (const OvDataPack &child : filePack.children()) {
        if (child.name() != QLatin1String("Effects"))
            continue;
        for (const OvDataPack &effect : child.children())
            executeAddEffect(file, effect);
        return;
    }
}

void OvProgramFileEffects::applyInfoEffects(OvProgramFileItem *file, const st_ProgramFileInfoStru &record)
{
    if (!file)
        return;
    file->record().vMirror = record.vMirror;
    file->record().hMirror = record.hMirror;
    OvRenderRectBase *rect = file->renderRect();
    if (!rect)
        return;
    rect->srcRect() = file->sourceRect();
    rect->dstRect() = record.position;
    rect->update(true);
    QSet<int> held;
    for (const OvDataPack &effect : file->record().effects.children())
        held.insert(effect.value(QStringLiteral("type")).toInt());
    QSet<int> wanted;
    for (const OvDataPack &effect : record.effects.children()) {
        const int type = effect.value(QStringLiteral("type")).toInt();
        wanted.insert(type);
        if (held.contains(type))
            executeModifyEffect(file, effect);
        else
            executeAddEffect(file, effect);
    }
    for (const int type : held) {
        if (!wanted.contains(type) && type != KeptEffect)
            executeRemoveEffect(file, type);
    }
    file->record().enableYCStretch = record.enableYCStretch;
    rect->setYCStretch(record.enableYCStretch);
}

void OvProgramFileEffects::setMediaFolders(const QStringList &folders)
{
    mediaFolders() = folders;
}

void OvProgramFileEffects::setMediaFolderSource(std::function<QStringList()> source)
{
    mediaFolderSource() = std::move(source);
}

QImage OvProgramFileEffects::loadCoverPicture(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    const QFileInfo info(path);
    // Only a regular file (symbolic links resolved) inside a media folder.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile() || info.size() > largestCoverFileBytes)
        return QImage();
    QStringList folders = mediaFolders();
    if (mediaFolderSource())
        folders += mediaFolderSource()();
    bool inside = false;
    for (const QString &folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        inside = inside || (!root.isEmpty() && real.startsWith(root + QLatin1Char('/')));
    }
    if (!inside) {
        qCWarning(lcProgram, "cover picture %s is not read: it lies outside the project's media folders",
                  qUtf8Printable(path));
        return QImage();
    }
    QImageReader reader(real);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestCoverSide || size.height() > largestCoverSide) {
        qCWarning(lcProgram, "cover picture %s is not read: not a picture of at most %d pixels a side",
                  qUtf8Printable(path), largestCoverSide);
        return QImage();
    }
    return reader.read();
}

QImage OvProgramFileEffects::builtInShape(int kind, const QSize &size, bool flag)
{
    const QSize area = size.isValid() && !size.isEmpty() ? size : QSize(256, 256);
    QImage mask(area.boundedTo(QSize(largestCoverSide, largestCoverSide)), QImage::Format_Grayscale8);
    mask.fill(flag ? Qt::white : Qt::black);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(flag ? Qt::black : Qt::white);
    const QRectF whole(QPointF(0, 0), QSizeF(mask.size()));
    if (kind == 13)
        painter.drawRect(whole);
    else if (kind % 2 == 0)
        painter.drawEllipse(whole);
    else
        painter.drawRoundedRect(whole.adjusted(1, 1, -1, -1), 8 * kind, 8 * kind);
    return mask;
}

QList<RenderEffectParam> OvProgramFileEffects::coverEffectParams(OvProgramFileItem *file, const QString &shapeText)
{
    QList<RenderEffectParam> out;
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == CoverEffect)
            out = entry.params;
    }
    while (out.size() < 2)
        out.append(RenderEffectParam{QStringLiteral("param%1").arg(out.size()), QVariant()});
    if (!file)
        return out;
    st_ProgramFileInfoStru &record = file->record();
    if (!shapeText.isEmpty()) {
        // "kind;width;height;flag;picture;x,y x,y ..."
        const QStringList parts = shapeText.split(QLatin1Char(';'));
        record.coverKind = parts.value(0).toInt();
        record.coverSize = QSize(parts.value(1).toInt(), parts.value(2).toInt());
        record.coverFlag = parts.value(3).toInt() != 0;
        record.coverPicture = parts.value(4);
        record.coverPoints.clear();
        for (const QString &point : parts.value(5).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList xy = point.split(QLatin1Char(','));
            record.coverPoints.append(QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()));
        }
    }
    out[0].value = record.coverFlag;
    QImage mask;
    switch (record.coverKind) {
    case 10: {
        QImage polygon(record.coverSize.boundedTo(QSize(largestCoverSide, largestCoverSide)),
                       QImage::Format_Grayscale8);
        if (!polygon.isNull() && record.coverPoints.size() >= 3) {
            polygon.fill(record.coverFlag ? Qt::white : Qt::black);
            QPainter painter(&polygon);
            painter.setPen(Qt::NoPen);
            painter.setBrush(record.coverFlag ? Qt::black : Qt::white);
            painter.drawPolygon(record.coverPoints.constData(), record.coverPoints.size());
            mask = polygon;
        }
        break;
    }
    case 11:
        mask = loadCoverPicture(record.coverPicture);
        if (mask.isNull())
            mask = builtInShape(13, record.coverSize, record.coverFlag);
        break;
    case 12:
        out[1].value = 0;
        return out;
    default:
        mask = builtInShape(record.coverKind, record.coverSize, record.coverFlag);
        break;
    }
    if (!mask.isNull()) {
        file->setCoverMask(OvEffectImage::make(mask));
        out[1].value = file->coverMask()->handleText();
    }
    return out;
}

void OvProgramFileEffects::colorStripParams(OvProgramFileItem *file, QList<RenderEffectParam> &params)
{
    double length = 0;
    QStringList colours;
    for (const RenderEffectParam &param : params) {
        if (param.name == QLatin1String("singleLength"))
            length = param.value.toDouble();
        else if (param.name == QLatin1String("colorList"))
            colours = param.value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QImage strip(6000, 1, QImage::Format_ARGB32);
    bool made = false;
    if (length > 0 && !colours.isEmpty()) {
        for (int x = 0; x < strip.width(); ++x) {
            const int band = int(x / length) % colours.size();
            strip.setPixel(x, 0, QColor(colours.at(band).trimmed()).rgba());
        }
        made = true;
    }
    if (!file)
        return;
    file->setColourStrip(OvEffectImage::make(made ? strip : QImage(6000, 1, QImage::Format_ARGB32)));
    if (made && params.size() > 3)
        params[3].value = file->colourStrip()->handleText();
}
