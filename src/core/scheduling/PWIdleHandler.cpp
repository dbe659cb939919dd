#include "core/scheduling/PWIdleHandler.h"

#include "core/PWImmortal.h"
#include "core/PWVisitList.h"
#include "core/errors/PWErrors.h"

namespace {

PWVisitList<PWIdleHandler>& Handlers() {
    return pw::Immortal<PWVisitList<PWIdleHandler>>();
}

} // namespace

PWIdleHandler::PWIdleHandler() : mTicket(Handlers().Add(*this)) {}

PWIdleHandler::~PWIdleHandler() {
    Handlers().Remove(mTicket);
}

bool PWIdleHandler::RunIdleHandlers() {
    try {
        Handlers().Visit([](PWIdleHandler& handler) { handler.DoIdle(); });
    } catch (...) {
        pw::RethrowLabelled("Idle handler", kFailureCode);
    }
    return false;
}
