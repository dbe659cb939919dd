#pragma once

#include "core/PWNoncopyable.h"
#include "core/attributes/PWAttributeValue.h"

#include <memory>
#include <string_view>
#include <unordered_map>

/// The typed attributes of an `Item`, which derives from this and has `GetPrincipal()`. An item that has a principal
/// stands for it: the principal answers for all its other attributes. No chain of principals may lead back to itself.
template <typename Item>
class PWAttributedItem : pw::noncopyable {
public:
    virtual ~PWAttributedItem() = default;

    /// Null when there is no such attribute.
    template <typename Value>
    [[nodiscard]] PWAttributeValue<Value>* FindValue(const PWAttributeKey<Value>& key) const {
        if (key.GetName() != attributes::kListItemPrincipal.GetName()) {
            if (const auto principal = static_cast<const Item*>(this)->GetPrincipal())
                return principal->FindValue(key);
        }
        const auto found = mAttributes.find(&key);
        return found == mAttributes.end() ? nullptr : static_cast<PWAttributeValue<Value>*>(found->second.get());
    }
    /// The same, shared, for whoever keeps it past the call.
    template <typename Value>
    [[nodiscard]] std::shared_ptr<PWAttributeValue<Value>> FindSharedValue(const PWAttributeKey<Value>& key) const {
        if (key.GetName() != attributes::kListItemPrincipal.GetName()) {
            if (const auto principal = static_cast<const Item*>(this)->GetPrincipal())
                return principal->FindSharedValue(key);
        }
        const auto found = mAttributes.find(&key);
        return found == mAttributes.end() ? nullptr
                                          : std::static_pointer_cast<PWAttributeValue<Value>>(found->second);
    }
    /// By the attribute's name, whatever its type; null when there is none.
    [[nodiscard]] std::shared_ptr<PWValueBase> FindSharedValueByName(std::string_view name) const {
        if (name != attributes::kListItemPrincipal.GetName()) {
            if (const auto principal = static_cast<const Item*>(this)->GetPrincipal())
                return principal->FindSharedValueByName(name);
        }
        for (const auto& [key, value] : mAttributes) {
            if (key->GetName() == name)
                return value;
        }
        return nullptr;
    }
    template <typename Value>
    [[nodiscard]] bool HasValue(const PWAttributeKey<Value>& key) const {
        return FindValue(key) != nullptr;
    }

    /// Always to this item, not its principal. An attribute that it has keeps its value.
    template <typename Value>
    void AddValue(const PWAttributeKey<Value>& key) {
        if (!mAttributes.contains(&key)) {
            mAttributes.emplace(&key, std::make_shared<PWAttributeValue<Value>>());
            PWValueBase::NoteWrite();
            if constexpr (PWAttributeValue<Value>::kNamesItems)
                PWValueBase::NoteLinkWrite();
        }
    }
    template <typename... Values>
    void AddValues(const PWAttributeKey<Values>&... keys) {
        (AddValue(keys), ...);
    }

protected:
    using Attributes = std::unordered_map<const PWKeyBase*, std::shared_ptr<PWValueBase>>;

    [[nodiscard]] const Attributes& GetOwnAttributes() const { return mAttributes; }

private:
    Attributes mAttributes;
};
