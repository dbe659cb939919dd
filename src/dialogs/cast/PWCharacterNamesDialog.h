#pragma once

#include "editing/cast/PWNameDatabase.h"

#include <string>
#include <string_view>
#include <vector>

class PWScript;

/// The rules of the Names Database dialog: names looked up by their first letters, one of which can join the
/// Typewise characters of a script.
class PWCharacterNamesDialog {
public:
    /// Without a script, names can only be looked up.
    PWCharacterNamesDialog(PWScript* script, const std::string& namesFile = PWNameDatabase::kCensusFile);
    virtual ~PWCharacterNamesDialog() = default;

    /// How many names there are to find.
    [[nodiscard]] int GetNameCount() const { return mDatabase.GetCount(); }
    /// What tells the user what the dialog is for, with that count.
    [[nodiscard]] std::string GetIntroduction() const;

    /// Finds the names that begin with the prefix, in title case. An empty prefix finds none.
    void LookUp(std::string_view prefix);
    [[nodiscard]] const std::vector<std::string>& GetFoundNames() const { return mFound; }
    [[nodiscard]] int GetFoundCount() const { return static_cast<int>(mFound.size()); }

    [[nodiscard]] bool CanAddToTypewise() const { return mScript != nullptr; }
    /// Teaches the script the found name at the row, as a speaker. Nothing without a script or such a row.
    void AddToTypewise(int row);

private:
    PWScript* mScript;
    PWNameDatabase mDatabase;
    std::vector<std::string> mFound;
};
