#pragma once

#include "document/safety/PWDocumentBackup.h"
#include "tests/app/support/AppTest.h"
#include "views/documents/PXDocument.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <string>

/// The program with its backups kept in a folder of the test's own, for tests of saving and opening files.
struct SavingAppTest : AppTest {
    SavingAppTest() { PWDocumentBackup::SetDirectory(backups.Path()); }

    /// Save As into that path, which the file dialog is given.
    void SaveAs(const std::string& path) {
        savePaths.push_back(path);
        ASSERT_TRUE(Run(CommandId::SaveAs));
    }

    PXDocument& Shown() { return Tabs().GetActiveFrame()->GetPlatformDocument(); }

    const TemporaryFolder backups;
};
