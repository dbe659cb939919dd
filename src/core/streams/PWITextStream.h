#pragma once

#include "core/streams/PWIStream.h"

/// Reads plain text: words, decimal numbers and lines. Nothing here fails for want of data.
class PWITextStream : public PWIStream {
public:
    static constexpr int kNotANumber = -1;

    using PWIStream::PWIStream;
    using PWIStream::operator>>;

    /// Skips white space and appends the next word; what ends the word is left unread.
    PWIStream& operator>>(PWString& value) override;
    /// Skips white space and reads a sign and digits; anything else gives kNotANumber.
    PWIStream& operator>>(std::int32_t& value) override;
    PWIStream& operator>>(std::int16_t& value) override;

    /// The text up to the next CR or LF. The whole run of those is then consumed, so blank lines are skipped.
    virtual void ReadLine(std::string& line);

private:
    /// The bytes up to the first that is not accepted, which is left unread.
    std::string ReadWhile(bool (*accepts)(char));
};
