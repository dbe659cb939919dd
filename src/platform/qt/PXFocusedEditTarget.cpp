#include "platform/qt/PXFocusedEditTarget.h"

#include "core/PWImmortal.h"

#include <QPointer>
#include <QWidget>

namespace {

struct FocusedEdit {
    QPointer<QWidget> field;
};

} // namespace

void SetFocusedEditTarget(QWidget* field) {
    pw::Immortal<FocusedEdit>().field = field;
}

QWidget* GetFocusedEditTarget() {
    return pw::Immortal<FocusedEdit>().field;
}
