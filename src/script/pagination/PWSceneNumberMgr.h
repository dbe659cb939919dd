#pragma once

#include "core/streams/PWStreamObject.h"
#include "core/styles/PWFontSpec.h"
#include "script/pagination/SceneNumbers.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWElement;
class PWSPText;
class PWTextPosition;

/// The texts that a paragraph can carry beside its own.
enum class ParDataKind : int { SceneNumber = 0, Label = 1, Bookmark = 2, Title = 3 };

/// A paragraph's value, and where the paragraph starts.
struct PWParDataInfo {
    static constexpr int kNotFound = -1;

    [[nodiscard]] bool IsFound() const { return offset != kNotFound; }
    bool operator==(const PWParDataInfo&) const = default;

    int offset = kNotFound;
    std::string value;
};

/// How a script's scene numbers show, the passes that give them out, and the way to its paragraphs' other values.
/// A number is a text kept with its paragraph: it changes only when a pass, or the user, changes it.
class PWSceneNumberMgr : public PWStreamObject {
public:
    static constexpr int kNotFound = PWParDataInfo::kNotFound;
    /// 0.75 and 7.38 inches.
    static constexpr int kDefaultLeftLocation = 54;
    static constexpr int kDefaultRightLocation = 531;

    /// Without a text it only holds settings.
    explicit PWSceneNumberMgr(PWSPText* text = nullptr) : mText(text) {}
    [[nodiscard]] static std::unique_ptr<PWSceneNumberMgr> Create(SceneNumberScheme scheme, PWSPText* text = nullptr);
    [[nodiscard]] std::unique_ptr<PWSceneNumberMgr> Clone() const { return std::make_unique<PWSceneNumberMgr>(*this); }

    void SetText(PWSPText* text) { mText = text; }

    // ---- Settings
    [[nodiscard]] const PWFontSpec& GetFontSpec() const { return mFont; }
    /// A face that is not installed gives way to the screenplay face.
    void SetFontSpec(const PWFontSpec& font);
    [[nodiscard]] bool GetShowOnLeft() const { return mShowOnLeft; }
    void SetShowOnLeft(bool show) { mShowOnLeft = show; }
    [[nodiscard]] bool GetShowOnRight() const { return mShowOnRight; }
    void SetShowOnRight(bool show) { mShowOnRight = show; }
    /// Where the left number starts and the right one ends, in points from the page's left edge.
    [[nodiscard]] int GetLeftLocation() const { return mLeftLocation; }
    void SetLeftLocation(int points) { mLeftLocation = points; }
    [[nodiscard]] int GetRightLocation() const { return mRightLocation; }
    void SetRightLocation(int points) { mRightLocation = points; }
    [[nodiscard]] SceneNumberScheme GetNumberingScheme() const { return mScheme; }
    void SetNumberingScheme(SceneNumberScheme scheme) { mScheme = scheme; }

    // ---- The paragraphs' values. An empty value is none. An element, where given, narrows to its paragraphs.
    [[nodiscard]] std::string GetSceneNumberString(ParDataKind kind, const PWTextPosition& position) const;
    void SetParData(ParDataKind kind, const std::string& value, const PWTextPosition& position);
    void ClearParData(ParDataKind kind, const PWElement* element = nullptr);
    /// The nearest paragraph that has a value, from that at the position on.
    [[nodiscard]] PWParDataInfo GetParDataInfo(ParDataKind kind, const PWTextPosition& position, bool forward,
                                               const PWElement* element = nullptr) const;
    [[nodiscard]] bool HasAnyParagraphData(ParDataKind kind) const;
    [[nodiscard]] std::vector<PWParDataInfo> CollectParData(ParDataKind kind) const;
    /// The start of the first paragraph with the value. What follows a last full stop does not count.
    [[nodiscard]] int FindParagraphByValue(ParDataKind kind, std::string_view value) const;

    // ---- Scenes
    /// The start of the heading of the scene that holds the position.
    [[nodiscard]] int FindSceneHeadingBefore(const PWTextPosition& position) const;
    [[nodiscard]] std::string GetSceneNumberAt(const PWTextPosition& position) const;
    void SetSceneNumberAt(const std::string& number, const PWTextPosition& position);
    /// When there is a further scene, `nextEnd` is where its heading ends; otherwise `kNotFound`.
    [[nodiscard]] bool IsLastSceneAt(int& nextEnd, const PWTextPosition& position) const;

    // ---- Numbering. Both passes post "Scene Numbers Changed".
    /// The number after that of the element's last numbered paragraph before `current`.
    [[nodiscard]] std::string MakeNextNumber(const PWTextPosition& current, const PWElement& element) const;
    /// A number, in the scheme, between those of the element's numbered paragraphs on either side of `current`.
    [[nodiscard]] std::string MakeNumberBetween(const PWTextPosition& lastNumbered, const PWTextPosition& current,
                                                const PWElement& element) const;
    /// Numbers the element's paragraphs, beginning with `start`, and again with it after each paragraph of
    /// `restartElement`, which may be null. `from` is the start of the text, or of the selection for its scene.
    void NumberScenes(const PWElement& element, bool keepExisting, const std::string& start, const PWTextPosition& from,
                      const PWElement* restartElement = nullptr);
    void RemoveSceneNumbers(const PWElement& element);

    /// The scheme is not streamed.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] bool IsOfElement(int offset, const PWElement* element) const;
    [[nodiscard]] int FindStartOfPass(const PWTextPosition& from) const;
    [[nodiscard]] std::string GetNumberBefore(int offset, const PWElement& element) const;

    PWSPText* mText;
    PWFontSpec mFont;
    bool mShowOnLeft = true;
    bool mShowOnRight = true;
    int mLeftLocation = kDefaultLeftLocation;
    int mRightLocation = kDefaultRightLocation;
    SceneNumberScheme mScheme = SceneNumberScheme::LettersAfter;
};
