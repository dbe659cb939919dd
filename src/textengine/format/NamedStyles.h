#pragma once

#include <string_view>

#include "textengine/model/RecordSet.h"

/// Named styles are numbered from 1; 0 is none.
namespace textengine {

/// Makes sheets of the given records. A name that exists keeps its number and lets go of its former sheets.
int AddNamedStyle(TextRecord& text, std::u16string_view name, const StyleRecord* style, const FontRecord* font,
                  const ParRecord* paragraph);
[[nodiscard]] int FindNamedStyle(const TextRecord& text, std::u16string_view name);
[[nodiscard]] std::optional<NamedStyle> GetNamedStyle(const TextRecord& text, int number);
[[nodiscard]] int CountNamedStyles(const TextRecord& text);
void RenameNamedStyle(TextRecord& text, int number, std::u16string_view name);
void DeleteNamedStyle(TextRecord& text, int number);

[[nodiscard]] int GetCurrentNamedStyle(const TextRecord& text);
void SetCurrentNamedStyle(TextRecord& text, int number);

void ApplyNamedStyle(TextRecord& text, RangeOrSelection range, std::u16string_view name, DrawMode draw);
/// The style whose two sheets hold throughout the range.
[[nodiscard]] std::optional<std::u16string> GetNamedStyleInEffect(TextRecord& text, RangeOrSelection range);

} // namespace textengine
