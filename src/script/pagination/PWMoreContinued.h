#pragma once

#include "core/streams/PWStreamObject.h"
#include "core/styles/PWFontSpec.h"

#include <array>
#include <string>
#include <utility>

/// The marks of a page break that falls inside a speech or a scene.
enum class ContinuedMark : int { DialogueBottom = 0, DialogueTop = 1, SceneBottom = 2, SceneTop = 3 };

/// Which marks a script puts where a speech or a scene goes on, their words and their font.
class PWMoreContinued : public PWStreamObject {
public:
    static constexpr std::size_t kMarkCount = 4;

    /// Every mark is on, and has no words.
    PWMoreContinued() = default;
    /// What a new script has: "(MORE)" and "(CONT'D)", with the marks of scenes worded but off.
    [[nodiscard]] static PWMoreContinued MakeScreenplayDefaults();

    [[nodiscard]] const PWFontSpec& GetFontSpec() const { return mFont; }
    [[nodiscard]] PWFontSpec& GetFontSpec() { return mFont; }
    void SetFontSpec(const PWFontSpec& font) { mFont = font; }

    [[nodiscard]] bool GetFlag(ContinuedMark mark) const { return mFlags.at(IndexOf(mark)); }
    void SetFlag(ContinuedMark mark, bool on) { mFlags.at(IndexOf(mark)) = on; }
    [[nodiscard]] const std::string& GetText(ContinuedMark mark) const { return mTexts.at(IndexOf(mark)); }
    void SetText(ContinuedMark mark, std::string text) { mTexts.at(IndexOf(mark)) = std::move(text); }
    /// The text with its quotes made typographic, or straight.
    [[nodiscard]] std::string GetOutputText(ContinuedMark mark, bool smartQuotes) const;

    [[nodiscard]] bool GetDialogueBottomOfPage() const { return GetFlag(ContinuedMark::DialogueBottom); }
    [[nodiscard]] bool GetDialogueTopOfNext() const { return GetFlag(ContinuedMark::DialogueTop); }
    [[nodiscard]] bool GetSceneBottomOfPage() const { return GetFlag(ContinuedMark::SceneBottom); }
    [[nodiscard]] bool GetSceneTopOfNext() const { return GetFlag(ContinuedMark::SceneTop); }
    void SetDialogueBottomOfPage(bool on) { SetFlag(ContinuedMark::DialogueBottom, on); }
    void SetDialogueTopOfNext(bool on) { SetFlag(ContinuedMark::DialogueTop, on); }
    void SetSceneBottomOfPage(bool on) { SetFlag(ContinuedMark::SceneBottom, on); }
    void SetSceneTopOfNext(bool on) { SetFlag(ContinuedMark::SceneTop, on); }

    [[nodiscard]] const std::string& GetDialogueBottomText() const { return GetText(ContinuedMark::DialogueBottom); }
    [[nodiscard]] const std::string& GetDialogueTopText() const { return GetText(ContinuedMark::DialogueTop); }
    [[nodiscard]] const std::string& GetSceneBottomText() const { return GetText(ContinuedMark::SceneBottom); }
    [[nodiscard]] const std::string& GetSceneTopText() const { return GetText(ContinuedMark::SceneTop); }
    void SetDialogueBottomText(std::string text) { SetText(ContinuedMark::DialogueBottom, std::move(text)); }
    void SetDialogueTopText(std::string text) { SetText(ContinuedMark::DialogueTop, std::move(text)); }
    void SetSceneBottomText(std::string text) { SetText(ContinuedMark::SceneBottom, std::move(text)); }
    void SetSceneTopText(std::string text) { SetText(ContinuedMark::SceneTop, std::move(text)); }

    /// Whether a cue is marked when the same character spoke last.
    [[nodiscard]] bool GetAutomaticCharacterContinueds() const { return mAutomaticCharacterContinueds; }
    void SetAutomaticCharacterContinueds(bool on) { mAutomaticCharacterContinueds = on; }
    /// Whether the mark above a scene that goes on counts its pages.
    [[nodiscard]] bool GetContinuedNumber() const { return mContinuedNumber; }
    void SetContinuedNumber(bool on) { mContinuedNumber = on; }

    bool operator==(const PWMoreContinued& other) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] static std::size_t IndexOf(ContinuedMark mark) { return static_cast<std::size_t>(mark); }

    PWFontSpec mFont;
    std::array<bool, kMarkCount> mFlags{true, true, true, true};
    std::array<std::string, kMarkCount> mTexts;
    bool mAutomaticCharacterContinueds = true;
    bool mContinuedNumber = true;
};
