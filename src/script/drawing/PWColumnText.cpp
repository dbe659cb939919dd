#include "script/drawing/PWColumnText.h"

#include "script/drawing/PWRunPainter.h"

PWColumnText::PWColumnText(const PWStyledText& shown, const PWSPText& script, int blockOffset)
    : PWStyledText(shown, false), mScript(script), mBlockOffset(blockOffset) {}

void PWColumnText::DrawRun(textengine::RunDrawing& run) {
    PWRunPainter(mScript, *this, run, mBlockOffset).Draw();
}
