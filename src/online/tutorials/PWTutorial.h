#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// How a line of a tutorial's step is listed on its card.
enum class ListItemType : std::int32_t {
    Plain = 0,
    /// Behind "•".
    Bullet = 1,
    /// Behind its number in the step and a full stop.
    Numbered = 2,
    /// Sample script text behind a space and a thin space, with the held head as its first line.
    Sample = 3,
    /// Not listed itself: held, with a line break, for the next sample.
    SampleHead = 4,
};

namespace PWTutorial {

template <typename Text, typename Kind>
class Leaf {
public:
    Leaf(const Text& text, const Kind& kind) : mValue(text), mType(kind) {}
    virtual ~Leaf() = default;
    Leaf(const Leaf&) = default;
    Leaf(Leaf&&) noexcept = default;
    Leaf& operator=(const Leaf&) = default;
    Leaf& operator=(Leaf&&) noexcept = default;

    [[nodiscard]] const Text& value() const { return mValue; }
    [[nodiscard]] const Kind& type() const { return mType; }

private:
    Text mValue;
    Kind mType;
};

/// A line of a tutorial with the lines below it, which it owns.
template <typename Text, typename Kind>
class Node : public Leaf<Text, Kind> {
public:
    using Visitor = std::function<void(int depth, const Text& text, const Kind& kind)>;

    Node(const Text& text, const Kind& kind) : Leaf<Text, Kind>(text, kind) {}
    Node(const Text& text, const Kind& kind, std::vector<Node>&& children)
        : Leaf<Text, Kind>(text, kind), mChildren(std::move(children)) {}

    [[nodiscard]] const std::vector<Node>& children() const { return mChildren; }

    /// This node, then each child's subtree, in order.
    void Visit(int depth, const Visitor& visit) const {
        visit(depth, this->value(), this->type());
        for (const Node& child : mChildren)
            child.Visit(depth + 1, visit);
    }
    void Visit(const Visitor& visit) const { Visit(0, visit); }

private:
    std::vector<Node> mChildren;
};

} // namespace PWTutorial

using PWTutorialNode = PWTutorial::Node<std::string, ListItemType>;
/// A tutorial's steps: each headline, with the step's lines below it.
using PWTutorialSteps = std::vector<PWTutorialNode>;

/// One listed line of a card.
struct PWTutorialListItem {
    std::string text;
    /// 0 for the lines just below the headline.
    int level = 0;
    std::string prefix;

    bool operator==(const PWTutorialListItem&) const = default;
};

/// One step as its card shows it.
struct PWTutorialPage {
    std::string headline;
    std::vector<PWTutorialListItem> items;
};

/// A card's pages: per tutorial of the format, per step.
[[nodiscard]] std::vector<std::vector<PWTutorialPage>> BuildTutorialPages(int format);
/// One step's page. The held sample head belongs to this page alone.
[[nodiscard]] PWTutorialPage BuildTutorialPage(const PWTutorialNode& step);
