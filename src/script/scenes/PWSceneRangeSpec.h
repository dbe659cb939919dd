#pragma once

#include "core/ranges/RangeSpecs.h"

enum class SceneMode {
    Whole = 0,
    Trimmed = 1, ///< Without the blanks and empty paragraphs at its end.
};

/// The scene at the start of a range: from its heading up to the next one. Flagged when that is the end of the text.
/// No range before the first heading, and in a text that is no screenplay.
class PWSceneRangeSpec : public PWClonedRangeSpec<PWSceneRangeSpec, PWNestedRangeSpec> {
public:
    explicit PWSceneRangeSpec(const PWRangeSpec& inner = PWSelectionRangeSpec(), SceneMode mode = SceneMode::Whole)
        : PWClonedRangeSpec(inner), mMode(mode) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    SceneMode mMode;
};
