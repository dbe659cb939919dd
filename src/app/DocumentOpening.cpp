#include "app/DocumentOpening.h"

#include "core/PWNoncopyable.h"
#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "core/messaging/PWNotificationCenter.h"
#include "dialogs/app/PXOpenFileAsDlg.h"
#include "dialogs/app/PXTemplateChooserDialog.h"
#include "document/PWDocumentCodec.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "formats/import/FileImport.h"
#include "formats/import/PWImportPwrFormatPrompt.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "formats/legacy/PWFourFileReader.h"
#include "online/PWDefaultTemplate.h"
#include "panes/PaneNotifications.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStamp.h"
#include "platform/files/PWFileUtils.h"
#include "platform/qt/dialogs/PXFileDialog.h"
#include "platform/qt/ui/PXApp.h"
#include "script/ScriptNotifications.h"
#include "tables/SmallTables.h"
#include "tables/keys/FileStrings.h"
#include "tables/keys/NumberedStrings.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXRecentFileList.h"
#include "views/documents/PXSPDocument.h"
#include "views/documents/PXTextFrame.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <vector>

namespace DocumentOpening {
namespace {

using Document = std::shared_ptr<PWEngineDocument>;

constexpr char kUntitled[] = "Untitled";
constexpr char kOpenFilter[] =
    "Scripts and Texts|*.pwx;*.pwxt;*.pwr;*.pwt;*.txt;*.rtf;*.fcf;*.pdf|"
    "Penwick Documents (*.pwx *.pwxt)|*.pwx;*.pwxt|Older Penwick Documents (*.pwr *.pwt)|*.pwr;*.pwt|"
    "Plain Text (*.txt)|*.txt|"
    "Rich Text Format (*.rtf)|*.rtf|File Converter Format (*.fcf)|*.fcf|PDF (*.pdf)|*.pdf|All Files (*.*)|*|";

/// While a document is read from its file and its window is made, observers hear at once only of progress and of the
/// opening itself; every other generic notification is told once when the opening ends, without sender or data.
/// "document is being opened" goes through as well: held back, it would be told after the opening it announces had
/// finished, and leave those who wait for its end waiting for good. What a window wants told once its document is
/// open (`AfterOpening`) is told after that.
class [[nodiscard]] OpeningScope : pw::noncopyable {
public:
    OpeningScope() {
        if (sDepth++ > 0)
            return;
        PWNotificationCenter::Names passing(kOpeningNotifications.begin(), kOpeningNotifications.end());
        passing.insert(notifications::kDocumentIsBeingOpened);
        // What holds on to a script or a pane must hear at once that it goes, whatever else waits.
        passing.insert(notifications::kScriptDestroyed);
        passing.insert(notifications::kTextPaneDestroyed);
        pw::Notifications().BeginCollectingNotifications(passing);
    }
    ~OpeningScope() {
        if (--sDepth > 0)
            return;
        pw::RunGuarded([] { pw::Notifications().EndCollectingNotifications(); });
        for (const std::function<void()>& work : std::exchange(sAfterwards, {}))
            pw::RunGuarded(work);
    }

