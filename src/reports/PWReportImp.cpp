#include "reports/PWReportImp.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/styles/PWTabStop.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "reports/PWReportPrefs.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/pages/PWHeaderMgr.h"
#include "text/pages/PWMultiPageText.h"

#include <algorithm>
#include <utility>

PWReportImp::PWReportImp(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                         PWReportPrefs& prefs)
    : mPrefs(prefs), mOutputText(outputText), mScriptText(scriptText),
      mSavedSelection(scriptText.ResolveRange(PWSelectionRangeSpec())), mSavedScroll(scriptText.GetScrollPosition()),
      mDocumentTitle(documentTitle) {
    mScriptText.BeginUpdate();
    if (mOutputText)
        mOutputText->BeginUpdate();
}

PWReportImp::~PWReportImp() {
    WriteGatheredLines();
    mScriptText.SetSelection(PWRangeSpec(mSavedSelection), false);
    mScriptText.SetScrollPosition(mSavedScroll);
    mScriptText.EndUpdate(true);
    if (mOutputText)
        mOutputText->EndUpdate(true);
}

PWRunResult PWReportImp::Run() {
    PWIncrementalActionRunner runner(GetReportName(), GetProgressMessage(), *this, true);
    return runner.Run();
}

std::string PWReportImp::GetTitle() const {
    const std::size_t dot = mDocumentTitle.rfind('.');
    return mDocumentTitle.substr(0, dot) + GetTitleSuffix();
}

PWScript& PWReportImp::GetScript() const {
    return *mScriptText.GetScript();
}

PWReportImp::GatheredLines::~GatheredLines() {
    if (--mReport.mGathering == 0)
        mReport.WriteGatheredLines();
}

void PWReportImp::WriteGatheredLines() const {
    if (mGatheredLines.empty())
        return;
    const std::string lines = std::exchange(mGatheredLines, {});
    mOutputText->SetText(lines, PWRangeSpec(mOutputText->GetLength()));
}

void PWReportImp::AppendText(const std::string& text) {
    if (text.empty())
        return;
    // Only the Latin writing systems cover ASCII, and the detector looks for every other one: such a text is plain,
    // and the many short lines of a long report need not be analysed one by one.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        AppendPlainText(text);
        return;
    }
    const PWAttributedString& detected = mDetector.Detect(text);
    // Text that no font is detected for goes in as plain text would: in the insertion format.
    const bool plain = std::ranges::none_of(detected.GetAttr(), [](const PWAttributedString::Run& run) {
        return !run.first.IsNull() && !run.first.IsEmpty() && run.second.IsAnyValid();
    });
    if (plain) {
        AppendPlainText(text);
        return;
    }
    WriteGatheredLines();
    mOutputText->InsertAttributedText(detected, PWRangeSpec(mOutputText->GetLength()));
}

void PWReportImp::AppendPlainText(const std::string& text) {
    if (text.empty())
        return;
    if (mGathering > 0) {
        mGatheredLines += text;
        return;
    }
    WriteGatheredLines();
    mOutputText->SetText(text, PWRangeSpec(mOutputText->GetLength()));
}

PWAttributedString PWReportImp::MakeAttributedText(const std::string& text) {
    return mDetector.Detect(text);
}

void PWReportImp::ApplyElementFormat(PWStyledText& text, const PWReportElementFormat& format) {
    const PWSelectionRangeSpec selection;
    text.SetFontDesc(PWFontDesc(format.element.GetFont()), selection, false, false);
    text.SetParagraphSpec(format.element.GetParagraph(), selection);
    text.SetParagraphSpec(PWParagraphDesc::LeftIndent(format.GetLeftIndent() + format.extraIndent), selection);
    text.SetParagraphSpec(PWParagraphDesc::FirstIndent(-format.extraIndent), selection);
}

void PWReportImp::WriteTitle() {
    PWReportElementFormat title;
    title.element = mPrefs.GetElementPrefs().GetElement(1);
    ApplyElementFormat(title);
    AppendText(GetTitle());
    AppendPlainText("\r\r");
}

void PWReportImp::ExpandDualDialogue() {
    const PWNotificationCenter::ScopedIgnore silence;
    mScriptText.ExpandAllDualDialogue();
    GetScript().InvalidateSceneList();
    mExpandedDualDialogue = true;
}

void PWReportImp::CollapseDualDialogue() {
    if (!std::exchange(mExpandedDualDialogue, false))
        return;
    {
        const PWNotificationCenter::ScopedIgnore silence;
        mScriptText.CollapseAllDualDialogue();
        GetScript().InvalidateSceneList();
    }
    mScriptText.ScrollRangeIntoView(RevealMode::WithMargin, PWSelectionRangeSpec());
}

PWReportElementFormat PWReportImp::GetElementFormat(int id) const {
    return {mPrefs.GetElementPrefs().GetElement(id), 0};
}

int PWReportImp::GetOutputLength() const {
    return GetOutputText()->GetLength();
}

void PWReportImp::AddTabStop(PWStyledText& text, int position, int type) const {
    WriteGatheredLines();
    text.SetTabStop(PWTabStop(position, static_cast<PWTabType>(type), true), PWRangeSpec(text.GetLength()));
}

void PWReportImp::ClearTabStopsAtEnd() {
    WriteGatheredLines();
    const PWRangeSpec end(mOutputText->GetLength());
    for (PWTabStop stop : mOutputText->GetTabStops(end)) {
        stop.SetType(PWTabType::None);
        mOutputText->SetTabStop(stop, end);
    }
}

void PWReportImp::SetUpHeaderAndFooter(HeaderTitle title, bool endHeaderLine,
                                       const std::function<void(PWStyledText& header)>& extra) {
    WriteGatheredLines();
    auto* pages = dynamic_cast<PWMultiPageText*>(mOutputText);
    if (!pages)
        return;
    PWHeaderMgr& headers = pages->GetHeaderMgr();
    headers.SetHeaderVisible(true);
    headers.SetFooterVisible(true);
    headers.SetHeaderFirstPage(false);
    headers.SetFooterFirstPage(true);

    const PWRect printable = PWPrintAreaInfo().GetPrintableRect();
    const std::shared_ptr<PWStyledText> header = headers.CreateHeaderText(printable);
    const std::shared_ptr<PWStyledText> footer = headers.CreateFooterText(printable);
    header->DeleteText(PWDocumentRangeSpec());
    footer->DeleteText(PWDocumentRangeSpec());

    const PWReportElementFormat headerFormat = GetElementFormat(8);
    ApplyElementFormat(*header, headerFormat);
    const PWRangeSpec headerEnd(header->GetLength());
    if (title == HeaderTitle::Attributed)
        header->InsertAttributedText(MakeAttributedText(GetTitle()), headerEnd);
    else
        header->SetText(GetTitle(), headerEnd);
    AddTabStop(*header, headerFormat.GetRightIndent() - 1, static_cast<int>(PWTabType::Right));
    header->SetText("\t", PWRangeSpec(header->GetLength()));
    header->SetSelection(PWRangeSpec(header->GetLength()), false);
    header->InsertEmbeddedRef(PWEmbeddedHeaderObject("Page #", HeaderField::PageNumber));
    if (endHeaderLine)
        header->SetText("\r", PWRangeSpec(header->GetLength()));
    if (extra)
        extra(*header);

    ApplyElementFormat(*footer, GetElementFormat(9));
    footer->SetSelection(PWRangeSpec(footer->GetLength()), false);
    footer->InsertEmbeddedRef(PWEmbeddedHeaderObject("Date", HeaderField::Date));

    headers.SetHeaderText(*header);
    headers.SetFooterText(*footer);
}
