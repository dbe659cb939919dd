#include "printing/scenes/PWOutlinePrinter.h"

#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/PrintStrings.h"

#include <algorithm>

namespace {

const PWFontSpec& CardFont(const PWScript& script) {
    return script.GetText()->GetData().indexCards.font;
}

} // namespace

PWOutlinePrinter::PWOutlinePrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                                   std::set<int> selectedScenes, const PWOutlineRow::Lines& lines, int rowHeight)
    : PWScenePrinter(std::move(spec), std::move(jobName), script, std::move(selectedScenes)), mLines(lines),
      mRowHeight(rowHeight) {}

std::string PWOutlinePrinter::GetJobName() const {
    return strings::kPrintJobOutline.GetString();
}

int PWOutlinePrinter::GetItemsPerPage() const {
    // Rows go below the header, so that the last one stays inside the frame.
    return std::max(mContentHeight / std::max(mRowHeight, 1), 1);
}

void PWOutlinePrinter::SetUpGraphics(PWGraphics& graphics) const {
    const PWOutlineRow row(0, 1, &GetScript(), graphics, CardFont(GetScript()), {}, mLines, 0, 0);
    mRowHeight = row.GetRowHeight();
    mContentHeight = GetContentRect(graphics).height;
}

void PWOutlinePrinter::DrawItem(PWGraphics& graphics, int sceneIndex, int position) const {
    const PWRect frame = GetPageFrame();
    const int top = frame.y + GetHeaderRect(graphics).height + mRowHeight * position;
    PWOutlineRow row(sceneIndex, frame.width, &GetScript(), graphics, CardFont(GetScript()), {}, mLines, top,
                     frame.x);
    row.Draw();
}
