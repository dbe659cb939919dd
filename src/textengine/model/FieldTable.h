#pragma once

#include <cstddef>
#include <ranges>
#include <tuple>
#include <type_traits>

#include "textengine/Types.h"
#include "textengine/model/FieldMask.h"

/// A record's fields are listed once, as a tuple of `FieldEntry`; masks, masked copies and hashes all come from that.
namespace textengine::fields {

template <typename Field, typename Member>
struct FieldEntry {
    constexpr FieldEntry(Field name, Member pointer) : field(name), member(pointer) {}

    Field field;
    Member member;
};

void ForEach(const auto& table, auto visit) {
    std::apply([&](const auto&... entries) { (visit(entries.field, entries.member), ...); }, table);
}

template <typename Field, typename Record>
FieldMask<Field> Compare(const auto& table, const Record& a, const Record& b) {
    FieldMask<Field> equal;
    ForEach(table, [&](Field field, auto member) { equal.Set(field, a.*member == b.*member); });
    return equal;
}

template <typename Field, typename Record>
bool Copy(const auto& table, Record& destination, const Record& source, const FieldMask<Field>& mask) {
    bool changed = false;
    ForEach(table, [&](Field field, auto member) {
        if (mask.Has(field) && !(destination.*member == source.*member)) {
            destination.*member = source.*member;
            changed = true;
        }
    });
    return changed;
}

/// Values of other types than these add nothing, which can only make records share a bucket.
template <typename Value>
void Mix(std::size_t& hash, const Value& value) {
    constexpr std::size_t kPrime = 0x100000001B3;
    if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
        hash = (hash ^ static_cast<std::size_t>(value)) * kPrime;
    } else if constexpr (std::ranges::range<Value>) {
        for (const auto& element : value) {
            Mix(hash, element);
        }
    } else if constexpr (std::is_same_v<Value, Color>) {
        Mix(hash, std::initializer_list<int>{value.red, value.green, value.blue});
    } else if constexpr (requires { value.ToBits(); }) {
        Mix(hash, value.ToBits());
    }
}

std::size_t Hash(const auto& table, const auto& record) {
    std::size_t hash = 0;
    ForEach(table, [&](auto, auto member) { Mix(hash, record.*member); });
    return hash;
}

} // namespace textengine::fields
