#pragma once

#include "core/PWAbstractSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

enum class PWPenwickDialogKind : std::uint8_t { WhatsNew = 1, OnLaunch = 2, About = 3, OptedIn = 4 };

/// A dialog of the application as a whole.
class PWPenwickDialogInterface {
public:
    virtual ~PWPenwickDialogInterface() = default;

    /// Returns when the dialog has ended.
    virtual void Show() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsShowing() const = 0;
};

/// Shows the application's own dialogs by kind, and knows which of them is on screen.
class PWPenwickDialogFactory : public PWAbstractSingleton<PWPenwickDialogFactory> {
public:
    /// Null for a kind that it does not know.
    using Maker = std::function<std::unique_ptr<PWPenwickDialogInterface>(PWPenwickDialogKind)>;

    explicit PWPenwickDialogFactory(Maker maker) : mMaker(std::move(maker)) {}

    void ShowDialog(PWPenwickDialogKind kind);
    /// Whether the dialog is on screen.
    [[nodiscard]] bool GetDialogState(PWPenwickDialogKind kind) const;
    void ResetDialogState(PWPenwickDialogKind kind);

private:
    [[nodiscard]] std::unique_ptr<PWPenwickDialogInterface> CreateDialog(PWPenwickDialogKind kind) const;

    Maker mMaker;
    std::unordered_map<PWPenwickDialogKind, std::unique_ptr<PWPenwickDialogInterface>> mDialogs;
};
