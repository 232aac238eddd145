// Fuzz target: the W6 card model's "Cards" pack as a project file holds it,
// in XML document form, read by the cards manager. Every card read is an
// input or an output card whose ports are all records of its kind, each
// giving a parameter block of its kind's size; the model written again
// reads back to the same cards and ports.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"
#include "w6/W6CardsManager.h"

#include <QCoreApplication>

namespace {

void requireKinds(const QList<W6CardsManager::CardPtr> &cards, int kind)
{
    for (const W6CardsManager::CardPtr &card : cards) {
        OvFuzz::require(card && card->iCardType == kind);
        for (const std::shared_ptr<st_W6Port> &port : card->ports) {
            if (kind == W6CardsManager::InputCard) {
                const auto input = std::dynamic_pointer_cast<st_W6InputPortInfo>(port);
                OvFuzz::require(input && input->block().size() == 48);
            } else {
                const auto output = std::dynamic_pointer_cast<st_W6OutputPortInfo>(port);
                OvFuzz::require(output && output->block().size() == st_W6OutputPortInfo::blockSize);
            }
        }
    }
}

QList<st_W6Port::Fields> fieldsOf(const QList<W6CardsManager::CardPtr> &cards)
{
    QList<st_W6Port::Fields> fields;
    for (const W6CardsManager::CardPtr &card : cards)
        for (const std::shared_ptr<st_W6Port> &port : card->ports)
            fields.append(port->fields());
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPackXml::readDocument(bytes, pack))
        return 0;
    W6CardsManager *cards = W6CardsManager::instance();
    cards->loadFromPack(pack);
    requireKinds(cards->inputCards(), W6CardsManager::InputCard);
    requireKinds(cards->outputCards(), W6CardsManager::OutputCard);
    const QList<st_W6Port::Fields> before = fieldsOf(cards->inputCards() + cards->outputCards());
    cards->loadFromPack(cards->toPack());
    OvFuzz::require(fieldsOf(cards->inputCards() + cards->outputCards()) == before);
    return 0;
}
