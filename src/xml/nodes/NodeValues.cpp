#include "xml/nodes/NodeValues.h"

#include "core/color/PWColorUtils.h"
#include "text/PWTemporaryStyledText.h"
#include "xml/content/PWXMLText.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageDecimals = 3;
constexpr double kPageSteps = 1000;
/// Beyond any script, and small enough to be counted in eighths.
constexpr double kMostPages = 1e6;

} // namespace

PWColor ReadColor(const PWXML& xml, std::string_view attribute, const PWColor& fallback) {
    const PWColor color = ParseColor(xml.GetAttribute(attribute), fallback);
    return color.IsValid() ? color : fallback;
}

PWColor ReadPaletteColor(const PWXML& xml) {
    return PWColorUtils::ConvertLegacyColor(ReadColor(xml, "Color", PWColor::kUnset));
}

void WriteColorIfSet(PWXML& xml, const PWColor& color) {
    if (color != PWColor::kUnset)
        xml.SetAttribute("Color", FormatColor(color));
}

PWUUID ReadUUID(const PWXML& xml, std::string_view attribute) {
    return PWUUID(xml.GetAttribute(attribute));
}

std::string ReadTextOr(const PWXML& xml, std::string_view attribute, std::string_view fallback) {
    const std::string& text = xml.GetAttribute(attribute);
    return text.empty() ? std::string(fallback) : text;
}

std::optional<int> ReadDistance(const PWXML& xml, std::string_view attribute) {
    const std::optional<int> points = ParseInches(xml.GetAttribute(attribute));
    return points >= 0 ? points : std::nullopt;
}

double ReadPages(const PWXML& xml, std::string_view attribute) {
    const double pages = std::clamp(ParseDecimal(xml.GetAttribute(attribute)).value_or(0), -kMostPages, kMostPages);
    return std::round(pages * kPageSteps) / kPageSteps;
}

void WritePages(PWXML& xml, std::string_view attribute, double pages) {
    xml.SetAttribute(attribute, FormatDecimal(pages, kPageDecimals));
}

namespace {

/// The attributes of a paragraph's own format, which shape no character: an empty paragraph that has no others reads
/// as an empty string, whatever their values.
constexpr std::string_view kParagraphFormatNames[] = {"Alignment",    "Spacing",     "SpaceBefore", "Leading",
                                                      "LeftIndent",   "RightIndent", "FirstIndent", "StartsNewPage",
                                                      "OutlineLevel", "CanHide"};

/// Whether the current node holds nothing but one empty paragraph in a format of its own, as the writer gives an
/// empty string and most of a scene's character beats are.
bool HoldsOnlyAnEmptyParagraph(PWXML& xml) {
    const PWXMLNode* const current = xml.GetCurrentNode();
    const PWXMLNode* const paragraph = current ? current->firstChild : nullptr;
    if (!paragraph || paragraph->next || paragraph->type != PWXMLNodeType::Element || paragraph->name != "Paragraph" ||
        paragraph->firstChild)
        return false;
    return std::ranges::all_of(paragraph->attributes, [](const PWXMLNode::Attribute& attribute) {
        return std::ranges::find(kParagraphFormatNames, attribute.first) != std::end(kParagraphFormatNames);
    });
}

PWAttributedString ReadThroughText(PWXML& xml) {
    const auto text = std::make_shared<PWTemporaryStyledText>();
    PWXMLText(xml, *text).ReadParagraphs();
    return text->GetAttributedText();
}

} // namespace

PWAttributedString ReadAttributedString(PWXML& xml) {
    // A scene heading holds an empty beat for each character of its scene, and a text of its own for each would be
    // most of the reading of a saved script's scenes.
    if (HoldsOnlyAnEmptyParagraph(xml))
        return {};
    return ReadThroughText(xml);
}

void WriteAttributedString(PWXML& xml, const PWAttributedString& string) {
    // An empty string, as most of a scene's character beats are, is one empty paragraph in a new text's format, which
    // is written as it stands rather than through a text of its own.
    if (string.Empty()) {
        static const PWParagraphDesc blank = PWTemporaryStyledText().GetParagraphDesc(PWDocumentRangeSpec());
        const PWXMLNewNode node(xml, "Paragraph");
        PWXMLParagraphAttributes::WriteParagraphAttributes(xml, blank);
        return;
    }
    const auto text = std::make_shared<PWTemporaryStyledText>();
    text->SetAttributedText(string);
    PWXMLText(xml, *text).WriteParagraphs();
}

PWFontSpec ReadFontOver(PWXML& xml, PWFontSpec font) {
    PWFontDesc changes;
    ReadFontSpecElement(xml, changes);
    ApplyFontDesc(font, changes);
    return font;
}
