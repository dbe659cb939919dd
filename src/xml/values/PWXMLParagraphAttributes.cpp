#include "xml/values/PWXMLParagraphAttributes.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/ElementType.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <array>

namespace {

/// More than any page holds.
constexpr int kMaxSpaceBefore = 10'000;

constexpr XMLWord<PWAlignment> kAlignments[] = {
    {"Left", PWAlignment::Left}, {"Center", PWAlignment::Center},       {"Right", PWAlignment::Right},
    {"Full", PWAlignment::Full}, {"ForceLeft", PWAlignment::ForceLeft}, {"ForceRight", PWAlignment::ForceRight},
};
constexpr XMLWord<int> kSpacings[] = {
    {"1", PWSpacing::Single}, {"1", PWSpacing::One},    {"1.5", PWSpacing::OneAndAHalf},
    {"2", PWSpacing::Double}, {"3", PWSpacing::Triple},
};
constexpr XMLWord<int> kLeadings[] = {
    {"Very Tight", PWLeading::VeryTight},
    {"Tight", PWLeading::Tight},
    {"Regular", PWLeading::Regular},
    {"Loose", PWLeading::Loose},
};

struct Indent {
    std::string_view name;
    int (PWParagraphSpec::*get)() const;
    void (PWParagraphSpec::*set)(int);
    bool (PWParagraphDesc::*isValid)() const;
};

constexpr Indent kIndents[] = {
    {"LeftIndent", &PWParagraphSpec::GetLeftIndent, &PWParagraphSpec::SetLeftIndent,
     &PWParagraphDesc::IsLeftIndentValid},
    {"RightIndent", &PWParagraphSpec::GetRightIndent, &PWParagraphSpec::SetRightIndent,
     &PWParagraphDesc::IsRightIndentValid},
    {"FirstIndent", &PWParagraphSpec::GetFirstIndent, &PWParagraphSpec::SetFirstIndent,
     &PWParagraphDesc::IsFirstIndentValid},
};

void ReadAlignment(std::string_view text, PWParagraphDesc& format) {
    for (const auto& [word, alignment] : kAlignments) {
        if (word.size() == text.size() && PWStringUtils::EqualsNoCase(word, text))
            format.SetAlignment(alignment);
    }
}

void SetUnlessEmpty(PWXML& xml, std::string_view name, std::string_view value) {
    if (!value.empty())
        xml.SetAttribute(name, value);
}

} // namespace

void PWXMLParagraphAttributes::ReadParagraphAttributes(const PWXML& xml, PWParagraphDesc& format,
                                                       std::string_view typeName) {
    ReadAlignment(xml.GetAttribute("Alignment"), format);
    if (const auto spacing = ParseWord(kSpacings, xml.GetAttribute("Spacing")))
        format.SetSpacing(*spacing);
    if (const int space = xml.GetAttributeInt("SpaceBefore"); space >= 0)
        format.SetSpaceBefore(std::min(space, kMaxSpaceBefore));
    if (const auto leading = ParseWord(kLeadings, xml.GetAttribute("Leading")))
        format.SetLeading(*leading);
    for (const Indent& indent : kIndents) {
        if (const auto points = ParseInches(xml.GetAttribute(indent.name)))
            (format.*indent.set)(*points);
    }
    if (const std::string& newPage = xml.GetAttribute("StartsNewPage"); !newPage.empty())
        format.SetNewPage(ParseYesNo(newPage));
    if (typeName.empty()) {
        format.SetOutlineLevel(xml.GetAttribute("OutlineLevel").empty() ? OutlineLevel::Script
                                                                        : xml.GetAttributeInt("OutlineLevel"));
        format.SetCanHide(ParseYesNo(xml.GetAttribute("CanHide")));
    }
}

void PWXMLParagraphAttributes::WriteParagraphAttributes(PWXML& xml, const PWParagraphDesc& format,
                                                        std::string_view typeName) {
    SetUnlessEmpty(xml, "Type", typeName);
    if (format.IsAlignmentValid())
        SetUnlessEmpty(xml, "Alignment", FormatWord(kAlignments, format.GetAlignment()));
    if (format.IsSpacingValid())
        SetUnlessEmpty(xml, "Spacing", FormatWord(kSpacings, format.GetSpacing()));
    if (format.IsSpaceBeforeValid())
        xml.SetAttribute("SpaceBefore", format.GetSpaceBefore());
    if (format.IsLeadingValid())
        SetUnlessEmpty(xml, "Leading", FormatWord(kLeadings, format.GetLeading()));
    for (const Indent& indent : kIndents) {
        if ((format.*indent.isValid)())
            xml.SetAttribute(indent.name, PWStringUtils::GetInchesStringFromPoints((format.*indent.get)()));
    }
    if (format.IsPageBreakValid())
        xml.SetAttribute("StartsNewPage", FormatYesNo(format.GetNewPage()));
    if (typeName.empty() && format.IsOutlineLevelValid())
        xml.SetAttribute("OutlineLevel", format.GetOutlineLevel());
    if (typeName.empty() && format.IsCanHideValid() && format.GetCanHide())
        xml.SetAttribute("CanHide", FormatYesNo(true));
}

bool PWXMLParagraphAttributes::WritesAlike(const PWParagraphDesc& format, const PWParagraphDesc& other) {
    // Every validity that the writing above consults, and all the values: stricter than need be, never looser.
    const auto validities = [](const PWParagraphDesc& each) {
        return std::array{each.IsAlignmentValid(),   each.IsSpacingValid(),    each.IsSpaceBeforeValid(),
                          each.IsLeadingValid(),     each.IsLeftIndentValid(), each.IsRightIndentValid(),
                          each.IsFirstIndentValid(), each.IsPageBreakValid(),  each.IsOutlineLevelValid(),
                          each.IsCanHideValid()};
    };
    return validities(format) == validities(other) &&
           static_cast<const PWParagraphSpec&>(format) == static_cast<const PWParagraphSpec&>(other);
}
