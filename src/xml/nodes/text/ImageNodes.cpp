#include "xml/nodes/text/ImageNodes.h"

#include "core/ranges/PWRangeSpec.h"
#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "textengine/TextRecord.h"
#include "textengine/objects/Embeds.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/Base85.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

/// In points. No page is nearly so large, and sums of such sizes cannot overflow.
constexpr int kLargestSide = 1 << 15;

int ReadSide(const PWXML& xml, std::string_view attribute) {
    return std::min(xml.GetAttributeInt(attribute), kLargestSide);
}

std::set<PWUUID> FindPictureIds(PWXML& xml) {
    const PWXMLNodeAccess walk(xml);
    std::set<PWUUID> ids;
    xml.SetCurrentNode(xml.GetDocumentElement());
    while (xml.GoToNextNode()) {
        if (xml.GetNodeName() == "Picture")
            ids.insert(ReadUUID(xml, "Id"));
    }
    return ids;
}

void WriteImage(PWXML& xml, const PWUUID& id, const PWImage& image) {
    const PWImage::Bytes bytes = image.GetBytes();
    const std::size_t groups = (bytes.size() + base85::kGroupBytes - 1) / base85::kGroupBytes;
    const PWXMLNewNode node(xml, "Image");
    xml.SetAttribute("Id", id.ToString());
    xml.SetAttribute("Length", static_cast<std::int64_t>(groups * base85::kGroupBytes));
    xml.SetAttribute("Path", image.GetPath());
    xml.AddText(base85::Encode(bytes));
}

} // namespace

PWEmbeddedImage PWXMLPictureReader::Read(const PWXML& xml) {
    return {ReadUUID(xml, "Id"), PWPoint(ReadSide(xml, "Width"), ReadSide(xml, "Height"))};
}

void PWXMLPictureReader::SizeFromImages(PWStyledText& text) {
    std::vector<int> unsized;
    text.ForEachEmbeddedRef(
        WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            if (object.GetKind() == EmbedKind::Image && !PWEmbeddedImage(object.GetEngineRecord()).HasOwnSize())
                unsized.push_back(offset);
        });
    for (const int offset : unsized) {
        const textengine::EmbedRef record = text.GetEmbedRefAt(offset);
        PWEmbeddedImage picture(record);
        // An image that has no bytes, or none that can be shown, leaves its picture as it was stored.
        if (const PWPoint own = picture.GetSize(); own.x <= 0 || own.y <= 0)
            continue;
        picture.ShrinkToFit(PWInsertImageCommand::GetRoomAt(text, PWRangeSpec(offset)));
        picture.StoreInTextEngine();
        const PWPoint size = picture.GetSize();
        textengine::SetEmbedBounds(text.EngineRef(), *record, offset,
                                   textengine::Rect{.bottom = size.y, .right = size.x}, picture.GetHeightUnits(),
                                   text.GetEffectiveDrawMode());
    }
}

void PWXMLPictureWriter::WriteNode(PWXML& xml, const PWEmbeddedImage& picture) {
    const PWPoint size = picture.GetSize();
    const PWXMLNewNode node(xml, "Picture");
    xml.SetAttribute("Id", picture.GetID().ToString());
    xml.SetAttribute("Width", size.x);
    xml.SetAttribute("Height", size.y);
}

PWXMLImagesNode::PWXMLImagesNode(PWXML& xml) : PWXMLAsyncNode(xml), mPictureIds(FindPictureIds(xml)) {}

PWXMLImagesNode::PWXMLImagesNode(PWXML& xml, const PWXMLImagesNode& source)
    : PWXMLAsyncNode(xml), mPictureIds(source.mPictureIds) {}

void PWXMLImagesNode::ReadNode() {
    PWXML& xml = GetXML();
    const PWXMLReadNode node(xml, GetNodeName());
    if (!node)
        return;
    std::set<PWUUID> seen;
    xml.ForEachChild("Image", [&] {
        const PWUUID id = ReadUUID(xml, "Id");
        const std::shared_ptr<PWImage> image = PWEmbeddedDataStore::Get().Find(id);
        if (!image || !seen.insert(id).second)
            return;
        // The text says how many bytes there are; "Length" is not to be trusted. Other documents may show the image.
        if (PWImage::Bytes bytes = base85::Decode(xml.GetText()); !bytes.empty() || !image->HasBytes())
            image->SetData(xml.GetAttribute("Path"), std::move(bytes));
    });
}

void PWXMLImagesNode::WriteChildren() {
    for (const PWUUID& id : mPictureIds) {
        if (const std::shared_ptr<PWImage> image = PWEmbeddedDataStore::Get().Find(id))
            WriteImage(GetXML(), id, *image);
    }
}
