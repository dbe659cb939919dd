#include "xml/values/PWXMLFontAttributes.h"

#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kMaxSize = std::numeric_limits<std::int16_t>::max();

/// An attribute that holds a number.
struct NumberAttribute {
    std::string_view name;
    int least;
    /// A tag number is 16 bits wide: a larger one would stand for another tag.
    int most;
    int (PWFontSpec::*get)() const;
    void (PWFontSpec::*set)(int);
    bool (PWFontDesc::*isValid)() const;
};

constexpr NumberAttribute kMarks[] = {
    // The text keeps a revision in a 16-bit word, in which a larger number would stand for another revision.
    {"RevisionID", 0, std::numeric_limits<std::int16_t>::max(), &PWFontSpec::GetCustomStyle,
     &PWFontSpec::SetCustomStyle, &PWFontDesc::IsCustomStyleValid},
    {"AdornmentStyle", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &PWFontSpec::GetAdornmentStyle,
     &PWFontSpec::SetAdornmentStyle, &PWFontDesc::IsAdornmentStyleValid},
    {"TagNumber", 1, std::numeric_limits<std::uint16_t>::max(), &PWFontSpec::GetTagNumber, &PWFontSpec::SetTagNumber,
     &PWFontDesc::HasTagNumber},
};

struct ChangeAttributes {
    const char* type;
    std::string_view id;
    std::string_view timestamp;
    int (PWFontSpec::*getWriter)() const;
    void (PWFontSpec::*setWriter)(int);
    bool (PWFontDesc::*hasWriter)() const;
    int (PWFontSpec::*getTime)() const;
    void (PWFontSpec::*setTime)(int);
    bool (PWFontDesc::*hasTime)() const;
};

constexpr ChangeAttributes kChanges[] = {
    {PWWriterMarkupTable::kTextAdded, "AdditionMarkupID", "AdditionMarkupTimestamp",
     &PWFontSpec::GetTrackedAdditionNumber, &PWFontSpec::SetTrackedAdditionNumber,
     &PWFontDesc::HasTrackedAdditionNumber, &PWFontSpec::GetTrackedAdditionTimestamp,
     &PWFontSpec::SetTrackedAdditionTimestamp, &PWFontDesc::HasTrackedAdditionTimestamp},
    {PWWriterMarkupTable::kTextDeleted, "DeletionMarkupID", "DeletionMarkupTimestamp",
     &PWFontSpec::GetTrackedDeletionNumber, &PWFontSpec::SetTrackedDeletionNumber,
     &PWFontDesc::HasTrackedDeletionNumber, &PWFontSpec::GetTrackedDeletionTimestamp,
     &PWFontSpec::SetTrackedDeletionTimestamp, &PWFontDesc::HasTrackedDeletionTimestamp},
};

std::int64_t GetStyles(const PWFontDesc& format) {
    return format.GetStyle() & format.GetValidStyles();
}

void ReadStyle(const PWXML& xml, PWFontDesc& format) {
    if (!xml.HasAttribute("Style"))
        return;
    const std::string& list = xml.GetAttribute("Style");
    if (const std::int64_t bits = ParseStyleList(list); bits != PWStyleBits::Plain || list.empty()) {
        format.SetStyle(bits);
        format.SetValidStyles(PWStyleBits::All);
    }
}

} // namespace

void PWXMLFontAttributes::Read(const PWXML& xml, PWFontDesc& format) {
    if (const std::string& name = xml.GetAttribute("Font"); !name.empty())
        format.SetName(name);
    if (const int size = xml.GetAttributeInt("Size"); size > 0)
        format.SetSize(std::min(size, kMaxSize));
    ReadStyle(xml, format);
    if (const PWColor color = ParseColor(xml.GetAttribute("Color"), PWColor::kInvalid); color.IsValid())
        format.SetTextColor(color);
    if (const PWColor color = ParseColor(xml.GetAttribute("Background"), PWColor::kInvalid); color.IsValid())
        format.SetBackColor(color);
    for (const NumberAttribute& mark : kMarks) {
        const int value = xml.GetAttributeInt(mark.name);
        if (!xml.GetAttribute(mark.name).empty() && value >= mark.least && value <= mark.most)
            (format.*mark.set)(value);
    }
}

void PWXMLFontAttributes::Write(PWXML& xml, const PWFontDesc& format, const PWFontDesc& base, bool allowsColor,
                                bool allowsBackground) {
    const auto differs = [&](auto isValid, auto get) {
        return (format.*isValid)() && !((base.*isValid)() && (base.*get)() == (format.*get)());
    };
    if (differs(&PWFontDesc::IsFontValid, &PWFontSpec::GetName))
        xml.SetAttribute("Font", format.GetName());
    if (differs(&PWFontDesc::IsSizeValid, &PWFontSpec::GetSize))
        xml.SetAttribute("Size", format.GetSize());
    if (differs(&PWFontDesc::GetValidStyles, &PWFontSpec::GetStyle))
        xml.SetAttribute("Style", FormatStyleList(GetStyles(format)));
    if (allowsColor && differs(&PWFontDesc::IsTextColorValid, &PWFontSpec::GetTextColor))
        xml.SetAttribute("Color", FormatColor(format.GetTextColor()));
    if (allowsBackground && differs(&PWFontDesc::IsBackColorValid, &PWFontSpec::GetBackColor))
        xml.SetAttribute("Background", FormatColor(format.GetBackColor()));
    for (const NumberAttribute& mark : kMarks) {
        if (differs(mark.isValid, mark.get))
            xml.SetAttribute(mark.name, (format.*mark.get)());
    }
}

