#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "script/cast/PWActor.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

/// The Actors page of the voice sheet: actors made, named, deleted and given a voice, a pitch and a speed.
class PXEditActors : public PXSheetPage {
public:
    static constexpr int kMaxNameLength = 63;

    explicit PXEditActors(std::vector<PWActor>& actors);

    /// The voice that the controls show, which Preview says before anything is stored.
    [[nodiscard]] PWVoiceSpec GetVoiceSpecFromControls() const;

protected:
    bool DoDataExchange(Direction direction) override;

private:
    [[nodiscard]] bool HasCurrent() const { return mCurrent >= 0 && mCurrent < static_cast<int>(mActors.size()); }
    void UpdateControls();
    void Load();
    void Save();
    void OnActorChanged(int row);
    void OnNew();
    void OnDelete();
    void Preview();

    std::vector<PWActor>& mActors;
    int mCurrent;
    bool mLoading = false;
    QLineEdit* mName;
    QListWidget* mActorList;
    QPushButton* mNew;
    QPushButton* mDelete;
    QComboBox* mVoice;
    QSlider* mPitch;
    QSlider* mSpeed;
    QPushButton* mPreview;
};
