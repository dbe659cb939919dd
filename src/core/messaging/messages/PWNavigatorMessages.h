#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

#include <cstdint>

/// A message about one scene, by its index.
template <const std::string_view& Name>
class PWSceneMessage : public PWTypedMessage<Name> {
public:
    static constexpr int kNoScene = -1;

    explicit PWSceneMessage(int scene) : mScene(scene) {}

    [[nodiscard]] int GetScene() const { return mScene; }

private:
    int mScene;
};

using PWSelectSceneMessage = PWSceneMessage<notifications::kNavigatorSelectedScene>;
using PWNavigateSceneMessage = PWSceneMessage<notifications::kNavigateScene>;

/// The paragraph that a row of the Navigator stands for.
struct PWNavigatorParagraph {
    enum class Kind : std::uint8_t { Scene = 0, Outline = 1, NewAct = 3, Sequence = 4, EndOfAct = 5, NotNavigable = 6 };

    Kind kind = Kind::Scene;
    int index = 0; ///< Of the scene for a scene, else of the paragraph.
    PWGenericRange<int> range;
    std::string identifier;
};

class PWParagraphDataMessage : public PWMessage {
public:
    explicit PWParagraphDataMessage(PWNavigatorParagraph paragraph) : mParagraph(std::move(paragraph)) {}

    [[nodiscard]] const PWNavigatorParagraph& GetParagraph() const { return mParagraph; }

private:
    PWNavigatorParagraph mParagraph;
};

class PWNavigateParagraphMessage : public PWParagraphDataMessage {
public:
    using PWParagraphDataMessage::PWParagraphDataMessage;
    [[nodiscard]] std::string_view GetMessageName() const override { return notifications::kNavigateParagraph; }
};

class PWSelectParagraphMessage : public PWParagraphDataMessage {
public:
    using PWParagraphDataMessage::PWParagraphDataMessage;
    [[nodiscard]] std::string_view GetMessageName() const override { return notifications::kSelectParagraph; }
};

using PWSelectActElementMessage = PWTypedMessage<notifications::kActElementSelectedInNavigator>;

class PWSelectCharacterArcMessage : public PWTypedMessage<notifications::kSelectCharacterArc> {
public:
    explicit PWSelectCharacterArcMessage(std::string characterName) : mCharacterName(std::move(characterName)) {}

    [[nodiscard]] const std::string& GetCharacterName() const { return mCharacterName; }

private:
    std::string mCharacterName;
};
