#include "platform/graphics/PWOffscreenGraphics.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsAllocationException.h"

PWOffscreenGraphics::PWOffscreenGraphics(PWGraphics& target)
    : mTarget(target), mBuffer(PWGraphics::CreateBitmapGraphics(target.GetDeviceSize())) {
    if (!mBuffer)
        throw PWGraphicsAllocationException();
    mBuffer->SetZoomPercent(target.GetZoomPercent());
}

PWOffscreenGraphics::~PWOffscreenGraphics() {
    // The zoom is already in the pixels.
    const PWGraphics::StateScope keepZoom(mTarget);
    mTarget.SetScale(1);
    mBuffer->SetScale(1);
    mTarget.CopyFrom(*mBuffer, mTarget.GetDeviceSize(), mTarget.GetDeviceSize());
}
