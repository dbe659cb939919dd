#include "platform/files/SpellingFolder.h"
#include "tests/core/support/TemporaryFolder.h"

#include <gtest/gtest.h>

TEST(SpellingFolder, TheLanguagesOwnOrElseTheFirst) {
    const TemporaryFolder folder;
    for (const char* file : {"A file", "English/words", "French/words"})
        folder.Write(file, "");
    const PWDirectory parent{PWDirectorySpec(folder.Path())};
    EXPECT_EQ(PXSpellingFolderFinder("French", parent).GetName(), "French");
    EXPECT_EQ(PXSpellingFolderFinder("German", parent).GetName(), "English");
    EXPECT_EQ(PXSpellingFolderFinder("French", PWDirectory(PWDirectorySpec(folder.Path("missing")))).GetFullPath(), "");
}
