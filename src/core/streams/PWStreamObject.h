#pragma once

#include <cstdint>

class PWIStream;
class PWOStream;

/// The 8-bit character set of strings stored by format versions before pw::stream::kFirstUTF8Version.
enum class PWCharacterSet : std::int16_t { None = 0, Windows1252 = 1, MacRoman = 2 };

namespace pw::stream {
inline constexpr int kCurrentVersion = 13;
inline constexpr int kFirstUTF8Version = 10;
inline constexpr std::int32_t kNoDataType = -1;
/// Stored in place of a length: nothing follows.
inline constexpr std::int32_t kNoLength = -1;
} // namespace pw::stream

/// An object that reads and writes itself. Fields are matched by position, so a record only ever grows at its end.
class PWStreamObject {
public:
    virtual ~PWStreamObject() = default;

    virtual void Read(PWIStream& stream) = 0;
    virtual void Write(PWOStream& stream) const = 0;

    /// The four-character code of the object's kind, for structured records and document chunks.
    [[nodiscard]] std::int32_t GetDataType() const { return mDataType; }
    void SetDataType(std::int32_t dataType) { mDataType = dataType; }

    /// The version and character set of the stream that the object came from, if it keeps bytes to read later.
    [[nodiscard]] int GetVersion() const { return mVersion; }
    void SetVersion(int version) { mVersion = version; }
    [[nodiscard]] PWCharacterSet GetCharacterSet() const { return mCharacterSet; }
    void SetCharacterSet(PWCharacterSet characterSet) { mCharacterSet = characterSet; }

protected:
    PWStreamObject() = default;
    PWStreamObject(const PWStreamObject&) = default;
    PWStreamObject& operator=(const PWStreamObject&) = default;

private:
    std::int32_t mDataType = pw::stream::kNoDataType;
    int mVersion = pw::stream::kCurrentVersion;
    PWCharacterSet mCharacterSet = PWCharacterSet::None;
};
