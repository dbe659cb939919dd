#include "boards/qt/PXBoardViewAccessible.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWStoryMapSceneItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemFacePainter.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "panes/qt/PXListItemAccessible.h"
#include "panes/qt/PXScenePaneAccessible.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "views/fields/PXDisplayItemControl.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <optional>
#include <QWidget>

namespace {

/// The text of a field of the card as its face shows it, or the plain value where the card has no such field.
QString FieldText(const PWItem& item, const std::string& name) {
    if (const PWAttributeControlSpec* spec = item.FindControlSpec(name))
        return QString::fromStdString(PXItemFacePainter::GetFieldText(item, name, *spec));
    const PWListItem* listItem = item.GetListItem();
    const std::shared_ptr<PWValueBase> value = listItem ? listItem->FindSharedValueByName(name) : nullptr;
    return value ? QString::fromStdString(value->GetAsString()) : QString();
}

/// The cards of the Story Map's script lane, which stand for the script's own scenes and outline paragraphs.
bool ShowsScriptText(const PWItem& item) {
    return item.GetType() == kItemTypeSceneBeat || item.GetType() == kItemTypeOutlineBeat;
}

/// The index of the script's scene that a scene card of the script lane stands for; none for any other card.
std::optional<int> SceneOf(const PWItem& item) {
    const PWListItem* listItem = item.GetListItem();
    const auto* index = listItem ? listItem->FindValue(attributes::kSceneIndex) : nullptr;
    const PWScript* script = item.GetScript();
    if (item.GetType() != kItemTypeSceneBeat || !index || !script || index->Get() < 0 ||
        index->Get() >= script->GetSceneCount())
        return std::nullopt;
    return index->Get();
}

/// The words of the script's paragraph that an outline card of the script lane stands for, by the number among the
/// script's paragraphs that the card keeps; none for any other card.
QString OutlineParagraphText(const PWItem& item) {
    const PWListItem* listItem = item.GetListItem();
    const auto* number = listItem ? listItem->FindValue(attributes::kSceneIndex) : nullptr;
    const PWScript* script = item.GetScript();
    const PWSPText* text = script ? script->GetText() : nullptr;
    if (item.GetType() != kItemTypeOutlineBeat || !number || !text || number->Get() < 0)
        return {};
    const PWRange paragraph = text->GetParagraphRangeByNumber(number->Get());
    return paragraph.IsNull() ? QString() : QString::fromStdString(text->GetText(PWRangeSpec(paragraph))).simplified();
}

/// What a card reads as: a scene of the Story Map's script lane as the scene panes read it, an outline paragraph
/// there by its text, and every other card by its title.
QString CardName(PWItem& item) {
    if (ShowsScriptText(item)) {
        if (const std::optional<int> scene = SceneOf(item))
            return PXScenePaneAccessible::GetSceneName(item.GetScript()->GetScene(*scene), *scene);
        if (const QString words = OutlineParagraphText(item); !words.isEmpty())
            return words;
        // The text before the first scene: the words that the card shows.
        if (auto* entry = dynamic_cast<PWStoryMapSceneItem*>(&item)) {
            entry->EnsureLayout();
            PWAttributedString shown;
            entry->GetContentText(shown);
            if (const QString words = QString::fromStdString(shown.GetText()).simplified(); !words.isEmpty())
                return words;
        }
    }
    const QString title = FieldText(item, std::string(attributes::kTitle.GetName()));
    return title.isEmpty() ? QStringLiteral("Untitled beat") : title;
}

/// A scene's summary; the body of a beat.
QString CardText(const PWItem& item) {
    if (const std::optional<int> scene = SceneOf(item))
        return QString::fromStdString(item.GetScript()->GetScene(*scene).GetSummaryText());
    return ShowsScriptText(item) ? QString() : FieldText(item, std::string(attributes::kContent.GetName()));
}

/// The card's text, after the lane that holds it on the Story Map, where only the picture shows which lane that is.
QString CardDescription(const PWItem& item, const PWDisplayBoard* board) {
    const auto* map = dynamic_cast<const PWStoryMapDisplayBoard*>(board);
    const PWStoryMapDisplayBoard::LaneInfo* lane = map ? map->FindLaneOf(item) : nullptr;
    const QString text = CardText(item);
    if (!lane)
        return text;
    const QString where = QStringLiteral("In the %1 lane").arg(QString::fromStdString(map->GetLaneName(*lane)));
    return text.isEmpty() ? where : where + QStringLiteral(". ") + text;
}

/// One card of a board view. It names the card by its identifier, so that it outlives changes of the order.
class PXBoardItemAccessible final : public PXListItemAccessible<PXBoardViewAccessible> {
public:
    PXBoardItemAccessible(PXBoardViewAccessible* parent, PWUUID id)
        : PXListItemAccessible(parent), mId(std::move(id)) {}

