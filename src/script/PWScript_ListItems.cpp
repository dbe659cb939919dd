// Cards of the boards dropped into the script: an item that a paragraph already stands for moves there with the
// paragraphs under it, any other gets a paragraph of its own.

#include "script/PWScript.h"

#include "core/attributes/PWAttributeValue.h"
#include "script/PWScriptUtils.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyledTextDelegate.h"

#include <climits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace attributes;
using pw::textinterface::range::DOCUMENT;
using pw::textinterface::range::SELECTION;

namespace {

const PWRange kNothingInserted{INT_MAX, 0};

/// One linked item's paragraphs, cut to be pasted at the drop point. The range's flag says that the block ran to the
/// end of the text.
struct PWMovedBlock {
    std::unique_ptr<PWEngineScrapText> scrap;
    PWRange range;

    [[nodiscard]] bool ReachesTextEnd() const { return range.flag; }
};

/// The list item that the paragraph at the offset stands for, if any.
std::shared_ptr<PWListItem> LinkedItem(const PWScript& script, PWSPText& text, int offset) {
    const PWSPParagraphRun* run = text.GetParagraphRuns().FindRun(PWTextPosition(offset));
    if (!run || run->GetLinks().empty())
        return nullptr;
    auto item = script.FindListItemById(run->GetLinks().front());
    return item && !item->GetPrincipal() ? item : nullptr;
}

double PageGoalOf(const PWListItem& item) {
    const auto* goal = item.FindValue(kPageGoal);
    return goal ? goal->Get() : -1.0;
}

/// A drop never splits an object's two characters, nor the paragraph that stands for an omitted scene: the items go
/// in front of it instead.
int OutsideObjects(const PWSPText& text, int drop) {
    const PWRange words = GetParagraphWords(text, drop);
    if (PWRange hidden = words;
        drop > words.start && drop < words.end &&
        text.FindEmbeddedRefInRange(WalkDirection::Forward, hidden, EmbedKind::OmittedScene).IsValid())
        return words.start;
    const textengine::EmbedRef before = drop > 0 ? text.GetEmbedRefAt(drop - 1) : nullptr;
    return before && before == text.GetEmbedRefAt(drop) ? drop - 1 : drop;
}

PWRange Cover(const PWRange& covered, const PWRange& more) {
    if (covered.start == kNothingInserted.start && covered.end == kNothingInserted.end)
        return more;
    return {std::min(covered.start, more.start), std::max(covered.end, more.end)};
}

/// A deletion that starts a paragraph keeps that paragraph's data unless it takes the whole paragraph. One that
/// takes a block running to the end of the text takes the mark before it too, so that no empty paragraph is
/// left at the end, and the paragraph before keeps its data.
void KeepParagraphData(PWSPText& own, PWStyledText& text, PWRange& range) {
    PWRange paragraph = GetParagraphWords(text, range.start);
    if (range.start != paragraph.start)
        return;
    const int length = text.GetLength();
    if (range.GetLength() >= paragraph.GetLength()) {
        if (range.end != length)
            return;
        const bool lastEmpty = GetParagraphWords(text, length).IsEmpty();
        if (!range.flag && lastEmpty)
            return;
        if (length > 0 && range.start != 0) {
            --range.start;
            paragraph = GetParagraphWords(text, range.start);
        }
    }
    if (PWSPParagraphRun* run = own.GetParagraphRuns().FindRun(PWTextPosition(paragraph.start)))
        run->SetChanged(true);
}

/// A paragraph that goes with a deletion takes its items' links along: no paragraph of their content links
/// them any more, until a paste brings the paragraph back.
void DropLinksOf(const PWScript& script, PWAbstractParagraphRun& removed) {
    const auto* run = dynamic_cast<const PWSPParagraphRun*>(&removed);
    if (!run)
        return;
    std::vector<std::pair<PWUUID, std::shared_ptr<PWSPText>>> drops;
    for (const PWUUID& id : run->GetLinks()) {
        const auto item = script.FindListItemById(id);
        const auto* content = item ? item->FindValue(kLinkedContent) : nullptr;
        if (auto text = content ? content->Get().lock() : nullptr)
            drops.emplace_back(id, std::move(text));
    }
    for (const auto& [id, text] : drops) {
        PWSPParagraphDataMgr& runs = text->GetParagraphRuns();
        for (int index = 0; index < runs.GetRunCount(); ++index)
            runs.GetRunAt(index)->RemoveLinks(id);
    }
}

/// The hooks that a drop gives the script text while it works. They hold nothing of the drop itself, since the text's
/// undo keeps a copy of them, and do nothing once the text has gone.
std::shared_ptr<PWStyledTextDelegate> MakeDropHooks(const std::shared_ptr<PWSPText>& scriptText) {
    auto hooks = std::make_shared<PWStyledTextDelegate>();
    const std::weak_ptr<PWSPText> weak = scriptText;
    hooks->willDelete = [weak](PWStyledText& text, PWRange& range) {
        if (const auto own = weak.lock())
            KeepParagraphData(*own, text, range);
    };
    hooks->removesRun = [](const PWAbstractParagraphRun& run, int /*textLength*/, const PWRange& deleted) {
        const PWRange& own = run.GetRange();
        return !run.IsChanged() && own.start >= deleted.start && own.end <= deleted.end;
    };
    hooks->willRemoveRun = [weak](PWAbstractParagraphRun& run, int, const PWRange&) {
        const auto own = weak.lock();
        if (const PWScript* script = own ? own->GetScript() : nullptr)
            DropLinksOf(*script, run);
    };
    return hooks;
}

/// Puts one list of items into the script text. While it lives, the text deletes through its handlers, which keep
/// each paragraph's data with the paragraph that stays and take a cut item's links along with its paragraphs.
class PWListItemInserter {
public:
    PWListItemInserter(PWScript& script, const std::list<PWUUID>& items)
        : mScript(script), mText(*script.GetText()), mItems(items), mDelegate(MakeDropHooks(script.GetSharedText())),
          mPreviousDelegate(mText.GetDelegate()) {
        mText.SetDelegate(mDelegate);
    }
    ~PWListItemInserter() { mText.SetDelegate(mPreviousDelegate); }
    PWListItemInserter(const PWListItemInserter&) = delete;
    PWListItemInserter& operator=(const PWListItemInserter&) = delete;

