#include "platform/CoreServices.h"

#include "core/PWCoreUtils.h"
#include "core/streams/PWStreamProgress.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/progress/PWProgressUpdater.h"
#include "tables/keys/CoreStrings.h"

namespace {

class GraphicsResolution final : public PWScreenResolution {
public:
    [[nodiscard]] double GetDPI(bool scaled) const override {
        const PWGraphicsFactory& graphics = PWGraphicsFactory::Get();
        return scaled ? graphics.GetScaledScreenDPI() : graphics.GetScreenDPI();
    }
};

class StreamProgress final : public PWStreamProgress {
public:
    void StartProgress(Activity activity, int maximum) override {
        const PWStringID title = activity == Activity::Reading ? strings::kReadingDocument : strings::kWritingDocument;
        mUpdater.StartProgress(title.GetString(), maximum);
    }
    void UpdateProgress(int position) override { mUpdater.UpdateProgress(position); }
    void StopProgress() override { mUpdater.StopProgress(); }

private:
    PWProgressUpdater mUpdater;
};

class StreamProgressFactory final : public PWStreamProgressFactory {
public:
    [[nodiscard]] std::unique_ptr<PWStreamProgress> CreateProgress() override {
        return std::make_unique<StreamProgress>();
    }
};

} // namespace

void pw::ConnectCoreToPlatform() {
    PWScreenResolution::SetInstance(std::make_unique<GraphicsResolution>());
    PWStreamProgressFactory::SetInstance(std::make_unique<StreamProgressFactory>());
}
