#include "boards/qt/PXItemFacePainter.h"

#include "boards/items/PWItem.h"
#include "boards/qt/PXFillBatch.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/attributes/PWValueBase.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "script/lists/PWListItem.h"

#include <QImage>
#include <QPainter>
#include <cmath>

std::string PXItemFacePainter::GetFieldText(const PWItem& item, const std::string& name,
                                            const PWAttributeControlSpec& spec) {
    const PWListItem* listItem = item.GetListItem();
    const std::shared_ptr<PWValueBase> value = listItem ? listItem->FindSharedValueByName(name) : nullptr;
    if (!value)
        return {};
    return spec.formatter ? spec.formatter(value) : value->GetAsString();
}

void PXItemFacePainter::Paint(PWGraphics& graphics, PWItem& item) {
    item.EnsureLayout();
    const PWGenericRect<int> local = PWGenericRect<int>::FromSize(0, 0, item.GetBounds().width, item.GetBounds().height);
    item.DrawBackground(graphics, local);
    for (const auto& [name, spec] : item.GetControlSpecs()) {
        if (spec.kind == PWAttributeControlSpec::kHidden || spec.rect.width <= 0 || spec.rect.height <= 0)
            continue;
        std::string text = GetFieldText(item, name, spec);
        PWRect place = spec.rect;
        PWFontSpec font = spec.font;
        if (spec.fontScale != 1.0F)
            font.SetSize(static_cast<int>(std::lround(font.GetSize() * spec.fontScale)));
        if (text.empty()) {
            if (spec.placeholder.empty() || !item.IsEditable())
                continue;
            text = spec.placeholder;
            font.SetTextColor(PWColorUtils::GetPlaceholderColor(item.GetBackgroundColor()));
        } else if (spec.kind == PWAttributeControlSpec::kStyledText) {
            // The body's control lays its text out from the top of the field, where a label rises above it: drawn as
            // a label, the text would stand higher here than on the chosen card.
            const int rise = static_cast<int>(PWGraphics::kLabelRise);
            place.y += rise;
            place.height -= rise;
        }
        graphics.DrawString(text, place, PWTextAlign::Left, font, spec.truncate);
    }
    item.DrawFrame(graphics, MakeInclusiveRect({0, 0}, local.width, local.height));
}

void PXItemFacePainter::PaintBlank(PWGraphics& graphics, PWItem& item) {
    const PWGenericRect<int> local = PWGenericRect<int>::FromSize(0, 0, item.GetBounds().width, item.GetBounds().height);
    item.DrawBackground(graphics, local);
    item.DrawFrame(graphics, MakeInclusiveRect({0, 0}, local.width, local.height));
}

namespace {

/// Whether the item's body, the first thing that `Paint` draws, fills the whole picture with an opaque colour, so
/// that whatever the picture held before shows nowhere. The painter has not yet been scaled to the item.
bool BodyCoversPicture(QPainter& painter, PWItem& item, double scale, const QRect& pixels) {
    PXFillBatch body(painter);
    const auto background = [&](PWGraphics& graphics) {
        item.EnsureLayout();
        item.DrawBackground(graphics,
                            PWGenericRect<int>::FromSize(0, 0, item.GetBounds().width, item.GetBounds().height));
    };
    return body.Record(PWGenericRect<int>(), scale, background) && body.FirstFillCovers(pixels);
}

} // namespace

QPixmap PXItemFacePainter::Render(PWItem& item, double scale, double pixelRatio) {
    const PWGenericRect<int> bounds = item.GetBounds();
    const int width = std::max(1, static_cast<int>(std::lround(bounds.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(bounds.height * scale)));
    // An image of premultiplied pixels keeps its alpha however opaque its pixels turn out, as a pixmap filled with
    // transparency does, so that text is drawn onto it alike.
    QImage picture(static_cast<int>(std::ceil(width * pixelRatio)), static_cast<int>(std::ceil(height * pixelRatio)),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(pixelRatio);
    QPainter painter(&picture);
    // A card's opaque body covers its picture, which is then written once rather than cleared to transparency first.
    if (!BodyCoversPicture(painter, item, scale, picture.rect())) {
        painter.end();
        picture.fill(Qt::transparent);
        painter.begin(&picture);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    {
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        Paint(graphics, item);
    }
    painter.end();
    return QPixmap::fromImage(std::move(picture), Qt::NoOpaqueDetection);
}

PWGenericRect<int> MakeInclusiveRect(const PWGenericPoint<int>& origin, int width, int height) {
    return PWGenericRect<int>::FromSize(origin.x, origin.y, width - 1, height - 1);
}
