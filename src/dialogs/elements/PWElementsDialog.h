#pragma once

#include "script/elements/PWElementList.h"

#include <string>

class PWFileSpec;
class PWSPDocument;

/// The rules of the Elements dialog, over its own copy of a script's elements. Edits act on the selected element.
/// What a window shows goes through the virtual operations, which do nothing here; a window overrides them and passes
/// the user's input back through the others.
class PWElementsDialog {
public:
    /// So many elements at the head of the list are the standard ones, which keep their names and classes.
    static constexpr int kLockedCount = 9;
    static constexpr int kMaxSpaceBefore = 30;
    static constexpr double kMaxIndent = 8;
    static constexpr std::string_view kShiftPrefix = "Shift+";

    /// Fonts that are not installed give way to their substitutes. Nothing is selected until Initialize.
    explicit PWElementsDialog(const PWElementList& elements);
    virtual ~PWElementsDialog() = default;

    /// Shows the list and selects its first element. Called once the window exists.
    void Initialize();

    [[nodiscard]] PWElementList& GetElementList() { return mElements; }
    [[nodiscard]] PWElement& GetSelectedElement() { return mElements.GetElementAt(mSelection); }
    [[nodiscard]] bool IsLocked() const { return mSelection < kLockedCount; }

    /// Shows every value of the selected element.
    virtual void UpdateControls();
    /// Stores the position; the window also selects its row.
    virtual void SetSelection(int position) { mSelection = position; }
    [[nodiscard]] virtual int GetSelection() const { return mSelection; }

    // ---- The list

    /// Appends a copy and selects it.
    void AddElement(PWElement element);
    void NewElement();
    void DeleteElement();
    /// Takes a template's elements instead. Paragraphs keep an element whose name both lists have.
    void ApplyTemplate(const PWFileSpec& file);
    void ReplaceElements(PWElementList elements);
    /// Refreshes the list and the choices that name its elements, and selects the element at the position or the last.
    void ShowList(int selection);

    // ---- Name and behaviour

    /// Takes the name field's text. False, with a message, for another element's name; an empty one changes nothing.
    bool CommitName();
    [[nodiscard]] bool IsNameUnique(const std::string& name) const;
    void SetPaginateAs(const std::string& className);
    void SetNextElement(const std::string& name) { GetSelectedElement().SetReturnKey(name); }
    void SetStartsNewPage(bool starts) { GetParagraph().SetNewPage(starts); }
    /// The key that goes with Ctrl, perhaps after kShiftPrefix; empty for none. One that is in use changes nothing.
    void SetShortcut(const std::string& text);
    [[nodiscard]] bool IsShortcutFree(const std::string& text) const;

    // ---- Font and paragraph

    void ChooseFont();
    void ApplyFontToAllElements();
    void SetAlignment(int index) { GetParagraph().SetAlignment(static_cast<PWAlignment>(index)); }
    /// Single, one and a half, double.
    void SetSpacingIndex(int index);
    /// Lines outside 0 to kMaxSpaceBefore are reported and change nothing; false then.
    bool SetSpaceBefore(int lines);
    void ReportSpaceBeforeRange();
    /// Both answer true when they refuse, because the text would become too narrow.
    bool StepLeftIndent(double inches);
    bool StepRightIndent(double inches);
    /// False, with a message, when the indents or the space before cannot stand.
    [[nodiscard]] bool ValidateParagraph();

    /// The parts of UpdateControls.
    void UpdateBehaviourControls();
    void UpdateParagraphControls();

    /// Makes the list the script's, and lays the script out by it.
    void ApplyTo(PWSPDocument& document) const;

protected:
    // What the window shows. Strings are UTF-8.
    virtual void RefreshElementList() {}
    virtual void EnableNameField(bool /*enable*/) {}
    virtual void FocusNameField() {}
    virtual void EnableDeleteButton(bool /*enable*/) {}
    virtual void SetNameText(const std::string& /*name*/) {}
    [[nodiscard]] virtual std::string GetNameText() { return {}; }
    virtual void FillPaginateAsChoices() {}
    virtual void FillNextElementChoices() {}
    virtual void EnablePaginateAs(bool /*enable*/) {}
    virtual void ShowPaginateAs(const std::string& /*className*/) {}
    /// A text of one character is the key alone, and `shift` says whether Shift goes with it.
    virtual void ShowShortcut(const std::string& /*shortcut*/, bool /*shift*/) {}
    virtual void ShowNextElement(const std::string& /*name*/) {}
    virtual void ShowStartsNewPage(bool /*starts*/) {}
    virtual void ShowFontDescription(const std::string& /*description*/) {}
    virtual void ShowLeftIndentText(const std::string& /*text*/) {}
    virtual void SetLeftIndentSpin(double /*inches*/) {}
    virtual void ShowRightIndentText(const std::string& /*text*/) {}
    virtual void SetRightIndentSpin(double /*inches*/) {}
    virtual void ShowSpaceBefore(int /*lines*/) {}
    virtual void ShowAlignment(int /*index*/) {}
    virtual void ShowSpacing(int /*index*/) {}

    [[nodiscard]] PWParagraphSpec& GetParagraph() { return GetSelectedElement().GetParagraphSpec(); }

private:
    [[nodiscard]] std::string GetPaginateAs();
    [[nodiscard]] int GetSpacingIndex();
    void RedirectSuccessors(const std::string& from, const std::string& to);

    PWElementList mElements;
    int mSelection = -1;
};