    /// The blocks of the linked items, later ones first so that the earlier ranges still hold; the drop position
    /// follows what is cut before it.
    void CutMovedBlocks(std::optional<int>& drop, const PWScript::MovedBlockCallback& callback) {
        FindMovedBlocks();
        for (auto id = mFound.rbegin(); id != mFound.rend(); ++id) {
            PWMovedBlock& block = mBlocks.at(*id);
            mText.DeleteText(PWRangeSpec(block.range));
            if (callback) {
                bool cut = true;
                callback(block.range, cut);
            }
            if (drop) {
                const int length = block.range.end - block.range.start;
                drop = *drop > block.range.end ? *drop - length : std::min(*drop, block.range.start);
            }
        }
    }

    /// Without a drop position, before the first paragraph whose item's page goal comes after the first item's.
    int ResolveDrop(std::optional<int> drop, double pageGoal) {
        const int end = mText.GetLength();
        if (drop)
            return OutsideObjects(mText, std::clamp(*drop, 0, end));
        int found = end;
        if (!mStopped) {
            mText.VisitParagraphs(WalkDirection::Forward, DOCUMENT, [&](const PWRange& run, ElementType, const PWElement&) {
                const auto item = LinkedItem(mScript, mText, run.start);
                if (!item || pageGoal >= PageGoalOf(*item))
                    return PWVisitorStatus::Continue;
                found = run.start;
                return PWVisitorStatus::Stop;
            });
        }
        return found;
    }

    PWRange Insert(int drop) {
        PWRange covered{drop, drop};
        mText.SetSelection(PWRangeSpec(drop));
        for (const PWUUID& id : mItems) {
            const auto item = mScript.FindListItemById(id);
            if (!item || item->GetPrincipal())
                continue;
            OpenOwnParagraph();
            if (const auto moved = mBlocks.find(id); moved != mBlocks.end()) {
                const PWRange pasted = mText.PasteScrap(*moved->second.scrap, SELECTION);
                covered = Cover(covered, pasted);
                mText.SetSelection(PWRangeSpec(pasted.end));
            } else {
                const PWRange made = mText.InsertListItemParagraph(id);
                covered = Cover(covered, made);
                mText.SetSelection(PWRangeSpec(made.end));
            }
        }
        return covered;
    }

private:
    void FindMovedBlocks() {
        std::unordered_set<PWUUID> wanted(mItems.begin(), mItems.end());
        struct Open {
            PWRange range = kNothingInserted;
            std::shared_ptr<PWListItem> item;
            int level = -1;
        } open;
        const auto close = [&](const PWRange& range) {
            // An item without a goal keeps the items where they are dropped.
            if (PageGoalOf(*open.item) >= kNoPageGoal)
                mStopped = true;
            const PWUUID id = open.item->GetUUID();
            if (mBlocks.try_emplace(id, PWMovedBlock{mText.CopyToScrap(PWRangeSpec(range)), range}).second)
                mFound.push_back(id);
            open = {};
        };
        const auto tryOpen = [&](const PWRange& run, int level) {
            if (wanted.empty())
                return;
            const auto item = LinkedItem(mScript, mText, run.start);
            if (item && wanted.erase(item->GetUUID()) > 0)
                open = {run, item, level};
        };
        mText.VisitParagraphs(WalkDirection::Forward, DOCUMENT, [&](const PWRange& run, ElementType, const PWElement& e) {
            const int level = e.GetOutlineLevel();
            if (open.item && level < open.level) {
                if (run.flag)
                    close({open.range.start, run.end, true});
                return PWVisitorStatus::Continue;
            }
            if (open.item) {
                const int closedLevel = open.level;
                close({open.range.start, run.start});
                if (level != closedLevel)
                    return PWVisitorStatus::Continue;
            }
            tryOpen(run, level);
            return PWVisitorStatus::Continue;
        });
        if (open.item)
            close(open.range);
    }

