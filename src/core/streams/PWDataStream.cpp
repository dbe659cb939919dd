#include "core/streams/PWDataStream.h"

#include "core/errors/PWException.h"

#include <unordered_set>

using namespace pw::stream;

namespace {

/// The header and the head of a chunk are two integers each.
constexpr int kHeadSize = 2 * sizeof(std::int32_t);

} // namespace

PWIDataStream::PWIDataStream(PWMemObject& memory) : PWIStream(memory) {
    ReadHeader();
}

PWIDataStream::PWIDataStream(PWStreamIMP& store) : PWIStream(store) {
    ReadHeader();
}

void PWIDataStream::ReadHeader() {
    PWIStream::Rewind();
    SetPosition(mDocumentStart);
    mSignature = 0;
    mFirstChunk = kNoChunk;
    if (GetBytesLeft() >= kHeadSize)
        *this >> mSignature >> mFirstChunk;
}

void PWIDataStream::Rewind() {
    ReadHeader();
}

bool PWIDataStream::Open() {
    for (const int start : {0, kForeignPrefixSize}) {
        mDocumentStart = start;
        if (IsOwnFile())
            return true;
    }
    mDocumentStart = 0;
    Rewind();
    return false;
}

bool PWIDataStream::IsOwnFile() {
    return IsSecureFile() || mSignature == kDocumentSignature;
}

bool PWIDataStream::IsSecureFile() {
    Rewind();
    return mSignature == kSecureDocumentSignature;
}

void PWIDataStream::ReadObject(PWStreamObject& object) {
    std::int32_t nextChunk = kNoChunk;
    std::int32_t dataType = kNoDataType;
    *this >> nextChunk >> dataType;
    PWIStream::ReadObject(object);
}

bool PWIDataStream::ReadChunk(PWStreamObject& object, std::int32_t dataType) {
    Rewind();
    const int lastOffset = GetSize() - mDocumentStart - kHeadSize;
    std::unordered_set<std::int32_t> visited;
    for (std::int32_t offset = mFirstChunk; offset != kNoChunk;) {
        if (offset < kHeadSize || offset > lastOffset || !visited.insert(offset).second)
            throw PWCorruptedFileException();
        SetPosition(mDocumentStart + offset);
        std::int32_t chunkType = kNoDataType;
        *this >> offset >> chunkType;
        if (chunkType == dataType) {
            PWIStream::ReadObject(object);
            return true;
        }
    }
    return false;
}

void PWODataStream::Begin(std::int32_t signature) {
    PWOStream::Rewind();
    *this << signature;
    mOpenLink = GetPosition();
    *this << kNoChunk;
}

void PWODataStream::WriteObject(const PWStreamObject& object) {
    if (object.GetDataType() != kNoDataType && mOpenLink != kNoChunk) {
        const std::int32_t chunk = GetPosition();
        SetPosition(mOpenLink);
        *this << chunk;
        SetPosition(chunk);
        mOpenLink = chunk;
    }
    *this << kNoChunk << object.GetDataType();
    PWOStream::WriteObject(object);
}
