#pragma once

#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "formats/import/FileImport.h"
#include "platform/files/PWFile.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

/// The base of tests that take documents through files.
class FormatsTest : public testing::Test {
protected:
    template <typename Document = PWSPDocument>
    static std::shared_ptr<Document> MakeNew() {
        const auto document = std::make_shared<Document>();
        document->InitializeNew();
        return document;
    }


    /// Null when the import is cancelled.
    template <typename Document = PWSPDocument>
    std::shared_ptr<Document> Import(std::string_view bytes, const std::string& extension = "txt") {
        const PWFileSpec file(folder.Write("in." + extension, bytes));
        const auto document = MakeNew<Document>();
        return ImportFile(PWFile(file), *document) ? document : nullptr;
    }

    Paragraphs ImportScript(std::string_view bytes, const std::string& extension = "txt") {
        return DumpScript(*Import(bytes, extension)->GetScript());
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    const TemporaryFolder folder;
};
