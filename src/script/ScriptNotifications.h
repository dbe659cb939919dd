#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

#include <string>
#include <string_view>
#include <utility>

/// What scripts and their documents post. The sender is the script unless a name says otherwise.
namespace notifications {

inline constexpr std::string_view kScriptDestroyed = "Script Destroyed";
inline constexpr std::string_view kElementChanged = "Element Changed";
inline constexpr std::string_view kElementsChanged = "elements changed";
inline constexpr std::string_view kTargetScriptLengthChanged = "Target Script Length Changed";
/// A key reached a card of one of the script's boards outside its fields.
inline constexpr std::string_view kBeatBoardWasEdited = "Beat Board Was Edited";
inline constexpr std::string_view kDocumentRefreshed = "document refreshed";

inline constexpr std::string_view kDidRebuildSceneList = "did rebuild scene list";
inline constexpr std::string_view kBuildSceneListAtIdle = "build scene list at idle";
inline constexpr std::string_view kCastListSortOrderChanged = "castlist sort order changed";
/// The data of these two is the offset of the scene's heading.
inline constexpr std::string_view kScenePropertiesChanged = "scene properties changed";
inline constexpr std::string_view kRebuildSceneCastList = "Rebuild Scene Cast List in Const function";
/// The data is the offset of the scene's heading, as for "scene properties changed".
inline constexpr std::string_view kSceneColorChanged = "Scene Color Changed";

/// The sender is the text.
inline constexpr std::string_view kSceneNumbersChanged = "Scene Numbers Changed";

} // namespace notifications

/// A character has been renamed throughout a script. Both names are in capitals.
class PWCharacterNameChangeMessage : public PWTypedMessage<notifications::kCastListChanged> {
public:
    PWCharacterNameChangeMessage(std::string oldName, std::string newName)
        : mOldName(std::move(oldName)), mNewName(std::move(newName)) {}

    [[nodiscard]] const std::string& GetOldName() const { return mOldName; }
    [[nodiscard]] const std::string& GetNewName() const { return mNewName; }

private:
    std::string mOldName;
    std::string mNewName;
};
