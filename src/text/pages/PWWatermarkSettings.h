#pragma once

#include <memory>
#include <string>
#include <vector>

class PWStyledText;

/// A paginated text's watermark. Only its text is printed; the rest travels with the document unchanged.
class PWWatermarkSettings {
public:
    PWWatermarkSettings();

    /// Made when it is first asked for: most texts never get a watermark.
    [[nodiscard]] PWStyledText& GetText() const;
    /// The text's characters, without making it.
    [[nodiscard]] std::string GetWords() const;

    [[nodiscard]] int GetOpacity() const { return mOpacity; }
    void SetOpacity(int opacity) { mOpacity = opacity; }
    [[nodiscard]] const std::string& GetPosition() const { return mPosition; }
    void SetPosition(std::string position) { mPosition = std::move(position); }
    [[nodiscard]] const std::string& GetImage() const { return mImage; }
    void SetImage(std::string image) { mImage = std::move(image); }
    [[nodiscard]] int GetImageHeight() const { return mImageHeight; }
    void SetImageHeight(int height) { mImageHeight = height; }
    /// The names of those who are to get a copy.
    [[nodiscard]] const std::vector<std::string>& GetDistribution() const { return mDistribution; }
    void SetDistribution(std::vector<std::string> names) { mDistribution = std::move(names); }

private:
    static constexpr int kDefaultOpacity = 70;
    static constexpr int kDefaultImageHeight = 144;

    int mOpacity = kDefaultOpacity;
    std::string mPosition = "Diagonal Descending";
    std::string mImage;
    int mImageHeight = kDefaultImageHeight;
    mutable std::shared_ptr<PWStyledText> mText;
    std::vector<std::string> mDistribution;
};
