// One writer of a shared script in a process of its own, for the tests that run several against the test router:
//   collab_writer --port=P --authority=PEM --name=NAME --room=FILE (--host | --join) --writers=N --keys=K
//                 --seed=S --out=FILE --done=FILE
// The host writes its session ID to the room file; a guest waits for that file and joins. Once all N writers are
// in, each types K keys at once with the others, often where the others type, waits until every key of every writer
// has reached its copy and writes that copy's words to the out file. It leaves once the done file appears, the
// guests first. Every wait is bounded; the exit status says what went wrong.

#include "document/PWSPDocument.h"
#include "platform/qt/PXPlatformServices.h"
#include "script/text/PWSPText.h"
#include "tests/collab/support/HeadlessWriters.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

enum Failure { kSetUp = 2, kNoRoom = 3, kNotJoined = 4, kNotAllIn = 5, kKeysMissing = 6 };

constexpr std::string_view kScene = "INT. HOUSE - DAY";

std::map<std::string, std::string> ReadOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (!argument.starts_with("--"))
            continue;
        const auto equals = argument.find('=');
        options[argument.substr(2, equals - 2)] = equals == std::string::npos ? "" : argument.substr(equals + 1);
    }
    return options;
}

void WriteAtomically(const std::string& path, const std::string& content) {
    const std::string partial = path + ".partial";
    std::ofstream(partial, std::ios::binary) << content;
    std::filesystem::rename(partial, path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

/// Where the writers type: mostly the same few places, now and then anywhere.
int ChoosePlace(std::mt19937& random, int length) {
    switch (random() % 4) {
    case 0:
        return 0;
    case 1:
        return std::min(length, 5);
    case 2:
        return length;
    default:
        return static_cast<int>(random() % static_cast<unsigned>(length + 1));
    }
}

int Run(const std::map<std::string, std::string>& options) {
    const auto option = [&](const char* name) {
        const auto found = options.find(name);
        return found != options.end() ? found->second : std::string();
    };
    const bool hosting = options.contains("host");
    const int writers = std::stoi(option("writers"));
    const int keys = std::stoi(option("keys"));
    std::mt19937 random(static_cast<unsigned>(std::stoul(option("seed"))));

    HeadlessWriters session("localhost", std::stoi(option("port")), option("authority"));
    HeadlessWriters::Writer& writer = session.Add(option("name"));
    if (hosting) {
        auto script = std::make_shared<PWSPDocument>();
        script->InitializeNew();
        script->GetScriptText()->TypeText(kScene);
        script->SetTitle("Last Post");
        if (!session.Host(writer, script, 30s))
            return kNotJoined;
        WriteAtomically(option("room"), writer.controller->GetClient()->GetRoomId());
    } else {
        if (!HeadlessWriters::PumpUntil([&] { return std::filesystem::exists(option("room")); }, 60s))
            return kNoRoom;
        if (!session.Join(writer, ReadFile(option("room")), 60s))
            return kNotJoined;
    }
    if (!HeadlessWriters::PumpUntil(
            [&] { return static_cast<int>(writer.controller->GetUsers().size()) >= writers; }, 60s))
        return kNotAllIn;

    // About eight keys a second, each where this writer's copy then has its place.
    PWSPText& text = *writer.document->GetScriptText();
    for (int key = 0; key < keys; ++key) {
        text.SetSelection(PWRangeSpec(ChoosePlace(random, text.GetTextLength())));
        HeadlessWriters::TypeKey(text, static_cast<char>('a' + random() % 26));
        HeadlessWriters::PumpUntil([] { return false; }, 120ms);
    }
    const int expected = static_cast<int>(kScene.size()) + writers * keys;
    if (!HeadlessWriters::PumpUntil([&] { return text.GetTextLength() == expected; }, 60s)) {
        std::cerr << writer.name << " has " << text.GetTextLength() << " of " << expected << " characters\n";
        WriteAtomically(option("out"), HeadlessWriters::TextOf(*writer.document));
        return kKeysMissing;
    }
    WriteAtomically(option("out"), HeadlessWriters::TextOf(*writer.document));

    HeadlessWriters::PumpUntil([&] { return std::filesystem::exists(option("done")); }, 60s);
    if (hosting)
        HeadlessWriters::PumpUntil([&] { return writer.controller->GetUsers().size() <= 1; }, 10s);
    session.LeaveAll();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const PXPlatformServices services(PXPlatformServices::Mode::Headless);
    try {
        return Run(ReadOptions(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "collab_writer: " << error.what() << "\n";
        return kSetUp;
    }
}
