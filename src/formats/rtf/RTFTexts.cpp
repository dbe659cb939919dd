#include "formats/rtf/RTFTexts.h"

#include "core/strings/PWStringUtils.h"
#include "formats/import/ImportedParagraph.h"
#include "platform/graphics/PWBitmap.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/elements/PWElementList.h"
#include "script/text/ParagraphFormats.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/styled/PWStyleWalker.h"
#include "text/styled/PWTextBuilder.h"

#include "textengine/model/FontRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

#include <algorithm>

namespace pw::rtf {
namespace {

constexpr int kNarrowestColumn = 36;

ParagraphFormat FormatOfParagraph(const PWStyledText& text, int offset, const PWElementList* elements) {
    const PWParagraphDesc format = text.GetParagraphDesc(PWRangeSpec(offset));
    const PWElement* element =
        elements ? elements->FindElementByStyleSheetID(PWStyleSheetID(text.GetParagraphStyleSheetAt(offset))) : nullptr;
    return {.style = element ? element->GetName() : std::string(),
            .leftIndent = format.GetLeftIndent(),
            .rightIndent = text.GetPageAreaRect().GetWidth() - format.GetRightIndent(),
            .firstIndent = format.GetFirstIndent(),
            .spaceBefore = format.GetSpaceBefore(),
            .spacing = format.GetSpacing(),
            .alignment = format.GetAlignment(),
            .newPage = format.GetNewPage()};
}

/// The font that the writer chose, which a face missing here keeps as its name while another stands in for it: the
/// reader of the file may well have it.
std::string WrittenFontName(const PWStyledText& text, const PWStyleWalker& run) {
    const textengine::FontRecord& font = textengine::GetFontRecord(text.GetEngineRef(), run.GetStyle().fontIndex);
    return font.name.empty() ? run.GetFontName() : PWStringUtils::GetUTF8FromWideChars(font.name);
}

PWFontDesc FormatOfRun(const PWStyledText& text, const PWStyleWalker& run) {
    // A tracked deletion must not pass for text that stands.
    const std::int64_t struck = run.GetTrackedDeletionNumber() ? PWStyleBits::Strikeout : PWStyleBits::Plain;
    PWFontDesc format = PWFontDesc::StyleExactly(run.GetStyleBits() | struck);
    format.SetName(WrittenFontName(text, run));
    format.SetSize(run.GetPointSize());
    if (run.GetTextColor() != PWColor::kBlack)
        format.SetTextColor(run.GetTextColor());
    if (run.GetBackColor() != PWColor::kWhite)
        format.SetBackColor(run.GetBackColor());
    return format;
}

void AddParagraphs(Document& document, const PWStyledText& text, const PWElementList* elements);

void AddPicture(Paragraph& paragraph, const PWEmbeddedImage& image) {
    if (const std::shared_ptr<const PWBitmap> bitmap = image.GetBitmap())
        paragraph.runs.push_back({.text = {}, .picture = bitmap->EncodePNG(), .pictureSize = image.GetSize()});
}

void AddParagraph(Document& document, const PWStyledText& text, const PWRange& words, const PWElementList* elements) {
    Paragraph paragraph{FormatOfParagraph(text, words.start, elements), {}};
    bool isDualDialogue = false;
    for (PWStyleWalker run(text, words); !words.IsEmpty() && run.Current();) {
        const PWEmbeddedRef object(run.GetStyleRef());
        if (object.GetKind() == EmbedKind::DualDialogue) {
            const PWEmbeddedDualDialogue block(nullptr, object);
            AddParagraphs(document, *block.GetLeftText(), elements);
            AddParagraphs(document, *block.GetRightText(), elements);
            isDualDialogue = true;
        } else if (object.GetKind() == EmbedKind::Image) {
            AddPicture(paragraph, PWEmbeddedImage(run.GetStyleRef()));
        } else if (!run.GetStyleRef()) {
            std::string characters = text.GetText(run.GetClippedRange(), kAsDisplayed);
            PWStringUtils::MakeStraightQuotes(characters);
            paragraph.runs.push_back({std::move(characters), FormatOfRun(text, run)});
        }
    }
    if (!isDualDialogue || !paragraph.runs.empty())
        document.paragraphs.push_back(std::move(paragraph));
}

void AddParagraphs(Document& document, const PWStyledText& text, const PWElementList* elements) {
    for (int start = 0; start <= text.GetLength();) {
        const PWRange words = GetParagraphWords(text, start);
        AddParagraph(document, text, words, elements);
        start = words.end + 1;
    }
}

PWParagraphDesc ToParagraphDesc(const ParagraphFormat& format, std::optional<int> pageWidth) {
    PWParagraphDesc desc = PWParagraphDesc::Alignment(format.alignment);
    desc.SetSpaceBefore(std::max(format.spaceBefore, 0));
    desc.SetSpacing(format.spacing);
    desc.SetNewPage(format.newPage);
    if (!pageWidth)
        return desc;
    const int left = std::max(format.leftIndent, 0);
    const int first = std::max(format.firstIndent, -left);
    const int right = *pageWidth - std::max(format.rightIndent, 0);
    if (right - left - std::max(first, 0) >= kNarrowestColumn) {
        desc.SetLeftIndent(left);
        desc.SetFirstIndent(first);
        desc.SetRightIndent(right);
    }
    return desc;
}

} // namespace

Document FromText(const PWStyledText& text, const PWElementList* elements) {
    Document document;
    AddParagraphs(document, text, elements);
    return document;
}

void AppendToText(const Document& document, PWStyledText& text, bool withIndents) {
    const auto pageWidth = withIndents ? std::optional(text.GetPageAreaRect().GetWidth()) : std::nullopt;
    PWTextBuilder builder(text);
    for (const Paragraph& paragraph : document.paragraphs) {
        builder.BeginParagraph(ToParagraphDesc(paragraph.format, pageWidth));
        for (const Run& run : paragraph.runs)
            AppendImportedRun(builder, run.text, run.format);
    }
}

} // namespace pw::rtf
