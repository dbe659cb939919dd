#pragma once

#include "core/values/PWUUID.h"

#include <memory>

class PWListItem;

namespace pw::link {

/// A link from a script's text to one of its list items. Links to the same item are equal.
class LinkBase {
public:
    explicit LinkBase(const PWUUID& target) : mTarget(target) {}
    virtual ~LinkBase() = default;

    [[nodiscard]] const PWUUID& GetUUID() const { return mTarget; }
    /// Null when the item is gone.
    [[nodiscard]] virtual std::shared_ptr<PWListItem> Resolve() const = 0;

    bool operator==(const LinkBase&) const = default;

private:
    PWUUID mTarget;
};

} // namespace pw::link
