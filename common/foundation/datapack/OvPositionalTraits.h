#pragma once
// How positional arguments of OvDataPack::pack and OvDataPack::unpack are told
// apart: a record is a type that packs its own fields,
//
//     struct Prize {
//         QString name; int count = 0; int drawn = 0;
//         void packFields(OvDataPack &pack) const { OvDataPack::pack(pack, name, count, drawn); }
//         void unpackFields(const OvDataPack &pack) { OvDataPack::unpack(pack, name, count, drawn); }
//     };
//
// a container of records is a QVector, QList, QStack or std::vector of such a
// type, and everything else is a scalar that a QVariant carries.
#include <QList>
#include <QMetaType>
#include <QStack>
#include <QVector>

#include <type_traits>
#include <vector>

class OvDataPack;

namespace OvPositional {

template <typename T, typename = void>
struct IsRecord : std::false_type
{};
template <typename T>
struct IsRecord<T, std::void_t<decltype(std::declval<const T &>().packFields(std::declval<OvDataPack &>())),
                               decltype(std::declval<T &>().unpackFields(std::declval<const OvDataPack &>()))>>
    : std::true_type
{};

template <typename T>
struct RecordContainer : std::false_type
{};
template <typename R>
struct RecordContainer<QVector<R>> : IsRecord<R>
{};
template <typename R>
struct RecordContainer<QList<R>> : IsRecord<R>
{};
template <typename R>
struct RecordContainer<QStack<R>> : IsRecord<R>
{};
template <typename R, typename A>
struct RecordContainer<std::vector<R, A>> : IsRecord<R>
{};

// Texts given as character arrays or pointers are stored as text.
template <typename T>
constexpr bool isCharText = std::is_same_v<std::decay_t<T>, const char *> || std::is_same_v<std::decay_t<T>, char *>;

// Enumerations without a registered meta-type travel as integers.
template <typename T>
constexpr bool isPlainEnum = std::is_enum_v<T> && !QMetaTypeId2<T>::Defined;

} // namespace OvPositional
