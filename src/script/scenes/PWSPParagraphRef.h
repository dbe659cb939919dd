#pragma once

#include "script/scenes/PWSPParagraph.h"

class PWScript;

/// Walks the paragraphs up to the end of the scene that it starts in, through dual dialogue too:
///
///     for (auto at = scene.GetHeadingParagraph(); at != scene.GetEndParagraph(); at.Next())
class PWSPParagraphRef {
public:
    /// The end of every walk.
    PWSPParagraphRef() : mParagraph(std::make_shared<PWSPParagraph>()) {}
    PWSPParagraphRef(const PWScript& script, int offset);
    [[nodiscard]] static PWSPParagraphRef MakeEnd() { return {}; }

    /// Never null.
    [[nodiscard]] PWSPParagraph* Get() const { return mParagraph.get(); }
    PWSPParagraph* operator->() const { return Get(); }
    void Next() { Reset(mParagraph->CreateNext()); }
    void Reset(std::unique_ptr<PWSPParagraph> paragraph) { mParagraph = std::move(paragraph); }

    /// All the paragraphs of one block of dual dialogue are equal.
    bool operator==(const PWSPParagraphRef& other) const { return *mParagraph == *other.mParagraph; }

private:
    std::shared_ptr<PWSPParagraph> mParagraph;
};
