#pragma once

#include "core/streams/PWStreamBase.h"

#include <functional>
#include <string_view>
#include <type_traits>

/// Reads what PWOStream writes.
///
/// A value that is wholly absent (the data, or the enclosing object, has ended) leaves its target as it was: that is
/// how records grow between versions. A value that is cut off, and a length or count that the remaining bytes
/// cannot hold, throw PWCorruptedFileException.
class PWIStream : public PWStreamBase {
public:
    /// Both start at position 0. A PWFileStream is a store.
    explicit PWIStream(PWMemObject& memory);
    explicit PWIStream(PWStreamIMP& store);

    [[nodiscard]] int GetVersion() const { return mVersion; }
    void SetVersion(int version) { mVersion = version; }
    [[nodiscard]] PWCharacterSet GetCharacterSet() const { return mCharacterSet; }
    void SetCharacterSet(PWCharacterSet characterSet) { mCharacterSet = characterSet; }

    virtual void Rewind();
    /// Where the object being read ends, or else the store.
    [[nodiscard]] int GetReadEnd() const;
    [[nodiscard]] int GetBytesLeft() const;
    [[nodiscard]] bool HasMoreData() const { return GetBytesLeft() > 0; }

    /// A length and the object's body. Bytes that the object leaves unread are skipped.
    virtual void ReadObject(PWStreamObject& object);
    /// Lets `readBody` see only the next `length` bytes, then moves past them.
    void ReadWithin(int length, const std::function<void()>& readBody);
    /// A length, then that many bytes, which are copied to `destination`.
    void ReadBlock(PWOStream& destination);
    /// A length, then that many bytes, which replace the block's.
    void ReadMemObject(PWMemObject& memory);
    /// A count of items that take `leastItemSize` bytes or more each, checked against what is left; 0 when absent.
    [[nodiscard]] int ReadCount(int leastItemSize = sizeof(std::int32_t));
    /// Exactly `count` bytes, or nothing at the end of the data.
    void ReadBytes(void* destination, int count);
    /// As much of `count` as is left; returns how much that was.
    int ReadUpTo(void* destination, int count);
    /// Rewinds and copies the whole store.
    void CopyTo(PWOStream& destination);

    /// Keys take no room in this format: every key is taken to be there.
    virtual bool BeginKey(std::string_view /*key*/) { return true; }
    virtual void EndKey() {}

    void StartProgress();

    PWIStream& operator>>(char& value);
    PWIStream& operator>>(std::int8_t& value);
    PWIStream& operator>>(std::uint8_t& value);
    virtual PWIStream& operator>>(std::int16_t& value);
    PWIStream& operator>>(std::uint16_t& value);
    virtual PWIStream& operator>>(std::int32_t& value);
    PWIStream& operator>>(std::uint32_t& value);
    PWIStream& operator>>(std::int64_t& value);
    PWIStream& operator>>(std::uint64_t& value);
    PWIStream& operator>>(bool& value);
    PWIStream& operator>>(float& value);
    PWIStream& operator>>(double& value);
    /// Converted to UTF-8 when the stream is of an old version and names a character set.
    PWIStream& operator>>(std::string& value);
    /// These two are left as they were by a stored empty text.
    virtual PWIStream& operator>>(PWString& value);
    PWIStream& operator>>(std::u16string& value);
    PWIStream& operator>>(PWUUID& value);
    PWIStream& operator>>(PWGenericRange<int>& value);
    PWIStream& operator>>(PWGenericPoint<int>& value);
    PWIStream& operator>>(PWGenericDimension<int>& value);
    PWIStream& operator>>(PWGenericOffset<int>& value);
    PWIStream& operator>>(PWGenericRect<int>& value);
    /// Containers keep what they held; the stored items are added.
    PWIStream& operator>>(std::vector<std::string>& values);
    PWIStream& operator>>(std::vector<PWString>& values);
    PWIStream& operator>>(std::list<PWUUID>& values);
    PWIStream& operator>>(PWMemObjectMap& values);
    PWIStream& operator>>(PWMemObject& memory);
    PWIStream& operator>>(PWStreamObject& object);

    /// An enumeration travels as its underlying type.
    template <typename Enum>
    requires std::is_enum_v<Enum> PWIStream& operator>>(Enum& value) {
        auto number = static_cast<std::underlying_type_t<Enum>>(value);
        *this >> number;
        value = static_cast<Enum>(number);
        return *this;
    }

private:
    static constexpr int kNoLimit = -1;

    template <typename Integer>
    PWIStream& ReadInteger(Integer& value);
    template <typename Real>
    PWIStream& ReadReal(Real& value);
    /// A length that the remaining bytes can hold, or pw::stream::kNoLength.
    [[nodiscard]] int ReadLength();
    [[nodiscard]] std::string ReadChars(int count);
    /// Fills all the fields of a compound value; false when it is wholly absent.
    bool ReadFields(std::initializer_list<std::int32_t*> fields);
    void Require(std::int64_t byteCount) const;

    int mLimit = kNoLimit;
    int mVersion = pw::stream::kCurrentVersion;
    PWCharacterSet mCharacterSet = PWCharacterSet::None;
};

/// Moves `count` bytes from one stream's position to the other's.
void CopyStreamBytes(PWIStream& source, PWOStream& destination, int count);
