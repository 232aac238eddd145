// The folder import of the user-operation facade: a chosen folder tree
// becomes media groups and media items under a group (see OvFolderImport).
// Asked for by the user, each step's folder is read on a thread of the
// import's and its command runs in a turn of the event loop of its own, so
// the media pages show the groups and files as they come; the end message
// lists what it imported and the operator is told of a bound it reached.
#include "commands/OvUserCallerImpl.h"

#include "commands/OvFolderImport.h"

#include "library/OvMediaLibraryManager.h"
#include "shell/OvShellMessageIds.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

// One thread reads the imports' folders, one step after the other.
QThreadPool *importReader()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return pool;
}

void tellOperator(const QString &text)
{
    qCWarning(lcOrvane).noquote() << "Folder import:" << text;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText, text, false);
}

} // namespace

bool OvUserCallerImpl::naturalFileOrder(const QFileInfo &first, const QFileInfo &second)
{
    return OvFolderImport::naturalOrder(first, second);
}

std::shared_ptr<OvFolderImport> OvUserCallerImpl::startImport(const QString &folder, const QString &groupGuid)
{
    QPointer<OvUserCallerImpl> self(this);
    auto import = std::make_shared<OvFolderImport>(
        [self](const OvCMD::CommandPtr &command, std::any *result) {
            if (!self)
                return false;
            const bool ran = self->executeBuilt(command);
            *result = self->m_lastResult;
            return ran;
        },
        importDepthLimit, importFileLimit);
    QString why;
    if (!import->start(folder, groupGuid, &why)) {
        refuse("importFolder", why);
        return nullptr;
    }
    return import;
}

void OvUserCallerImpl::importFolder(const QString &folder, const QString &groupGuid)
{
    QPointer<OvUserCallerImpl> self(this);
    OvCMD::postToMainThread([self, folder, groupGuid] {
        if (!self)
            return;
        if (const std::shared_ptr<OvFolderImport> import = self->startImport(folder, groupGuid))
            self->continueImport(import);
    });
}

void OvUserCallerImpl::continueImport(const std::shared_ptr<OvFolderImport> &import)
{
    if (import->isDone())
        return endImport(*import);
    // The step's listing is read on the import's thread; its command runs
    // here once it is read, in a later turn and in its place among the
    // invoker's actions, after a command whose wait turns the loop.
    QPointer<OvUserCallerImpl> self(this);
    auto *reading = new QFutureWatcher<OvFolderImport::Listing>(this);
    connect(reading, &QFutureWatcherBase::finished, this, [self, import, reading] {
        const OvFolderImport::Listing listing = reading->result();
        reading->deleteLater();
        OvCMD::postToMainThread([self, import, listing] {
            OvCMD::OvCommandManager::instance()->runWhenIdle([self, import, listing] {
                if (!self)
                    return;
                import->apply(listing);
                self->continueImport(import);
            });
        });
    });
    const OvFolderImport::Step step = import->takeStep();
    reading->setFuture(QtConcurrent::run(importReader(), [import, step] { return import->read(step); }));
}

void OvUserCallerImpl::importFolderNow(const QString &folder, const QString &groupGuid)
{
    const std::shared_ptr<OvFolderImport> import = startImport(folder, groupGuid);
    if (!import)
        return;
    // All in one go: the library lays its pages out once, at the end.
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library)
        library->beginBatch();
    while (import->step()) {
    }
    if (library)
        library->endBatch();
    endImport(*import);
}

void OvUserCallerImpl::endImport(const OvFolderImport &import)
{
    if (import.depthReached())
        tellOperator(tr("导入在第 %1 层子文件夹处停止：更深的文件夹没有导入").arg(importDepthLimit));
    if (import.countReached())
        tellOperator(tr("导入了 %1 个文件后停止：其余文件没有导入").arg(importFileLimit));
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(MsgImported, import.items(), false);
}
