#include "boards/listitem/PWListItemNatives.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/errors/PWErrors.h"
#include "formats/rtf/RTFDocument.h"
#include "formats/rtf/RTFTexts.h"
#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"

#include <cmath>

namespace pw::listitem {
namespace {

constexpr int kBitsPerPixel = 32;
constexpr int kBytesPerPixel = kBitsPerPixel / 8;

/// The styled text that a value holds, as a scrap or as it is; null for any other value.
std::shared_ptr<PWStyledText> TextOf(const std::shared_ptr<PWValueBase>& value) {
    if (const auto scrap = std::dynamic_pointer_cast<PWAttributeValue<std::shared_ptr<PWSPScrapText>>>(value))
        return scrap->Get() ? scrap->Get()->GetText() : nullptr;
    if (const auto styled = std::dynamic_pointer_cast<PWAttributeValue<std::shared_ptr<PWStyledText>>>(value))
        return styled->Get();
    return nullptr;
}

/// Puts the text's zoom and page colour back, which drawing it for a picture changes.
class TextLookScope {
public:
    explicit TextLookScope(PWStyledText& text)
        : mText(text), mZoom(text.GetZoomPercent()), mPageColor(text.GetPageColor()) {}
    TextLookScope(const TextLookScope&) = delete;
    TextLookScope& operator=(const TextLookScope&) = delete;
    ~TextLookScope() {
        mText.SetPageColor(mPageColor);
        mText.SetZoomPercent(mZoom);
    }

private:
    PWStyledText& mText;
    int mZoom;
    PWColor mPageColor;
};

/// 0xAARRGGBB words, top row first, as the bytes of 32-bit pixels in memory order blue, green, red, alpha.
std::vector<std::uint8_t> ToBytes(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(words.size() * kBytesPerPixel);
    for (const std::uint32_t word : words) {
        for (const int shift : {0, 8, 16, 24})
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    return bytes;
}

CacheBuffer Render(Context& context) {
    const std::shared_ptr<PWItem> boardItem = context.boardItem.lock();
    if (!context.item || !boardItem || !context.item->FindSharedValueByName(context.key))
        return {};
    const PWAttributeControlSpec* field = boardItem->FindControlSpec(context.key);
    const std::shared_ptr<PWStyledText> text = TextOf(context.item->FindSharedValue(attributes::kContent));
    if (!field || !text || text->GetLength() == 0)
        return {};
    const PWGenericRect<int>& frame = field->rect;
    const int width = static_cast<int>(std::ceil(frame.width * context.zoom));
    const int height = static_cast<int>(std::ceil(frame.height * context.zoom));
    if (width <= 0 || height <= 0)
        return {};
    const std::unique_ptr<PWGraphics> graphics =
        PWGraphics::CreateBitmapGraphics(PWRect::FromSize(0, 0, width, height));
    if (!graphics)
        return {};

    const PWGraphics::PrintRenderingScope asOnPaper;
    const TextLookScope look(*text);
    const PWColor& ground = GetBackgroundColor(context.item);
    graphics->FillRect(PWRect::FromSize(0, 0, width, height), ground);
    text->SetPageColor(ground);
    text->SetZoomPercent(static_cast<int>(std::lround(context.zoom * 100)));
    text->DrawScaled(*graphics, PWRect::FromSize(0, 0, frame.width, frame.height));

    const std::shared_ptr<const PWBitmap> bitmap = graphics->CopyBitmap();
    const std::vector<std::uint32_t> words = bitmap ? bitmap->CopyPixels() : std::vector<std::uint32_t>();
    const PWPoint size = bitmap ? bitmap->GetSize() : PWPoint();
    if (words.empty() || words.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y))
        return {};
    CacheBuffer buffer;
    buffer.bitmap = {0, size.x, size.y, size.x * kBytesPerPixel, 1, kBitsPerPixel};
    buffer.pixels = ToBytes(words);
    buffer.frame = frame;
    return buffer;
}

} // namespace

CacheBuffer CacheEngineControl(Context& context) {
    CacheBuffer buffer;
    pw::RunGuarded([&] { buffer = Render(context); });
    return buffer;
}

const PWColor& GetBackgroundColor(const std::shared_ptr<PWListItem>& item) {
    static const PWColor unset = PWColor::kUnset;
    const PWAttributeValue<PWColor>* color = item ? item->FindValue(attributes::kColor) : nullptr;
    return color ? color->Get() : unset;
}

std::shared_ptr<PWItem> GetItemForListItemID(PWItem& boardItem, const PWUUID& id) {
    const std::shared_ptr<PWDisplayBoard> board = boardItem.GetBoard();
    if (!board || !board->GetListItem(id))
        return nullptr;
    return board->GetListItemData(id);
}

std::list<PWUUID> GetLinkedListItems(PWListItem& item) {
    const PWAttributeValue<std::list<PWUUID>>* links = item.FindValue(attributes::kPeerLinks);
    return links ? links->Get() : std::list<PWUUID>();
}

std::string GetStringForKey(PWListItem& item, const std::string& key) {
    const std::shared_ptr<PWValueBase> value = item.FindSharedValueByName(key);
    return value ? value->GetAsString() : std::string();
}

void SetStringForKey(PWListItem& item, const std::string& key, const std::string& value) {
    if (const std::shared_ptr<PWValueBase> found = item.FindSharedValueByName(key))
        found->SetFromString(value);
}

std::string GetRTFForKey(PWListItem& item, const std::string& key) {
    const std::shared_ptr<PWStyledText> text = TextOf(item.FindSharedValueByName(key));
    return text ? pw::rtf::Write(pw::rtf::FromText(*text, nullptr)) : std::string();
}

bool HasPageGoal(const std::shared_ptr<PWListItem>& item) {
    return item && item->GetSubordinateTo().GetKind() == kSubordinatePageGoal;
}

} // namespace pw::listitem
