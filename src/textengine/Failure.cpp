#include "textengine/Failure.h"

#include <fmt/format.h>

namespace textengine {

Failure::Failure(ErrorCode code)
    : std::runtime_error(fmt::format("Text engine failure {}", static_cast<int>(code))), mCode(code) {}

void Fail(ErrorCode code) {
    throw Failure(code);
}

void FailIfError(ErrorCode code, ErrorCode expected) {
    if (code != ErrorCode::None && code != expected) {
        Fail(code);
    }
}

} // namespace textengine
