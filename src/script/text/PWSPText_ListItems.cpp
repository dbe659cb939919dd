#include "script/text/PWSPText.h"

#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"

using namespace attributes;
using pw::textinterface::range::SELECTION;

PWRange PWSPText::InsertListItemParagraph(const PWUUID& itemId) {
    const auto item = GetScript() ? GetScript()->FindListItemById(itemId) : nullptr;
    if (!item)
        return {};
    const auto* title = item->FindValue(kTitle);
    const PWRange inserted = ReplaceText((title ? title->Get() : std::string()) + "\r", SELECTION);
    const PWElementList& elements = GetScript()->GetElementList();
    const auto* style = item->FindValue(kStyleID);
    const PWElement* element = style ? elements.FindElementByStyleSheetID(PWStyleSheetID(style->Get())) : nullptr;
    if (!element)
        element = elements.FindOutlineElement();
    if (element)
        ApplyElement(*element, PWRangeSpec(inserted.start));
    GetParagraphRuns().CreateRun(PWTextPosition(inserted.start)).AddLink(itemId);
    return inserted;
}
