#pragma once

#include "core/color/PWColor.h"
#include "core/streams/PWNameObject.h"

#include <string>

/// An entry of a document's own list of colours.
class PWNamedColor : public PWNameObject {
public:
    PWNamedColor() = default;
    PWNamedColor(const PWColor& color, const std::string& name) : PWNameObject(name), mColor(color) {}

    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    void SetColor(const PWColor& color) { mColor = color; }
    /// The same colour under the same name, in any case.
    [[nodiscard]] bool IsEqual(const PWNamedColor& other) const { return IsSameName(other) && mColor == other.mColor; }

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    PWColor mColor = PWColor::kInvalid;
};
