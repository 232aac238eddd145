// Precompiled for every library: the Qt Core headers nearly every file uses.
#pragma once
#ifdef __cplusplus
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QByteArray>
#include <QtCore/QVector>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QHash>
#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <atomic>
// Reached through the state machine, the safe objects and the render
// types, these were most of what a third of all sources read beyond this
// header, for 2 % more header to load. (Loading costs in proportion to its
// size: <cmath>, or Qt's smaller classes, cost every user more than the few
// that parse them save.)
#include <any>
#include <deque>
#include <shared_mutex>
#endif
