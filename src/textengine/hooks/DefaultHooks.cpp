#include "textengine/TextRecord.h"
#include "textengine/device/Fonts.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Keys.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"
#include "textengine/view/Scrolling.h"

namespace textengine {

StyleProcs DefaultStyleProcs() {
    return {.initialize = SelectStyleFont,
            .measure = MeasureCharsProc,
            .charInfo = CharInfoProc,
            .draw = DrawTextRun,
            .filter = FilterStyleForDisplay};
}

ParProcs DefaultParProcs() {
    return {.tab = DefaultTabProc, .tabLeader = TabLeaderProc};
}

HookSet DefaultHooks() {
    HookSet hooks;
    hooks.adjustLine = AdjustLine;
    hooks.wordBreak = FindWordBreak;
    hooks.pageBreak = DefaultPageBreakHook;
    hooks.loadBlock = LoadBlockText;
    hooks.blockSplit = FindBlockSplitPoint;
    hooks.paragraphBounds = ParagraphAround;
    hooks.initFont = InitFontRecord;
    hooks.erasePage = DefaultPageHook;
    hooks.drawInvisibles = DrawInvisibleSymbols;
    hooks.hiliteRegion = DefaultHiliteRegionHook;
    hooks.drawHilite = DrawHiliteHook;
    hooks.caret = CaretHookEntry;
    hooks.blink = BlinkStylesHook;
    hooks.pointToOffset = PointToOffsetHook;
    hooks.autoscroll = [](TextRecord& text, int horizontal, int vertical) {
        ScrollInUnits(text, horizontal * scrollunit::kLine, vertical * scrollunit::kLine, DrawMode::Best);
    };
    hooks.smartQuote = SmartQuoteHook;
    hooks.filterKey = [](TextRecord&, char16_t, int) { return true; };
    return hooks;
}

} // namespace textengine
