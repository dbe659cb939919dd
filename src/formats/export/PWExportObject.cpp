#include "formats/export/PWExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWEngineDocument.h"
#include "platform/progress/PWIncrementalActionRunner.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"

PWExportObject::PWExportObject(const PWExportJob& job, DualDialogue dualDialogue)
    : mDocument(job.document), mStream(std::make_unique<PWOStream>(job.store)), mName(job.name),
      mWasModified(job.document.HasUnsavedChanges()),
      mExpandedText(dualDialogue == DualDialogue::Folded ? nullptr : GetScriptText()) {
    if (mExpandedText)
        mExpandedText->ExpandAllDualDialogue();
}

PWExportObject::~PWExportObject() {
    if (mExpandedText)
        mExpandedText->CollapseAllDualDialogue();
    if (!mWasModified)
        mDocument.SetModified(false);
}

bool PWExportObject::Export() {
    PWIncrementalActionRunner runner({}, strings::kExportingPrefix.GetString() + mName, *this, true);
    return runner.Run() == PWRunResult::Completed;
}

int PWExportObject::GetStepCount() {
    return GetText().GetLength();
}

PWMultiPageText& PWExportObject::GetText() const {
    return *mDocument.GetSharedText();
}

PWSPText* PWExportObject::GetScriptText() const {
    return dynamic_cast<PWSPText*>(&GetText());
}

std::string PWExportObject::GetCharacters(int start, int end) const {
    std::string characters = GetText().GetText(PWRangeSpec(start, end), kAsDisplayed);
    PWStringUtils::MakeStraightQuotes(characters);
    return characters;
}

std::string PWExportObject::GetParagraphNumber(int position) const {
    const PWSPText* text = GetScriptText();
    return text ? text->GetSceneNumberMgr().GetSceneNumberString(ParDataKind::SceneNumber, PWTextPosition(position))
                : std::string();
}
