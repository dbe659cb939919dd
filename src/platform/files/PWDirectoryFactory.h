#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/files/PWDirectory.h"

/// Finds folders by what they are for. Nothing here throws: a folder that cannot be found or made has a spec
/// that is not valid, which callers test before they write.
class PWDirectoryFactory : public PWAbstractSingleton<PWDirectoryFactory> {
public:
    enum class Role {
        Application,
        Data,
        Templates,
        Resources,
        Spelling,
        Tutorial,
        Misc,
        Temporary,
        UserAppData,
        SharedAppData,
        Documents
    };

    [[nodiscard]] static std::unique_ptr<PWDirectoryFactory> CreateDefaultInstance();
    virtual ~PWDirectoryFactory() = default;

    [[nodiscard]] PWDirectorySpec GetDirectorySpec(const std::string& path) const {
        return PWDirectorySpec(CreateDirectorySpecImp(path));
    }

    /// The user's own data (log, databases, dictionaries, backups). These three are created when they are missing.
    [[nodiscard]] PWDirectory GetPenwickUserDataDirectory() const;
    [[nodiscard]] PWDirectory GetPenwickSharedDataDirectory() const;
    /// The local folder of cloud documents, which need not exist.
    [[nodiscard]] PWDirectory GetDepotDirectory() const;
    /// Created when it is missing.
    [[nodiscard]] PWDirectorySpec GetUserTemplatesDirectorySpec() const;

    [[nodiscard]] PWDirectory GetApplicationDirectory() const { return FolderOf(Role::Application); }
    [[nodiscard]] PWDirectory GetExecutableDirectory() const { return FolderOf(Role::Application); }
    [[nodiscard]] PWDirectory GetDataDirectory() const { return FolderOf(Role::Data); }
    [[nodiscard]] PWDirectorySpec GetTemplatesDirectorySpec() const { return SpecOf(Role::Templates); }
    [[nodiscard]] PWDirectory GetTemplatesDirectory() const { return FolderOf(Role::Templates); }
    [[nodiscard]] PWDirectorySpec GetResourcesDirectorySpec() const { return SpecOf(Role::Resources); }
    [[nodiscard]] PWDirectory GetSpellingDirectory() const { return FolderOf(Role::Spelling); }
    [[nodiscard]] PWDirectorySpec GetTutorialDirectorySpec() const { return SpecOf(Role::Tutorial); }
    [[nodiscard]] PWDirectorySpec GetMiscDirectorySpec() const { return SpecOf(Role::Misc); }
    [[nodiscard]] PWDirectorySpec GetTemporaryDirectorySpec() const { return SpecOf(Role::Temporary); }
    [[nodiscard]] PWDirectory GetTemporaryDirectory() const { return FolderOf(Role::Temporary); }
    [[nodiscard]] PWDirectorySpec GetUserAppDataDirectorySpec() const { return SpecOf(Role::UserAppData); }
    [[nodiscard]] PWDirectory GetUserAppDataDirectory() const { return FolderOf(Role::UserAppData); }
    [[nodiscard]] PWDirectory GetSharedAppDataDirectory() const { return FolderOf(Role::SharedAppData); }
    [[nodiscard]] PWDirectorySpec GetDocumentsDirectorySpec() const { return SpecOf(Role::Documents); }
    [[nodiscard]] PWDirectory GetDocumentsDirectory() const { return FolderOf(Role::Documents); }
    /// The folders of two related products, which this program has none of: both have an empty spec.
    [[nodiscard]] PWDirectory GetFirstProductDirectory() const { return PWDirectory(PWDirectorySpec()); }
    [[nodiscard]] PWDirectory GetSecondProductDirectory() const { return PWDirectory(PWDirectorySpec()); }

protected:
    [[nodiscard]] virtual std::unique_ptr<PWDirectorySpecImp> CreateDirectorySpecImp(const std::string& path) const = 0;
    /// Only works the path out; empty when it cannot be known.
    [[nodiscard]] virtual std::string GetPath(Role role) const = 0;

private:
    [[nodiscard]] PWDirectorySpec SpecOf(Role role) const { return GetDirectorySpec(GetPath(role)); }
    [[nodiscard]] PWDirectory FolderOf(Role role) const { return PWDirectory(SpecOf(role)); }
};
