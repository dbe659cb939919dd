#include "platform/dialogs/PWWaitCursor.h"

#include "core/PWImmortal.h"

#include <utility>

namespace {

struct WaitState {
    std::function<void(bool)> presenter;
    int depth = 0;
};

} // namespace

PWWaitCursor::PWWaitCursor() {
    if (auto& state = pw::Immortal<WaitState>(); state.depth++ == 0 && state.presenter)
        state.presenter(true);
}

PWWaitCursor::~PWWaitCursor() {
    if (auto& state = pw::Immortal<WaitState>(); --state.depth == 0 && state.presenter)
        state.presenter(false);
}

void PWWaitCursor::SetPresenter(std::function<void(bool)> presenter) {
    pw::Immortal<WaitState>().presenter = std::move(presenter);
}
