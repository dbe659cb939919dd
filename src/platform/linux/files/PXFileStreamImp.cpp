#include "platform/linux/files/PXFileStreamImp.h"

#include "core/errors/PWErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class PXStreamFactory final : public PWStreamFactory {
public:
    [[nodiscard]] std::unique_ptr<PWFileStreamImp> CreateFileStreamImp(const PWFile& file) const override {
        return std::make_unique<PXFileStreamImp>(file);
    }
};

} // namespace

std::unique_ptr<PWStreamFactory> PWStreamFactory::CreateDefaultInstance() {
    return std::make_unique<PXStreamFactory>();
}

void PXFileStreamImp::Open(PWFileMode mode) {
    const std::string path = GetFile().GetFullPath();
    if (mode == PWFileMode::Replace)
        mHandle = &mReplacement.emplace(path).GetDescriptor();
    else
        mDirect = PWFileDescriptor(path, mode == PWFileMode::Write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY);
    mPosition = 0;
}

void PXFileStreamImp::Flush() {
    if (mReplacement)
        mReplacement->Commit();
    else
        mDirect.Sync();
}

void PXFileStreamImp::Close() {
    mHandle = &mDirect;
    mReplacement.reset();
    mDirect.Close();
}

void PXFileStreamImp::ReadBytes(void* destination, int count) {
    const auto got = static_cast<int>(mHandle->Read(destination, count));
    mPosition += got;
    if (got < count)
        pw::ThrowFileError(ENODATA);
}

void PXFileStreamImp::WriteBytes(const void* source, int count) {
    mHandle->Write({static_cast<const char*>(source), static_cast<std::size_t>(count)});
    mPosition += count;
}

void PXFileStreamImp::SetPosition(int position) {
    if (position != mPosition && ::lseek(mHandle->Get(), position, SEEK_SET) < 0)
        pw::ThrowFileError(errno);
    mPosition = position;
}

int PXFileStreamImp::GetSize() const {
    struct stat status = {};
    if (::fstat(mHandle->Get(), &status) != 0)
        pw::ThrowFileError(errno);
    if (S_ISDIR(status.st_mode))
        pw::ThrowFileError(EISDIR);
    if (!std::in_range<int>(status.st_size))
        pw::ThrowFileError(EFBIG);
    return static_cast<int>(status.st_size);
}

void PXFileStreamImp::SetSize(int size) {
    if (::ftruncate(mHandle->Get(), size) != 0)
        pw::ThrowFileError(errno);
}
