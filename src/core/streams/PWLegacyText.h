#pragma once

#include "core/streams/PWStreamObject.h"

#include <string>

/// The character that a byte of an old 8-bit text stands for. Bytes that Windows-1252 leaves undefined
/// become a white rectangle; without a known character set a byte is its own code point.
[[nodiscard]] char16_t MapLegacyByte(unsigned char byte, PWCharacterSet characterSet);

/// Converts an old 8-bit text to UTF-8 in place; without a known character set it is left alone.
void ConvertLegacyString(std::string& text, PWCharacterSet characterSet);
