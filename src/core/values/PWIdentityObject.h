#pragma once

/// An object that others recognise by its address, whichever of its bases they hold.
class PWIdentityObject {
public:
    virtual ~PWIdentityObject() = default;

    [[nodiscard]] virtual const PWIdentityObject* GetIdentity() const { return this; }
};
