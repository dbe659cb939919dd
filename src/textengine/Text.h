#pragma once

#include "textengine/TextRecord.h"

/// Making texts, and the settings whose change has consequences. The others are plain fields of `TextRecord`.
namespace textengine {

/// The areas to give a text; each may be left out.
struct TextAreas {
    const Shape* visible = nullptr;
    const Shape* page = nullptr;
    const Shape* exclusion = nullptr;
};

/// An empty text with the globals' defaults and no window.
[[nodiscard]] TextRef NewText(Globals& globals, const TextAreas& areas = {}, TextAttributes attributes = {});
[[nodiscard]] TextRef NewEmptyText(Globals& globals);
/// An empty text that shares the source's formats and sheets, and starts with its areas where none is given.
[[nodiscard]] TextRef NewTextLike(const TextRecord& source, const TextAreas& areas = {}, TextAttributes attributes = {});
/// An empty text with the source's areas, attributes and document information, and formats of its own.
[[nodiscard]] TextRef DuplicateText(const TextRecord& source);

[[nodiscard]] TextAttributes GetAttributes(const TextRecord& text);
/// Lays out again if wrapping or hiding changed, and moves the selection out of what is now hidden.
/// True when the word changed.
bool SetAttributes(TextRecord& text, TextAttributes attributes);
/// Moves each point of the selection off what takes no room.
void MoveSelectionOutOfHiddenText(TextRecord& text);
[[nodiscard]] TextAttributes2 GetAttributes2(const TextRecord& text);
bool SetAttributes2(TextRecord& text, TextAttributes2 attributes);

[[nodiscard]] const DocInfo& GetDocInfo(const TextRecord& text);
void SetDocInfo(TextRecord& text, const DocInfo& info, bool invalidate, DrawMode draw = DrawMode::None);

[[nodiscard]] const HookSet& GetHooks(const TextRecord& text);
void SetHooks(TextRecord& text, const HookSet& hooks, bool invalidate);

[[nodiscard]] Color GetPageColor(const TextRecord& text);
void SetPageColor(TextRecord& text, Color color);

[[nodiscard]] std::int32_t GetChangeCount(const TextRecord& text);
void SetChangeCount(TextRecord& text, std::int32_t count);

/// A horizontal position, `kTabsFromPageArea` or `kTabsFromLine`.
void SetTabBase(TextRecord& text, std::int32_t origin);

/// The height of the lines, laid out first on request.
[[nodiscard]] std::int32_t GetTextHeight(TextRecord& text, bool layOut);

struct AreaBounds {
    Rect page;
    Rect visible;
};
[[nodiscard]] AreaBounds GetAreaBounds(const TextRecord& text);
void SetAreas(TextRecord& text, const TextAreas& areas);
/// Makes either area a single rectangle. Lines are kept if the page only changes its bottom.
void SetPageAndVisibleRects(TextRecord& text, const std::optional<Rect>& page, const std::optional<Rect>& visible);
void OffsetAreas(TextRecord& text, Point pageOffset, Point visibleOffset);
/// Counts a change, has the whole text laid out again and notes that its page layout changed.
void MarkRelayout(TextRecord& text, bool pageChanged);

/// The defaults are the records that the text was made with; whatever still uses them changes with them.
void SetDefaultFont(TextRecord& text, const FontRecord& font, DrawMode draw);
void SetDefaultStyle(TextRecord& text, const StyleRecord& style, DrawMode draw);
void SetDefaultParagraph(TextRecord& text, const ParRecord& paragraph, DrawMode draw);
[[nodiscard]] const StyleRecord& GetDefaultStyle(const TextRecord& text);

/// The owner's numbered values, from `kFirstAppSlot` up; an unset one is 0.
inline constexpr int kFirstAppSlot = -16;
[[nodiscard]] std::int32_t GetAppSlot(const TextRecord& text, int index);
void SetAppSlot(TextRecord& text, int index, std::int32_t value);
/// The negative slots, and the others up to the first that is 0.
[[nodiscard]] int CountAppSlots(const TextRecord& text);

} // namespace textengine
