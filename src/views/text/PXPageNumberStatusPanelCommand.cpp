#include "views/text/PXPageNumberStatusPanelCommand.h"

#include "core/ranges/RangeSpecs.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/WindowStrings.h"
#include "text/PWStyledText.h"
#include "views/text/PXRestLayout.h"

#include <fmt/format.h>

bool PXPageNumberStatusPanelCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(mText != nullptr);
    if (mText) {
        // A script's window sets the word apart by two blanks, a text document's by one.
        const bool isScript = mWindow == Window::Script;
        const std::string_view gap = isScript ? "  " : " ";
        const std::string of = isScript ? strings::kPageCountOf.GetString() : strings::kPageOf.GetString();
        // The label first: finding its page may lay out the rest of the text, after which the count is exact.
        const std::string current = mText->GetLineLabel(pw::textinterface::range::SELECTION_ACTIVE_END);
        ui.SetText(fmt::format("{}{}{}{}{}", current, gap, of, gap, mText->FormatNumberLabel(CountPages() - 1)));
    }
    return true;
}

int PXPageNumberStatusPanelCommand::CountPages() const {
    if (mRestLayout.IsLaidOut(*mText))
        return mText->CountPages();
    mRestLayout.Start(*mText);
    return mText->CountPageAreas(false);
}
