#pragma once

#include "core/streams/PWOStream.h"

/// Writes plain text: strings as their bytes alone, 16- and 32-bit integers and bools in decimal.
class PWOTextStream : public PWOStream {
public:
    using PWOStream::PWOStream;
    using PWOStream::operator<<;

    PWOStream& operator<<(std::string_view value) override {
        WriteBytes(value);
        return *this;
    }
    PWOStream& operator<<(std::int32_t value) override { return *this << std::to_string(value); }
    PWOStream& operator<<(std::int16_t value) override { return *this << std::to_string(value); }

    /// Ends the line with a CR, and on request a LF.
    virtual void WriteLine(std::string_view text, bool lineFeed) { *this << text << (lineFeed ? "\r\n" : "\r"); }
};