void PWXMLFontAttributes::ReadTrackedChanges(const PWXML& xml, PWFontDesc& format, const PWWriterMarkupTable& markup,
                                             const PWChangeTracker& tracker) {
    for (const ChangeAttributes& named : kChanges) {
        const std::string& id = xml.GetAttribute(named.id);
        const PWWriterMarkupTable::Entry* entry = id.empty() ? nullptr : markup.Find(PWUUID(id));
        if (!entry)
            continue;
        const WriterNumber writer = tracker.GetWriterManager().FindWriter(entry->writerID);
        const auto* change = std::ranges::find(kChanges, entry->type, &ChangeAttributes::type);
        if (writer == kUnlistedWriter || change == std::end(kChanges))
            continue;
        (format.*change->setWriter)(writer);
        if (!xml.GetAttribute(change->timestamp).empty())
            (format.*change->setTime)(xml.GetAttributeInt(change->timestamp));
    }
}

void PWXMLFontAttributes::ReadParagraphMarkChanges(const PWXML& xml, PWFontDesc& format,
                                                   const PWWriterMarkupTable& markup, const PWChangeTracker& tracker) {
    for (const ChangeAttributes& change : kChanges) {
        const std::string& id = xml.GetAttribute(change.id);
        const PWWriterMarkupTable::Entry* entry = id.empty() ? nullptr : markup.Find(PWUUID(id));
        const WriterNumber writer = entry ? tracker.GetWriterManager().FindWriter(entry->writerID) : kUnlistedWriter;
        if (writer <= kNoWriter)
            continue;
        (format.*change.setWriter)(writer);
        if (!xml.GetAttribute(change.timestamp).empty())
            (format.*change.setTime)(xml.GetAttributeInt(change.timestamp));
    }
}

void PWXMLFontAttributes::WriteParagraphMarkChanges(PWXML& xml, const PWFontDesc& format, PWWriterMarkupTable& markup,
                                                    const PWChangeTracker& tracker) {
    for (const ChangeAttributes& change : kChanges) {
        const int writer = (format.*change.getWriter)();
        if (!(format.*change.hasWriter)() || writer == kNoWriter)
            continue;
        xml.SetAttribute(change.id, markup.AddMarkup(change.type, static_cast<WriterNumber>(writer), tracker));
        if ((format.*change.hasTime)())
            xml.SetAttribute(change.timestamp, (format.*change.getTime)());
    }
}

void PWXMLFontAttributes::WriteTrackedChanges(PWXML& xml, const PWFontDesc& format, PWWriterMarkupTable& markup,
                                              const PWChangeTracker& tracker) {
    const int highest = std::max(format.GetTrackedAdditionNumber(), format.GetTrackedDeletionNumber());
    if (highest < 1 || highest > tracker.GetWriterManager().GetWriterCount())
        return;
    for (const ChangeAttributes& change : kChanges) {
        if ((format.*change.hasWriter)())
            xml.SetAttribute(
                change.id,
                markup.AddMarkup(change.type, static_cast<WriterNumber>((format.*change.getWriter)()), tracker));
    }
    for (const ChangeAttributes& change : kChanges) {
        if ((format.*change.hasWriter)() && (format.*change.hasTime)())
            xml.SetAttribute(change.timestamp, (format.*change.getTime)());
    }
}

void ReadFontSpecElement(PWXML& xml, PWFontDesc& format) {
    if (const PWXMLReadNode node{xml, "FontSpec"})
        PWXMLFontAttributes::Read(xml, format);
}

void WriteFontSpecElement(PWXML& xml, const PWFontDesc& format, const PWXMLPageColors& implied) {
    const PWXMLNewNode node(xml, "FontSpec");
    PWXMLFontAttributes::Write(xml, format, {}, format.GetTextColor() != implied.text,
                               format.GetBackColor() != implied.page);
}

void ApplyFontDesc(PWFontSpec& spec, const PWFontDesc& format) {
    if (format.IsFontValid())
        spec.SetName(format.GetName());
    if (format.IsSizeValid())
        spec.SetSize(format.GetSize());
    if (format.GetValidStyles() != 0)
        spec.SetStyle(GetStyles(format));
    if (format.IsTextColorValid())
        spec.SetTextColor(format.GetTextColor());
    if (format.IsBackColorValid())
        spec.SetBackColor(format.GetBackColor());
    if (format.IsCustomStyleValid())
        spec.SetCustomStyle(format.GetCustomStyle());
    if (format.IsAdornmentStyleValid())
        spec.SetAdornmentStyle(format.GetAdornmentStyle());
    if (format.IsTagNumberValid())
        spec.SetTagNumber(format.GetTagNumber());
}
