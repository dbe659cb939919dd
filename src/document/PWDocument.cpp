#include "document/PWDocument.h"

#include "core/PWImmortal.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWDocumentCodec.h"
#include "document/PWDocumentDelegate.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFileType.h"

#include <algorithm>

namespace {

struct OpenDocuments {
    std::vector<PWDocument*> list;
};

PWSaveAsFormat FindFormatByDescription(const std::vector<PWSaveAsFormat>& formats, const std::string& description) {
    const auto found = std::ranges::find(formats, description, &PWSaveAsFormat::GetDescription);
    return found == formats.end() ? PWSaveAsFormat() : *found;
}

} // namespace

PWDocument::PWDocument(PWPlatformDocument* platform) : mPlatform(platform) {
    pw::Immortal<OpenDocuments>().list.push_back(this);
}

PWDocument::~PWDocument() {
    RemoveFromDocumentList();
}

const std::vector<PWDocument*>& PWDocument::GetDocuments() {
    return pw::Immortal<OpenDocuments>().list;
}

void PWDocument::RemoveFromDocumentList() {
    std::erase(pw::Immortal<OpenDocuments>().list, this);
}

PWPlatformDocument& PWDocument::GetPlatformDocument() const {
    return mPlatform ? *mPlatform : mNoPlatform;
}

PWWindowState PWDocument::GetWindowState() const {
    return mPlatform ? mPlatform->GetWindowState() : mWindowState;
}

void PWDocument::SetWindowState(const PWWindowState& state) {
    if (mDocumentDelegate && !mDocumentDelegate->AllowsDocumentAction(*this))
        return;
    mWindowState = state;
    GetPlatformDocument().SetWindowState(state);
}

std::string PWDocument::GetTitle(bool withoutExtension) const {
    // "Mr. Smith" has no extension.
    const bool isFileName = pw::filetype::GetTypeForFileName(mTitle) != pw::filetype::GetTypeForFileName({});
    return withoutExtension && isFileName ? mTitle.substr(0, mTitle.rfind('.')) : mTitle;
}

void PWDocument::SetTitle(const std::string& title) {
    mTitle = title;
    GetPlatformDocument().SetTitle(title);
    if (mDocumentDelegate)
        mDocumentDelegate->TitleChanged(*this, title);
}

PWFileSpec PWDocument::GetFileSpec() const {
    return mPlatform ? mPlatform->GetFileSpec() : mFile;
}

void PWDocument::SetFileSpec(const PWFileSpec& file) {
    mFile = file;
    GetPlatformDocument().AttachFile(file);
}

bool PWDocument::IsModified() const {
    if (mDocumentDelegate && !mDocumentDelegate->AllowsDocumentAction(*this))
        return false;
    return HasUnsavedChanges();
}

bool PWDocument::HasUnsavedChanges() const {
    return mPlatform ? mPlatform->IsModified() : mModified;
}

void PWDocument::SetModified(bool modified) {
    mModified = modified;
    GetPlatformDocument().SetModified(modified);
    if (modified)
        pw::Notifications().PostGenericNotification(notifications::kActiveDocumentWasMarkedDirty);
}

bool PWDocument::CanEdit() const {
    return !IsSecure() && (!mDocumentDelegate || mDocumentDelegate->MayEditDocument(*this));
}

void PWDocument::Close() {
    MarkClosing();
    GetPlatformDocument().Close();
}

std::vector<PWSaveAsFormat> PWDocument::GetSaveAsFormats() const {
    PWDocumentCodec* codec = PWDocumentCodec::GetInstance();
    return codec ? codec->GetSaveAsFormats(*this) : std::vector<PWSaveAsFormat>();
}

std::vector<PWSaveAsFormat> PWDocument::GetExportFormats() const {
    PWDocumentCodec* codec = PWDocumentCodec::GetInstance();
    return codec ? codec->GetExportFormats(*this) : std::vector<PWSaveAsFormat>();
}

PWSaveAsFormat PWDocument::GetSaveAsFormat(const std::string& description) const {
    const PWSaveAsFormat format = FindFormatByDescription(GetSaveAsFormats(), description);
    return format.GetExtension().empty() ? GetExportFormat(description) : format;
}

PWSaveAsFormat PWDocument::GetExportFormat(const std::string& description) const {
    return FindFormatByDescription(GetExportFormats(), description);
}

bool PWDocument::ShowSaveAsDialog(const std::vector<PWSaveAsFormat>& formats, const std::string& name,
                                  const std::string& title, bool saveCopy) {
    std::vector<PWSaveAsType> types;
    for (const PWSaveAsFormat& format : formats)
        types.push_back({format.GetDescription(), format.GetExtension()});

    const BusyScope busy(*this);
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    const auto dialog = dialogs ? dialogs->CreateDocumentSaveAsDialog(GetDisplayTitle(), types, title, name) : nullptr;
    return dialog && dialog->DoModal() &&
           formats.at(dialog->GetSelectedType()).SaveIfEnabled(*this, dialog->GetFileSpec(), saveCopy);
}

bool PWDocument::ExportDocument() {
    return ShowSaveAsDialog(GetExportFormats(), GetPathBeside(GetDisplayTitle()), "Export", true);
}

std::string PWDocument::GetPathBeside(const std::string& name) const {
    const PWFileSpec own = GetFileSpec();
    const PWFileSpec file = own.IsEmpty() ? GetPlatformDocument().GetProposedFile() : own;
    return file.IsEmpty() ? name : file.GetDirectorySpec().GetFullPath() + name;
}

bool PWDocument::UpdateCommand(PWCommandUIObject& ui) {
    return CreateCommand(ui.GetCommandId()).Update(ui);
}
