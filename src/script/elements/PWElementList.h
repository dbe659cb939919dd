#pragma once

#include "script/elements/PWElement.h"

#include <algorithm>
#include <list>
#include <string>
#include <string_view>

class PWKeyEvent;

/// The elements of a script, in order. A value, and a standard list to change at will: nothing is cached.
/// A look-up gives the first match or null, and the pointer holds until that element leaves the list.
class PWElementList : public std::list<PWElement> {
public:
    using list::list;

    /// Replaces the elements with those of a new screenplay. They have no style sheets yet.
    void FillWithDefaultElements();

    [[nodiscard]] int GetCount() const { return static_cast<int>(size()); }
    /// Throws `std::runtime_error` outside the list.
    [[nodiscard]] const PWElement& GetElementAt(int index) const;
    [[nodiscard]] PWElement& GetElementAt(int index);
    /// The place of the first equal element, or -1.
    [[nodiscard]] int IndexOfElement(const PWElement* element) const;

    [[nodiscard]] const PWElement* FindElementByType(ElementType type) const;
    [[nodiscard]] const PWElement* FindElementByClass(ElementType elementClass) const;
    [[nodiscard]] const PWElement* FindElementByName(std::string_view name) const;
    [[nodiscard]] PWElement* FindElementByName(std::string_view name);
    [[nodiscard]] const PWElement* FindElementByDisplayName(std::string_view name) const;
    [[nodiscard]] const PWElement* FindElementByWinShortcut(std::string_view shortcut) const;
    [[nodiscard]] const PWElement* FindElementByStyleSheetID(const PWStyleSheetID& id) const;
    /// Control and Alt are the caller's to test.
    [[nodiscard]] const PWElement* FindElementByKeyEvent(const PWKeyEvent& event) const;

    [[nodiscard]] const PWElement* GetGeneralElement() const { return FindElementByType(ElementType::General); }
    [[nodiscard]] const PWElement* GetSceneHeadingElement() const {
        return FindElementByType(ElementType::SceneHeading);
    }
    [[nodiscard]] const PWElement* GetActionElement() const { return FindElementByType(ElementType::Action); }
    [[nodiscard]] const PWElement* GetCharacterElement() const { return FindElementByType(ElementType::Character); }
    [[nodiscard]] const PWElement* GetParentheticalElement() const {
        return FindElementByType(ElementType::Parenthetical);
    }
    [[nodiscard]] const PWElement* GetDialogueElement() const { return FindElementByType(ElementType::Dialogue); }
    [[nodiscard]] const PWElement* GetTransitionElement() const { return FindElementByType(ElementType::Transition); }
    [[nodiscard]] const PWElement* GetNewActElement() const { return FindElementByType(ElementType::NewAct); }
    [[nodiscard]] const PWElement* GetOutline2Element() const { return FindElementByName(kOutline2ElementName); }
    /// Action, in a list that has no Summary.
    [[nodiscard]] const PWElement* GetSummaryElement() const;
    /// "Outline 1", else "Outline", else the highest of the outline headings.
    [[nodiscard]] const PWElement* FindOutlineElement() const;

    /// The base, followed by the next free number if a name begins with it.
    [[nodiscard]] std::string MakeUniqueName(std::string_view base) const;

private:
    template <typename Test>
    [[nodiscard]] const PWElement* FindIf(Test test) const {
        const auto found = std::find_if(begin(), end(), test);
        return found == end() ? nullptr : &*found;
    }
};
