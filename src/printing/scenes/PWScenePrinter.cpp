#include "printing/scenes/PWScenePrinter.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "platform/print/PWPrintContextImp.h"
#include "platform/print/PWPrintDialog.h"
#include "platform/print/PWPrintSpecImp.h"
#include "script/PWScript.h"
#include "tables/keys/PrintStrings.h"

#include <algorithm>

namespace {

/// A seventh of an inch.
constexpr int kHeaderFontSize = 10;
constexpr PWColor kGrayBackground = PWColor::Gray(0xC0C0);

/// Printing leaves the process's paper as it found it, whatever paper the job's device was given.
class ProcessPaperScope {
public:
    ProcessPaperScope() : mPaper(PWPrintAreaInfo().GetPrintableRect()) {}
    ProcessPaperScope(const ProcessPaperScope&) = delete;
    ProcessPaperScope& operator=(const ProcessPaperScope&) = delete;
    ~ProcessPaperScope() { PWPrintAreaInfo().SetPaperRect(mPaper); }

private:
    PWRect mPaper;
};

} // namespace

PWScenePrinter::PWScenePrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                               std::set<int> selectedScenes)
    : PWPrintMgr(std::move(spec)), mSelectedScenes(std::move(selectedScenes)), mScript(script),
      mJobName(std::move(jobName)), mPaper(PWPrintAreaInfo().GetPrintableRect()) {}

void PWScenePrinter::SetPaperSize(double width, double height) {
    mPaper = PWRect::FromSize(0, 0, PWCoreUtils::InchesToPoints(width), PWCoreUtils::InchesToPoints(height));
    GetPrintSpec()->SetPaperSize(width, height);
}

std::vector<int> PWScenePrinter::GetPrintedScenes() const {
    if (mSelectionOnly) {
        std::vector<int> scenes;
        std::ranges::copy_if(mSelectedScenes, std::back_inserter(scenes),
                             [&](int index) { return index >= 0 && index < mScript.GetSceneCount(); });
        return scenes;
    }
    std::vector<int> scenes(std::max(mScript.GetSceneCount(), 0));
    for (int index = 0; index < std::ssize(scenes); ++index)
        scenes[index] = index;
    return scenes;
}

std::vector<int> PWScenePrinter::GetScenesOfPage(int index) const {
    const std::vector<int> scenes = GetPrintedScenes();
    const int perPage = std::max(GetItemsPerPage(), 1);
    const auto first = static_cast<std::ptrdiff_t>(index) * perPage;
    if (index < 0 || first >= std::ssize(scenes))
        return {};
    const auto last = std::min<std::ptrdiff_t>(first + perPage, std::ssize(scenes));
    return {scenes.begin() + first, scenes.begin() + last};
}

int PWScenePrinter::GetPageCount() const {
    const auto items = static_cast<int>(GetPrintedScenes().size());
    const int perPage = std::max(GetItemsPerPage(), 1);
    return items / perPage + (items % perPage ? 1 : 0);
}

std::string PWScenePrinter::GetPageLabel(int index) const {
    return std::to_string(index + 1);
}

PWFontSpec PWScenePrinter::GetHeaderFont() {
    PWFontSpec font(fontnames::kCourier, kHeaderFontSize);
    font.SetTextColor(PWColorUtils::GetWindowTextColor());
    font.SetBackColor(PWColorUtils::GetWindowColor());
    return font;
}

PWRect PWScenePrinter::GetPageFrame() const {
    PWRect frame = PWRect::FromSize(0, 0, mPrintableArea.width + 2 * mPrintableArea.x,
                                    mPrintableArea.height + 2 * mPrintableArea.y);
    frame.NormalizeRect();
    return frame.Inflated(-kFrameInset, -kFrameInset);
}

PWRect PWScenePrinter::GetHeaderRect(const PWGraphics& graphics) const {
    PWRect header = GetPageFrame();
    header.height = graphics.GetFontMetrics(GetHeaderFont()).GetLineHeight();
    return header;
}

PWRect PWScenePrinter::GetContentRect(const PWGraphics& graphics) const {
    PWRect content = GetPageFrame();
    const int header = GetHeaderRect(graphics).height;
    content.y += header;
    content.height -= header;
    return content;
}

bool PWScenePrinter::Prepare(PWPrintDialog& dialog) {
    dialog.EnableSelection();
    dialog.SetSelection(mSelectionOnly);
    if (!dialog.DoModal(GetPrintSpec()))
        return false;
    mSelectionOnly = dialog.IsSelection();
    return true;
}

bool PWScenePrinter::Print(PWPrintContextImp& context) {
    mPrintableArea = context.GetPrintableRect();
    if (const auto measuring = PWGraphics::CreateMeasuringGraphics())
        SetUpGraphics(*measuring);
    if (GetPageCount() == 0)
        return true;
    const ProcessPaperScope paper;
    return PrintDocument(context, mJobName);
}

void PWScenePrinter::PrintPage(PWPrintContextImp& context, int index) const {
    mPrintableArea = context.GetPrintableRect();
    PWGraphics graphics = context.CreateGraphics();
    SetUpGraphics(graphics);
    if (PrintsGrayBackground())
        graphics.FrameAndFillRect(GetContentRect(graphics), PWPenSpec(kGrayBackground),
                                  PWFillSpec(kGrayBackground));
    DrawHeader(graphics, index);
    int position = 0;
    for (const int scene : GetScenesOfPage(index))
        DrawItem(graphics, scene, position++);
}

void PWScenePrinter::DrawHeader(PWGraphics& graphics, int index) const {
    const PWRect header = GetHeaderRect(graphics);
    const int middle = header.width / 2;
    const PWFontSpec font = GetHeaderFont();
    graphics.DrawString(mJobName, PWRect::FromSize(header.x, header.y, middle, header.height), PWTextAlign::Left,
                        font);
    graphics.DrawString(strings::kPrintedPagePrefix.GetString() + GetPageLabel(index),
                        PWRect(header.x + middle, header.y, header.GetRight(), header.GetBottom()),
                        PWTextAlign::Right, font);
}
