#include "stage/OvRenderEffectObj.h"

#include "stage/OvCoreParamText.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageLog.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <string>

namespace {

const QString effectPackName = QStringLiteral("effect");

// Lists made from the effect's own share its names: one record holds both
// texts, which then need no comparing (nor reading).
bool sameName(const QString &a, const QString &b)
{
    return a.isSharedWith(b) || a == b;
}

// A float over a float is written in place: a panel's list is all floats,
// and QVariant's assignment goes through its type's handler. A float is
// held inside the variant's own record, never shared, so it is read and
// written there, without the accessors' calls or the detaching that data()
// does.
void takeValue(QVariant &stored, const QVariant &given)
{
    QVariant::Private &to = stored.data_ptr();
    const QVariant::Private &from = given.data_ptr();
    if (to.type == QMetaType::Float && from.type == QMetaType::Float && !to.is_shared && !from.is_shared)
        to.data.f = from.data.f;
    else
        stored = given;
}

const RenderEffectParam *findParam(const QList<RenderEffectParam> &params, const QString &name)
{
    for (const RenderEffectParam &param : params) {
        if (param.name == name)
            return &param;
    }
    return nullptr;
}

// A value set through the binder may come wrapped once more.
QVariant unwrapped(const QVariant &value)
{
    return value.userType() == QMetaType::QVariant ? value.value<QVariant>() : value;
}

// The picture in the core's layout: 32-bit pixels, bytes blue, green, red,
// alpha (ARGB32 on this little-endian machine), rows packed.
QImage corePicture(const QImage &picture)
{
    QImage bgra = picture.convertToFormat(QImage::Format_ARGB32);
    if (bgra.bytesPerLine() != bgra.width() * 4)
        bgra = bgra.copy();
    return bgra;
}

} // namespace

OvRenderEffectObj::OvRenderEffectObj(E_RenderEffectType type) : m_type(type)
{
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type != type)
            continue;
        m_typeName = entry.secondText;
        takeParams(entry.params);
        createCore();
        return;
    }
    qCWarning(lcStage, "render effect of type %d not made in the player core: the effect table has no such type",
              type);
}

OvRenderEffectObj::OvRenderEffectObj(const OvEffectRow &row)
    : m_typeName(std::get<3>(row)), m_type(std::get<0>(row))
{
    takeParams(std::get<4>(row));
    createCore();
}

OvRenderEffectObj::~OvRenderEffectObj()
{
    // The saved pack stays where it is, holding the effect's last values:
    // only removing the effect takes it out of the file's "Effects" (the
    // rectangle does), so tearing down a rectangle loses nothing the
    // project saves.
    OvDataPack saved = m_binder.pack();
    if (saved.isBound())
        saved.refreshBoundValues(false);
    if (!m_core)
        return;
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    if (IVideoPlayerCOM *player = loader ? loader->player() : nullptr)
        player->RemoveEffectInstance(m_core);
    m_core->Release();
    m_core = nullptr;
    m_params.clear();
}

// The list and the names as the core takes them, made once: the names
// never change, a value per push.
void OvRenderEffectObj::takeParams(const QList<RenderEffectParam> &params)
{
    m_params = params;
    m_coreNames.clear();
    m_coreNames.reserve(size_t(params.size()));
    for (const RenderEffectParam &param : params)
        m_coreNames.push_back(param.name.toStdWString());
}

void OvRenderEffectObj::createCore()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    IVideoPlayerCOM *player = loader ? loader->player() : nullptr;
    const std::wstring name = m_typeName.toStdWString();
    IOrvaneEffectInstance *made = nullptr;
    if (!player || FAILED(player->CreateEffectInstance(name.c_str(), &made)) || !made) {
        qCWarning(lcStage, "render effect \"%s\" has no player-core instance: the player core is not ready",
                  qUtf8Printable(m_typeName));
        return;
    }
    m_core = made;
}

RenderEffectParam OvRenderEffectObj::getParam(const QString &name) const
{
    QReadLocker lock(&m_lock);
    if (const RenderEffectParam *param = findParam(m_params, name))
        return *param;
    return RenderEffectParam(QStringLiteral("NULL"), RenderEffectParam::Bool, QVariant(0));
}

QList<RenderEffectParam> OvRenderEffectObj::getParams() const
{
    QReadLocker lock(&m_lock);
    return m_params;
}

void OvRenderEffectObj::setParam(const RenderEffectParam &param)
{
    QReadLocker lock(&m_lock);
    for (int i = 0; i < m_params.size(); ++i)
        if (sameName(m_params.at(i).name, param.name)) {
            pushParam(i, m_params.at(i), param.value);
            return;
        }
}

void OvRenderEffectObj::setParams(const QList<RenderEffectParam> &params, bool push)
{
    QWriteLocker lock(&m_lock);
    const bool send = push && m_core;
    if (push && !m_core) {
        if (!m_missingCoreLogged)
            qCWarning(lcStage, "render effect \"%s\": values kept, none drawn (no player-core instance)",
                      qUtf8Printable(m_typeName));
        m_missingCoreLogged = true;
    }
    // A list in the effect's own order (every panel's) is matched by
    // position while it keeps to that order, any other by name; either way
    // the first entry of a name counts, as every lookup takes it. Each
    // entry is sent once it holds its value: the core is given the same
    // values in the same order as after storing them all.
    bool inOrder = true;
    const int given = params.size();
    QList<RenderEffectParam>::iterator stored = m_params.begin();
    for (int i = 0; stored != m_params.end(); ++i, ++stored) {
        inOrder = inOrder && i < given && sameName(params.at(i).name, stored->name);
        if (const RenderEffectParam *value = inOrder ? &params.at(i) : findParam(params, stored->name))
            takeValue(stored->value, value->value);
        if (send)
            pushParam(i, *stored, stored->value);
    }
}

