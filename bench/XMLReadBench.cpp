// Reading the XML of a saved script into a tree, from bytes already in memory: the parse and the building of the tree,
// nothing of the document's own readers. Scripts from scripts/make-script of one page (about what a fuzzer's run saves
// and reads again), 120 pages, and 1,000 pages with 2,000 scenes and 150 characters.
// Read the processor time ("CPU"), with --benchmark_repetitions for medians on a busy machine.

#include "xml/tree/PWXML.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

/// The script's bytes, made once for each length.
const std::string& ScriptBytes(int pages) {
    static std::map<int, std::string> scripts;
    std::string& bytes = scripts[pages];
    if (!bytes.empty())
        return bytes;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("penwick-xml-read-" + std::to_string(getpid()) + ".pwx");
    const std::string command = fmt::format("'{}' {} '{}'{}", PENWICK_MAKE_SCRIPT, pages, file.string(),
                                            pages > 120 ? " --scenes 2000 --cast 150" : "");
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("make-script failed");
    std::ostringstream read;
    read << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    bytes = read.str();
    return bytes;
}

void ReadScriptXML(benchmark::State& state) {
    const std::string& bytes = ScriptBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PWXML tree;
        if (!tree.ParseBuffer(bytes))
            state.SkipWithError("the script does not read");
        benchmark::DoNotOptimize(tree.GetDocumentElement());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK(ReadScriptXML)->Arg(1)->Arg(120)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
