#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class DropEffect { None = 0, Copy = 1 };

/// Decides, for one drag of files over a view, whether they can be dropped and what then happens.
class PXDragAndDropDelegate {
public:
    using Paths = std::vector<std::string>;

    virtual ~PXDragAndDropDelegate() = default;

    virtual DropEffect DragEnter(const Paths& files, const PWPoint& point) = 0;
    virtual DropEffect DragOver(const Paths& files, const PWPoint& point) { return DragEnter(files, point); }
    /// True when the drop was taken.
    virtual bool Drop(const Paths& files, DropEffect effect, const PWPoint& point) = 0;
};

/// Hands each acceptable file to a function, and passes over the others.
class PXFileDragAndDropDelegate : public PXDragAndDropDelegate {
public:
    using FileHandler = std::function<bool(const std::string& path, const PWPoint& point)>;

    explicit PXFileDragAndDropDelegate(FileHandler handler) : mHandler(std::move(handler)) {}

    DropEffect DragEnter(const Paths& files, const PWPoint& point) override;
    bool Drop(const Paths& files, DropEffect effect, const PWPoint& point) override;
    [[nodiscard]] virtual bool IsAcceptableFile(const std::string& path) const = 0;

private:
    FileHandler mHandler;
};

/// Accepts GIF, JPEG and PNG files.
class PXImageFileDragAndDropDelegate : public PXFileDragAndDropDelegate {
public:
    /// A drop of more files, of whatever kind, is refused with a message.
    static constexpr std::size_t kMaxFiles = 50;

    using PXFileDragAndDropDelegate::PXFileDragAndDropDelegate;

    bool Drop(const Paths& files, DropEffect effect, const PWPoint& point) override;
    [[nodiscard]] bool IsAcceptableFile(const std::string& path) const override;
};
