#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "script/drawing/PWMarginWriter.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageMarksWatch.h"
#include "script/pagination/PWSPHeaderDisplayObject.h"
#include "script/pagination/ScriptPageBreaks.h"
#include "script/revisions/RevisionLevels.h"
#include "script/text/PWSPText.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/layout/Line.h"
#include "textengine/layout/Pages.h"

namespace {

constexpr int kDualDialogueEditGap = 10;

/// Where the text area of the page that is being broken ends.
int FindPageBottom(textengine::TextRecord& engine, const textengine::PageBreak& pageBreak) {
    return textengine::GetPageRectWithMargins(engine, pageBreak.before.back()->area).bottom;
}

/// Breaks a script's pages while the script shows none. Its offsets are the script's, so it goes by that.
class ScriptMirror : public PWStyledTextPaginated {
public:
    /// `laidOut` follows each pass of layout.
    ScriptMirror(const PWSPText& script, std::function<void()> laidOut)
        : mScript(script), mLaidOut(std::move(laidOut)) {}

protected:
    [[nodiscard]] int ChoosePageBreak(const textengine::PageBreak& pageBreak) override {
        return PWSPPaginationHook(mScript, pageBreak, FindPageBottom(EngineRef(), pageBreak));
    }
    [[nodiscard]] int GetPageTopRoom(int page, int pageStart) const override {
        return PWSPMeasureTopMarksRoom(mScript, *this, page, pageStart);
    }
    void OnLaidOut(const textengine::LayoutChange& change) override {
        PWStyledTextPaginated::OnLaidOut(change);
        mLaidOut();
    }

private:
    const PWSPText& mScript;
    std::function<void()> mLaidOut;
};

} // namespace

int PWSPText::ChoosePageBreak(const textengine::PageBreak& pageBreak) {
    return PWSPPaginationHook(*this, pageBreak, FindPageBottom(EngineRef(), pageBreak));
}

int PWSPText::GetPageTopRoom(int page, int pageStart) const {
    return PWSPMeasureTopMarksRoom(*this, *this, page, pageStart);
}

void PWSPText::OnLaidOut(const textengine::LayoutChange& change) {
    PWMultiPageText::OnLaidOut(change);
    if (IsScriptsOwnText())
        mMarksWatch->Reconcile();
    Post(notifications::kDocumentWasPaginated);
}

int PWSPText::GetMarkLineHeight() const {
    const PWFontSpec& font = GetMoreContinued()->GetFontSpec();
    const PWGraphicsFactory* factory = &PWGraphicsFactory::Get();
    if (!mMarkLine || mMarkLine->font != font || mMarkLine->factory != factory) {
        const std::unique_ptr<PWGraphics> measuring = PWGraphics::CreateMeasuringGraphics();
        const int height = PWMarginWriter(*this, *measuring, font).GetLineHeight();
        mMarkLine = MeasuredMarkLine{font, factory, height};
    }
    return mMarkLine->height;
}

int PWSPText::GetDualDialogueEditGap(int offset) const {
    return mDualDialogueEdit.IsOpen() && offset == mDualDialogueEdit.range.start ? kDualDialogueEditGap : 0;
}

void PWSPText::CreateLinkedText() {
    // Either text may be the first to lay out what an edit left, so either has the marks reconciled.
    AdoptMirror(std::make_shared<ScriptMirror>(*this, [this] {
        if (IsScriptsOwnText())
            mMarksWatch->Reconcile();
    }));
}

std::string PWSPText::FormatNumberLabel(int page) const {
    if (!GetLockedPageMgr().HasLockedPages())
        return PWMultiPageText::FormatNumberLabel(page);
    return GetLineLabel(PWTextPosition(GetPageRangeOfLinked(page).start));
}

std::string PWSPText::GetLineLabel(const PWTextPosition& position) const {
    const PWLockedPageMgr& lockedPages = GetLockedPageMgr();
    return lockedPages.HasLockedPages() ? lockedPages.GetPageNumberString(position)
                                        : PWMultiPageText::GetLineLabel(position);
}

int PWSPText::ParseNumberLabel(const std::string& label) const {
    if (GetLockedPageMgr().HasLockedPages()) {
        const int start = GetLockedPageMgr().FindPageByLabel(label);
        return start == PWLockedPageMgr::kNotFound ? kNotFound : GetPageNumberAt(PWTextPosition(start));
    }
    std::string_view rest = label;
    const std::optional<std::int64_t> number = PWStringUtils::ScanInteger(rest);
    if (!number || !PWStringUtils::Trimmed(rest).empty())
        return kNotFound;
    const int startingPage = GetHeaderMgr().GetStartingPage();
    const std::int64_t page = *number > startingPage ? *number - startingPage - 1 : 0;
    return page < CountPages() ? static_cast<int>(page) : kNotFound;
}

bool PWSPText::HasLockedPageSuffix(int page) const {
    const std::string label = FormatNumberLabel(page);
    std::string_view rest = label;
    return GetLockedPageMgr().HasLockedPages() && PWStringUtils::ScanInteger(rest) && !rest.empty();
}

int PWSPText::GetPageRevisionIndex(int page) const {
    return PWGetPageRevisionLevel(*this, page);
}

std::unique_ptr<PWHeaderDisplayObject> PWSPText::CreateHeaderDisplay(HeaderField field) {
    return std::make_unique<PWSPHeaderDisplayObject>(field, *this);
}
