#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PWBitmap;

/// The bytes of a picture file and the path that they came from. They are decoded when first needed.
/// Any thread may use an image.
class PWImage {
public:
    using Bytes = std::vector<std::uint8_t>;

    PWImage() = default;
    PWImage(std::string path, Bytes bytes) : mPath(std::move(path)), mBytes(std::move(bytes)) {}

    [[nodiscard]] std::string GetPath() const;
    [[nodiscard]] Bytes GetBytes() const;
    [[nodiscard]] bool HasBytes() const;
    void SetData(std::string path, Bytes bytes);

    /// Null when the bytes are no picture.
    [[nodiscard]] std::shared_ptr<const PWBitmap> GetBitmap() const;
    /// Frees the decoded picture; the bytes stay.
    void ReleaseBitmap();

private:
    mutable std::mutex mMutex;
    std::string mPath;
    Bytes mBytes;
    mutable std::shared_ptr<const PWBitmap> mBitmap;
    mutable bool mDecoded = false;
};
