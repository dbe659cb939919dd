#include "views/documents/PXViewFactory.h"

#include "views/documents/PXTextView.h"

#include <map>

namespace {

std::map<PanelType, PXViewFactory::Maker>& Makers() {
    static std::map<PanelType, PXViewFactory::Maker> makers;
    return makers;
}

} // namespace

void PXViewFactory::Register(PanelType type, Maker maker) {
    if (maker)
        Makers()[type] = std::move(maker);
    else
        Makers().erase(type);
}

std::unique_ptr<PXView> PXViewFactory::Make(PanelType type, PWSPDocument& document, int mode) {
    if (type == PanelType::Script) {
        auto view = std::make_unique<PXScriptView>(document);
        view->SetLayoutMode(mode);
        return view;
    }
    const auto found = Makers().find(type);
    return found == Makers().end() ? nullptr : found->second(document, mode);
}
