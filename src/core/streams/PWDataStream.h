#pragma once

#include "core/PWDataID.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

/// The frame of a legacy document: a signature, the offset of the first chunk, and then the chunks. Each is the offset
/// of the next, its object's data type, and the object. One without a data type is left out of that chain.
namespace pw::stream {
inline constexpr std::int32_t kDocumentSignature = FourCharCode("PWDF");
inline constexpr std::int32_t kSecureDocumentSignature = FourCharCode("PWSF");
inline constexpr std::int32_t kNoChunk = -1;
} // namespace pw::stream

class PWIDataStream : public PWIStream {
public:
    /// Another system's header, which may precede the document.
    static constexpr int kForeignPrefixSize = 128;

    /// Both leave the stream after the header.
    explicit PWIDataStream(PWMemObject& memory);
    explicit PWIDataStream(PWStreamIMP& store);

    /// Whether this is a legacy document, with or without a prefix. What follows takes account of the prefix.
    virtual bool Open();
    /// Whether it has either signature, or the secure one. Both rewind.
    virtual bool IsOwnFile();
    virtual bool IsSecureFile();

    /// To the first chunk in the file's order.
    void Rewind() override;
    /// The next chunk in the file's order, whatever its type.
    void ReadObject(PWStreamObject& object) override;
    /// The first chunk of the chain with that type; false when there is none. A broken chain throws.
    bool ReadChunk(PWStreamObject& object, std::int32_t dataType);

private:
    void ReadHeader();

    int mDocumentStart = 0;
    std::int32_t mSignature = 0;
    std::int32_t mFirstChunk = pw::stream::kNoChunk;
};

class PWODataStream : public PWOStream {
public:
    using PWOStream::PWOStream;

    /// One of the two precedes the first object. Both empty the store.
    void BeginDocument() { Begin(pw::stream::kDocumentSignature); }
    void BeginSecureDocument() { Begin(pw::stream::kSecureDocumentSignature); }
    void Rewind() override { BeginDocument(); }
    void Clear() override { BeginSecureDocument(); }

    void WriteObject(const PWStreamObject& object) override;

private:
    void Begin(std::int32_t signature);

    /// Where the offset of the next linked chunk is to go.
    int mOpenLink = pw::stream::kNoChunk;
};
