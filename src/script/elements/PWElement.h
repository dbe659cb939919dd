#pragma once

#include "core/streams/PWNameObject.h"
#include "core/styles/PWFontSpec.h"
#include "core/styles/PWParagraphSpec.h"
#include "script/elements/ElementType.h"

#include <functional>
#include <string>
#include <string_view>

/// A named paragraph style of a script, with the keys that lead to it and from it. A value.
/// In its paragraph format the space before counts lines, and both indents are from the paper's left edge.
class PWElement : public PWNameObject {
public:
    /// Names the element that Tab leads to.
    using TabRule = std::function<std::string(bool shift, bool paragraphEmpty)>;

    PWElement() = default;
    explicit PWElement(const std::string& name) { PWElement::SetName(name); }

    /// Stands in where a paragraph has no element.
    [[nodiscard]] static const PWElement& GetDefault();

    // ---- The standard elements

    /// Empty for a type that no name stands for.
    [[nodiscard]] static std::string GetStandardElementName(ElementType type);
    /// Empty for a type that is no class.
    [[nodiscard]] static std::string GetStandardClassName(ElementType elementClass);
    /// The type that a name stands for in `PaginateAs`, or `Invalid`.
    [[nodiscard]] static ElementType FindElementTypeByName(std::string_view className);
    [[nodiscard]] static int GetDefaultOutlineLevel(std::string_view name);
    /// Where Tab leads from an element of the type that has no rule of its own.
    [[nodiscard]] static std::string GetStandardTabTarget(ElementType type, bool shift, bool paragraphEmpty);

    // ---- What it is

    void SetName(const std::string& name) override;
    /// In the user's language, for the seven basic elements.
    [[nodiscard]] std::string GetDisplayName() const;
    /// In capitals.
    [[nodiscard]] std::string GetTypeLabel() const;
    [[nodiscard]] ElementType GetElementType() const { return mType; }
    /// What it paginates as, from `General` to `OutlineBody`; else `Invalid`.
    [[nodiscard]] ElementType GetElementClass() const { return mClass; }
    /// The name of its class; while this is empty the element's own name counts.
    [[nodiscard]] const std::string& GetPaginateAs() const { return mPaginateAs; }
    void SetPaginateAs(std::string className);

    // ---- How it looks

    [[nodiscard]] const PWFontSpec& GetFontSpec() const { return mFont; }
    [[nodiscard]] PWFontSpec& GetFontSpec() { return mFont; }
    [[nodiscard]] const PWParagraphSpec& GetParagraphSpec() const { return mParagraph; }
    [[nodiscard]] PWParagraphSpec& GetParagraphSpec() { return mParagraph; }
    [[nodiscard]] const PWStyleSheetID& GetStyleSheetID() const { return mParagraph.GetStyleSheetID(); }

    [[nodiscard]] int GetOutlineLevel() const { return mParagraph.GetOutlineLevel(); }
    /// Each level above the lowest heading lies an eighth of an inch further left.
    void SetOutlineLevel(int level, bool adjustFontSize = false, bool adjustIndent = false);
    /// An outline heading takes the level that goes with the indent.
    void SetLeftIndent(int points);
    /// An outline heading grows by a point for each level. Returns the former size.
    int AdjustFontSizeForLevel(int level);

    // ---- Its keys

    /// The key that applies it together with Ctrl, such as "1" or "Shift+F2". The other is only kept for files.
    [[nodiscard]] const std::string& GetWinShortcut() const { return mWinShortcut; }
    void SetWinShortcut(std::string shortcut) { mWinShortcut = std::move(shortcut); }
    [[nodiscard]] const std::string& GetShortcut() const { return mShortcut; }
    void SetShortcut(std::string shortcut) { mShortcut = std::move(shortcut); }
    void SetShortcutAndWinShortcut(const std::string& shortcut) { mShortcut = mWinShortcut = shortcut; }

    /// The name of the element that Enter opens.
    [[nodiscard]] const std::string& GetReturnKey() const { return mReturnKey; }
    void SetReturnKey(std::string name) { mReturnKey = std::move(name); }
    /// Only kept for files: Tab follows `GetTabTargetName`.
    [[nodiscard]] const std::string& GetTabKey() const { return mTabKey; }
    void SetTabKey(std::string name) { mTabKey = std::move(name); }

    [[nodiscard]] std::string GetTabTargetName(bool shift, bool paragraphEmpty) const;
    /// Empty while the rule of the type holds.
    [[nodiscard]] const TabRule& GetTabRule() const { return mTabRule; }
    void SetTabRule(TabRule rule) { mTabRule = std::move(rule); }
    [[nodiscard]] static bool TabRulesEqual(const PWElement& a, const PWElement& b);

    /// The case of the names takes no part, and `PaginateAs` only through the class.
    bool operator==(const PWElement& other) const;

    /// The Tab key and the Tab rule are not streamed.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    void ResolveElementType();

    PWFontSpec mFont;
    PWParagraphSpec mParagraph;
    std::string mShortcut;
    std::string mWinShortcut;
    std::string mReturnKey;
    std::string mTabKey;
    std::string mStoredTabTarget;
    TabRule mTabRule;
    std::string mPaginateAs;
    // Both always agree with the name and with mPaginateAs.
    ElementType mType = ElementType::UserDefined;
    ElementType mClass = ElementType::Invalid;
};
