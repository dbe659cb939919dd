#pragma once

#include "core/color/PWNamedColor.h"
#include "core/styles/PWAttributedString.h"
#include "script/scenes/PWSPParagraphRef.h"

#include <set>
#include <string>

class PWCastList;
class PWScript;
class PWSPParagraphRun;
class PWSPText;
class PWSubordinateTo;
class PWTextInterface;

/// Everything from one scene heading up to the next. A light value that names the scene by the offset of its heading
/// and asks the text whenever it is asked, so it holds only until the text before it changes.
/// A scene that is not valid answers with empty values and changes nothing.
class PWScene {
public:
    PWScene() = default;
    /// A text that is no screenplay makes no valid scene.
    PWScene(PWTextInterface* text, int headingOffset);

    [[nodiscard]] bool HasText() const { return mText != nullptr; }
    /// It has a text, and starts inside it.
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] PWScript* GetScript() const;
    [[nodiscard]] int GetHeadingOffset() const { return mHeadingOffset; }
    [[nodiscard]] PWRange GetRange() const;
    /// Without the blanks and empty paragraphs at its end: the range runs on to the next heading.
    [[nodiscard]] PWRange GetTrimmedRange() const;
    /// Without the mark.
    [[nodiscard]] PWRange GetHeadingRange() const;
    [[nodiscard]] PWSPParagraphRef GetHeadingParagraph() const;
    [[nodiscard]] PWSPParagraphRef GetEndParagraph() const { return {}; }

    // ---- The heading

    /// As the page shows it.
    [[nodiscard]] std::string GetHeadingText() const;
    [[nodiscard]] std::string GetNumberedHeadingText() const;
    [[nodiscard]] PWAttributedString GetAttributedHeading() const;
    /// `from` counts from the start of the heading.
    [[nodiscard]] PWAttributedString GetAttributedText(int from, int length) const;
    /// The heading keeps its objects and its tags.
    void SetHeadingText(const std::string& text);
    void SetHeadingText(const PWAttributedString& text);

    // ---- The number and the pages

    [[nodiscard]] std::string GetSceneNumber() const;
    void SetSceneNumber(const std::string& number);
    /// The labels of its first page, of its last, and of all.
    [[nodiscard]] std::string GetPageNumberText() const;
    [[nodiscard]] std::string GetEndPageLabel() const;
    [[nodiscard]] std::set<std::string> GetPageLabels() const;
    /// An omitted scene has no length.
    [[nodiscard]] double GetLengthInPages() const;
    /// "1 3/8".
    [[nodiscard]] std::string GetLengthInEighthsText() const;

    // ---- What the heading's paragraph data holds

    [[nodiscard]] PWSPParagraphRun* FindParagraphData() const;
    PWSPParagraphRun* GetOrCreateParagraphData();
    void SetParagraphData(const PWSPParagraphRun& run);

    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] PWAttributedString GetAttributedTitle() const;
    void SetTitle(const std::string& title);
    void SetAttributedTitle(const PWAttributedString& title);
    /// "None" while it has no colour.
    [[nodiscard]] PWNamedColor GetColor() const;
    void SetColor(const PWColor& color);

    /// The Summary paragraphs under the heading; for an omitted scene, the stored summary.
    [[nodiscard]] PWAttributedString GetSummary() const;
    [[nodiscard]] std::string GetSummaryText() const { return GetSummary().GetText(); }
    /// An undo step of its own.
    void SetSummary(const PWAttributedString& summary);
    void SetSummary(const std::string& summary) { SetSummary(PWAttributedString(summary)); }
    [[nodiscard]] PWAttributedString GetStoredSummary() const;
    void SetStoredSummary(const PWAttributedString& summary);

    [[nodiscard]] PWSubordinateTo GetSubordinateTo() const;
    /// A link to nothing, or to a scene, is refused. Returns the link if it was stored, else the default one.
    PWSubordinateTo SetSubordinateTo(const PWSubordinateTo& link);
    /// "[g.3 4/8]" for a scene that is tied to a page goal, else empty.
    [[nodiscard]] std::string GetPageGoalLabel() const;

    // ---- The cast

    /// Has the script build the list first if it never has.
    [[nodiscard]] PWCastList GetCastList() const;
    [[nodiscard]] PWCastList GetNonSpeakingCast() const;
    /// Finds the speakers anew, and orders the list as the script wants it.
    void RebuildCastList();
    void SetCastList(const PWCastList& list);
    void AddCastMember(const std::string& name, const PWAttributedString& attributedName, bool speaking);
    /// Only one who does not speak.
    void RemoveCastMember(const std::string& name);
    void RenameCastMember(const std::string& oldName, const std::string& newName);
    /// The beat of the character's arc in this scene. Setting one adds a character who is not in it.
    [[nodiscard]] PWAttributedString GetCastMemberAttributedName(const std::string& name) const;
    void SetCastMemberAttributedName(const std::string& name, const PWAttributedString& attributedName);

    // ---- Omitting. An omitted scene is one paragraph, with the whole scene hidden in an object at its end.

    [[nodiscard]] bool IsOmitted() const;
    /// The caller opens the undo step. Each does nothing to a scene that is so already.
    void Omit();
    void Restore();
    /// Omits the scene, or restores it when it is omitted, as one undo step. In a script shared with other writers
    /// that is one operation, which every copy makes alike; false when it was not made here.
    bool ToggleOmitted();
    /// Asks the writer whether to restore it, and does so as one undo step, or to open its hidden text in a window
    /// beside the mark at `markOffset`. True when it was restored.
    bool OfferToRestore(int markOffset);

    bool operator==(const PWScene& other) const;
    bool operator<(const PWScene& other) const { return mHeadingOffset < other.mHeadingOffset; }

private:
    [[nodiscard]] int FindOmittedSceneObject() const;

    int mHeadingOffset = 0;
    PWSPText* mText = nullptr;
};
