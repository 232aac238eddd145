#include "ui/OvFreeLayoutWidget.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smallwidgets/OvMenu.h"
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutManagerWidget.h"
#include "ui/OvFreeLayoutSnap.h"
#include "uniquename/OvUniqueName.h"

#include <QApplication>
#include <QChildEvent>
#include <QLoggingCategory>
#include <QDataStream>
#include <QMouseEvent>
#include <QRegExpValidator>
#include <QSet>

Q_LOGGING_CATEGORY(lcFreeLayout, "orvane.freelayout")

namespace {
constexpr int kSettingsChangedMessage = 1102;
constexpr int kWorkModeChangedMessage = 1107;
constexpr int kSetWindowLayoutCommand = 8;
constexpr int kMaxCustomLayouts = 10;
const char* const kMenuIcon = ":/menu/Resources/menu/icon_null.png";
const QString kPrefix = QStringLiteral("G2");
const QString kVersion = QStringLiteral("1.8");

void prepareStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_12);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Names travel through the local 8-bit encoding on the other platform too;
// the round trip drops what it cannot carry there.
QString throughLocal8Bit(const QString& text)
{
    return QString::fromLocal8Bit(text.toLocal8Bit()).trimmed();
}

// The names one by one: the list's own reader reserves room for the count it
// reads, so a damaged count would ask for gigabytes. A name takes at least
// its 4-byte length, which bounds a count the data can hold.
QStringList readNames(QDataStream& stream, qint64 size)
{
    quint32 count = 0;
    stream >> count;
    const qint64 left = size - stream.device()->pos();
    if (stream.status() != QDataStream::Ok || qint64(count) * 4 > left) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    QStringList names;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString name;
        stream >> name;
        names << name;
    }
    return names;
}
}  // namespace

OvFreeLayoutWidget::OvFreeLayoutWidget(int flags, QWidget* parent) : QFrame(parent), m_flags(flags)
{
    m_nameGenerator = new OvUniqueName(
        tr("自定义布局"), OvUniqueName::TakenNames([this] { return QSet<QString>(m_layoutNames.begin(), m_layoutNames.end()); }),
        QStringLiteral("%1%2"), this);
    setObjectName(QStringLiteral("backgroundContainter"));
    setStyleSheet(QStringLiteral("QFrame#backgroundContainter{background:#161619;}"));
    resize(1000, 800);
    setMinimumSize(500, 500);
    OvMsgEngine::instance()->subscribe(this, kWorkModeChangedMessage);
    OvMsgEngine::instance()->subscribe(this, kSettingsChangedMessage);
}

OvFreeLayoutWidget::~OvFreeLayoutWidget()
{
    // The items go with the widget's children, after its lists are gone.
    for (OvFreeLayoutItem* item : qAsConst(m_items))
        disconnect(item, &QObject::destroyed, this, nullptr);
    if (OvMsgEngine* engine = OvMsgEngine::instance())
        engine->removeReceiver(this);
}

QString OvFreeLayoutWidget::realLayoutName() { return tr("实时布局"); }
QString OvFreeLayoutWidget::preEditLayoutName() { return tr("预编布局"); }
QString OvFreeLayoutWidget::systemLayoutName() { return tr("系统布局"); }

QString OvFreeLayoutWidget::forbiddenNamePattern()
{
    return QStringLiteral("^[^\\-+/%~\\\\!#$^&*()=|{}':;,\\[\\].<>?\"@`【】“”？：；、《》（）—]*$");
}

OvFreeLayoutItem* OvFreeLayoutWidget::addChild(const QString& title, QWidget* content, const Placement& realDefault,
                                               const Placement& preEditDefault)
{
    auto* item = new OvFreeLayoutItem(content, this);
    item->setVisible1(true);
    item->setTitle(title);
    m_realDefaults.insert(item, realDefault);
    m_preEditDefaults.insert(item, preEditDefault);
    m_items.append(item);
    watchSubtree(item);
    // A panel deleted by its host leaves the layout's lists with it.
    connect(item, &QObject::destroyed, this, [this, item] {
        m_items.removeAll(item);
        m_realDefaults.remove(item);
        m_preEditDefaults.remove(item);
    });
    return item;
}

