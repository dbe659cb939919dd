#pragma once

#include "core/values/PWUUID.h"
#include "text/embeds/PWImage.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

/// The pictures of all texts, by identifier, and which texts show which. Any thread may use the store.
///
/// A picture's bytes stay for the life of the process, because the clipboard and the undo histories may still name
/// it. What goes with the last text that shows it is the much larger decoded bitmap.
class PWEmbeddedDataStore {
public:
    [[nodiscard]] static PWEmbeddedDataStore& Get();

    /// Null when there is no such record.
    [[nodiscard]] std::shared_ptr<PWImage> Find(const PWUUID& id) const;
    /// Adds the record unless there is one for the identifier, and returns the one that is held.
    std::shared_ptr<PWImage> Add(const PWUUID& id, std::shared_ptr<PWImage> image);

    /// The owner is the identifier of a text.
    void Register(const PWUUID& owner, const PWUUID& id);
    void Unregister(const PWUUID& owner, const PWUUID& id);
    void UnregisterOwner(const PWUUID& owner);

private:
    void ReleaseIfUnused(const PWUUID& id);

    mutable std::mutex mMutex;
    std::map<PWUUID, std::shared_ptr<PWImage>> mImages;
    std::map<PWUUID, std::set<PWUUID>> mIDsByOwner;
};
