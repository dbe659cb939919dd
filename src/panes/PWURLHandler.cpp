#include "panes/PWURLHandler.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "panes/find/PWEngineFindReplace.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"
#include "platform/files/PWFileSpec.h"
#include "script/text/PWParDataFinder.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

/// "%20" becomes a space. A percent sign that begins no escape stays.
std::string DecodeEscapes(std::string_view text) {
    constexpr int kHexBase = 16;
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mayEscape = text[i] == '%' && i + 2 < text.size();
        const auto high = mayEscape ? ascii::HexValue(text[i + 1]) : std::nullopt;
        const auto low = mayEscape ? ascii::HexValue(text[i + 2]) : std::nullopt;
        if (high && low) {
            decoded += static_cast<char>(*high * kHexBase + *low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

bool PWURLHandler::HandleLink(std::string_view link) {
    constexpr std::string_view kScheme = "penwick://";
    if (!link.starts_with(kScheme))
        return false;
    link.remove_prefix(kScheme.size());
    if (link.ends_with('/'))
        link.remove_suffix(1);

    return std::ranges::all_of(PWStringUtils::Split(link, {";"}), [](const std::string& pair) {
        const std::vector<std::string> pieces = PWStringUtils::Split(pair, {"="});
        const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        return pieces.size() != 2 || PWURLHandler(displays ? displays->GetActiveTextDisplay() : nullptr)
                                         .HandleURL(pieces[0], DecodeEscapes(pieces[1]));
    });
}

bool PWURLHandler::HandleURL(std::string_view command, const std::string& argument) const {
    if (command == "script")
        return PWApp::GetApp() && PWApp::GetApp()->OpenDocumentIfExists(PWFileSpec(argument));
    if (!mDisplay || !mDisplay->GetStyledText())
        return false;
    if (command == "gototext")
        GoToText(argument);
    else if (command == "gotobookmark")
        GoToBookmark(argument);
    else
        return false;
    return true;
}

/// Searches from the selection on, and then from the start, without regard to case.
void PWURLHandler::GoToText(const std::string& words) const {
    PWSpecificEngineFindReplace engine(*mDisplay);
    engine.Reset();
    if (!engine.FindNext({.text = words})) {
        engine.StartFromBeginning();
        if (!engine.FindNext({.text = words}))
            return;
    }
    mDisplay->SelectRange(mDisplay->GetStyledText()->GetParagraphRange(mDisplay->GetSelection().start), true);
    mDisplay->SetSelectionAndReveal(RevealMode::WithMargin, pw::textinterface::range::SELECTION);
}

void PWURLHandler::GoToBookmark(const std::string& name) const {
    auto* text = dynamic_cast<PWSPText*>(mDisplay->GetStyledText());
    if (!text)
        return;
    PWParDataFinder bookmarks;
    bookmarks.Collect(ParDataKind::Bookmark, text);
    bookmarks.FindByName(name, *text);
    mDisplay->RefreshAll();
}