    /// At once when no document is opening.
    static void AfterOpening(std::function<void()> work) {
        if (sDepth == 0)
            return work();
        sAfterwards.push_back(std::move(work));
    }

private:
    static inline int sDepth = 0;
    static inline std::vector<std::function<void()>> sAfterwards;
};

/// Null, once the user has been told why, for a file that cannot be read.
Document TryToRead(const PWFileSpec& file) {
    Document document;
    PXDocument::TryFileWork("open", file.GetFileName(), [&] {
        const PWWaitCursor wait;
        document = ReadDocument(PWFile(file));
    });
    return document;
}

/// The blank script of a fresh start, which the first real document takes the place of.
PXDocumentFrame* FindUntouchedFrame() {
    const std::vector<PXDocumentFrame*> frames = PXDocumentTabs::Get().GetFrames();
    if (frames.size() != 1)
        return nullptr;
    const PXEngineDocument& document = frames.front()->GetPlatformDocument();
    const bool untouched = !document.IsModified() && document.GetFileSpec().IsEmpty() && document.CanClose() &&
                           document.GetEngineDocument().GetText()->GetLength() <= 1 &&
                           !QApplication::activeModalWidget();
    return untouched ? frames.front() : nullptr;
}

/// A document without a title takes that of the script whose place it takes, which would otherwise leave its own
/// title taken by the script that goes.
PXDocumentFrame& ShowInPlaceOf(PXDocumentFrame* former, const Document& document, const PWFileSpec& source = {}) {
    if (former && document->GetTitle().empty())
        document->SetTitle(former->GetPlatformDocument().GetEngineDocument().GetTitle());
    PXDocumentFrame& shown = Show(document, source);
    if (former)
        PXDocumentTabs::Get().DiscardFrame(*former);
    return shown;
}

void GiveFile(PWDocument& document, const PWFileSpec& file) {
    document.SetFileSpec(file);
    document.SetTitle(file.GetFileName());
    PXRecentFileList::Add(file.GetFullPath());
}

/// The source is the template or file that the new document was read from, if any.
void ShowNew(const Document& document, PXDocumentFrame* former = nullptr, const PWFileSpec& source = {}) {
    document->SetModified(false);
    ShowInPlaceOf(former, document, source);
}

void NewFromTemplate(const PWFileSpec& file, PXDocumentFrame* former = nullptr) {
    const OpeningScope opening;
    if (const Document document = TryToRead(file))
        ShowNew(document, former, file);
}

template <typename Kind>
Document MakeBlank() {
    const auto document = std::make_shared<Kind>();
    document->InitializeNew();
    return document;
}

/// Null when the user cancels.
Document MakeDocumentFor(PWFileType type) {
    if (!IsImportableAsText(type))
        return MakeNewScript();
    PXOpenFileAsDlg question;
    if (!question.Run())
        return nullptr;
    return question.IsScript() ? MakeNewScript() : MakeBlank<PWRTDocument>();
}

/// Throws, saying why, when there is no file to read there.
void CheckFileToOpen(const PWFileSpec& file) {
    pw::fs::CheckReadableFile(file);
    if (!file.Exists())
        throw PWFileException(strings::kFileDoesNotExist.GetString());
}

/// Tells the writer why, before anything is asked about the file, when it cannot be read at all.
bool IsReadable(const PWFileSpec& file) {
    return PXDocument::TryFileWork("open", file.GetFileName(), [&] { CheckFileToOpen(file); });
}

/// A document made from a file of another format is first saved beside that file, as a document of today's format.
void ProposeBeside(const Document& document, const PWFileSpec& source) {
    if (auto* shown = dynamic_cast<PXDocument*>(&document->GetPlatformDocument()))
        shown->ProposeFile(PWFileSpec(std::filesystem::path(source.GetFullPath()).replace_extension(".pwx").string()));
}

/// The document has no file, so that saving it never writes over what it was imported from.
void Import(const PWFile& file) {
    if (!IsReadable(file.GetFileSpec()))
        return;
    const Document document = MakeDocumentFor(file.GetFileType());
    bool imported = false;
    if (document)
        PXDocument::TryFileWork("open", file.GetName(), [&] {
            try {
                imported = ImportFile(file, *document);
            } catch (const PWPDFRefusedException&) {
                // The writer has been told why already.
            }
        });
    if (!imported)
        return;
    document->SetTitle(MakeUniqueDocumentTitle(std::filesystem::path(file.GetName()).stem().string()));
    ShowNew(document, FindUntouchedFrame());
    document->SetModified(true);
    ProposeBeside(document, file.GetFileSpec());
}

/// An older binary document or template opens as an untitled script named after it, so that saving it writes a
/// document of today's format and never the old file.
void OpenLegacy(const PWFileSpec& file) {
    if (!IsReadable(file))
        return;
    PWImportFormatPromptFactory::GetInstance()
        ->Create(strings::kLegacyDocumentFilter.GetString())
        ->ShowIfWanted(file.GetFullPath());
    const auto document = std::make_shared<PWSPDocument>();
    const bool read = PXDocument::TryFileWork("open", file.GetFileName(), [&] {
        if (!PWFourFileReader::ReadHeader(PWFile(file)))
            throw PWNotAPenwickFileException();
        PWFourFileReader::ReadNewDocument(PWFile(file), *document);
    });
    if (!read)
        return;
    const bool isTemplate = PWFile(file).GetFileType() == PWFileType::LegacyTemplate;
    const std::filesystem::path path(file.GetFullPath());
    if (!isTemplate)
        document->SetTitle(MakeUniqueDocumentTitle(path.stem().string()));
    ShowNew(document, FindUntouchedFrame());
    document->SetModified(!isTemplate);
    if (!isTemplate)
        ProposeBeside(document, file);
}

/// Penwick exports HTML pages, which the XML reader would take for a document that is damaged.
bool IsWebPage(const PWFileSpec& file) {
    std::string extension = std::filesystem::path(file.GetFileName()).extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return PWFile(file).GetFileType() == PWFileType::HTML || extension == ".htm" || extension == ".htx";
}

} // namespace

PWFileSpec GetDefaultScreenplayTemplate() {
    return PWFileSpec(PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec().GetFullPath() +
                      "Script/Screenplay.pwxt");
}

std::string MakeUniqueDocumentTitle(const std::string& base) {
    const auto isTaken = [](const std::string& title) {
        return std::ranges::any_of(PWDocument::GetDocuments(),
                                   [&](const PWDocument* open) { return open->GetDisplayTitle() == title; });
    };
    std::string title = base;
    for (int number = 2; isTaken(title); ++number)
        title = fmt::format("{} {}", base, number);
    return title;
}

Document MakeNewScript() {
    // A damaged template (a full disk, a bad copy) must not leave the writer without a script: once told why, they
    // start from the program's own elements and settings, as where there is no template at all.
    if (const PWFileSpec chosen = PWDefaultTemplate::Get(); chosen.Exists())
        if (Document document = MakeNewScript(chosen))
            return document;
    return MakeBlankScript();
}

Document MakeBlankScript() {
    return MakeBlank<PWSPDocument>();
}

Document MakeNewScript(const PWFileSpec& templateFile) {
    return TryToRead(templateFile);
}

Document ReadDocument(const PWFile& file) {
    CheckFileToOpen(file.GetFileSpec());
    if (IsWebPage(file.GetFileSpec()))
        throw PWFileException(strings::kHtmlIsNotOpened.GetString());
    if (const PWFileType type = file.GetFileType(); type == PWFileType::Index || type == PWFileType::Data)
        throw PWFileException(strings::kCannotOpenThesaurusFile.GetString());
    // Taken first: a change while the file is read is a change since it was read.
    std::optional<PWFileStamp> stamp = PWFileStamp::Take(file.GetFileSpec().GetFullPath());
    const std::unique_ptr<PWDocumentReader> reader = PWDocumentCodec::GetInstance()->Parse(file);
    if (!reader) {
        const std::string fault = PWDocumentCodec::GetInstance()->DescribeFault(file);
        throw PWFileException(strings::kCannotOpenDocument.GetString() + (fault.empty() ? "" : "\n" + fault));
    }

    const Document document =
        reader->IsScript() ? Document(std::make_shared<PWSPDocument>()) : std::make_shared<PWRTDocument>();
    document->ReadFromXML(*reader, file.GetName());
    document->SetFileStamp(std::move(stamp));
    return document;
}

void OnFileNew() {
    if (const PWFileSpec chosen = PWDefaultTemplate::Get(); chosen.Exists()) {
        const OpeningScope opening;
        if (const Document document = TryToRead(chosen))
            return ShowNew(document, nullptr, chosen);
    }
    // Nothing came of the template: the script is one without it, and none was made from it.
    ShowNew(MakeBlankScript());
}

void OnFileNewTemplate() {
    if (const std::string path = PXTemplateChooserDialog(PXApp::GetSafeOwner()).Choose(); !path.empty())
        NewFromTemplate(PWFileSpec(path));
}

void OnFileOpen() {
    PXFileDialog dialog({.mode = PXFileDialog::Mode::OpenSeveral, .filter = kOpenFilter, .title = "Open"});
    if (!dialog.DoModal())
        return;
    for (const std::string& path : dialog.GetPathNames())
        Open(PWFileSpec(path));
}

void Open(const PWFileSpec& file, PXDocumentFrame* standIn) {
    if (PXDocumentFrame* open = PXDocumentTabs::Get().FindFrame(file))
        return PXDocumentTabs::Get().ActivateFrame(*open);
    // A template's new script opens beside a blank script, which it takes the place of only when that stands in.
    if (PWFile(file).GetFileType() == PWFileType::Template)
        return NewFromTemplate(file, standIn && standIn == FindUntouchedFrame() ? standIn : nullptr);
    if (const PWFileType type = PWFile(file).GetFileType();
        type == PWFileType::LegacyDocument || type == PWFileType::LegacyTemplate)
        return OpenLegacy(file);
    if (file.Exists() && IsImportable(PWFile(file).GetFileType()))
        return Import(PWFile(file));

    const OpeningScope opening;
    if (const Document document = TryToRead(file)) {
        GiveFile(*document, file);
        ShowInPlaceOf(FindUntouchedFrame(), document);
    }
}

void OpenRescuedWork(const PWFileSpec& backup) {
    const OpeningScope opening;
    if (const Document document = TryToRead(backup)) {
        document->SetTitle(backup.GetFileName());
        PXDocumentFrame& frame = ShowInPlaceOf(FindUntouchedFrame(), document);
        document->SetModified(true);
        frame.GetPlatformDocument().AdoptRescue(backup.GetFullPath());
    }
}

PXDocumentFrame& Show(const Document& document, const PWFileSpec& source) {
    if (document->GetTitle().empty())
        document->SetTitle(MakeUniqueDocumentTitle(kUntitled));

    std::unique_ptr<PXDocumentFrame> frame;
    if (const auto script = std::dynamic_pointer_cast<PWSPDocument>(document))
        frame = std::make_unique<PXChildFrame>(std::make_unique<PXSPDocument>(script));
    else
        frame = std::make_unique<PXTextFrame>(std::make_unique<PXEngineDocument>(document));
    PXDocumentFrame& shown = PXDocumentTabs::Get().AddFrame(std::move(frame));
    // Observers learn which file the document came from: its own, or the template that a new one was made from.
    const PWFileSpec& file = source.IsEmpty() ? document->GetFileSpec() : source;
    OpeningScope::AfterOpening([document, path = file.GetFullPath()] {
        pw::Notifications().PostGenericNotification(notifications::kDocumentOpened, path, document.get());
    });
    return shown;
}

PXDocumentFrame& ShowInPlaceOfBlank(const Document& document) {
    return ShowInPlaceOf(FindUntouchedFrame(), document);
}

bool CanRevert() {
    const PXDocumentFrame* frame = PXDocumentTabs::Get().GetActiveFrame();
    if (!frame)
        return false;
    const PXDocument& document = frame->GetPlatformDocument();
    // A title page answers with its script's file, which it must not replace.
    return document.IsModified() && document.CanClose() &&
           PXDocumentTabs::Get().FindFrame(document.GetFileSpec()) == frame;
}

void OnFileRevert() {
    PXDocumentFrame* frame = PXDocumentTabs::Get().GetActiveFrame();
    const PWFileSpec file = frame->GetPlatformDocument().GetFileSpec();
    const DialogResponse answer = PWDialogFactory::Message(
        PWMessageRequest{.text = fmt::format("Go back to the saved \u201C{}\u201D?", file.GetFileName()),
                         .detail = "Every change made since it was saved will be lost.",
                         .choices = DialogChoices::OKCancel,
                         .type = kWarningDialogType,
                         .defaultLabel = "&Revert"});
    if (answer != DialogResponse::OK)
        return;

    const OpeningScope opening;
    if (const Document document = TryToRead(file)) {
        GiveFile(*document, file);
        ShowInPlaceOf(frame, document);
    }
}

} // namespace DocumentOpening
