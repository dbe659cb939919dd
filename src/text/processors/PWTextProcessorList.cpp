#include "text/processors/PWTextProcessorList.h"

#include "core/PWImmortal.h"
#include "text/processors/PWTextProcessor.h"

#include <algorithm>
#include <iterator>

PWTextProcessorList& PWTextProcessorList::GetInstance() {
    return pw::Immortal<PWTextProcessorList>();
}

void PWTextProcessorList::Register(PWTextProcessor& processor) {
    mProcessors.push_back(&processor);
}

void PWTextProcessorList::Remove(PWTextProcessor& processor) {
    std::erase(mProcessors, &processor);
}

void PWTextProcessorList::TextEdited(const PWTextInterface& text, int offset, int delta) {
    for (PWTextProcessor* processor : GetProcessorsOf(text))
        processor->TextEdited(offset, delta);
}

void PWTextProcessorList::MarkDirty(const PWTextInterface& text, const PWGenericRange<int>& range, bool priority) {
    for (PWTextProcessor* processor : GetProcessorsOf(text))
        processor->AddRange(range, priority);
}

void PWTextProcessorList::QueueWholeText(const PWTextInterface& text) {
    for (PWTextProcessor* processor : GetProcessorsOf(text))
        processor->AddRange(processor->GetWholeRange(), true);
}

std::vector<PWTextProcessor*> PWTextProcessorList::GetProcessorsOf(const PWTextInterface& text) const {
    std::vector<PWTextProcessor*> found;
    if (mEnabled) {
        std::ranges::copy_if(mProcessors, std::back_inserter(found),
                             [&](const PWTextProcessor* processor) { return processor->GetText() == &text; });
    }
    return found;
}
