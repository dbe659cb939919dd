#pragma once

#include <thread>

namespace pw::async {

/// Waits for the thread to end, unless the caller is that thread: a thread that lets go of its own owner cannot wait
/// for itself, so it is detached and runs on to its end. Gives whether it was detached. A thread that is not
/// running is left as it is.
bool JoinOrDetach(std::thread& thread);

} // namespace pw::async
