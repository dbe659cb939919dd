#include "speech/PXSpeechLibraries.h"

#include "core/files/PWLibraryFunctions.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"

#include <fmt/format.h>
#include <optional>

namespace {

/// The table when every function was found; else nothing, and the reason goes to the log.
template <typename Table>
std::optional<Table> Finish(const PWLibraryFunctions& functions, const Table& table, std::string_view work) {
    std::optional<Table> bound = functions.Finish(table);
    if (!bound)
        pw::Notifications().PostNotification(
            PWLogErrorMessage(fmt::format("{} is not available: {}", work, functions.GetFailure()), {}));
    return bound;
}

std::optional<PXEspeak> LoadEspeak() {
    PXEspeak espeak;
    PWLibraryFunctions functions("libespeak-ng.so.1");
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.initializePath, espeak_ng_InitializePath);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.initialize, espeak_ng_Initialize);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.clearErrorContext, espeak_ng_ClearErrorContext);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.initializeOutput, espeak_ng_InitializeOutput);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.getSampleRate, espeak_ng_GetSampleRate);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.terminate, espeak_Terminate);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.setSynthCallback, espeak_SetSynthCallback);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.setVoiceByName, espeak_SetVoiceByName);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.setParameter, espeak_SetParameter);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.synth, espeak_Synth);
    PW_BIND_LIBRARY_FUNCTION(functions, espeak.listVoices, espeak_ListVoices);
    return Finish(functions, espeak, "Speech with the system's voices");
}

std::optional<PXMpg123> LoadMpg123() {
    PXMpg123 mpg123;
    PWLibraryFunctions functions("libmpg123.so.0");
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.init, mpg123_init);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.create, mpg123_new);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.destroy, mpg123_delete);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.param, mpg123_param);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.formatNone, mpg123_format_none);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.rates, mpg123_rates);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.format, mpg123_format);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.openFeed, mpg123_open_feed);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.decode, mpg123_decode);
    PW_BIND_LIBRARY_FUNCTION(functions, mpg123.getFormat, mpg123_getformat);
    return Finish(functions, mpg123, "Playing MP3 voices");
}

} // namespace

const PXEspeak* PXEspeak::Get() {
    static const std::optional<PXEspeak> espeak = LoadEspeak();
    return espeak ? &*espeak : nullptr;
}

const PXMpg123* PXMpg123::Get() {
    static const std::optional<PXMpg123> mpg123 = LoadMpg123();
    return mpg123 ? &*mpg123 : nullptr;
}
