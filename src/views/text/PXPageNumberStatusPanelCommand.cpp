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
        ui.SetText(fmt::format("{}{}{}{}{}", mText->GetLineLabel(pw::textinterface::range::SELECTION_ACTIVE_END), gap,
                               of, gap, mText->FormatNumberLabel(CountPages() - 1)));
    }
    return true;
}

int PXPageNumberStatusPanelCommand::CountPages() const {
    if (mRestLayout.IsLaidOut(*mText))
        return mText->CountPages();
    mRestLayout.Start(*mText);
    return mText->CountPageAreas(false);
}
