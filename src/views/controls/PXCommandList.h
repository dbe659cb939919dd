#pragma once

#include "core/commands/CommandId.h"

#include <QComboBox>

/// A drop-down for a list command, such as the elements or the fonts. Closed, it shows the text of the command's
/// state; it asks for the entries only when it opens.
class PXCommandList final : public QComboBox {
public:
    explicit PXCommandList(CommandId id, QWidget* parent = nullptr);

    void Refresh();
    void showPopup() override;

private:
    CommandId mId;
};
