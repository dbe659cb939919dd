#pragma once

#include "core/geometry/PWGenericRange.h"
#include "script/elements/PWTextElement.h"

#include <vector>

/// A scene heading, "INT. KITCHEN - DAY": an intro, a location and a time of day, of which the last ones may be
/// missing, or their separators half typed.
class PWSceneHeading : public PWTextElement {
public:
    /// What a heading is divided by.
    struct Vocabulary {
        std::string introSeparator = ". ";
        std::string timeSeparator = " - ";
        /// Known intros and locations stay whole although they hold a separator.
        std::vector<std::string> intros;
        std::vector<std::string> locations;
    };

    /// The paragraph at the caret, or another heading, by the text's Typewise lists and separators.
    explicit PWSceneHeading(const PWSPText& text);
    PWSceneHeading(const PWSPText& text, std::u16string heading);
    PWSceneHeading(std::u16string heading, const Vocabulary& vocabulary);

    // These three go by the separators alone.
    /// With `trim`, it ends with a letter or a digit.
    [[nodiscard]] static std::string ExtractIntro(std::string_view heading, std::string_view introSeparator,
                                                  bool trim = true);
    [[nodiscard]] static std::string ExtractLocation(std::string_view heading, std::string_view introSeparator,
                                                     std::string_view timeSeparator, bool trim = true);
    [[nodiscard]] static std::string ExtractTimeOfDay(std::string_view heading, std::string_view timeSeparator,
                                                      bool trim = true);

    /// Each is empty when the heading has no such part. The location is trimmed.
    [[nodiscard]] std::string GetIntroPart() const { return Slice(mIntro.start, mIntro.end); }
    [[nodiscard]] std::string GetLocationPart() const { return TrimBlanks(Slice(mLocation.start, mLocation.end)); }
    [[nodiscard]] std::string GetTimePart() const { return Slice(mTime.start, mTime.end); }
    /// A missing part is the empty range at the end.
    [[nodiscard]] PWGenericRange<int> GetPartRange(TextPart part) const;

    [[nodiscard]] TextPart PartAt(int offset) const override;
    /// `Transition` once the heading is complete.
    [[nodiscard]] TextPart NextPart(int offset) const override;
    [[nodiscard]] int PartEnd(int offset, bool keepBlanks) const override;
    [[nodiscard]] bool IsCaretAtOpenEnd(int offset) const override;
    /// What has yet to be typed of the separator that the offset lies in; empty when it lies in none.
    [[nodiscard]] std::string GetSeparatorRemainder(int offset) const;

private:
    void Parse(const Vocabulary& vocabulary);

    std::u16string mIntroSeparator;
    std::u16string mTimeSeparator;
    PWGenericRange<int> mIntro;
    PWGenericRange<int> mLocation;
    PWGenericRange<int> mTime;
};
