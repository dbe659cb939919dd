#pragma once

#include "collab/PWCollabController.h"
#include "document/PWSPDocument.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PWCollabFactory;
class PWDialogFactory;
template <typename T>
class PWScopedInstance;

/// Writers of one shared script as the program has them, with no window and no test framework: each a controller
/// with the program's own delegate and a client on the real network. The writer processes of the tests and the
/// benchmarks use it. It needs the platform's services and an application object, and owns the process's
/// collaboration factory and dialogs while it lives: every question is answered yes.
class HeadlessWriters {
public:
    struct Writer {
        std::string name;
        std::shared_ptr<PWCollabController> controller;
        std::shared_ptr<PWSPDocument> document;
    };

    /// The server, as the settings would name it.
    HeadlessWriters(const std::string& host, int port, const std::string& authorityPath);
    ~HeadlessWriters();
    HeadlessWriters(const HeadlessWriters&) = delete;
    HeadlessWriters& operator=(const HeadlessWriters&) = delete;

    Writer& Add(const std::string& name);
    /// Shares the script; false when the session did not start in time.
    bool Host(Writer& host, std::shared_ptr<PWSPDocument> script, std::chrono::seconds wait);
    /// False when the host's script did not arrive in time.
    bool Join(Writer& guest, const std::string& room, std::chrono::seconds wait);
    /// Ends every session and waits, a bounded time, until each is over.
    void LeaveAll();

    /// Handles what has arrived, waiting a few milliseconds at most when nothing has.
    static void Pump();
    /// False when the time runs out first.
    static bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

    /// The words of the script, paragraph after paragraph.
    [[nodiscard]] static std::string TextOf(const PWSPDocument& document);
    /// Types one key as the keyboard would; "\b" is Backspace and "\r" Enter.
    static void TypeKey(PWSPText& text, char character);

private:
    std::vector<std::unique_ptr<Writer>> mWriters;
    std::map<PWCollabController*, std::shared_ptr<PWSPDocument>> mReceived;
    std::unique_ptr<PWScopedInstance<PWDialogFactory>> mDialogs;
    std::unique_ptr<PWScopedInstance<PWCollabFactory>> mFactory;
    /// Wakes the UI thread now and then, so that a wait for something that never comes still ends.
    std::jthread mWaker;
};
