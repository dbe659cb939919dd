#pragma once

#include "core/commands/PWCommandImp.h"

#include <string>

/// Help > Sample Scripts: opens one of the finished sample scripts, untitled, from the program's "Tutorial" folder.
class PWTutorialCommand final : public PWCommandImp {
public:
    static constexpr int kSampleOutline = 34011;
    static constexpr int kSampleScript = 34012;
    static constexpr int kSampleShootingScript = 34013;
    /// What every sample's name begins with.
    static constexpr char kStoryTitle[] = "Zirode & Vavi";

    explicit PWTutorialCommand(int commandId) : mCommandId(commandId) {}

    /// A missing sample opens nothing and says nothing.
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

    /// The sample's file name, or empty for an id that names none.
    [[nodiscard]] static std::string GetSampleName(int commandId);

private:
    int mCommandId;
};
