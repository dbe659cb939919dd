#include "tests/text/support/StyledTextTest.h"

#include "core/strings/PWStringUtils.h"
#include "text/styled/PWStyleWalker.h"

#include <fmt/format.h>

bool PressKey(PWTextInterface& text, const PWKey& key, Held held) {
    PWKeyEvent event(held.control, false, held.shift, 0, key);
    text.HandleKeyEvent(event);
    return event.IsHandled();
}

void TypeKeys(PWTextInterface& text, std::string_view characters) {
    while (!characters.empty()) {
        std::size_t length = 1;
        while (!PWStringUtils::IsValidUTF8(characters.substr(0, length)) && length < characters.size())
            ++length;
        const std::string_view typed = characters.substr(0, length);
        PressKey(text, typed == "\r" ? PWKey(KeyCode::Enter) : typed == "\t" ? PWKey(KeyCode::Tab) : PWKey(typed));
        characters.remove_prefix(length);
    }
}

std::string ContentOf(const PWTextInterface& text) {
    return text.GetText(PWDocumentRangeSpec());
}

std::string ChangesOf(const PWStyledText& text) {
    std::string spelt;
    std::string open;
    for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();) {
        const std::string mark = run.GetTrackedDeletionNumber() ? "{-" : run.GetTrackedAdditionNumber() ? "{+" : "";
        if (mark != open)
            spelt += (open.empty() ? "" : "}") + mark;
        open = mark;
        spelt += text.GetText(run.GetRunRange());
    }
    return open.empty() ? spelt : spelt + "}";
}

std::string SnapshotOf(const PWStyledText& text) {
    std::string snapshot;
    for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();) {
        snapshot += fmt::format("<{} {} {:x} +{}@{} -{}@{} s{}{}>{}", run.GetFontName(), run.GetPointSize(),
                                run.GetStyleBits(), run.GetTrackedAdditionNumber(), run.GetTrackedAdditionTimestamp(),
                                run.GetTrackedDeletionNumber(), run.GetTrackedDeletionTimestamp(),
                                run.GetStyleSheetID().GetStyleID(), run.GetStyleRef() ? " object" : "",
                                text.GetText(run.GetRunRange()));
    }
    text.ForEachInRange(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWRange& paragraph) {
        const PWParagraphDesc format = text.GetParagraphDesc(PWRangeSpec(paragraph.start));
        snapshot += fmt::format("\n{}: s{} align {} left {} before {} {}", paragraph.start,
                                format.GetStyleSheetID().GetParagraphStyleID(), static_cast<int>(format.GetAlignment()),
                                format.GetLeftIndent(), format.GetSpaceBefore(), format.GetIdentifier().ToString());
        return PWVisitorStatus::Continue;
    });
    return snapshot;
}

std::shared_ptr<PWStyledText> StyledTextTest::MakeText(std::string_view content) {
    auto made = std::make_shared<PWStyledText>(&document, nullptr, &document);
    made->SetViewRect(kPage);
    made->InsertTextAt(content, PWRangeSpec(0));
    return made;
}

void StyledTextTest::Fill(std::string_view content) {
    text.RemoveRange(PWDocumentRangeSpec());
    text.InsertTextAt(content, PWRangeSpec(0));
    text.SetSelection(PWRangeSpec(text.GetLength()));
}
