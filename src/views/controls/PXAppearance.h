#pragma once

#include "core/color/PWColor.h"

#include <QIcon>
#include <QString>

/// The look of every window: the palette and the icons that go with the current colour theme.
namespace PXAppearance {

/// Brings the whole application into line with PWThemes' current theme.
void Apply();
/// Whether the desktop's own colours were dark when the program started.
[[nodiscard]] bool IsDesktopDark();
/// For the ribbon, the document tabs and the status bar, in the colours of the moment.
[[nodiscard]] QString GetFrameStyleSheet();

/// A small square of the colour; a crossed one for no colour.
[[nodiscard]] QIcon MakeSwatch(const PWColor& color);

} // namespace PXAppearance
