#include "text/writers/PWWriter.h"

#include "core/PWImmortal.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/values/PWUUID.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPreferencesFactory.h"
#include "text/writers/PWWriterManager.h"

#include <optional>

namespace {

constexpr std::string_view kNameKey = "Writer Name";
constexpr std::string_view kColorKey = "Writer Color";
constexpr std::string_view kIDKey = "Writer ID";

PWWriter LoadCurrentWriter() {
    PWPreference preferences;
    // An empty identifier would make this writer the same as every writer that has none.
    if (preferences.Get(kIDKey, std::string()).empty())
        preferences.Save(kIDKey, PWUUIDTools::CreateTrackedUUID().ToString());
    return {preferences.Get(kNameKey, PWPreferencesFactory::GetInstance()->GetUserName()),
            preferences.Get(kColorKey, palette::kBlue), preferences.Get(kIDKey, std::string())};
}

std::optional<PWWriter>& CachedWriter() {
    return pw::Immortal<std::optional<PWWriter>>();
}

} // namespace

PWWriter::PWWriter(std::string name, const PWColor& color, std::string id)
    : mName(std::move(name)), mColor(color), mID(std::move(id)) {}

const PWWriter& PWWriter::GetCurrentWriter() {
    std::optional<PWWriter>& writer = CachedWriter();
    if (!writer)
        writer = LoadCurrentWriter();
    return *writer;
}

void PWWriter::SetCurrentWriter(const std::string& name, const PWColor& color) {
    const PWWriter& current = GetCurrentWriter();
    const PWWriterResetMessage message(current, PWWriter(name, color, current.GetID()));
    PWPreference preferences;
    preferences.Save(kNameKey, name);
    preferences.Save(kColorKey, color);
    CachedWriter() = message.GetNewWriter();
    pw::Notifications().PostNotification(message);
}

void PWWriter::ForgetCurrentWriter() {
    CachedWriter().reset();
}

void PWWriter::ReadList(PWIStream& stream, std::vector<PWWriter>& writers) {
    for (int count = stream.ReadCount(); count > 0; --count) {
        PWWriter writer;
        stream >> writer.mName >> writer.mColor >> writer.mID;
        writers.push_back(std::move(writer));
    }
}

void PWWriter::WriteList(PWOStream& stream, const std::vector<PWWriter>& writers) {
    stream.WriteCount(writers.size());
    for (const PWWriter& writer : writers)
        stream << writer.mName << writer.mColor << writer.mID;
}
