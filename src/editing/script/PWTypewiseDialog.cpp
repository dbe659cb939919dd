#include "editing/script/PWTypewiseDialog.h"

#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/PWTypewiseMgr.h"

namespace {

/// The element whose capitals a list's page follows.
ElementType GetElementOf(TypewiseKind kind) {
    if (kind == TypewiseKind::Locations || kind == TypewiseKind::TimesOfDay)
        return ElementType::SceneHeading;
    return kind == TypewiseKind::Transitions ? ElementType::Transition : ElementType::Character;
}

} // namespace

PWTypewiseDialog::PWTypewiseDialog(PWSPText& text) : mText(text), mSaved(text.GetData()) {
    PWAnalytics::TrackEvent("Typewise", {}, {});
}

std::unique_ptr<PWNameListAdapter> PWTypewiseDialog::GetAdapterForKind(TypewiseKind kind) const {
    return mText.GetData().GetAdapter(kind);
}

bool PWTypewiseDialog::IsCurrentListAllCaps() const {
    const PWElementList* elements = mText.GetElementList();
    const PWElement* element = elements ? elements->FindElementByType(GetElementOf(mKind)) : nullptr;
    return element && element->GetFontSpec().HasStyle(PWStyleBits::AllCaps);
}

void PWTypewiseDialog::SortCurrentList() {
    const PWWaitCursor wait;
    mModified = true;
    GetAdapterForKind(mKind)->Sort(&PWNameObject::IsNameLess);
}

void PWTypewiseDialog::RebuildCurrentList() {
    mModified = true;
    PWTypewiseMgr::RebuildLists(mText, mKind);
}

void PWTypewiseDialog::ReplaceCurrentList(const std::vector<std::string>& names) {
    PWTypewiseMgr::ReplaceList(mText, names, mKind);
}

void PWTypewiseDialog::RestoreLists() {
    mModified = false;
    static_cast<PWTypewiseLists&>(mText.GetData()) = mSaved;
}
