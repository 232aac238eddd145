#include "remote/daemonlink/OvDaemonNetDataItem.h"

#include "datapack/OvDataPackRecordWriter.h"

namespace OvDaemonLib {

void OvDaemonNetDataItem::toPack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("userName"), userName);
    table.insert(QStringLiteral("address"), address);
    table.insert(QStringLiteral("product"), product);
    table.insert(QStringLiteral("product_version"), product_version);
    table.insert(QStringLiteral("svn_version"), svn_version);
    table.insert(QStringLiteral("cpu_usage"), cpu_usage);
    table.insert(QStringLiteral("mem_usage"), mem_usage);
    table.insert(QStringLiteral("third_app"), third_app);
    table.insert(QStringLiteral("pwd"), pwd);
    table.insert(QStringLiteral("is_thin"), is_thin);
    pack.setValues(table);
}

void OvDaemonNetDataItem::writeRecord(OvDataPackRecordWriter &writer) const
{
    writeRecord(writer, Fields{userName, address, product, product_version, svn_version, cpu_usage, mem_usage,
                               third_app, pwd, is_thin});
}

void OvDaemonNetDataItem::writeRecord(OvDataPackRecordWriter &writer, const Fields &fields)
{
    writeIdentity(writer, fields.userName, fields.address, fields.product, fields.product_version,
                  fields.svn_version);
    writeFigures(writer, fields.cpu_usage, fields.mem_usage, fields.third_app, fields.pwd, fields.is_thin);
}

// The keys in toPack's order, split where writeIdentity ends.
void OvDaemonNetDataItem::writeIdentity(OvDataPackRecordWriter &writer, const QString &userName,
                                        const QString &address, const QString &product,
                                        const QString &product_version, const QString &svn_version)
{
    using Key = OvDataPackRecordWriter::Key;
    static const Key userNameKey(QStringLiteral("userName")), addressKey(QStringLiteral("address")),
        productKey(QStringLiteral("product")), versionKey(QStringLiteral("product_version")),
        buildKey(QStringLiteral("svn_version"));
    writer.beginNode(10);
    writer.value(userNameKey, userName);
    writer.value(addressKey, address);
    writer.value(productKey, product);
    writer.value(versionKey, product_version);
    writer.value(buildKey, svn_version);
}

void OvDaemonNetDataItem::writeFigures(OvDataPackRecordWriter &writer, int cpu_usage, int mem_usage,
                                       const QStringList &third_app, bool pwd, bool is_thin)
{
    using Key = OvDataPackRecordWriter::Key;
    static const Key cpuKey(QStringLiteral("cpu_usage")), memoryKey(QStringLiteral("mem_usage")),
        thirdKey(QStringLiteral("third_app")), pwdKey(QStringLiteral("pwd")), thinKey(QStringLiteral("is_thin"));
    writer.value(cpuKey, cpu_usage);
    writer.value(memoryKey, mem_usage);
    writer.value(thirdKey, third_app);
    writer.value(pwdKey, pwd);
    writer.value(thinKey, is_thin);
    writer.beginChildren(0);
    writer.endNode();
}

void OvDaemonNetDataItem::fromPack(OvDataPack pack)
{
    const auto read = [&pack](const char *key) { return pack.value(QLatin1String(key)); };
    userName = read("userName").toString();
    address = read("address").toString();
    product = read("product").toString();
    product_version = read("product_version").toString();
    svn_version = read("svn_version").toString();
    cpu_usage = read("cpu_usage").toInt();
    mem_usage = read("mem_usage").toInt();
    third_app = read("third_app").toStringList();
    // An older daemon's report carries a password text here; only whether
    // one is set is taken from it.
    const QVariant password = read("pwd");
    pwd = password.userType() == QMetaType::QString ? !password.toString().isEmpty() : password.toBool();
    is_thin = read("is_thin").toBool();
}

} // namespace OvDaemonLib