QWidget* OvFreeLayoutWidget::addPanel(const QString& title, QWidget* content, const QRectF& realPlacement,
                                      bool realVisible, const QRectF& preEditPlacement, bool preEditVisible)
{
    return addChild(title, content, Placement(realPlacement, realVisible, false),
                    Placement(preEditPlacement, preEditVisible, false));
}

OvFreeLayoutItem* OvFreeLayoutWidget::addFloatChild(const QString& title, QWidget* content, const QRectF& relative)
{
    auto* item = new OvFreeLayoutItem(content, parentWidget());
    item->setVisible1(true);
    item->setTitle(title);
    const qreal w = width();
    const qreal h = height();
    item->setGeometry(OvFreeLayoutSnap::withinWidgetLimits(
                          QRectF(relative.x() * w, relative.y() * h, relative.width() * w, relative.height() * h))
                          .toRect());
    item->raise();
    return item;
}

OvFreeLayoutItem* OvFreeLayoutWidget::currentItem() const
{
    return m_current;
}

void OvFreeLayoutWidget::setCurrentItem(OvFreeLayoutItem* item)
{
    if (item == m_current)
        return;
    if (m_current)
        m_current->update();
    m_current = item;
    if (item) {
        item->raise();
        item->update();
    }
}

QString OvFreeLayoutWidget::uniqueName() const
{
    return m_nameGenerator->uniqueName();
}

void OvFreeLayoutWidget::initialize()
{
    const QString text = OvConfiger::instance()->value(QStringLiteral("WindowLayout")).toString();
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() == 3 && parts[0] == kPrefix && parts[1] == kVersion && loadFromString(parts[2]))
        return;
    // A value that does not read whole is kept as stored and changes nothing
    // already arranged; only a first arrangement falls back to the defaults.
    if (!m_arranged)
        useDefaultLayout();
}

bool OvFreeLayoutWidget::loadFromString(const QString& text)
{
    const QByteArray data = QByteArray::fromBase64(text.toLocal8Bit());
    QDataStream stream(data);
    prepareStream(stream);
    const QStringList names = readNames(stream, data.size());
    QMap<QString, QByteArray> buffers;
    QByteArray current;
    stream >> buffers >> current;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_layoutNames = names;
    m_layoutBuffers = buffers;
    fromBuffer(current);
    return true;
}

QString OvFreeLayoutWidget::saveToString() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    prepareStream(stream);
    stream << m_layoutNames << m_layoutBuffers << toBuffer();
    return kPrefix + QLatin1Char(':') + kVersion + QLatin1Char(':') + QString::fromLatin1(data.toBase64());
}

QByteArray OvFreeLayoutWidget::toBuffer() const
{
    QByteArray buffer;
    QDataStream stream(&buffer, QIODevice::WriteOnly);
    prepareStream(stream);
    for (const OvFreeLayoutItem* item : m_items)
        stream << item->isVisible() << item->isLock() << item->relativeGeomerty();
    return buffer;
}

// Entries that do not read whole leave their items as they are, so a short
// buffer (saved before a panel was added) never hides a panel. A damaged
// placement keeps the panel where it is; its other settings still apply.
void OvFreeLayoutWidget::fromBuffer(const QByteArray& buffer)
{
    QDataStream stream(buffer);
    prepareStream(stream);
    for (int i = 0; i < m_items.size(); ++i) {
        bool visible = false;
        bool locked = false;
        QRectF placement;
        stream >> visible >> locked >> placement;
        if (stream.status() != QDataStream::Ok)
            break;
        OvFreeLayoutItem* item = m_items[i];
        item->setVisible1(visible);
        item->setLock(locked);
        if (OvFreeLayoutSnap::isStorable(placement, relativeRelayout()))
            item->setRelativeGeomerty(placement);
        else
            qCWarning(lcFreeLayout,
                      "Panel %d of the window layout keeps its place: the stored placement (%g, %g, %g x %g) is damaged",
                      i + 1, placement.x(), placement.y(), placement.width(), placement.height());
    }
    m_arranged = true;
}

