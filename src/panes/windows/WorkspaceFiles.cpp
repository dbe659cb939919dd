#include "panes/windows/WorkspaceFiles.h"

#include "document/PWDocument.h"
#include "platform/PWApp.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <functional>

namespace {

/// The keys count from 1, and a gap ends the list.
std::string GetKey(std::size_t index) {
    return "WorkspaceFile" + std::to_string(index + 1);
}

} // namespace

void SaveWorkspaceFiles() {
    std::vector<PWDocument*> documents = PWDocument::GetDocuments();
    if (const PWWorkspaceHelper* helper = PWWorkspaceHelper::GetInstance()) {
        std::ranges::stable_sort(documents, std::greater(),
                                 [helper](const PWDocument* document) { return helper->GetStackingNumber(*document); });
    }
    ClearWorkspaceFiles();
    std::size_t count = 0;
    for (const PWDocument* document : documents) {
        if (const PWFileSpec file = document->GetFileSpec(); file.Exists())
            PWPreference().Save(GetKey(count++), file.GetFullPath());
    }
}

void ClearWorkspaceFiles() {
    PWPreference preferences;
    for (std::size_t index = 0; preferences.HasKey(GetKey(index)); ++index)
        preferences.Remove(GetKey(index));
}

std::vector<PWFileSpec> ReadWorkspaceFiles() {
    const PWPreference preferences;
    std::vector<PWFileSpec> files;
    while (preferences.HasKey(GetKey(files.size())))
        files.emplace_back(preferences.Get(GetKey(files.size()), std::string()));
    return files;
}

bool OpenWorkspaceFiles() {
    PWApp* app = PWApp::GetApp();
    bool opened = false;
    for (const PWFileSpec& file : ReadWorkspaceFiles())
        opened |= app && app->OpenDocumentIfExists(file);
    return opened;
}
