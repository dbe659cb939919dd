#pragma once

#include "core/ranges/RangeSpecs.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/FakePrinter.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/pages/PWMultiPageText.h"
#include "text/undo/PWUndoMgr.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

/// A text on Letter pages of 54 lines, with an undo history.
class PagedTextTest : public testing::Test {
protected:
    static constexpr int kLinesPerPage = 54;
    /// Of each line that `FillLines` writes, with its mark.
    static constexpr int kLineLength = 9;

    PagedTextTest() { PWAppPrefs::GetAppPrefs().SetCapitalizeSentences(false); }

    [[nodiscard]] std::string Content() const { return ContentOf(*text); }
    void SetContent(std::string_view content) { text->SetText(content, PWDocumentRangeSpec()); }
    void Select(int start, int end) { text->SetSelection(PWRangeSpec(start, end)); }

    /// "line 001", "line 002" and so on, with the caret at the start.
    void FillLines(int count) {
        std::string lines;
        for (int line = 1; line <= count; ++line)
            lines += fmt::format("line {:03}{}", line, line < count ? "\r" : "");
        SetContent(lines);
        Select(0, 0);
    }

    void Press(const PWKey& key) { PressKey(*text, key); }
    void Type(std::string_view characters) { TypeKeys(*text, characters); }

    void ShowInWindow(int width, int height) {
        text->SetDisplay(
            PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&history, PWRect(0, 0, width, height), PWPoint(), 1)));
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    PWScopedInstance<PWAppPrefs> appPrefs{std::make_unique<PWAppPrefs>()};
    FakePrinter printer{612, 792};
    PWUndoMgr history;
    std::shared_ptr<PWMultiPageText> text = std::make_shared<PWMultiPageText>(&history);
};
