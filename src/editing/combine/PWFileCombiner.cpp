#include "editing/combine/PWFileCombiner.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileUtils.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

std::shared_ptr<PWSPDocument> ReadScript(const PWFileSpec& file) {
    try {
        pw::fs::CheckReadableFile(file);
    } catch (const PWFileException& refusal) {
        throw PWFileException(fmt::format("\u201C{}\u201D: {}", file.GetFileName(), pw::DescribeException(refusal)));
    }
    auto document = std::make_shared<PWSPDocument>();
    document->RemoveFromDocumentList();
    if (!document->ReadXMLFile(PWFile(file)))
        throw PWFileException(fmt::format("\u201C{}\u201D is not a script.", file.GetFileName()));
    // The marks name writers by their places in a list that stays behind.
    document->AcceptOrRejectAll(true);
    return document;
}

void AddMissingElements(const PWScript& source, PWScript& target) {
    for (const PWElement& element : source.GetElementList()) {
        if (!target.GetElementList().FindElementByName(element.GetName()))
            target.AddElementCopy(element, element.GetName());
    }
}

void Append(const PWScript& source, PWScript& target) {
    PWSPText& from = *source.GetText();
    PWSPText& to = *target.GetText();
    AddMissingElements(source, target);
    if (from.GetLength() > 0)
        to.PasteScrap(*from.CopyToScrap(from.GetWholeRange()), PWRangeSpec(to.OpenParagraphAt(to.GetLength())));
    for (const PWCharacter& character : source.GetCharacterList())
        PWTypewiseMgr::AddCharacterFromList(character.GetName(), to, source.GetCharacterList());
    target.GetTraitManager().Merge(source.GetTraitManager());
}

} // namespace

std::vector<PWFileSpec> PWFileCombiner::SelectSources(const PWFileSpec& first,
                                                     const std::vector<std::string>& chosenPaths) {
    std::vector<PWFileSpec> files;
    for (const std::string& path : chosenPaths) {
        if (PWFileSpec file(path); file.GetFullPath() != first.GetFullPath())
            files.push_back(std::move(file));
    }
    std::ranges::sort(files, {}, &PWFileSpec::GetFullPath);
    const auto repeated = std::ranges::unique(files, {}, &PWFileSpec::GetFullPath);
    files.erase(repeated.begin(), repeated.end());
    return files;
}

std::vector<std::string> PWFileCombiner::FindUnsaved(const std::vector<PWFileSpec>& files) {
    std::vector<std::string> names;
    for (const PWDocument* open : PWDocument::GetDocuments()) {
        const PWFileSpec file = open->GetFileSpec();
        if (open->IsModified() && std::ranges::count(files, file.GetFullPath(), &PWFileSpec::GetFullPath) > 0)
            names.push_back(file.GetFileName());
    }
    return names;
}

std::string PWFileCombiner::GetShownName(const std::string& fileName) {
    return fileName.substr(0, fileName.rfind(".pwx"));
}

void PWFileCombiner::CombineInto(PWSPDocument& destination) const {
    PWScript& script = *destination.GetScript();
    {
        const PWUndoSuspender unrecorded(&destination);
        const PWRevisionModeSuspender unrevised(script);
        Append(*ReadScript(*mFirst)->GetScript(), script);
        for (const PWFileSpec& file : mSources)
            Append(*ReadScript(file)->GetScript(), script);
    }
    script.GetText()->SetSelection(PWRangeSpec(0));
    script.InvalidateSceneList();
    destination.SetModified(true);
    destination.UpdateAllViews();
}
