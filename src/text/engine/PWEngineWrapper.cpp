#include "text/engine/PWEngineWrapper.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWException.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineMemory.h"
#include "text/engine/PWEngineStartup.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/edit/Delete.h"
#include "textengine/file/TextFile.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <utility>

using textengine::Activation;
using textengine::ErrorCode;
using textengine::FilePosition;

namespace {

/// Lets the engine read what is left of the object that a stream stands in.
class StreamFile final : public textengine::FileProc {
public:
    explicit StreamFile(PWIStream& stream) : mStream(stream) {}

    ErrorCode Read(FilePosition position, std::span<std::uint8_t> buffer) override {
        if (position < 0 || std::ssize(buffer) > mStream.GetReadEnd() - position)
            return ErrorCode::BadFile;
        mStream.SetPosition(position);
        mStream.ReadBytes(buffer.data(), static_cast<int>(buffer.size()));
        return ErrorCode::None;
    }

    ErrorCode GetEnd(FilePosition& end) override {
        end = mStream.GetReadEnd();
        return ErrorCode::None;
    }

private:
    PWIStream& mStream;
};

int ClampToText(const textengine::TextRecord& text, int offset) {
    return std::clamp(offset, 0, text.size);
}

} // namespace

struct PWEngineWrapper::Owner final : textengine::TextOwner {
    explicit Owner(PWEngineWrapper& owner) : wrapper(owner) {}

    PWEngineWrapper& wrapper;
};

PWEngineWrapper::PWEngineWrapper() : PWEngineWrapper(textengine::NewText(PWGetEngineGlobals()), false) {}

PWEngineWrapper::PWEngineWrapper(textengine::TextRef text, bool borrowed)
    : mText(std::move(text)), mOwner(borrowed ? nullptr : std::make_unique<Owner>(*this)) {
    PWEngineWrapper::AttachToEngine();
}

PWEngineWrapper::~PWEngineWrapper() {
    if (mOwner)
        mText->owner = nullptr;
}

PWEngineWrapper* PWEngineWrapper::OwnerOf(const textengine::TextRecord& text) {
    const auto* owner = dynamic_cast<const Owner*>(text.owner);
    return owner ? &owner->wrapper : nullptr;
}

void PWEngineWrapper::AttachToEngine() {
    if (IsBorrowed())
        return;
    mText->owner = mOwner.get();
    textengine::SetActivateState(*mText, Activation::Inactive, Activation::Inactive, false);
}

PWRange PWEngineWrapper::GetParagraphRangeByID(const PWUUID&) const {
    return kNoRange;
}

PWRange PWEngineWrapper::GetParagraphRange(int offset) const {
    return PWEngineRangeToRange(textengine::FindParagraphBounds(*mText, ClampToText(*mText, offset)));
}

PWRange PWEngineWrapper::GetWordRange(int offset) const {
    return PWEngineRangeToRange(textengine::FindWordBounds(*mText, ClampToText(*mText, offset)));
}

PWRange PWEngineWrapper::GetLineRange(int offset) const {
    return PWEngineRangeToRange(textengine::GetLineAtOffset(*mText, ClampToText(*mText, offset)));
}

PWRange PWEngineWrapper::GetPageRange(int page) const {
    const textengine::OffsetRange range =
        textengine::GetPageRange(*mText, std::max(page, 0)).value_or(textengine::OffsetRange{mText->size, mText->size});
    return {range.begin, range.end, range.end == mText->size};
}

PWRange PWEngineWrapper::GetSelectionOffsets() const {
    const textengine::SelectionInfo selection = textengine::GetSelectionEx(*mText);
    return {selection.range.begin, selection.range.end, selection.clamped};
}

PWRange PWEngineWrapper::GetWholeRange() const {
    return {0, mText->size};
}

PWRange PWEngineWrapper::GetVisibleRange() const {
    const ViewStamp before = StampView();
    if (mVisible && mVisible->stamp == before)
        return mVisible->range;
    const PWRange range = GetRange(PWRectangleRangeSpec(PWEngineRectToRect(textengine::GetVisibleDeviceRect(*mText))));
    // Finding the range may lay lines out; an answer that changed them on the way is not kept.
    if (StampView() == before)
        mVisible = VisibleRange{before, range};
    else
        mVisible.reset();
    return range;
}

