#include "core/streams/PWStreamBase.h"

#include "core/streams/PWMemStreamIMP.h"
#include "core/streams/PWStreamProgress.h"

PWStreamBase::PWStreamBase(PWMemObject& memory)
    : mOwnedStore(std::make_unique<PWMemStreamIMP>(memory)), mStore(*mOwnedStore) {}

PWStreamBase::PWStreamBase(PWStreamIMP& store) : mStore(store) {}

PWStreamBase::~PWStreamBase() = default;

void PWStreamBase::StopProgress() {
    mProgressOn = false;
    if (mProgress)
        mProgress->StopProgress();
}

PWStreamProgress* PWStreamBase::GetProgressUpdater() {
    if (!mProgress) {
        if (auto* factory = PWStreamProgressFactory::GetInstance())
            mProgress = factory->CreateProgress();
    }
    return mProgress.get();
}

PWStreamProgress* PWStreamBase::TurnProgressOn() {
    mProgressOn = GetProgressUpdater() != nullptr;
    return mProgress.get();
}

void PWStreamBase::ReportProgress() {
    if (mProgressOn)
        mProgress->UpdateProgress(GetPosition());
}
