#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"
#include "script/elements/ElementType.h"
#include "script/elements/PWTextElement.h"
#include "script/typewise/PWTypewiseLists.h"
#include "script/typewise/PWTypewiseWindow.h"
#include "script/typewise/TypewiseState.h"

#include <string>
#include <vector>

class PWElement;
class PWGraphics;
class PWSPText;
class PWTextKeyEvent;
class PWTextMouseEvent;

/// Completes characters' names, scene headings and transitions as they are typed, and keeps the lists that it offers.
/// The instance is null until the application has installed a `PWTypewiseMgrImp`; the static operations need none.
class PWTypewiseMgr : public PWAbstractSingleton<PWTypewiseMgr> {
public:
    virtual ~PWTypewiseMgr() = default;

    // ---- Preferences

    enum ListSortOrder : std::int32_t { kSortByName = 0, kListOrder = 1 };
    [[nodiscard]] static PWColor GetDefaultColor();

    /// The elements in which Typewise works.
    bool character = true;
    bool transition = true;
    bool sceneHeading = true;
    /// Whether an empty cue offers the speaker before the last.
    bool guessCharacters = true;
    bool tabToCharacterExtension = false;
    bool useWindow = true;
    /// Otherwise the window opens at `windowRect`.
    bool autoPositionWindow = true;
    PWRect windowRect;
    /// That of the completion after the caret.
    PWColor color = GetDefaultColor();
    std::int32_t listSortOrder = kListOrder;
    bool sortCharactersByDialogues = true;

    /// Loads the preferences.
    virtual void Initialize() = 0;
    void LoadPreferences();
    void SavePreferences() const;
    [[nodiscard]] bool IsWindowEnabled() const { return useWindow; }
    [[nodiscard]] bool IsEnabledFor(ElementType type) const;
    [[nodiscard]] bool IsEnabledFor(const PWTextKeyEvent& event) const;

    // ---- The lists of a text. An empty name is never added, nor one that is there in whatever case.

    static void AddCharacter(const std::string& name, PWSPText& text);
    /// A character that the source has is copied whole.
    static void AddCharacterFromList(const std::string& name, PWSPText& text, const std::vector<PWCharacter>& source);
    /// Not the script's "(CONT'D)".
    static void AddExtension(const std::string& extension, PWSPText& text);
    static void AddSceneIntro(const std::string& name, PWSPText& text);
    /// Not the heading of an omitted scene.
    static void AddLocation(const std::string& name, PWSPText& text);
    static void AddTimeOfDay(const std::string& name, PWSPText& text);
    static void AddTransition(const std::string& name, PWSPText& text);
    /// Adds the parts of a finished paragraph.
    static void LearnParagraph(const std::string& paragraph, PWSPText& text, ElementType type);
    /// From what the script holds, the most used names first.
    static void RebuildLists(PWSPText& text, TypewiseKind kind);
    /// Characters that stay keep their voices.
    static void ReplaceList(PWSPText& text, const std::vector<std::string>& names, TypewiseKind kind);
    /// The name may have an extension.
    [[nodiscard]] static bool IsKnownCharacter(const PWSPText& text, const std::string& name);
    /// Both replace whole words: in the characters' names, and in the five other lists.
    static void ReplaceInCharacterNames(const std::string& oldText, const std::string& newText, PWSPText& text);
    static void ReplaceInLists(const std::string& oldText, const std::string& newText, PWSPText& text);
    /// Puts back lists the text held before, as undoing a character's renaming does.
    static void RestoreLists(PWSPText& text, const PWTypewiseLists& lists);

    // ---- Keys and clicks

    /// Before the text gets a key; true when it is not to get it. `PostCharTyped` follows either way.
    virtual bool PreCharTyped(const PWTextKeyEvent& event) = 0;
    virtual void PostCharTyped(const PWTextKeyEvent& event) = 0;
    /// A key while nothing is offered; true when it was used.
    virtual bool HandleIdleKey(const PWTextKeyEvent& event) = 0;
    virtual void OnMouseDown(const PWTextMouseEvent& event) = 0;

    // ---- The session: the work on one paragraph. Without one, these do nothing.

    virtual void SelectSession(PWSPText& text, ElementType type) = 0;
    /// Follows the caret to its paragraph.
    virtual void RefreshAtSelection(PWSPText& text) = 0;
    /// The caret has come to an empty cue.
    virtual void BeginCharacterGuess(PWSPText& text) = 0;
    /// Offers what completes the part at the caret; with `force`, even if nothing does.
    virtual void UpdateSession(bool force) = 0;
    /// These two offer the list of the part that comes next; false when there is nothing to offer.
    virtual bool ShowListAtCaret(const PWTextKeyEvent& event) = 0;
    virtual bool ShowListForPrefix(const std::string& prefix) = 0;
    /// Offers the rows as the alternate lines of the caret's paragraph.
    virtual void ShowAlternates(PWSPText& text, const std::string& title, PWTypewiseWindow::Items rows,
                                int current) = 0;
    /// Takes the window's selected row, as a click on it does.
    virtual void ChooseSelectedItem() = 0;
    /// Types the text, less any start of it that the paragraph ends with.
    virtual void InsertCompletion(const std::string& text) = 0;
    virtual void EndSession(bool accept) = 0;
    /// Withdraws whatever is offered, as when the focus leaves.
    virtual void CancelSession() = 0;
    virtual void ResetSession() = 0;

    [[nodiscard]] virtual TypewiseState GetState() const = 0;
    virtual void SetState(TypewiseState state) = 0;
    /// The part that is being completed, and the one that the caret is in.
    [[nodiscard]] virtual TextPart GetCurrentPart() const = 0;
    virtual void SetPart(TextPart part) = 0;
    [[nodiscard]] virtual TextPart ComputePart() const = 0;
    [[nodiscard]] virtual std::string GetParagraphText() const = 0;
    [[nodiscard]] virtual std::string GetCharacterGuess() const = 0;
    /// What shows after the caret when the prefix has been typed.
    [[nodiscard]] virtual std::string GetCompletionSuffix(const std::string& prefix) const = 0;
    /// The text calls this at the end of every paint of its window.
    virtual void DrawInlineCompletion(const PWSPText& text, PWGraphics& graphics) const = 0;

    // ---- The window

    [[nodiscard]] virtual PWTypewiseWindow& GetWindow() const = 0;
    [[nodiscard]] bool IsWindowShown() const { return GetWindow().IsShown(); }
    virtual void CloseWindow() = 0;
    /// Where its top left corner goes, on the screen. The caret is scrolled into view for it.
    [[nodiscard]] virtual PWPoint GetWindowPosition() = 0;
    void SetWindowPosition(int left, int top);
    /// The name of the list that applies in a scene heading or a cue; otherwise empty.
    [[nodiscard]] virtual std::string GetListTitle(PWSPText& text, const PWElement& element) = 0;

protected:
    /// A cue of the text has been learnt, or its characters have been replaced.
    virtual void OnSpeakerLearnt(const PWSPText& text, const std::string& name) = 0;
    virtual void OnCharactersReplaced(const PWSPText& text) = 0;
};
