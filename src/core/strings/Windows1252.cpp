#include "core/strings/Windows1252.h"

#include "core/streams/PWLegacyText.h"
#include "core/strings/PWStringUtils.h"

#include <climits>
#include <stdexcept>

namespace {

constexpr int kFirstUpperByte = 0x80;
/// What MapLegacyByte gives for an undefined byte.
constexpr char16_t kWhiteRectangle = 0x25AF;

char16_t ToUnit(unsigned char byte) {
    const char16_t unit = MapLegacyByte(byte, PWCharacterSet::Windows1252);
    return unit == kWhiteRectangle ? byte : unit;
}

} // namespace

std::string Windows1252ToUtf8(unsigned char byte) {
    if (byte < kFirstUpperByte)
        throw std::out_of_range("Not an upper byte of Windows-1252");
    return PWStringUtils::GetUTF8FromWideChars(std::u16string(1, ToUnit(byte)));
}

unsigned char Utf8ToWindows1252(std::string_view character) {
    const std::u16string units = PWStringUtils::GetWStringFromUTF8(character);
    for (int byte = kFirstUpperByte; byte <= UCHAR_MAX && units.size() == 1; ++byte) {
        if (ToUnit(static_cast<unsigned char>(byte)) == units.front())
            return static_cast<unsigned char>(byte);
    }
    throw std::out_of_range("Not an upper character of Windows-1252");
}
