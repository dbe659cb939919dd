#include "core/commands/PWContextMenu.h"

#include "core/PWAbstractSingleton.h"

PWContextMenu::PWContextMenu() {
    if (auto* factory = PWAbstractSingleton<PWContextMenuFactory>::GetInstance())
        mImp = factory->CreateContextMenuImp();
}
