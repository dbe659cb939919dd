#include "views/text/PXEngineCmdTarget.h"

#include "core/errors/PWException.h"
#include "editing/format/PWEngineCmdHandler.h"
#include "platform/analytics/PWAnalytics.h"

namespace {
constexpr int kNoHandlerCode = 0x300001;
}

PXEngineCmdTarget::PXEngineCmdTarget(PWStyledText& text) : mHandler(std::make_unique<PWEngineCmdHandler>(text)) {
    AddCommands(mCommands, [this] { return mHandler.get(); });
}

PXEngineCmdTarget::~PXEngineCmdTarget() = default;

PWStyledText& PXEngineCmdTarget::GetText() const {
    return mHandler->GetText();
}

void PXEngineCmdTarget::SetCmdHandler(std::unique_ptr<PWEngineCmdHandler>& handler) {
    if (!handler)
        throw PWRuntimeException<kNoHandlerCode>("error");
    std::swap(mHandler, handler);
}

void PXEngineCmdTarget::AddCommands(PXCommandMap& map, const std::function<PWEngineCmdHandler*()>& handler) {
    const auto execute = [handler](CommandId id) {
        PWEngineCmdHandler* current = handler();
        if (current && current->HandleCommand(id) && id == CommandId::InsertImage)
            PWAnalytics::TrackEvent("Image", "InsertIn");
    };
    const auto update = [handler](PWCommandUIObject& ui) {
        if (PWEngineCmdHandler* current = handler(); !current || !current->UpdateCommand(ui))
            ui.Enable(false);
    };
    for (const CommandId id : PWEngineCmdHandler::GetCommandIds())
        map.OnEach({id}, execute, update);
}
