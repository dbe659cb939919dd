#include "textengine/TextRecord.h"

#include "textengine/Globals.h"
#include "textengine/edit/Delete.h"
#include "textengine/file/FileState.h"

namespace textengine {
namespace {

template <typename Record>
void ReleaseRuns(const RunList& runs, RecordPool<Record>& pool) {
    for (int index = 0; index < runs.Count(); ++index) {
        pool.AddUse(runs.ValueAt(index), -1);
    }
}

template <typename Record>
void DisposeRecords(TextRecord& text, const RecordPool<Record>& pool) {
    for (const RecordIndex index : pool.Indexes()) {
        if (pool[index].procs.dispose) {
            Record record = pool[index];
            record.procs.dispose(text, RecordMessage::DisposeText, record);
        }
    }
}

/// The others go on with the records, which are disposed of with the last of them.
void LeaveSharedRecords(TextRecord& text) {
    RecordSet& records = *text.records;
    ReleaseRuns(text.styleRuns, records.styles);
    ReleaseRuns(text.parRuns, records.paragraphs);
    records.styles.AddUse(text.insertionStyle, -1);
}

} // namespace

TextRecord::TextRecord(Globals& engineGlobals)
    : globals(engineGlobals), hooks(engineGlobals.defaultHooks), pageColor(engineGlobals.pageColor),
      dataVersion(kDataVersion), formatWord(kNativeFormatWord) {
    blocks.Insert(0, 0, {});
}

TextRecord::~TextRecord() {
    std::erase(globals.textsOnFile, this);
    if (insertionStyle == kNoRecord) {
        return; // its creation failed
    }
    owner = nullptr;
    if (globals.textEvent) {
        globals.textEvent(*this, TextEvent::Disposing);
    }
    subTexts.clear();
    CallStyleProcs(*this, RecordMessage::DisposeText, {0, size});
    if (records.use_count() > 1) {
        LeaveSharedRecords(*this);
    } else {
        DisposeRecords(*this, records->styles);
        DisposeRecords(*this, records->paragraphs);
    }
}

} // namespace textengine
