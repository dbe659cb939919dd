#include "text/embeds/PWImage.h"

#include "platform/graphics/PWBitmap.h"

std::string PWImage::GetPath() const {
    const std::lock_guard lock(mMutex);
    return mPath;
}

PWImage::Bytes PWImage::GetBytes() const {
    const std::lock_guard lock(mMutex);
    return mBytes;
}

bool PWImage::HasBytes() const {
    const std::lock_guard lock(mMutex);
    return !mBytes.empty();
}

void PWImage::SetData(std::string path, Bytes bytes) {
    const std::lock_guard lock(mMutex);
    mPath = std::move(path);
    mBytes = std::move(bytes);
    mBitmap.reset();
    mDecoded = false;
}

std::shared_ptr<const PWBitmap> PWImage::GetBitmap() const {
    const std::lock_guard lock(mMutex);
    if (!mDecoded && !mBytes.empty()) {
        mBitmap = PWBitmap::LoadFromBytes(mBytes);
        mDecoded = true;
    }
    return mBitmap;
}

void PWImage::ReleaseBitmap() {
    const std::lock_guard lock(mMutex);
    mBitmap.reset();
    mDecoded = false;
}
