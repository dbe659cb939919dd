#pragma once

#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

/// A file's text, from what stands in its root element.
[[nodiscard]] std::string MakeScriptXML(std::string_view body, int version = 6);
[[nodiscard]] std::string SaveToString(PWDocument& document);
/// A saved text with each tracked change's markup identifier, new at every save, put as its number, so that two
/// saves of one document compare equal.
[[nodiscard]] std::string WithMarkupsNumbered(std::string xml);
/// Throws when the text is refused.
[[nodiscard]] std::shared_ptr<PWSPDocument> OpenScript(std::string_view xml);

/// The base of tests that open and save documents. It starts with a new script.
class XMLDocumentTest : public testing::Test {
protected:
    XMLDocumentTest();

    /// Each replaces the document.
    void Open(std::string_view body, int version = 6) { document = OpenScript(MakeScriptXML(body, version)); }
    void Load(const Paragraphs& paragraphs);
    /// Saves the document and opens the result, and checks that from then on a save changes nothing.
    void Reopen();

    [[nodiscard]] std::string Saved() { return SaveToString(*document); }
    [[nodiscard]] PWScript& Script() { return *document->GetScript(); }
    [[nodiscard]] PWSPText& Text() { return *document->GetScriptText(); }
    [[nodiscard]] Paragraphs Dump() { return DumpScript(Script()); }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    TemporaryFolder folder;
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
};
