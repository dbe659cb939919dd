#include "online/tutorials/PWTutorialCommand.h"

#include "platform/PWApp.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileSpec.h"

std::string PWTutorialCommand::GetSampleName(int commandId) {
    switch (commandId) {
    case kSampleOutline:
        return std::string(kStoryTitle) + " - Outline.pwxt";
    case kSampleScript:
        return std::string(kStoryTitle) + " - Script.pwxt";
    case kSampleShootingScript:
        return std::string(kStoryTitle) + " - Shooting Script.pwxt";
    default:
        return {};
    }
}

bool PWTutorialCommand::Execute() {
    const std::string name = GetSampleName(mCommandId);
    if (name.empty())
        return true;
    const PWFileSpec sample(PWDirectoryFactory::GetInstance()->GetTutorialDirectorySpec().GetFullPath() + name);
    if (PWApp* app = PWApp::GetApp(); app && sample.Exists())
        app->OpenDocument(sample);
    return true;
}

bool PWTutorialCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}
