#include "text/embeds/PWEmbeddedImage.h"

#include "core/color/PWColorUtils.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"
#include "text/embeds/PWEmbeddedDataStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

PWEmbeddedImage::PWEmbeddedImage(const PWUUID& id, const PWPoint& size) : PWEmbeddedImage(id, size, {}, {}) {}

PWEmbeddedImage::PWEmbeddedImage(const PWUUID& id, const PWPoint& size, std::string path, PWImage::Bytes bytes)
    : PWEmbeddedData(EmbedKind::Image, id), mSize(size) {
    const auto image = PWEmbeddedDataStore::Get().Add(id, std::make_shared<PWImage>());
    if (!bytes.empty() && !image->HasBytes())
        image->SetData(std::move(path), std::move(bytes));
}

PWEmbeddedImage::PWEmbeddedImage(textengine::EmbedRef record) : PWEmbeddedData(std::move(record)) {
    // Like a picture whose identifier does not parse, a damaged one has nothing to show.
    if (!TryReadFromRecord(EmbedKind::Image)) {
        ForgetID();
        mSize = PWPoint();
    }
}

std::shared_ptr<const PWBitmap> PWEmbeddedImage::GetBitmap() const {
    const auto image = PWEmbeddedDataStore::Get().Find(GetID());
    return image ? image->GetBitmap() : nullptr;
}

PWPoint PWEmbeddedImage::GetSize() const {
    if (GetID().IsNil())
        return {};
    if (mSize.x > 0 && mSize.y > 0)
        return mSize;
    const auto bitmap = GetBitmap();
    return bitmap ? bitmap->GetSize() : PWPoint();
}

void PWEmbeddedImage::FitToWidth(int width) {
    if (const PWPoint size = GetSize(); size.x > 0 && width > 0)
        Scale(static_cast<double>(width) / size.x);
}

void PWEmbeddedImage::ShrinkToFit(const PWPoint& limit) {
    const auto factorFor = [](int extent, int most) {
        return most > 0 && extent > most ? static_cast<double>(most) / extent : 1.0;
    };
    if (const PWPoint size = GetSize(); size.x > 0)
        Scale(std::min(factorFor(size.x, limit.x), factorFor(size.y, limit.y)));
}

void PWEmbeddedImage::Scale(double factor) {
    const auto scaled = [&](int extent) { return std::max(1, static_cast<int>(std::lround(extent * factor))); };
    const PWPoint size = GetSize();
    mSize = PWPoint(scaled(size.x), scaled(size.y));
}

void PWEmbeddedImage::Draw(PWGraphics& graphics, const PWRect& box) const {
    if (const auto bitmap = GetBitmap())
        graphics.DrawBitmap(*bitmap, PWRectF::From(box));
    else
        graphics.FrameAndFillRect(box, PWPenSpec(PWColorUtils::GetLightGrayColor()), PWFillSpec::None());
}

std::string PWEmbeddedImage::GetExportText(EmbedExportMode) const {
    const auto image = PWEmbeddedDataStore::Get().Find(GetID());
    const std::string name = image ? std::filesystem::path(image->GetPath()).filename().string() : "";
    return name.empty() ? kHiddenText : name;
}

void PWEmbeddedImage::ReadFields(PWIStream& stream) {
    PWEmbeddedData::ReadFields(stream);
    stream >> mSize;
}

void PWEmbeddedImage::WriteFields(PWOStream& stream) const {
    PWEmbeddedData::WriteFields(stream);
    stream << mSize;
}
