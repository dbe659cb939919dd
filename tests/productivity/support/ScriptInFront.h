#pragma once

#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "productivity/PWPeerWordCount.h"
#include "script/text/PWSPTextCommandDelegate.h"

#include <memory>
#include <utility>

/// The writer works in one script, or in none: the one in front, with no windows of it.
class OneScript : public PWDisplayMgr {
public:
    OneScript() = default;
    explicit OneScript(std::shared_ptr<PWSPDocument> shown) : document(std::move(shown)) {}

    PWDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    PWDocument* GetActiveDocument() const override { return document.get(); }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return nullptr; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    std::shared_ptr<PWSPDocument> document;
};

/// Tells the count of another writer's edit of the script's changes, as a shared script's delegate does while that
/// writer's command is replayed.
class PeerEdits : public PWSPTextCommandDelegate {
public:
    void TextChanged(PWSPText& text, int offset, int delta) override {
        if (count != nullptr)
            count->TextChanged(offset, delta);
        PWSPTextCommandDelegate::TextChanged(text, offset, delta);
    }

    PWPeerWordCount* count = nullptr;
};
