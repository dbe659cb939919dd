#include "text/embeds/PWEmbeddedDataStore.h"

#include "core/PWImmortal.h"

#include <algorithm>

PWEmbeddedDataStore& PWEmbeddedDataStore::Get() {
    return pw::Immortal<PWEmbeddedDataStore>();
}

std::shared_ptr<PWImage> PWEmbeddedDataStore::Find(const PWUUID& id) const {
    const std::lock_guard lock(mMutex);
    const auto found = mImages.find(id);
    return found == mImages.end() ? nullptr : found->second;
}

std::shared_ptr<PWImage> PWEmbeddedDataStore::Add(const PWUUID& id, std::shared_ptr<PWImage> image) {
    const std::lock_guard lock(mMutex);
    return mImages.try_emplace(id, std::move(image)).first->second;
}

void PWEmbeddedDataStore::Register(const PWUUID& owner, const PWUUID& id) {
    const std::lock_guard lock(mMutex);
    mIDsByOwner[owner].insert(id);
}

void PWEmbeddedDataStore::Unregister(const PWUUID& owner, const PWUUID& id) {
    const std::lock_guard lock(mMutex);
    if (const auto found = mIDsByOwner.find(owner); found != mIDsByOwner.end() && found->second.erase(id) > 0)
        ReleaseIfUnused(id);
}

void PWEmbeddedDataStore::UnregisterOwner(const PWUUID& owner) {
    const std::lock_guard lock(mMutex);
    if (const auto node = mIDsByOwner.extract(owner)) {
        for (const PWUUID& id : node.mapped())
            ReleaseIfUnused(id);
    }
}

void PWEmbeddedDataStore::ReleaseIfUnused(const PWUUID& id) {
    if (std::ranges::any_of(mIDsByOwner, [&](const auto& entry) { return entry.second.contains(id); }))
        return;
    if (const auto found = mImages.find(id); found != mImages.end())
        found->second->ReleaseBitmap();
}
