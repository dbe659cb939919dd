#include "xml/nodes/text/ImageNodes.h"

#include "core/ranges/PWRangeSpec.h"
#include "core/ranges/RangeSpecs.h"
#include "script/alternates/PWAltManager.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/pages/PWMultiPageText.h"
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

bool HasUnsizedPicture(const PWStyledText& text) {
    bool found = false;
    text.VisitEmbeddedRefs(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int) {
        found = object.GetKind() == EmbedKind::Image && !PWEmbeddedImage(object.GetEngineRecord()).HasOwnSize();
        return found ? PWVisitorStatus::Stop : PWVisitorStatus::Continue;
    });
    return found;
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
    const int pageHeight = PWInsertImageCommand::GetRoomAt(text, PWRangeSpec(0)).y;
    (void)SizeAllPictures(text, pageHeight);
    if (auto* pages = dynamic_cast<PWMultiPageText*>(&text))
        SizeInHeaderAndFooter(*pages, pageHeight);
    if (const auto* script = dynamic_cast<const PWSPText*>(&text); script && script->GetScriptNoteMgr())
        SizeInNoteBodies(*script->GetScriptNoteMgr(), pageHeight);
}

/// The bands are sized where they are stored, each manager's copy by itself, and their heights follow. A band's
/// picture takes no more than the room between the band's margin and the text, so that it leaves the page's text where
/// it was; where the margins leave none, it may take a page.
void PWXMLPictureReader::SizeInHeaderAndFooter(PWMultiPageText& pages, int pageHeight) {
    PWHeaderMgr& headers = pages.GetHeaderMgr();
    const auto roomOr = [&](int room) { return room > 0 ? room : pageHeight; };
    if (HasUnsizedPicture(headers.GetHeaderText())) {
        const int room = roomOr(pages.GetTopMargin() - pages.GetHeaderMargin());
        headers.ReviseHeaderText([&](PWStyledText& band) { return SizeOwnPictures(band, room); });
    }
    if (HasUnsizedPicture(headers.GetFooterText())) {
        const int room = roomOr(pages.GetBottomMargin() - pages.GetFooterMargin());
        headers.ReviseFooterText([&](PWStyledText& band) { return SizeOwnPictures(band, room); });
    }
}

/// Replies are kept by the note that they answer, and may be answered in turn.
void PWXMLPictureReader::SizeInNoteBodies(const PWScriptNoteMgr& notes, int pageHeight) {
    std::vector<PWScriptNoteMgr::Note> waiting = notes.GetAllNotes();
    std::set<const PWScriptNote*> seen;
    while (!waiting.empty()) {
        const PWScriptNoteMgr::Note note = std::move(waiting.back());
        waiting.pop_back();
        if (!note || !seen.insert(note.get()).second)
            continue;
        (void)SizeOwnPictures(*note->GetText(), pageHeight);
        for (PWScriptNoteMgr::Note& reply : notes.GetReplies(note->GetRefId()))
            waiting.push_back(std::move(reply));
    }
}

bool PWXMLPictureReader::SizeOwnPictures(PWStyledText& text, int pageHeight) {
    std::vector<int> unsized;
    text.ForEachEmbeddedRef(
        WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            if (object.GetKind() == EmbedKind::Image && !PWEmbeddedImage(object.GetEngineRecord()).HasOwnSize())
                unsized.push_back(offset);
        });
    bool changed = false;
    for (const int offset : unsized) {
        const textengine::EmbedRef record = text.GetEmbedRefAt(offset);
        PWEmbeddedImage picture(record);
        // An image that has no bytes, or none that can be shown, leaves its picture as it was stored.
        if (const PWPoint own = picture.GetSize(); own.x <= 0 || own.y <= 0)
            continue;
        PWPoint room = PWInsertImageCommand::GetRoomAt(text, PWRangeSpec(offset));
        if (room.y <= 0)
            room.y = pageHeight;
        picture.ShrinkToFit(room);
        picture.StoreInTextEngine();
        const PWPoint size = picture.GetSize();
        textengine::SetEmbedBounds(text.EngineRef(), *record, offset,
                                   textengine::Rect{.bottom = size.y, .right = size.x}, picture.GetHeightUnits(),
                                   text.GetEffectiveDrawMode());
        changed = true;
    }
    return changed;
}

bool PWXMLPictureReader::SizeAllPictures(PWStyledText& text, int pageHeight) {
    bool changed = SizeOwnPictures(text, pageHeight);
    std::vector<int> blocks;
    std::vector<int> scenes;
    text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(),
                            [&](const PWEmbeddedRef& object, int offset) {
                                if (object.GetKind() == EmbedKind::DualDialogue)
                                    blocks.push_back(offset);
                                else if (object.GetKind() == EmbedKind::OmittedScene)
                                    scenes.push_back(offset);
                            });
    for (const int offset : blocks)
        changed |= SizeInDualDialogue(text, offset, pageHeight);
    for (const int offset : scenes)
        changed |= SizeInOmittedScene(text, offset, pageHeight);
    if (const auto* script = dynamic_cast<const PWSPText*>(&text)) {
        const PWAltManager& alternates = script->GetAltManager();
        for (const int id : alternates.GetAltIds()) {
            if (PWStyledText* alternate = alternates.FindAltText(id))
                changed |= SizeAllPictures(*alternate, pageHeight);
        }
    }
    return changed;
}

/// The columns are kept inside the block's record, so a picture sized in them is stored there again, and the block
/// grows to show it.
bool PWXMLPictureReader::SizeInDualDialogue(PWStyledText& text, int offset, int pageHeight) {
    const textengine::EmbedRef record = text.GetEmbedRefAt(offset);
    if (!record)
        return false;
    // Most blocks hold no picture, and are only looked into.
    if (const auto stored = LookIntoDualDialogue(text, record);
        !HasUnsizedPicture(*stored->GetLeftText()) && !HasUnsizedPicture(*stored->GetRightText()))
        return false;
    PWEmbeddedDualDialogue block(dynamic_cast<const PWSPText*>(&text), record);
    bool changed = false;
    for (PWStyledText* column : {block.GetLeftText(), block.GetRightText()})
        changed |= SizeOwnPictures(*column, pageHeight);
    if (!changed)
        return false;
    block.RecalculateSize();
    StoreAndKeepLook(text, block);
    const PWPoint size = block.GetSize();
    textengine::SetEmbedBounds(text.EngineRef(), *record, offset, textengine::Rect{.bottom = size.y, .right = size.x},
                               block.GetHeightUnits(), text.GetEffectiveDrawMode());
    return true;
}

/// The scene is kept inside its record, and shows the same small mark whatever it holds.
bool PWXMLPictureReader::SizeInOmittedScene(PWStyledText& text, int offset, int pageHeight) {
    const textengine::EmbedRef record = text.GetEmbedRefAt(offset);
    if (!record)
        return false;
    const PWEmbeddedOmittedScene scene(record, &text);
    if (!SizeAllPictures(*scene.GetText(), pageHeight))
        return false;
    StoreAndKeepLook(text, scene);
    return true;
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
