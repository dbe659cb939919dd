#pragma once

#include "core/color/PWColor.h"
#include "core/streams/PWNameObject.h"

#include <string>

/// A kind of note in older documents, whose notes name it by its number. Its name becomes their type.
class PWNoteMarker : public PWNameObject {
public:
    /// 0 for none.
    [[nodiscard]] char GetMarkerChar() const { return mMarkerChar; }
    void SetMarkerChar(char character) { mMarkerChar = character; }
    [[nodiscard]] int GetNumber() const { return mNumber; }
    void SetNumber(int number) { mNumber = number; }
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    void SetColor(const PWColor& color) { mColor = color; }
    /// "[!] - Props".
    [[nodiscard]] std::string GetLabel() const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    char mMarkerChar = 0;
    int mNumber = 1;
    PWColor mColor;
};
