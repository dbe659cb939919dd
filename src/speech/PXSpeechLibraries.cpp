#include "speech/PXSpeechLibraries.h"

#include "core/files/PWModules.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"

#include <fmt/format.h>
#include <optional>

namespace {

/// Binds each function by the name that its declaration stands for: a header may rename a function by a macro.
#define PW_NAME_OF(function) PW_QUOTE(function)
#define PW_QUOTE(text) #text
#define PW_BIND(binder, member, function) binder(member, PW_NAME_OF(function))

class Binder {
public:
    explicit Binder(std::string_view library) : mLibrary(library) {}

    template <typename Function>
    void operator()(Function& function, const char* name) {
        if (!mFailure.empty())
            return;
        function = reinterpret_cast<Function>(pw::modules::FindLibraryEntry(mLibrary, name, mFailure));
    }

    /// The table when every function was found; else nothing, and the reason goes to the log.
    template <typename Table>
    std::optional<Table> Finish(const Table& table, std::string_view work) const {
        if (mFailure.empty())
            return table;
        pw::Notifications().PostNotification(
            PWLogErrorMessage(fmt::format("{} is not available: {}", work, mFailure), {}));
        return std::nullopt;
    }

private:
    std::string_view mLibrary;
    std::string mFailure;
};

std::optional<PXEspeak> LoadEspeak() {
    PXEspeak espeak;
    Binder binder("libespeak-ng.so.1");
    PW_BIND(binder, espeak.initializePath, espeak_ng_InitializePath);
    PW_BIND(binder, espeak.initialize, espeak_ng_Initialize);
    PW_BIND(binder, espeak.clearErrorContext, espeak_ng_ClearErrorContext);
    PW_BIND(binder, espeak.initializeOutput, espeak_ng_InitializeOutput);
    PW_BIND(binder, espeak.getSampleRate, espeak_ng_GetSampleRate);
    PW_BIND(binder, espeak.terminate, espeak_Terminate);
    PW_BIND(binder, espeak.setSynthCallback, espeak_SetSynthCallback);
    PW_BIND(binder, espeak.setVoiceByName, espeak_SetVoiceByName);
    PW_BIND(binder, espeak.setParameter, espeak_SetParameter);
    PW_BIND(binder, espeak.synth, espeak_Synth);
    PW_BIND(binder, espeak.listVoices, espeak_ListVoices);
    return binder.Finish(espeak, "Speech with the system's voices");
}

std::optional<PXMpg123> LoadMpg123() {
    PXMpg123 mpg123;
    Binder binder("libmpg123.so.0");
    PW_BIND(binder, mpg123.init, mpg123_init);
    PW_BIND(binder, mpg123.create, mpg123_new);
    PW_BIND(binder, mpg123.destroy, mpg123_delete);
    PW_BIND(binder, mpg123.param, mpg123_param);
    PW_BIND(binder, mpg123.formatNone, mpg123_format_none);
    PW_BIND(binder, mpg123.rates, mpg123_rates);
    PW_BIND(binder, mpg123.format, mpg123_format);
    PW_BIND(binder, mpg123.openFeed, mpg123_open_feed);
    PW_BIND(binder, mpg123.decode, mpg123_decode);
    PW_BIND(binder, mpg123.getFormat, mpg123_getformat);
    return binder.Finish(mpg123, "Playing MP3 voices");
}

#undef PW_BIND
#undef PW_QUOTE
#undef PW_NAME_OF

} // namespace

const PXEspeak* PXEspeak::Get() {
    static const std::optional<PXEspeak> espeak = LoadEspeak();
    return espeak ? &*espeak : nullptr;
}

const PXMpg123* PXMpg123::Get() {
    static const std::optional<PXMpg123> mpg123 = LoadMpg123();
    return mpg123 ? &*mpg123 : nullptr;
}
