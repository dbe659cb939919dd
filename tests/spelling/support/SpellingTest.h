#pragma once

#include "script/text/PWSPText.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "tests/platform/support/SpellingDictionaries.h"
#include "tests/script/support/ScriptFixture.h"

#include <string>
#include <vector>

/// The words of a text that carry the spelling mark, in order.
[[nodiscard]] std::vector<std::string> MarkedWords(const PWStyledText& text);

/// A script checked with the writer's own en-US dictionary.
class SpellingTest : public ScriptTest {
protected:
    /// A manager over the script's text, as the script window makes it.
    [[nodiscard]] std::shared_ptr<PWSPTextSpellMgr> MakeScriptManager();
    /// The words that its findings cover, with their kinds, as "2:word".
    [[nodiscard]] std::vector<std::string> Describe(const std::vector<PWSpellResult>& findings);

    TemporaryFolder folder;
    ScopedSpellingEngine engine{folder, SystemDataFolders()};
};
