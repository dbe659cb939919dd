#pragma once

#include "script/cast/PWCastList.h"

#include <string>
#include <vector>

class PWScript;

/// The rules of the Rename Character dialog.
class PWReplaceCharacterDlg {
public:
    explicit PWReplaceCharacterDlg(PWScript& script);

    /// The whole cast, in alphabetical order.
    [[nodiscard]] std::vector<std::string> GetNames() const;

    /// An empty name, or the old one again, changes nothing. A name that another character has gets a warning, and
    /// only if the user then cancels is the answer false.
    bool Rename(const std::string& oldName, const std::string& typedName);

    /// Renames a character in the text, dual dialogue included, as one undo step, and in the notes and lists.
    /// A word that shows in lower case is no name: renaming WILL leaves "will" alone.
    static void ReplaceCharacter(const std::string& oldName, const std::string& newName, PWScript& script);

private:
    PWScript& mScript;
    PWCastList mCast;
};
