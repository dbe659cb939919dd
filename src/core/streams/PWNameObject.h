#pragma once

#include "core/streams/PWStreamObject.h"

#include <string>
#include <utility>

/// A streamable object that is known by its name. Names compare without regard to case.
class PWNameObject : public PWStreamObject {
public:
    PWNameObject() = default;
    explicit PWNameObject(std::string name) : mName(std::move(name)) {}

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    [[nodiscard]] virtual std::string GetName() const { return mName; }
    virtual void SetName(const std::string& name) { mName = name; }

    [[nodiscard]] bool IsSameName(const PWNameObject& other) const;
    [[nodiscard]] bool IsNameLess(const PWNameObject& other) const;
    friend bool operator<(const PWNameObject& a, const PWNameObject& b) { return a.IsNameLess(b); }

private:
    std::string mName;
};
