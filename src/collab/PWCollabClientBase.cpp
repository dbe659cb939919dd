#include "collab/PWCollabClientBase.h"

#include "core/PWImmortal.h"

#include <mutex>

namespace {

struct MakerHolder {
    std::mutex mutex;
    PWCollabClientBase::Maker maker;
};

MakerHolder& Holder() {
    return pw::Immortal<MakerHolder>();
}

} // namespace

void PWCollabClientBase::DetachController() {
    const std::lock_guard lock(mControllerMutex);
    mController = nullptr;
}

void PWCollabClientBase::SetMaker(Maker maker) {
    const std::lock_guard lock(Holder().mutex);
    Holder().maker = std::move(maker);
}

std::shared_ptr<PWCollabClientBase> PWCollabClientBase::Make(PWCollabController* controller) {
    Maker maker;
    {
        const std::lock_guard lock(Holder().mutex);
        maker = Holder().maker;
    }
    return maker ? maker(controller) : nullptr;
}
