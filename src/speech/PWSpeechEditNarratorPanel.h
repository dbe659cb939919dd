#pragma once

#include <string>
#include <vector>

class PWActor;
class PWElementList;
class PWVoicePrefs;

/// The narrator's page of the voice sheet, without its controls: one check for each element of the script, in the
/// list's order, ticked when the narrator reads it. A window supplies the checks.
class PWSpeechEditNarratorPanel {
public:
    PWSpeechEditNarratorPanel(const PWElementList& elements, const std::vector<PWActor>& actors, PWVoicePrefs& prefs)
        : mElements(elements), mActors(actors), mPrefs(prefs) {}
    virtual ~PWSpeechEditNarratorPanel() = default;

    virtual void SetElementCheck(int index, bool checked) = 0;
    [[nodiscard]] virtual bool IsElementUnchecked(int index) const = 0;

    /// Ticks every element but those that the preferences skip.
    void LoadElementChecks();
    /// The unticked elements become those that are skipped.
    void SaveElementChecks();

protected:
    [[nodiscard]] const PWElementList& GetElements() const { return mElements; }
    [[nodiscard]] const std::vector<PWActor>& GetActors() const { return mActors; }
    [[nodiscard]] PWVoicePrefs& GetPrefs() const { return mPrefs; }

private:
    const PWElementList& mElements;
    const std::vector<PWActor>& mActors;
    PWVoicePrefs& mPrefs;
};

namespace pw::speech {

/// The base and one more than the largest number that follows it in a name: "New Actor 6" after "New Actor 5".
[[nodiscard]] std::string MakeNewActorName(const std::vector<PWActor>& actors, const std::string& base);
/// What an actor's preview says: the greeting and the name up to its first parenthesis.
[[nodiscard]] std::string MakePreviewGreeting(const std::string& actorName);

} // namespace pw::speech
