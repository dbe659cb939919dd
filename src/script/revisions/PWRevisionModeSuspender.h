#pragma once

class PWScript;
class PWSPText;

/// Edits made during its life are not marked as revisions.
class PWRevisionModeSuspender {
public:
    explicit PWRevisionModeSuspender(PWScript& script);
    explicit PWRevisionModeSuspender(PWSPText& text);
    PWRevisionModeSuspender(const PWRevisionModeSuspender&) = delete;
    PWRevisionModeSuspender& operator=(const PWRevisionModeSuspender&) = delete;
    ~PWRevisionModeSuspender();

private:
    PWSPText& mText;
    bool mWasOn;
};
