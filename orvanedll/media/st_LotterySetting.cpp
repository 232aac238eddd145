#include "media/st_LotterySetting.h"

#include "media/OvMediaLog.h"

#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("OvLotteryMediaItem", text);
}

bool isEnglish()
{
    OvConfiger *config = OvConfiger::instance();
    return config && config->stringValue(QStringLiteral("Language")) == QLatin1String("en");
}

QImage drawnPlaceholder()
{
    QImage picture(300, 400, QImage::Format_ARGB32);
    picture.fill(QColor(96, 96, 104));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 190, 198));
    painter.drawEllipse(QRect(95, 70, 110, 110));
    painter.drawRoundedRect(QRect(55, 200, 190, 170), 60, 60);
    return picture;
}

} // namespace

st_LotterySetting st_LotterySetting::defaults()
{
    st_LotterySetting setting;
    setting.name = translated(QT_TRANSLATE_NOOP("OvLotteryMediaItem", "抽奖"));
    OvConfiger *config = OvConfiger::instance();
    setting.folder = (config ? config->getApplicationInstallPath() : QString()) + QStringLiteral("/LotteryPersons");
    setting.loadPersons(pictureFiles(setting.folder));
    if (isEnglish())
        setting.prizes = {{QStringLiteral("Prize 1"), 1, 0}, {QStringLiteral("Prize 2"), 3, 0}, {QStringLiteral("Prize 3"), 5, 0}};
    else
        setting.prizes = {{translated(QT_TRANSLATE_NOOP("OvLotteryMediaItem", "特等奖")), 1, 0},
                          {translated(QT_TRANSLATE_NOOP("OvLotteryMediaItem", "一等奖")), 3, 0},
                          {translated(QT_TRANSLATE_NOOP("OvLotteryMediaItem", "二等奖")), 5, 0}};
    return setting;
}

QStringList st_LotterySetting::pictureFiles(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Unsorted)
        .mid(0, mostEntries);
}

QString st_LotterySetting::personName(const QString &fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}

QImage st_LotterySetting::placeholderPhoto()
{
    static const QImage picture = [] {
        QImage loaded(QStringLiteral(":/control/Resources/control/img_personimg.png"));
        return loaded.isNull() ? drawnPlaceholder() : loaded;
    }();
    return picture;
}

QImage st_LotterySetting::readPhoto(const QString &path)
{
    const QFileInfo file(path);
    // Only a regular file of a sane size: a device or pipe named like a
    // picture would hold the main thread.
    if (!file.isFile() || file.size() > mostPhotoBytes)
        return placeholderPhoto();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 65535 || size.height() > 65535)
        return placeholderPhoto();
    if (size.width() > photoSide || size.height() > photoSide)
        reader.setScaledSize(size.scaled(photoSide, photoSide, Qt::KeepAspectRatio));
    QImage photo = reader.read();
    if (photo.isNull())
        return placeholderPhoto();
    if (photo.width() > photoSide || photo.height() > photoSide)
        photo = photo.scaled(photoSide, photoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return photo;
}

void st_LotterySetting::loadPersons(const QStringList &fileNames)
{
    persons.clear();
    for (const QString &fileName : fileNames) {
        if (persons.size() >= mostEntries)
            break;
        if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
            || fileName == QLatin1String("..")) {
            qCWarning(lcMedia, "prize draw: %s names no picture of the folder, left out", qUtf8Printable(fileName));
            continue;
        }
        const QImage photo = readPhoto(folder + QLatin1Char('/') + fileName);
        Person &person = persons.insert(fileName, Person{fileName, photo, personName(fileName)});
        person.photo = photo;
        person.name = personName(fileName);
    }
}

bool st_LotterySetting::readCount(QDataStream &stream, qint32 *count)
{
    stream >> *count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (*count < 0 || *count > mostEntries) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

int st_LotterySetting::prizeIndex(const QString &prizeName) const
{
    for (int i = 0; i < prizes.size(); ++i)
        if (prizes.at(i).name == prizeName)
            return i;
    return -1;
}

bool st_LotterySetting::sameAs(const st_LotterySetting &other) const
{
    return name == other.name && folder == other.folder && fileNames() == other.fileNames() && prizes == other.prizes;
}

QDataStream &operator<<(QDataStream &stream, const st_LotterySetting &setting)
{
    stream << setting.name << setting.folder;
    stream << qint32(setting.persons.size());
    for (const auto &entry : setting.persons)
        stream << entry.key;
    stream << qint32(setting.prizes.size());
    for (const st_LotterySetting::Prize &prize : setting.prizes)
        stream << prize.name << qint32(prize.total) << qint32(prize.drawn);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, st_LotterySetting &setting)
{
    setting = st_LotterySetting();
    stream >> setting.name >> setting.folder;
    qint32 count = 0;
    QStringList fileNames;
    if (st_LotterySetting::readCount(stream, &count)) {
        for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            QString fileName;
            stream >> fileName;
            fileNames.append(fileName);
        }
    }
    if (stream.status() != QDataStream::Ok)
        fileNames.clear();
    if (stream.status() == QDataStream::Ok && st_LotterySetting::readCount(stream, &count)) {
        for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            st_LotterySetting::Prize prize;
            qint32 total = 0;
            qint32 drawn = 0;
            stream >> prize.name >> total >> drawn;
            prize.total = total;
            prize.drawn = drawn;
            setting.prizes.append(prize);
        }
    }
    if (stream.status() != QDataStream::Ok)
        setting.prizes.clear();
    setting.loadPersons(fileNames);
    return stream;
}
