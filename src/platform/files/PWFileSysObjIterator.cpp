#include "platform/files/PWFileSysObjIterator.h"

#include "platform/files/PWFileSystemFactory.h"

std::unique_ptr<PWFileSysObj> PWIterationState::CreateEntry() const {
    if (IsDirectory())
        return CreateDirectoryEntry();
    return CreateFileEntry();
}

PWFileSysObjIterator::PWFileSysObjIterator(const PWDirectory& directory, bool recursive)
    : mOrigin(&directory), mRecursive(recursive) {
    Enter(directory);
    MoveToNextEntry();
}

void PWFileSysObjIterator::Advance() {
    if (mEntry && mRecursive && mLevels.back()->CanDescend())
        Enter(PWDirectory(mEntry->GetDirectorySpec()));
    MoveToNextEntry();
}

bool PWFileSysObjIterator::IsEqual(const PWFileSysObjIterator& other) const {
    if (mOrigin != other.mOrigin)
        return false;
    return mEntry && other.mEntry ? mEntry->IsEqual(*other.mEntry) : mEntry == other.mEntry;
}

void PWFileSysObjIterator::Enter(const PWDirectory& directory) {
    mLevels.push_back(PWFileSystemFactory::GetInstance()->CreateIterationState(directory));
}

void PWFileSysObjIterator::MoveToNextEntry() {
    while (!mLevels.empty() && !mLevels.back()->Next())
        mLevels.pop_back();
    mEntry = mLevels.empty() ? nullptr : mLevels.back()->CreateEntry();
}
