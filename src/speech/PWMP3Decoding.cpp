#include "speech/PWMP3Decoding.h"

#include "speech/PXSpeechLibraries.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace pw::speech {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { PXMpg123::Get()->destroy(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

/// Mono 16-bit at whatever rate the stream has; null, too, when the library cannot be had.
Handle OpenDecoder() {
    const PXMpg123* mpg123 = PXMpg123::Get();
    if (!mpg123)
        return nullptr;
    static std::once_flag initialised;
    std::call_once(initialised, [mpg123] { mpg123->init(); });
    int error = MPG123_OK;
    Handle handle(mpg123->create(nullptr, &error));
    if (!handle || error != MPG123_OK)
        return nullptr;
    mpg123->param(handle.get(), MPG123_FLAGS, MPG123_FORCE_MONO | MPG123_QUIET, 0.0);
    mpg123->formatNone(handle.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123->rates(&rates, &count);
    for (std::size_t index = 0; index < count; ++index)
        mpg123->format(handle.get(), rates[index], MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123->openFeed(handle.get()) != MPG123_OK)
        return nullptr;
    return handle;
}

} // namespace

PWSpeechClip DecodeMP3(std::string_view bytes) {
    PWSpeechClip clip;
    const Handle handle = OpenDecoder();
    if (!handle || bytes.empty())
        return clip;
    const PXMpg123& mpg123 = *PXMpg123::Get();
    std::array<unsigned char, 16384> buffer{};
    std::size_t done = 0;
    int status = mpg123.decode(handle.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               buffer.data(), buffer.size(), &done);
    for (;;) {
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123.getFormat(handle.get(), &rate, &channels, &encoding);
            clip.sampleRate = static_cast<int>(rate);
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
        clip.samples.insert(clip.samples.end(), samples, samples + done / sizeof(std::int16_t));
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
            break;
        status = mpg123.decode(handle.get(), nullptr, 0, buffer.data(), buffer.size(), &done);
    }
    if (clip.sampleRate <= 0)
        clip.samples.clear();
    return clip;
}

PWSpeechClip DecodeMP3File(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeMP3(bytes);
}

} // namespace pw::speech
