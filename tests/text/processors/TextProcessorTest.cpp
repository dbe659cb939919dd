#include "tests/text/support/PagedTextTest.h"
#include "text/processors/PWTextProcessor.h"

namespace {

using Ranges = std::vector<PWRange>;

struct Processor : PWTextProcessor {
    Processor(PWTextInterface* text, bool visibleOnly, bool listed = true) : PWTextProcessor(text, listed) {
        SetEnabled(true);
        SetVisibleOnly(visibleOnly);
    }
    void ProcessRange(const Range& range, std::vector<Range>&) override {
        processed.push_back(range);
        if (work)
            work();
    }

    Ranges processed;
    std::function<void()> work;
};

using TextProcessorTest = PagedTextTest;

TEST_F(TextProcessorTest, WorksOffADirtyRangeWithinItsBudget) {
    FillLines(200);
    Processor processor(text.get(), false);
    processor.AddRange({0, 1000}, false);
    while (processor.WantsIdleTime())
        processor.PerformAction();
    EXPECT_EQ(processor.processed, (Ranges{{0, 600}, {600, 1000}}));
}

TEST_F(TextProcessorTest, AnEditIsDirtyWithItsSurroundingsAndGoesFirst) {
    SetContent(std::string(40, 'x'));
    Processor processor(text.get(), false);
    processor.AddRange({30, 35}, false);
    text->InsertTextAt("y", PWRangeSpec(10));
    processor.PerformAction();
    processor.PerformAction();
    EXPECT_EQ(processor.processed, (Ranges{{8, 13}, {31, 36}}));
}

TEST_F(TextProcessorTest, OnlyAListedProcessorHearsOfTheTextsEditsAndOneGoneHearsNoMore) {
    SetContent(std::string(40, 'x'));
    { const Processor gone(text.get(), false); }
    Processor listed(text.get(), false);
    Processor unlisted(text.get(), false, false);
    for (Processor* processor : {&listed, &unlisted})
        processor->AddRange({30, 35}, false);
    text->InsertTextAt("y", PWRangeSpec(10));
    for (Processor* processor : {&listed, &unlisted}) {
        while (processor->WantsIdleTime())
            processor->PerformAction();
    }
    EXPECT_EQ(listed.processed, (Ranges{{8, 13}, {31, 36}}));
    EXPECT_EQ(unlisted.processed, (Ranges{{30, 35}}));
}

TEST_F(TextProcessorTest, ItsOwnEditsMoveWhatIsLeftAndDirtyNothing) {
    SetContent(std::string(40, 'x'));
    Processor processor(text.get(), false);
    processor.AddRange({0, 5}, false);
    processor.AddRange({20, 25}, false);
    processor.work = [&] { text->InsertTextAt("yy", PWRangeSpec(1)); };
    processor.PerformAction();
    EXPECT_EQ(processor.processed, (Ranges{{0, 5}, {22, 27}}));
    EXPECT_FALSE(processor.WantsIdleTime());
}

TEST_F(TextProcessorTest, WorkOutOfViewWaitsUntilItIsScrolledTo) {
    FillLines(200);
    ShowInWindow(612, 400);
    Processor processor(text.get(), true);
    processor.AddRange({1500, 1505}, true);
    EXPECT_FALSE(processor.WantsIdleTime());
    processor.PerformAction();
    text->ScrollRangeIntoView(RevealMode::UpperThird, PWRangeSpec(1500));
    EXPECT_TRUE(processor.WantsIdleTime());
    processor.PerformAction();
    EXPECT_EQ(processor.processed, (Ranges{{1500, 1505}}));
}

} // namespace
