#pragma once

#include "core/commands/PWCommandImp.h"
#include "core/values/PWUUID.h"
#include "text/TextTypes.h"

#include <set>
#include <string>

class PWSPDocument;
class PWStyledText;
class PWTagManager;

/// Tags the cues of a script with a Cast Members tag for each character, so that every scene's tags include the
/// characters who speak in it: the first cue of each name in each scene, and before the first scene, carries the
/// name's tag, without its extension. One undo step; only in Tags Mode.
class PWTagAllCharactersCommand : public PWCommandImp {
public:
    explicit PWTagAllCharactersCommand(PWSPDocument& document) : mDocument(document) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    /// Tags the cue in the paragraph, of the script's text or of a column of dual dialogue, unless its name has had
    /// its tag in this pass.
    void TagCharacterCue(PWTagManager& tags, PWStyledText& text, const PWRange& paragraph);
    void TagPass(PWTagManager& tags, const PWRange& range);

    PWSPDocument& mDocument;
    PWUUID mCastMembers;
    std::set<std::string> mSeenNames;
};
