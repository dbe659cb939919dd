#pragma once

#include "core/color/PWColor.h"
#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <string>

/// The bits of a character style. Bits without a name are carried along like the others.
struct PWStyleBits {
    enum : std::int64_t {
        Plain = 0,
        Bold = 0x1,
        Italic = 0x2,
        Underline = 0x4,
        DoubleUnderline = 0x80,
        WordUnderline = 0x100,
        DottedUnderline = 0x200,
        HiddenText = 0x400,
        Strikeout = 0x800,
        SuperScript = 0x1000,
        SubScript = 0x2000,
        AllCaps = 0x8000,
        AllLower = 0x10000,
        SmallCaps = 0x20000,
        All = 0x0FFFFFFF,
    };
};

/// A complete character format: the look of text, and the marks (revision, tag, tracked change) that it carries.
class PWFontSpec : public PWStreamObject {
public:
    static constexpr int kDefaultSize = 12;
    /// As a size: whatever height the font has of itself.
    static constexpr int kNaturalSize = -1;
    static constexpr int kMisspeltAdornment = -1;

    /// The application's default font, plain, black on white.
    PWFontSpec();
    explicit PWFontSpec(std::string name, int size = kDefaultSize, std::int64_t style = PWStyleBits::Plain,
                        const PWColor& textColor = PWColor::kBlack, const PWColor& backColor = PWColor::kWhite,
                        int customStyle = 0, int adornmentStyle = 0, int tagNumber = 0, int trackedAdditionNumber = 0,
                        int trackedDeletionNumber = 0, int trackedAdditionTimestamp = 0,
                        int trackedDeletionTimestamp = 0, std::string autocorrectTypo = {});

    /// Empty when there is no application object.
    [[nodiscard]] static std::string GetDefaultFontName();

    [[nodiscard]] const std::string& GetName() const { return mName; }
    /// In points.
    [[nodiscard]] int GetSize() const { return mSize; }
    /// See PWStyleBits.
    [[nodiscard]] std::int64_t GetStyle() const { return mStyle; }
    [[nodiscard]] const PWColor& GetTextColor() const { return mTextColor; }
    [[nodiscard]] const PWColor& GetBackColor() const { return mBackColor; }
    /// The revision that marks the text; 0 for none.
    [[nodiscard]] int GetCustomStyle() const { return mCustomStyle; }
    /// A decoration that is no part of the format, such as kMisspeltAdornment.
    [[nodiscard]] int GetAdornmentStyle() const { return mAdornmentStyle; }
    [[nodiscard]] int GetTagNumber() const { return mTagNumber; }
    /// The markup ids of a tracked change, and its times in seconds since 1970; 0 for none.
    [[nodiscard]] int GetTrackedAdditionNumber() const { return mTrackedAdditionNumber; }
    [[nodiscard]] int GetTrackedDeletionNumber() const { return mTrackedDeletionNumber; }
    [[nodiscard]] int GetTrackedAdditionTimestamp() const { return mTrackedAdditionTimestamp; }
    [[nodiscard]] int GetTrackedDeletionTimestamp() const { return mTrackedDeletionTimestamp; }
    /// What was typed before autocorrect replaced it.
    [[nodiscard]] const std::string& GetAutocorrectTypo() const { return mAutocorrectTypo; }
    /// Whether every one of the bits is set.
    [[nodiscard]] bool HasStyle(std::int64_t bits) const { return (mStyle & bits) == bits; }

    virtual void SetName(const std::string& value) { mName = value; }
    virtual void SetSize(int value) { mSize = value; }
    virtual void SetStyle(std::int64_t value) { mStyle = value; }
    virtual void SetTextColor(const PWColor& value) { mTextColor = value; }
    virtual void SetBackColor(const PWColor& value) { mBackColor = value; }
    virtual void SetCustomStyle(int value) { mCustomStyle = value; }
    virtual void SetAdornmentStyle(int value) { mAdornmentStyle = value; }
    virtual void SetTagNumber(int value) { mTagNumber = value; }
    virtual void SetTrackedAdditionNumber(int value) { mTrackedAdditionNumber = value; }
    virtual void SetTrackedDeletionNumber(int value) { mTrackedDeletionNumber = value; }
    virtual void SetTrackedAdditionTimestamp(int value) { mTrackedAdditionTimestamp = value; }
    virtual void SetTrackedDeletionTimestamp(int value) { mTrackedDeletionTimestamp = value; }
    virtual void SetAutocorrectTypo(const std::string& value) { mAutocorrectTypo = value; }

    /// Puts the screenplay face in place of the common faces that imported files name.
    void ReplaceStandardFontName();

    /// The autocorrect typo takes no part.
    bool operator==(const PWFontSpec& other) const;

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    std::string mName;
    int mSize;
    std::int64_t mStyle;
    PWColor mTextColor;
    PWColor mBackColor;
    int mCustomStyle;
    int mAdornmentStyle;
    int mTagNumber;
    int mTrackedAdditionNumber;
    int mTrackedDeletionNumber;
    int mTrackedAdditionTimestamp;
    int mTrackedDeletionTimestamp;
    std::string mAutocorrectTypo;
};

/// For labels and numbers in the margins.
extern const PWFontSpec kSansMonoCJKFontSpec;
/// For symbols beside paragraphs.
extern const PWFontSpec kSymbolFontSpec;
/// For hints beside paragraphs.
extern const PWFontSpec kCourierBoldFontSpec;
/// The desktop's interface font.
extern const PWFontSpec kDefaultGuiFontSpec;
