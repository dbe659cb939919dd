#pragma once

#include <memory>
#include <set>
#include <string>

class PWSPAutoSpellChecker;
class PWSPText;

/// The one spell-as-you-type checker of each script text, shared by every window that shows the text and gone with
/// the last of them.
///
/// When it is made, the engine is told of the words that the script accepts: the trade's vocabulary that the
/// document lists, and the words that the writer ignored everywhere in this script.
[[nodiscard]] std::shared_ptr<PWSPAutoSpellChecker> AcquireScriptSpellChecker(PWSPText& text,
                                                                              const std::set<std::string>& vocabulary);