void OvFreeLayoutWidget::applyDefaults(QHash<OvFreeLayoutItem*, Placement>& defaults)
{
    for (OvFreeLayoutItem* item : m_items) {
        auto found = defaults.find(item);
        if (found == defaults.end())
            found = defaults.insert(item, Placement(QRectF(), false, false));
        item->setRelativeGeomerty(std::get<0>(*found));
        item->setVisible1(std::get<1>(*found));
        item->setLock(std::get<2>(*found));
    }
    m_arranged = true;
}

void OvFreeLayoutWidget::useDefaultLayout()
{
    applyDefaults(m_realDefaults);
}

void OvFreeLayoutWidget::usePreEditLayout()
{
    applyDefaults(m_preEditDefaults);
}

// A name nothing is stored under changes nothing (it would hide every panel).
void OvFreeLayoutWidget::useLayout(const QString& name)
{
    const bool stored = m_layoutBuffers.contains(name);
    if (name == systemLayoutName() || (name == preEditLayoutName() && !stored))
        usePreEditLayout();
    else if (name == realLayoutName() && !stored)
        useDefaultLayout();
    else if (stored)
        fromBuffer(m_layoutBuffers.value(name));
}

void OvFreeLayoutWidget::updateLayout(const QString& name, const QByteArray& buffer)
{
    if (name != realLayoutName() && name != preEditLayoutName() && !m_layoutBuffers.contains(name)
        && !m_layoutNames.contains(name))
        m_layoutNames.append(name);
    m_layoutBuffers.insert(name, buffer.isEmpty() ? toBuffer() : buffer);
    applyWindowLayout(saveToString());
}

void OvFreeLayoutWidget::refresh(const QStringList& names, const QMap<QString, QString>& renames)
{
    m_layoutNames = names;
    QMap<QString, QByteArray> buffers;
    for (const QString& name : names)
        buffers.insert(name, m_layoutBuffers.value(renames.value(name, name)));
    for (const QString& kept : {realLayoutName(), preEditLayoutName()}) {
        if (m_layoutBuffers.contains(kept))
            buffers.insert(kept, m_layoutBuffers.value(kept));
    }
    m_layoutBuffers = buffers;
    applyWindowLayout(saveToString());
}

bool OvFreeLayoutWidget::applyWindowLayout(const QString& text)
{
    OvDataPack pack;
    OvDataPack::pack(pack, text);
    OvCMD::CommandPtr command = OvCMD::createCommand(kSetWindowLayoutCommand, pack);
    if (!command) {
        qCWarning(lcFreeLayout, "The window layout is not saved: no window-layout command is registered");
        return false;
    }
    if (!OvCMD::executeCommand(command)) {
        // The layouts in memory stay as updated; the setting keeps the last
        // text that was written.
        qCWarning(lcFreeLayout, "The window layout is not saved: the window-layout command was refused");
        return false;
    }
    return true;
}

void OvFreeLayoutWidget::setupMenu(QMenu* menu)
{
    const QIcon icon(QString::fromLatin1(kMenuIcon));
    const QStringList namesAtMenu = m_layoutNames;

    auto* saveMenu = new OvMenu(menu);
    saveMenu->setTitle(tr("保存布局"));
    saveMenu->setIcon(icon);
    const QStringList saveEntries = QStringList{tr("保存新布局"), realLayoutName(), preEditLayoutName()} + namesAtMenu;
    for (const QString& entry : saveEntries) {
        QAction* action = saveMenu->addAction(entry);
        if (entry == saveEntries.first())
            action->setEnabled(namesAtMenu.size() < kMaxCustomLayouts);
        connect(action, &QAction::triggered, this, [this, entry, namesAtMenu] { saveLayoutAs(entry, namesAtMenu); });
    }
    menu->addMenu(saveMenu);

    auto* restoreMenu = new OvMenu(menu);
    restoreMenu->setTitle(tr("恢复布局"));
    restoreMenu->setIcon(icon);
    for (const QString& entry : QStringList{systemLayoutName()} + namesAtMenu) {
        QAction* action = restoreMenu->addAction(entry);
        connect(action, &QAction::triggered, this, [this, entry] { useLayout(entry); });
    }
    menu->addMenu(restoreMenu);

    QAction* manage = menu->addAction(icon, tr("管理布局"));
    connect(manage, &QAction::triggered, this, &OvFreeLayoutWidget::manageLayouts);
}

