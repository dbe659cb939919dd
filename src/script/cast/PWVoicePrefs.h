#pragma once

#include "script/cast/PWCharacter.h"

#include <set>
#include <string>

/// What a script's table read needs beside its characters' voices.
class PWVoicePrefs : public PWStreamObject {
public:
    /// Who reads all that no character speaks.
    [[nodiscard]] PWCharacter& GetNarratorCharacter() { return mNarrator; }
    [[nodiscard]] const PWCharacter& GetNarratorCharacter() const { return mNarrator; }
    void SetNarratorCharacter(PWCharacter narrator) { mNarrator = std::move(narrator); }

    /// The names, in capitals, of the elements that the narrator skips.
    [[nodiscard]] const std::set<std::string>& GetNarratorElements() const { return mSkipped; }
    void SetNarratorElements(std::set<std::string> names) { mSkipped = std::move(names); }

    bool operator==(const PWVoicePrefs& other) const {
        return mNarrator == other.mNarrator && mSkipped == other.mSkipped;
    }

    /// The stored elements are added to those that are skipped already.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::set<std::string> mSkipped;
    PWCharacter mNarrator;
};
