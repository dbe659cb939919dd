#include "core/messaging/tokens/PWBaseToken.h"

#include "core/errors/PWErrors.h"
#include "core/streams/PWOStream.h"

#include <iostream>
#include <utility>

PWBaseToken::~PWBaseToken() {
    pw::RunGuarded([this] { PWBaseToken::RunCompletionHandler(); });
}

void PWBaseToken::Write(PWOStream& stream) const {
    stream << mName;
}

void PWBaseToken::RunCompletionHandler() {
    CompletionHandler handler = std::exchange(mCompletionHandler, nullptr);
    try {
        if (handler)
            handler(*this);
    } catch (const std::exception& exception) {
        std::cerr << "Unable to run completion handler: " << pw::DescribeException(exception) << '\n';
    } catch (...) {
        mCompletionHandler = std::move(handler);
        throw;
    }
}
