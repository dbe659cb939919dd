#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class PWItem;
class PWListItem;

/// What a board item's box asks of its list item: the text of a field as a picture or as RTF, its colour, its
/// links and whether it hangs under a page goal. Missing items, fields or values give the empty answers; nothing
/// here throws. UI thread only.
namespace pw::listitem {

/// One text field of a board item, as its box knows it.
struct Context {
    std::shared_ptr<PWListItem> item;
    std::weak_ptr<PWItem> boardItem;
    /// The attribute that holds the field's text, which is also the name of the field.
    std::string key;
    /// 1.0 is 100 %.
    double zoom = 1.0;
};

/// How a rendered field's pixels are laid out.
struct BitmapDescription {
    int type = 0;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    int planes = 0;
    int bitsPerPixel = 0;
};

/// A field's text rendered for showing while it is not edited. Empty: every field 0 and no pixels.
struct CacheBuffer {
    BitmapDescription bitmap;
    /// Rows top first, four bytes to a pixel in the order blue, green, red, alpha.
    std::vector<std::uint8_t> pixels;
    /// Where the field lies on the item, unzoomed.
    PWGenericRect<int> frame;

    [[nodiscard]] bool IsEmpty() const { return pixels.empty(); }
};

/// The item's "Content" text drawn on its "Color" in the field's rectangle, at the context's zoom: the picture is
/// the field's width and height times the zoom, each rounded up.
[[nodiscard]] CacheBuffer CacheEngineControl(Context& context);

/// The item's "Color", its principal's when it has one; unset when it has none.
[[nodiscard]] const PWColor& GetBackgroundColor(const std::shared_ptr<PWListItem>& item);
/// The board item that shows the list item with that id on the same board as `boardItem`; null when none does.
[[nodiscard]] std::shared_ptr<PWItem> GetItemForListItemID(PWItem& boardItem, const PWUUID& id);
/// The ids of the list items that the item is linked to.
[[nodiscard]] std::list<PWUUID> GetLinkedListItems(PWListItem& item);
/// The attribute's value as text; empty for an attribute that the item lacks.
[[nodiscard]] std::string GetStringForKey(PWListItem& item, const std::string& key);
/// Nothing for an attribute that the item lacks.
void SetStringForKey(PWListItem& item, const std::string& key, const std::string& value);
/// The attribute's text as RTF; empty when the attribute holds no text.
[[nodiscard]] std::string GetRTFForKey(PWListItem& item, const std::string& key);
/// Whether the item hangs under a page goal; false for none.
[[nodiscard]] bool HasPageGoal(const std::shared_ptr<PWListItem>& item);

} // namespace pw::listitem
