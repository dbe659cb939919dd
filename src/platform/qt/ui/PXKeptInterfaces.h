#pragma once

#include <QAccessible>

#include <unordered_map>

/// The accessible interfaces that a parent has handed out for its children, one for each key and kept by Qt's
/// registry: a screen reader that asks again for the same child meets the same interface, for as long as the parent
/// keeps this. They go off the registry with it: children with no object of their own would otherwise stay there
/// after their parent had gone, pointing at it.
template <typename Key>
class PXKeptInterfaces {
public:
    PXKeptInterfaces() = default;
    ~PXKeptInterfaces() { Release(); }
    PXKeptInterfaces(const PXKeptInterfaces&) = delete;
    PXKeptInterfaces& operator=(const PXKeptInterfaces&) = delete;

    /// The interface kept for the key, or else the one that `make` returns, registered and kept from now on.
    template <typename Make>
    QAccessibleInterface* Get(const Key& key, const Make& make) {
        if (const auto known = mIds.find(key); known != mIds.end()) {
            if (QAccessibleInterface* kept = QAccessible::accessibleInterface(known->second))
                return kept;
        }
        QAccessibleInterface* made = make();
        mIds[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    /// Takes every interface handed out off Qt's registry, which deletes it.
    void Release() {
        for (const auto& [key, id] : mIds) {
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        }
        mIds.clear();
    }

    std::unordered_map<Key, QAccessible::Id> mIds;
};