    [[nodiscard]] bool isValid() const override { return GetItem() != nullptr; }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        const auto item = GetItem();
        if (!item)
            return {};
        if (kind == QAccessible::Name)
            return CardName(*item);
        if (kind == QAccessible::Description)
            return CardDescription(*item, View()->GetBoard().get());
        return {};
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        const auto item = GetItem();
        const auto board = View() ? View()->GetBoard() : nullptr;
        if (!item || !board) {
            state.invalid = true;
            return state;
        }
        const QWidget* focused = QApplication::focusWidget();
        const bool keys = focused && (focused == View() || View()->isAncestorOf(focused));
        // A read-only board's cards are read one at a time, as the keys choose them, and none is selected here.
        if (View()->IsReadOnly()) {
            state.readOnly = true;
            state.focused = keys && View()->GetReadCard() == mId;
            return state;
        }
        state.selectable = true;
        state.selected = item->IsSelected();
        // The card being edited has the focus; while none is, the board's focus lies on the card that Tab chose.
        // Either only while the keyboard is in the view: a board the keyboard has left keeps its card for later.
        const PWUUID& editing = board->GetCurrentFocusedItem();
        state.focused = keys && (editing == mId || (editing == PWUUID() && state.selected &&
                                                    board->GetSelectedItemCount() == 1));
        return state;
    }

    /// The card being edited holds its fields' controls, so that a reader reaches the field that has the keys and
    /// hears what is typed in it; any other card is a leaf.
    [[nodiscard]] int childCount() const override { return static_cast<int>(Fields().size()); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const QWidgetList fields = Fields();
        return index >= 0 && index < fields.size() ? QAccessible::queryAccessibleInterface(fields[index]) : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Fields().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        for (QWidget* field : Fields())
            if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(field);
                found && found->rect().contains(x, y))
                return found;
        return nullptr;
    }

    [[nodiscard]] QRect rect() const override {
        const auto item = GetItem();
        PXBoardView* view = View();
        if (!item || !view)
            return {};
        const PWGenericRect<int> window = view->BoardToWindowRect(item->GetBounds());
        return {view->viewport()->mapToGlobal(QPoint(window.x, window.y)), QSize(window.width, window.height)};
    }

private:
    [[nodiscard]] PXBoardView* View() const { return mParent->GetView(); }
    [[nodiscard]] QWidgetList Fields() const {
        QWidgetList fields;
        const PXItemBox* box = View() ? View()->GetFocusItemBox() : nullptr;
        const auto item = GetItem();
        if (!box || !item || box->GetItem().lock() != item || !box->IsEditing())
            return fields;
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<PXDisplayItemControl*>(control) && control->isVisible() && !control->size().isEmpty())
                fields.append(control);
        return fields;
    }
    [[nodiscard]] std::shared_ptr<PWItem> GetItem() const {
        const auto board = View() ? View()->GetCurrentBoard() : nullptr;
        return board ? board->GetItem(mId) : nullptr;
    }

    PWUUID mId;
};

