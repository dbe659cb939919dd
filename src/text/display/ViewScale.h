#pragma once

class PWPaintSurface;
class PWStyledText;

// At a zoom of 100 percent a page has its true size, however many pixels its surface gives a point.

/// The pixels to a hundred points at which the text is drawn just now.
[[nodiscard]] int GetViewScale(const PWStyledText& text);
/// Makes that the text's zoom times the surface's scale; for a surface without a window, the zoom alone.
void ScaleForSurface(PWStyledText& text, const PWPaintSurface& surface);
