#pragma once

#include "core/ranges/PWRangeSpecAccessor.h"
#include "core/streams/PWStreamObject.h"
#include "text/TextTypes.h"
#include "textengine/Types.h"
#include "textengine/file/FileProc.h"

#include <cstdint>
#include <memory>
#include <optional>

class PWStyledText;

/// Holds one text of the engine, resolves ranges against it and streams it.
///
/// The engine text points back to a wrapper that owns it, which is how hooks find their way. A borrowed text is
/// somebody else's and is left as it is.
class PWEngineWrapper : public PWRangeSpecAccessor, public PWStreamObject {
public:
    /// A new, empty text, with its caret inactive.
    PWEngineWrapper();
    PWEngineWrapper(textengine::TextRef text, bool borrowed);
    PWEngineWrapper(const PWEngineWrapper&) = delete;
    PWEngineWrapper& operator=(const PWEngineWrapper&) = delete;
    ~PWEngineWrapper() override;

    /// Null when no wrapper owns the text.
    [[nodiscard]] static PWEngineWrapper* OwnerOf(const textengine::TextRecord& text);
    /// The styled text that this wrapper is a part of, or null: what a cast would find, without the cast's cost to the
    /// hooks, which ask it for every line and run that they draw.
    [[nodiscard]] virtual PWStyledText* AsStyledText() { return nullptr; }

    /// Even a question can make the engine lay text out, so it is never constant.
    [[nodiscard]] textengine::TextRecord& EngineRef() const { return *mText; }
    /// The engine text that knows where the pages break, which for some texts is another one.
    [[nodiscard]] virtual textengine::TextRecord& GetEngineRef() const { return *mText; }
    [[nodiscard]] bool IsBorrowed() const { return !mOwner; }

    [[nodiscard]] PWRange GetParagraphRangeByID(const PWUUID& identifier) const override;
    [[nodiscard]] PWRange GetParagraphRange(int offset) const override;
    [[nodiscard]] PWRange GetWordRange(int offset) const override;
    [[nodiscard]] PWRange GetLineRange(int offset) const override;
    /// Pages count from 0. One beyond the last is the empty range at the end.
    [[nodiscard]] PWRange GetPageRange(int page) const override;
    [[nodiscard]] PWRange GetSelectionOffsets() const override;
    [[nodiscard]] PWRange GetWholeRange() const override;
    [[nodiscard]] PWRange GetVisibleRange() const override;
    [[nodiscard]] int OffsetAtPoint(const PWPoint& point) const override;
    [[nodiscard]] int GetAnchorOffset() const override;
    /// 0 outside the text.
    [[nodiscard]] char16_t GetCharAt(int offset) const override;

    /// Takes on everything that the other text would write to a stream and this one read back. What the other's own
    /// `Write` adds after the extra data, which this text's reading would skip, is not written at all.
    virtual void CopyFrom(const PWEngineWrapper& other);

    /// Both throw `PWFileException`, with the engine's code, when the engine fails. A text that could not be read
    /// is left empty.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;
    /// Reads the engine's own file of a text, and only that, with the blocks that the globals' handlers take. After
    /// a failure, whose code it returns, the text holds what could be read.
    textengine::ErrorCode ReadEngineFile(textengine::FileProc& file, textengine::FilePosition& position);

protected:
    // Each pair brackets the streaming, whether it succeeds or not.
    virtual void WillWrite() {}
    virtual void DidWrite() {}
    virtual void WillRead() {}
    virtual void AttachToEngine();

    /// Whether `Read` reads no more than the engine's text and the extra data, so that a copy into this text can
    /// hand the engine's text straight across. A subclass that reads more says no.
    [[nodiscard]] virtual bool ReadsTextAlone() const { return true; }
    /// What a subclass keeps after the engine's data.
    virtual void ReadExtraData(PWIStream& /*stream*/) {}
    virtual void WriteExtraData(PWOStream& /*stream*/) const {}

private:
    struct Owner;

    /// What the part of the text in view is found from: its lines as laid out, and where the view lies over them.
    struct ViewStamp {
        std::uint64_t layout = 0;
        /// Of the text that knows where the pages break.
        std::uint64_t pages = 0;
        std::int32_t changes = 0;
        textengine::Rect visible{};
        textengine::Point offset{};
        textengine::ScaleRecord scaling{};

        bool operator==(const ViewStamp&) const = default;
    };
    struct VisibleRange {
        ViewStamp stamp;
        PWRange range;
    };

    void ReadEngineText(PWIStream& stream);
    [[nodiscard]] ViewStamp StampView() const;

    textengine::TextRef mText;
    std::unique_ptr<Owner> mOwner;
    /// The part in view, as last found. What works in the background asks for it at every turn of the event loop,
    /// and finding it looks up two points in the layout.
    mutable std::optional<VisibleRange> mVisible;
};
