#pragma once

#include "platform/graphics/PWGraphics.h"
#include "printing/PWPrintMgr.h"
#include "printing/PWPrintObject.h"

#include <memory>
#include <set>
#include <string>

class PWPrintContextImp;
class PWScript;

/// Prints a script's scenes a number of items to the page, each page headed by the job's name and its number.
/// Subclasses say how many items fit on a page and draw one. It prints every scene, or with the selection flag only
/// the selected ones, and it belongs to no document: its paper is its own.
class PWScenePrinter : public PWPrintMgr, public PWPrintObject {
public:
    /// The specification should be a fresh one: the printer sets its paper.
    PWScenePrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                   std::set<int> selectedScenes);

    void SetSelectionOnly(bool only) { mSelectionOnly = only; }

    /// The scenes that are printed, in order.
    [[nodiscard]] std::vector<int> GetPrintedScenes() const;
    /// The scenes of one page, in order.
    [[nodiscard]] std::vector<int> GetScenesOfPage(int index) const;

    /// At least one page while there is anything to print.
    [[nodiscard]] int GetPageCount() const override;
    [[nodiscard]] PWRect GetPaperRect() const override { return mPaper; }
    [[nodiscard]] std::string GetPageLabel(int index) const override;
    void PrintPage(PWPrintContextImp& context, int index) const override;

    /// The frame of the page being printed: the printable area less half an inch on every side.
    [[nodiscard]] PWRect GetPageFrame() const;
    /// The top of the frame, one line of the header font high.
    [[nodiscard]] PWRect GetHeaderRect(const PWGraphics& graphics) const;
    [[nodiscard]] static PWFontSpec GetHeaderFont();

    /// Prints into the context, as after the print dialog; a PDF context takes it without one.
    /// Nothing, and no word of it, when there is nothing to print.
    bool Print(PWPrintContextImp& context) override;

protected:
    /// Asks for the printer, and whether to print only the selected scenes.
    bool Prepare(PWPrintDialog& dialog) override;

    [[nodiscard]] virtual bool PrintsGrayBackground() const { return false; }
    [[nodiscard]] virtual int GetItemsPerPage() const = 0;
    /// Measures, before the page is drawn.
    virtual void SetUpGraphics(PWGraphics& /*graphics*/) const {}
    /// `position` counts the items of the page from 0.
    virtual void DrawItem(PWGraphics& graphics, int sceneIndex, int position) const = 0;
    /// Where the items go: by default the frame below the header.
    [[nodiscard]] virtual PWRect GetContentRect(const PWGraphics& graphics) const;

    /// The printable area of the page being printed, from the paper's corner.
    [[nodiscard]] const PWRect& GetPrintableArea() const { return mPrintableArea; }
    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    /// Sets the paper of the printer and of its specification, in inches; the process's paper stays as it is.
    void SetPaperSize(double width, double height);

private:
    static constexpr int kFrameInset = 36;

    void DrawHeader(PWGraphics& graphics, int index) const;

    std::set<int> mSelectedScenes;
    PWScript& mScript;
    std::string mJobName;
    bool mSelectionOnly = false;
    PWRect mPaper;
    mutable PWRect mPrintableArea;
};
