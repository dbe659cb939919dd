#pragma once

#include <QIcon>
#include <QString>

/// An icon of the desktop's icon theme that looks alike at every pixel ratio.
///
/// A theme may draw an icon anew for each size: Breeze draws many only at 16 and at 22 pixels. Asked for 32 pixels
/// at a ratio of 1, the theme gives the drawing for 16 at twice its size; at a ratio of 2, 64 device pixels lie
/// nearer to three times 22, and the picture became another drawing, with finer lines. This icon keeps the drawing
/// that the theme gives at a ratio of 1 for the size asked, and draws it at the screen's density. A theme of pictures
/// rather than drawings, or a name that no theme folder holds, is left to the theme's own choice.
namespace PXThemeIcon {

[[nodiscard]] QIcon FromTheme(const QString& name);

/// The file of the theme's drawing of `name` for `size` pixels at a ratio of 1, looked up as the icon theme
/// specification says, through the current theme, the themes it inherits, the fallback theme and hicolor; empty
/// when there is none.
[[nodiscard]] QString FindFile(const QString& name, int size);

} // namespace PXThemeIcon
