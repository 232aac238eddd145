#pragma once
// What the start page shows: a recent project as the project recorder keeps
// it, and a project template as the template manager keeps it.
#include <QDateTime>
#include <QMetaType>
#include <QRectF>
#include <QVector>
#include <QString>

struct ProjectRecord
{
    QString name;   // the project file's name, without folder
    QString path;   // full path of the project file; the key of the entry
    QString cover;
    QString time;   // "yyyy-MM-dd hh:mm:ss"
};
Q_DECLARE_METATYPE(ProjectRecord)

struct OvTemplateRecord
{
    QString name;
    QString filePath;
    QDateTime time;
    bool builtIn = false;
    // The screens of the template's layout, each as a share of the canvas
    // (0 to 1 on both axes), in the order the template lists them.
    QVector<QRectF> screens;
};
