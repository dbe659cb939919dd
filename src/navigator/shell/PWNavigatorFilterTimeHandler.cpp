#include "navigator/shell/PWNavigatorFilterTimeHandler.h"

#include "navigator/shell/PWNavigator.h"

void PWNavigatorFilterTimeHandler::TextChanged(const std::string& text) {
    if (text == mFilterText)
        return;
    mFilterText = text;
    Schedule(this, PWClock::Now() + kDelay);
}

void PWNavigatorFilterTimeHandler::HandleTime() {
    if (auto* navigator = pw::navigator::v2::PWNavigator::GetInstance())
        navigator->SetFilter(mFilterText);
}
