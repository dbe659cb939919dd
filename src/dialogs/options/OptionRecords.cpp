#include "dialogs/options/OptionRecords.h"

#include "core/PWCoreUtils.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

constexpr int kTightestLeading = static_cast<int>(DocumentLeading::VeryTight);

/// The manager and the record name their fields alike.
template <typename From, typename To>
void CopyTypewiseOptions(const From& from, To& to) {
    to.character = from.character;
    to.sceneHeading = from.sceneHeading;
    to.transition = from.transition;
    to.guessCharacters = from.guessCharacters;
    to.tabToCharacterExtension = from.tabToCharacterExtension;
    to.useWindow = from.useWindow;
    to.sortCharactersByDialogues = from.sortCharactersByDialogues;
    to.listSortOrder = from.listSortOrder;
    to.color = from.color;
}

} // namespace

PWDocumentOptions::PWDocumentOptions(PWStyledText& source)
    : smartQuotes(source.GetSmartQuotes()),
      lineSpacing(static_cast<int>(source.GetDocumentLeading()) - kTightestLeading), text(&source) {
    if (const auto* script = dynamic_cast<const PWSPText*>(text)) {
        isScript = true;
        breakAtSentences = script->GetBreakDialogueAndActionAtSentences();
    }
}

void PWDocumentOptions::Apply() const {
    auto* script = dynamic_cast<PWSPText*>(text);
    text->SetSmartQuotes(smartQuotes);
    if (const auto leading = static_cast<DocumentLeading>(lineSpacing + kTightestLeading);
        leading != text->GetDocumentLeading()) {
        const PWTextUpdateBlocker blocker(*text);
        text->SetDocumentLeading(leading);
        // The columns of dual dialogue take the leading when they are made.
        if (script) {
            const PWRange selection = script->GetSelectionOffsets();
            script->ExpandAllDualDialogue();
            script->CollapseAllDualDialogue();
            script->SetSelection(selection, false);
        }
    }
    if (script)
        script->SetBreakDialogueAndActionAtSentences(breakAtSentences);
}

bool PWDocumentOptions::operator==(const PWDocumentOptions& other) const {
    return smartQuotes == other.smartQuotes && lineSpacing == other.lineSpacing &&
           breakAtSentences == other.breakAtSentences;
}

PWHeaderFooterOptions PWHeaderFooterOptions::Load(const PWHeaderMgr& manager) {
    return {.showHeader = manager.IsHeaderVisible(),
            .headerOnFirstPage = manager.IsHeaderOnFirstPage(),
            .showFooter = manager.IsFooterVisible(),
            .footerOnFirstPage = manager.IsFooterOnFirstPage(),
            .startingPageNumber = manager.GetStartingPage() + 1};
}

void PWHeaderFooterOptions::Apply(PWHeaderMgr& manager) const {
    manager.SetHeaderVisible(showHeader);
    manager.SetFooterVisible(showFooter);
    manager.SetHeaderFirstPage(headerOnFirstPage);
    manager.SetFooterFirstPage(footerOnFirstPage);
    manager.SetStartingPage(startingPageNumber - 1);
}

PWSceneNumberOptions PWSceneNumberOptions::Load(const PWSceneNumberMgr& manager) {
    PWFontSpec font = manager.GetFontSpec();
    font.SetName(PWFontMappingMgr::GetInstance()->GetMappedFontName(font.GetName()));
    return {.showOnLeft = manager.GetShowOnLeft(),
            .showOnRight = manager.GetShowOnRight(),
            .leftLocation = PWMeasurement(manager.GetLeftLocation(), PWMeasurementUnit::Points),
            .rightLocation = PWMeasurement(manager.GetRightLocation(), PWMeasurementUnit::Points),
            .font = font};
}

void PWSceneNumberOptions::Apply(PWSceneNumberMgr& manager) const {
    manager.SetShowOnLeft(showOnLeft);
    manager.SetShowOnRight(showOnRight);
    manager.SetLeftLocation(PWCoreUtils::Round(leftLocation.GetAsPoints()));
    manager.SetRightLocation(PWCoreUtils::Round(rightLocation.GetAsPoints()));
    manager.SetFontSpec(font);
}

bool PWSceneNumberOptions::operator==(const PWSceneNumberOptions& other) const {
    return showOnLeft == other.showOnLeft && showOnRight == other.showOnRight &&
           leftLocation.GetAsInches() == other.leftLocation.GetAsInches() &&
           rightLocation.GetAsInches() == other.rightLocation.GetAsInches() && font == other.font;
}

PWTypewiseOptions PWTypewiseOptions::Load() {
    PWTypewiseOptions options;
    if (const PWTypewiseMgr* manager = PWTypewiseMgr::GetInstance())
        CopyTypewiseOptions(*manager, options);
    return options;
}

void PWTypewiseOptions::Apply() const {
    if (PWTypewiseMgr* manager = PWTypewiseMgr::GetInstance()) {
        CopyTypewiseOptions(*this, *manager);
        manager->SavePreferences();
    }
}
