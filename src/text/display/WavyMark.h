#pragma once

namespace textengine {
struct RunDrawing;
}

/// Draws a red wave under a run that has an adornment, such as a misspelt word.
void DrawWavyMark(const textengine::RunDrawing& run);
