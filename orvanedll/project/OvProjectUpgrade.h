#pragma once
// The history of the project file's data layout: one row per layout version
// from 2.3 to 4.1, each with the structural check of a root pack of that
// version, the loader of the pictures its files keep beside the main file and
// the step that rewrites a pack of the previous row into this one. Opening a
// file checks it against its own row and runs every later step; the upgrade
// never writes the file. Main thread only.
#include "project/OvLayoutVersion.h"

#include "datapack/OvDataPack.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct OvProjectData
{
    OvDataPack pack = OvDataPack::nullHandle();
    QMap<QString, QPixmap> images;
};

struct OvUpgradeStep
{
    OvLayoutVersion version;
    QString note;
    std::function<bool(const OvDataPack &)> check;
    std::function<bool(const QString &mainPath)> loader;
    std::function<void()> step;
};

class OvProjectUpgrade : public QObject
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    OvProjectUpgrade();
    static OvProjectUpgrade *instance();

    // The record of the file, upgraded to the current layout; empty when the
    // file is refused (the operator was told why).
    std::shared_ptr<OvProjectData> checkAndUpgrade(const QString &mainPath);
    // The same checks, telling no one: a refusal's text goes to `reason`.
    std::shared_ptr<OvProjectData> checkQuietly(const QString &path, QString *reason);
    const OvUpgradeStep &currentStep() const { return steps.back(); }
    OvLayoutVersion currentVersion() const { return steps.back().version; }
    QString currentVersionText() const { return currentVersion().toString(); }

    // The children of the root in their order in the current layout, by
    // name; "PrePlanGroups" of older files is the pre-plan library.
    static void putChildrenInOrder(OvDataPack &root);

private:
    void addStep(const QString &version, const QString &note, std::function<bool(const OvDataPack &)> check,
                 std::function<bool(const QString &)> loader, std::function<void()> step);
    void addSteps();
    void refuse(const QString &text, int busMessage);

    // The loaders of pictures kept beside the main file.
    bool loadSideImages(const QString &mainPath);
    bool loadSideImagesByGuid(const QString &mainPath);
    bool loadThumbnailFolder(const QString &mainPath);
    bool readSideFile(const QString &path);

    std::vector<OvUpgradeStep> steps;
    std::shared_ptr<OvProjectData> data;
    QString *quietReason = nullptr;
};
