#include "textengine/format/NamedStyles.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/format/StyleSheets.h"

namespace textengine {
namespace {

NamedStyle* StyleNumbered(const TextRecord& text, int number) {
    return number >= 1 && number <= CountNamedStyles(text) ? &text.records->namedStyles[number - 1] : nullptr;
}

std::u16string_view Shortened(std::u16string_view name) {
    return name.substr(0, NamedStyle::kMaxNameLength);
}

template <typename Record>
void SetNumberInSheet(RecordPool<Record>& pool, SheetId id, int number) {
    if (const RecordIndex index = pool.FindSheet(id); index != kNoRecord) {
        Record sheet = pool[index];
        sheet.namedStyleIndex = number;
        pool.Replace(index, std::move(sheet));
    }
}

void SetNumberInSheets(TextRecord& text, const NamedStyle& named, int number) {
    SetNumberInSheet(text.records->styles, named.characterSheet, number);
    SetNumberInSheet(text.records->paragraphs, named.paragraphSheet, number);
}

} // namespace

int AddNamedStyle(TextRecord& text, std::u16string_view name, const StyleRecord* style, const FontRecord* font,
                  const ParRecord* paragraph) {
    const NamedStyle named{std::u16string(Shortened(name)), style ? AddCharacterSheet(text, *style, font) : 0,
                           paragraph ? AddParagraphSheet(text, *paragraph) : 0};
    int number = FindNamedStyle(text, name);
    if (NamedStyle* existing = StyleNumbered(text, number)) {
        RemoveSheet(text, RunKind::Style, existing->characterSheet);
        RemoveSheet(text, RunKind::Paragraph, existing->paragraphSheet);
        *existing = named;
    } else {
        text.records->namedStyles.push_back(named);
        number = CountNamedStyles(text);
    }
    SetNumberInSheets(text, named, number);
    return number;
}

int FindNamedStyle(const TextRecord& text, std::u16string_view name) {
    const auto& styles = text.records->namedStyles;
    const auto found = std::ranges::find(styles, Shortened(name), &NamedStyle::name);
    return found == styles.end() ? 0 : static_cast<int>(found - styles.begin()) + 1;
}

std::optional<NamedStyle> GetNamedStyle(const TextRecord& text, int number) {
    const NamedStyle* named = StyleNumbered(text, number);
    return named ? std::optional(*named) : std::nullopt;
}

int CountNamedStyles(const TextRecord& text) {
    return static_cast<int>(text.records->namedStyles.size());
}

void RenameNamedStyle(TextRecord& text, int number, std::u16string_view name) {
    if (NamedStyle* named = StyleNumbered(text, number)) {
        named->name = Shortened(name);
    }
}

void DeleteNamedStyle(TextRecord& text, int number) {
    const NamedStyle* deleted = StyleNumbered(text, number);
    if (!deleted) {
        return;
    }
    SetNumberInSheets(text, *deleted, 0);
    text.records->namedStyles.erase(text.records->namedStyles.begin() + (number - 1));
    for (int later = number; later <= CountNamedStyles(text); ++later) {
        SetNumberInSheets(text, *StyleNumbered(text, later), later);
    }
    if (GetCurrentNamedStyle(text) > number) {
        --text.currentNamedStyle;
    }
}

int GetCurrentNamedStyle(const TextRecord& text) {
    return text.currentNamedStyle + 1;
}

void SetCurrentNamedStyle(TextRecord& text, int number) {
    text.currentNamedStyle = std::max(number - 1, 0);
}

void ApplyNamedStyle(TextRecord& text, RangeOrSelection range, std::u16string_view name, DrawMode draw) {
    if (const std::optional<NamedStyle> named = GetNamedStyle(text, FindNamedStyle(text, name))) {
        ApplyCharacterSheet(text, range, named->characterSheet, draw);
        ApplyParagraphSheet(text, range, named->paragraphSheet, draw);
    }
}

std::optional<std::u16string> GetNamedStyleInEffect(TextRecord& text, RangeOrSelection range) {
    const std::optional<SheetId> characterSheet = GetSheetInEffect(text, RunKind::Style, range);
    const std::optional<SheetId> paragraphSheet = GetSheetInEffect(text, RunKind::Paragraph, range);
    for (const NamedStyle& named : text.records->namedStyles) {
        if (named.characterSheet == characterSheet && named.paragraphSheet == paragraphSheet) {
            return named.name;
        }
    }
    return std::nullopt;
}

} // namespace textengine
