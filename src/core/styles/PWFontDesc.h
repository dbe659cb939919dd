#pragma once

#include "core/styles/PWFontSpec.h"

#include <array>

/// A partial character format: only the valid attributes are applied to a range, or are uniform over one.
/// Setting an attribute makes it valid.
class PWFontDesc : public PWFontSpec {
public:
    /// Nothing is valid.
    PWFontDesc() = default;
    /// Everything is valid.
    PWFontDesc(const PWFontSpec& spec) : PWFontSpec(spec) { SetAllValid(true); }

    /// Descriptors in which only the named attribute is valid.
    [[nodiscard]] static PWFontDesc Font(const std::string& value);
    [[nodiscard]] static PWFontDesc Size(int value);
    [[nodiscard]] static PWFontDesc TextColor(const PWColor& value);
    [[nodiscard]] static PWFontDesc BackColor(const PWColor& value);
    [[nodiscard]] static PWFontDesc CustomStyle(int value);
    [[nodiscard]] static PWFontDesc AdornmentStyle(int value);
    [[nodiscard]] static PWFontDesc TagNumber(int value);
    [[nodiscard]] static PWFontDesc TrackedAdditionNumber(int value);
    [[nodiscard]] static PWFontDesc TrackedDeletionNumber(int value);
    [[nodiscard]] static PWFontDesc TrackedAdditionTimestamp(int value);
    [[nodiscard]] static PWFontDesc TrackedDeletionTimestamp(int value);
    [[nodiscard]] static PWFontDesc AutocorrectTypo(const std::string& value);
    /// Turns these style bits on, or off, and leaves the others alone.
    [[nodiscard]] static PWFontDesc StyleOn(std::int64_t bits);
    [[nodiscard]] static PWFontDesc StyleOff(std::int64_t bits);
    /// Turns these style bits on and all the others off.
    [[nodiscard]] static PWFontDesc StyleExactly(std::int64_t bits);

    void SetName(const std::string& value) override;
    void SetSize(int value) override;
    void SetTextColor(const PWColor& value) override;
    void SetBackColor(const PWColor& value) override;
    void SetCustomStyle(int value) override;
    void SetAdornmentStyle(int value) override;
    void SetTagNumber(int value) override;
    void SetTrackedAdditionNumber(int value) override;
    void SetTrackedDeletionNumber(int value) override;
    void SetTrackedAdditionTimestamp(int value) override;
    void SetTrackedDeletionTimestamp(int value) override;
    void SetAutocorrectTypo(const std::string& value) override;
    /// Makes exactly the set bits valid.
    void SetStyle(std::int64_t value) override;

    [[nodiscard]] bool IsFontValid() const { return mFontValid; }
    [[nodiscard]] bool IsSizeValid() const { return mSizeValid; }
    [[nodiscard]] bool IsTextColorValid() const { return mTextColorValid; }
    [[nodiscard]] bool IsBackColorValid() const { return mBackColorValid; }
    [[nodiscard]] bool IsCustomStyleValid() const { return mCustomStyleValid; }
    [[nodiscard]] bool IsAdornmentStyleValid() const { return mAdornmentStyleValid; }
    [[nodiscard]] bool IsTagNumberValid() const { return mTagNumberValid; }
    [[nodiscard]] bool IsTrackedAdditionNumberValid() const { return mTrackedAdditionNumberValid; }
    [[nodiscard]] bool IsTrackedDeletionNumberValid() const { return mTrackedDeletionNumberValid; }
    [[nodiscard]] bool IsTrackedAdditionTimestampValid() const { return mTrackedAdditionTimestampValid; }
    [[nodiscard]] bool IsTrackedDeletionTimestampValid() const { return mTrackedDeletionTimestampValid; }
    [[nodiscard]] bool IsAutocorrectTypoValid() const { return mAutocorrectTypoValid; }
    [[nodiscard]] std::int64_t GetValidStyles() const { return mValidStyles; }
    [[nodiscard]] bool IsAnyValid() const;

    void SetFontValid(bool valid) { mFontValid = valid; }
    void SetSizeValid(bool valid) { mSizeValid = valid; }
    void SetTextColorValid(bool valid) { mTextColorValid = valid; }
    void SetBackColorValid(bool valid) { mBackColorValid = valid; }
    void SetCustomStyleValid(bool valid) { mCustomStyleValid = valid; }
    void SetAdornmentStyleValid(bool valid) { mAdornmentStyleValid = valid; }
    void SetTagNumberValid(bool valid) { mTagNumberValid = valid; }
    void SetTrackedAdditionNumberValid(bool valid) { mTrackedAdditionNumberValid = valid; }
    void SetTrackedDeletionNumberValid(bool valid) { mTrackedDeletionNumberValid = valid; }
    void SetTrackedAdditionTimestampValid(bool valid) { mTrackedAdditionTimestampValid = valid; }
    void SetTrackedDeletionTimestampValid(bool valid) { mTrackedDeletionTimestampValid = valid; }
    void SetAutocorrectTypoValid(bool valid) { mAutocorrectTypoValid = valid; }
    void SetValidStyles(std::int64_t bits) { mValidStyles = bits; }
    void SetAllValid(bool valid);
    /// Makes the numbers and times of tracked changes invalid.
    void ClearTrackedValidity();

    /// Whether the attribute is valid and not 0.
    [[nodiscard]] bool HasTagNumber() const { return mTagNumberValid && GetTagNumber() != 0; }
    [[nodiscard]] bool HasTrackedAdditionNumber() const {
        return mTrackedAdditionNumberValid && GetTrackedAdditionNumber() != 0;
    }
    [[nodiscard]] bool HasTrackedDeletionNumber() const {
        return mTrackedDeletionNumberValid && GetTrackedDeletionNumber() != 0;
    }
    [[nodiscard]] bool HasTrackedAdditionTimestamp() const {
        return mTrackedAdditionTimestampValid && GetTrackedAdditionTimestamp() != 0;
    }
    [[nodiscard]] bool HasTrackedDeletionTimestamp() const {
        return mTrackedDeletionTimestampValid && GetTrackedDeletionTimestamp() != 0;
    }

    /// The same attributes are valid, with the same values. The autocorrect typo takes no part.
    bool operator==(const PWFontDesc& other) const;

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    /// The flags that follow the valid styles in a stream, in that order.
    static const std::array<bool PWFontDesc::*, 10> kTrailingFlags;

    std::int64_t mValidStyles = 0;
    bool mFontValid = false;
    bool mSizeValid = false;
    bool mTextColorValid = false;
    bool mBackColorValid = false;
    bool mCustomStyleValid = false;
    bool mAdornmentStyleValid = false;
    bool mTagNumberValid = false;
    bool mTrackedAdditionNumberValid = false;
    bool mTrackedDeletionNumberValid = false;
    bool mTrackedAdditionTimestampValid = false;
    bool mTrackedDeletionTimestampValid = false;
    bool mAutocorrectTypoValid = false;
};

/// Selects every attribute, where a descriptor serves as a mask.
class PWFontDescMask : public PWFontDesc {
public:
    PWFontDescMask() { SetAllValid(true); }
};
