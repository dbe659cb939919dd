// The libFuzzer program: fuzzer --target=NAME [--seeds=FOLDER] [libFuzzer's own arguments]

#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/MarkupMutation.h"
#include "tests/main/ScratchHome.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*test)(const std::uint8_t* data, std::size_t size));
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

const FuzzTarget* gTarget = nullptr;

/// libFuzzer leaves alone the arguments that start with two dashes.
std::string_view GetOption(std::span<char*> arguments, std::string_view prefix) {
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
    }
    return {};
}

void WriteSeeds(std::string_view folder) {
    for (int number = 0; const std::string& seed : gTarget->makeSeeds())
        std::ofstream(fmt::format("{}/seed-{}", folder, ++number), std::ios::binary) << seed;
}

} // namespace

/// Every other change to XML respects its structure.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    char* const bytes = reinterpret_cast<char*>(data);
    if (size == 0 || bytes[0] != '<' || seed % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    return MutateMarkup({bytes, size}, seed).copy(bytes, maxSize);
}

int main(int argc, char** argv) {
    const std::span arguments(argv, argc);
    const auto targets = GetFuzzTargets();
    const auto target = std::ranges::find(targets, GetOption(arguments, "--target="), &FuzzTarget::name);
    if (target == targets.end()) {
        for (const FuzzTarget& known : targets)
            fmt::print("{}\n", known.name);
        return argc == 1 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    gTarget = &*target;

    const ScratchHome home;
    const FuzzEnvironment environment;
    if (const std::string_view folder = GetOption(arguments, "--seeds="); !folder.empty())
        WriteSeeds(folder);
    return LLVMFuzzerRunDriver(&argc, &argv, [](const std::uint8_t* data, std::size_t size) {
        gTarget->read({reinterpret_cast<const char*>(data), size});
        FuzzEnvironment::ForgetRun();
        return 0;
    });
}
