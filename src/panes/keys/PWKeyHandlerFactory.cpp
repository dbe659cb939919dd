#include "panes/keys/PWKeyHandlerFactory.h"

#include "core/input/PWKeyEvent.h"
#include "panes/text/PWTextPane.h"

namespace {

class PWTextCharacterKeyHandler : public PWKeyHandler {
public:
    PWTextCharacterKeyHandler(PWTextPane& pane, const PWKeyEvent& event) : mPane(pane), mEvent(event) {}

    bool HandleKey() override {
        mPane.ForwardKeyToText(mEvent);
        return mEvent.IsHandled();
    }

private:
    PWTextPane& mPane;
    PWKeyEvent mEvent;
};

} // namespace

std::unique_ptr<PWKeyHandler> PWKeyHandlerFactory::CreateKeyHandler(PWTextPane& pane, const PWKeyEvent& event) const {
    if (event.GetKey().IsArrowKey() || event.GetKey().IsPageKey())
        return mNavigation->CreateKeyHandler(pane, event);
    return std::make_unique<PWTextCharacterKeyHandler>(pane, event);
}
