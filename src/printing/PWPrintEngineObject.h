#pragma once

#include "printing/PWEnginePrinter.h"
#include "printing/PWPrintObject.h"

#include <string_view>
#include <vector>

class PWPageNavigator;

/// Prints pages of a text, which must be in page view and stay unchanged for as long as this lives.
class PWPrintEngineObject : public PWPrintObject {
public:
    /// The range is a list such as "1, 3, 5-12"; an empty one chooses all pages.
    PWPrintEngineObject(PWMultiPageText& text, std::string_view pageRange);

    [[nodiscard]] int GetPageCount() const override { return static_cast<int>(mPages.size()); }
    [[nodiscard]] PWRect GetPaperRect() const override;
    [[nodiscard]] std::string GetPageLabel(int index) const override;
    void PrintPage(PWPrintContextImp& context, int index) const override;

protected:
    struct Page {
        PWMultiPageText* text;
        int number; ///< From 0.
    };

    /// On the text's paper, and as yet without pages.
    explicit PWPrintEngineObject(const PWMultiPageText& text) : mText(text) {}

    void AddPages(PWMultiPageText& text, PWPageNavigator chosen);
    [[nodiscard]] const Page& GetPage(int index) const { return mPages.at(index); }
    [[nodiscard]] std::string GetJobName() const override;

private:
    const PWMultiPageText& mText;
    std::vector<Page> mPages;
    PWEnginePrinter mPrinter;
};
