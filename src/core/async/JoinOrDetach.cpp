#include "core/async/JoinOrDetach.h"

namespace pw::async {

bool JoinOrDetach(std::thread& thread) {
    if (!thread.joinable())
        return false;
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
        return true;
    }
    thread.join();
    return false;
}

} // namespace pw::async
