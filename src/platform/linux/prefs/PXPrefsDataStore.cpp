#include "platform/linux/prefs/PXPrefsDataStore.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/linux/prefs/PXSettingsFile.h"

std::unique_ptr<PWPrefsDataStore> PWPrefsDataStore::CreateDefaultInstance() {
    return std::make_unique<PXPrefsDataStore>();
}

bool PXPrefsDataStore::Load(PWStreamObject& object, std::string_view name) {
    const auto value = PXSettingsFile::Get().GetValue(PXSettings::kApplicationKey, name);
    const auto* binary = value ? std::get_if<PXSettings::Binary>(&*value) : nullptr;
    if (!binary || binary->bytes.empty())
        return false;

    PWMemObject memory(binary->bytes);
    try {
        PWIStream(memory).ReadObject(object);
        return true;
    } catch (const std::exception&) {
        // A damaged setting must not keep the program from starting.
        return false;
    }
}

void PXPrefsDataStore::Save(const PWStreamObject& object, std::string_view name) {
    PWMemObject memory;
    PWOStream(memory).WriteObject(object);
    PXSettingsFile::Get().Modify([&](PXSettings& settings) {
        settings.CreateGroup(PXSettings::kApplicationKey)[std::string(name)] =
            PXSettings::Binary{std::string(memory.GetBytes())};
    });
}