    /// Leaves the caret at the start of a paragraph that the next item may take: an empty one, or the start of one
    /// that holds text, which moves down. A paragraph that the caret is inside of is split first.
    void OpenOwnParagraph() {
        const int caret = mText.GetSelectionOffsets().start;
        const PWRange words = GetParagraphWords(mText, caret);
        if (words.IsEmpty() || caret == words.start)
            return;
        if (caret < words.end) {
            mText.ReplaceText("\r", SELECTION);
            mText.SetSelection(PWRangeSpec(caret + 1));
            return;
        }
        // At the end of a paragraph's text: the next paragraph, made when there is none.
        if (caret >= mText.GetLength()) {
            mText.ReplaceText("\r", SELECTION);
            mText.SetSelection(PWRangeSpec(caret + 1));
        } else {
            mText.SetSelection(PWRangeSpec(caret + 1));
        }
    }

    PWScript& mScript;
    PWSPText& mText;
    const std::list<PWUUID>& mItems;
    std::shared_ptr<PWStyledTextDelegate> mDelegate;
    std::weak_ptr<PWStyledTextDelegate> mPreviousDelegate;
    std::map<PWUUID, PWMovedBlock> mBlocks;
    std::vector<PWUUID> mFound;
    bool mStopped = false;
};

} // namespace

PWRange PWScript::InsertListItems(const std::list<PWUUID>& items, std::optional<int> dropPosition,
                                  const MovedBlockCallback& callback) {
    if (items.empty() || !mText || !FindListItemById(items.front()))
        return kNothingInserted;
    PWNotificationCenter& center = pw::Notifications();
    // What the edits announce on the way is told once, as "Script Changed", when they are done.
    const PWScopedHandler quiet([&] { center.PushIgnoreFrame(true); },
                                [&] {
                                    center.PopIgnoreFrame();
                                    Post(notifications::kScriptChanged);
                                });
    const double pageGoal = PageGoalOf(*FindListItemById(items.front()));
    PWListItemInserter inserter(*this, items);
    inserter.CutMovedBlocks(dropPosition, callback);
    const PWRange covered = inserter.Insert(inserter.ResolveDrop(dropPosition, pageGoal));
    InvalidateSceneList();
    return covered;
}

// ---- Where linked items stand in the text

void PWScript::QueueListItemUpdate(const std::shared_ptr<PWListItem>& item) {
    if (item)
        mListItemUpdates[item->GetUUID()] = item;
}

void PWScript::UpdateQueuedListItems() {
    if (mListItemUpdates.empty() || !mText || mSceneListDirty)
        return;
    // The paragraphs that each queued item is linked to, from the first one's start to the last one's end.
    std::unordered_map<PWUUID, PWRange> spans;
    mText->VisitParagraphs(WalkDirection::Forward, DOCUMENT, [&](const PWRange& paragraph, ElementType, const PWElement&) {
        const PWSPParagraphRun* run = mText->GetParagraphRuns().FindRun(PWTextPosition(paragraph.start));
        for (const PWUUID& id : run ? run->GetLinks() : std::vector<PWUUID>()) {
            if (!mListItemUpdates.contains(id))
                continue;
            const auto [span, first] = spans.try_emplace(id, paragraph);
            if (!first)
                span->second.end = std::max(span->second.end, paragraph.end);
        }
        return PWVisitorStatus::Continue;
    });
    const auto queued = std::exchange(mListItemUpdates, {});
    for (const auto& [id, weak] : queued) {
        const auto item = weak.lock();
        const auto span = spans.find(id);
        if (!item || span == spans.end())
            continue;
        if (auto* page = item->FindValue(kPage))
            page->Set(PWScriptUtils::GetPagePosition(*mText, span->second.start));
        if (auto* end = item->FindValue(kPageEnd))
            end->Set(PWScriptUtils::GetPagePosition(*mText, span->second.end));
        if (auto* scene = item->FindValue(kSceneIndex))
            scene->Set(GetSceneIndexAt(span->second.start));
    }
}