void OvRenderEffectObj::pushParam(int index, const RenderEffectParam &stored, const QVariant &value)
{
    if (!m_core)
        return;
    if (stored.valueType == RenderEffectParam::Texture) {
        const QImage picture = corePicture(OvRenderEffects::shared()->effectPicture(value));
        if (picture.isNull())
            return;
        MEMORY_IMAGE_INFO info{};
        info.data = picture.constBits();
        info.width = picture.width();
        info.height = picture.height();
        info.dataSize = int(picture.sizeInBytes());
        m_core->SetCoverImage(&info);
        return;
    }
    const wchar_t *name = m_coreNames[size_t(index)].c_str();
    // The core's cover keeps what its mask leaves; the stored flag says the
    // opposite way round.
    if (m_type == CoverType && stored.name == QLatin1String("reverse")) {
        const OvCoreParamText flipped(QVariant(!value.toBool()));
        m_core->SetParam(name, stored.valueType, flipped.text());
        return;
    }
    const OvCoreParamText text(value);
    m_core->SetParam(name, stored.valueType, text.text());
}

void OvRenderEffectObj::bind(OvDataPack pack)
{
    pack.setName(effectPackName);
    m_binder.attach(pack);
}

void OvRenderEffectObj::applyEnable(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    // The rectangle switches the core's effect too (and stores the flag).
    if (m_rect)
        m_rect->setRenderEffectEnabled(m_type, on);
}

void OvRenderEffectObj::bindRenderRect(OvRenderRectBase *rect)
{
    m_rect = rect;
    if (!isKnownEffectType(m_type))
        return;
    m_binder.bind(QStringLiteral("name"), [this] { return QVariant(m_typeName); },
                  [this](const QVariant &value) {
                      if (value.toString() != m_typeName)
                          qCWarning(lcStage, "effect pack names \"%s\" for the effect \"%s\": the effect stays",
                                    qUtf8Printable(value.toString()), qUtf8Printable(m_typeName));
                  });
    m_binder.bind(QStringLiteral("type"), [this] { return QVariant(m_type); },
                  [this](const QVariant &value) {
                      if (value.toInt() != m_type)
                          qCWarning(lcStage, "effect pack of type %d bound to an effect of type %d: the type stays",
                                    value.toInt(), m_type);
                  });
    m_binder.bind(QStringLiteral("enable"), [this] { return QVariant(m_enabled); },
                  [this](const QVariant &value) { applyEnable(unwrapped(value).toBool()); });
    {
        QWriteLocker lock(&m_lock);
        takeParams(defaultEffectParams(m_type));
    }
    for (const RenderEffectParam &param : getParams()) {
        if (m_type == CoverType && param.name == QLatin1String("coverImage"))
            OvRenderEffects::shared()->bindCoverShape(*this, rect);
        else if (param.valueType != RenderEffectParam::Texture)
            bindParam(param.name);
        // Other pictures are made at run time: they are not saved.
    }
}

void OvRenderEffectObj::bindParam(const QString &name)
{
    m_binder.bind(
        name,
        [this, name] {
            QReadLocker lock(&m_lock);
            const RenderEffectParam *param = findParam(m_params, name);
            return param ? param->value : QVariant();
        },
        [this, name](const QVariant &value) {
            QWriteLocker lock(&m_lock);
            for (RenderEffectParam &param : m_params) {
                if (param.name == name) {
                    param.value = unwrapped(value);
                    return;
                }
            }
        });
}

OvDataPack OvRenderEffectObj::makePack() const
{
    OvDataPack pack;
    pack.setName(effectPackName);
    if (!isKnownEffectType(m_type))
        return pack;
    pack.setValue(QStringLiteral("name"), m_typeName);
    pack.setValue(QStringLiteral("type"), m_type);
    pack.setValue(QStringLiteral("enable"), m_enabled);
    for (const RenderEffectParam &param : getParams())
        pack.setValue(param.name, param.value);
    return pack;
}

namespace {

OvDataPack newEffectPack(E_RenderEffectType type, const QString *coreName, const QList<RenderEffectParam> &params)
{
    OvDataPack pack;
    pack.setName(effectPackName);
    if (coreName)
        pack.setValue(QStringLiteral("name"), *coreName);
    pack.setValue(QStringLiteral("type"), type);
    pack.setValue(QStringLiteral("enable"), true);
    for (const RenderEffectParam &param : params)
        pack.setValue(param.name, param.value);
    return pack;
}

} // namespace

OvDataPack OvRenderEffectObj::getDataPackByParamPackage(E_RenderEffectType type,
                                                        const QList<RenderEffectParam> &params)
{
    return newEffectPack(type, nullptr, params);
}

OvDataPack OvRenderEffectObj::namedPack(E_RenderEffectType type, const QString &coreName,
                                        const QList<RenderEffectParam> &params)
{
    return newEffectPack(type, &coreName, params);
}
