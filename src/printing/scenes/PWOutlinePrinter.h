#pragma once

#include "printing/scenes/PWOutlineRow.h"
#include "printing/scenes/PWScenePrinter.h"

/// Prints scenes as the rows of the outline, as many to the page as fit below the header.
class PWOutlinePrinter : public PWScenePrinter {
public:
    /// The row height is measured again on each page; the one given stands until then.
    PWOutlinePrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                     std::set<int> selectedScenes, const PWOutlineRow::Lines& lines, int rowHeight);

    [[nodiscard]] int GetRowHeight() const { return mRowHeight; }

protected:
    [[nodiscard]] std::string GetJobName() const override;
    /// As many as fit below the header; at least one, even for a row taller than the page.
    [[nodiscard]] int GetItemsPerPage() const override;
    void SetUpGraphics(PWGraphics& graphics) const override;
    void DrawItem(PWGraphics& graphics, int sceneIndex, int position) const override;

private:
    PWOutlineRow::Lines mLines;
    mutable int mRowHeight;
    mutable int mContentHeight = 0;
};
