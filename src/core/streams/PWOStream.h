#pragma once

#include "core/streams/PWStreamBase.h"

#include <functional>
#include <string_view>
#include <type_traits>

/// Writes the binary stream format: integers big-endian at their own width, a bool as 16 bits, floating-point
/// values little-endian, and strings, blocks and objects after a 32-bit length. No value carries a tag.
/// A `size_t` or `long` has 64 bits here: write counts with WriteCount().
class PWOStream : public PWStreamBase {
public:
    /// Both empty the store. A PWFileStream is a store.
    explicit PWOStream(PWMemObject& memory);
    explicit PWOStream(PWStreamIMP& store);

    /// Both empty the store and start again.
    virtual void Rewind();
    virtual void Clear();

    /// The length of the object's body, then the body.
    virtual void WriteObject(const PWStreamObject& object);
    /// Whatever `writeBody` writes, after its length.
    void WriteWithLength(const std::function<void()>& writeBody);
    /// The size of `source`, which stands at its start, then its bytes.
    void WriteBlock(PWIStream& source);
    void WriteMemObject(const PWMemObject& memory);
    /// A count or length, as 32 bits.
    void WriteCount(std::size_t count);
    void WriteBytes(const void* source, int count);
    void WriteBytes(std::string_view bytes);

    /// Keys take no room in this format.
    virtual void BeginKey(std::string_view /*key*/) {}
    virtual void EndKey() {}

    void StartProgress(int maximum);

    PWOStream& operator<<(char value);
    PWOStream& operator<<(std::int8_t value);
    PWOStream& operator<<(std::uint8_t value);
    virtual PWOStream& operator<<(std::int16_t value);
    PWOStream& operator<<(std::uint16_t value);
    virtual PWOStream& operator<<(std::int32_t value);
    PWOStream& operator<<(std::uint32_t value);
    PWOStream& operator<<(std::int64_t value);
    PWOStream& operator<<(std::uint64_t value);
    PWOStream& operator<<(bool value);
    PWOStream& operator<<(float value);
    PWOStream& operator<<(double value);
    virtual PWOStream& operator<<(std::string_view value);
    PWOStream& operator<<(const char* value) { return *this << std::string_view(value); }
    PWOStream& operator<<(const std::string& value) { return *this << std::string_view(value); }
    PWOStream& operator<<(const PWString& value);
    /// The length in bytes, then UTF-16LE.
    PWOStream& operator<<(const std::u16string& value);
    /// As its text form.
    PWOStream& operator<<(const PWUUID& value);
    /// Start and end; the flag is not stored.
    PWOStream& operator<<(const PWGenericRange<int>& value);
    PWOStream& operator<<(const PWGenericPoint<int>& value);
    PWOStream& operator<<(const PWGenericDimension<int>& value);
    PWOStream& operator<<(const PWGenericOffset<int>& value);
    /// Left, top, right, bottom.
    PWOStream& operator<<(const PWGenericRect<int>& value);
    PWOStream& operator<<(const std::vector<std::string>& values);
    PWOStream& operator<<(const std::vector<PWString>& values);
    PWOStream& operator<<(const std::list<PWUUID>& values);
    PWOStream& operator<<(const PWMemObjectMap& values);
    PWOStream& operator<<(const PWMemObject& memory);
    PWOStream& operator<<(const PWStreamObject& object);
    /// A pointer would otherwise be written as a bool.
    PWOStream& operator<<(const void*) = delete;

    /// An enumeration travels as its underlying type.
    template <typename Enum>
    requires std::is_enum_v<Enum> PWOStream& operator<<(Enum value) {
        return *this << static_cast<std::underlying_type_t<Enum>>(value);
    }

private:
    template <typename Integer>
    PWOStream& WriteInteger(Integer value);
    template <typename Real>
    PWOStream& WriteReal(Real value);
    void EmptyStore();
};
