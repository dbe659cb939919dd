#include "printing/script/PWPrintScript.h"

#include "document/PWSPDocument.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/print/PWPrintContextImp.h"
#include "printing/script/PageSelection.h"
#include "script/drawing/PWRunPainter.h"
#include "script/elements/PWElementList.h"
#include "tables/keys/PrintStrings.h"

namespace {

constexpr int kNameSize = 12;
/// The character's name ends just above the half inch at which a header begins.
constexpr int kNameBottom = 31;

/// Folding dual dialogue and opening it again is no change of the writer's.
PWScopedHandler KeepUnmodified(PWSPDocument& document) {
    return PWScopedHandler([&document, wasModified = document.IsModified()] {
        if (document.IsModified() != wasModified)
            document.SetModified(wasModified);
        document.UpdateAllViews();
    });
}

PWScopedHandler FoldDualDialogue(PWSPText& text) {
    const PWRange selection = text.GetSelectionOffsets();
    const int block = text.EndEditDualDialogue();
    if (block == PWStyledText::kNotFound)
        return {};
    return PWScopedHandler([&text, block, selection] {
        const PWScopedHandler keepOpen = text.KeepDualDialogueOpen();
        text.BeginEditDualDialogue(PWRangeSpec(block));
        text.SetSelection(selection);
    });
}

} // namespace

PWPrintScript::PWPrintScript(PWSPDocument& document, std::string_view range, bool includeTitlePage,
                             const PWSPText::OutputState& output)
    : PWPrintEngineObject(*document.GetScriptText()), mScript(*document.GetScriptText()),
      mKeepUnmodified(KeepUnmodified(document)), mTitlePageView(document.GetTitlePage()->LeaveSpeedView()), mHideNotes(document), mFoldDualDialogue(FoldDualDialogue(mScript)),
      mUnfoldTallDualDialogue(mScript.UnfoldDualDialogueTallerThan(mScript.GetPageTextHeight())),
      mOutput([&] { mScript.SetOutputState(output); }, [this] { mScript.SetOutputState({}); }) {
    const PWPageNavigator pages = SelectPages(mScript, range, PWPrintSettings::GetPrintSettings());
    if (!pages.HasPage())
        return;
    if (pages.IsBackwards())
        AddPages(mScript, pages);
    if (PWMultiPageText& titlePage = *document.GetTitlePage(); includeTitlePage)
        AddPages(titlePage, PWPageNavigator(titlePage.CountPages(), false, {}, titlePage));
    if (!pages.IsBackwards())
        AddPages(mScript, pages);
}

void PWPrintScript::PrintPage(PWPrintContextImp& context, int index) const {
    PWPrintEngineObject::PrintPage(context, index);
    const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    if (settings.characterNameOnPage && GetPage(index).text == &mScript)
        DrawCharacterName(context, settings.GetCharacterSides());
}

void PWPrintScript::DrawCharacterName(PWPrintContextImp& context, const std::string& name) const {
    const PWElement* found = mScript.GetElementList()->GetSceneHeadingElement();
    const PWElement& heading = found ? *found : PWElement::GetDefault();
    PWFontSpec font(heading.GetFontSpec().GetName(), kNameSize, PWStyleBits::Underline);
    font.SetTextColor(PWMarkerColor(mScript));

    PWGraphics graphics = context.CreateGraphics();
    const PWRect box(heading.GetParagraphSpec().GetLeftIndent(), kNameBottom - graphics.GetTextExtent(name, font).y,
                     GetPaperRect().width, GetPaperRect().height);
    graphics.DrawString(name, box, PWTextAlign::Left, font);
}

std::string PWPrintScript::GetJobName() const {
    return strings::kPrintJobScript.GetString();
}
