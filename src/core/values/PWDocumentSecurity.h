#pragma once

#include "core/streams/PWStreamObject.h"

/// A document's security flag, in a form that can be streamed.
class PWDocumentSecurity : public PWStreamObject {
public:
    explicit PWDocumentSecurity(bool secure = false) : mSecure(secure) {}

    [[nodiscard]] bool IsSecure() const { return mSecure; }
    void Set(bool secure) { mSecure = secure; }

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    bool mSecure;
};
