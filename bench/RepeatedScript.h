#pragma once

// The scripts that several benchmarks measure: one scene written again and again, so that a script of ten times
// the pages holds ten times the same work.

#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/elements/PWElement.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace bench {

inline constexpr int kScenesPerPage = 4;

using SceneLine = std::pair<ElementType, const char*>;

/// A night in a harbour office: a heading, an action and two short speeches.
inline constexpr SceneLine kHarbourScene[] = {
    {ElementType::SceneHeading, "INT. HARBOUR OFFICE - NIGHT"},
    {ElementType::Action, "She crosses the room to the window, and for a long while she says nothing."},
    {ElementType::Character, "ANNA"},
    {ElementType::Dialogue, "The boats are not coming back tonight, whatever he told you."},
    {ElementType::Character, "BEN"},
    {ElementType::Dialogue, "I know."},
};

/// A new script of that many pages, each of `scenesPerPage` copies of the scene.
inline std::shared_ptr<PWSPDocument> MakeRepeatedScript(std::int64_t pages, std::span<const SceneLine> scene,
                                                        int scenesPerPage = kScenesPerPage) {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    PWScript& script = *document->GetScript();
    PWTextBuilder builder(*script.GetText());
    for (std::int64_t copy = 0; copy < pages * scenesPerPage; ++copy) {
        for (const auto& [type, words] : scene) {
            builder.BeginParagraph(
                PWParagraphDesc::StyleSheetID(script.GetElementList().FindElementByType(type)->GetStyleSheetID()));
            builder.AppendText(words);
        }
    }
    return document;
}

} // namespace bench
