#pragma once
// The output and screen editor on the process's output manager (the host's
// registry), the stage manager with the host's stage registry (so the
// editor's private stages are real stages with core canvases) and the real
// player core, when it loads, for the rectangles' frames.
#include "MonitorManagerFixture.h"

#include "OvHostStageRegistry.h"

#include "displays/OvMonitorEditStations.h"
#include "displays/OvListHeaderBar.h"
#include "displays/OvPaintedFieldRow.h"
#include "widgets/OvPictureButtonFrame.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvScreenItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"
#include "support/OvPlayerCoreLibrary.h"

#include "invoker/InvokerHelper.h"
#include "smalldialogs/OvConnectionPasswords.h"
#include "support/OvDialogAutoAnswer.h"

#include <QHash>
#include <QLabel>

#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QSharedPointer>

#include <memory>

namespace MonitorTest {

// Answers the next message box with its close box and keeps its texts.
inline void recordBox(OvDialogAutoAnswer &answers, QStringList &texts)
{
    answers.run([&texts](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        box->close();
    });
}

inline OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// The station network as a test lays it out.
struct KnownStations : OvMonitorEditStations
{
    bool hasCore() const override { return true; }
    Node nodeRecord(const QString &keyOrAddress) const override
    {
        for (const Node &node : nodes)
            if (node.key == keyOrAddress || node.address == keyOrAddress)
                return node;
        return {};
    }
    QStringList stationKeys() const override
    {
        QStringList keys;
        for (const Node &node : nodes)
            keys.append(node.key);
        return keys;
    }
    int localRole() const override { return role; }
    Node localNode() const override { return self; }
    QList<st_MonitorInfoStru> remoteOutputInfos(const QString &address) const override
    {
        return address == QLatin1String("10.0.0.5") ? remote : QList<st_MonitorInfoStru>();
    }
    QList<Node> nodes;
    Node self;
    int role = 1;
    QList<st_MonitorInfoStru> remote;
};
// A password store in memory.
struct MemoryPasswords : OvConnectionPasswords
{
    QString password(const QString &key) const override { return table.value(key); }
    bool setPassword(const QString &key, const QString &password) override
    {
        table.insert(key, password);
        return true;
    }
    QHash<QString, QString> table;
};

// The display machine 10.0.0.5 ("Hall", a display end) known to the
// station network, a password store in memory, and an output "Far" of that
// machine in the output manager, for the life of the object.
struct FarMachine
{
    FarMachine()
    {
        stations.nodes = {{QStringLiteral("10.0.0.5:abc"), QStringLiteral("10.0.0.5"), QStringLiteral("Hall"), 16, {}}};
        OvMonitorEditStations::install(&stations);
        before = OvConnectionPasswords::instance();
        OvConnectionPasswords::setInstance(&passwords);
        st_MonitorInfoStru far = record(QStringLiteral("Far"), rect(0, 0, 1920, 1080));
        far.guid = QStringLiteral("{far}");
        far.address = QStringLiteral("10.0.0.5");
        OvMonitorManager::instance()->addMonitor(far);
    }
    ~FarMachine()
    {
        OvConnectionPasswords::setInstance(before);
        OvMonitorEditStations::install(nullptr);
    }
    KnownStations stations;
    MemoryPasswords passwords;
    OvConnectionPasswords *before = nullptr;
};

struct MonitorEditTest : MonitorManagerTest
{
    void SetUp() override
    {
        MonitorManagerTest::SetUp();
        InvokerHelper::initOnLoad();
        if (IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player())
            loader = std::make_unique<PlayerLoader>(player);
        OvStageManager::instance()->setImplementation(
            QSharedPointer<IStageRegistry>(new OvHostStageRegistry(makeStage)));
    }
    void TearDown() override
    {
        editor.reset();
        OvStageManager::instance()->setImplementation({});
        loader.reset();
        MonitorManagerTest::TearDown();
    }

    bool hasCore() const { return loader != nullptr; }
    // A new editor, shown (which loads it) when asked.
    OvMonitorEditWidget *open(bool show = true)
    {
        editor = std::make_unique<OvMonitorEditWidget>();
        if (show)
            editor->show();
        return editor.get();
    }
    // A widget of the form by its name: a painted field's spin box is made
    // when asked for, as a click or Tab on the field makes it.
    template <class Widget = QWidget>
    Widget *widgetNamed(const QString &name) const
    {
        if (auto *widget = editor->findChild<Widget *>(name))
            return widget;
        return editor->form().fieldEditor(name);
    }
    OvMonitorEditWidget::Record recordNamed(const QString &name) const
    {
        for (const OvMonitorEditWidget::Record &record : editor->itemRecords())
            if (record->info.name == name)
                return record;
        return {};
    }
    static QStringList rowNames(QListWidget *list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->toolTip());
        return names;
    }
    // Where a part of the record's painted row is, in its list's viewport
    // (scrolled into view); empty when the record has no row or the row no
    // such part.
    QRect rowPart(const OvMonitorEditWidget::Record &record,
                  OvMonitorRowDelegate::Part part = OvMonitorRowDelegate::RowBody) const
    {
        QListWidgetItem *row = editor->listRow(record);
        if (!row)
            return {};
        QListWidget *list = row->listWidget();
        list->scrollToItem(row);
        return editor->rowDelegate(record->screen)->partRect(list->visualItemRect(row), part);
    }
    // A real left click on that part.
    bool clickRow(const OvMonitorEditWidget::Record &record,
                  OvMonitorRowDelegate::Part part = OvMonitorRowDelegate::RowBody) const
    {
        const QRect place = rowPart(record, part);
        if (place.isEmpty())
            return false;
        QTest::mouseClick(editor->listRow(record)->listWidget()->viewport(), Qt::LeftButton, {}, place.center());
        return true;
    }
    bool rowShowsVisible(const OvMonitorEditWidget::Record &record) const
    {
        QListWidgetItem *row = editor->listRow(record);
        return row && row->data(OvMonitorRowDelegate::VisibleRole).toBool();
    }
    QStringList canvasNames(OvRenderEditWidget *canvas) const
    {
        QStringList names;
        for (OvRenderRectBase *rect : canvas->editRects())
            if (const OvMonitorEditWidget::Record record = editor->recordOfRect(rect))
                names.append(record->info.name);
        return names;
    }

    std::unique_ptr<PlayerLoader> loader;
    std::unique_ptr<OvMonitorEditWidget> editor;
};

} // namespace MonitorTest
