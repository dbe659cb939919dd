#pragma once

#include "core/geometry/PWGenericRange.h"

#include <string>

enum class FilterType { Text = 0, Number = 1, FileName = 2 };

/// Decides what an input dialog accepts. A filter that refuses tells the user why. This base accepts everything.
class Filter {
public:
    static constexpr int kNoLimit = -1;

    explicit Filter(FilterType type = FilterType::Text, int maxLength = kNoLimit)
        : mType(type), mMaxLength(maxLength) {}
    virtual ~Filter() = default;

    [[nodiscard]] FilterType GetType() const { return mType; }
    [[nodiscard]] int GetMaxLength() const { return mMaxLength; }

    /// Whether `newText` may replace a range of `oldText`. An edit is final when the user confirms the dialog;
    /// the new text is then the whole field.
    [[nodiscard]] virtual bool Validate(const std::string& oldText, const PWGenericRange<int>& range,
                                        const std::string& newText, bool isFinal) const;

private:
    FilterType mType;
    int mMaxLength;
};

/// Accepts a name that a file can have on any system.
class PWFileNameFilter : public Filter {
public:
    PWFileNameFilter() : Filter(FilterType::FileName) {}

    [[nodiscard]] bool Validate(const std::string& oldText, const PWGenericRange<int>& range,
                                const std::string& newText, bool isFinal) const override;
};

/// Accepts a whole number between two bounds, both included.
class NumberRangeFilter : public Filter {
public:
    NumberRangeFilter(int minimum, int maximum) : Filter(FilterType::Number), mMinimum(minimum), mMaximum(maximum) {}

    [[nodiscard]] bool Validate(const std::string& oldText, const PWGenericRange<int>& range,
                                const std::string& newText, bool isFinal) const override;

private:
    int mMinimum;
    int mMaximum;
};
