#pragma once

#include "platform/dialogs/DialogTypes.h"

#include <functional>
#include <string>
#include <vector>

class PWCastList;
class PWScene;
class PWScript;

/// Who is in a script's scenes: those who speak, found in the text, and those whom the writer has added.
class PWSceneCharacterUtils {
public:
    explicit PWSceneCharacterUtils(PWScript& script) : mScript(script) {}

    /// The speakers in the order found, dual dialogue first, and then the others.
    [[nodiscard]] PWCastList BuildSceneCastList(const PWScene& scene) const;
    /// The cast of the whole script, in the order of the scenes.
    [[nodiscard]] PWCastList GetAllCharacters() const;
    [[nodiscard]] static std::vector<std::string> GetNames(const PWCastList& list);
    void ApplyCustomOrder(PWCastList& list) const;
    static void ApplyDefaultOrder(PWCastList& list);

    /// The first takes the name in capitals, the second in any case, the last two as it is stored.
    [[nodiscard]] static bool IsInScene(const std::string& name, const PWScene& scene);
    [[nodiscard]] static bool IsInCastList(const std::string& name, const PWScene& scene);
    [[nodiscard]] static bool IsSpeakingInScene(const std::string& name, const PWScene& scene);
    [[nodiscard]] static bool IsNonSpeakingInScene(const std::string& name, const PWScene& scene);

    // Each of these is an undo step; false means that nothing changed.
    void AddNonSpeakingCharacter(const std::string& name, PWScene scene);
    bool RemoveNonSpeakingCharacter(const std::string& name, PWScene scene, bool recordUndo = true);
    bool RemoveNonSpeakingCharacterEverywhere(const std::string& name);
    bool RenameNonSpeakingCharacter(const std::string& oldName, const std::string& newName, PWScene scene,
                                    bool recordUndo = true);

    /// Tells the user, and then runs the completion, when the name is empty or taken.
    static bool ValidateNonSpeakingName(const std::string& name, const PWScene& scene,
                                        const std::function<void(DialogResponse)>& completion = {});
    [[nodiscard]] static std::string MakeNewCharacterName(const PWScene& scene);

    /// Makes "Cast List" the element of a script's automatic cast lists, and of nothing else.
    void NormaliseCastListElement(bool enabled, const std::string& elementName);

private:
    void ChangeCastOf(const PWScene& scene, bool recordUndo, const std::function<void()>& change);

    PWScript& mScript;
};