/// The cards in the order that the view gives them; none without a view.
std::deque<PWUUID> CardsOf(const PXBoardView* view) {
    return view ? view->GetCards() : std::deque<PWUUID>();
}

} // namespace

PXBoardViewAccessible::PXBoardViewAccessible(PXBoardView* view) : QAccessibleWidget(view, QAccessible::List) {}

QString PXBoardViewAccessible::GetScriptLaneText(PWItem& item) {
    return ShowsScriptText(item) ? CardName(item) : QString();
}

QAccessibleInterface* PXBoardViewAccessible::Create(const QString& /*className*/, QObject* object) {
    auto* view = qobject_cast<QWidget*>(object) ? dynamic_cast<PXBoardView*>(object) : nullptr;
    return view ? new PXBoardViewAccessible(view) : nullptr;
}

QAccessible::State PXBoardViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const PXBoardView* view = GetView(); view && view->IsReadOnly())
        state.readOnly = true;
    return state;
}

PXBoardView* PXBoardViewAccessible::GetView() const {
    return dynamic_cast<PXBoardView*>(widget());
}

int PXBoardViewAccessible::childCount() const {
    return static_cast<int>(CardsOf(GetView()).size());
}

QAccessibleInterface* PXBoardViewAccessible::child(int index) const {
    const std::deque<PWUUID> cards = CardsOf(GetView());
    if (index < 0 || index >= static_cast<int>(cards.size()))
        return nullptr;
    // One interface to a card, found again by its identifier.
    const PWUUID& card = cards[static_cast<std::size_t>(index)];
    return mCards.Get(card, [&] { return new PXBoardItemAccessible(const_cast<PXBoardViewAccessible*>(this), card); });
}

int PXBoardViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int index = 0; index < childCount(); ++index) {
        if (this->child(index) == child)
            return index;
    }
    return -1;
}

QAccessibleInterface* PXBoardViewAccessible::childAt(int x, int y) const {
    for (int index = childCount() - 1; index >= 0; --index) {
        if (QAccessibleInterface* candidate = child(index); candidate && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

std::vector<std::pair<QAccessible::Event, int>> PXBoardViewAccessible::SelectionEvents(
    const PXBoardView& view, const std::vector<std::pair<PWUUID, bool>>& changes, std::size_t many) {
    std::vector<std::pair<QAccessible::Event, int>> events;
    if (changes.size() > many) {
        events.emplace_back(QAccessible::SelectionWithin, -1);
        return events;
    }
    const std::deque<PWUUID> cards = CardsOf(&view);
    std::unordered_map<PWUUID, int> places;
    for (std::size_t index = 0; index < cards.size(); ++index)
        places.emplace(cards[index], static_cast<int>(index));
    for (const auto& [id, selected] : changes) {
        if (const auto place = places.find(id); place != places.end())
            events.emplace_back(selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove, place->second);
    }
    return events;
}

void PXBoardViewAccessible::NotifySelection(PXBoardView& view, const std::vector<std::pair<PWUUID, bool>>& changes,
                                            std::size_t many) {
    if (!QAccessible::isActive())
        return;
    for (const auto& [type, child] : SelectionEvents(view, changes, many)) {
        QAccessibleEvent notice(&view, type);
        if (child >= 0)
            notice.setChild(child);
        QAccessible::updateAccessibility(&notice);
    }
}

void PXBoardViewAccessible::NotifyCard(PXBoardView& view, const PWUUID& id, QAccessible::Event event) {
    if (!QAccessible::isActive())
        return;
    const std::deque<PWUUID> cards = CardsOf(&view);
    const auto found = std::ranges::find(cards, id);
    if (found == cards.end())
        return;
    QAccessibleEvent notice(&view, event);
    notice.setChild(static_cast<int>(found - cards.begin()));
    QAccessible::updateAccessibility(&notice);
}
