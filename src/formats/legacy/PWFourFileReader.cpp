#include "formats/legacy/PWFourFileReader.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "formats/legacy/LegacyRecords.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStream.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/engine/PWEngineMemory.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/TextFile.h"

#include <boost/algorithm/string/join.hpp>
#include <fmt/format.h>

#include <array>
#include <utility>
#include <vector>

namespace {

/// The eighteen keys of the old program's records, in the order in which they are registered and removed.
constexpr std::array<std::uint16_t, 18> kRecordKeys = {1798, 1797, 1807, 1813, 1808, 10000, 1805, 1804, 1806,
                                                       1810, 1809, 1802, 1803, 1800, 1801, 1799, 1811, 1812};

std::int32_t BigEndian(textengine::ByteSpan bytes, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                                     bytes[at + 2] << 8 | bytes[at + 3]);
}

/// While it lives, the record keys have handlers that keep each record for later; afterwards none is left.
class RecordCollector {
public:
    explicit RecordCollector(textengine::Globals& globals) : mGlobals(globals) {
        for (const std::uint16_t key : kRecordKeys) {
            textengine::AddFileKeyHandler(mGlobals, static_cast<textengine::FileKey>(key),
                                          {.read = [this, key](textengine::TextRecord&, const textengine::KeyBlock& block) {
                                              mRecords.push_back({key, {block.payload.begin(), block.payload.end()}});
                                          }});
        }
    }
    RecordCollector(const RecordCollector&) = delete;
    RecordCollector& operator=(const RecordCollector&) = delete;
    ~RecordCollector() {
        for (const std::uint16_t key : kRecordKeys)
            (void)textengine::RemoveFileKeyHandler(mGlobals, static_cast<textengine::FileKey>(key));
    }

    [[nodiscard]] std::vector<LegacyRecord>& GetRecords() { return mRecords; }

private:
    textengine::Globals& mGlobals;
    std::vector<LegacyRecord> mRecords;
};

} // namespace

bool PWFourFileReader::ReadHeader(const PWFile& file) {
    const std::string bytes = PWFileStream::ReadAll(file.GetFileSpec());
    return CheckHeader(textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), true);
}

bool PWFourFileReader::CheckHeader(textengine::ByteSpan bytes, bool verify) {
    if (bytes.size() < static_cast<std::size_t>(kHeaderLength) || BigEndian(bytes, 0) != kHeaderLength)
        return false;
    if (!verify)
        return true;
    textengine::MemoryFile file{textengine::ByteRef(bytes)};
    return textengine::ReadFileHeader(file, kHeaderLength) == textengine::ErrorCode::None;
}

void PWFourFileReader::ReadNewDocument(const PWFile& file, PWSPDocument& document) {
    document.InitializeNew();
    {
        const PWUndoSuspender unrecorded(&document);
        // The script finishes its opening, and runs what its reading left for then, once the old file is in.
        PWSPText& text = *document.GetScriptText();
        const PWScopedHandler opening([&text] { text.Post(notifications::kDocumentIsBeingOpened); },
                                      [&text] { text.Post(notifications::kDocumentHasFinishedOpening); });
        (void)PWFourFileReader().ReadDocument(file, document);
    }
    document.PWUndoMgr::Clear();
}

bool PWFourFileReader::ReadDocument(const PWFile& file, PWSPDocument& document) {
    const std::string bytes = PWFileStream::ReadAll(file.GetFileSpec());
    return ReadDocument(textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                        document, file.GetName());
}

bool PWFourFileReader::ReadDocument(textengine::ByteSpan bytes, PWSPDocument& document, const std::string& name) {
    if (!CheckHeader(bytes, true))
        throw PWNotAPenwickFileException();
    const PWWaitCursor wait;
    PWSPText& text = *document.GetScriptText();
    textengine::ErrorCode code = textengine::ErrorCode::None;
    std::vector<LegacyRecord> records;
    {
        // Only what the engine reads is in the old format; the objects made from it afterwards are ours.
        const PWLegacyReadScope legacy(true);
        const PWTextUpdateBlocker blocker(text);
        RecordCollector collector(text.EngineRef().globals);
        textengine::MemoryFile file{textengine::ByteRef(bytes)};
        textengine::FilePosition position = kHeaderLength;
        code = text.ReadEngineFile(file, position);
        records = std::move(collector.GetRecords());
    }
    std::vector<std::string> leftOut;
    const LegacyContext context{document, text, textengine::GetTextPlatform(text.EngineRef()), leftOut};
    for (const LegacyRecord& record : records)
        ConvertLegacyRecord(context, record);
    FinishLegacyDocument(context);
    text.GetScriptNoteMgr()->ConvertLegacyNotes();

    const bool whole = code == textengine::ErrorCode::None;
    if (!whole)
        leftOut.insert(leftOut.begin(), "The end of the file is damaged or missing. What could be read is shown.");
    if (!leftOut.empty()) {
        PWDialogFactory::Message(
            fmt::format("Only part of \u201C{}\u201D could be read.", name.empty() ? "the document" : name),
            boost::algorithm::join(leftOut, "\n"));
    }
    return whole;
}
