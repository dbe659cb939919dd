#pragma once

/// When the Story Map previews the Beat Board cards that an item links to: when the item is clicked, when the
/// pointer rests on it, or never.
enum class PreviewPresentation { OnClick, OnHover, None };

/// What the experimental setting "outlineeditor.presentation" asks for; its built-in value, previews on click,
/// is the one that applies.
[[nodiscard]] PreviewPresentation GetPreviewPresentationSetting();
