#include "textengine/file/FileProc.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace textengine {

ErrorCode FileProc::Read(FilePosition, std::span<std::uint8_t>) {
    return ErrorCode::FileAccess;
}

ErrorCode FileProc::Write(FilePosition, ByteSpan) {
    return ErrorCode::FileAccess;
}

ErrorCode FileProc::GetEnd(FilePosition&) {
    return ErrorCode::FileAccess;
}

ErrorCode FileProc::SetEnd(FilePosition) {
    return ErrorCode::FileAccess;
}

MemoryFile::MemoryFile(ByteRef bytes) : mBytes(bytes ? std::move(bytes) : ByteRef(0)) {}

ErrorCode MemoryFile::Read(FilePosition position, std::span<std::uint8_t> buffer) {
    if (position < 0 || position + buffer.size() > GetMemoryCount(mBytes)) {
        return ErrorCode::FileAccess;
    }
    std::ranges::copy(mBytes.Slice(position, buffer.size()), buffer.begin());
    return ErrorCode::None;
}

ErrorCode MemoryFile::Write(FilePosition position, ByteSpan bytes) {
    if (position < 0) {
        return ErrorCode::FileAccess;
    }
    SetMemoryCount(mBytes, std::max(GetMemoryCount(mBytes), position + bytes.size()));
    std::ranges::copy(bytes, mBytes.Slice(position, bytes.size()).begin());
    return ErrorCode::None;
}

ErrorCode MemoryFile::GetEnd(FilePosition& end) {
    if (!std::in_range<FilePosition>(GetMemoryCount(mBytes))) {
        return ErrorCode::FileAccess;
    }
    end = static_cast<FilePosition>(GetMemoryCount(mBytes));
    return ErrorCode::None;
}

ErrorCode MemoryFile::SetEnd(FilePosition end) {
    if (end < 0) {
        return ErrorCode::FileAccess;
    }
    SetMemoryCount(mBytes, end);
    return ErrorCode::None;
}

bool IsRichTextFile(FileProc& file, FilePosition position) {
    constexpr std::string_view kSignature = "{\\rtf";
    std::array<std::uint8_t, kSignature.size()> start{};
    return file.Read(position, start) == ErrorCode::None && std::ranges::equal(start, kSignature);
}

} // namespace textengine
