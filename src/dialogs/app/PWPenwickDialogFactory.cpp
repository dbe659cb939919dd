#include "dialogs/app/PWPenwickDialogFactory.h"

#include <stdexcept>

void PWPenwickDialogFactory::ShowDialog(PWPenwickDialogKind kind) {
    if (!mDialogs.contains(kind))
        mDialogs.emplace(kind, CreateDialog(kind));
    mDialogs.at(kind)->Show();
}

bool PWPenwickDialogFactory::GetDialogState(PWPenwickDialogKind kind) const {
    return mDialogs.contains(kind) && mDialogs.at(kind)->IsShowing();
}

void PWPenwickDialogFactory::ResetDialogState(PWPenwickDialogKind kind) {
    if (mDialogs.contains(kind))
        mDialogs.at(kind)->Close();
}

std::unique_ptr<PWPenwickDialogInterface> PWPenwickDialogFactory::CreateDialog(PWPenwickDialogKind kind) const {
    auto dialog = mMaker(kind);
    if (!dialog)
        throw std::runtime_error("Unkown dialog type");
    return dialog;
}
