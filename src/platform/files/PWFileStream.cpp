#include "platform/files/PWFileStream.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "platform/files/PWFileStreamImp.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iostream>

PWFileStream::PWFileStream(const PWFile& file, PWFileMode mode)
    : mFile(PWStreamFactory::GetInstance()->CreateFileStreamImp(file)), mMode(mode) {
    mFile->Open(mode);
    mSize = mFile->GetSize();
}

PWFileStream::~PWFileStream() {
    try {
        if (mMode == PWFileMode::Write && !mWriteFailure)
            Flush();
        mFile->Close();
    } catch (const std::exception& exception) {
        std::cerr << mFile->GetFile().GetFullPath() << ": " << pw::DescribeException(exception) << '\n';
    }
}

std::string PWFileStream::ReadAll(const PWFileSpec& spec) {
    PWFileStream file(spec, PWFileMode::Read);
    std::string bytes(file.GetSize(), '\0');
    file.Read(bytes.data(), file.GetSize());
    return bytes;
}

template <typename Step>
void PWFileStream::ChangeFile(Step step) {
    if (mWriteFailure)
        std::rethrow_exception(mWriteFailure);
    try {
        step();
    } catch (...) {
        mWriteFailure = std::current_exception();
        throw;
    }
}

void PWFileStream::Read(void* destination, int count) {
    if (count <= 0)
        return;
    if (mMode != PWFileMode::Read)
        throw PWFileException(EBADF);
    if (count > mSize - mPosition)
        throw PWFileException(ENODATA);
    if (count >= kBufferSize) {
        mFile->SetPosition(mPosition);
        mFile->ReadBytes(destination, count);
    } else {
        if (mPosition < mWindowStart || mPosition + count > GetWindowEnd()) {
            std::string window(std::min(mSize - mPosition, kBufferSize), '\0');
            mFile->SetPosition(mPosition);
            mFile->ReadBytes(window.data(), static_cast<int>(window.size()));
            mWindow = std::move(window);
            mWindowStart = mPosition;
        }
        mWindow.copy(static_cast<char*>(destination), count, mPosition - mWindowStart);
    }
    mPosition += count;
}

void PWFileStream::Write(const void* source, int count) {
    if (count <= 0)
        return;
    if (mMode == PWFileMode::Read || !mFile->IsOpen())
        throw PWFileException(EBADF);
    if (count > INT_MAX - mPosition)
        throw PWFileException(EFBIG);
    const bool continuesWindow = mPosition >= mWindowStart && mPosition <= GetWindowEnd();
    if (!continuesWindow || mPosition - mWindowStart + count >= kBufferSize) {
        Flush();
        mWindowStart = mPosition;
    }
    if (count >= kBufferSize) {
        ChangeFile([&] {
            mFile->SetPosition(mPosition);
            mFile->WriteBytes(source, count);
        });
    } else {
        mWindow.replace(mPosition - mWindowStart, count, static_cast<const char*>(source), count);
    }
    mPosition += count;
    mSize = std::max(mSize, mPosition);
}

void PWFileStream::SetPosition(int position) {
    if (position < 0)
        throw PWFileException(EINVAL);
    mPosition = position;
}

void PWFileStream::SetSize(int size) {
    if (size < mSize) {
        Flush();
        ChangeFile([&] { mFile->SetSize(size); });
    }
    mSize = size;
}

void PWFileStream::Flush() {
    if (mMode == PWFileMode::Read || mWindow.empty())
        return;
    ChangeFile([this] {
        mFile->SetPosition(mWindowStart);
        mFile->WriteBytes(mWindow.data(), static_cast<int>(mWindow.size()));
    });
    mWindow.clear();
}

void PWFileStream::Commit() {
    Flush();
    ChangeFile([this] { mFile->Flush(); });
}