bool OvFreeLayoutWidget::checkNewLayoutName(QString& text, const QStringList& namesAtMenu)
{
    const QString name = throughLocal8Bit(text);
    QString message;
    if (name.isEmpty())
        message = tr("名字不能为空!");
    else if (namesAtMenu.contains(name) || name == realLayoutName() || name == preEditLayoutName()
             || name == systemLayoutName())
        message = tr("名字已经存在!");
    if (message.isEmpty())
        return false;
    OvTipDlg::information(this, tr("提示"), message, OvFrameDialog::Ok, OvFrameDialog::Ok);
    return true;
}

void OvFreeLayoutWidget::saveLayoutAs(const QString& chosen, const QStringList& namesAtMenu)
{
    if (chosen == tr("保存新布局")) {
        auto* validator = new QRegExpValidator(QRegExp(forbiddenNamePattern(), Qt::CaseSensitive), this);
        const QString text = OvFrameDialog::getText(
            this, tr("保存新布局"), tr("获取新名字"), uniqueName(),
            [this, namesAtMenu](const QString& entered) {
                QString copy = entered;
                return checkNewLayoutName(copy, namesAtMenu);
            },
            validator);
        const QString name = throughLocal8Bit(text);
        if (!name.isEmpty())
            updateLayout(name);
        return;
    }
    const auto answer = OvTipDlg::question(this, tr("提示"), tr("确认保存到【%1】").arg(chosen),
                                           OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                           OvFrameDialog::Yes);
    if (answer == OvFrameDialog::Yes)
        updateLayout(chosen);
}

void OvFreeLayoutWidget::manageLayouts()
{
    auto* manager = new OvFreeLayoutManagerWidget();
    RECT margins{20, 20, 20, 10};
    OvFrameDialog dialog(tr("管理布局"), manager, this,
                         OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), OvFrameDialog::Ok,
                         OvFrameDialog::ResizeFlags(10), false, margins);
    if (dialog.exec() == OvFrameDialog::Ok)
        refresh(manager->names(), manager->renames());
    manager->setParent(nullptr);
    manager->deleteLater();
}

// Only the docked items' own widgets are watched, each as it joins an item,
// never the whole process.
void OvFreeLayoutWidget::watchSubtree(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchSubtree(child);
}

bool OvFreeLayoutWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            watchSubtree(child);
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (QObject* object = watched; object; object = object->parent()) {
            if (auto* item = qobject_cast<OvFreeLayoutItem*>(object)) {
                if (!item->property("__freeAttribute").toBool())
                    setCurrentItem(item);
                break;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void OvFreeLayoutWidget::customEvent(QEvent* event)
{
    if (event->type() == QEvent::Type(kWorkModeChangedMessage)) {
        OvConfiger* settings = OvConfiger::instance();
        if (settings->value(QStringLiteral("ChangeLayout")).toBool())
            useLayout(settings->value(QStringLiteral("RealMode")).toBool() ? realLayoutName() : preEditLayoutName());
    } else if (event->type() == QEvent::Type(kSettingsChangedMessage)) {
        const auto* message = static_cast<OvAnyDataEvent*>(event);
        const QStringList* keys = message->valueAs<QStringList>();
        if (keys && keys->contains(QStringLiteral("WindowLayout")))
            initialize();
    }
}

void OvFreeLayoutWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (event->size() == event->oldSize() || !relativeRelayout())
        return;
    for (OvFreeLayoutItem* item : m_items)
        item->updateRelativeGeomerty();
}
