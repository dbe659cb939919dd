#pragma once

#include "script/lists/PWListItem.h"

#include <type_traits>
#include <utility>

/// A list item's attributes where the item may lack one: a type declares only some, and a record from outside may
/// name any.
namespace list_item_values {

/// The attribute's value, or the fallback when the item has no such attribute.
template <typename Value>
[[nodiscard]] Value ValueOf(const PWListItem& item, const PWAttributeKey<Value>& key,
                            std::type_identity_t<Value> fallback) {
    const auto* value = item.FindValue(key);
    return value ? value->Get() : fallback;
}

/// Sets the value and tells those who follow it; nothing for an attribute that the item lacks.
template <typename Value>
void SetIfPresent(PWListItem& item, const PWAttributeKey<Value>& key, std::type_identity_t<Value> value) {
    if (auto* attribute = item.FindValue(key))
        attribute->Set(std::move(value));
}

} // namespace list_item_values
