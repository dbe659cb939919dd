#include "xml/nodes/PageLayoutNode.h"

#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/values/PWMeasurement.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kPageLayout = "PageLayout";
constexpr std::string_view kBreaksAtSentences = "BreakDialogueAndActionAtSentences";
constexpr int kInch = 72;
constexpr int kLeastBodyHeight = 12;
constexpr int kPaperDigits = 2;
constexpr double kPaperPrecision = 100;

struct Margin {
    std::string_view name;
    int fallback;
    int (PWMultiPageText::*get)() const;
    void (PWMultiPageText::*set)(int);
};

constexpr Margin kMargins[] = {
    {"TopMargin", kInch, &PWMultiPageText::GetTopMargin, &PWMultiPageText::SetTopMargin},
    {"BottomMargin", kInch, &PWMultiPageText::GetBottomMargin, &PWMultiPageText::SetBottomMargin},
    {"HeaderMargin", kInch / 2, &PWMultiPageText::GetHeaderMargin, &PWMultiPageText::SetHeaderMargin},
    {"FooterMargin", kInch / 2, &PWMultiPageText::GetFooterMargin, &PWMultiPageText::SetFooterMargin},
};

constexpr XMLWord<DocumentLeading> kLeadings[] = {
    {"VeryTight", DocumentLeading::VeryTight},
    {"Tight", DocumentLeading::Tight},
    {"Normal", DocumentLeading::Normal},
    {"Loose", DocumentLeading::Loose},
};

void ReadPageSize(PWXML& xml, PWMultiPageText& text) {
    const PWXMLReadNode node(xml, "PageSize");
    const auto read = [&](std::string_view name) {
        return std::round(ParseDecimal(xml.GetAttribute(name)).value_or(0) * kPaperPrecision) / kPaperPrecision;
    };
    if (node && read("Width") > 0 && read("Height") > 0)
        text.SetPageSize(read("Width"), read("Height"));
}

void ReadMargins(const PWXML& xml, PWMultiPageText& text) {
    const auto read = [&](const Margin& margin) {
        const int points = xml.GetAttributeInt(margin.name);
        return points < 0 ? margin.fallback : points;
    };
    const auto& [top, bottom, header, footer] = kMargins;
    const double bodyHeight = PWMeasurement(text.GetPaperHeight()).GetAsPoints() - std::max(read(top), read(header)) -
                              std::max(read(bottom), read(footer));
    for (const Margin& margin : kMargins)
        (text.*margin.set)(bodyHeight >= kLeastBodyHeight ? read(margin) : margin.fallback);
}

PWColor ReadColor(const PWXML& xml, std::string_view name, const PWColor& fallback) {
    const PWColor color = ParseColor(xml.GetAttribute(name), fallback);
    return color.IsValid() && color != PWColor::kUnset ? color : fallback;
}

void WriteCommonLayout(PWXML& xml, const PWMultiPageText& text) {
    for (const Margin& margin : kMargins)
        xml.SetAttribute(margin.name, (text.*margin.get)());
    xml.SetAttribute("DocumentLeading", FormatWord(kLeadings, text.GetDocumentLeading()));
    xml.SetAttribute("UsesSmartQuotes", FormatYesNo(text.GetSmartQuotes()));
    if (const PWColor color = text.GetTextColorValue(); color != PWColor::kBlack)
        xml.SetAttribute("ForegroundColor", FormatColor(color));
    // Black pages are kept for any text but black, or white words would come back on white paper.
    if (const PWColor color = text.GetPageColorValue();
        color != PWColor::kWhite && (color != PWColor::kBlack || color != text.GetTextColorValue()))
        xml.SetAttribute("BackgroundColor", FormatColor(color));
    xml.SetAttribute("InvisiblesColor", FormatColor(text.GetInvisiblesColor()));

    const PWXMLNewNode size(xml, "PageSize");
    xml.SetAttribute("Width", FormatDecimal(text.GetPaperWidth(), kPaperDigits));
    xml.SetAttribute("Height", FormatDecimal(text.GetPaperHeight(), kPaperDigits));
}

bool IsBasicElementName(std::string_view name) {
    constexpr std::string_view kNames[] = {kGeneralElementName,   kSceneHeadingElementName,  kActionElementName,
                                           kCharacterElementName, kParentheticalElementName, kDialogueElementName,
                                           kTransitionElementName};
    return std::ranges::any_of(kNames,
                               [&](std::string_view basic) { return PWStringUtils::EqualsNoCase(basic, name); });
}

void ReadAutoCastList(PWXML& xml, PWSPText& text) {
    const PWXMLReadNode node(xml, "AutoCastList");
    if (!node)
        return;
    PWSPTextData& data = text.GetData();
    const PWElementList& elements = *text.GetElementList();
    if (const std::string& name = xml.GetAttribute("CastListElement"); elements.FindElementByName(name))
        data.castListElementName =
            IsBasicElementName(name) && elements.FindElementByName(kCastListElementName) ? kCastListElementName : name;
    if (GetFormatVersion(xml) == 1)
        data.usesCastList = ParseYesNo(xml.GetAttribute("AutomaticallyGenerate"), true);
}

} // namespace

void PWXMLPageLayoutNode::ReadPageLayout() {
    const PWXMLReadNode node(mXML, kPageLayout);
    ReadLayout();
}

void PWXMLPageLayoutNode::WritePageLayout() const {
    const PWXMLNewNode node(mXML, kPageLayout);
    WriteLayout();
}

void PWXMLPageLayoutNode::ReadLayout() {
    PWXML& xml = mXML;
    PWMultiPageText& text = GetText();
    ReadPageSize(xml, text);
    ReadMargins(xml, text);
    text.SetDocumentLeading(
        ParseWord(kLeadings, xml.GetAttribute("DocumentLeading")).value_or(DocumentLeading::Normal));
    text.SetSmartQuotes(ParseYesNo(xml.GetAttribute("UsesSmartQuotes"), true));
    text.SetPageColor(ReadColor(xml, "BackgroundColor", PWColor::kWhite));
    text.SetTextColor(ReadColor(xml, "ForegroundColor", PWColor::kBlack));
    text.SetInvisiblesColor(ReadColor(xml, "InvisiblesColor", palette::kGray));
}

void PWXMLPageLayoutNode::WriteLayout() const {
    WriteCommonLayout(mXML, GetText());
}

PWMultiPageText& PWXMLSPPageLayoutNode::GetText() const {
    return mText;
}

void PWXMLSPPageLayoutNode::ReadLayout() {
    PWXMLPageLayoutNode::ReadLayout();
    mText.SetBreakDialogueAndActionAtSentences(ParseYesNo(GetXML().GetAttribute(kBreaksAtSentences), true));
    ReadAutoCastList(GetXML(), mText);
}

void PWXMLSPPageLayoutNode::WriteLayout() const {
    PWXMLPageLayoutNode::WriteLayout();
    PWXML& xml = GetXML();
    const PWSPText& text = mText;
    xml.SetAttribute(kBreaksAtSentences, FormatYesNo(text.GetBreakDialogueAndActionAtSentences()));

    // Reading turns whatever served as cast lists into this element, so these never vary.
    const PWXMLNewNode castList(xml, "AutoCastList");
    xml.SetAttribute("AddParentheses", FormatYesNo(true));
    xml.SetAttribute("AutomaticallyGenerate", FormatYesNo(true));
    xml.SetAttribute("CastListElement", kCastListElementName);
}