PWEngineWrapper::ViewStamp PWEngineWrapper::StampView() const {
    return {.layout = textengine::GetLayoutRevision(*mText),
            .pages = textengine::GetLayoutRevision(GetEngineRef()),
            .changes = mText->changeCount,
            .visible = textengine::GetVisibleDeviceRect(*mText),
            .offset = textengine::GetDrawingOffset(*mText),
            .scaling = mText->device.scaling};
}

int PWEngineWrapper::OffsetAtPoint(const PWPoint& point) const {
    return textengine::OffsetAtPoint(*mText, PWPointToEnginePoint(point));
}

int PWEngineWrapper::GetAnchorOffset() const {
    return mText->selection.anchor;
}

char16_t PWEngineWrapper::GetCharAt(int offset) const {
    return textengine::CharAt(*mText, offset);
}

void PWEngineWrapper::CopyFrom(const PWEngineWrapper& other) {
    if (&other == this)
        return;
    if (!ReadsTextAlone() || !textengine::CopiesDirectly(*mText, *other.mText)) {
        PWMemObject memory;
        PWOStream{memory}.WriteObject(other);
        PWIStream{memory}.ReadObject(*this);
        return;
    }
    // As a write of the other text and a read of this one, with the engine's text passed straight across.
    auto& source = const_cast<PWEngineWrapper&>(other);
    PWScopedHandler writing([&source] { source.WillWrite(); }, [&source] { source.DidWrite(); });
    const PWScopedHandler reading([this] { WillRead(); }, [this] { AttachToEngine(); });
    SetCharacterSet(PWCharacterSet::Windows1252);
    const ErrorCode error = textengine::DuplicateText(*mText, *source.mText);
    PWMemObject extraData;
    if (error == ErrorCode::None) {
        PWOStream out{extraData};
        source.WriteExtraData(out);
    }
    writing.Reset();
    if (error != ErrorCode::None) {
        textengine::DeleteSelection(*mText, textengine::OffsetRange{0, mText->size});
        throw PWFileException(static_cast<int>(error));
    }
    PWIStream in{extraData};
    in.SetCharacterSet(GetCharacterSet());
    ReadExtraData(in);
}

void PWEngineWrapper::Read(PWIStream& stream) {
    const PWScopedHandler bracket([this] { WillRead(); }, [this] { AttachToEngine(); });
    ReadEngineText(stream);
    ReadExtraData(stream);
}

ErrorCode PWEngineWrapper::ReadEngineFile(textengine::FileProc& file, FilePosition& position) {
    const PWScopedHandler bracket([this] { WillRead(); }, [this] { AttachToEngine(); });
    return textengine::LoadTextKeys(*mText, file, position);
}

void PWEngineWrapper::ReadEngineText(PWIStream& stream) {
    SetCharacterSet(PWCharacterSet::Windows1252);
    StreamFile file(stream);
    FilePosition position = stream.GetPosition();
    if (const ErrorCode error = textengine::LoadTextKeys(*mText, file, position); error != ErrorCode::None) {
        textengine::DeleteSelection(*mText, textengine::OffsetRange{0, mText->size});
        throw PWFileException(static_cast<int>(error));
    }
    stream.SetPosition(position);
    stream.SetCharacterSet(GetCharacterSet());
}

void PWEngineWrapper::Write(PWOStream& stream) const {
    // The brackets switch things off and on again; they leave the content alone.
    auto& self = const_cast<PWEngineWrapper&>(*this);
    const PWScopedHandler bracket([&self] { self.WillWrite(); }, [&self] { self.DidWrite(); });
    const textengine::ByteRef bytes(0);
    if (const ErrorCode error = PWWriteStyledTextToMemory(*mText, bytes); error != ErrorCode::None)
        throw PWFileException(static_cast<int>(error));
    stream.WriteBytes(bytes.Records().data(), static_cast<int>(GetMemoryCount(bytes)));
    WriteExtraData(stream);
}
