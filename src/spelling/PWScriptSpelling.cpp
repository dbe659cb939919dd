#include "spelling/PWScriptSpelling.h"

#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "text/styled/PWSpellCheckDocData.h"

#include <map>

std::shared_ptr<PWSPAutoSpellChecker> AcquireScriptSpellChecker(PWSPText& text,
                                                                const std::set<std::string>& vocabulary) {
    // By the text's address, which only one living text has; an entry whose checker has gone is made anew.
    static std::map<const PWSPText*, std::weak_ptr<PWSPAutoSpellChecker>> checkers;
    std::erase_if(checkers, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = checkers[&text].lock())
        return existing;
    auto manager = std::make_shared<PWSPTextSpellMgr>(&text, std::make_unique<PWIgnoreUncapInParentheticals>(text));
    manager->AddIgnoreWords(vocabulary);
    manager->RegisterIgnoredWords(text.GetSpellCheckData().ignoreAllWords);
    auto checker = std::make_shared<PWSPAutoSpellChecker>(text, manager);
    checkers[&text] = checker;
    return checker;
}
