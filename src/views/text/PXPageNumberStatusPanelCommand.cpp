#include "views/text/PXPageNumberStatusPanelCommand.h"

#include "core/ranges/RangeSpecs.h"
#include "tables/keys/NumberedStrings.h"
#include "text/PWStyledText.h"
#include "views/text/PXRestLayout.h"

#include <fmt/format.h>

bool PXPageNumberStatusPanelCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(mText != nullptr);
    if (mText) {
        ui.SetText(fmt::format("{}  {}  {}", mText->GetLineLabel(pw::textinterface::range::SELECTION_ACTIVE_END),
                               strings::kPageCountOf.GetString(), mText->FormatNumberLabel(CountPages() - 1)));
    }
    return true;
}

int PXPageNumberStatusPanelCommand::CountPages() const {
    if (mRestLayout.IsLaidOut(*mText))
        return mText->CountPages();
    mRestLayout.Start(*mText);
    return mText->CountPageAreas(false);
}
